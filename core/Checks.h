#pragma once
// Field checks and text conversions of every window. The checks show no message; the
// caller shows its own. Numbers follow the regional format of core::g.gblnDecimaleKomma:
// comma decimal separator with "." grouping, or point with "," grouping.
#include "platform/db/Value.h"

#include <QString>
#include <QtGlobal>

namespace core {

// Regional number reading (ui::parseRegionalNumber): optional blanks, sign, digits (grouping
// separators only between groups of three), at most one decimal separator, optional exponent.
// Numbers pass as such. Typed amounts and whole numbers are read by core/Amount.h.
bool IsNumeric(const db::Value& v);
// The number, or false in *ok (0 returned).
double ToNumber(const db::Value& v, bool* ok = nullptr);
// A number written with the regional decimal separator, no grouping ("12,5" / "12.5").
QString NumberText(double x);

// Numeric and, rounded half to even, within 32 bits (2,5 passes as 2). Argument unchanged.
bool Check_Long(const db::Value& v);
// When not numeric, the argument becomes PointToComma of it (and stays so); then numeric
// and within the amount range (ui::kLargestAmount). True exactly when core::ReadAmount reads
// the text.
bool Check_Double(db::Value& v);
bool Check_Double(QString& s);
// The argument loses its trailing blanks; true when something is left. Null: false.
bool Check_Text(db::Value& v);
bool Check_Text(QString& s);
// A date value: a date, or a text the one date reader takes (core::ToDate).
bool Check_Date(const db::Value& v);

// Padded on the right (left) with the first character of fill up to n, or cut to its first
// n characters (also Padl). An empty fill when padding is needed, or n < 0: message titled
// "Padr" ("Padl") and "".
QString Padr(const QString& text, int n, const QString& fill = QStringLiteral(" "));
QString Padl(const QString& text, int n, const QString& fill = QStringLiteral(" "));

// With a decimal comma: the value's text with its first "." ("," for CommaToPoint) replaced;
// otherwise the value unchanged. Null stays null (PointToComma then shows its message).
db::Value PointToComma(const db::Value& v);
db::Value CommaToPoint(const db::Value& v);

// "" / empty / null -> 0; otherwise rounded half to even to 16 bits; not numeric or out of
// range: message titled "cInteger" and 0.
qint16 cInteger(const db::Value& v);
// "" / empty / null / not convertible -> 0, never a message.
double cDouble(const db::Value& v);

// Upper-cases the argument (when it is a variable) and returns its A-Z and 0-9 characters.
QString StrippedStr(QString& text);
QString StrippedStr(const QString& text);
QString StrippedOmschrijving(QString& text);
QString StrippedOmschrijving(const QString& text);
// Keeps A-Z, a-z, 0-9 and "_"; the argument is not changed.
QString StrippedPath(const QString& text);
// Without leading and trailing blanks (spaces only; tabs stay).
QString TrimText(const QString& text);

// The smaller of two doubles, the first when equal.
double MinDouble(double a, double b);

} // namespace core
