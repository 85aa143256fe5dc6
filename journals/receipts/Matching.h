#pragma once
// Settles the daily-receipts customer's open invoices against its suspense items of the same
// date: the suspense items take their statement's date; per date a single open invoice takes
// all the date's suspense items when their payments sum to its open amount, else the one item
// equal to it, else nothing. A match moves the items' payment lines onto the invoice, deletes
// the items and closes the invoice. The whole run is one posting session.
#include "core/posting/Context.h"

namespace receipts {

struct MatchRun {
    int invoicesClosed = 0;
    int itemsMoved = 0;
};

// The suspense journal of the customers.
inline constexpr qint32 kSuspenseJournal = 6;

// Throws db::Error (nothing changed).
MatchRun MatchSuspenseItems(const engine::DossierContext& ctx, qint32 klantenID);

namespace steps {
inline constexpr const char* Redate = "Datum wachtrekeningen";
inline constexpr const char* Match = "Afpunten";
}

} // namespace receipts
