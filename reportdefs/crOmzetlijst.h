#pragma once
// The turnover lists and the list of invoices with their payments.
#include "platform/report/Definition.h"

namespace reportdefs {

// The four turnover layouts. Each has the text objects "Text8" (dossier), "Text5" (title),
// "lblVanaf", "txtVanaf", "TxtTot", the fields Naam, Refnr, Woonplaats and Omzet and a total.
// crOmzetlijst adds BTWnr; crOmzetlijstLand Adres and (customers) AdresII; crOmzetlijstContacts
// BTWnr, Adres, AdresII, the contact and the delivery address; crOmzetlijstVertegenwoordiger the
// groups, the representative, the discount groups and the payment term.
report::Definition crOmzetlijst();
report::Definition crOmzetlijstLand(bool klanten = true);
report::Definition crOmzetlijstContacts();
report::Definition crOmzetlijstVertegenwoordiger();
// The layout of a list kind (0 to 3); throws db::Error for another kind.
report::Definition crOmzetlijstLayout(int soortLijst, bool klanten);

// The invoices with their payments, grouped per party, from the fourteen columns of
// "AfdrukkenFacturen" (Soort, Factuurnr, Datum, Vervaldag, Bedrag, Openst, BedragBetaald,
// DatumBetaald, Code, Volgnr, Info, Naam, Refnr, Telefoonnr). Text objects "Titel",
// "Dossiernaam", "lblVanaf", "txtVanaf", "TxtTot".
report::Definition crAfdrukkenFacturen1();

} // namespace reportdefs
