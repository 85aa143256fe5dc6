#pragma once
#include "platform/report/Definition.h"

namespace reportdefs {

// The financial barometer: one line per journal with its latest balance, then receivables,
// payables and transfers, and their total. Fields Code, Saldo (DagboekenID empty on the last three).
report::Definition crFinancieleBarometer1();

} // namespace reportdefs
