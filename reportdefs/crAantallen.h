#pragma once
// The quantity printouts: per invoice (crAantallenFactuur), per customer or supplier
// (crAantallenKlant, with the subreport crAantallenCodesGrouped of the totals per kind code) and
// per account (crAantallenRekeningnr). Text objects "Dossiernaam", "Titel" and "Periode"; the
// quantity field "Aantal" shows the decimals its value needs, at least 2.
#include "platform/report/Definition.h"

namespace reportdefs {

// Decimals a quantity is shown with: those its absolute value needs, at least 2.
int AantalDecimalen(const db::Value& aantal);
QString AantalTekst(const db::Value& aantal);

report::Definition crAantallenFactuur();
report::Definition crAantallenKlant();
report::Definition crAantallenCodesGrouped();
report::Definition crAantallenRekeningnr();

} // namespace reportdefs
