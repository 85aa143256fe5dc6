#pragma once
// The lists around a return: the included invoices as runs of numbers (detail sheet), the
// paid VAT advances (pick list) and the advance invoices (not yet declared, or of a range of
// booking months). Widget-free; one SQL text serves both engines, values bound.
#include "platform/db/Recordset.h"
#include "vat/return/Run.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace db {
class Connection;
}

namespace vat {

struct Voorschot {
    QDate datum;
    double bedrag = 0;
    QString info;
};
// Every bank and cash line on the advances account ("49940000" cut to the account length),
// newest first.
QVector<Voorschot> Voorschotten(db::Connection& c, int lengteRekeningnr);
// The pick list's line: eight blanks, the date, five blanks, the amount with two decimals,
// and five blanks and the info when there is one.
QString VoorschotRegel(const Voorschot& v);

// Advance invoices with at least one line: those without a declaration period (every year),
// or those booked from the first to the last month.
db::Recordset VoorschotFacturen(db::Connection& c, bool nietOpgenomen, const QDate& vanMaand = {},
                                const QDate& totMaand = {});

} // namespace vat
