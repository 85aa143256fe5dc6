#pragma once
#include "platform/report/Definition.h"

namespace reportdefs {

// The final balance sheet after the annual-accounts model: assets, then liabilities, one line per
// slot with its code and caption; the amounts are the text objects "Slot1" ... "Slot67" (in the
// order of reports::balanceSheetSlots()). Text objects "txtVanaf", "TxtTot", "Dossiernaam"; print
// date "Afdrukdatum".
report::Definition crEindbalans();

} // namespace reportdefs
