/*
 * Builds a two-column list whose empty binding argument leaves both fields without a data
 * expression; the description may grow.
 */
#include "reportdefs/crArtikelsGroepenlijst.h"

namespace reportdefs {

report::Definition crArtikelsGroepenlijst()
{
    report::Definition d("crArtikelsGroepenlijst", QStringLiteral("Artikelgroepen"));
    d.column("Groep", QStringLiteral("Groep"), 40, report::Format::Text, {});
    d.column("Omschrijving", QStringLiteral("Omschrijving"), 90, report::Format::Text, {}).grow();
    return d;
}

} // namespace reportdefs
