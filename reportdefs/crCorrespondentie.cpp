/*
 * Builds letters, payment reminders, address labels and several address lists. Shared helpers
 * write the letterhead and the address into a given section and return the height used or the next
 * free y, and brief() and reminder() place the rest relative to the letterhead's height. Both
 * start a new page per group: a letter stands wholly in the details, while a reminder has its
 * opening in the group header, the invoices as detail rows and the totals in the group footer. The
 * public functions at the end only choose a name and the side of the address.
 */
#include "reportdefs/crCorrespondentie.h"

namespace reportdefs {

namespace {

// An address line shrinks its font to show a long name or street whole within the envelope
// window or label; only what even 6 pt cannot hold is cut.
constexpr double kAddressMinPt = 6;

// The name and address lines from (x, y), one every 4.5 mm; returns the y below the last.
double addressLines(report::Section& s, double x, double y, bool adres2)
{
    s.field("Naam", "{ado.Naam}", x, y, 85).bold().shrink(kAddressMinPt);
    s.field("Naam2", "{ado.Naam2}", x, y + 4.5, 85).shrink(kAddressMinPt);
    s.field("Adres", "{ado.Adres}", x, y + 9, 85).shrink(kAddressMinPt);
    // The town moves down only when there is a second address line, so no gap is left without one.
    // Counted from y = 0, the town stands at 18 and the result is 22.5 with `adres2`, against 13.5
    // and 18 without.
    double next = y + 13.5;
    if (adres2) {
        s.field("Adres2", "{ado.Adres2}", x, next, 85).shrink(kAddressMinPt);
        next += 4.5;
    }
    s.field("Woonplaats", "{ado.Woonplaats}", x, next, 85).shrink(kAddressMinPt);
    return next + 4.5;
}

void addressee(report::Section& s, double x, double y, bool adres2)
{
    // The inner call adds the address fields and also yields the y for the fax line just below
    // them. The empty binding leaves "Faxnr" without a data expression.
    s.field("Faxnr", "", x, addressLines(s, x, y, adres2), 85);
}

// The letterhead block at the top of the section; returns the height it takes.
double letterhead(report::Section& s, bool reminder)
{
    s.textObject("TxtDossiernaam", 0, 0, 120).bold().size(12);
    s.textObject("TxtAdres", 0, 6, 90);
    s.textObject("TxtWoonplaats", 0, 10.5, 90);
    s.textObject("TxtTelefoonnr", 0, 15, 60);
    s.textObject("TxtFaxnr", 62, 15, 60);
    s.textObject("TxtBTWnr", 0, 19.5, 60);
    s.textObject("TxtHandelsregisternr", 62, 19.5, 60);
    s.textObject("TxteMail", 0, 24, 60);
    s.textObject("TxtBanknr1", 0, 28.5, 60);
    s.textObject("txtBanknr2", 62, 28.5, 60);
    // These three objects exist only in reminders, so code that fills the letterhead cannot count
    // on them in a plain letter. They add a line, and the height returned is 40 instead of 36.
    if (reminder) {
        s.textObject("txtURL", 62, 24, 60);
        s.textObject("txtIBAN", 0, 33, 60);
        s.textObject("txtBIC", 62, 33, 60);
        return 40;
    }
    return 36;
}

// A change of Sleutel starts a new page; the group header is empty and serves only for that break.
// With a letterhead of 36 mm the address starts at 44, the text at 81, and the section is 86 high
// before the text grows.
report::Definition brief(const char* name, bool right)
{
    report::Definition d(QString::fromLatin1(name), QStringLiteral("Brief"), false);
    report::Group& g = d.group("Brief", "{ado.Sleutel}");
    g.newPageBefore = true;
    g.header.height = 0;
    report::Section& s = d.details;
    const double top = letterhead(s, false);
    addressee(s, right ? 95 : 0, top + 8, true);
    s.textObject("Tekst", 0, top + 45, d.page.bodyWidth()).grow();
    s.height = top + 50;
    return d;
}

report::Definition reminder(const char* name, bool right)
{
    report::Definition d(QString::fromLatin1(name), QStringLiteral("Herinneringsbrieven"), false);
    report::Group& g = d.group("Klant", "{ado.KlantenID}");
    g.newPageBefore = true;
    report::Section& h = g.header;
    // The positions below all derive from this height: with 40 the address starts at 46, the
    // introduction at 84, the column headings at 94, and the header is 100 high.
    const double top = letterhead(h, true);
    addressee(h, right ? 95 : 0, top + 6, true);
    // Takes the side the address leaves free: x = 0 when the address is at 95, x = 120 when it is
    // at 0.
    h.textObject("Text1", right ? 0 : 120, top + 36, 50);
    h.textObject("Inleiding", 0, top + 44, d.page.bodyWidth()).grow();
    const double head = top + 54;
    // The x positions and widths of these headings repeat those of the detail fields and, for the
    // amounts, of the footer sums. Moving a column means changing it in all of these places. They
    // are text objects with a default text, so the wording can be replaced; "Text7" starts without
    // any.
    h.textObject("Text8", 10, head, 22, QStringLiteral("Factuurnr")).bold();
    h.textObject("Text10", 34, head, 22, QStringLiteral("Datum")).bold();
    h.textObject("Text11", 58, head, 22, QStringLiteral("Vervaldag")).bold();
    h.textObject("Text9", 82, head, 30, QStringLiteral("Bedrag")).bold().right();
    h.textObject("Text12", 114, head, 30, QStringLiteral("Totaal betaald")).bold().right();
    h.textObject("Text13", 146, head, 30, QStringLiteral("Saldo")).bold().right();
    h.textObject("Text7", 178, head, 10).bold();
    h.line(0, head + 4.5, d.page.bodyWidth());
    h.height = head + 6;

    report::Section& s = d.details;
    s.field("Soort", "{ado.Soort}", 0, 0, 8);
    s.field("Factuurnr", "{ado.Factuurnr}", 10, 0, 22).number();
    s.field("Datum", "{ado.Datum}", 34, 0, 22).date();
    s.field("Vervaldag", "{ado.Vervaldag}", 58, 0, 22).date();
    s.field("Bedrag", "{ado.Bedrag}", 82, 0, 30).amount();
    s.field("Betaald", "{ado.Betaald}", 114, 0, 30).amount();
    s.field("Saldo", "{ado.Saldo}", 146, 0, 30).amount();
    s.field("StatusHerinneringsbrief", "{ado.StatusHerinneringsbrief}", 178, 0, 8).number();

    report::Section& f = g.footer;
    f.line(82, 0.5, 94);
    // The sums name the detail fields they add up, so renaming "Bedrag", "Betaald" or "Saldo" in
    // the details has to be followed here. Standing in the group footer, they cover one customer's
    // rows.
    f.sum("TotaalBedrag", "Bedrag", 82, 1.5, 30).amount();
    f.sum("TotaalBetaald", "Betaald", 114, 1.5, 30).amount();
    f.sum("TotaalSaldo", "Saldo", 146, 1.5, 30).amount();
    f.textObject("TxtTekstAdministratiekosten", 82, 6.5, 62, QStringLiteral("Administratiekosten:"));
    // Read as a field and not as a sum, so the charge is printed once per letter however many
    // invoices it lists.
    f.field("Administratiekosten", "{ado.Administratiekosten}", 146, 6.5, 30).amount();
    f.label(QStringLiteral("Te betalen:"), 82, 11.5, 62).bold();
    // Unlike the sums above, this is a text object without a value of its own: the amount has to
    // be set from outside the definition.
    f.textObject("TeBetalen", 146, 11.5, 30).bold().right();
    f.height = 17;
    return d;
}

} // namespace

report::Definition crKorteLijst()
{
    report::Definition d("crKorteLijst", QStringLiteral("Korte lijst"));
    d.column("Naam", QStringLiteral("Naam"), 55);
    d.column("Refnr", QStringLiteral("Nr"), 14, report::Format::Number);
    d.column("Adres", QStringLiteral("Adres"), 45);
    d.column("Woonplaats", QStringLiteral("Woonplaats"), 40);
    d.column("Telefoonnr", QStringLiteral("Telefoonnr"), 26);
    return d;
}

report::Definition crVolledigeLijstSelectie()
{
    // The definition carries the name "crVolledigeLijst", which differs from the name of this
    // function.
    report::Definition d("crVolledigeLijst", QStringLiteral("Volledige lijst"));
    report::Section& s = d.details;
    struct Line { const char* label; const char* field; double x, y; };
    const Line lines[] = {
        {"Nr:", "Refnr", 0, 0}, {"Naam:", "Naam", 0, 4.5}, {"Aanhef:", "Aanhef", 0, 9}, {"Naam2:", "Naam2", 0, 13.5},
        {"Adres:", "Adres", 0, 18}, {"", "Adres2", 0, 22.5}, {"", "Woonplaats", 0, 27}, {"BTW-nr:", "BTWnr", 0, 31.5},
        {"Groep1:", "Groep1", 0, 36}, {"Groep2:", "Groep2", 0, 40.5}, {"Info:", "Info", 0, 45},
        {"Telefoonnr:", "Telefoonnr", 95, 0}, {"Faxnr:", "Faxnr", 95, 4.5}, {"GSM nr:", "GSMnr", 95, 9},
        {"e-mail:", "eMail", 95, 13.5}, {"IBAN:", "IBAN", 95, 18}, {"BTW-code:", "BTWcode", 95, 22.5},
        {"Bet.voorw.:", "Betalingsvoorwaarde", 95, 27}, {"Bet.dagen:", "Betalingsdagen", 95, 31.5},
        {"Rekening:", "Rekeningnr", 95, 36}, {"Status:", "Status", 95, 40.5}, {"BTW-systeem:", "BTWsysteemCode", 95, 45},
    };
    // Each record is a block of two columns, at x = 0 and x = 95, instead of a table row. The
    // field name serves twice, as item name and as binding: "IBAN" reads {ado.IBAN}, so a new
    // entry needs a data field of exactly that name. Entries with an empty label continue the
    // address above them.
    for (const Line& l : lines) {
        s.label(QString::fromUtf8(l.label), l.x, l.y, 22);
        s.field(QString::fromLatin1(l.field), QStringLiteral("{ado.%1}").arg(QString::fromLatin1(l.field)), l.x + 23, l.y, 65);
    }
    // Stands below the last table line at 45 mm and above the rule at 54.5. It is a text object
    // and not bound to a field, so its text has to be supplied.
    s.textObject("Korting", 0, 49.5, 90);
    s.line(0, 54.5, d.page.bodyWidth());
    s.height = 56;
    return d;
}

report::Definition crKlantenContacts()
{
    report::Definition d("crKlantenContacts", QStringLiteral("Lijst contactpersonen"));
    report::Group& g = d.group("Klant", "{ado.KlantenID}");
    g.header.field("Refnr", "{ado.Refnr}", 0, 0, 14).left().bold();
    g.header.field("Naam", "{ado.Naam}", 16, 0, 70).bold();
    g.header.field("Adres", "{ado.Adres}", 88, 0, 45);
    g.header.field("Woonplaats", "{ado.Woonplaats}", 135, 0, 45);
    // The contact's own fields end in 3, which keeps them apart from the customer's fields such as
    // "Naam" in the group heading.
    d.column("Naam3", QStringLiteral("Contactpersoon"), 45);
    d.column("Telefoonnr3", QStringLiteral("Telefoonnr"), 26);
    // The item name is shorter than the data field it reads, so the binding is given explicitly,
    // as for the department below.
    d.column("FunctiesOmschrijving", QStringLiteral("Functie"), 30, report::Format::Text,
             QStringLiteral("{ado.KlantenContactsFunctiesOmschrijving}"));
    d.column("AfdelingenOmschrijving", QStringLiteral("Afdeling"), 30, report::Format::Text,
             QStringLiteral("{ado.KlantenContactsAfdelingenOmschrijving}"));
    d.column("eMail3", QStringLiteral("e-mail"), 45);
    return d;
}

report::Definition crLijstLeveringsadressen()
{
    report::Definition d("crLijstLeveringsadressen", QStringLiteral("Lijst leveringsadressen"));
    d.column("Refnr", QStringLiteral("Nr"), 14, report::Format::Number);
    d.column("Naam", QStringLiteral("Naam"), 45);
    d.column("Naam2", QStringLiteral("Naam2"), 30);
    d.column("Adres", QStringLiteral("Adres"), 35);
    d.column("Adres2", QStringLiteral("Adres2"), 20);
    d.column("Woonplaats", QStringLiteral("Woonplaats"), 30);
    d.column("LandCode", QStringLiteral("Land"), 8);
    return d;
}

report::Definition crEtiketten()
{
    report::Definition d("crEtiketten", QStringLiteral("Etiketten"), false);
    report::Section& s = d.details;
    // Uses addressLines() and not addressee(), so a label has no fax line. Starting at 3 mm, the
    // lines end at 25.5, within the 36 mm of the label.
    addressLines(s, 4, 3, true);
    s.height = 36;
    return d;
}

// The flag puts the address at x = 95 instead of 0, and the string becomes the definition's own
// name. Layout changes belong in brief() and reminder(), so that both sides stay alike.
report::Definition crBrief() { return brief("crBrief", false); }
report::Definition crBrief_rechts() { return brief("crBrief_rechts", true); }
report::Definition crHerinneringsbrief2() { return reminder("crHerinneringsbrief2", false); }
report::Definition crHerinneringsbrief_rechts2() { return reminder("crHerinneringsbrief_rechts2", true); }

} // namespace reportdefs
