#pragma once
// The layouts of the customer and supplier lists, the address labels, the free letters and
// the reminder letters. Every list has the standard page header ("Dossiernaam", "Titel").
#include "platform/report/Definition.h"

namespace reportdefs {

// Short list: Naam, Refnr, Adres, Woonplaats, Telefoonnr.
report::Definition crKorteLijst();
// Full list of the selection: every field of each party, the customer's Adres2 and the
// supplier's BTWsysteemCode included; text object "Korting" (left empty).
report::Definition crVolledigeLijstSelectie();
// Contacts: the customer with each contact's name, telephone, function, department and e-mail.
report::Definition crKlantenContacts();
// Delivery addresses: Naam, Naam2, Refnr, Adres, Adres2, Woonplaats, LandCode.
report::Definition crLijstLeveringsadressen();
// Address labels, one per row: Naam, Naam2, Adres, Adres2, Woonplaats.
report::Definition crEtiketten();

// A letter per row, a new page for each: the letterhead text objects (TxtDossiernaam, TxtAdres,
// TxtWoonplaats, TxtBTWnr, TxtTelefoonnr, TxtFaxnr, TxtHandelsregisternr, TxteMail, TxtBanknr1,
// txtBanknr2), the addressee fields (Naam, Naam2, Adres, Adres2, Woonplaats, Faxnr) on the left
// (crBrief) or the right (crBrief_rechts), and the text object "Tekst".
report::Definition crBrief();
report::Definition crBrief_rechts();

// The reminder letters: one letter per customer (group on KlantenID, a new page each) with the
// letterhead objects (as crBrief, with txtURL, txtIBAN, txtBIC), the date "Text1", the currency
// "Text7", the introduction "Inleiding", the headings Text8 (Factuurnr), Text10 (Datum),
// Text11 (Vervaldag), Text9 (Bedrag), Text12 (Totaal betaald), Text13 (Saldo); a line per
// document (Soort, Factuurnr, Datum, Vervaldag, Bedrag, Betaald, Saldo); the totals TotaalBedrag,
// TotaalBetaald, TotaalSaldo, the costs "TxtTekstAdministratiekosten" with "Administratiekosten"
// and the amount due "TeBetalen".
report::Definition crHerinneringsbrief2();
report::Definition crHerinneringsbrief_rechts2();

} // namespace reportdefs
