#pragma once
// Two workstations over what parties, articles, settings and the import name.
#include "tests/races/Rules.h"

namespace races {

inline std::vector<Rule> registerRules()
{
    return {};
}

} // namespace races
