#pragma once
namespace ui {
class CommandTable;
}

namespace reports::analysis {

// The sales and cost analysis and the monthly turnovers of the menu "Rapporten".
void registerCommands(ui::CommandTable& t);

} // namespace reports::analysis
