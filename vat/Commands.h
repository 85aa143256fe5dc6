#pragma once
// The VAT menu lines of the main window.
namespace ui {
class CommandTable;
}

namespace vat {
void registerCommands(ui::CommandTable& t);
}

namespace vat {
// "Intervat-creatie" and "Intrastat-creatie" of the maintenance menu.
void IntervatCreatie();
void IntrastatCreatie();
}
