#pragma once
// The depreciation of one fiscal year, per account: text objects "Dossiernaam" and "Boekjaar".
#include "platform/report/Definition.h"

namespace reportdefs {

report::Definition crAfschrijvingen();

} // namespace reportdefs
