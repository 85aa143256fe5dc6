/*
 * Checks typed Intrastat lines and moves them to and from the database, for dispatches and
 * arrivals alike. ConvertIntrastat turns one line of texts and list positions into an
 * IntrastatLijn, or into messages when something is refused. WriteIntrastat replaces the stored
 * lines of a document by the given ones, and LoadIntrastat reads them back. An IntrastatKind
 * supplies the table, the key and whether the two extra columns exist; columns() puts the names in
 * one fixed order on which both reading and writing depend.
 */
#include "journals/sales/Intrastat.h"

#include "core/Amount.h"
#include "core/Rounding.h"
#include "platform/db/Connection.h"
#include "platform/db/RowLock.h"

#include <algorithm>

namespace sales {

IntrastatKind IntrastatKind::verzending()
{
    // The third value switches on the columns LandVanOorsprong and BTWnr, which then take part in
    // both the select and the insert.
    return {QStringLiteral("Verzending"), QStringLiteral("VerkoopboekMasterID"), true,
            QStringLiteral("CmdOpslaanIntrastatVerkoopboek_Click")};
}

IntrastatKind IntrastatKind::aankomst()
{
    return {QStringLiteral("Aankomst"), QStringLiteral("InkoopboekMasterID"), false,
            QStringLiteral("CmdOpslaanIntrastatInkoopboek_Click")};
}

// The stored code is the position plus one, not the digit in the text: position 2 is stored as 3.
// Inserting, removing or reordering entries would therefore change the meaning of the codes.
const QStringList kAardTransactie{
    QStringLiteral("1 - Aankoop/Verkoop"),
    QStringLiteral("2 - Terugzendingen"),
    QStringLiteral("3 - Alle transacties zonder tegenprestaties"),
    QStringLiteral("4 - Verrichtingen VOOR loonveredeling of maakloon"),
    QStringLiteral("5 - Verrichtingen NA loonveredeling of maakloon"),
    QStringLiteral("6 - Verrichtingen na herstelling of onderhoud"),
    QStringLiteral("7 - Gecoördineerde defensieproducten of fabricage"),
    QStringLiteral("8 - Algemeen contract voor bouwwerken"),
    QStringLiteral("9 - Andere niet elders geregistreerde transacties"),
};

// Stored as position plus one here too. The entry that is not allowed must keep its place, since
// without it the entries 7 to 9 would be stored one too low.
const QStringList kVervoerswijze{
    QStringLiteral("1 - Vervoer over zee"),
    QStringLiteral("2 - Vervoer per spoor"),
    QStringLiteral("3 - Wegvervoer"),
    QStringLiteral("4 - Luchtvervoer"),
    QStringLiteral("5 - Postzendingen"),
    QStringLiteral("6 - NIET TOEGELATEN ! "),
    QStringLiteral("7 - Vaste transportinrichtingen (bv. pijplijn)"),
    QStringLiteral("8 - Vervoer over binnenwateren"),
    QStringLiteral("9 - Eigen kracht"),
};

// Only the first three characters are stored, which is why the empty choice consists of three
// spaces. The order matters only for the position passed in, and the first entry doubles as the
// fallback.
const QStringList kLeveringsvoorwaarden{
    QStringLiteral("   "),
    QStringLiteral("CFR - Kost en vracht (C&F)"),
    QStringLiteral("CIF - Kost, verzekering en vracht"),
    QStringLiteral("CIP - Vracht betaald, verzekering inbegrepen"),
    QStringLiteral("CPT - Vracht betaald tot"),
    QStringLiteral("DAF - Levering tot aan de grens"),
    QStringLiteral("DDP - Levering, rechten betaald"),
    QStringLiteral("DDU - Levering, rechten niet betaald"),
    QStringLiteral("DEQ - Levering op kaai"),
    QStringLiteral("DES - Levering 'Ex Schip'"),
    QStringLiteral("EXW - Af fabriek"),
    QStringLiteral("FAS - Franco naast boot"),
    QStringLiteral("FCA - Franco transporteur"),
    QStringLiteral("FOB - Franco aan boord"),
    QStringLiteral("XXX - Andere leveringsvoorwaarden"),
};

// A mix of signs is reported alone and ends the check at once; the later checks gather their
// messages, so the user sees them together. `lijn` is filled only when there are no messages at
// all.
IntrastatOmzetting ConvertIntrastat(const IntrastatVelden& v)
{
    IntrastatOmzetting r;
    const QString titel = QStringLiteral("Opslaan intrastat");

    // Either every value is negative (a return) or none is; an empty or unreadable one is 0.
    QVector<double> signed_{core::ReadAmount(v.nettomassa).value_or(0), core::ReadAmount(v.factuurwaarde).value_or(0),
                            core::ReadAmount(v.eenheden).value_or(0)};
    // The currency amount joins the comparison only when filled in. Counted as 0, an empty one
    // would make every return without a foreign currency look like a mix of signs.
    if (!v.bedragValuta.trimmed().isEmpty())
        signed_.push_back(core::ReadAmount(v.bedragValuta).value_or(0));
    const int negative = int(std::count_if(signed_.begin(), signed_.end(), [](double x) { return x < 0; }));
    // For -12, -300 and -4 the count is 3 of 3 and the line passes; for -12, 300 and 4 it is 1 of
    // 3 and the line is refused. Zero is not negative, so -12, -300 and 0 is refused too.
    if (negative > 0 && negative < signed_.size()) {
        r.meldingen.push_back({QStringLiteral("Indien één waarde negatief is, moeten alle waarden dit zijn"), titel, Icon::Critical});
        return r;
    }

    if (v.aard < 0 || v.aard >= kAardTransactie.size())
        r.meldingen.push_back({QStringLiteral("Niet gedefinieerd"), QStringLiteral("Aard transactie"), Icon::Critical});
    // The position is tested first; only a valid one is turned into a code by adding one and
    // compared with the code that is not allowed.
    if (v.vervoer < 0 || v.vervoer >= kVervoerswijze.size())
        r.meldingen.push_back({QStringLiteral("Niet gedefinieerd"), QStringLiteral("Vervoerswijze"), Icon::Critical});
    else if (v.vervoer + 1 == kVervoerNietToegelaten)
        r.meldingen.push_back({QStringLiteral("Niet toegeleten"), QStringLiteral("Vervoerswijze"), Icon::Critical});
    const QString gewest = v.gewest.trimmed();
    if (gewest != QLatin1String("1") && gewest != QLatin1String("2") && gewest != QLatin1String("3"))
        r.meldingen.push_back({QStringLiteral(" Foutieve invoer"), QStringLiteral("Gewest"), Icon::None});

    // An empty result has two meanings, told apart by the messages: an optional field left blank
    // adds none and is stored as null, while unreadable text or a blank required field adds one
    // and so blocks the line.
    auto number = [&](const QString& text, const char* field, bool required) -> std::optional<double> {
        if (text.trimmed().isEmpty()) {
            if (required)
                r.meldingen.push_back({QString::fromUtf8(field) + QStringLiteral(": niet leeg en numeriek"), titel, Icon::Information});
            return std::nullopt;
        }
        const std::optional<double> x = core::ReadAmount(text.trimmed());
        if (!x)
            r.meldingen.push_back({QString::fromUtf8(field) + QStringLiteral(": niet leeg en numeriek"), titel, Icon::Information});
        return x;
    };
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. A missing value stays
    // missing and does not become 0.
    auto whole = [](const std::optional<double>& x) -> std::optional<qint64> {
        if (!x)
            return std::nullopt;
        return qint64(core::RoundHalfEven(*x, 0));
    };
    // All four are read before the messages are tested, so that each faulty field is reported in
    // one go. Mass and currency amount keep their decimals; units and invoice value are rounded
    // below.
    const std::optional<double> massa = number(v.nettomassa, "Nettomassa", false);
    const std::optional<double> eenheden = number(v.eenheden, "Eenheden", false);
    const std::optional<double> waarde = number(v.factuurwaarde, "Factuurwaarde", true);
    const std::optional<double> valuta = number(v.bedragValuta, "Bedrag valuta", false);
    if (!r.meldingen.isEmpty())
        return r;

    IntrastatLijn l;
    l.goederencode = v.goederencode;
    l.aardTransactie = v.aard + 1;
    l.partnerland = v.land;
    l.vervoerswijze = v.vervoer + 1;
    l.nettomassa = massa;
    l.eenheden = whole(eenheden);
    // The value is certain to be there: a blank or unreadable invoice value has added a message,
    // and the function has then already returned.
    l.factuurwaarde = *whole(waarde);
    l.valuta = v.munt;
    l.bedragValuta = valuta;
    l.referentienr = v.referentienr;
    // A position outside the list falls back to the blank entry without a message, unlike the two
    // lists checked above. Position 1 gives "CFR".
    l.leveringsvoorwaarden = kLeveringsvoorwaarden.value(v.levering, kLeveringsvoorwaarden.first()).left(3);
    l.gewest = gewest;
    l.landVanOorsprong = v.landVanOorsprong;
    l.btwnr = v.btwnr;
    r.lijn = l;
    return r;
}

namespace {

// The order is a contract: LoadIntrastat reads by position 0 to 13 and WriteIntrastat binds its
// values in the same order. The optional columns come last, so the positions 0 to 11 hold for both
// kinds.
QString columns(const IntrastatKind& kind)
{
    QString cols = QStringLiteral("Goederencode, AardTransactie, Partnerland, Vervoerswijze, Nettomassa, Eenheden, Factuurwaarde, "
                                  "Valuta, Bedrag_valuta, Referentienr, Leveringsvoorwaarden, Gewest");
    if (kind.originAndVatNumber)
        cols += QStringLiteral(", LandVanOorsprong, BTWnr");
    return cols;
}

} // namespace

// The sort column is the table name with "ID" behind it, so the table Verzending is ordered by
// VerzendingID.
QVector<IntrastatLijn> LoadIntrastat(db::Connection& c, const IntrastatKind& kind, qint32 masterID)
{
    // Table and key are the kind's own names, never typed text.
    db::Recordset rs = c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %2ID").arg(columns(kind), kind.table, kind.masterKey),
                               {masterID});
    QVector<IntrastatLijn> lines;
    // Null and empty both become "no value", which keeps a mass that was never filled in apart
    // from a mass of 0.
    auto opt = [](const db::Value& v) { return v.isNullOrEmpty() ? std::nullopt : std::optional<double>(v.toDouble()); };
    for (; !rs.eof(); rs.moveNext()) {
        IntrastatLijn l;
        l.goederencode = rs.value(0).toString();
        l.aardTransactie = rs.value(1).toInt();
        l.partnerland = rs.value(2).toString();
        l.vervoerswijze = rs.value(3).toInt();
        l.nettomassa = opt(rs.value(4));
        l.eenheden = rs.value(5).isNullOrEmpty() ? std::nullopt : std::optional<qint64>(rs.value(5).toLong());
        l.factuurwaarde = rs.value(6).toLong();
        l.valuta = rs.value(7).toString();
        l.bedragValuta = opt(rs.value(8));
        l.referentienr = rs.value(9).toString();
        l.leveringsvoorwaarden = rs.value(10).toString();
        l.gewest = rs.value(11).toString();
        // Positions 12 and 13 are in the select only for this kind; for the other the two fields
        // stay empty.
        if (kind.originAndVatNumber) {
            l.landVanOorsprong = rs.value(12).toString();
            l.btwnr = rs.value(13).toString();
        }
        lines.push_back(l);
    }
    return lines;
}

// Replaces the whole set, so an empty `lines` removes the lines of the document. It opens its own
// connection and transaction, and therefore does not share a transaction the caller may have open.
void WriteIntrastat(const QString& connectionString, const IntrastatKind& kind, qint32 masterID, const QVector<IntrastatLijn>& lines)
{
    db::Connection c(connectionString);
    db::Transaction t(c);
    // Delete and insert are one save's only under the document's lock.
    db::lockRow(c, kind.masterKey.chopped(2), kind.masterKey, masterID);
    c.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(kind.table, kind.masterKey), {masterID});
    // One mark for the document key and twelve for the fixed columns make 13; the two optional
    // columns make 15. A column added to columns() has to be counted here as well.
    const int n = kind.originAndVatNumber ? 15 : 13;
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4)").arg(kind.table, kind.masterKey, columns(kind), marks.join(QStringLiteral(", ")));
    auto opt = [](const auto& v) { return v ? db::Value(*v) : db::Value::null(); };
    for (const IntrastatLijn& l : lines) {
        // The document key goes first, then the values in the order of columns(). They are bound
        // by position, so two values swapped here would end up in each other's column.
        db::Params p{masterID,        l.goederencode,          l.aardTransactie, l.partnerland,          l.vervoerswijze,
                     opt(l.nettomassa), opt(l.eenheden),        l.factuurwaarde,  l.valuta,               opt(l.bedragValuta),
                     l.referentienr,  l.leveringsvoorwaarden,  l.gewest};
        if (kind.originAndVatNumber)
            p << l.landVanOorsprong << l.btwnr;
        c.execute(insert, p);
    }
    // Reached only when the delete and each insert went through; an exception before this point
    // skips the commit.
    t.commit();
}

} // namespace sales
