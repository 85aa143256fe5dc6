#pragma once
#include "platform/ui/Commands.h"

namespace masterdata {
// The menu commands of the chart of accounts, the VAT tables and the reference tables.
void registerCommands(ui::CommandTable& t);
}
