#pragma once
// The financial barometer: receivables, payables, the latest statement balance of every journal
// with key 9 or more, the lines on the internal-transfers account and their total, over all
// years. Widget-free; throws db::Error.
#include "platform/db/Recordset.h"

namespace reports {

struct Barometer {
    double klanten = 0;                     // open on sales documents, rounded to 2 decimals
    double leveranciers = 0;                // open on purchase documents, negated, rounded to 2
    db::Recordset journals;                 // DagboekenID, Code, Saldo (latest day balance, 0 without a statement)
    double subtotaal = 0;
    double geldbewegingen = 0;              // bank and cash lines on 580..., as stored
    double totaal = 0;
};

Barometer computeBarometer(db::Connection& c, int lengteRekeningnr, int decimalen);

// The printed rows: the journals once, then receivables, payables and transfers.
db::Recordset barometerPrintRows(const Barometer& b);

} // namespace reports
