#pragma once
namespace ui { class CommandTable; }

namespace reports::costcentres {

// "&Lijst per kostenplaats" and "&Nacalculatie per kostenplaats" of the menu "Rapporten".
void registerCommands(ui::CommandTable& t);

} // namespace reports::costcentres
