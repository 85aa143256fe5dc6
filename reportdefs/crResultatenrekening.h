#pragma once
#include "platform/report/Definition.h"

namespace reportdefs {

// The full profit and loss account: every account of classes 6 and 7 with its amount (revenue
// positive, costs negative) under its group and subgroup, with their totals and the result.
// Text objects "lblVanaf", "txtVanaf", "TxtTot", "Dossiernaam", "Kostenplaats"; the print date
// "Afdrukdatum". Columns: Rekeningnr, RekeningenOmschrijving, Bedrag, Groep, GroepOmschrijving,
// Subgroep, SubgroepOmschrijving (one row per account or per line: the account level adds them up).
report::Definition crResultatenrekening();

// The printed concise account: no data, its twenty lines as texts "Bedrag1" ... "Bedrag20" and
// "Percent1" ... "Percent20" beside the fixed captions; heading texts as above.
report::Definition crResultatenrekening1();

// The descriptions (UTF-8) and sign labels of the concise account's lines 1 to 20.
struct ConciseLine { const char* omschrijving; const char* teken; bool subtotaal; };
const ConciseLine& conciseLine(int line);

} // namespace reportdefs
