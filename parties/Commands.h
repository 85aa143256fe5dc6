#pragma once
#include "platform/ui/Commands.h"

namespace parties {
// The menu commands of the customer and supplier registers.
void registerCommands(ui::CommandTable& t);
}
