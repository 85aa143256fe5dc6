#pragma once
namespace ui { class CommandTable; }

namespace correspondence {
// The menu commands of the lists, labels, mailings, letters and reminders.
void registerCommands(ui::CommandTable& t);
}
