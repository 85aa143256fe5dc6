#include "journals/sales/InvoiceList.h"

#include "platform/db/Dialect.h"

namespace sales {

namespace {

const QString kFrom = QStringLiteral(
    " FROM ((((((VerkoopboekMaster LEFT JOIN Boekmaanden ON VerkoopboekMaster.BoekmaandenID = Boekmaanden.BoekmaandenID)"
    " LEFT JOIN Boekjaren ON Boekmaanden.BoekjarenID = Boekjaren.BoekjarenID)"
    " LEFT JOIN Klanten ON VerkoopboekMaster.KlantenID = Klanten.KlantenID)"
    " LEFT JOIN Gemeenten ON Klanten.GemeentenID = Gemeenten.GemeentenID)"
    " LEFT JOIN Landen ON Klanten.LandenID = Landen.LandenID)"
    " LEFT JOIN Rekeningen ON Klanten.RekeningenID = Rekeningen.RekeningenID)"
    " LEFT JOIN BTWcodes_Verkoop ON Klanten.BTWcodes_VerkoopID = BTWcodes_Verkoop.BTWcodes_VerkoopID");

const QString kOrder = QStringLiteral(
    " ORDER BY Boekmaanden.Boekmaand DESC, VerkoopboekMaster.Factuurnr DESC, VerkoopboekMaster.VerkoopboekMasterID DESC");

void where(Query& q, const ListSelectie& sel)
{
    if (sel.klantenID != 0) {
        q.sql += QStringLiteral(" WHERE VerkoopboekMaster.KlantenID = ? AND (VerkoopboekMaster.DagboekenID IS NULL OR "
                                "VerkoopboekMaster.DagboekenID <> ?)");
        q.params << sel.klantenID << sel.dagboekenID_DWRK;
    } else {
        q.sql += QStringLiteral(" WHERE VerkoopboekMaster.DagboekenID = ? AND Boekjaren.Boekjaar = ?");
        q.params << sel.dagboekenID << sel.boekjaar;
    }
}

} // namespace

Query InvoiceListQuery(const db::Dialect& dialect, const ListSelectie& sel, const std::optional<ListKey>& after, int limit,
                       const std::optional<ListKey>& through)
{
    Query q;
    q.sql = QStringLiteral(
        "SELECT VerkoopboekMaster.VerkoopboekMasterID, VerkoopboekMaster.BoekmaandenID, Boekmaanden.Boekmaand, "
        "VerkoopboekMaster.Factuurnr, VerkoopboekMaster.KlantenID, Klanten.Refnr, Klanten.Naam, Klanten.Naam2, Klanten.Adres, ");
    q.sql += dialect.isServer()
        ? QStringLiteral("dbo.fWoonplaats(Landen.LandCode, Gemeenten.Postnr, Gemeenten.Gemeente, Klanten.Woonplaats) AS WOONPL,")
        : QStringLiteral("IIf(Landen.LandCode='B',Gemeenten.Postnr || '  ' || Gemeenten.Gemeente,Klanten.Woonplaats) AS WOONPL,");
    q.sql += QStringLiteral(
        " Klanten.ISOcode, Klanten.RekeningenID, Rekeningen.Rekeningnr, Klanten.BTWcodes_VerkoopID, BTWcodes_Verkoop.BTWcode, "
        "VerkoopboekMaster.Bedrag, VerkoopboekMaster.Datum, VerkoopboekMaster.Vervaldag, VerkoopboekMaster.Info, "
        "VerkoopboekMaster.Soort, VerkoopboekMaster.Openstaand, VerkoopboekMaster.VoorschotFactuur, "
        "VerkoopboekMaster.AangiftePeriode");
    q.sql += kFrom;
    where(q, sel);
    if (sel.klantenID != 0) {
        q.sql += kOrder;
        q.sql.replace(QStringLiteral("Boekmaanden.Boekmaand DESC,"), QStringLiteral("Boekmaanden.Boekmaand DESC NULLS LAST,"));
        return q;
    }
    if (after) {
        const db::Value m(after->boekmaand);
        q.sql += QStringLiteral(
            " AND (Boekmaanden.Boekmaand < ? OR (Boekmaanden.Boekmaand = ? AND (VerkoopboekMaster.Factuurnr < ? OR "
            "(VerkoopboekMaster.Factuurnr = ? AND VerkoopboekMaster.VerkoopboekMasterID < ?))))");
        q.params << m << m << after->factuurnr << after->factuurnr << after->verkoopboekMasterID;
    }
    if (through) {
        const db::Value m(through->boekmaand);
        q.sql += QStringLiteral(
            " AND (Boekmaanden.Boekmaand > ? OR (Boekmaanden.Boekmaand = ? AND (VerkoopboekMaster.Factuurnr > ? OR "
            "(VerkoopboekMaster.Factuurnr = ? AND VerkoopboekMaster.VerkoopboekMasterID >= ?))))");
        q.params << m << m << through->factuurnr << through->factuurnr << through->verkoopboekMasterID;
    }
    q.sql += kOrder;
    if (limit > 0) {
        q.sql += QStringLiteral(" LIMIT ?");
        q.params << limit;
    }
    return q;
}

Query InvoiceListMonthQuery(const db::Dialect& dialect, const ListSelectie& sel, qint32 boekmaandenID,
                            const std::optional<ListKey>& after, int limit)
{
    ListSelectie journal = sel;
    journal.klantenID = 0;
    Query q = InvoiceListQuery(dialect, journal, std::nullopt, 0);
    q.sql.chop(kOrder.size());
    q.sql += QStringLiteral(" AND VerkoopboekMaster.BoekmaandenID = ?");
    q.params << boekmaandenID;
    if (after) {
        q.sql += QStringLiteral(" AND (VerkoopboekMaster.Factuurnr < ? OR (VerkoopboekMaster.Factuurnr = ? AND "
                                "VerkoopboekMaster.VerkoopboekMasterID < ?))");
        q.params << after->factuurnr << after->factuurnr << after->verkoopboekMasterID;
    }
    q.sql += QStringLiteral(" ORDER BY VerkoopboekMaster.Factuurnr DESC, VerkoopboekMaster.VerkoopboekMasterID DESC");
    if (limit > 0) {
        q.sql += QStringLiteral(" LIMIT ?");
        q.params << limit;
    }
    return q;
}

Query FindByNumberQuery(const ListSelectie& sel, qint32 factuurnr)
{
    Query q;
    q.sql = QStringLiteral("SELECT VerkoopboekMaster.VerkoopboekMasterID, Boekmaanden.Boekmaand, VerkoopboekMaster.Factuurnr") + kFrom;
    where(q, sel);
    q.sql += QStringLiteral(" AND VerkoopboekMaster.Factuurnr = ?") + kOrder + QStringLiteral(" LIMIT 1");
    q.params << factuurnr;
    return q;
}

Query FindAtMostQuery(const ListSelectie& sel, qint32 factuurnr)
{
    Query q;
    q.sql = QStringLiteral("SELECT VerkoopboekMaster.VerkoopboekMasterID, Boekmaanden.Boekmaand, VerkoopboekMaster.Factuurnr") + kFrom;
    where(q, sel);
    q.sql += QStringLiteral(" AND VerkoopboekMaster.Factuurnr <= ?") + kOrder + QStringLiteral(" LIMIT 1");
    q.params << factuurnr;
    return q;
}

Query LineSetQuery(qint32 id)
{
    Query q;
    q.sql = QStringLiteral(
        "SELECT Rekeningen.Rekeningnr, VerkoopboekDetail.VerkoopboekDetailID, VerkoopboekDetail.VerkoopboekMasterID, "
        "VerkoopboekDetail.RekeningenID, Rekeningen.Omschrijving, VerkoopboekDetail.BTWvoetenPerCode_VerkoopID, "
        "BTWcodes_Verkoop.BTWcodes_VerkoopID, BTWcodes_Verkoop.BTWcode, VerkoopboekDetail.Bedrag, VerkoopboekDetail.Info, "
        "VerkoopboekDetail.KostenplaatsenID, Kostenplaatsen.KostenplaatsCode, VerkoopboekDetail.Aantal, "
        "VerkoopboekDetail.ArtikelsEenhedenID, ArtikelsEenheden.Eenheid"
        " FROM ((((VerkoopboekDetail INNER JOIN Rekeningen ON VerkoopboekDetail.RekeningenID = Rekeningen.RekeningenID)"
        " LEFT JOIN BTWvoetenPerCode_Verkoop ON VerkoopboekDetail.BTWvoetenPerCode_VerkoopID = "
        "BTWvoetenPerCode_Verkoop.BTWvoetenPerCode_VerkoopID)"
        " LEFT JOIN BTWcodes_Verkoop ON BTWvoetenPerCode_Verkoop.BTWcodes_VerkoopID = BTWcodes_Verkoop.BTWcodes_VerkoopID)"
        " LEFT JOIN Kostenplaatsen ON VerkoopboekDetail.KostenplaatsenID = Kostenplaatsen.KostenplaatsenID)"
        " LEFT JOIN ArtikelsEenheden ON VerkoopboekDetail.ArtikelsEenhedenID = ArtikelsEenheden.ArtikelsEenhedenID"
        " WHERE VerkoopboekDetail.VerkoopboekMasterID = ? ORDER BY VerkoopboekDetail.VerkoopboekDetailID");
    q.params << id;
    return q;
}

} // namespace sales
