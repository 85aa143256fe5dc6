#pragma once
// The invoices with their payments: every document of the sales (purchase) journals booked in
// a period of months with each of its payments, and the payments booked in the period of
// documents booked outside it, as rows in which a document's total stands once.
#include "reports/turnover/Turnover.h"

#include <memory>

namespace report {
class Rows;
}

namespace reports::turnover {

// What the viewer is given, under the names of its public variables.
struct AfdrukkenFacturenInputs {
    int mintKlantOfLeverancier = 0;          // 0 customers, else suppliers
    int mintSortering = 0;                   // 0 name range, else number range
    QString mstrVanNaam, mstrTotNaam;
    qint32 mlngVanRefnr = 0, mlngTotRefnr = 0;
    QString mstrGroep1, mstrGroep2;
    QDate mdteVanMaand, mdteTotMaand;
};

// One row per payment of a document, or one with empty payment columns; in the order of the
// stripped name, the party, booking month, kind, number, document and payment date.
SqlText invoicesQuery(const AfdrukkenFacturenInputs& in, const db::Dialect& d);

// The fourteen columns of "AfdrukkenFacturen", one row per query row.
std::shared_ptr<const report::Rows> invoicesTable(db::Connection& c, const AfdrukkenFacturenInputs& in);

// The layout filled from the set; nullptr when the selection finds nothing.
std::shared_ptr<report::Report> buildInvoicesReport(db::Connection& c, const AfdrukkenFacturenInputs& in);

} // namespace reports::turnover
