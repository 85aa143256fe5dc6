/*
 * Holds the reading, checking and writing of ledger accounts behind the chart-of-accounts window.
 * Lists and class tables are read into disconnected recordsets, and classify() derives an
 * account's class, group and subgroup from those tables without touching the database. The message
 * functions only report on typed text; save() does not call them, so a caller runs them first.
 * Saving and deleting each have one overload that opens the dossier and one that works on the
 * caller's connection, where the work is done.
 */
#include "masterdata/Rekeningen.h"

#include "core/Accounts.h"
#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/VatCodes.h"
#include "masterdata/Uses.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/RowLock.h"
#include "platform/db/RowWriter.h"

#include <QRegularExpression>

namespace masterdata {

void ListCondition::andAlso(const ListCondition& c)
{
    // An empty condition changes nothing. Otherwise SQL and parameters are appended in the same
    // order, which keeps the placeholders matched by position. No parentheses are added, so a
    // condition containing OR must bring its own.
    if (c.isEmpty())
        return;
    sql = sql.isEmpty() ? c.sql : sql + QStringLiteral(" AND ") + c.sql;
    params += c.params;
}

namespace rekeningen {

namespace {

db::Value idOrNull(const QString& label)
{
    // Text that is not a whole number becomes null, so a link that was not chosen is stored as
    // null and not as 0.
    if (!core::Check_Long(db::Value(label)))
        return db::Value::null();
    return db::Value(db::Value(label).toLong());
}

db::Value doubleOrNull(const QString& text)
{
    // Unreadable text is turned into null without an error.
    const std::optional<double> d = core::ReadAmount(text);
    return d ? db::Value(*d) : db::Value::null();
}

db::Recordset readAll(db::Connection& c, const QString& sql, const db::Params& params = {})
{
    db::Recordset rs = db::Recordset::open(c, sql, params);
    // Disconnecting keeps the rows usable after the caller has closed the connection.
    rs.disconnect();
    return rs;
}

// Runs one look-up on a connection opened just for it. The 32-bit id that find returns is widened
// to 64 bits.
template <typename Find>
std::optional<qint64> findCode(Find find, const QString& code)
{
    db::Connection c = core::OpenDossier();
    const std::optional<qint32> id = find(c, code);
    c.close();
    if (!id)
        return std::nullopt;
    return *id;
}

} // namespace

QString listSql(const QString& where)
{
    // The table is joined to itself as Rekeningen_1 to show the number of the private account.
    // Several joined tables share column names, so a condition passed in where must qualify its
    // columns, as in Rekeningen.Omschrijving. The order is left to the caller.
    QString sql = QStringLiteral(
        "SELECT Rekeningen.RekeningenID, Rekeningen.Rekeningnr, Rekeningen.Omschrijving, "
        "Rekeningen.RekeningKlassenID, RekeningKlassen.Klasse, Rekeningen.RekeningGroepenID, RekeningGroepen.Groep, "
        "Rekeningen.RekeningSubgroepenID, RekeningSubgroepen.Subgroep, Rekeningen.Domein, "
        "Rekeningen.BTWcodes_VerkoopID, BTWcodes_Verkoop.BTWcode as BTWcodes_VerkoopBTWcode, "
        "Rekeningen.BTWsysteem_InkoopID, BTWsysteem_Inkoop.BTWsysteemCode, "
        "Rekeningen.BTWcodes_InkoopID, BTWcodes_Inkoop.BTWcode as BTWcodes_InkoopBTWcode, "
        "Rekeningen.Percent_Aftrekbaar, Rekeningen.Rooster_Factuur, Rekeningen.Rooster_Creditnota, "
        "Rekeningen.Alert, Rekeningen.Beveiligd, Rekeningen.PrivePercent, Rekeningen.RekeningenIDPrive, "
        "Rekeningen_1.Rekeningnr as RekeningnrPrive "
        "FROM ((((((Rekeningen "
        "LEFT JOIN BTWcodes_Verkoop ON Rekeningen.BTWcodes_VerkoopID = BTWcodes_Verkoop.BTWcodes_VerkoopID) "
        "LEFT JOIN BTWsysteem_Inkoop ON Rekeningen.BTWsysteem_InkoopID = BTWsysteem_Inkoop.BTWsysteem_InkoopID) "
        "LEFT JOIN BTWcodes_Inkoop ON Rekeningen.BTWcodes_InkoopID = BTWcodes_Inkoop.BTWcodes_InkoopID) "
        "LEFT JOIN RekeningKlassen ON Rekeningen.RekeningKlassenID = RekeningKlassen.RekeningKlassenID) "
        "LEFT JOIN RekeningGroepen ON Rekeningen.RekeningGroepenID = RekeningGroepen.RekeningGroepenID) "
        "LEFT JOIN RekeningSubgroepen ON Rekeningen.RekeningSubgroepenID = RekeningSubgroepen.RekeningSubgroepenID) "
        "LEFT JOIN Rekeningen AS Rekeningen_1 ON Rekeningen.RekeningenIDPrive = Rekeningen_1.RekeningenID");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return sql;
}

db::Recordset readList(const ListCondition& where)
{
    db::Connection c = core::OpenDossier();
    db::RecordsetOptions o;
    o.baseTable = QStringLiteral("Rekeningen");
    db::Recordset rs = db::Recordset::open(c, listSql(where.sql), where.params, o);
    // listSql() has no ORDER BY, so the order is set on the recordset. The disconnect has to come
    // before the connection is closed, because the rows are returned to the caller.
    rs.setSort(QStringLiteral("Rekeningnr"));
    rs.disconnect();
    c.close();
    return rs;
}

ClassTables readClassTables()
{
    db::Connection c = core::OpenDossier();
    ClassTables t;
    // In key order: of two rows with one number the first is the one the relink links to.
    t.klassen = readAll(c, QStringLiteral("SELECT * FROM RekeningKlassen ORDER BY RekeningKlassenID"));
    t.groepen = readAll(c, QStringLiteral("SELECT * From RekeningGroepen ORDER BY RekeningGroepenID"));
    t.subgroepen = readAll(c, QStringLiteral("SELECT * From RekeningSubgroepen ORDER BY RekeningSubgroepenID"));
    c.close();
    return t;
}

QStringList numberMessages(const QString& rekeningnr, int length)
{
    QStringList out;
    // The star lets an empty text pass this test, which leaves it to the length test. Both tests
    // run: "12a" with length 6 gives two messages.
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    if (!digits.match(rekeningnr).hasMatch())
        out << QStringLiteral("Bestaat enkel uit cijfers");
    if (rekeningnr.size() != length)
        out << QStringLiteral("Lengte rekeningnr is %1 cijfers").arg(length);
    return out;
}

Classification classify(const QString& rekeningnr, const ClassTables& t, const QString& roosterFactuur,
                        const QString& roosterCreditnota)
{
    Classification c;
    // The current box texts are the starting point and remain when no level found has a default of
    // its own.
    c.roosterFactuur = roosterFactuur;
    c.roosterCreditnota = roosterCreditnota;
    struct Level {
        const db::Recordset* rs;
        int n;
        const char* code;
        const char* key;
        QString* codeOut;
        QString* idOut;
    };
    // The order of the rows matters, because a later level overwrites the box texts set by an
    // earlier one. The pointers lead into c, so the loop fills the result directly.
    const Level levels[] = {
        {&t.klassen, 1, "Klasse", "RekeningKlassenID", &c.klasse, &c.klasseId},
        {&t.groepen, 2, "Groep", "RekeningGroepenID", &c.groep, &c.groepId},
        {&t.subgroepen, 3, "Subgroep", "RekeningSubgroepenID", &c.subgroep, &c.subgroepId},
    };
    for (const Level& l : levels) {
        // Number 700000 gives "7", "70" and "700". left() returns the whole text when it is
        // shorter, so "70" is also looked up as a subgroup, and that level is cleared when no such
        // row exists.
        const QString prefix = rekeningnr.left(l.n);
        *l.codeOut = prefix;
        bool found = false;
        if (l.rs->isOpen()) {
            // The clone has its own position, so the search does not move the caller's recordset.
            db::Recordset rs = l.rs->clone();
            for (rs.moveFirst(); rs.recordCount() > 0 && !rs.eof(); rs.moveNext()) {
                if (rs.value(QString::fromLatin1(l.code)).toString() != prefix)
                    continue;
                found = true;
                *l.idOut = rs.value(QString::fromLatin1(l.key)).toString();
                const db::Value f = rs.value(QStringLiteral("Rooster_Factuur"));
                const db::Value cn = rs.value(QStringLiteral("Rooster_Creditnota"));
                // An empty default is skipped and does not wipe a text that came from a higher
                // level or from the window.
                if (!f.isNullOrEmpty() && !f.toString().isEmpty())
                    c.roosterFactuur = f.toString();
                if (!cn.isNullOrEmpty() && !cn.toString().isEmpty())
                    c.roosterCreditnota = cn.toString();
                break;
            }
        }
        if (!found) {
            l.codeOut->clear();
            l.idOut->clear();
        }
    }
    return c;
}

bool domainValid(const QString& text)
{
    // The text is compared exactly, so " 1" and "01" fail.
    return text == QLatin1String("0") || text == QLatin1String("1") || text == QLatin1String("2");
}

QString percentMessage(const QString& text)
{
    if (text.isEmpty())
        return {};
    const std::optional<double> v = core::ReadAmount(text);
    if (!v)
        return QStringLiteral("Is niet numerisch");
    // Both limits are included: 0 and 100 pass, 101 gives the message.
    if (*v < 0 || *v > 100)
        return QStringLiteral("Limieten: >=0 en <=100 %");
    return {};
}

std::optional<qint64> findSalesVatCode(const QString& code)
{
    return findCode(core::findBTWcodeVerkoop, code);
}

std::optional<qint64> findPurchaseVatCode(const QString& code)
{
    return findCode(core::findBTWcodeInkoop, code);
}

std::optional<qint64> findPurchaseVatSystem(const QString& code)
{
    return findCode(core::findBTWsysteem, code);
}

std::optional<qint64> findAccount(const QString& rekeningnr)
{
    db::Connection c = core::OpenDossier();
    // The ordering makes the result predictable if two accounts have the same number: the lowest
    // id is taken.
    const db::Value id = c.scalar(
        QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = ? ORDER BY RekeningenID"), {rekeningnr});
    c.close();
    if (id.isNullOrEmpty())
        return std::nullopt;
    return id.toLong();
}

bool refusedInJournals(const QString& r, int length)
{
    return core::refusedInJournals(r, length);
}

std::optional<ListCondition> qbeCondition(const QString& controlName, const QString& text, bool* refused)
{
    if (refused)
        *refused = false;
    const QString& dbo = core::g.gstrDbo;
    // Both sides are put in upper case, so "bank" finds "Bankkosten". The box fields below are
    // searched with the text as typed.
    if (controlName == QLatin1String("TxtOmschrijving"))
        return ListCondition{QStringLiteral("%1Instr(1, %1UCase(Rekeningen.Omschrijving), ?) <> 0").arg(dbo),
                             {text.toUpper()}};
    // mid(3) drops "Txt" and leaves the column name. Only the two names tested above get here, so
    // no other text can enter the SQL this way.
    if (controlName == QLatin1String("TxtRooster_Factuur") || controlName == QLatin1String("TxtRooster_Creditnota"))
        return ListCondition{QStringLiteral("%1Instr(1, Rekeningen.%2, ?) <> 0").arg(dbo, controlName.mid(3)), {text}};
    if (controlName == QLatin1String("TxtDomein")) {
        // At most nine digits are accepted, which fits an int, so toInt() below cannot overflow. "
        // 2 " passes and becomes 2.
        static const QRegularExpression whole(QStringLiteral("^\\s*-?[0-9]{1,9}\\s*$"));
        if (!whole.match(text).hasMatch()) {
            if (refused)
                *refused = true;
            return std::nullopt;
        }
        return ListCondition{QStringLiteral("Rekeningen.Domein = ?"), {text.trimmed().toInt()}};
    }
    return std::nullopt;
}

QString startCriterion(const QString& text)
{
    // The criterion is plain text without parameters, so a quote is doubled to keep it inside the
    // literal: 70'0 becomes '70''0'.
    QString t = text;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("Rekeningnr >= '%1'").arg(t);
}

QStringList saveMessages(const RekeningFields& f)
{
    QStringList out;
    if (!core::Check_Long(db::Value(f.Rekeningnr)))
        out << QStringLiteral("Nr: niet leeg en numerisch");
    // A copy is passed on, so the caller's fields stay as they were.
    QString omschrijving = f.Omschrijving;
    if (!core::Check_Text(omschrijving))
        out << QStringLiteral("Omschrijving: niet leeg");
    return out;
}

qint64 save(const RekeningFields& f, bool isNew, qint64 key)
{
    db::Connection c = core::OpenDossier();
    key = save(c, f, isNew, key);
    c.close();
    return key;
}

qint64 save(db::Connection& c, const RekeningFields& f, bool isNew, qint64 key)
{
    // The domain decides which fields are kept. "1" stores the sales VAT code; "2" stores the
    // purchase VAT fields, both percentages, the private account and the typed Alert. What belongs
    // to another domain is written as null, and Alert as true, so changing the domain clears the
    // old values.
    const QString domein = f.Domein;
    const bool sales = domein == QLatin1String("1"), purchase = domein == QLatin1String("2");
    bool numeric = false;
    // A domain that is not a whole number is stored as 0.
    const int domeinValue = domein.trimmed().toInt(&numeric);
    const db::Value null = db::Value::null();

    db::RowValues values;
    auto set = [&](const char* col, const db::Value& v) { values.append({QString::fromLatin1(col), v}); };
    bool locked = false;
    // Protection is read from the stored row and not from the fields. For a protected account the
    // number and box columns are left out of values, so the update does not touch them. A missing
    // row counts as unprotected here and is reported by the update below.
    if (!isNew) {
        const db::Value v = c.scalar(QStringLiteral("SELECT Beveiligd FROM Rekeningen WHERE RekeningenID = ?"), {key});
        locked = !v.isNullOrEmpty() && v.toBool();
    }
    if (!locked)
        set("Rekeningnr", f.Rekeningnr);
    set("Omschrijving", f.Omschrijving);
    set("RekeningKlassenID", idOrNull(f.RekeningKlassenID));
    set("RekeningGroepenID", idOrNull(f.RekeningGroepenID));
    set("RekeningSubgroepenID", idOrNull(f.RekeningSubgroepenID));
    set("Domein", numeric ? db::Value(domeinValue) : db::Value(0));
    set("Alert", db::Value(purchase ? f.Alert : true));
    set("BTWcodes_VerkoopID", sales ? idOrNull(f.BTWcodes_VerkoopID) : null);
    set("BTWsysteem_InkoopID", purchase ? idOrNull(f.BTWsysteem_InkoopID) : null);
    set("BTWcodes_InkoopID", purchase ? idOrNull(f.BTWcodes_InkoopID) : null);
    set("Percent_Aftrekbaar", purchase ? doubleOrNull(f.Percent_Aftrekbaar) : null);
    set("PrivePercent", purchase ? doubleOrNull(f.PrivePercent) : null);
    set("RekeningenIDPrive", purchase ? idOrNull(f.RekeningenIDPrive) : null);
    if (!locked) {
        set("Rooster_Factuur", f.Rooster_Factuur);
        set("Rooster_Creditnota", f.Rooster_Creditnota);
    }

    // The link checks and the write share this transaction; an exception before commit() leaves
    // the write uncommitted.
    db::Transaction t(c);
    // The deletes of the class, group and subgroup judge the accounts linked to them: each
    // stays until this commits.
    const struct {
        const char* table;
        const QString& id;
        const char* what;
    } linked[] = {{"RekeningKlassen", f.RekeningKlassenID, "De klasse"},
                  {"RekeningGroepen", f.RekeningGroepenID, "De groep"},
                  {"RekeningSubgroepen", f.RekeningSubgroepenID, "De subgroep"}};
    for (const auto& l : linked) {
        // The key column follows from the table name: RekeningGroepen gives RekeningGroepenID.
        const QString table = QString::fromLatin1(l.table);
        db::requireReferenced(c, table, table + QStringLiteral("ID"), idOrNull(l.id), QString::fromLatin1(l.what));
    }
    if (isNew) {
        key = db::insertRow(c, QStringLiteral("Rekeningen"), values).toLong();
    } else {
        try {
            db::updateRow(c, QStringLiteral("Rekeningen"), db::Value(key), values);
        } catch (const db::Error& e) {
            // Only a vanished row gets a message of its own, and it keeps its error number so
            // callers can still test for it. Other errors pass unchanged.
            if (e.number() != db::err::RowNotFound)
                throw;
            throw db::Error(db::err::RowNotFound, QStringLiteral("De rekening bestaat niet meer"));
        }
    }
    t.commit();
    return key;
}

QString deleteRefusal(db::Connection& c, qint64 key)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT Rekeningnr, Beveiligd FROM Rekeningen WHERE RekeningenID = ?"), {key});
    // An account that no longer exists is not refused; the delete then finds nothing to remove.
    if (rs.eof())
        return {};
    const QString nr = rs.value(0).toString().trimmed();
    // Protection is tested before use, so a protected account that is also in use gets the
    // protection message.
    if (!rs.value(1).isNullOrEmpty() && rs.value(1).toBool())
        return QStringLiteral("Rekening %1 is beveiligd en kan niet verwijderd worden").arg(nr);
    const QString uses = namedBy(c, accountUsers(), db::Value(key));
    return uses.isEmpty() ? QString() : inUseRefusal(QStringLiteral("Rekening %1").arg(nr), uses);
}

QString remove(db::Connection& c, qint64 key)
{
    // Filled by the first callback, which returns true to stop the delete; it stays empty when the
    // account may go. Both callbacks work on the connection handed to them, which keeps the check
    // and the delete together.
    QString refusal;
    db::deleteUnlessInUse(
        c, QStringLiteral("Rekeningen"), QStringLiteral("RekeningenID"), db::Value(key),
        [&](db::Connection& own) {
            refusal = deleteRefusal(own, key);
            return !refusal.isEmpty();
        },
        [key](db::Connection& own) { own.execute(QStringLiteral("DELETE FROM Rekeningen WHERE RekeningenID = ?"), {key}); });
    return refusal;
}

QString remove(qint64 key)
{
    db::Connection c = core::OpenDossier();
    const QString refusal = remove(c, key);
    c.close();
    return refusal;
}

} // namespace rekeningen
} // namespace masterdata
