#pragma once
// The list per cost centre: one group per cost centre (its code and description), a line per
// document and account with the document's total, its bank and cash payments and the latest
// payment's date. Text objects "lblVanDatum", "TxtVanDatum", "TxtTotDatum" and "Dossiernaam".
// The totals read the columns "BedragKostenplaats", "BetaaldKostenplaats" (a document's amounts
// on its first row within the cost centre, 0 on the others) and "BedragLijst", "BetaaldLijst"
// (on its first row of the list), so that a document counts once in each total.
#include "platform/report/Definition.h"

namespace reportdefs {

report::Definition crKostenplaatsen1();

} // namespace reportdefs
