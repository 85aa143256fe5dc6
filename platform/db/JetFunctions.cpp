// The file engine's built-in functions, registered in every SQLite connection so that the
// queries written for it run unchanged. Semantics follow the original engine (and VBA):
// Null in gives Null out, positions are 1-based, Round is half to even, dates are ISO text.
#include "platform/db/RecordsetData.h"
#include "platform/db/ValueParse.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <sqlite3.h>
#include <utility>

namespace db {

namespace {

// fail() puts the function's name before these texts, so a query stops with, for instance, "Mid:
// Type mismatch".
const char* const kInvalidCall = "Invalid procedure call or argument";
const char* const kMismatch = "Type mismatch";
const char* const kOverflow = "Overflow";
const char* const kNullUse = "Invalid use of Null";

// One call from SQLite: its context, its arguments and the name used in error texts. The readers
// do not check an index against argc, so a function with optional arguments must test argc first.
struct Args {
    sqlite3_context* ctx;
    int argc;
    sqlite3_value** argv;
    const char* name;

    bool null(int i) const { return sqlite3_value_type(argv[i]) == SQLITE_NULL; }
    int type(int i) const { return sqlite3_value_type(argv[i]); }

    // Null gives an empty string here, so a function that must tell Null from "" asks null()
    // first. Blobs take the default branch and are read as UTF-8, like text.
    QString text(int i) const
    {
        switch (sqlite3_value_type(argv[i])) {
        case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(argv[i]));
        case SQLITE_FLOAT: return detail::doubleText(sqlite3_value_double(argv[i]));
        case SQLITE_NULL: return {};
        default:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[i])), sqlite3_value_bytes(argv[i]));
        }
    }

    // A number from a number or from text that is one; false for anything else ("" included).
    bool number(int i, double& out) const
    {
        // Null and blobs end in the default branch as "no number". Callers that return Null for
        // Null therefore test null() before this, or they would report a mismatch.
        switch (sqlite3_value_type(argv[i])) {
        case SQLITE_INTEGER: out = double(sqlite3_value_int64(argv[i])); return true;
        case SQLITE_FLOAT: out = sqlite3_value_double(argv[i]); return true;
        case SQLITE_TEXT: return detail::parseNumber(text(i), out);
        default: return false;
        }
    }

    bool isInteger(int i) const { return sqlite3_value_type(argv[i]) == SQLITE_INTEGER; }

    void fail(const char* msg) const
    {
        // SQLite copies the message, so the local buffer may go when this returns. The caller must
        // then return without setting a result.
        const QByteArray m = QByteArray(name) + ": " + msg;
        sqlite3_result_error(ctx, m.constData(), int(m.size()));
    }

    // A whole-number argument; reports and returns false when there is none.
    bool whole(int i, qint64& out) const
    {
        if (null(i)) {
            fail(kNullUse);
            return false;
        }
        double d;
        if (!number(i, d)) {
            fail(kMismatch);
            return false;
        }
        // Rounds halves to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5
        // gives 4.
        const double r = std::nearbyint(d);
        // The upper bound is exclusive because 2^63 itself does not fit in a qint64, and
        // converting a double beyond the range is undefined. Written as a negated test, it also
        // turns away NaN, for which both comparisons are false.
        if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) {
            fail(kOverflow);
            return false;
        }
        out = qint64(r);
        return true;
    }

    void result(const QString& s) const
    {
        // The UTF-8 buffer dies at the end of this method; SQLITE_TRANSIENT makes SQLite take its
        // own copy.
        const QByteArray u = s.toUtf8();
        sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    void result(qint64 v) const { sqlite3_result_int64(ctx, v); }
    void result(double v) const { sqlite3_result_double(ctx, v); }
    void resultNull() const { sqlite3_result_null(ctx); }
    void resultArg(int i) const { sqlite3_result_value(ctx, argv[i]); }
    // True is -1, as in Basic and as Dialect::trueValue() gives for a file.
    void resultBool(bool b) const { sqlite3_result_int(ctx, b ? -1 : 0); }
};

// ---- dates ---------------------------------------------------------------------------

const QDate kSerialZero(1899, 12, 30);

// Two-digit years fall in 1930 to 2029: 29 becomes 2029, 30 becomes 1930 and 99 becomes 1999. From
// 100 on the year stands as written.
int fullYear(int y) { return y < 30 ? 2000 + y : (y < 100 ? 1900 + y : y); }

// Text in the Belgian order (d/m/y), ISO text or a serial number of days.
bool parseDateText(const QString& raw, QDateTime& out)
{
    const QString s = raw.trimmed();
    QDate d;
    QTime t;
    bool hasTime;
    // ISO is tried first; only text it refuses is split by hand below.
    if (detail::parseIsoDateTime(s, d, t, hasTime)) {
        out = QDateTime(d, t);
        return true;
    }
    const QString datePart = s.section(QLatin1Char(' '), 0, 0);
    const QString timePart = s.section(QLatin1Char(' '), 1).trimmed();
    QStringList p;
    // A separator counts only when it occurs exactly twice, so "5/3" gives no parts and is
    // refused, and a mix such as "5/3-2024" is refused too.
    for (QChar sep : {QLatin1Char('/'), QLatin1Char('-'), QLatin1Char('.')})
        if (datePart.count(sep) == 2) {
            p = datePart.split(sep);
            break;
        }
    if (p.size() != 3)
        return false;
    bool o1, o2, o3;
    const int a = p[0].toInt(&o1), b = p[1].toInt(&o2), c = p[2].toInt(&o3);
    if (!o1 || !o2 || !o3)
        return false;
    // Four characters in the first part mean year first: "2024/3/5" is 5 March 2024. Otherwise the
    // day leads, and a year of one or two digits goes through fullYear(): "5/3/24" is the same
    // day.
    d = p[0].size() == 4 ? QDate(a, b, c) : QDate(p[2].size() <= 2 ? fullYear(c) : c, b, a);
    if (!d.isValid())
        return false;
    if (!detail::parseTimeOfDay(timePart, t))
        return false;
    out = QDateTime(d, t);
    return true;
}

QDateTime fromSerial(double serial)
{
    // The whole part counts days from 30 December 1899 and the fraction is the share of a day:
    // 2.25 gives 1 January 1900 at 06:00. Rounding to milliseconds absorbs the binary error of the
    // fraction, and addMSecs() carries into the next day when it rounds up to a full one.
    const double days = std::floor(serial);
    const double frac = serial - days;
    return QDateTime(kSerialZero.addDays(qint64(days)), QTime(0, 0)).addMSecs(qint64(std::llround(frac * 86400000.0)));
}

// Reports a mismatch and returns false when the argument is no date.
bool dateArg(const Args& a, int i, QDateTime& out)
{
    // Numbers are taken as serials and everything else is read as text. Null is not treated apart,
    // so callers handle it before they come here.
    if (a.type(i) == SQLITE_INTEGER || a.type(i) == SQLITE_FLOAT) {
        double d;
        a.number(i, d);
        out = fromSerial(d);
        return true;
    }
    if (parseDateText(a.text(i), out))
        return true;
    a.fail(kMismatch);
    return false;
}

QString dateText(const QDateTime& dt)
{
    // Midnight counts as "no time": 2024-03-05 00:00:00 is written as 2024-03-05, which keeps it
    // equal, as text, to a plain ISO date. Other times are written to the second, without their
    // milliseconds.
    if (dt.time() == QTime(0, 0))
        return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// ---- numbers -------------------------------------------------------------------------

// Half away from zero, as Format rounds.
double roundHalfAway(double x, int digits)
{
    const double p = std::pow(10.0, digits);
    const double scaled = std::fabs(x) * p;
    const double fl = std::floor(scaled);
    // A small tolerance, growing with the value, makes up for decimals that binary cannot hold.
    // 1.005 to two digits scales to just under 100.5; without the tolerance it would give 1.00
    // instead of 1.01.
    const double tol = 1e-9 * std::max(1.0, scaled);
    const double r = (scaled - fl + tol >= 0.5) ? fl + 1 : fl;
    return std::copysign(r / p, x);
}

// The Belgian way of writing a number: ',' decimals, '.' groups.
QString belgianNumber(double v, int decimals, bool grouped, int minInt = 1)
{
    const double r = roundHalfAway(v, decimals);
    QString s = QString::number(std::fabs(r), 'f', decimals);
    QString intPart = s.section(QLatin1Char('.'), 0, 0);
    const QString frac = decimals > 0 ? s.section(QLatin1Char('.'), 1) : QString();
    // With no 0 before the decimal sign in the format, a lone zero is left out: 0.5 under "#.00"
    // becomes ",50".
    if (intPart == QLatin1String("0") && minInt == 0)
        intPart.clear();
    while (intPart.size() < minInt)
        intPart.prepend(QLatin1Char('0'));
    // Works from the right so that earlier insertions do not shift later positions: 1234567
    // becomes 1234.567 and then 1.234.567. It follows the padding, so added zeros are grouped as
    // well.
    if (grouped)
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char('.'));
    QString out = intPart;
    if (!frac.isEmpty())
        out += QLatin1Char(',') + frac;
    // The sign is taken from the rounded value, so -0.001 with two decimals is written "0,00" and
    // not "-0,00".
    if (r < 0 && (!intPart.isEmpty() || !frac.isEmpty()))
        out.prepend(QLatin1Char('-'));
    return out;
}

QString generalNumber(double v)
{
    QString s = detail::doubleText(v);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString formatNumber(double v, const QString& fmtAll)
{
    // Up to three sections are used: positive, negative and zero. One that is missing or empty
    // falls back to the first.
    const QStringList sections = fmtAll.split(QLatin1Char(';'));
    QString fmt = sections.value(0);
    bool negSection = false;
    if (v < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        fmt = sections[1];
        negSection = true;
    } else if (v == 0 && sections.size() > 2 && !sections[2].isEmpty()) {
        fmt = sections[2];
    }
    // prefix, pattern of 0 # , . and suffix; quoted text and \x are literal.
    QString prefix, suffix, pattern;
    bool inPattern = false, done = false, percent = false;
    // The pattern is one unbroken run of placeholders. The first literal after it closes it, and
    // from then on even a 0 or # is copied to the suffix as plain text.
    for (int i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt[i];
        QString lit;
        if (c == QLatin1Char('"')) {
            // A quote that is never closed runs to the end of the format.
            const int end = fmt.indexOf(QLatin1Char('"'), i + 1);
            lit = fmt.mid(i + 1, (end < 0 ? fmt.size() : end) - i - 1);
            i = end < 0 ? int(fmt.size()) : end;
        } else if (c == QLatin1Char('\\') && i + 1 < fmt.size()) {
            lit = fmt[++i];
        } else if (!done && (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.'))) {
            inPattern = true;
            pattern += c;
            continue;
        } else {
            if (c == QLatin1Char('%'))
                percent = true;
            lit = c;
        }
        if (inPattern)
            done = true;
        (done ? suffix : prefix) += lit;
    }
    // The negative section writes its own sign, so the number goes in without one: -5 under
    // "0;(0)" gives "(5)".
    double x = negSection ? std::fabs(v) : v;
    // The percent sign both scales and stays visible as a literal: 0.256 under "0.00%" gives
    // "25,60%".
    if (percent)
        x *= 100;
    const int dot = pattern.indexOf(QLatin1Char('.'));
    const QString intPat = dot < 0 ? pattern : pattern.left(dot);
    const QString fracPat = dot < 0 ? QString() : pattern.mid(dot + 1);
    const bool grouped = intPat.contains(QLatin1Char(','));
    // Zeros demand a digit, while # only allows one. "#,##0.00" has one required integer digit,
    // two required decimals and a comma that turns on grouping, so 1234.5 becomes "1.234,50".
    const int minInt = int(intPat.count(QLatin1Char('0')));
    const int required = int(fracPat.count(QLatin1Char('0')));
    const int optional = int(fracPat.count(QLatin1Char('#')));
    QString num = belgianNumber(x, required + optional, grouped, minInt);
    // The number was written with all its decimals, and now at most as many zeros are cut as there
    // are optional places: 2.5 under "0.0##" goes from "2,500" to "2,5". If no decimal is
    // required, a decimal comma left at the end goes too, so 3 under "0.##" gives "3".
    if (optional > 0) {
        int cut = 0;
        while (cut < optional && num.endsWith(QLatin1Char('0'))) {
            num.chop(1);
            ++cut;
        }
        if (required == 0 && num.endsWith(QLatin1Char(',')))
            num.chop(1);
    }
    // A section with only literal text shows that text and no digits.
    if (pattern.isEmpty())
        num.clear();
    return prefix + num + suffix;
}

// A date part written by a run of one letter ("d") or two ("dd", zero-padded).
QString datePart(int v, int letters)
{
    return letters == 1 ? QString::number(v) : QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

QString formatDate(const QDateTime& dt, const QString& fmt)
{
    // Day and month names come out in Belgian Dutch whatever the workstation's own locale is.
    static const QLocale nl(QLocale::Dutch, QLocale::Belgium);
    QString out;
    const QDate d = dt.date();
    const QTime t = dt.time();
    // Tells whether an "m" means minutes. It is set by an hour and survives only colons and
    // blanks, among unquoted characters, so "hh:mm" gives minutes while the "mm" in "dd/mm" gives
    // the month.
    bool afterHour = false;
    for (int i = 0; i < fmt.size();) {
        const QChar c = fmt[i].toLower();
        int n = 1;
        // Measures the run of the same letter without regard to case; its length picks the form,
        // such as number, padded number, short name or full name.
        while (i + n < fmt.size() && fmt[i + n].toLower() == c)
            ++n;
        if (c == QLatin1Char('"')) {
            const int end = fmt.indexOf(QLatin1Char('"'), i + 1);
            out += fmt.mid(i + 1, (end < 0 ? fmt.size() : end) - i - 1);
            i = end < 0 ? int(fmt.size()) : end + 1;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < fmt.size()) {
            out += fmt[i + 1];
            i += 2;
            continue;
        }
        switch (c.unicode()) {
        case 'd':
            if (n <= 2)
                out += datePart(d.day(), n);
            else if (n == 3)
                out += nl.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else
                out += nl.dayName(d.dayOfWeek(), QLocale::LongFormat);
            afterHour = false;
            break;
        case 'm':
            if (afterHour && n <= 2)
                out += datePart(t.minute(), n);
            else if (n <= 2)
                out += datePart(d.month(), n);
            else if (n == 3)
                out += nl.monthName(d.month(), QLocale::ShortFormat);
            else
                out += nl.monthName(d.month(), QLocale::LongFormat);
            afterHour = false;
            break;
        case 'y':
            // A single "y" is the day of the year, two give the last two digits, and three or more
            // the full year.
            if (n == 1)
                out += QString::number(d.dayOfYear());
            else if (n == 2)
                out += QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'));
            else
                out += QString::number(d.year());
            afterHour = false;
            break;
        // Months 1 to 3 give quarter 1: for May, (5 - 1) / 3 + 1 is 2.
        case 'q': out += QString::number((d.month() - 1) / 3 + 1); break;
        case 'h':
            out += datePart(t.hour(), n);
            afterHour = true;
            i += n;
            continue;
        case 'n':
            out += datePart(t.minute(), n);
            break;
        case 's':
            out += datePart(t.second(), n);
            break;
        case ':':
        case ' ': out += QString(n, fmt[i]); i += n; continue;   // between hours and minutes
        default: out += QString(n, fmt[i]); break;
        }
        afterHour = false;
        i += n;
    }
    return out;
}

bool isDateFormat(const QString& fmt)
{
    // Decides which of the two formatters fnFormat uses. One 0 or # outside quotes makes it a
    // number format at once, whatever letters surround it; otherwise one date letter is enough.
    // Quoted text is passed over, so the letters of a literal word do not count.
    bool date = false;
    bool inQuote = false;
    for (QChar c : fmt) {
        if (c == QLatin1Char('"'))
            inQuote = !inQuote;
        if (inQuote)
            continue;
        const QChar l = c.toLower();
        if (l == QLatin1Char('0') || l == QLatin1Char('#'))
            return false;
        if (l == QLatin1Char('d') || l == QLatin1Char('m') || l == QLatin1Char('y') || l == QLatin1Char('h')
            || l == QLatin1Char('n') || l == QLatin1Char('s') || l == QLatin1Char('q'))
            date = true;
    }
    return date;
}

// ---- the functions -------------------------------------------------------------------

#define JET(fn) void fn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
// Relies on the parameter names ctx, argc and argv that JET declares.
#define ARGS(nm) Args a{ctx, argc, argv, nm}

// Null, and text that is no number, count as false instead of raising an error.
bool truthy(const Args& a, int i)
{
    double d;
    return !a.null(i) && a.number(i, d) && d != 0;
}

// SQLite has worked out both branches before this is called, so an error in the branch not chosen
// still stops the query. The chosen argument is passed on with its own type.
JET(fnIIf)
{
    ARGS("IIf");
    a.resultArg(truthy(a, 0) ? 1 : 2);
}

// Without a second argument Null becomes an empty text, even where the expression is otherwise a
// number.
JET(fnNz)
{
    ARGS("Nz");
    if (!a.null(0))
        a.resultArg(0);
    else if (argc > 1)
        a.resultArg(1);
    else
        a.result(QString());
}

JET(fnIsNull)
{
    ARGS("IsNull");
    a.resultBool(a.null(0));
}

JET(fnMid)
{
    ARGS("Mid");
    if (a.null(0))
        return a.resultNull();
    // A length of -1 stands for "to the end of the text"; a Null length leaves it so.
    qint64 start = 0, len = -1;
    if (!a.whole(1, start))
        return;
    if (argc > 2 && !a.null(2) && !a.whole(2, len))
        return;
    // The length's presence is tested again here because len may hold its own -1 marker: a
    // caller's negative length is an error, an absent one is not.
    if (start < 1 || (argc > 2 && !a.null(2) && len < 0))
        return a.fail(kInvalidCall);
    const QString s = a.text(0);
    if (start > s.size())
        return a.result(QString());
    // Positions start at 1 in Basic and at 0 in Qt: Mid("Gent", 2, 2) takes two characters from
    // index 1, "en". The length is capped at the text's size before it is narrowed to int, so a
    // huge one cannot wrap.
    a.result(len < 0 ? s.mid(int(start - 1)) : s.mid(int(start - 1), int(std::min<qint64>(len, s.size()))));
}

// Shared body of Left and Right. A count beyond the text gives the whole text, and capping it
// comes before the narrowing to int.
void leftRight(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left)
{
    Args a{ctx, argc, argv, left ? "Left" : "Right"};
    if (a.null(0))
        return a.resultNull();
    qint64 n;
    if (!a.whole(1, n))
        return;
    if (n < 0)
        return a.fail(kInvalidCall);
    const QString s = a.text(0);
    a.result(left ? s.left(int(std::min<qint64>(n, s.size()))) : s.right(int(std::min<qint64>(n, s.size()))));
}

JET(fnLeft) { leftRight(ctx, argc, argv, true); }
JET(fnRight) { leftRight(ctx, argc, argv, false); }

JET(fnInstr)
{
    ARGS("Instr");
    // With three or four arguments the start position comes first and moves both texts up one
    // place; `first` is the index of the text searched.
    int first = 0;
    qint64 start = 1;
    if (argc >= 3) {
        if (a.null(0))
            return a.resultNull();
        if (!a.whole(0, start))
            return;
        first = 1;
        if (start < 1)
            return a.fail(kInvalidCall);
    }
    if (a.null(first) || a.null(first + 1))
        return a.resultNull();
    // The search ignores case unless the fourth argument is 0; other modes leave it so.
    Qt::CaseSensitivity cs = Qt::CaseInsensitive;
    if (argc >= 4 && !a.null(3)) {
        qint64 mode;
        if (!a.whole(3, mode))
            return;
        if (mode == 0)
            cs = Qt::CaseSensitive;
    }
    const QString s = a.text(first), find = a.text(first + 1);
    // This test comes before the one for an empty search text, so searching an empty text gives 0
    // even for "". In a text long enough, "" is found at the start position itself.
    if (start > s.size())
        return a.result(qint64(0));
    if (find.isEmpty())
        return a.result(start);
    // indexOf() gives -1 when nothing is found, which the added 1 turns into 0: "n" in "Gent" is
    // at index 2 and comes back as 3.
    a.result(qint64(s.indexOf(find, int(start - 1), cs) + 1));
}

JET(fnLen)
{
    ARGS("Len");
    if (a.null(0))
        return a.resultNull();
    a.result(qint64(a.text(0).size()));
}

// Uses Qt's Unicode mapping, so accented letters change case too, which SQLite's own upper() does
// not do by default.
JET(fnUCase)
{
    ARGS("UCase");
    if (a.null(0))
        return a.resultNull();
    a.result(a.text(0).toUpper());
}

JET(fnLCase)
{
    ARGS("LCase");
    if (a.null(0))
        return a.resultNull();
    a.result(a.text(0).toLower());
}

// Only blanks are removed; tabs and line ends stay. The second loop stops at b, so a text of
// nothing but blanks ends as an empty one and never gets a negative length.
void trim(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool l, bool r, const char* name)
{
    Args a{ctx, argc, argv, name};
    if (a.null(0))
        return a.resultNull();
    QString s = a.text(0);
    int b = 0, e = int(s.size());
    if (l)
        while (b < e && s[b] == QLatin1Char(' '))
            ++b;
    if (r)
        while (e > b && s[e - 1] == QLatin1Char(' '))
            --e;
    a.result(s.mid(b, e - b));
}

JET(fnTrim) { trim(ctx, argc, argv, true, true, "Trim"); }
JET(fnLTrim) { trim(ctx, argc, argv, true, false, "LTrim"); }
JET(fnRTrim) { trim(ctx, argc, argv, false, true, "RTrim"); }

JET(fnCStr)
{
    ARGS("CStr");
    if (a.null(0))
        return a.resultNull();
    // Only a real number gets the decimal comma. Str() below keeps the point, so the two are not
    // interchangeable when their text is read back.
    if (a.type(0) == SQLITE_FLOAT)
        return a.result(generalNumber(sqlite3_value_double(argv[0])));
    a.result(a.text(0));
}

JET(fnStr)
{
    ARGS("Str");
    if (a.null(0))
        return a.resultNull();
    double d;
    if (!a.number(0, d))
        return a.fail(kMismatch);
    // Whole numbers are written from the integer itself, since a double loses digits beyond 2^53.
    // A number that is not negative gets a blank where the sign would be: Str(5) is " 5".
    const QString s = a.isInteger(0) ? QString::number(sqlite3_value_int64(argv[0])) : detail::doubleText(d);
    a.result(d >= 0 ? QLatin1Char(' ') + s : s);
}

JET(fnCDbl)
{
    ARGS("CDbl");
    if (a.null(0))
        return a.resultNull();
    double d;
    if (!a.number(0, d))
        return a.fail(kMismatch);
    a.result(d);
}

// Shared by the whole-number conversions, which differ only in name and range. The range is tested
// after rounding, so CByte(255.4) gives 255 but CByte(255.5) rounds to 256 and overflows.
void toWhole(sqlite3_context* ctx, int argc, sqlite3_value** argv, const char* name, qint64 lo, qint64 hi)
{
    Args a{ctx, argc, argv, name};
    if (a.null(0))
        return a.resultNull();
    double d;
    if (!a.number(0, d))
        return a.fail(kMismatch);
    const double r = std::nearbyint(d);
    if (r < double(lo) || r > double(hi))
        return a.fail(kOverflow);
    a.result(qint64(r));
}

JET(fnCLng) { toWhole(ctx, argc, argv, "CLng", INT32_MIN, INT32_MAX); }
JET(fnCInt) { toWhole(ctx, argc, argv, "CInt", INT16_MIN, INT16_MAX); }
JET(fnCByte) { toWhole(ctx, argc, argv, "CByte", 0, 255); }

JET(fnCCur)
{
    ARGS("CCur");
    if (a.null(0))
        return a.resultNull();
    double d;
    if (!a.number(0, d))
        return a.fail(kMismatch);
    // Currency holds four decimals.
    a.result(roundHalfEven(d, 4));
}

JET(fnCBool)
{
    ARGS("CBool");
    if (a.null(0))
        return a.resultNull();
    double d;
    // Numbers, and text that holds one, are tried first; only then the English words true and
    // false, in any case and with blanks around them. Other text is a mismatch, unlike truthy(),
    // which would call it false.
    if (!a.number(0, d)) {
        const QString s = a.text(0).trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return a.resultBool(true);
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return a.resultBool(false);
        return a.fail(kMismatch);
    }
    a.resultBool(d != 0);
}

JET(fnCDate)
{
    ARGS("CDate");
    if (a.null(0))
        return a.resultNull();
    QDateTime dt;
    if (!dateArg(a, 0, dt))
        return;
    // The date goes back as ISO text, since SQLite has no date type; this is also a form that
    // dateArg() can read again, so date functions can be nested.
    a.result(dateText(dt));
}

JET(fnDateValue)
{
    ARGS("DateValue");
    if (a.null(0))
        return a.resultNull();
    QDateTime dt;
    if (!dateArg(a, 0, dt))
        return;
    a.result(dt.date().toString(QStringLiteral("yyyy-MM-dd")));
}

JET(fnIsDate)
{
    ARGS("IsDate");
    QDateTime dt;
    // Only text can pass: a number gives false here, although CDate would take it as a serial.
    a.resultBool(!a.null(0) && a.type(0) == SQLITE_TEXT && parseDateText(a.text(0), dt));
}

JET(fnIsNumeric)
{
    ARGS("IsNumeric");
    double d;
    a.resultBool(!a.null(0) && a.number(0, d));
}

// Keeps the handling of Null and of unreadable dates in one place for the functions below. Their
// lambdas capture nothing and so convert to this plain function pointer.
void datePartOf(sqlite3_context* ctx, int argc, sqlite3_value** argv, const char* name, int (*part)(const QDateTime&))
{
    Args a{ctx, argc, argv, name};
    if (a.null(0))
        return a.resultNull();
    QDateTime dt;
    if (!dateArg(a, 0, dt))
        return;
    a.result(qint64(part(dt)));
}

JET(fnYear) { datePartOf(ctx, argc, argv, "Year", [](const QDateTime& d) { return d.date().year(); }); }
JET(fnMonth) { datePartOf(ctx, argc, argv, "Month", [](const QDateTime& d) { return d.date().month(); }); }
JET(fnDay) { datePartOf(ctx, argc, argv, "Day", [](const QDateTime& d) { return d.date().day(); }); }
JET(fnHour) { datePartOf(ctx, argc, argv, "Hour", [](const QDateTime& d) { return d.time().hour(); }); }
JET(fnMinute) { datePartOf(ctx, argc, argv, "Minute", [](const QDateTime& d) { return d.time().minute(); }); }
JET(fnSecond) { datePartOf(ctx, argc, argv, "Second", [](const QDateTime& d) { return d.time().second(); }); }

int weekday(const QDate& d, int firstDay) // VBA: 1 = the first day of the week, Sunday unless told
{
    // Qt counts Monday as 1 up to Sunday as 7; the remainder turns Sunday into 0 before the 1 is
    // added.
    const int sundayBased = d.dayOfWeek() % 7 + 1;   // Sunday 1 .. Saturday 7
    // Adding 7 keeps the remainder from going negative. With Monday (2) as first day, a Sunday
    // gives (1 - 2 + 7) % 7 + 1 = 7.
    return (sundayBased - firstDay + 7) % 7 + 1;
}

JET(fnWeekday)
{
    ARGS("Weekday");
    if (a.null(0))
        return a.resultNull();
    QDateTime dt;
    if (!dateArg(a, 0, dt))
        return;
    qint64 first = 1;
    if (argc > 1 && !a.null(1) && !a.whole(1, first))
        return;
    if (first < 0 || first > 7)
        return a.fail(kInvalidCall);
    // A first day of 0 is taken as Monday, while leaving the argument out means Sunday.
    a.result(qint64(weekday(dt.date(), first == 0 ? 2 : int(first))));
}

JET(fnDateSerial)
{
    ARGS("DateSerial");
    if (a.null(0) || a.null(1) || a.null(2))
        return a.resultNull();
    qint64 y, m, d;
    if (!a.whole(0, y) || !a.whole(1, m) || !a.whole(2, d))
        return;
    const QDate base(fullYear(int(y)), 1, 1);
    // Counting on from 1 January lets months and days run outside their usual range: year 2024,
    // month 14, day 0 goes 13 months on to 2025-02-01 and one day back to 2025-01-31.
    const QDate r = base.addMonths(int(m - 1)).addDays(d - 1);
    if (!r.isValid() || r.year() < 100 || r.year() > 9999)
        return a.fail(kInvalidCall);
    a.result(r.toString(QStringLiteral("yyyy-MM-dd")));
}

QString intervalOf(const Args& a, int i) { return a.text(i).trimmed().toLower(); }

JET(fnDateAdd)
{
    ARGS("DateAdd");
    // A missing interval is an error, but a Null count or date makes the result Null. DateDiff and
    // DatePart keep the same distinction.
    if (a.null(0))
        return a.fail(kNullUse);
    if (a.null(1) || a.null(2))
        return a.resultNull();
    const QString iv = intervalOf(a, 0);
    qint64 n;
    if (!a.whole(1, n))
        return;
    QDateTime dt;
    if (!dateArg(a, 2, dt))
        return;
    QDateTime r;
    // Steps by year, quarter and month work on the date alone and end on the last valid day when
    // the target month is shorter: 2024-01-31 plus one month is 2024-02-29. The time of day is put
    // back unchanged.
    if (iv == QLatin1String("yyyy"))
        r = QDateTime(dt.date().addYears(int(n)), dt.time());
    else if (iv == QLatin1String("q"))
        r = QDateTime(dt.date().addMonths(int(n * 3)), dt.time());
    else if (iv == QLatin1String("m"))
        r = QDateTime(dt.date().addMonths(int(n)), dt.time());
    else if (iv == QLatin1String("d") || iv == QLatin1String("y") || iv == QLatin1String("w"))
        r = dt.addDays(n);
    else if (iv == QLatin1String("ww"))
        r = dt.addDays(n * 7);
    else if (iv == QLatin1String("h"))
        r = dt.addSecs(n * 3600);
    else if (iv == QLatin1String("n"))
        r = dt.addSecs(n * 60);
    else if (iv == QLatin1String("s"))
        r = dt.addSecs(n);
    else
        return a.fail(kInvalidCall);
    a.result(dateText(r));
}

JET(fnDateDiff)
{
    ARGS("DateDiff");
    if (a.null(0))
        return a.fail(kNullUse);
    if (a.null(1) || a.null(2))
        return a.resultNull();
    const QString iv = intervalOf(a, 0);
    QDateTime x, y;
    if (!dateArg(a, 1, x) || !dateArg(a, 2, y))
        return;
    const QDate dx = x.date(), dy = y.date();
    qint64 r;
    // Years, quarters and months count the calendar borders crossed, not the time elapsed: from
    // 2023-12-31 to 2024-01-01 is one year. The result is negative when the second date is the
    // earlier one.
    if (iv == QLatin1String("yyyy"))
        r = dy.year() - dx.year();
    else if (iv == QLatin1String("q"))
        r = (dy.year() - dx.year()) * 4 + ((dy.month() - 1) / 3 - (dx.month() - 1) / 3);
    else if (iv == QLatin1String("m"))
        r = (dy.year() - dx.year()) * 12 + (dy.month() - dx.month());
    else if (iv == QLatin1String("d") || iv == QLatin1String("y"))
        r = dx.daysTo(dy);
    else if (iv == QLatin1String("w"))
        r = dx.daysTo(dy) / 7;
    else if (iv == QLatin1String("ww")) {
        // Sundays crossed
        const QDate sx = dx.addDays(-(dx.dayOfWeek() % 7)), sy = dy.addDays(-(dy.dayOfWeek() % 7));
        // Both dates were moved back to the Sunday on or before them, so the gap divides exactly
        // by 7. Saturday 2024-03-09 and Sunday 2024-03-10 become 3 and 10 March, which gives 1.
        r = sx.daysTo(sy) / 7;
    } else if (iv == QLatin1String("h"))
        r = x.secsTo(y) / 3600;
    else if (iv == QLatin1String("n"))
        r = x.secsTo(y) / 60;
    else if (iv == QLatin1String("s"))
        r = x.secsTo(y);
    else
        return a.fail(kInvalidCall);
    a.result(r);
}

JET(fnDatePart)
{
    ARGS("DatePart");
    if (a.null(0))
        return a.fail(kNullUse);
    if (a.null(1))
        return a.resultNull();
    const QString iv = intervalOf(a, 0);
    QDateTime dt;
    if (!dateArg(a, 1, dt))
        return;
    const QDate d = dt.date();
    qint64 r;
    if (iv == QLatin1String("yyyy"))
        r = d.year();
    else if (iv == QLatin1String("q"))
        r = (d.month() - 1) / 3 + 1;
    else if (iv == QLatin1String("m"))
        r = d.month();
    else if (iv == QLatin1String("y"))
        r = d.dayOfYear();
    else if (iv == QLatin1String("d"))
        r = d.day();
    else if (iv == QLatin1String("w"))
        r = weekday(d, 1);
    else if (iv == QLatin1String("ww")) {
        // Week 1 is the one holding 1 January, and weeks begin on Sunday. In 2024, which began on
        // a Monday, 6 January gives (5 + 1) / 7 + 1 = 1 and Sunday 7 January gives (6 + 1) / 7 + 1
        // = 2.
        const QDate jan1(d.year(), 1, 1);
        r = (jan1.daysTo(d) + (jan1.dayOfWeek() % 7)) / 7 + 1;
    } else if (iv == QLatin1String("h"))
        r = dt.time().hour();
    else if (iv == QLatin1String("n"))
        r = dt.time().minute();
    else if (iv == QLatin1String("s"))
        r = dt.time().second();
    else
        return a.fail(kInvalidCall);
    a.result(r);
}

JET(fnNow)
{
    ARGS("Now");
    a.result(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

JET(fnDate)
{
    ARGS("Date");
    a.result(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

JET(fnTime)
{
    ARGS("Time");
    a.result(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

JET(fnFormat)
{
    ARGS("Format");
    if (a.null(0))
        return a.resultNull();
    QString fmt = argc > 1 && !a.null(1) ? a.text(1) : QString();
    // The lower-case copy serves only to recognise names; a pattern of the caller's own keeps its
    // case, so its literal text comes out as written.
    const QString named = fmt.trimmed().toLower();
    // The named formats and the pattern each stands for ("" = general number).
    static const std::pair<QLatin1String, QLatin1String> kNamed[] = {
        {QLatin1String("short date"), QLatin1String("dd/mm/yyyy")},
        {QLatin1String("medium date"), QLatin1String("dd-mmm-yy")},
        {QLatin1String("long date"), QLatin1String("dddd d mmmm yyyy")},
        {QLatin1String("short time"), QLatin1String("hh:nn")},
        {QLatin1String("long time"), QLatin1String("hh:nn:ss")},
        {QLatin1String("fixed"), QLatin1String("0.00")},
        {QLatin1String("standard"), QLatin1String("#,##0.00")},
        {QLatin1String("percent"), QLatin1String("0.00%")},
        {QLatin1String("general number"), QLatin1String("")},
    };
    const auto it = std::find_if(std::begin(kNamed), std::end(kNamed), [&](const auto& e) { return named == e.first; });
    if (it != std::end(kNamed)) {
        fmt = it->second;
    } else if (named == QLatin1String("yes/no") || named == QLatin1String("true/false") || named == QLatin1String("on/off")) {
        // The word before the slash stands for true. Text that is not a number counts as false.
        const bool t = truthy(a, 0);
        const QStringList words = named.split(QLatin1Char('/'));
        QString w = t ? words[0] : words[1];
        w[0] = w[0].toUpper();
        return a.result(w);
    }
    // Reached without a format and also for "general number", whose pattern is empty. A real
    // number gets a decimal comma; integers and text are returned as their plain text.
    if (fmt.isEmpty()) {
        if (a.type(0) == SQLITE_FLOAT)
            return a.result(generalNumber(sqlite3_value_double(argv[0])));
        return a.result(a.text(0));
    }
    // The format, not the value, decides how the value is read: under a date format a number is a
    // serial, so 2 with "dd/mm/yyyy" gives 01/01/1900.
    if (isDateFormat(fmt)) {
        QDateTime dt;
        if (a.type(0) == SQLITE_INTEGER || a.type(0) == SQLITE_FLOAT) {
            double d;
            a.number(0, d);
            dt = fromSerial(d);
        } else if (!parseDateText(a.text(0), dt)) {
            // Text that is no date comes back unchanged, so one odd value does not stop the whole
            // query. The number branch below does the same.
            return a.result(a.text(0));
        }
        return a.result(formatDate(dt, fmt));
    }
    double d;
    if (!a.number(0, d))
        return a.result(a.text(0));
    a.result(formatNumber(d, fmt));
}

JET(fnVal)
{
    ARGS("Val");
    if (a.null(0))
        return a.resultNull();
    QString s = a.text(0);
    // Blanks go everywhere, not just at the ends, so "1 000" reads as 1000.
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char('\t'));
    s.remove(QLatin1Char('\n'));
    s.remove(QLatin1Char('\r'));
    if (s.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) || s.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        const int base = s[1].toUpper() == QLatin1Char('H') ? 16 : 8;
        int j = 2;
        auto digit = [&](QChar c) {
            return base == 16 ? (c.isDigit() || QStringLiteral("abcdefABCDEF").contains(c))
                              : (c >= QLatin1Char('0') && c <= QLatin1Char('7'));
        };
        // Takes digits up to the first character that does not fit the base: "&HFFz" reads as 255.
        // With no digits at all the conversion fails and the result is 0.
        while (j < s.size() && digit(s[j]))
            ++j;
        bool ok;
        const qint64 v = s.mid(2, j - 2).toLongLong(&ok, base);
        return a.result(ok ? double(v) : 0.0);
    }
    int j = 0;
    if (j < s.size() && (s[j] == QLatin1Char('-') || s[j] == QLatin1Char('+')))
        ++j;
    bool dot = false;
    int digits = 0;
    // Reads as far as the text looks like a number and ignores the rest, so "12.5abc" gives 12.5.
    // A second point ends the number, and a comma does too.
    while (j < s.size() && (s[j].isDigit() || (s[j] == QLatin1Char('.') && !dot))) {
        if (s[j] == QLatin1Char('.'))
            dot = true;
        else
            ++digits;
        ++j;
    }
    if (digits > 0 && j < s.size() && (s[j] == QLatin1Char('e') || s[j] == QLatin1Char('E') || s[j] == QLatin1Char('d') || s[j] == QLatin1Char('D'))) {
        int k = j + 1;
        if (k < s.size() && (s[k] == QLatin1Char('-') || s[k] == QLatin1Char('+')))
            ++k;
        if (k < s.size() && s[k].isDigit()) {
            while (k < s.size() && s[k].isDigit())
                ++k;
            s[j] = QLatin1Char('e');
            j = k;
        }
    }
    // Without a digit, as in "", "-" or ".", the answer is 0 and not an error.
    if (digits == 0)
        return a.result(0.0);
    a.result(s.left(j).toDouble());
}

JET(fnAbs)
{
    ARGS("Abs");
    if (a.null(0))
        return a.resultNull();
    // Integers keep their type and precision instead of passing through a double.
    if (a.isInteger(0))
        return a.result(qint64(std::llabs(sqlite3_value_int64(argv[0]))));
    double d;
    if (!a.number(0, d))
        return a.fail(kMismatch);
    a.result(std::fabs(d));
}

JET(fnSgn)
{
    ARGS("Sgn");
    if (a.null(0))
        return a.resultNull();
    double d;
    if (!a.number(0, d))
        return a.fail(kMismatch);
    a.result(qint64(d > 0 ? 1 : (d < 0 ? -1 : 0)));
}

void intFix(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool floorIt)
{
    Args a{ctx, argc, argv, floorIt ? "Int" : "Fix"};
    if (a.null(0))
        return a.resultNull();
    if (a.isInteger(0))
        return a.resultArg(0);
    double d;
    if (!a.number(0, d))
        return a.fail(kMismatch);
    // The two differ only below zero: Int(-2.5) goes down to -3, Fix(-2.5) cuts to -2.
    a.result(floorIt ? std::floor(d) : std::trunc(d));
}

JET(fnInt) { intFix(ctx, argc, argv, true); }
JET(fnFix) { intFix(ctx, argc, argv, false); }

JET(fnRound)
{
    ARGS("Round");
    if (a.null(0))
        return a.resultNull();
    qint64 digits = 0;
    if (argc > 1 && !a.null(1) && !a.whole(1, digits))
        return;
    // The digits are checked before the shortcut for integers, so a negative count fails even when
    // there is nothing to round.
    if (digits < 0)
        return a.fail(kInvalidCall);
    if (a.isInteger(0))
        return a.resultArg(0);
    double d;
    if (!a.number(0, d))
        return a.fail(kMismatch);
    a.result(roundHalfEven(d, int(digits)));
}

JET(fnSpace)
{
    ARGS("Space");
    if (a.null(0))
        return a.resultNull();
    qint64 n;
    if (!a.whole(0, n))
        return;
    if (n < 0)
        return a.fail(kInvalidCall);
    a.result(QString(int(n), QLatin1Char(' ')));
}

JET(fnString)
{
    ARGS("String");
    if (a.null(0) || a.null(1))
        return a.resultNull();
    qint64 n;
    if (!a.whole(0, n))
        return;
    if (n < 0)
        return a.fail(kInvalidCall);
    QChar c;
    // The character may be given as a code or as text, of which the first character counts:
    // String(3, 42) gives "***" and String(3, "ab") gives "aaa". Only the low 16 bits of a code
    // are used.
    if (a.isInteger(1))
        c = QChar(char16_t(sqlite3_value_int64(argv[1]) & 0xffff));
    else {
        const QString s = a.text(1);
        if (s.isEmpty())
            return a.fail(kInvalidCall);
        c = s[0];
    }
    a.result(QString(int(n), c));
}

// Null is an error here, raised by whole(), where the text functions above return Null. The code
// is a single UTF-16 unit, so 65 gives "A" and values above 0xffff are refused.
JET(fnChr)
{
    ARGS("Chr");
    qint64 n;
    if (!a.whole(0, n))
        return;
    if (n < 0 || n > 0xffff)
        return a.fail(kInvalidCall);
    a.result(QString(QChar(char16_t(n))));
}

JET(fnAsc)
{
    ARGS("Asc");
    if (a.null(0))
        return a.fail(kNullUse);
    const QString s = a.text(0);
    // An empty text has no first character to give a code for, so it fails instead of returning 0.
    if (s.isEmpty())
        return a.fail(kInvalidCall);
    a.result(qint64(s[0].unicode()));
}

// One registration. SQLite looks a function up by name and number of arguments, so a function with
// optional arguments needs a row for each count it accepts.
struct Def {
    const char* name;
    int nArg;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    // Lets SQLite reuse the result of a call with constant arguments within a statement. It must
    // be false for anything that reads the clock.
    bool deterministic = true;
};

// Left, Right and IsNull carry a jet_ prefix because those words are keywords in SQLite's grammar.
// A row with the same name and count as a built-in, such as Round or Trim, replaces it on that
// connection. Date is registered with no arguments only, so the date('now', ...) calls that
// Dialect writes still reach SQLite's own function.
const Def kFunctions[] = {
    {"IIf", 3, fnIIf},
    {"Nz", 1, fnNz}, {"Nz", 2, fnNz},
    {"jet_IsNull", 1, fnIsNull},
    {"Mid", 2, fnMid}, {"Mid", 3, fnMid},
    {"jet_Left", 2, fnLeft}, {"jet_Right", 2, fnRight},
    {"Instr", 2, fnInstr}, {"Instr", 3, fnInstr}, {"Instr", 4, fnInstr},
    {"Len", 1, fnLen},
    {"UCase", 1, fnUCase}, {"LCase", 1, fnLCase},
    {"Trim", 1, fnTrim}, {"LTrim", 1, fnLTrim}, {"RTrim", 1, fnRTrim},
    {"CStr", 1, fnCStr}, {"Str", 1, fnStr},
    {"CDbl", 1, fnCDbl}, {"CSng", 1, fnCDbl}, {"CLng", 1, fnCLng}, {"CInt", 1, fnCInt}, {"CByte", 1, fnCByte},
    {"CCur", 1, fnCCur}, {"CBool", 1, fnCBool},
    {"CDate", 1, fnCDate}, {"DateValue", 1, fnDateValue}, {"IsDate", 1, fnIsDate}, {"IsNumeric", 1, fnIsNumeric},
    {"Year", 1, fnYear}, {"Month", 1, fnMonth}, {"Day", 1, fnDay},
    {"Hour", 1, fnHour}, {"Minute", 1, fnMinute}, {"Second", 1, fnSecond},
    {"Weekday", 1, fnWeekday}, {"Weekday", 2, fnWeekday},
    {"DateSerial", 3, fnDateSerial},
    {"DateAdd", 3, fnDateAdd}, {"DateDiff", 3, fnDateDiff}, {"DateDiff", 4, fnDateDiff}, {"DatePart", 2, fnDatePart},
    {"DatePart", 3, fnDatePart},
    {"Now", 0, fnNow, false}, {"Date", 0, fnDate, false}, {"Time", 0, fnTime, false},
    {"Format", 1, fnFormat}, {"Format", 2, fnFormat},
    {"Val", 1, fnVal},
    {"Abs", 1, fnAbs}, {"Sgn", 1, fnSgn}, {"Int", 1, fnInt}, {"Fix", 1, fnFix},
    {"Round", 1, fnRound}, {"Round", 2, fnRound},
    {"Space", 1, fnSpace}, {"String", 2, fnString}, {"Chr", 1, fnChr}, {"Asc", 1, fnAsc},
};

} // namespace

// SQLite keeps functions per connection, so this has to run on each one before its first query
// that uses them. The handlers need no user data, and the empty step and final slots make them
// scalar functions, not aggregates.
void registerJetFunctions(::sqlite3* h)
{
    for (const Def& d : kFunctions)
        sqlite3_create_function_v2(h, d.name, d.nArg, SQLITE_UTF8 | (d.deterministic ? SQLITE_DETERMINISTIC : 0), nullptr,
                                   d.fn, nullptr, nullptr, nullptr);
}

} // namespace db
