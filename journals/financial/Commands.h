#pragma once
namespace ui {
class CommandTable;
}

namespace financial {

// The bank and cash journal's menu command of the main window.
void registerCommands(ui::CommandTable& t);

} // namespace financial
