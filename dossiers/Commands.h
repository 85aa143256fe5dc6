#pragma once
#include "platform/ui/Commands.h"

namespace dossiers {
// The menu commands of the dossier data, users and passwords (the dossier choice stays with
// the main window, which follows it).
void registerCommands(ui::CommandTable& t);
}
