#pragma once
// Menu commands by item name, gathered from each folder's registerCommands(); a command no
// folder registers stays in the menu tree, disabled.
#include <QString>
#include <QStringList>
#include <functional>

namespace shell {

class FrmMain;

// Runs the command: creates and shows its window (or calls its routine).
using Command = std::function<void(FrmMain& main)>;

// The command of a menu item by the item's name ("MnuRekeningstelsel", "PdMnuBoekjaren(1)");
// empty while the window behind it is not built.
Command commandFor(const QString& item);
// Every item that has a command.
QStringList wiredCommands();

} // namespace shell
