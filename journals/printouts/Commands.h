#pragma once
// The menu commands of the journal printouts and centralisations.
namespace ui {
class CommandTable;
}

#include "journals/printouts/Options.h"

namespace printouts {
void registerCommands(ui::CommandTable& t);
// What OK of a dialog does with the choice: fills and shows its viewer.
std::function<void(const Choice&)> openerFor(Dialog d);
}
