#pragma once
// Month texts as they pass between windows: two-digit month, the date separator, four-digit year
// ("03-2024"), the form of the month format.
#include <QDate>
#include <QString>

namespace reports {

// The first day of the month a month text names. Throws db::Error (13, "Typen komen niet overeen")
// for a text that names no month (an empty mask, month 13).
QDate monthOf(const QString& text);
// The month text of a date's month, with the program's date separator.
QString monthText(const QDate& d);
// The last day of the month that holds `firstDay`.
QDate lastDayOf(const QDate& firstDay);

} // namespace reports
