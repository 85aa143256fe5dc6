#include "journals/purchase/InvoiceList.h"

#include "platform/db/Dialect.h"

namespace purchase {

namespace {

const QString kFrom = QStringLiteral(
    " FROM ((((((((InkoopboekMaster LEFT JOIN Boekmaanden ON InkoopboekMaster.BoekmaandenID = Boekmaanden.BoekmaandenID)"
    " LEFT JOIN Boekjaren ON Boekmaanden.BoekjarenID = Boekjaren.BoekjarenID)"
    " LEFT JOIN Leveranciers ON InkoopboekMaster.LeveranciersID = Leveranciers.LeveranciersID)"
    " LEFT JOIN Gemeenten ON Leveranciers.GemeentenID = Gemeenten.GemeentenID)"
    " LEFT JOIN Landen ON Leveranciers.LandenID = Landen.LandenID)"
    " LEFT JOIN Rekeningen ON Leveranciers.RekeningenID = Rekeningen.RekeningenID)"
    " LEFT JOIN BTWsysteem_Inkoop ON Leveranciers.BTWsysteem_InkoopID = BTWsysteem_Inkoop.BTWsysteem_InkoopID)"
    " LEFT JOIN BTWcodes_Inkoop ON Leveranciers.BTWcodes_InkoopID = BTWcodes_Inkoop.BTWcodes_InkoopID)"
    " LEFT JOIN Betalingsvoorwaarden ON Leveranciers.BetalingsvoorwaardenID = Betalingsvoorwaarden.BetalingsvoorwaardenID");

const QString kOrder = QStringLiteral(
    " ORDER BY Boekmaanden.Boekmaand DESC, InkoopboekMaster.Factuurnr DESC, InkoopboekMaster.InkoopboekMasterID DESC");

void where(Query& q, const ListSelectie& sel)
{
    if (sel.leveranciersID != 0) {
        q.sql += QStringLiteral(" WHERE InkoopboekMaster.LeveranciersID = ? AND (InkoopboekMaster.DagboekenID IS NULL OR "
                                "InkoopboekMaster.DagboekenID <> ?)");
        q.params << sel.leveranciersID << sel.dagboekenID_DWRL;
    } else {
        q.sql += QStringLiteral(" WHERE InkoopboekMaster.DagboekenID = ? AND Boekjaren.Boekjaar = ?");
        q.params << sel.dagboekenID << sel.boekjaar;
    }
}

} // namespace

Query InvoiceListQuery(const db::Dialect& dialect, const ListSelectie& sel, const std::optional<ListKey>& after, int limit,
                       const std::optional<ListKey>& through)
{
    Query q;
    q.sql = QStringLiteral(
        "SELECT InkoopboekMaster.InkoopboekMasterID, InkoopboekMaster.BoekmaandenID, Boekmaanden.Boekmaand, "
        "InkoopboekMaster.Factuurnr, InkoopboekMaster.LeveranciersID, Leveranciers.Refnr, Leveranciers.Naam, Leveranciers.Naam2, "
        "Leveranciers.Adres, ");
    q.sql += dialect.isServer()
        ? QStringLiteral("dbo.fWoonplaats(Landen.LandCode, Gemeenten.Postnr, Gemeenten.Gemeente, Leveranciers.Woonplaats) AS WOONPL,")
        : QStringLiteral("IIf(Landen.LandCode='B',Gemeenten.Postnr || '  ' || Gemeenten.Gemeente,Leveranciers.Woonplaats) AS WOONPL,");
    q.sql += QStringLiteral(
        " Leveranciers.ISOcode, Leveranciers.RekeningenID, Rekeningen.Rekeningnr, Leveranciers.BTWsysteem_InkoopID, "
        "Leveranciers.BTWcodes_InkoopID, BTWsysteem_Inkoop.BTWsysteemCode, BTWcodes_Inkoop.BTWcode, InkoopboekMaster.Bedrag, "
        "InkoopboekMaster.Datum, InkoopboekMaster.Vervaldag, InkoopboekMaster.Info, InkoopboekMaster.Soort, "
        "InkoopboekMaster.Openstaand, Leveranciers.RekeningenID2, Leveranciers.RekeningenID3, Leveranciers.RekeningenID4, "
        "Leveranciers.RekeningenID5, Leveranciers.Betalingsdagen, Betalingsvoorwaarden.Betalingsvoorwaarde");
    if (sel.leveranciersID != 0) {
        q.sql += kFrom;
        where(q, sel);
        q.sql += kOrder;
        q.sql.replace(QStringLiteral("Boekmaanden.Boekmaand DESC,"), QStringLiteral("Boekmaanden.Boekmaand DESC NULLS LAST,"));
        return q;
    }
    // The page's keys first, on the document and its month alone, so that a journal of many
    // documents sorts narrow rows; the supplier's data are joined to the page only.
    QString keys = QStringLiteral(
        "SELECT InkoopboekMaster.InkoopboekMasterID FROM (InkoopboekMaster INNER JOIN Boekmaanden ON "
        "InkoopboekMaster.BoekmaandenID = Boekmaanden.BoekmaandenID) INNER JOIN Boekjaren ON Boekmaanden.BoekjarenID = "
        "Boekjaren.BoekjarenID WHERE InkoopboekMaster.DagboekenID = ? AND Boekjaren.Boekjaar = ?");
    db::Params p{sel.dagboekenID, sel.boekjaar};
    if (after) {
        const db::Value m(after->boekmaand);
        keys += QStringLiteral(
            " AND (Boekmaanden.Boekmaand < ? OR (Boekmaanden.Boekmaand = ? AND (InkoopboekMaster.Factuurnr < ? OR "
            "(InkoopboekMaster.Factuurnr = ? AND InkoopboekMaster.InkoopboekMasterID < ?))))");
        p << m << m << after->factuurnr << after->factuurnr << after->inkoopboekMasterID;
    }
    if (through) {
        const db::Value m(through->boekmaand);
        keys += QStringLiteral(
            " AND (Boekmaanden.Boekmaand > ? OR (Boekmaanden.Boekmaand = ? AND (InkoopboekMaster.Factuurnr > ? OR "
            "(InkoopboekMaster.Factuurnr = ? AND InkoopboekMaster.InkoopboekMasterID >= ?))))");
        p << m << m << through->factuurnr << through->factuurnr << through->inkoopboekMasterID;
    }
    keys += kOrder;
    if (limit > 0) {
        keys += QStringLiteral(" LIMIT ?");
        p << limit;
    }
    q.sql += kFrom + QStringLiteral(" WHERE InkoopboekMaster.InkoopboekMasterID IN (") + keys + QStringLiteral(")") + kOrder;
    q.params = p;
    return q;
}

Query FindAtMostQuery(const ListSelectie& sel, qint32 factuurnr)
{
    Query q;
    q.sql = QStringLiteral("SELECT InkoopboekMaster.InkoopboekMasterID, Boekmaanden.Boekmaand, InkoopboekMaster.Factuurnr") + kFrom;
    where(q, sel);
    q.sql += QStringLiteral(" AND InkoopboekMaster.Factuurnr <= ?") + kOrder + QStringLiteral(" LIMIT 1");
    q.params << factuurnr;
    return q;
}

Query SameReferenceQuery(const db::Dialect& dialect, qint32 leveranciersID, const QString& info, qint32 exceptID)
{
    (void)dialect;
    Query q;
    q.sql = QStringLiteral("SELECT COUNT(*) FROM InkoopboekMaster WHERE UPPER(Info) = ? AND InkoopboekMasterID <> ?");
    q.params << info.toUpper() << exceptID;
    if (leveranciersID != 0) {
        q.sql += QStringLiteral(" AND LeveranciersID = ?");
        q.params << leveranciersID;
    }
    return q;
}

} // namespace purchase
