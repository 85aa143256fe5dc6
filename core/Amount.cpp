/*
 * Passes typed text and amounts to the platform's reader and formatter, adding the separator and
 * decimals held in g. Both are read at the call, so a changed setting applies from the next one.
 */
#include "core/Amount.h"

#include "core/Globals.h"
#include "platform/ui/Format.h"

namespace core {

std::optional<double> ReadAmount(const QString& text)
{
    return ui::parseNumber(text, g.gblnDecimaleKomma);
}

std::optional<qint32> ReadWholeNumber(const QString& text)
{
    return ui::parseWholeNumber(text, g.gblnDecimaleKomma);
}

std::optional<qint32> ReadDocumentNumber(const QString& text)
{
    return ui::parseWholeNumber(text, g.gblnDecimaleKomma, ui::Fraction::Refused);
}

QString AmountText(double x) { return AmountText(x, g.gintDecimalen); }

QString AmountText(double x, int decimals)
{
    return ui::formatNumber(x, decimals, false, g.gblnDecimaleKomma);
}

} // namespace core
