#pragma once
// The running balances of customers and suppliers as the stored documents and payments give them.
#include "platform/db/Connection.h"

namespace core {

// Klanten.Saldo and Leveranciers.Saldo of every party from the documents and payments that
// exist: invoices minus what was received (customers) or paid (suppliers), rounded to the
// dossier's decimals (g.gintDecimalen). Writes only the balances that differ (an empty one
// counts as 0). Runs on the caller's connection (and its transaction); throws db::Error.
void RecomputePartyBalances(db::Connection& c);

} // namespace core
