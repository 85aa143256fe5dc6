#pragma once
// The post-calculation per cost centre: per cost centre (Section6/Section7) and account
// (Section8/Section9) the debit and credit lines with their totals; the cost centre's footer
// also gives the result (credit less debit). Text objects "lblVanMaand", "TxtVanMaand",
// "TxtTotMaand" and "Dossiernaam".
#include "platform/report/Definition.h"

namespace reportdefs {

report::Definition crNacalculatie();

} // namespace reportdefs
