#pragma once
#include "platform/report/Definition.h"

namespace reportdefs {

// The periodic VAT return on the layout of the official form; no data fields. Text objects:
// "Naam", "Adres", "Woonplaats", "BTWnr", "Datum", "Maand", "JaarMaand", "Kwartaal",
// "JaarKwartaal", one "R" + code per box ("R00" ... "R91"), "Terugbetaling",
// "Betaalformulieren", "ClientListingNihil", "Comment".
report::Definition crBTWaangifteNew();

// The final result of a return: header text objects "Dossiernaam", "VanMaand", "TotMaand",
// "AV", "CV", "DV", "BA", "CA", "DA", "R61", "R62", "VI_C", "R91", "VI_D", "VI_E1", "VI_E2",
// "XX", "YY", "R71", "R72", "Verschuldigd", "TeVorderen"; the list of invoice-number runs with
// the fields "Dagboek", "Boekjaar", "Van", "Tot".
report::Definition crBTWaangifte_Detailblad();

// The advance invoices: text objects "Titel" and "Dossiernaam"; fields "Boekmaand",
// "AangiftePeriode", "Factuurnr", "Datum", "Naam", "Refnr", "Bedrag".
report::Definition crBTWaangifteNietOpgenomenVoorschotFacturen();

// The codes of the boxes with a text object of their own on the form.
const QStringList& formBoxCodes();

} // namespace reportdefs
