#pragma once
#include "platform/report/Definition.h"

namespace reportdefs {

// The chart of accounts: every account under its class, group and subgroup, with its domain,
// VAT defaults, deductible percentage and VAT-return boxes. Text object "Dossiernaam"; the
// fifteen fields are named after the columns they usually show (Rekeningnr, Omschrijving,
// Domein, Klasse, RekeningKlassenOmschrijving, RekeningGroepenOmschrijving,
// RekeningSubgroepenOmschrijving, Groep, Subgroep, BTWcodes_VerkoopBTWcode, BTWsysteemCode,
// BTWcodes_InkoopBTWcode, Percent_Aftrekbaar, Rooster_Factuur, Rooster_Creditnota).
report::Definition crRekeningenAfdrukken();

} // namespace reportdefs
