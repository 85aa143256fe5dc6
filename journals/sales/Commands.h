#pragma once
// The menu commands of the sales journal.
namespace ui {
class CommandTable;
}

namespace sales {
void registerCommands(ui::CommandTable& t);
}
