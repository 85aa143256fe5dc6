#pragma once
namespace ui {
class CommandTable;
}

namespace reports::accounts {

// The account printouts of the customer and supplier menus, and the opening documents'
// printout of the opening open-items windows.
void registerCommands(ui::CommandTable& t);

} // namespace reports::accounts
