#pragma once
#include "platform/report/Definition.h"

namespace reportdefs {

// Article labels, one per row: the code, the description, the sales price and the barcode.
// Fields "Artikelcode", "Omschrijving", "Verkoopprijs" and the barcode "Barcode" (a value as
// platform/report/Barcode.h reads it).
report::Definition crArtikelsEtiketten();

} // namespace reportdefs
