#pragma once
// Two workstations over the locks every writer of a rule takes.
#include "tests/races/Rules.h"

namespace races {

inline std::vector<Rule> lockRules()
{
    return {};
}

} // namespace races
