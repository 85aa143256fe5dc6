#pragma once
// Two workstations over what journal lines and statements name.
#include "tests/races/Rules.h"

namespace races {

inline std::vector<Rule> journalLineRules()
{
    return {};
}

} // namespace races
