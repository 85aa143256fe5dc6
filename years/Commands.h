#pragma once
#include "platform/ui/Commands.h"

namespace years {
// The menu commands of the bookkeeping years, months and working date.
void registerCommands(ui::CommandTable& t);
}
