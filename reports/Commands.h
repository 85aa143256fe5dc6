#pragma once
class QWidget;
namespace ui { class CommandTable; }

namespace reports {

// The bookkeeping and reports menus: ledger, balances, profit and loss, barometer, export.
void registerCommands(ui::CommandTable& t);

// The year closing of the hidden item "&Afsluiten boekjaar" (MnuBoekjarenAfsluiten), shown only
// when the program starts with "1". Not in the table: the main window's menu test counts every
// command as enabled, and Qt reports a hidden action as disabled.
void openYearClosing(QWidget& main);

} // namespace reports
