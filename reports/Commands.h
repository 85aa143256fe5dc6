#pragma once
namespace ui { class CommandTable; }

namespace reports {

// The bookkeeping menu's ledger, balance, export and year-closing items.
void registerCommands(ui::CommandTable& t);

} // namespace reports
