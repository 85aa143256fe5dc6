/*
 * Lays out an article label in one details section 30 mm high: code and price on the first line,
 * the description below, and the barcode from 10 to 28 mm.
 */
#include "reportdefs/crArtikelsEtiketten.h"

namespace reportdefs {

report::Definition crArtikelsEtiketten()
{
    report::Definition d("crArtikelsEtiketten", QStringLiteral("Artikeletiketten"), false);
    report::Section& s = d.details;
    s.height = 30;
    s.field("Artikelcode", "{ado.Artikelcode}", 0, 1, 60).bold();
    s.field("Omschrijving", "{ado.Omschrijving}", 0, 5.5, 90);
    s.field("Verkoopprijs", "{ado.Verkoopprijs}", 95, 1, 30).amount();
    s.barcode("Barcode", "{ado.Barcode}", 0, 10, 50, 18);
    return d;
}

} // namespace reportdefs
