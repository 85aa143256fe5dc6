#pragma once
// The printouts of one customer or supplier from its window.
#include "platform/report/Definition.h"

namespace reportdefs {

// The account statement: documents grouped by party, each document with its payments
// (columns Naam, Refnr, Soort, Factuurnr, Datum, Vervaldag, Bedrag, Openst, Betaald, Datum_betaald,
// Code, Volgnr). Text objects "Dossiernaam" and "Titel", and "TotMaand" ("VOLLEDIG" or a month).
report::Definition crRekeningenPartij();

// The full list: every field of each party (Refnr, Naam, Adres, Woonplaats, BTWnr, Telefoonnr,
// Faxnr, GSMnr, eMail, Banknr, IBAN, BIC, Info). Text objects "Dossiernaam" and "Titel".
report::Definition crVolledigeLijst();

// The barcode label of one party, "KlantenBarcodes" or "LeveranciersBarcodes": its number,
// name and the barcode of its number (columns Refnr, Naam, Naam2, Barcode, the last a value as
// platform/report/Barcode.h reads it).
report::Definition crKlantenBarcodes();
report::Definition crLeveranciersBarcodes();

} // namespace reportdefs
