#pragma once
// What keeps a window's commands off the keyboard: a menu item, a button, a tab or a tool bar's command
// without an access letter, and a letter that two commands share where one Alt key would reach
// both (the items of one menu; the menu bar, buttons, tool bars, tab bars, check boxes, group
// boxes and labels with a buddy of one window). Qt does nothing on an Alt key two controls claim.
#include <QString>
#include <QStringList>

class QWidget;

namespace testsupport {

// The access letter of a caption ("&Opslaan" gives 'o'); a null QChar when it has none.
QChar accessLetter(const QString& caption);
// One line per fault of the window as it stands (hidden controls left out), naming the captions.
QStringList accessKeyFaults(QWidget* window);
// A window closes from the keyboard: Alt and the letter of its "Afsluiten" (or of a button that
// cancels it), or Escape in a window the program treats as a dialog.
bool closesFromKeyboard(QWidget* window);

} // namespace testsupport
