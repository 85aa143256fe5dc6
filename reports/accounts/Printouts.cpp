/*
 * Writes the SQL of the short account printouts and pairs each text with its bound values; the one
 * statement run here is the journal lookup, whose key OpeningItemsQuery then takes. The longer
 * texts are templates: Side::of picks customers for 0 and suppliers for other values, and calling
 * the Side fills in the table and key names. The dialect then decides between the server's wording
 * and the file engine's. Values are bound by position, so params must grow in the order in which
 * the question marks stand in the finished text.
 */
#include "reports/accounts/Printouts.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "schema/Queries.h"

namespace reports::accounts {

SqlText AgeingQuery(int k)
{
    return {k == 0 ? QStringLiteral("SELECT * FROM qr_VervaldagenKlanten") : QStringLiteral("SELECT * FROM qr_VervaldagenLeveranciers"), {}};
}

qint32 OpeningJournal(db::Connection& c, int k)
{
    // The ordering puts the lowest key first should several journals carry the same code.
    const db::Value v = c.scalar(QStringLiteral("SELECT Dagboeken.DagboekenID FROM Dagboeken WHERE Dagboeken.Code = ? "
                                                "ORDER BY Dagboeken.DagboekenID"),
                                 {k == 0 ? QStringLiteral("DOSK") : QStringLiteral("DOSL")});
    // Stopping here keeps a missing journal from reaching OpeningItemsQuery as a key.
    if (v.isNullOrEmpty())
        throw db::Error(3021, QStringLiteral("Geen huidig record: er is geen dagboek ") + (k == 0 ? "DOSK" : "DOSL"));
    return qint32(v.toLong());
}

SqlText OpeningItemsQuery(int k, qint32 dagboekenID, const db::Dialect& d)
{
    const Side s = Side::of(k);
    // On the file engine a Belgian party with postcode 9000 and municipality Gent gives "9000
    // Gent". Another country gives the free town text without its country code, which is where
    // this differs from TownLine. A party without a country row also falls to the free text, as
    // its null LandCode does not equal 'B'.
    const QString town = d.isServer() ? s(QStringLiteral("dbo.fWoonplaats(Landen.LandCode, Gemeenten.Postnr, Gemeenten.Gemeente, {P}.Woonplaats)"))
                                      : s(QStringLiteral("IIf(Landen.LandCode='B',COALESCE(Gemeenten.Postnr,'') || '  ' || "
                                                         "COALESCE(Gemeenten.Gemeente,''),{P}.Woonplaats)"));
    SqlText q;
    // The town column is called WOONPLAATS for customers but WOONPL for suppliers, so a reader
    // that fetches it by name must know the side. The left joins keep a document in the list when
    // its month, party, municipality or country row is absent.
    q.sql = s(QStringLiteral("SELECT {M}.{K}, {M}.BoekmaandenID, Boekmaanden.Boekmaand, {M}.Factuurnr, {M}.{PK}, {P}.Refnr, {P}.Naam, "
                             "{P}.Naam2, {P}.Adres, ")) +
            town + (k == 0 ? QStringLiteral(" AS WOONPLAATS, ") : QStringLiteral(" AS WOONPL, ")) +
            s(QStringLiteral("{M}.Bedrag, {M}.Datum, {M}.Vervaldag, {M}.Info, {M}.Soort, {M}.Openstaand"
                             " FROM {M} LEFT JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = {M}.BoekmaandenID"
                             " LEFT JOIN {P} ON {P}.{PK} = {M}.{PK}"
                             " LEFT JOIN Gemeenten ON Gemeenten.GemeentenID = {P}.GemeentenID"
                             " LEFT JOIN Landen ON Landen.LandenID = {P}.LandenID"
                             " WHERE {M}.DagboekenID = ? ORDER BY {P}.StrippedNaam"));
    q.params << dagboekenID;
    return q;
}

// The number of bound dates depends on the engine. For overdue documents the server text takes
// `datum` three times, twice inside the payments join and once in the WHERE; the file engine's
// text takes it once. Without `overdue` nothing is bound.
SqlText OpenDocumentsQuery(int k, bool overdue, const QDate& datum, const db::Dialect& d)
{
    const Side s = Side::of(k);
    const QString marker = OpenMarker(s, d);
    SqlText q;
    // What each printed document was paid: on the file engine read by the document's key, as
    // summed for every open document first it took a pass over every payment line of the books,
    // however few the rows printed; the server sums them all in one hashed pass, faster there.
    const QString paid = d.isServer()
        ? QStringLiteral("P.Betaald")
        : QStringLiteral("(SELECT Sum(X.Bedrag) FROM (") + schema::documentPayments(k == 0, s(QStringLiteral("D.{K} = {M}.{K}")))
            + QStringLiteral(") X)");
    // On the file engine {M} inside the payment subquery refers to the outer row, which ties the
    // sum to the document being printed. A document without payment rows then shows a null
    // Betaald, not 0, because Sum over no rows is null.
    q.sql = s(QStringLiteral("SELECT Boekmaanden.Boekmaand, {M}.Soort, {M}.Factuurnr, {M}.Datum, {M}.Vervaldag, {P}.Refnr, {P}.Naam, "
                             "{M}.Bedrag, ")) +
            paid + QStringLiteral(" AS Betaald, ") + marker +
            s(QStringLiteral(" AS Openst, {P}.StrippedNaam"
                             " FROM {M} LEFT JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = {M}.BoekmaandenID"
                             " LEFT JOIN {P} ON {P}.{PK} = {M}.{PK}"));
    if (d.isServer()) {
        // Only the printed documents' payments: the overdue ones are few of the open ones.
        QString which = QStringLiteral("D.Openstaand <> 0");
        if (overdue) {
            which += QStringLiteral(" AND D.Vervaldag <= ?");
            q.params << db::Value(datum) << db::Value(datum);    // once in each branch
        }
        // The alias P has to match the "P.Betaald" chosen above. It is a left join so that open
        // documents without payments stay in the list.
        q.sql += QStringLiteral(" LEFT JOIN (") + schema::paidPerDocument(k == 0, which) + s(QStringLiteral(") P ON P.{K} = {M}.{K}"));
    }
    q.sql += s(QStringLiteral(" WHERE {M}.Openstaand <> 0"));
    if (overdue) {
        // This condition follows the join in the text, so its date is bound after the two of the
        // join. A document without a due date fails the comparison and is left out of the overdue
        // list.
        q.sql += s(QStringLiteral(" AND {M}.Vervaldag <= ?"));
        q.params << db::Value(datum);
    }
    q.sql += s(QStringLiteral(" ORDER BY {P}.StrippedNaam, Boekmaanden.Boekmaand, {M}.Factuurnr"));
    return q;
}

SqlText SuspenseQuery(int k)
{
    return {k == 0 ? QStringLiteral("SELECT * FROM qr_KlantenWachtrekeningen") : QStringLiteral("SELECT * FROM qr_LeveranciersWachtrekeningen"),
            {}};
}

SqlText CostCentreDocumentsQuery(qint32 kostenplaatsenID, const db::Dialect& d)
{
    // Cost centres are looked up on purchase lines, hence the fixed supplier side.
    const Side s = Side::of(1);
    SqlText q;
    // EXISTS tests for a line without joining the lines: a document of 300 with three lines on the
    // cost centre gives one row of 300, where a join would give three rows and a total of 900.
    // MasterID is the key by which the rows of CostCentrePaymentsQuery can be matched to these
    // documents.
    q.sql = s(QStringLiteral("SELECT Dagboeken.Code, Boekmaanden.Boekmaand, {M}.Soort, {M}.Factuurnr, {M}.Datum, {M}.Vervaldag, "
                             "{P}.Refnr, {P}.Naam, {M}.Bedrag, {M}.{K} AS MasterID, ")) +
            OpenMarker(s, d) +
            s(QStringLiteral(" AS Openst, {M}.Info, {P}.StrippedNaam, {P}.Telefoonnr, {P}.Banknr, {P}.IBAN, {P}.BIC"
                             " FROM {M} LEFT JOIN Dagboeken ON {M}.DagboekenID = Dagboeken.DagboekenID"
                             " LEFT JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = {M}.BoekmaandenID"
                             " LEFT JOIN {P} ON {P}.{PK} = {M}.{PK}"
                             " WHERE {M}.Openstaand <> 0 AND EXISTS (SELECT 1 FROM InkoopboekDetail"
                             " WHERE InkoopboekDetail.{K} = {M}.{K} AND InkoopboekDetail.KostenplaatsenID = ?)"));
    q.params << kostenplaatsenID;
    return q;
}

SqlText CostCentrePaymentsQuery(const db::Dialect& d)
{
    const Side s = Side::of(1);
    // The file engine cannot put the inner join beside the payment query's own outer joins:
    // it reads the query as a table of its own first.
    const QString source = d.isServer() ? QStringLiteral("{S}") : QStringLiteral("(SELECT * FROM {S} LIMIT -1) AS {S}");
    // The source is joined in before the Side is applied, so its {S} is filled in along with the
    // rest. The inner join drops payments whose party no longer matches.
    return {s(QStringLiteral("SELECT {S}.{K} AS MasterID, {S}.Bedrag AS Betaald, {S}.Datum AS DatumBetaald, "
                             "{S}.Datum_detail AS DatumBetaald_detail, {S}.Code, {S}.Volgnr, {S}.Info AS InfoBetaald FROM ") +
              source + QStringLiteral(" INNER JOIN {P} ON {S}.{PK} = {P}.{PK} WHERE {S}.Openstaand <> 0")),
            {}};
}

} // namespace reports::accounts
