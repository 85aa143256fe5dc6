/*
 * Turns numbers, dates and months into the text the windows show, and typed text back into values.
 * The decimal separator and the two date formats are program-wide settings without a lock, read at
 * each call, so they have to be set before the first text is made; text made earlier keeps its old
 * look. A typed field goes through valueKindOf to pick a kind and then valueOfText, which hands
 * the text to the reader of that kind. Every number reader ends in parseRegionalNumber, the one
 * place that knows the number syntax. Reading dates ignores the formats set here: parseDate and
 * parseMonth have fixed patterns of their own.
 */
#include "platform/ui/Format.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace ui {

namespace {

bool gDecimalComma = true;
// A static inside a function is built at its first use, so the format is there even for a caller
// that runs during static initialisation. The reference lets setDateFormats assign to it.
QString& dateFormat()
{
    static QString f = QStringLiteral("dd-MM-yyyy");
    return f;
}
QString& monthFormat()
{
    static QString f = QStringLiteral("MM-yyyy");
    return f;
}

QChar decimalSep(bool comma) { return comma ? QLatin1Char(',') : QLatin1Char('.'); }
QChar groupSep(bool comma) { return comma ? QLatin1Char('.') : QLatin1Char(','); }

// Blanks only: a tab is no part of a number.
QString trimBlanks(const QString& t)
{
    // The text kept is [b, e). With nothing but blanks b runs up to e and the result is empty.
    qsizetype b = 0, e = t.size();
    while (b < e && t.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && t.at(e - 1) == QLatin1Char(' '))
        --e;
    return t.mid(b, e - b);
}

} // namespace

void setDecimalComma(bool comma) { gDecimalComma = comma; }
bool decimalComma() { return gDecimalComma; }

QString formatNumber(double v, int decimals, bool grouped) { return formatNumber(v, decimals, grouped, gDecimalComma); }

QString formatNumber(double v, int decimals, bool grouped, bool comma)
{
    if (!std::isfinite(v))
        return {};
    // Rounded before printing, so that toString only has to write the digits out. A negative count
    // of decimals works as 0. With two decimals -0.004 becomes "-0,00", which loses its sign
    // below.
    v = db::roundHalfEven(v, qMax(0, decimals));
    // Two fixed locales rather than the system's, so the separators depend on `comma` alone.
    QLocale loc = comma ? QLocale(QLocale::Dutch, QLocale::Belgium) : QLocale(QLocale::English, QLocale::UnitedStates);
    loc.setNumberOptions(grouped ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    QString s = loc.toString(v, 'f', qMax(0, decimals));
    // "-0,00" reads as a debt of nothing.
    if (s.startsWith(QLatin1Char('-')) && s.indexOf(QRegularExpression(QStringLiteral("[1-9]"))) < 0)
        s.remove(0, 1);
    return s;
}

QString formatNumberPlain(double v)
{
    if (!std::isfinite(v))
        return {};
    // Fifteen significant digits, as a double holds them for sure: a sum such as 0,1 + 0,2 is
    // written 0,3, not with the binary remainder of its last bit.
    char digits[40];
    // 0.1 + 0.2 is written here as "0.3" and read back as the double nearest to that, whose
    // shortest form is "0.3" again. The way back through a double is needed because the general
    // format may write an exponent ("1e+20"), where the 'f' below writes all digits out.
    const auto r = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::general, 15);
    double nearest = v;
    if (r.ec == std::errc())
        std::from_chars(digits, r.ptr, nearest);
    QString s = QString::number(nearest, 'f', QLocale::FloatingPointShortest);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    s.replace(QLatin1Char('.'), decimalSep(gDecimalComma));
    return s;
}

void setDateFormats(const QString& date, const QString& month)
{
    dateFormat() = date;
    monthFormat() = month;
}

QString formatDate(const QDate& d)
{
    return d.isValid() ? d.toString(dateFormat()) : QString();
}

QString formatMonth(const QDate& d)
{
    return d.isValid() ? d.toString(monthFormat()) : QString();
}

QString formatDateTime(const QDateTime& d)
{
    if (!d.isValid())
        return {};
    // A value that really means midnight cannot be told from a date without a time, and shows as
    // the date alone.
    if (d.time() == QTime(0, 0))
        return formatDate(d.date());
    return d.toString(dateFormat() + QStringLiteral(" HH:mm:ss"));
}

std::optional<double> parseRegionalNumber(const QString& text, bool comma)
{
    const QString s = trimBlanks(text);
    if (s.isEmpty())
        return std::nullopt;
    // sign, integer part (grouped in threes or plain), fraction, exponent; a group may also be
    // set off by a blank, as a French desktop writes "1 234,56" (with U+00A0 or U+202F too)
    static const QRegularExpression reComma(QStringLiteral(
        "^([+-]?)(\\d{1,3}(?:\\.\\d{3})+|\\d{1,3}(?:[ \\x{00A0}\\x{202F}]\\d{3})+|\\d*)(?:,(\\d*))?(?:[eE]([+-]?\\d+))?$"));
    static const QRegularExpression rePoint(QStringLiteral(
        "^([+-]?)(\\d{1,3}(?:,\\d{3})+|\\d{1,3}(?:[ \\x{00A0}\\x{202F}]\\d{3})+|\\d*)(?:\\.(\\d*))?(?:[eE]([+-]?\\d+))?$"));
    // With a decimal comma "1.234,56" gives the whole part "1.234" and the fraction "56". "1.23"
    // fails, since a group needs three digits, and so does "1.234 567", which mixes the point with
    // a blank.
    const QRegularExpressionMatch m = (comma ? reComma : rePoint).match(s);
    if (!m.hasMatch())
        return std::nullopt;
    QString whole = m.captured(2);
    whole.remove(groupSep(comma));
    for (QChar blank : {QChar(u' '), QChar(u'\u00A0'), QChar(u'\u202F')})
        whole.remove(blank);
    const QString frac = m.captured(3);
    // The pattern lets both parts be empty, so "-", "," and "e5" get this far. One part is enough:
    // ",5" is 0.5 and "5," is 5.
    if (whole.isEmpty() && frac.isEmpty())
        return std::nullopt;
    QString c = m.captured(1) + (whole.isEmpty() ? QStringLiteral("0") : whole);
    if (!frac.isEmpty())
        c += QLatin1Char('.') + frac;
    if (!m.captured(4).isEmpty())
        c += QLatin1Char('e') + m.captured(4);
    bool ok = false;
    const double d = c.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d == 0 ? 0.0 : d;                // "-0" is nothing owed either way
}

QString pointToComma(const QString& text, bool comma)
{
    if (!comma)
        return text;
    QString r = text;
    const qsizetype p = r.indexOf(QLatin1Char('.'));
    if (p >= 0)
        r[p] = QLatin1Char(',');
    return r;
}

bool withinAmountRange(double x)
{
    return std::isfinite(x) && std::fabs(x) < kLargestAmount;
}

std::optional<double> parseNumber(const QString& text, bool comma)
{
    // The point is tried as a decimal sign first, so with a decimal comma "1.234" is 1.234 here,
    // while parseWholeNumber reads it as 1234. "1.234.567" becomes "1,234.567", which is no
    // number, and the second reading gives 1234567.
    std::optional<double> d = parseRegionalNumber(pointToComma(text, comma), comma);
    // A grouped "1.234,5" has no point-to-comma reading; the check calls it a number, so the
    // save reads it as the regional conversion does rather than as nothing.
    if (!d)
        d = parseRegionalNumber(text, comma);
    if (d && !withinAmountRange(*d))
        return std::nullopt;
    return d;
}

std::optional<double> parseNumber(const QString& text) { return parseNumber(text, gDecimalComma); }

std::optional<qint32> parseWholeNumber(const QString& text, bool comma, Fraction fraction)
{
    const std::optional<double> d = parseRegionalNumber(text, comma);
    // Refused looks at the value, not the spelling: "12,0" passes and "12,5" does not.
    if (!d || (fraction == Fraction::Refused && *d != std::trunc(*d)))
        return std::nullopt;
    const double r = std::nearbyint(*d);     // a half to the even neighbour
    // Tested after rounding and before the cast, because casting a double outside the range is
    // undefined. 2147483647.4 still fits; 2147483647.5 rounds up and is refused.
    if (r < -2147483648.0 || r > 2147483647.0)
        return std::nullopt;
    return qint32(r);
}

std::optional<qint32> parseWholeNumber(const QString& text) { return parseWholeNumber(text, gDecimalComma); }

// `digits` is the length as typed, which tells "26" from "0026": only the first gets a century.
static int fullYear(int year, int digits)
{
    if (digits != 2)
        return year;
    // The year of that ending nearest to this one: in 2026 "26" is 2026, "75" 2075, "76" 1976.
    const int now = QDate::currentDate().year();
    int y = now - now % 100 + year;
    // The span from now - 50 to now + 49 holds each ending once. In 2060 "05" starts as 2005, lies
    // before 2010 and becomes 2105.
    if (y > now + 49)
        y -= 100;
    else if (y < now - 50)
        y += 100;
    return y;
}

QDate parseDate(const QString& text)
{
    // A mask's blanks ("15-01-26__") are no part of what was typed.
    const QString s = QString(text).remove(QLatin1Char('_')).trimmed();
    if (s.isEmpty())
        return {};
    // A database's text may carry a time of day after the date.
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T]\\d{1,2}:\\d{2}(?::\\d{2}(?:\\.\\d+)?)?)?$"));
    static const QRegularExpression dayFirst(
        QStringLiteral("^(\\d{1,2})[-/.](\\d{1,2})[-/.](\\d{4}|\\d{2})(?: +\\d{1,2}:\\d{2}(?::\\d{2})?)?$"));
    static const QRegularExpression packed(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4}|\\d{2})$"));
    QRegularExpressionMatch m = iso.match(s);
    if (m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        // An impossible day makes an invalid date, whose year is 0, so this one test refuses it
        // too.
        return d.year() >= 100 ? d : QDate();
    }
    m = dayFirst.match(s);
    // Digits without separators are day first as well: "150126" is 15 January 2026.
    if (!m.hasMatch())
        m = packed.match(s);
    if (!m.hasMatch())
        return {};
    const int year = fullYear(m.captured(3).toInt(), int(m.captured(3).size()));
    // The date type's years run from 100: "15-01-0026" is no date, never the year 26.
    const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
    return d.isValid() && year >= 100 ? d : QDate();
}

QDate parseMonth(const QString& text)
{
    const QString s = text.trimmed();
    static const QRegularExpression month(QStringLiteral("^(\\d{1,2})[-/.](\\d{4}|\\d{2})$"));
    QRegularExpressionMatch m = month.match(s);
    // Typed without the separator: "0126", or "012026" whose year begins 19 or 20, which no
    // day-month-year "ddmmyy" can (no month 19 or 20).
    static const QRegularExpression packed(QStringLiteral("^(\\d{2})(\\d{2}|(?:19|20)\\d{2})$"));
    if (!m.hasMatch())
        m = packed.match(s);
    // A text of this shape is settled here: "13-26" gives an invalid date and is not tried as a
    // whole date.
    if (m.hasMatch())
        return QDate(fullYear(m.captured(2).toInt(), int(m.captured(2).size())), m.captured(1).toInt(), 1);
    // "150126" comes here, as its "01" is no century, and gives 1 January 2026.
    const QDate d = parseDate(s);
    return d.isValid() ? QDate(d.year(), d.month(), 1) : QDate();
}

ValueKind valueKindOf(db::FieldType declared, const db::Value& current)
{
    // A known declared type decides alone; the current value counts only for Unknown. Integer and
    // Byte share Whole, whose limit in parseWholeNumber is 32 bits.
    switch (declared) {
    case db::FieldType::Text:
    case db::FieldType::Memo: return ValueKind::Text;
    case db::FieldType::Long:
    case db::FieldType::Integer:
    case db::FieldType::Byte: return ValueKind::Whole;
    case db::FieldType::Double:
    case db::FieldType::Currency: return ValueKind::Number;
    case db::FieldType::Boolean: return ValueKind::Boolean;
    case db::FieldType::Date: return ValueKind::Date;
    case db::FieldType::Unknown: break;
    }
    switch (current.type()) {
    case db::Value::Type::Int: return ValueKind::Whole;
    case db::Value::Type::Double: return ValueKind::Number;
    case db::Value::Type::Bool: return ValueKind::Boolean;
    case db::Value::Type::Date:
    case db::Value::Type::DateTime: return ValueKind::Date;
    default: return ValueKind::Text;
    }
}

std::optional<db::Value> valueOfText(const QString& text, ValueKind k, const db::Value& current)
{
    // Trimmed to see whether anything was typed. A text field keeps its blanks, so there a single
    // blank is a value, while in the other kinds it is null.
    const QString t = text.trimmed();
    switch (k) {
    case ValueKind::Text:
        if (text.isEmpty() && current.isNull())
            return db::Value::null();
        return db::Value(text);
    case ValueKind::Whole: {
        if (t.isEmpty())
            return db::Value::null();
        // Nullopt means the text is refused, a null value that the field is emptied; callers must
        // keep the two apart.
        const auto n = parseWholeNumber(text);
        if (!n)
            return std::nullopt;
        return db::Value(*n);
    }
    case ValueKind::Number: {
        if (t.isEmpty())
            return db::Value::null();
        const auto n = parseNumber(text);
        if (!n)
            return std::nullopt;
        return db::Value(*n);
    }
    case ValueKind::Boolean:
        if (t.isEmpty())
            return db::Value::null();
        // The text's meaning is left to db::Value's own conversion, so this kind never answers
        // nullopt.
        return db::Value(db::Value(t).toBool());
    case ValueKind::Date: {
        if (t.isEmpty())
            return db::Value::null();
        const QDate d = parseDate(t);
        if (!d.isValid())
            return std::nullopt;
        return db::Value(d);
    }
    }
    return std::nullopt;
}

} // namespace ui
