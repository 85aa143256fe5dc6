#pragma once
namespace ui {
class CommandTable;
}

namespace registers {

// The menu commands of the registers; the purchase journal's side tabs register here too.
void registerCommands(ui::CommandTable& t);

} // namespace registers
