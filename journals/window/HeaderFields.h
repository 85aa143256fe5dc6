#pragma once
// Reading and marking the header fields of a journal window: one reader per typed value (the
// program's amount and whole-number readers, its date and month forms), and the changed mark
// of a field whose leaving runs a lookup: every change of its text sets it (also a text the
// program puts in), getting the focus clears it.
#include <QDate>
#include <QString>
#include <optional>

class QLineEdit;
class QStatusBar;
class QWidget;

namespace journalwin {

std::optional<double> readAmount(const QLineEdit* field);      // nullopt also when empty
std::optional<qint32> readWhole(const QLineEdit* field);
QDate readDate(const QLineEdit* field);                         // invalid when not a date
// A month text ("03-2024", or a whole date) as the first day of its month; invalid otherwise.
QDate readMonth(const QString& text);
QString monthText(const QDate& firstDay);                       // in the program's month format
QString dateText(const QDate& d);                               // in the program's date format

// A changed mark kept on the field itself.
void trackChanges(QLineEdit* field);
bool changed(const QLineEdit* field);
void setChanged(QLineEdit* field, bool on);

// The field's hint in the window's status bar while the field has the focus; leaving the
// field empties the bar.
void hintWhileFocused(QWidget* field, QStatusBar* bar, const QString& hint);
// `hint`, put in the bar by the entry of `area` (a grid whose cells have editors of their own),
// taken away when the focus leaves the area.
void clearHintWhenLeft(QWidget* area, QStatusBar* bar, const QString& hint);

} // namespace journalwin
