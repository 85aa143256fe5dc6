#pragma once
// The rows of the printed trial balance, filled from the engine's query texts (never from text
// holding typed bounds): one row per account with its class, group and subgroup.
#include "platform/db/Recordset.h"

namespace reports {

class BalanceEngine;

// After e.Initialiseer: Rekeningnr (text), Omschrijving, Debet, Credit, SaldoDebet, SaldoCredit,
// Saldo, Saldo1, Verschil, Klasse, KlasseOmschrijving, Groep, GroepOmschrijving, Subgroep,
// SubgroepOmschrijving, by account number. With the comparison an account found only in the
// previous period has Saldo 0; Verschil is Saldo × 100 / Saldo1 − 100, 0 when Saldo1 is 0.
db::Recordset trialBalanceRows(db::Connection& c, const BalanceEngine& e);

} // namespace reports
