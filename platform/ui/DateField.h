#pragma once
// Date fields. Every box that takes a typed date reads it with the one date reader
// (parseDate) and is left one way: a date it takes is shown back in the program's form, so that
// "15-01-26" and "150126" become "15-01-2026" before any save reads them; a text it does not
// take is refused with a message, never silently.
#include <QDate>
#include <QString>
#include <functional>

class QLineEdit;

namespace ui {

// Nothing typed: an empty text, a mask with none of its places filled, or what such a mask
// leaves when it is taken off (separators and blanks only).
bool dateFieldEmpty(const QLineEdit* box);
// The box's date; invalid when nothing is typed or the text is no date.
QDate fieldDate(const QLineEdit* box);

// The refusal of a typed text that is no date, and its title.
QString dateRefusal();
inline const QString kDateTitle = QStringLiteral("Datum");

// Leaves a date field: nothing typed passes when `emptyPasses` (and is refused otherwise); a
// date passes and is written back as formatDate writes it; anything else shows dateRefusal()
// and false keeps the focus in the box.
bool leaveDateField(QLineEdit* box, bool emptyPasses = true);
// Makes `box` a date field: leaveDateField is its check on leaving it, followed by `more` (the
// window's own test of the date) once the date is read.
void dateField(QLineEdit* box, bool emptyPasses = true, std::function<bool()> more = {});
// True for a box made a date field by dateField.
bool isDateField(const QLineEdit* box);

} // namespace ui
