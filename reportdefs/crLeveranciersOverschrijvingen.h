#pragma once
#include "platform/report/Definition.h"

namespace reportdefs {

// The supplier payment lists.
// crLeveranciersOverschrijvingen1: the selection list of the domestic listing and of SEPA
// step 2, grouped per supplier (Refnr, Naam, StrippedNaam); the detail line's kind, invoice
// number, dates, message, amount, paid and days overdue are bold on a line whose field
// "Selectie" is true. Text objects "Dossiernaam" and "Titel".
report::Definition crLeveranciersOverschrijvingen1();
// crLeveranciersOverschrijvingen4: SEPA step 4, the order's payment lines per supplier with
// the remittance text, priority, execution date and amount; a total at the end.
report::Definition crLeveranciersOverschrijvingen4();
// crLeveranciersOverschrijvingen: the printed domestic transfer order, one line per transfer
// with its number, name, account, amount, message and invoice numbers; text objects
// "Dossiernaam", "Dossiernaam2" and "Banknr" (the ordering account).
report::Definition crLeveranciersOverschrijvingen();

} // namespace reportdefs
