/*
 * Counts, table by table, the rows that refer to a given key and turns the counts into the Dutch
 * sentence that refuses a delete. The tables, columns and nouns are plain data: each list function
 * builds its list on the first call and returns a reference to that same list afterwards. namedBy
 * runs one count per entry in list order, and inUseRefusal wraps the text it returns. A caller
 * tests that text for empty first, since empty means the delete may go on.
 */
#include "masterdata/Uses.h"

namespace masterdata {

// Takes no lock itself, so the counts hold only as long as the caller keeps others from adding
// references. Table and column names go into the SQL as text and must be constants from the lists
// below; only the key is bound.
QString namedBy(db::Connection& c, const QVector<Naming>& users, const db::Value& key)
{
    QStringList out;
    for (const Naming& n : users) {
        QStringList any;
        db::Params p;
        for (const QString& col : n.columns) {
            // One placeholder and one bound value per column, in step: the five columns of
            // Leveranciers give five "?" and five copies of the key. An entry without columns
            // would give "WHERE ()", which is no valid SQL.
            any << col + QStringLiteral(" = ?");
            p << key;
        }
        // The parentheses matter once the own-key test is added: AND binds tighter than OR, so
        // without them it would apply to the last column only.
        QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE (%2)").arg(n.table, any.join(QStringLiteral(" OR ")));
        if (!n.ownKey.isEmpty()) {
            // An account that is its own private account does not block its delete: with key 5 the
            // row must have RekeningenIDPrive = 5 and RekeningenID <> 5. This "?" comes last, so
            // its value is appended last.
            sql += QStringLiteral(" AND %1 <> ?").arg(n.ownKey);
            p << key;
        }
        const qint64 count = c.scalar(sql, p).toLong();
        if (count == 0)
            continue;
        // 1 gives "1 dagboek", 3 gives "3 dagboeken"; an entry without a plural gives just its
        // phrase, such as "de algemene instellingen".
        out << (n.many.isEmpty() ? n.one : QStringLiteral("%1 %2").arg(count).arg(count == 1 ? n.one : n.many));
    }
    return out.join(QStringLiteral(", "));
}

QString inUseRefusal(const QString& what, const QString& uses, bool het)
{
    // The arguments are filled in a single pass, so a "%2" inside the row's description is not
    // taken for a place to fill.
    return QStringLiteral("%1 is in gebruik: %2. %3 kan niet verwijderd worden.")
        .arg(what, uses, het ? QStringLiteral("Het") : QStringLiteral("Ze"));
}

namespace {

// Bases without columns, not to be queried as they stand; the two helpers below copy them and fill
// the columns in.
const Naming kSettings{QStringLiteral("ParametersBoekhouding"), {}, QStringLiteral("de algemene instellingen"), {}};
const Naming kOrderSettings{QStringLiteral("ParametersOrders_en_Facturatie"), {},
                            QStringLiteral("de instellingen van orders en facturatie"), {}};

Naming settings(QStringList columns)
{
    Naming n = kSettings;
    n.columns = std::move(columns);
    return n;
}

Naming orderSettings(QStringList columns)
{
    Naming n = kOrderSettings;
    n.columns = std::move(columns);
    return n;
}

// The nouns are read as UTF-8 because some carry accents ("privérekening"); table and column names
// are plain ASCII.
Naming in(const char* table, QStringList columns, const char* one, const char* many, const char* ownKey = "")
{
    return {QString::fromLatin1(table), std::move(columns), QString::fromUtf8(one), QString::fromUtf8(many),
            QString::fromLatin1(ownKey)};
}

} // namespace

const QVector<Naming>& accountUsers()
{
    // The first call copies the settings bases above, so it must come after this file's globals
    // are initialized.
    static const QVector<Naming> all = [] {
        const QString r = QStringLiteral("RekeningenID");
        return QVector<Naming>{
            in("VerkoopboekDetail", {r}, "verkooplijn", "verkooplijnen"),
            in("InkoopboekDetail", {r}, "inkooplijn", "inkooplijnen"),
            in("FinancieelDetail", {r}, "bank- of kaslijn", "bank- en kaslijnen"),
            in("DiversDagboekDetail", {r}, "diverse boekingslijn", "diverse boekingslijnen"),
            in("Dagboeken", {r}, "dagboek", "dagboeken"),
            in("BTWvoetenPerCode_Verkoop", {r}, "BTW-tarief verkoop", "BTW-tarieven verkoop"),
            in("BTWvoetenPerCode_Inkoop", {QStringLiteral("RekeningenID_Verschuldigde_BTW"), QStringLiteral("RekeningenID_Aftrekbare_BTW")},
               "BTW-tarief inkoop", "BTW-tarieven inkoop"),
            in("Klanten", {r}, "klant", "klanten"),
            in("Leveranciers", {r, r + '2', r + '3', r + '4', r + '5'}, "leverancier", "leveranciers"),
            in("Artikels", {r}, "artikel", "artikels"),
            in("ArtikelsGroepen", {r}, "artikelgroep", "artikelgroepen"),
            in("Investeringen", {r}, "investering", "investeringen"),
            in("Template_Dagontvangsten", {r}, "lijn van het sjabloon van de dagontvangsten",
               "lijnen van het sjabloon van de dagontvangsten"),
            in("AfpuntenMaster", {r}, "afpunting", "afpuntingen"),
            in("Rekeningen", {QStringLiteral("RekeningenIDPrive")}, "rekening met deze privérekening",
               "rekeningen met deze privérekening", "RekeningenID"),
            settings({QStringLiteral("RekeningenID_Verkoop"), QStringLiteral("RekeningenID_Inkoop")}),
            orderSettings({QStringLiteral("RecupelRekeningenID")}),
        };
    }();
    return all;
}

const QVector<Naming>& salesVatCodeUsers()
{
    static const QVector<Naming> all = [] {
        const QString k = QStringLiteral("BTWcodes_VerkoopID");
        // The order here is the order in the refusal, with the settings last.
        return QVector<Naming>{
            in("BTWvoetenPerCode_Verkoop", {k}, "BTW-tarief", "BTW-tarieven"),
            in("Rekeningen", {k}, "rekening", "rekeningen"),
            in("Klanten", {k}, "klant", "klanten"),
            in("Artikels", {k}, "artikel", "artikels"),
            in("Template_Dagontvangsten", {k}, "lijn van het sjabloon van de dagontvangsten",
               "lijnen van het sjabloon van de dagontvangsten"),
            settings({k}),
            orderSettings({QStringLiteral("LB_BTWcodes_VerkoopID")}),
        };
    }();
    return all;
}

namespace {

// A purchase code and a purchase system are named by the same tables under their own key.
QVector<Naming> purchaseUsers(const QString& k)
{
    return {
        in("BTWvoetenPerCode_Inkoop", {k}, "BTW-tarief", "BTW-tarieven"),
        in("Rekeningen", {k}, "rekening", "rekeningen"),
        in("Leveranciers", {k}, "leverancier", "leveranciers"),
        settings({k}),
    };
}

} // namespace

const QVector<Naming>& purchaseVatCodeUsers()
{
    // Its own static, separate from the one for purchase systems: the tables are the same, the
    // column differs.
    static const QVector<Naming> all = purchaseUsers(QStringLiteral("BTWcodes_InkoopID"));
    return all;
}

const QVector<Naming>& purchaseVatSystemUsers()
{
    static const QVector<Naming> all = purchaseUsers(QStringLiteral("BTWsysteem_InkoopID"));
    return all;
}

const QVector<Naming>& salesRateRowUsers()
{
    static const QVector<Naming> all = [] {
        const QString k = QStringLiteral("BTWvoetenPerCode_VerkoopID");
        return QVector<Naming>{
            in("VerkoopboekDetail", {k}, "verkooplijn", "verkooplijnen"),
            in("InkoopboekHistoriek", {k}, "regel van de aankoophistoriek", "regels van de aankoophistoriek"),
        };
    }();
    return all;
}

const QVector<Naming>& purchaseRateRowUsers()
{
    static const QVector<Naming> all{in("InkoopboekDetail", {QStringLiteral("BTWvoetenPerCode_InkoopID")}, "inkooplijn", "inkooplijnen")};
    return all;
}

} // namespace masterdata
