#pragma once
// The miscellaneous journal's menu commands.
namespace ui {
class CommandTable;
}

namespace misc {

void registerCommands(ui::CommandTable& t);

} // namespace misc
