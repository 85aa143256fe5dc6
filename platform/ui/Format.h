#pragma once
// How the windows show and read numbers, dates and months: "1.234,56" (with a decimal comma),
// "31-01-2024" and "01-2024".
#include "platform/db/Recordset.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace ui {

// "1.234,56" (grouped) or "1234,56" with a decimal comma, else "1,234.56"; negative numbers
// lead with '-'.
QString formatNumber(double v, int decimals, bool grouped = true);
QString formatNumber(double v, int decimals, bool grouped, bool comma);
// A number without a fixed count of decimals, to fifteen significant digits: "1234,5"
// ("1234.5"), "12", and 0,1 + 0,2 as "0,3". Amounts are shown with the dossier's decimals
// (core::AmountText).
QString formatNumberPlain(double v);
QString formatDate(const QDate& d);                 // dd-MM-yyyy; "" when invalid
QString formatDateTime(const QDateTime& d);         // dd-MM-yyyy HH:mm:ss, the date alone at midnight
QString formatMonth(const QDate& d);                // MM-yyyy; "" when invalid
// The one look of a date and of a month in every field and list; core sets them at start-up.
void setDateFormats(const QString& date, const QString& month);

// The regional decimal separator, for every number shown or typed: a comma (with "." grouping
// thousands) or a point (with ","). Core sets it once at start-up from the system's format.
void setDecimalComma(bool comma);
bool decimalComma();

// The regional number conversion: blanks around, an optional sign, digits (grouped in threes
// by the grouping separator or by blanks, or not grouped), at most one decimal separator, an optional
// exponent. nullopt for anything else, the empty text and an overflow included.
std::optional<double> parseRegionalNumber(const QString& text, bool comma);
// With a decimal comma the first "." becomes ","; later ones stay. Otherwise the text itself.
QString pointToComma(const QString& text, bool comma);

// The one reader of a typed amount, rate, quantity or price: the regional conversion of
// pointToComma of the text, so "12.5" and "12,5" are one number; when that form is no number,
// the text's own regional reading ("1.234,5" is 1234.5). nullopt when neither is a number, and
// for a number of kLargestAmount or more either way, which no amount column keeps to the cent
// and which a sum of amounts would carry out of core::Money's range.
constexpr double kLargestAmount = 1e13;
bool withinAmountRange(double x);
std::optional<double> parseNumber(const QString& text, bool comma);
std::optional<double> parseNumber(const QString& text);
// The one reader of a whole number typed by hand (counters, start numbers, keys): the regional
// conversion of the text as typed, rounded half to even; nullopt outside 32 bits. A number
// that names one thing (an invoice number) takes no fraction: rounded, it would name another.
enum class Fraction { Rounded, Refused };
std::optional<qint32> parseWholeNumber(const QString& text, bool comma, Fraction fraction = Fraction::Rounded);
std::optional<qint32> parseWholeNumber(const QString& text);
// The one reader of a date, typed or stored as text: day first, d-M-yyyy or d-M-yy with "-",
// "/" or "." between, ddMMyyyy or ddMMyy without, or ISO yyyy-MM-dd; a time of day may follow,
// and a mask's blanks ("_") are passed over.
// A two-digit year is the one of that ending within fifty years of today ("15-01-26" is 15
// January 2026, never the year 26). Invalid otherwise, an impossible day included.
QDate parseDate(const QString& text);
// A month as formatMonth writes it (also MM/yyyy, MM-yy, or without the separator, 0126 and
// 012026), or a whole date, as the first day
// of its month; invalid otherwise.
QDate parseMonth(const QString& text);

// What a field's values are, for showing and reading them: the declared type, or the value's
// own when the type is unknown.
enum class ValueKind { Text, Whole, Number, Boolean, Date };
ValueKind valueKindOf(db::FieldType declared, const db::Value& current);
// The value a typed text stands for in a field of kind `k`; nullopt when it cannot be one.
// Empty text stays empty text in a text field, except where the field held null; in any other
// kind it is null.
std::optional<db::Value> valueOfText(const QString& text, ValueKind k, const db::Value& current);

} // namespace ui
