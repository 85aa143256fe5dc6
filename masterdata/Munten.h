#pragma once
// The currencies: the list and the values a currency row must hold.
#include <QString>
#include <optional>

namespace masterdata {

QString MuntenListSql();
// The rate typed: a number different from zero ("1,5" and "1.5" alike), else nothing.
std::optional<double> KoersValue(const QString& text);
// The number of decimals typed: a whole number, else nothing.
std::optional<int> DecimalenValue(const QString& text);
// Amounts round to at most this many decimals.
constexpr int kMaxDecimalen = 15;

} // namespace masterdata
