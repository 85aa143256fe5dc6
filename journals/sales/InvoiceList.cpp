#include "journals/sales/InvoiceList.h"

#include "platform/db/Dialect.h"

namespace sales {

namespace {

DocumentTables tables(bool server)
{
    DocumentTables t;
    t.master = QStringLiteral("VerkoopboekMaster");
    t.party = QStringLiteral("KlantenID");
    t.columns = QStringLiteral(
        "VerkoopboekMaster.VerkoopboekMasterID, VerkoopboekMaster.BoekmaandenID, Boekmaanden.Boekmaand, "
        "VerkoopboekMaster.Factuurnr, VerkoopboekMaster.KlantenID, Klanten.Refnr, Klanten.Naam, Klanten.Naam2, Klanten.Adres, ");
    t.columns += server
        ? QStringLiteral("dbo.fWoonplaats(Landen.LandCode, Gemeenten.Postnr, Gemeenten.Gemeente, Klanten.Woonplaats) AS WOONPL,")
        : QStringLiteral("IIf(Landen.LandCode='B',Gemeenten.Postnr || '  ' || Gemeenten.Gemeente,Klanten.Woonplaats) AS WOONPL,");
    t.columns += QStringLiteral(
        " Klanten.ISOcode, Klanten.RekeningenID, Rekeningen.Rekeningnr, Klanten.BTWcodes_VerkoopID, BTWcodes_Verkoop.BTWcode, "
        "VerkoopboekMaster.Bedrag, VerkoopboekMaster.Datum, VerkoopboekMaster.Vervaldag, VerkoopboekMaster.Info, "
        "VerkoopboekMaster.Soort, VerkoopboekMaster.Openstaand, VerkoopboekMaster.VoorschotFactuur, "
        "VerkoopboekMaster.AangiftePeriode");
    t.joins = QStringLiteral(
        " LEFT JOIN Klanten ON VerkoopboekMaster.KlantenID = Klanten.KlantenID"
        " LEFT JOIN Gemeenten ON Klanten.GemeentenID = Gemeenten.GemeentenID"
        " LEFT JOIN Landen ON Klanten.LandenID = Landen.LandenID"
        " LEFT JOIN Rekeningen ON Klanten.RekeningenID = Rekeningen.RekeningenID"
        " LEFT JOIN BTWcodes_Verkoop ON Klanten.BTWcodes_VerkoopID = BTWcodes_Verkoop.BTWcodes_VerkoopID");
    return t;
}

// The search reads no dialect-dependent column.
const DocumentTables& plainTables()
{
    static const DocumentTables t = tables(false);
    return t;
}

std::optional<DocumentKey> key(const std::optional<ListKey>& k)
{
    return k ? std::optional<DocumentKey>(DocumentKey{k->boekmaand, k->factuurnr, k->verkoopboekMasterID}) : std::nullopt;
}

} // namespace

DocumentSelectie ListSelectie::selectie() const
{
    return DocumentSelectie{dagboekenID, boekjaar, klantenID, dagboekenID_DWRK};
}

DocumentTables InvoiceListTables(const db::Dialect& dialect)
{
    return tables(dialect.isServer());
}

Query InvoiceListQuery(const db::Dialect& dialect, const ListSelectie& sel, const std::optional<ListKey>& after, int limit,
                       const std::optional<ListKey>& through)
{
    return DocumentListQuery(tables(dialect.isServer()), sel.selectie(), key(after), limit, key(through));
}

Query InvoiceListMonthQuery(const db::Dialect& dialect, const ListSelectie& sel, qint32 boekmaandenID,
                            const std::optional<ListKey>& after, int limit)
{
    return DocumentListMonthQuery(tables(dialect.isServer()), sel.selectie(), boekmaandenID, key(after), limit);
}

Query FindByNumberQuery(const ListSelectie& sel, qint32 factuurnr)
{
    return DocumentFindQuery(plainTables(), sel.selectie(), factuurnr, false);
}

Query FindAtMostQuery(const ListSelectie& sel, qint32 factuurnr)
{
    return DocumentFindQuery(plainTables(), sel.selectie(), factuurnr, true);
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
