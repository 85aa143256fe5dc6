/*
 * Turns numbers and dates into report text; both number functions take rounded digits with a '.'
 * from fixed() and put the comma in themselves.
 */
#include "platform/report/Format.h"

#include "platform/db/Value.h"

#include <cmath>

namespace report {

namespace {

// Round half to even at `decimals` places and give the digits as text, '.' as separator.
QString fixed(double value, int decimals)
{
    double rounded = db::roundHalfEven(value, decimals);
    if (rounded == 0.0)
        rounded = 0.0; // no "-0,00"
    return QString::number(rounded, 'f', decimals);
}

} // namespace

QString formatAmount(double value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    QString t = fixed(value, decimals);
    bool negative = t.startsWith('-');
    if (negative)
        t.remove(0, 1);
    QString intPart = t.section('.', 0, 0);
    const QString frac = decimals > 0 ? t.section('.', 1, 1) : QString();
    // The sign is already off, so -123456 becomes "-123.456" and not "-.123.456"; going right to
    // left keeps the positions still to come valid.
    for (int i = intPart.size() - 3; i > 0; i -= 3)
        intPart.insert(i, '.');
    QString out = intPart;
    if (decimals > 0)
        out += ',' + frac;
    return negative ? '-' + out : out;
}

QString formatNumber(double value, int decimals)
{
    QString t;
    if (decimals >= 0) {
        t = fixed(value, decimals);
    } else {
        t = fixed(value, 6);
        if (t.contains('.')) {
            // 100 arrives as "100.000000" and shrinks to "100."; the zeros stop at the separator,
            // which goes next.
            while (t.endsWith('0'))
                t.chop(1);
            if (t.endsWith('.'))
                t.chop(1);
        }
    }
    if (t == "-0")
        t = "0";
    t.replace('.', ',');
    return t;
}

QString formatDate(const QDate& d)
{
    // A null QDate is invalid too and gives empty text.
    return d.isValid() ? d.toString("dd-MM-yyyy") : QString();
}

} // namespace report
