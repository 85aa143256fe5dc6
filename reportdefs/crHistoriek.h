#pragma once
// The six layouts of the purchase history: per article (lines, or totalised per article), per
// supplier (lines, or totalised per supplier), per invoice number and per date. Text objects:
// the standard "Dossiernaam" and "Titel", "Text5" (the period's label), "Text14" and "Text15"
// (its bounds) and "TxtSubtitel"; fields named after their columns, "Volgnr" the invoice number.
#include "platform/report/Definition.h"

namespace reportdefs {

report::Definition crHistoriekArtikel();
report::Definition crHistoriekArtikel2();
report::Definition crHistoriekKlant();
report::Definition crHistoriekLeverancierTot();
report::Definition crHistoriekOrdernr();
report::Definition crHistoriekDatumOrdernr();

// The layout of that name (one of the six); throws db::Error for another.
report::Definition crHistoriek(const QString& name);

} // namespace reportdefs
