#include "core/Regional.h"

#include "core/Globals.h"
#include "platform/ui/Format.h"

#include <QLocale>
#include <QRegularExpression>
#include <clocale>

namespace core {

void SetRegionalFormats()
{
    g.gdteDatum = QDate::currentDate();

    const QString sep = QStringLiteral("-");
    g.gstrDatumScheidingsteken = sep;
    g.gstrMaandFormaat = QStringLiteral("MM") + sep + QStringLiteral("yyyy");
    g.gstrMaandMasker = QStringLiteral("##") + sep + QStringLiteral("####");
    g.gstrMaandLeeg = QStringLiteral("__") + sep + QStringLiteral("____");
    g.gstrDatumFormaat = QStringLiteral("dd") + sep + QStringLiteral("MM") + sep + QStringLiteral("yyyy");
    g.gstrDatumMasker = QStringLiteral("##") + sep + QStringLiteral("##") + sep + QStringLiteral("####");
    g.gblnDecimaleKomma = true;
    ui::setDecimalComma(true);
    ui::setDateFormats(g.gstrDatumFormaat, g.gstrMaandFormaat);

    // Qt widgets that format by themselves follow the program, not the desktop; and the C
    // library, which QApplication sets to the desktop's language, reads "1.5" as 1.5 again.
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Belgium));
    std::setlocale(LC_NUMERIC, "C");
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
