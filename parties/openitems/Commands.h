#pragma once
namespace ui {
class CommandTable;
}

namespace parties::openitems {

// "Open &Saldi klanten" (MnuOpenSaldi_Klanten) and "Open &Saldi leveranciers"
// (MnuOpenSaldi_Leveranciers): a new window per command.
void registerCommands(ui::CommandTable& t);

} // namespace parties::openitems
