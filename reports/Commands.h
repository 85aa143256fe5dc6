#pragma once
class QWidget;
namespace ui { class CommandTable; }

namespace reports {

// The bookkeeping and reports menus: ledger, balances, profit and loss, barometer, export.
void registerCommands(ui::CommandTable& t);

// The year closing of the item "&Afsluiten boekjaar" (MnuBoekjarenAfsluiten), shown only when
// the program starts with "1".
void openYearClosing(QWidget& main);

} // namespace reports
