/*
 * Supplies the currency query and turns the typed rate and number of decimals into values, with
 * nullopt for text that gives no usable value.
 */
#include "masterdata/Munten.h"

#include "core/Amount.h"

namespace masterdata {

QString MuntenListSql()
{
    return QStringLiteral("SELECT Munten.MuntenID, Munten.Munt, Munten.Omschrijving, Munten.Koers, Munten.Decimalen, "
                          "Munten.Koersdatum, Munten.Voorkeur FROM Munten");
}

std::optional<double> KoersValue(const QString& text)
{
    const std::optional<double> d = core::ReadAmount(text);
    // Zero is treated like unreadable text, so a caller receives either a non-zero rate or
    // nothing.
    if (!d || *d == 0)
        return std::nullopt;
    return d;
}

std::optional<int> DecimalenValue(const QString& text)
{
    const std::optional<qint32> n = core::ReadWholeNumber(text);
    if (!n)
        return std::nullopt;
    return int(*n);
}

} // namespace masterdata
