#pragma once
// The menu commands of the daily receipts.
namespace ui {
class CommandTable;
}

namespace receipts {
void registerCommands(ui::CommandTable& t);
}
