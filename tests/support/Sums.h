#pragma once
// Sums that a double does not hold exactly (121 + 126 + 25.41 + 121 + 600 is
// 993.4100000000001), with the text a window shows for them at two decimals and a decimal
// comma: every window that shows a total or a box is checked against the same table.
#include <QString>
#include <QVector>

namespace testsupport {

struct InexactSum {
    QVector<double> parts;
    double total;             // the sum as a person writes it
    QString shown;
};

inline const QVector<InexactSum>& inexactSums()
{
    static const QVector<InexactSum> all = {
        {{121, 126, 25.41, 121, 600}, 993.41, QStringLiteral("993,41")},     // 993.4100000000001
        {{2000.1, 120.2}, 2120.3, QStringLiteral("2120,30")},                // 2120.2999999999997
        {{1000.2, 820.1}, 1820.3, QStringLiteral("1820,30")},                // 1820.3000000000002
        {{0.7, 0.1}, 0.8, QStringLiteral("0,80")},                          // 0.7999999999999999
    };
    return all;
}

inline double sumOf(const InexactSum& s)
{
    double sum = 0;
    for (double x : s.parts)
        sum += x;
    return sum;
}

} // namespace testsupport
