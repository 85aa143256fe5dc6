#pragma once
// Pieces both payment windows' files build with.
#include <QString>

class QFont;
class QMenuBar;
class QPushButton;
class QVBoxLayout;
class QWidget;
namespace db { class Error; }

namespace payments {

// A refusal is shown as it stands; any other failure as the procedure's error box.
void report(const QString& procedure, const db::Error& e);
// The window's menu bar with "&Afsluiten".
QMenuBar* menu(QWidget* w, QVBoxLayout* l);
// The closing row of a dialog: "OK" and "Annuleren" on the right; "Annuleren" closes the window.
void okCancelRow(QWidget* w, QVBoxLayout* l, QPushButton*& ok, QPushButton*& cancel);
// The fixed-pitch font of the column lists.
QFont fixedFont();

} // namespace payments
