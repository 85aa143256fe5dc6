#pragma once
namespace ui {
class CommandTable;
}

namespace reports::turnover {

// The turnover list and the invoices with payments, from the customers and suppliers menus.
void registerCommands(ui::CommandTable& t);

} // namespace reports::turnover
