/*
 * Turns the typed opening balance into a number, with blanks counting as empty, and holds the hint
 * about booking it.
 */
#include "years/Beginsaldo.h"

#include "core/Amount.h"

namespace years {

std::optional<double> LeesBedrag(const QString& tekst)
{
    if (tekst.trimmed().isEmpty())
        return 0.0;
    return core::ReadAmount(tekst);
}

const QString kOpeningEntryHint =
    QStringLiteral("Het beginsaldo staat enkel op het uittreksel, niet in het grootboek: boek de openingsboeking in het "
                   "diverse dagboek (menu 'Creatie beginbalans').");

} // namespace years
