/*
 * Produces the account statement from one ordered query. Each source row passes through a single
 * StatementRules object, which decides whether its document part, its payment part or neither is
 * listed, and remembers the last listed document so as to print the document columns once. The
 * listed rows are handed to a callback that collects them for memory or for print. Both the rules
 * and the later search for settled documents rely on the rows of one document being adjacent, so
 * the query's ordering is part of the logic.
 */
#include "reports/accounts/Statement.h"

#include "core/DateControls.h"
#include "core/Money.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"

namespace reports::accounts {

namespace {

bool present(const db::Value& v)
{
    return !v.isNullOrEmpty();
}

// Keys compare with a missing key equal only to a missing key.
bool same(const db::Value& a, const db::Value& b)
{
    if (!present(a) || !present(b))
        return !present(a) && !present(b);
    return a.toLong() == b.toLong();
}

// Amounts are compared after rounding because sums of doubles drift: 0.1 + 0.2 is not exactly 0.3,
// but both round to 0.30 at two decimals.
core::Money rounded(double x, int decimals)
{
    return core::Money::fromDouble(x, decimals, core::RoundPolicy::HalfEven);
}

} // namespace

QDate Cutoff(const StatementRequest& r)
{
    // For M = 1 March 2024 this is 1 April 2024, and a payment counts when dated strictly before
    // it. The fallback gives the query a valid date to bind when no month is set.
    return r.totMaand.isValid() ? core::NextMonth(r.totMaand) : QDate(1900, 1, 1);
}

SqlText StatementQuery(const StatementRequest& r, const db::Dialect& d)
{
    const Side s = Side::of(r.klantOfLeverancier);
    SqlText q;
    // Joining the payments repeats a document's Bedrag and TotaalBetaald on each of its payment
    // rows, so neither may be summed over the source rows. The inner join leaves out documents
    // without a party, while the group joins keep parties that have no group.
    q.sql = s(QStringLiteral(
                "SELECT {M}.{K} AS MasterID, {M}.DagboekenID, {M}.BoekmaandenID, Boekmaanden.Boekmaand, {M}.DocumentTypesID, "
                "{M}.Soort, {M}.Factuurnr, {M}.Datum, {M}.Vervaldag, {P}.{PK} AS PartijID, {P}.Refnr, {P}.Naam, {M}.Bedrag, ")) +
            OpenMarker(s, d) +
            s(QStringLiteral(" AS Openst, {M}.Info, {P}.StrippedNaam, {P}.Telefoonnr, {P}.Banknr, {P}.IBAN, "
                             "{S}.Bedrag AS BedragBetaald, {S}.Datum AS DatumBetaald, {S}.Datum_detail AS DatumBetaald_detail, "
                             "{S}.Code, {S}.Volgnr, {S}.Info AS InfoBetaald, T.TotaalBetaald"
                             " FROM {M} LEFT JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = {M}.BoekmaandenID"
                             " INNER JOIN {P} ON {P}.{PK} = {M}.{PK}"
                             " LEFT JOIN {P}Groepen1 ON {P}Groepen1.{P}Groepen1ID = {P}.{P}Groepen1ID"
                             " LEFT JOIN {P}Groepen2 ON {P}Groepen2.{P}Groepen2ID = {P}.{P}Groepen2ID"
                             " LEFT JOIN Landen ON Landen.LandenID = {P}.LandenID"
                             " LEFT JOIN Gemeenten ON Gemeenten.GemeentenID = {P}.GemeentenID"
                             " LEFT JOIN (SELECT {K}, SUM(Bedrag) AS TotaalBetaald FROM {S} WHERE Datum < ? GROUP BY {K}) T"
                             " ON T.{K} = {M}.{K}"
                             " LEFT JOIN {S} ON {S}.{K} = {M}.{K}"));
    // The cut-off belongs to the subquery in the FROM part, so it is bound before the values of
    // the party filter.
    q.params << db::Value(Cutoff(r));
    AppendPartyFilter(q, r.filter, s, d);
    // Can start with AND because AppendPartyFilter has written the WHERE.
    if (r.openstaandVolledig)
        q.sql += s(QStringLiteral(" AND {M}.Openstaand <> 0"));
    // Name order applies to a name range; one party, a number range and a town range sort by
    // number. The party key keeps two parties with the same name or number from mixing.
    q.sql += r.filter.sortering == 0 && r.filter.klantenID == 0
                 ? s(QStringLiteral(" ORDER BY {P}.StrippedNaam, {P}.{PK}"))
                 : s(QStringLiteral(" ORDER BY {P}.Refnr, {P}.{PK}"));
    // The document key keeps apart two documents with equal month, kind and number, which would
    // otherwise have their payment rows interleaved.
    q.sql += s(QStringLiteral(", Boekmaanden.Boekmaand, {M}.Soort, {M}.Factuurnr, {M}.{K}, {S}.Datum_detail, {S}.Bedrag"));
    return q;
}

// The names must stand in the order of StatementRow::Field, since StatementPrintRows passes the
// values on by position.
QStringList StatementFieldNames()
{
    return {QStringLiteral("Soort"),        QStringLiteral("Factuurnr"),     QStringLiteral("Datum"),
            QStringLiteral("Vervaldag"),    QStringLiteral("Info"),          QStringLiteral("Bedrag"),
            QStringLiteral("Openst"),       QStringLiteral("BedragBetaald"), QStringLiteral("DatumBetaald"),
            QStringLiteral("Code"),         QStringLiteral("Volgnr"),        QStringLiteral("InfoBetaald"),
            QStringLiteral("Saldo"),        QStringLiteral("Naam"),          QStringLiteral("Refnr"),
            QStringLiteral("Telefoonnr"),   QStringLiteral("Banknr"),        QStringLiteral("DagboekenID"),
            QStringLiteral("BoekmaandenID"), QStringLiteral("Boekmaand"),    QStringLiteral("DocumentTypesID"),
            QStringLiteral("MasterID")};
}

StatementRules::StatementRules(const StatementRequest& r, bool earlierSettled)
    : r_(r), earlierSettled_(earlierSettled), cutoff_(Cutoff(r))
{
}

// Call this once per source row, in query order, on the same object: whether the document columns
// are filled depends on the row listed before. A skipped row returns before last_ is updated and
// so does not count as the previous one.
std::optional<StatementRow> StatementRules::apply(const db::RowView& src)
{
    auto val = [&](const char* name) { return src.value(QString::fromLatin1(name)); };
    const db::Value boekmaand = val("Boekmaand");
    const QDate maand = present(boekmaand) ? boekmaand.toDate() : QDate();
    const db::Value bedrag = val("Bedrag");
    const db::Value betaald = val("BedragBetaald");
    const db::Value datumBetaald = val("DatumBetaald");

    bool doc = true, pay = true;
    if (!r_.volledig) {
        // The two parts are judged separately. With a cut-off of 1 April, a March invoice paid in
        // May is listed as unpaid, while a payment made in March on an April document is listed
        // without document columns.
        doc = maand.isValid() && maand <= r_.totMaand;
        pay = present(betaald) && betaald.toDouble() != 0 && present(datumBetaald) && datumBetaald.toDate() < cutoff_;
    }
    // With no first complete month set, no document counts as earlier.
    const bool earlier = maand.isValid() && r_.eersteVolledigeMaand.isValid() && maand < r_.eersteVolledigeMaand;
    if (earlierSettled_ && earlier) {
        const db::Value total = val("TotaalBetaald");
        // The total is the same on all source rows of a document, so the document disappears as a
        // whole. Example: 121.00 booked in January, first complete month March, 100.00 and 21.00
        // paid before the cut-off.
        if (present(total) && rounded(total.toDouble(), r_.decimals) == rounded(bedrag.toDouble(), r_.decimals))
            doc = pay = false;
    }
    // A zero document without payments has no total to compare, so the test above misses it; it is
    // dropped here whatever earlierSettled_ says.
    if (doc && earlier && present(bedrag) && bedrag.toDouble() == 0 && !pay)
        doc = false;
    if (!doc && !pay)
        return std::nullopt;

    using F = StatementRow;
    StatementRow row;
    row[F::MasterID] = val("MasterID");
    row[F::Naam] = val("Naam");
    row[F::Refnr] = val("Refnr");
    if (present(val("Telefoonnr")))
        row[F::Telefoonnr] = val("Telefoonnr");
    if (present(val("IBAN")))
        row[F::Banknr] = val("IBAN");
    // The positions matter: 0 document type, 1 number, 2 journal, 3 month. They are used by index
    // below and in last_.
    const std::array<db::Value, 4> keys{val("DocumentTypesID"), val("Factuurnr"), val("DagboekenID"), val("BoekmaandenID")};
    if (doc) {
        if (present(boekmaand))
            row[F::Boekmaand] = boekmaand;
        const bool starts = !last_ || !same((*last_)[0], keys[0]) || !same((*last_)[1], keys[1]) || !same((*last_)[2], keys[2]) ||
                            !same((*last_)[3], keys[3]);
        // Later rows of the document leave these columns unset, so adding up Bedrag over the
        // listed rows counts the document once. Boekmaand and Openst are repeated on each row that
        // lists the document.
        if (starts) {
            row[F::DocumentTypesID] = keys[0];
            row[F::DagboekenID] = keys[2];
            row[F::BoekmaandenID] = keys[3];
            for (const auto& [f, name] : {std::pair{F::Soort, "Soort"}, std::pair{F::Factuurnr, "Factuurnr"}, std::pair{F::Datum, "Datum"},
                                          std::pair{F::Vervaldag, "Vervaldag"}, std::pair{F::Info, "Info"}, std::pair{F::Bedrag, "Bedrag"}})
                if (present(val(name)))
                    row[f] = val(name);
        }
        row[F::Openst] = val("Openst");
    }
    if (pay) {
        if (present(betaald))
            row[F::BedragBetaald] = betaald;
        if (present(datumBetaald))
            row[F::DatumBetaald] = val("DatumBetaald_detail");
        for (const auto& [f, name] : {std::pair{F::Volgnr, "Volgnr"}, std::pair{F::Code, "Code"}, std::pair{F::InfoBetaald, "InfoBetaald"}})
            if (present(val(name)))
                row[f] = val(name);
    } else {
        row[F::BedragBetaald] = 0.0;
    }
    // Saldo is the row's own difference, not a running balance. An invoice of 1200 paid with 500
    // and 700 gives 700 on its first row and -700 on the second, which add up to 0.
    const core::Money saldo = rounded(present(row[F::Bedrag]) ? row[F::Bedrag].toDouble() : 0, r_.decimals) -
                              rounded(present(row[F::BedragBetaald]) ? row[F::BedragBetaald].toDouble() : 0, r_.decimals);
    row[F::Saldo] = saldo.toDouble();
    last_ = keys;
    return row;
}

void ForEachStatementRow(db::Connection& c, const StatementRequest& r, bool earlierSettled,
                         const std::function<void(const StatementRow&)>& row)
{
    const SqlText q = StatementQuery(r, c.dialect());
    // One object for the whole run, since it carries the previous document from row to row.
    StatementRules rules(r, earlierSettled);
    c.forEachRow(q.sql, q.params, [&](const db::RowView& src) {
        // The row passed on lives until the callback returns, so a receiver must copy what it
        // keeps.
        if (const std::optional<StatementRow> listed = rules.apply(src))
            row(*listed);
    });
}

QVector<StatementRow> BuildStatement(db::Connection& c, const StatementRequest& r, bool earlierSettled)
{
    QVector<StatementRow> out;
    ForEachStatementRow(c, r, earlierSettled, [&](const StatementRow& row) { out.push_back(row); });
    return out;
}

std::shared_ptr<const report::Rows> StatementPrintRows(db::Connection& c, const StatementRequest& r)
{
    auto rows = std::make_shared<report::CompactRows>();
    rows->setColumns(StatementFieldNames());
    // Documents settled earlier are left out of the printed statement without the caller having a
    // say.
    ForEachStatementRow(c, r, true, [&](const StatementRow& row) { rows->append(row.v.data()); });
    return rows;
}

// Works on listed rows, so payments the rules left out do not count. A document of 1200 with 500
// and 700 listed is settled, with 500 alone it is not; one whose amounts are zero or absent on
// both sides counts as settled.
QVector<qint64> SettledDocuments(const QVector<StatementRow>& rows, int decimals)
{
    QVector<qint64> out;
    for (int i = 0; i < rows.size();) {
        const qint64 id = rows[i][StatementRow::MasterID].toLong();
        core::Money bedrag = core::Money::zero(decimals), betaald = core::Money::zero(decimals);
        double b = 0, p = 0;
        int j = i;
        // Groups adjacent rows with the same MasterID; if a document's rows were scattered, each
        // stretch would be judged by itself.
        for (; j < rows.size() && rows[j][StatementRow::MasterID].toLong() == id; ++j) {
            if (present(rows[j][StatementRow::Bedrag]))
                b += rows[j][StatementRow::Bedrag].toDouble();
            if (present(rows[j][StatementRow::BedragBetaald]))
                p += rows[j][StatementRow::BedragBetaald].toDouble();
        }
        // Rounded once after adding up, so differences below the currency's decimals in single
        // payments do not pile up.
        bedrag = rounded(b, decimals);
        betaald = rounded(p, decimals);
        if (bedrag == betaald)
            out << id;
        // Continues at the first row of the next document; j is past i here because row i matches
        // its own key, so the loop moves forward.
        i = j;
    }
    return out;
}

} // namespace reports::accounts
