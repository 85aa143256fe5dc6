#pragma once
// Parsing and formatting shared by the providers, the criterion language and the SQL functions.
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace db::detail {

// Number text with '.' or ',' as the decimal separator (the other, when both occur, groups).
bool parseNumber(const QString& text, double& out);
// "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS[.fff]]" or with 'T'.
bool parseIsoDateTime(const QString& s, QDate& date, QTime& time, bool& hasTime);
// The time after a typed date: "H:mm:ss" or "H:mm"; midnight when empty.
bool parseTimeOfDay(const QString& text, QTime& out);
// A Date or DateTime value from ISO text; the text itself when it is no date.
Value dateValueFromText(const QString& s);
QString isoText(const QDate& d);
QString isoText(const QDateTime& dt);    // the date alone at midnight
QString doubleText(double d);            // 15 significant digits, never an exponent

} // namespace db::detail
