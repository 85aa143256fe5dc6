#include "core/Regional.h"

#include "core/Globals.h"
#include "platform/ui/Format.h"

#include <QRegularExpression>

namespace core {

void SetRegionalFormats(const QLocale& locale)
{
    const QDate today = QDate::currentDate();
    const QString text = locale.toString(today, QLocale::ShortFormat);
    g.gdteDatum = today;

    QString sep = QStringLiteral("-");
    if (text.contains(QLatin1Char('/')))
        sep = QStringLiteral("/");
    else if (text.contains(QLatin1Char('.')))
        sep = QStringLiteral(".");
    g.gstrDatumScheidingsteken = sep;
    g.gstrMaandFormaat = QStringLiteral("MM") + sep + QStringLiteral("yyyy");
    g.gstrMaandMasker = QStringLiteral("##") + sep + QStringLiteral("####");
    g.gstrMaandLeeg = QStringLiteral("__") + sep + QStringLiteral("____");
    g.gstrDatumFormaat = QStringLiteral("dd") + sep + QStringLiteral("MM") + sep + QStringLiteral("yyyy");
    g.gstrDatumMasker = QStringLiteral("##") + sep + QStringLiteral("##") + sep + QStringLiteral("####");

    g.gblnDecimaleKomma = locale.toString(1.99, 'f', 2).contains(QLatin1Char(','));
    ui::setDecimalComma(g.gblnDecimaleKomma);
}

QDate ToDate(const db::Value& v)
{
    switch (v.type()) {
    case db::Value::Type::Date:
    case db::Value::Type::DateTime:
        return v.toDate();
    case db::Value::Type::Text: break;
    default: return {};
    }
    const QString s = v.toString().trimmed();
    // day, month, four-digit year with one separator throughout, an optional time after it
    static const QRegularExpression dayFirst(
        QStringLiteral("^(\\d{1,2})([-/.])(\\d{1,2})\\2(\\d{4})(?: +\\d{1,2}:\\d{2}(?::\\d{2})?)?$"));
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T]\\d{1,2}:\\d{2}(?::\\d{2}(?:\\.\\d+)?)?)?$"));
    auto m = dayFirst.match(s);
    if (m.hasMatch())
        return QDate(m.captured(4).toInt(), m.captured(3).toInt(), m.captured(1).toInt());
    m = iso.match(s);
    if (m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return {};
}

QString FormatDatum(const QDate& d)
{
    return d.toString(g.gstrDatumFormaat);
}

} // namespace core
