#pragma once
// How the windows show and read numbers and dates: the Belgian way ("1.234,56", "31-01-2024").
#include "platform/db/Recordset.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace ui {

// "1.234,56" (grouped) or "1234,56"; negative numbers lead with '-'.
QString formatNumber(double v, int decimals, bool grouped = true);
// A number without a fixed count of decimals: "1234,5", "12".
QString formatNumberPlain(double v);
QString formatDate(const QDate& d);                 // dd-MM-yyyy; "" when invalid
QString formatDateTime(const QDateTime& d);         // dd-MM-yyyy HH:mm:ss, the date alone at midnight

// Reads "1234,56", "1.234,56", "1234.56" and "-12"; nullopt for anything else or "".
// A '.' groups thousands only when a ',' follows ("1.234,56"); otherwise it is the decimal point.
std::optional<double> parseNumber(const QString& text);
// Reads dd-MM-yyyy, d-M-yyyy, dd/MM/yyyy, ddMMyyyy and ISO yyyy-MM-dd; invalid otherwise.
QDate parseDate(const QString& text);

// What a field's values are, for showing and reading them: the declared type, or the value's
// own when the type is unknown.
enum class ValueKind { Text, Whole, Number, Boolean, Date };
ValueKind valueKindOf(db::FieldType declared, const db::Value& current);
// The value a typed text stands for in a field of kind `k`; nullopt when it cannot be one.
// Empty text stays empty text in a text field, except where the field held null; in any other
// kind it is null.
std::optional<db::Value> valueOfText(const QString& text, ValueKind k, const db::Value& current);

} // namespace ui
