#pragma once
// The opening balance of the current year, from the books of the newest year before it: the
// balance engine's balances of classes 1 to 5, with the open items of customers and suppliers on
// the two collective accounts and the statements' day balances on the bank and cash accounts.
// Nothing is written; the miscellaneous journal turns the rows into its opening entry.
#include "platform/db/Recordset.h"

#include <QString>

namespace reports {

enum class BeginBalansStatus { Ok, FirstYear, EmptyYear, PreviousYearClosed };

struct BeginBalans {
    BeginBalansStatus status = BeginBalansStatus::Ok;
    int vorigBoekjaar = 0;
    // The engine's rows (Rekeningnr, Omschrijving, Debet, Credit, Saldo, ..., RekeningenID), by
    // account; only Saldo carries the opening balance (debit positive).
    db::Recordset rows;
};

// Widget-free: throws db::Error. `boekjaar` is the year that opens.
BeginBalans computeBeginBalans(db::Connection& c, int boekjaar);

// What is still open at the end of the month `cutOff` (a first day) on the documents of customers
// (kind 0) or suppliers (kind 1) numbered 1 to 999999999, not rounded.
double openItemsAt(db::Connection& c, const QDate& cutOff, int kind);
// Both kinds in one reading.
struct OpenItems {
    double klanten = 0, leveranciers = 0;
};
OpenItems openItemsAt(db::Connection& c, const QDate& cutOff);

// The rows of the last successful CreateBeginBalans.
inline db::Recordset gRsBeginBalans;

// For the miscellaneous journal's "Creatie beginbalans": computes the opening balance of the
// current year into gRsBeginBalans; True when its rows are complete. Shows its own messages
// (title "Beginbalans") and errors (title "CreateBeginBalans").
bool CreateBeginBalans();

} // namespace reports
