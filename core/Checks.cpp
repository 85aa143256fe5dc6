/*
 * Decides whether a field's value is a number, a text or a date, and converts between these forms.
 * The numeric checks and conversions all go through ToNumber, which follows the decimal separator
 * set in g at the moment of the call. Overloads taking a variable may change it, and the QString
 * ones wrap those on db::Value and write the result back. Padding and stripping show a message on
 * bad input and return an empty text instead of throwing.
 */
#include "core/Checks.h"

#include "core/Globals.h"
#include "core/Regional.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace core {

namespace {

bool parseRegional(const QString& text, double& out)
{
    const std::optional<double> d = ui::parseRegionalNumber(text, g.gblnDecimaleKomma);
    if (d)
        out = *d;
    return d.has_value();
}

// The text of a value as the regional conversion writes it.
QString valueText(const db::Value& v)
{
    switch (v.type()) {
    case db::Value::Type::Double: return NumberText(v.toDouble());
    case db::Value::Type::Bool: return v.toBool() ? QStringLiteral("Waar") : QStringLiteral("Onwaar");
    default: return v.toString();
    }
}

bool isEmptyText(const db::Value& v)
{
    return v.isEmpty() || (v.type() == db::Value::Type::Text && v.toString().isEmpty());
}

// Nearest whole number, a half to the even neighbour.
double roundWhole(double x) { return std::nearbyint(x); }

// Expects a value already rounded: 2147483647.4 becomes 2147483647 and fits, 2147483647.5 becomes
// 2147483648 and does not.
bool fitsLong(double x) { return x >= -2147483648.0 && x <= 2147483647.0; }

constexpr int kMaxTextLength = 32767;

QString pad(const QString& text, int n, const QString& fill, bool right, const char* title)
{
    const int len = int(text.size());
    // An empty fill counts as an error only when padding is needed; this also guards the
    // fill.at(0) below.
    if (n < 0 || (len < n && fill.isEmpty())) {
        ui::showError(QString::fromLatin1(title), ui::errnum::InvalidCall);
        return {};
    }
    if (len < n) {
        const QString f(n - len, fill.at(0));
        return right ? text + f : f + text;
    }
    if (len > n)
        return text.left(n);
    return text;
}

QString stripped(QString& text, const char* title)
{
    // Upper-casing comes before the length test, so the caller's variable is changed even when the
    // text is refused as too long, and the length tested is that of the upper-cased text. Accented
    // letters fall outside A-Z and are dropped: "a-b é1" gives "AB1".
    text = text.toUpper();
    if (text.size() > kMaxTextLength) {
        ui::showError(QString::fromLatin1(title), ui::errnum::Overflow);
        return {};
    }
    QString r;
    r.reserve(text.size());
    for (QChar c : std::as_const(text)) {
        const ushort u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
            r += c;
    }
    return r;
}

db::Value swapFirst(const db::Value& v, QChar from, QChar to)
{
    const QString t = valueText(v);
    const int p = int(t.indexOf(from));
    // Without the separator the value goes back with its own type; after a replacement it is
    // always a Text. Under a decimal comma the Double 12.5 is written "12,5", holds no point, and
    // so stays a Double in PointToComma.
    if (p < 0)
        return v;
    QString r = t;
    r[p] = to;
    return db::Value(r);
}

} // namespace

bool IsNumeric(const db::Value& v)
{
    bool ok = false;
    ToNumber(v, &ok);
    return ok;
}

double ToNumber(const db::Value& v, bool* ok)
{
    if (ok)
        *ok = false;
    double d = 0;
    switch (v.type()) {
    case db::Value::Type::Int:
    case db::Value::Type::Double:
        d = v.toDouble();
        break;
    case db::Value::Type::Bool:
        // True counts as -1 here, whatever g.gintTrue holds for the current kind of database.
        d = v.toBool() ? -1 : 0;
        break;
    case db::Value::Type::Text:
        if (!parseRegional(v.toString(), d))
            return 0;
        break;
    default:
        return 0;
    }
    // Infinity and NaN are no numbers, even when they arrive as a Double, so a caller that sees ok
    // set can round and compare the result.
    if (!std::isfinite(d))
        return 0;
    if (ok)
        *ok = true;
    return d;
}

QString NumberText(double x)
{
    // The common case of no exponent written directly; the same digits as Qt's 'g' gives.
    char digits[40];
    // Fifteen significant digits hide the binary remainder: 0.1 + 0.2 comes out as 0.3. Results
    // with an exponent go to Qt below; "inf" and "nan" hold no 'e', which is why isfinite is
    // tested as well.
    const auto r = std::to_chars(digits, digits + sizeof digits, x, std::chars_format::general, 15);
    QString s;
    if (x == 0)
        s = QStringLiteral("0");            // Qt writes no sign on a negative zero
    else if (r.ec == std::errc() && !std::memchr(digits, 'e', size_t(r.ptr - digits)) && std::isfinite(x))
        s = QString::fromLatin1(digits, r.ptr - digits);
    else
        s = QString::number(x, 'g', 15);
    if (g.gblnDecimaleKomma)
        s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

bool Check_Long(const db::Value& v)
{
    bool ok = false;
    const double d = ToNumber(v, &ok);
    return ok && fitsLong(roundWhole(d));
}

bool Check_Double(db::Value& v)
{
    // Converted only when the text does not read as it stands. Under a decimal comma "12.5"
    // becomes "12,5", while "1.234,5" already reads as 1234.5 and keeps its grouping point.
    if (!IsNumeric(v))
        v = PointToComma(v);
    bool ok = false;
    const double d = ToNumber(v, &ok);
    // What no amount column keeps to the cent is refused here, where the field says so.
    return ok && ui::withinAmountRange(d);
}

bool Check_Double(QString& s)
{
    db::Value v(s);
    const bool r = Check_Double(v);
    s = v.toString();
    return r;
}

bool Check_Text(db::Value& v)
{
    if (v.isNull())
        return false;
    // The argument is replaced by its text whatever its type was: under a decimal comma the Double
    // 12.5 leaves as the Text "12,5", and a Bool as "Waar" or "Onwaar".
    QString t = valueText(v);
    int end = int(t.size());
    while (end > 0 && t.at(end - 1) == QLatin1Char(' '))
        --end;
    t.truncate(end);
    v = db::Value(t);
    return !t.isEmpty();
}

bool Check_Text(QString& s)
{
    db::Value v(s);
    const bool r = Check_Text(v);
    s = v.toString();
    return r;
}

bool Check_Date(const db::Value& v)
{
    return ToDate(v).isValid();
}

QString Padr(const QString& text, int n, const QString& fill) { return pad(text, n, fill, true, "Padr"); }
QString Padl(const QString& text, int n, const QString& fill) { return pad(text, n, fill, false, "Padl"); }

db::Value PointToComma(const db::Value& v)
{
    // Tested before null, so with a decimal point a null passes without a message.
    if (!g.gblnDecimaleKomma)
        return v;
    if (v.isNull()) {
        ui::showError(QStringLiteral("PointToComma"), ui::errnum::InvalidNull);
        return v;
    }
    return swapFirst(v, QLatin1Char('.'), QLatin1Char(','));
}

db::Value CommaToPoint(const db::Value& v)
{
    if (!g.gblnDecimaleKomma || v.isNull())
        return v;
    return swapFirst(v, QLatin1Char(','), QLatin1Char('.'));
}

qint16 cInteger(const db::Value& v)
{
    if (isEmptyText(v) || v.isNull())
        return 0;
    bool ok = false;
    const double d = ToNumber(v, &ok);
    if (!ok) {
        ui::showError(QStringLiteral("cInteger"), ui::errnum::TypeMismatch);
        return 0;
    }
    const double r = roundWhole(d);
    // The range is tested on the rounded value, before the cast: 32767.4 gives 32767, but 32767.5
    // rounds to 32768 and is an overflow.
    if (r < -32768.0 || r > 32767.0) {
        ui::showError(QStringLiteral("cInteger"), ui::errnum::Overflow);
        return 0;
    }
    return qint16(r);
}

double cDouble(const db::Value& v)
{
    if (isEmptyText(v) || v.isNull())
        return 0;
    bool ok = false;
    const double d = ToNumber(v, &ok);
    return ok ? d : 0;
}

QString StrippedStr(QString& text) { return stripped(text, "StrippedStr"); }
QString StrippedStr(const QString& text)
{
    QString copy = text;
    return stripped(copy, "StrippedStr");
}
QString StrippedOmschrijving(QString& text) { return stripped(text, "StrippedOmschrijving"); }
QString StrippedOmschrijving(const QString& text)
{
    QString copy = text;
    return stripped(copy, "StrippedOmschrijving");
}

QString StrippedPath(const QString& text)
{
    if (text.size() > kMaxTextLength) {
        ui::showError(QStringLiteral("StrippedPath"), ui::errnum::Overflow);
        return {};
    }
    QString r;
    for (QChar c : text) {
        const ushort u = c.unicode();
        // Other characters are dropped, not replaced, so "a b" and "ab" give the same result; a
        // caller that needs distinct names must see to that itself.
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_')
            r += c;
    }
    return r;
}

QString TrimText(const QString& text)
{
    // QString::trimmed would take tabs and line ends too. The bounds b < e and e > b keep the
    // indexes valid for a text of blanks only, which becomes empty.
    int b = 0, e = int(text.size());
    while (b < e && text.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b);
}

// The comparison is false when either value is NaN, so a is returned then.
double MinDouble(double a, double b) { return b < a ? b : a; }

} // namespace core
