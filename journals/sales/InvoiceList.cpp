/*
 * Composes the SQL and parameters for the sales journal's list, number searches and invoice lines,
 * and runs none of it. The list and search functions pass the sales tables and the converted
 * selection to the shared document builders; LineSetQuery carries its own text.
 */
#include "journals/sales/InvoiceList.h"

#include "platform/db/Dialect.h"

namespace sales {

namespace {

// The extra VAT code columns hang on Klanten, and the LEFT JOIN keeps documents whose customer has
// no VAT code.
DocumentTables tables(bool server)
{
    return InvoiceDocumentTables(QStringLiteral("VerkoopboekMaster"), QStringLiteral("Klanten"), server,
                                 QStringLiteral("Klanten.BTWcodes_VerkoopID, BTWcodes_Verkoop.BTWcode"),
                                 QStringLiteral("VerkoopboekMaster.VoorschotFactuur, VerkoopboekMaster.AangiftePeriode"),
                                 QStringLiteral(" LEFT JOIN BTWcodes_Verkoop ON Klanten.BTWcodes_VerkoopID = BTWcodes_Verkoop.BTWcodes_VerkoopID"));
}

// The search reads no dialect-dependent column.
const DocumentTables& plainTables()
{
    // Built at the first search and then shared, so the reference stays valid for the rest of the
    // program.
    static const DocumentTables t = tables(false);
    return t;
}

} // namespace

DocumentSelectie ListSelectie::selectie() const
{
    // Filled by position: the order here must follow the members of DocumentSelectie.
    return DocumentSelectie{dagboekenID, boekjaar, klantenID, dagboekenID_DWRK};
}

DocumentTables InvoiceListTables(const db::Dialect& dialect)
{
    return tables(dialect.isServer());
}

Query InvoiceListQuery(const db::Dialect& dialect, const ListSelectie& sel, const std::optional<ListKey>& after, int limit,
                       const std::optional<ListKey>& through)
{
    return DocumentListQuery(tables(dialect.isServer()), sel.selectie(), after, limit, through);
}

Query InvoiceListMonthQuery(const db::Dialect& dialect, const ListSelectie& sel, qint32 boekmaandenID,
                            const std::optional<ListKey>& after, int limit)
{
    return DocumentListMonthQuery(tables(dialect.isServer()), sel.selectie(), boekmaandenID, after, limit);
}

Query FindByNumberQuery(const ListSelectie& sel, qint32 factuurnr)
{
    return DocumentFindQuery(plainTables(), sel.selectie(), factuurnr, false);
}

Query FindAtMostQuery(const ListSelectie& sel, qint32 factuurnr)
{
    // The flag true widens the search from equal to at most: with numbers 12 and 9 in one month,
    // 11 finds 9, where FindByNumberQuery gives no row.
    return DocumentFindQuery(plainTables(), sel.selectie(), factuurnr, true);
}

Query LineSetQuery(qint32 id)
{
    Query q;
    // Only the account is an INNER JOIN; a line without VAT rate, cost centre or unit still
    // appears, with nulls in those columns. The VAT code is reached through the line's rate, not
    // through the customer.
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
