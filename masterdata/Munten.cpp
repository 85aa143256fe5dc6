#include "masterdata/Munten.h"

#include "core/Checks.h"

namespace masterdata {

QString MuntenListSql()
{
    return QStringLiteral("SELECT Munten.MuntenID, Munten.Munt, Munten.Omschrijving, Munten.Koers, Munten.Decimalen, "
                          "Munten.Koersdatum, Munten.Voorkeur FROM Munten");
}

std::optional<double> KoersValue(const QString& text)
{
    QString t = text;
    if (!core::Check_Double(t))
        return std::nullopt;
    const double d = core::cDouble(t);
    if (d == 0)
        return std::nullopt;
    return d;
}

std::optional<int> DecimalenValue(const QString& text)
{
    if (!core::Check_Long(text))
        return std::nullopt;
    return int(core::ToNumber(text));
}

} // namespace masterdata
