#include "platform/db/Value.h"
#include "platform/db/Error.h"
#include "platform/db/ValueParse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace db {

Value::Type Value::type() const
{
    switch (data_.index()) {
    case 0: return Type::Empty;
    case 1: return Type::Null;
    case 2: return Type::Text;
    case 3: return Type::Int;
    case 4: return Type::Double;
    case 5: return Type::Bool;
    case 6: return Type::Date;
    default: return Type::DateTime;
    }
}

namespace detail {

bool parseNumber(const QString& text, double& out)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    const int comma = s.lastIndexOf(QLatin1Char(','));
    const int dot = s.lastIndexOf(QLatin1Char('.'));
    if (comma >= 0 && dot >= 0) {
        // The later separator is the decimal one; the other groups thousands.
        if (comma > dot) {
            s.remove(QLatin1Char('.'));
            s.replace(QLatin1Char(','), QLatin1Char('.'));
        } else {
            s.remove(QLatin1Char(','));
        }
    } else if (comma >= 0) {
        if (s.count(QLatin1Char(',')) > 1)
            return false;
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return false;
    out = d;
    return true;
}

static int digits(const QChar* p, int n, bool& ok)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const ushort c = p[i].unicode();
        if (c < '0' || c > '9') {
            ok = false;
            return 0;
        }
        v = v * 10 + (c - '0');
    }
    return v;
}

bool parseIsoDateTime(const QString& s, QDate& date, QTime& time, bool& hasTime)
{
    const int n = s.size();
    if (n < 10)
        return false;
    const QChar* p = s.constData();
    bool ok = true;
    if (p[4] != QLatin1Char('-') || p[7] != QLatin1Char('-'))
        return false;
    const int y = digits(p, 4, ok), m = digits(p + 5, 2, ok), d = digits(p + 8, 2, ok);
    if (!ok)
        return false;
    date = QDate(y, m, d);
    if (!date.isValid())
        return false;
    hasTime = false;
    time = QTime(0, 0);
    if (n == 10)
        return true;
    if (n < 16 || (p[10] != QLatin1Char(' ') && p[10] != QLatin1Char('T')) || p[13] != QLatin1Char(':'))
        return false;
    const int hh = digits(p + 11, 2, ok), mi = digits(p + 14, 2, ok);
    int ss = 0, ms = 0;
    int i = 16;
    if (n >= 19 && p[16] == QLatin1Char(':')) {
        ss = digits(p + 17, 2, ok);
        i = 19;
        if (i < n && p[i] == QLatin1Char('.')) {
            int j = i + 1, frac = 0, len = 0;
            while (j < n && p[j].isDigit()) {
                if (len < 3) {
                    frac = frac * 10 + p[j].digitValue();
                    ++len;
                }
                ++j;
            }
            for (; len < 3; ++len)
                frac *= 10;
            ms = frac;
            i = j;
        }
    }
    if (!ok || i != n)
        return false;
    time = QTime(hh, mi, ss, ms);
    if (!time.isValid())
        return false;
    hasTime = true;
    return true;
}

Value dateValueFromText(const QString& s)
{
    QDate d;
    QTime t;
    bool hasTime = false;
    if (!parseIsoDateTime(s, d, t, hasTime))
        return Value(s);
    if (hasTime && t != QTime(0, 0))
        return Value(QDateTime(d, t));
    return Value(d);
}

QString isoText(const QDate& d)
{
    // Written by hand: bound dates are many, and the locale machinery is slow.
    if (!d.isValid() || d.year() < 1000 || d.year() > 9999)
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    const int y = d.year(), m = d.month(), day = d.day();
    const char16_t text[10] = {char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
                               char16_t(u'0' + y % 10),   u'-',
                               char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),
                               u'-',                      char16_t(u'0' + day / 10),
                               char16_t(u'0' + day % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QString isoText(const QDateTime& dt)
{
    if (dt.time() == QTime(0, 0))
        return isoText(dt.date());
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString doubleText(double d)
{
    if (d == 0)
        return QStringLiteral("0");
    QString s = QString::number(d, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        s = QString::number(d, 'f', 15);
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
        }
    }
    return s;
}

bool parseTimeOfDay(const QString& text, QTime& out)
{
    out = QTime(0, 0);
    if (text.isEmpty())
        return true;
    out = QTime::fromString(text, QStringLiteral("H:mm:ss"));
    if (!out.isValid())
        out = QTime::fromString(text, QStringLiteral("H:mm"));
    return out.isValid();
}

} // namespace detail

bool Value::isNumeric() const
{
    switch (type()) {
    case Type::Int:
    case Type::Double:
    case Type::Bool:
        return true;
    case Type::Text: {
        double d;
        return detail::parseNumber(std::get<QString>(data_), d);
    }
    default:
        return false;
    }
}

QString Value::toString() const
{
    switch (type()) {
    case Type::Empty:
    case Type::Null: return {};
    case Type::Text: return std::get<QString>(data_);
    case Type::Int: return QString::number(std::get<qint64>(data_));
    case Type::Double: return detail::doubleText(std::get<double>(data_));
    case Type::Bool: return std::get<bool>(data_) ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Date: return detail::isoText(std::get<QDate>(data_));
    case Type::DateTime: return detail::isoText(std::get<QDateTime>(data_));
    }
    return {};
}

// Rounds on the shortest decimal text that reads back as x: that text is the amount the
// user typed or the database stored, so a half there is a half, whatever the binary value.
double roundHalfEven(double x, int decimals)
{
    if (!std::isfinite(x) || x == 0.0)
        return x == 0.0 ? 0.0 : x;
    if (decimals < 0)
        decimals = 0;
    if (decimals > 15)
        return x;

    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
    const std::string s(buf, res.ptr);          // "d.ddde+XX"
    const auto ePos = s.find('e');
    std::string digits;
    for (size_t i = 0; i < ePos; ++i)
        if (s[i] != '.')
            digits += s[i];
    const int exp = std::atoi(s.c_str() + ePos + 1);   // x = 0.digits * 10^(exp + 1)

    // Digits kept: the integer part (exp + 1) and `decimals` fraction digits.
    const long keep = long(exp) + 1 + decimals;
    if (keep >= long(digits.size()))
        return x;
    std::string kept;
    bool up = false;
    if (keep >= 0) {
        kept = digits.substr(0, size_t(keep));
        const char next = digits[size_t(keep)];
        const bool restNonZero = digits.find_first_not_of('0', size_t(keep) + 1) != std::string::npos;
        const bool lastOdd = !kept.empty() && ((kept.back() - '0') % 2 == 1);
        up = next > '5' || (next == '5' && (restNonZero || lastOdd));
    }
    if (kept.empty())
        kept = "0";
    if (up) {
        int i = int(kept.size()) - 1;
        while (i >= 0 && kept[size_t(i)] == '9') {
            kept[size_t(i)] = '0';
            --i;
        }
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[size_t(i)];
    }
    const std::string text = kept + "e" + std::to_string(-decimals);
    const double r = std::strtod(text.c_str(), nullptr);
    return (x < 0 ? -r : r) + 0.0;
}

static qint64 roundHalfEven(double d)
{
    if (std::isnan(d))
        return 0;
    const double r = std::nearbyint(d);
    // 2^63 is exact as a double; anything from there on has no 64-bit form.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
        throw Error(err::Overflow, QStringLiteral("Overflow: %1 is too large for a whole number").arg(d, 0, 'g', 17));
    return qint64(r);
}

qint64 Value::toLong() const
{
    switch (type()) {
    case Type::Int: return std::get<qint64>(data_);
    case Type::Double: return roundHalfEven(std::get<double>(data_));
    case Type::Bool: return std::get<bool>(data_) ? -1 : 0;
    case Type::Text: {
        double d = 0;
        if (detail::parseNumber(std::get<QString>(data_), d))
            return roundHalfEven(d);
        return 0;
    }
    default: return 0;
    }
}

double Value::toDouble() const
{
    switch (type()) {
    case Type::Int: return double(std::get<qint64>(data_));
    case Type::Double: return std::get<double>(data_);
    case Type::Bool: return std::get<bool>(data_) ? -1.0 : 0.0;
    case Type::Text: {
        double d = 0;
        if (detail::parseNumber(std::get<QString>(data_), d))
            return d;
        return 0;
    }
    default: return 0;
    }
}

bool Value::toBool() const
{
    switch (type()) {
    case Type::Int: return std::get<qint64>(data_) != 0;
    case Type::Double: return std::get<double>(data_) != 0;
    case Type::Bool: return std::get<bool>(data_);
    case Type::Text: {
        const QString s = std::get<QString>(data_).trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || s.compare(QLatin1String("waar"), Qt::CaseInsensitive) == 0)
            return true;
        double d = 0;
        return detail::parseNumber(s, d) && d != 0;
    }
    default: return false;
    }
}

QDate Value::toDate() const
{
    switch (type()) {
    case Type::Date: return std::get<QDate>(data_);
    case Type::DateTime: return std::get<QDateTime>(data_).date();
    case Type::Text: {
        QDate d;
        QTime t;
        bool hasTime;
        if (detail::parseIsoDateTime(std::get<QString>(data_).trimmed(), d, t, hasTime))
            return d;
        return {};
    }
    default: return {};
    }
}

QDateTime Value::toDateTime() const
{
    switch (type()) {
    case Type::Date: return QDateTime(std::get<QDate>(data_), QTime(0, 0));
    case Type::DateTime: return std::get<QDateTime>(data_);
    case Type::Text: {
        QDate d;
        QTime t;
        bool hasTime;
        if (detail::parseIsoDateTime(std::get<QString>(data_).trimmed(), d, t, hasTime))
            return QDateTime(d, t);
        return {};
    }
    default: return {};
    }
}

QVariant Value::toVariant() const
{
    switch (type()) {
    case Type::Empty:
    case Type::Null: return {};
    case Type::Text: return std::get<QString>(data_);
    case Type::Int: return QVariant::fromValue<qlonglong>(std::get<qint64>(data_));
    case Type::Double: return std::get<double>(data_);
    case Type::Bool: return std::get<bool>(data_);
    case Type::Date: return std::get<QDate>(data_);
    case Type::DateTime: return std::get<QDateTime>(data_);
    }
    return {};
}

Value Value::fromVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return Value::null();
    switch (v.typeId()) {
    case QMetaType::Bool: return Value(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return Value(qint64(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float: return Value(v.toDouble());
    case QMetaType::QDate: return Value(v.toDate());
    case QMetaType::QDateTime: return Value(v.toDateTime());
    default: return Value(v.toString());
    }
}

bool Value::operator==(const Value& o) const
{
    const Type a = type(), b = o.type();
    auto numeric = [](Type t) { return t == Type::Int || t == Type::Double || t == Type::Bool; };
    if (numeric(a) && numeric(b)) {
        if (a == Type::Bool || b == Type::Bool)
            return toBool() == o.toBool();
        if (a == Type::Int && b == Type::Int)
            return std::get<qint64>(data_) == std::get<qint64>(o.data_);
        return toDouble() == o.toDouble();
    }
    const bool da = a == Type::Date || a == Type::DateTime, dbb = b == Type::Date || b == Type::DateTime;
    if (da && dbb)
        return toDateTime() == o.toDateTime();
    if (a != b)
        return false;
    switch (a) {
    case Type::Empty:
    case Type::Null: return true;
    case Type::Text: return std::get<QString>(data_) == std::get<QString>(o.data_);
    default: return false;
    }
}

} // namespace db
