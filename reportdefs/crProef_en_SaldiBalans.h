#pragma once
#include "platform/report/Definition.h"

namespace reportdefs {

// The trial balance, the balance list and the comparison with the previous period: one line per
// account under class, group and subgroup headings with their totals; a group or subgroup whose
// code is empty prints no footer. Text objects "lblVanaf", "txtVanaf", "TxtTot", "Text7" (dossier).
// Columns of the data: Rekeningnr, Omschrijving, Debet, Credit (trial balance), SaldoDebet,
// SaldoCredit (balance list), Saldo, Saldo1, Verschil (comparison), Klasse, KlasseOmschrijving,
// Groep, GroepOmschrijving, Subgroep, SubgroepOmschrijving.
report::Definition crProef_en_SaldiBalans();
report::Definition crSaldiBalans();
report::Definition crProef_en_SaldiBalans1NEW();

// The comparison's percentage: T × 100 / T1 − 100 to two decimals, "-  " when T1 is 0.
QString verschilTekst(double t, double t1);

} // namespace reportdefs
