#pragma once
#include "platform/ui/Commands.h"

namespace articles {

// The article menu: the register and its tables, each a new window of its own.
void registerCommands(ui::CommandTable& t);

} // namespace articles
