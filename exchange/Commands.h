#pragma once
namespace ui { class CommandTable; }

namespace exchange {
// The menu commands of the link with the external invoicing program.
void registerCommands(ui::CommandTable& t);
}
