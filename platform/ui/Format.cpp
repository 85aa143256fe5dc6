#include "platform/ui/Format.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Half to even at the decimal digits the number was written with: 2.675 is a tie although
// its binary form lies just below it.
double roundHalfEven(double v, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double x = v * scale;
    const double lower = std::floor(x);
    const double diff = x - lower;
    const double tolerance = 1e-9 * std::max(1.0, std::fabs(x));
    double r;
    if (std::fabs(diff - 0.5) <= tolerance)
        r = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    else
        r = std::round(x);
    return r / scale;
}

} // namespace

QString formatNumber(double v, int decimals, bool grouped)
{
    if (!std::isfinite(v))
        return {};
    v = roundHalfEven(v, qMax(0, decimals));
    QLocale be(QLocale::Dutch, QLocale::Belgium);
    be.setNumberOptions(grouped ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    QString s = be.toString(v, 'f', qMax(0, decimals));
    // "-0,00" reads as a debt of nothing.
    if (s.startsWith(QLatin1Char('-')) && s.indexOf(QRegularExpression(QStringLiteral("[1-9]"))) < 0)
        s.remove(0, 1);
    return s;
}

QString formatNumberPlain(double v)
{
    if (!std::isfinite(v))
        return {};
    // The shortest text that reads back as the same double.
    QString s = QString::number(v, 'f', QLocale::FloatingPointShortest);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString formatDate(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

QString formatDateTime(const QDateTime& d)
{
    if (!d.isValid())
        return {};
    if (d.time() == QTime(0, 0))
        return formatDate(d.date());
    return d.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
}

std::optional<double> parseNumber(const QString& text)
{
    QString s = text.trimmed();
    s.remove(QLatin1Char(' '));
    if (s.isEmpty())
        return std::nullopt;
    if (s.contains(QLatin1Char(','))) {
        // Points before the comma group thousands.
        static const QRegularExpression grouped(QStringLiteral("^[+-]?\\d{1,3}(\\.\\d{3})+,\\d*$"));
        if (s.contains(QLatin1Char('.'))) {
            if (!grouped.match(s).hasMatch())
                return std::nullopt;
            s.remove(QLatin1Char('.'));
        }
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!plain.match(s).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QDate parseDate(const QString& text)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return {};
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression be(QStringLiteral("^(\\d{1,2})[-/.](\\d{1,2})[-/.](\\d{4})$"));
    static const QRegularExpression packed(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    QRegularExpressionMatch m = iso.match(s);
    if (m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    m = be.match(s);
    if (!m.hasMatch())
        m = packed.match(s);
    if (m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return {};
}

} // namespace ui
