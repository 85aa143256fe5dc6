/*
 * Builds the SQL text and parameters for finding purchase documents, without running anything. The
 * list and the search by number pass the purchase tables and columns to the shared builders in
 * sales; the count of equal references is written out here.
 */
#include "journals/purchase/InvoiceList.h"

#include "platform/db/Dialect.h"

namespace purchase {

namespace {

// The LEFT JOINs keep a document in the list when its supplier has no VAT system, VAT code or
// payment term.
sales::DocumentTables tables(bool server)
{
    return sales::InvoiceDocumentTables(
        QStringLiteral("InkoopboekMaster"), QStringLiteral("Leveranciers"), server,
        QStringLiteral("Leveranciers.BTWsysteem_InkoopID, Leveranciers.BTWcodes_InkoopID, BTWsysteem_Inkoop.BTWsysteemCode, "
                       "BTWcodes_Inkoop.BTWcode"),
        QStringLiteral("Leveranciers.RekeningenID2, Leveranciers.RekeningenID3, Leveranciers.RekeningenID4, Leveranciers.RekeningenID5, "
                       "Leveranciers.Betalingsdagen, Betalingsvoorwaarden.Betalingsvoorwaarde"),
        QStringLiteral(" LEFT JOIN BTWsysteem_Inkoop ON Leveranciers.BTWsysteem_InkoopID = BTWsysteem_Inkoop.BTWsysteem_InkoopID"
                       " LEFT JOIN BTWcodes_Inkoop ON Leveranciers.BTWcodes_InkoopID = BTWcodes_Inkoop.BTWcodes_InkoopID"
                       " LEFT JOIN Betalingsvoorwaarden ON Leveranciers.BetalingsvoorwaardenID = Betalingsvoorwaarden.BetalingsvoorwaardenID"));
}

} // namespace

// Filled by position, so the order must follow the fields of DocumentSelectie.
sales::DocumentSelectie ListSelectie::selectie() const
{
    return sales::DocumentSelectie{dagboekenID, boekjaar, leveranciersID, dagboekenID_DWRL};
}

sales::DocumentTables InvoiceListTables(const db::Dialect& dialect)
{
    return tables(dialect.isServer());
}

Query InvoiceListQuery(const db::Dialect& dialect, const ListSelectie& sel, const std::optional<ListKey>& after, int limit,
                       const std::optional<ListKey>& through)
{
    return sales::DocumentListQuery(tables(dialect.isServer()), sel.selectie(), after, limit, through);
}

Query FindAtMostQuery(const ListSelectie& sel, qint32 factuurnr)
{
    // Built once, at the first call, and always in the non-server form, as this query takes no
    // dialect.
    static const sales::DocumentTables plain = tables(false);
    return sales::DocumentFindQuery(plain, sel.selectie(), factuurnr, true);
}

Query SameReferenceQuery(const db::Dialect& dialect, qint32 leveranciersID, const QString& info, qint32 exceptID)
{
    (void)dialect;
    Query q;
    q.sql = QStringLiteral("SELECT COUNT(*) FROM InkoopboekMaster WHERE UPPER(Info) = ? AND InkoopboekMasterID <> ?");
    // Parameters follow the question marks: "ab12" for supplier 7 with exceptID 0 binds AB12, 0,
    // 7. The supplier's condition comes last, so its value does too.
    q.params << info.toUpper() << exceptID;
    if (leveranciersID != 0) {
        q.sql += QStringLiteral(" AND LeveranciersID = ?");
        q.params << leveranciersID;
    }
    return q;
}

} // namespace purchase
