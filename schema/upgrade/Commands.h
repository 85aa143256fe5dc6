#pragma once
namespace ui {
class CommandTable;
}

namespace upgrade {

// "Update" (the file or the server window) and "Tabel importeren".
void registerCommands(ui::CommandTable& t);

} // namespace upgrade
