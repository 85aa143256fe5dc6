#pragma once
// The purchase journal's menu commands.
namespace ui {
class CommandTable;
}

namespace purchase {

void registerCommands(ui::CommandTable& t);

} // namespace purchase
