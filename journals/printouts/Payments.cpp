/*
 * Builds the SQL for the invoices of one journal with their payments and turns the result into a
 * two-level recordset or a printout. The queries are put together from the same pieces: namesOf()
 * gives the tables, documentsFrom() the joins and addSelection() the conditions. Parameters are
 * matched by position, so a piece pushes its values as it adds its question marks, and the pieces
 * must be called in the order of the finished text. BuildPaymentReport() also relies on the sort
 * order of its query to see where a document begins.
 */
#include "journals/printouts/Payments.h"

#include "core/DateControls.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "reportdefs/crVer_InkoopboekBetalingenNEW.h"

#include <vector>

namespace printouts {

namespace {

// Filled by position in namesOf(); the members are all texts, so two swapped there would still
// compile and give a wrong query. payments is read like a table.
struct Names {
    QString master, key, party, partyKey, payments;
};

Names namesOf(const PaymentSelection& s)
{
    if (isSales(s))
        return {QStringLiteral("VerkoopboekMaster"), QStringLiteral("VerkoopboekMasterID"), QStringLiteral("Klanten"),
                QStringLiteral("KlantenID"), QStringLiteral("sp_KlantenRekening_Credit")};
    return {QStringLiteral("InkoopboekMaster"), QStringLiteral("InkoopboekMasterID"), QStringLiteral("Leveranciers"),
            QStringLiteral("LeveranciersID"), QStringLiteral("sp_LeveranciersRekening_Debet")};
}

// The documents' tables, outer-joined so that a document without month, year or party stays.
QString documentsFrom(const Names& n)
{
    return QStringLiteral(" FROM %1 M LEFT JOIN Boekmaanden ON M.BoekmaandenID = Boekmaanden.BoekmaandenID"
                          " LEFT JOIN Boekjaren ON Boekmaanden.BoekjarenID = Boekjaren.BoekjarenID"
                          " LEFT JOIN %2 P ON M.%3 = P.%3")
        .arg(n.master, n.party, n.partyKey);
}

// The journal, the open flag and the period, in that order.
void addSelection(Query& q, const db::Dialect& d, const PaymentSelection& s, int boekjaar)
{
    // The alias M and the joined Boekmaanden and Boekjaren must be in the text already. A
    // comparison with NULL is not true, so a document without a month or year gets through the
    // complete list but falls out of either range.
    q.sql += QStringLiteral(" WHERE M.DagboekenID = ?");
    q.params.push_back(s.mlngDagboekenID);
    if (s.mblnOpenstaand) {
        q.sql += QStringLiteral(" AND M.Openstaand = ?");
        q.params.push_back(d.trueValue());
    }
    if (s.mblnVolledig)
        return;
    // A number range of 0 to 250 adds the year and Factuurnr <= 250, with no lower condition.
    if (s.mintSortering != 0) {
        q.sql += QStringLiteral(" AND Boekjaren.Boekjaar = ?");
        q.params.push_back(boekjaar);
        if (s.mlngVanFactuurnr != 0) {
            q.sql += QStringLiteral(" AND M.Factuurnr >= ?");
            q.params.push_back(s.mlngVanFactuurnr);
        }
        if (s.mlngTotFactuurnr != 0) {
            q.sql += QStringLiteral(" AND M.Factuurnr <= ?");
            q.params.push_back(s.mlngTotFactuurnr);
        }
        return;
    }
    // Up to the month after the last, so a stored time of day stays in.
    q.sql += QStringLiteral(" AND Boekmaanden.Boekmaand >= ? AND Boekmaanden.Boekmaand < ?");
    // March to May is bound as from 1 March and before 1 June. An invalid last month goes in as an
    // empty date and not through NextMonth().
    q.params.push_back(db::Value(s.mdteVanMaand));
    q.params.push_back(db::Value(s.mdteTotMaand.isValid() ? core::NextMonth(s.mdteTotMaand) : QDate()));
}

// Documents without a month first on both engines, then by month, number and key.
const QString kDocumentOrder = QStringLiteral(
    " ORDER BY CASE WHEN Boekmaanden.Boekmaand IS NULL THEN 0 ELSE 1 END, Boekmaanden.Boekmaand, M.Factuurnr, M.%1");

void addOpenMarker(Query& q, const db::Dialect& d)
{
    // A flag that is NULL falls to ELSE and gets the star, like a settled document. The value
    // belongs to a question mark in the SELECT list, so this has to run before addSelection().
    q.sql += QStringLiteral("CASE WHEN M.Openstaand = ? THEN ' ' ELSE '*' END");
    q.params.push_back(d.trueValue());
}

} // namespace

QString paymentsCaption(const PaymentSelection& s)
{
    return isSales(s) ? QStringLiteral("Verkoopboek - Betalingen") : QStringLiteral("Inkoopboek - Betalingen");
}

QString documentKey(const PaymentSelection& s) { return namesOf(s).key; }

QString paymentsChapter(const PaymentSelection& s)
{
    return isSales(s) ? QStringLiteral("VerkoopboekBetalingen") : QStringLiteral("InkoopboekBetalingen");
}

// For the open documents of March the parameters are, in order: the true value for the marker, the
// journal, the true value for the condition, 1 March and 1 April.
Query PaymentDocumentsQuery(const db::Dialect& d, const PaymentSelection& s, int boekjaar)
{
    const Names n = namesOf(s);
    Query q;
    q.sql = QStringLiteral("SELECT M.Soort, M.Factuurnr, M.Datum, M.Vervaldag, P.Refnr, P.Naam, M.Bedrag, ");
    addOpenMarker(q, d);
    q.sql += QStringLiteral(" AS Open, M.%1").arg(n.key);
    q.sql += documentsFrom(n);
    addSelection(q, d, s, boekjaar);
    q.sql += kDocumentOrder.arg(n.key);
    return q;
}

// The subquery repeats the joins and conditions of the documents, so both queries select the same
// ones whatever the range. It has no marker, so its parameters start with the journal.
Query PaymentLinesQuery(const db::Dialect& d, const PaymentSelection& s, int boekjaar)
{
    const Names n = namesOf(s);
    Query q;
    q.sql = QStringLiteral("SELECT V.Bedrag AS Betaald, V.Datum_detail AS DatumBetaald, V.Code, V.Volgnr, V.Info, V.%1 FROM %2 V"
                           " WHERE V.%1 IN (SELECT M.%1")
                .arg(n.key, n.payments);
    q.sql += documentsFrom(n);
    addSelection(q, d, s, boekjaar);
    q.sql += QStringLiteral(") ORDER BY V.Datum_detail, V.Code, V.Volgnr");
    return q;
}

Query PaymentReportQuery(const db::Dialect& d, const PaymentSelection& s, int boekjaar)
{
    const Names n = namesOf(s);
    Query q;
    q.sql = QStringLiteral("SELECT M.Soort, M.Factuurnr, M.Datum, M.Vervaldag, P.Refnr, P.Naam, M.Bedrag, M.Openstaand, ");
    addOpenMarker(q, d);
    // The key of V gets another name, so that the plain key name in the result means the
    // document's. The renamed one is NULL where there is no payment.
    q.sql += QStringLiteral(" AS Openst, M.DagboekenID, M.%1, Boekmaanden.Boekmaand, Boekjaren.Boekjaar, V.Bedrag AS Betaald, "
                            "V.Datum_detail AS DatumBetaald, V.Code, V.Volgnr, V.Info, V.%1 AS BetalingMasterID")
                 .arg(n.key);
    q.sql += documentsFrom(n);
    q.sql += QStringLiteral(" LEFT JOIN %1 V ON M.%2 = V.%2").arg(n.payments, n.key);
    addSelection(q, d, s, boekjaar);
    // The document key comes before the payment date, which keeps the rows of one document
    // together; BuildPaymentReport() needs that.
    q.sql += kDocumentOrder.arg(n.key) + QStringLiteral(", V.Datum_detail, V.Code, V.Volgnr");
    return q;
}

db::Recordset OpenInvoicesWithPayments(db::Connection& c, const PaymentSelection& s, int boekjaar)
{
    const Query docs = PaymentDocumentsQuery(c.dialect(), s, boekjaar);
    const Query lines = PaymentLinesQuery(c.dialect(), s, boekjaar);
    db::Recordset parent = c.query(docs.sql, docs.params);
    db::Recordset child = c.query(lines.sql, lines.params);
    parent.disconnect();
    child.disconnect();
    const QString key = documentKey(s);
    // The two sets are tied on the key column, which both queries therefore have to select under
    // the same name.
    parent.relate(paymentsChapter(s), child, key, key);
    return parent;
}

namespace {

// The order here fixes the positions by which BuildPaymentReport() copies blanks and values.
// Fields it has no source for, such as Saldo and Telefoonnr, keep their blank value in each row.
db::Recordset reportRows()
{
    using db::FieldType;
    return db::Recordset(QVector<db::FieldDef>{
        {QStringLiteral("Soort"), FieldType::Text, 1},        {QStringLiteral("Factuurnr"), FieldType::Long, 0},
        {QStringLiteral("Datum"), FieldType::Date, 0},        {QStringLiteral("Vervaldag"), FieldType::Date, 0},
        {QStringLiteral("Info"), FieldType::Text, 50},        {QStringLiteral("Bedrag"), FieldType::Double, 0},
        {QStringLiteral("Openst"), FieldType::Text, 1},       {QStringLiteral("BedragBetaald"), FieldType::Double, 0},
        {QStringLiteral("DatumBetaald"), FieldType::Date, 0}, {QStringLiteral("Code"), FieldType::Text, 8},
        {QStringLiteral("Volgnr"), FieldType::Long, 0},       {QStringLiteral("InfoBetaald"), FieldType::Text, 50},
        {QStringLiteral("Saldo"), FieldType::Double, 0},      {QStringLiteral("Naam"), FieldType::Text, 50},
        {QStringLiteral("Refnr"), FieldType::Long, 0},        {QStringLiteral("Telefoonnr"), FieldType::Text, 20},
        {QStringLiteral("Banknr"), FieldType::Text, 20},      {QStringLiteral("DagboekenID"), FieldType::Long, 0},
        {QStringLiteral("BoekmaandenID"), FieldType::Long, 0}, {QStringLiteral("Boekmaand"), FieldType::Date, 0},
        {QStringLiteral("DocumentTypesID"), FieldType::Long, 0}, {QStringLiteral("MasterID"), FieldType::Long, 0},
    });
}

// Leaves the field as it was when the source is null or empty; that means blank, since the caller
// resets the row first.
void copy(db::Recordset& to, const char* field, const db::RowView& from, const char* column)
{
    const db::Value v = from.value(QString::fromLatin1(column));
    if (!v.isNullOrEmpty())
        to.setValue(QString::fromLatin1(field), v);
}

void setSelectionTexts(report::Report& r, const PaymentSelection& s)
{
    if (s.mblnVolledig) {
        r.SetText(reportdefs::kRangeLabel, QStringLiteral("Selectie: VOLLEDIG"));
        r.SetText(reportdefs::kRangeTotLabel, QString());
        return;
    }
    if (s.mintSortering != 0) {
        r.SetText(reportdefs::kRangeLabel, QStringLiteral("Van factuurnr:"));
        // An open end is printed as 0.
        r.SetText(reportdefs::kRangeVan, QString::number(s.mlngVanFactuurnr));
        r.SetText(reportdefs::kRangeTot, QString::number(s.mlngTotFactuurnr));
        return;
    }
    r.SetText(reportdefs::kRangeLabel, QStringLiteral("Van maand:"));
    r.SetText(reportdefs::kRangeVan, s.mdteVanMaand.toString(core::g.gstrMaandFormaat));
    r.SetText(reportdefs::kRangeTot, s.mdteTotMaand.toString(core::g.gstrMaandFormaat));
}

} // namespace

std::shared_ptr<report::Report> BuildPaymentReport(db::Connection& c, const PaymentSelection& s, int boekjaar)
{
    const Query q = PaymentReportQuery(c.dialect(), s, boekjaar);
    // The rows go to the report as they come, so that a year of payments waits in its file and
    // not in memory. One new row of the printout's fields types each value as its field would.
    db::Recordset out = reportRows();
    out.addNew();
    const int width = out.fieldCount();
    // blank keeps the fields as addNew() made them, to reset the one row with; no second row is
    // added to out.
    std::vector<db::Value> blank(static_cast<size_t>(width)), values(static_cast<size_t>(width));
    QStringList names;
    for (int i = 0; i < width; ++i) {
        blank[size_t(i)] = out.value(i);
        names << out.fieldName(i);
    }
    auto rows = std::make_shared<report::CompactRows>();
    rows->setColumns(names);
    const QString key = documentKey(s);
    db::Value previous;
    c.forEachRow(q.sql, q.params, [&](const db::RowView& rs) {
        for (int i = 0; i < width; ++i)
            out.setValue(i, blank[size_t(i)]);
        // A new document at each new key: two documents of one number and kind stay apart.
        const db::Value doc = rs.value(key);
        // An invoice of 100 paid by 40 and 60 comes as two rows that both hold 100. The first gets
        // the name, number, amount and the payment of 40; the second has the same key and gets
        // just the marker and the payment of 60, so a total of Bedrag counts the 100 once.
        if (previous.isEmpty() || doc.toLong() != previous.toLong()) {
            copy(out, "Naam", rs, "Naam");
            copy(out, "Refnr", rs, "Refnr");
            copy(out, "Boekmaand", rs, "Boekmaand");
            copy(out, "Soort", rs, "Soort");
            copy(out, "Factuurnr", rs, "Factuurnr");
            copy(out, "Datum", rs, "Datum");
            copy(out, "Vervaldag", rs, "Vervaldag");
            copy(out, "Bedrag", rs, "Bedrag");
        }
        copy(out, "Openst", rs, "Openst");
        copy(out, "BedragBetaald", rs, "Betaald");
        copy(out, "DatumBetaald", rs, "DatumBetaald");
        copy(out, "Volgnr", rs, "Volgnr");
        copy(out, "Code", rs, "Code");
        for (int i = 0; i < width; ++i)
            values[size_t(i)] = out.value(i);
        rows->append(values.data());
        previous = doc;
    });
    // Tested before the rows are moved into the report below, after which this pointer is empty.
    if (rows->rowCount() == 0)
        return nullptr;
    auto r = std::make_shared<report::Report>(reportdefs::crVer_InkoopboekBetalingenNEW());
    setSelectionTexts(*r, s);
    r->setRows(std::move(rows));
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    r->SetText(report::Definition::TitleText, paymentsCaption(s));
    return r;
}

} // namespace printouts
