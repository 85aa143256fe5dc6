#pragma once
// Number and date texts as they appear on paper: Belgian style, comma decimals, dot thousands.
#include <QDate>
#include <QString>

namespace report {

// 1234.5 -> "1.234,50"; ties round half to even at `decimals`.
QString formatAmount(double value, int decimals = 2);
// Without thousands separators; decimals < 0 keeps the value's own decimals (up to 6), e.g. 33.5 -> "33,5".
QString formatNumber(double value, int decimals = -1);
QString formatDate(const QDate& d);            // "dd-MM-yyyy"

} // namespace report
