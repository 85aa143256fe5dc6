#pragma once
// Two workstations over accounts and what names them.
#include "tests/races/Rules.h"

namespace races {

inline std::vector<Rule> accountRules()
{
    return {};
}

} // namespace races
