#include "core/Regional.h"

#include "core/Globals.h"
#include "platform/ui/Format.h"

#include <QLocale>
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
    case db::Value::Type::Text:
        return ui::parseDate(v.toString());
    default:
        return {};
    }
}

QString FormatDatum(const QDate& d)
{
    return d.toString(g.gstrDatumFormaat);
}

} // namespace core
