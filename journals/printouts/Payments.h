#pragma once
// The invoices of one sales or purchase journal with their payments: the selection the options
// dialog makes, the two-level list of the grid window (documents, each with its payment lines)
// and the flat rows of the printout. Both are built from the same selection by one builder, so
// the list and the printout always hold the same documents. Widget-free; throw db::Error.
#include "journals/printouts/Queries.h"

#include <QDate>
#include <QString>
#include <memory>

namespace db {
class Connection;
class Recordset;
}
namespace report {
class Report;
}

namespace printouts {

// The members the options dialog hands to the grid window and the grid window to the report.
struct PaymentSelection {
    int mintVerkoopOfInkoopboek = 0;        // 0 sales, anything else purchases
    qint32 mlngDagboekenID = 0;
    bool mblnVolledig = true;               // every document of the journal, of every year
    int mintSortering = 0;                  // 0 by booking month, else by invoice number in the current year
    QDate mdteVanMaand, mdteTotMaand;       // first days of the first and the last month
    qint32 mlngVanFactuurnr = 0, mlngTotFactuurnr = 0;   // 0 leaves that end open
    bool mblnOpenstaand = false;            // only the documents still open
};

inline bool isSales(const PaymentSelection& s) { return s.mintVerkoopOfInkoopboek == 0; }
// "Verkoopboek - Betalingen" or "Inkoopboek - Betalingen".
QString paymentsCaption(const PaymentSelection& s);
// The document key column: "VerkoopboekMasterID" or "InkoopboekMasterID".
QString documentKey(const PaymentSelection& s);
// The name of the payments under each document: "VerkoopboekBetalingen" or "InkoopboekBetalingen".
QString paymentsChapter(const PaymentSelection& s);

// One row per selected document (Soort, Factuurnr, Datum, Vervaldag, Refnr, Naam, Bedrag, Open,
// key), by booking month and number; a document without month, year or party stays in.
Query PaymentDocumentsQuery(const db::Dialect& d, const PaymentSelection& s, int boekjaar);
// The payment lines of the selected documents only (Betaald, DatumBetaald, Code, Volgnr, Info,
// key), by payment date.
Query PaymentLinesQuery(const db::Dialect& d, const PaymentSelection& s, int boekjaar);
// The printout's rows: one per payment, or one for a document without payments, by booking
// month, number and payment date.
Query PaymentReportQuery(const db::Dialect& d, const PaymentSelection& s, int boekjaar);

// The documents, detached, each with its payments as the child rows named paymentsChapter().
db::Recordset OpenInvoicesWithPayments(db::Connection& c, const PaymentSelection& s, int boekjaar);

// The printout: the document's own data on the first row of each document only, the payment on
// every row; the dossier name, title and selection texts set. Null when nothing is selected.
std::shared_ptr<report::Report> BuildPaymentReport(db::Connection& c, const PaymentSelection& s, int boekjaar);

} // namespace printouts
