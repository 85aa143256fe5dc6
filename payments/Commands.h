#pragma once
namespace ui {
class CommandTable;
}

namespace payments {

// The supplier menu's payment commands: the domestic run and the six SEPA steps.
void registerCommands(ui::CommandTable& t);

} // namespace payments
