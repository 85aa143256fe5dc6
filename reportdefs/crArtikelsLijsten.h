#pragma once
// The article lists: price lists (by unit or by weight, plain or grouped), article list, stock
// list, minimum-stock list, supplier list and the inventory count list. Every definition has the
// text object "Text1" (dossier name) and the fields "Artikelcode" and "Omschrijving"; grouped
// ones the group "Groep" with heading field "ArtikelsGroepenOmschrijving".
#include "platform/report/Definition.h"

#include <QMap>
#include <QString>
#include <memory>

namespace reportdefs {

// What a price list is told before it receives its data.
struct PrijslijstLeden {
    QMap<QString, double> RsBTW;   // sales VAT code -> the rate valid today
    QString mstrBTWcode;           // the code of rows without one
    int mintBTWverwerking = 0;     // 0: stored prices exclude VAT
};

// Decimals a stored price is shown with: its own, at least 2 and at most 4.
int SetDecimalen(const db::Value& verkoopprijs);
// The price converted to the other VAT basis, formatted with `decimals`; "0" without a price.
QString AnderePrijs(const db::Value& verkoopprijs, double rate, int mintBTWverwerking, int decimals);

// variant 1 unit, 2 unit grouped, 3 weight and packing, 4 weight and packing grouped.
report::Definition crArtikelsPrijslijst(int variant, std::shared_ptr<const PrijslijstLeden> leden);
report::Definition crArtikelsLijst(bool grouped);
report::Definition crArtikelsVoorraadlijst(bool grouped);
report::Definition crArtikelsMinVoorraadlijst(bool grouped);
report::Definition crArtikelsLeverancierslijst();
report::Definition crInventaris();

} // namespace reportdefs
