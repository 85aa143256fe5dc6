#pragma once
// Date and month fields. Every box that takes a typed date reads it with the one date reader
// (parseDate), every month box with the one month reader (parseMonth), and each is left one way:
// a value it takes is shown back in the program's form, so that "15-01-26" and "150126" become
// "15-01-2026" and "012026" becomes "01-2026" before any save reads them; a text it does not
// take is refused with a message, never silently. Entering such a box selects all of it, so
// that a whole date or month typed over it replaces it.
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

// The same for a month: the refusal of a text that is no month, leaving a month field (a month
// passes and is written back as formatMonth writes it), and making a box a month field.
QString monthRefusal();
inline const QString kMonthTitle = QStringLiteral("Maand");
bool leaveMonthField(QLineEdit* box, bool emptyPasses = true);
void monthField(QLineEdit* box, bool emptyPasses = true, std::function<bool()> more = {});

// An amount field, read by the one amount reader (parseNumber): left with a text it cannot read,
// it says so in one sentence naming the field (`label`) with an example, and keeps the focus;
// nothing typed passes. `more` is the window's own handling of the amount once it is read.
QString amountRefusal(const QString& label);
inline const QString kAmountTitle = QStringLiteral("Bedrag");
bool leaveAmountField(QLineEdit* box, const QString& label);
void amountField(QLineEdit* box, const QString& label, std::function<bool()> more = {});

} // namespace ui
