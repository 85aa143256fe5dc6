/*
 * Builds the turnover lists and a list of invoices with their payments. The turnover layouts start
 * from a shared base that renames the standard header texts and adds the period line, then declare
 * their own columns and end with the shared turnover column and its total. A list number is turned
 * into one of these layouts by a single switch. The invoice list stands apart: it keeps the
 * standard text names, groups its lines per party and has no grand total.
 */
#include "reportdefs/crOmzetlijst.h"

#include "platform/db/Error.h"

namespace reportdefs {

namespace {

// The standard page header under the names the turnover windows set, and the period line.
report::Definition turnoverBase(const char* name, bool landscape = false)
{
    // The title given here is only the initial text, equal for the turnover layouts; the name is
    // what tells them apart.
    report::Definition d(QString::fromLatin1(name), QStringLiteral("Omzetlijst"));
    if (landscape)
        d.landscape();
    // The two standard objects are looked up and renamed in place, so their position and style
    // stay as they were. The result of find is used directly, which relies on the constructor
    // having created both. Code filling a turnover list must use Text5 and Text8 from here on.
    d.find(report::Definition::TitleText)->name = QStringLiteral("Text5");
    d.find(report::Definition::DossierText)->name = QStringLiteral("Text8");
    d.reportHeader.height = 6;
    d.reportHeader.textObject("lblVanaf", 0, 0, 24, QStringLiteral("Van maand:")).bold();
    d.reportHeader.textObject("txtVanaf", 26, 0, 16);
    d.reportHeader.label(QStringLiteral("tot"), 43, 0, 6);
    d.reportHeader.textObject("TxtTot", 50, 0, 16);
    return d;
}

// Adds the turnover column and its total together, so that no list has one without the other. The
// layouts call it after their other columns, which makes Omzet the last one; the two layouts with
// the most fields pass 24 instead of 26.
void omzet(report::Definition& d, double width = 26)
{
    d.column("Omzet", QStringLiteral("Omzet"), width, report::Format::Amount);
    d.grandTotal("Omzet", QStringLiteral("Totaal"));
}

} // namespace

report::Definition crOmzetlijst()
{
    report::Definition d = turnoverBase("crOmzetlijst");
    d.column("Refnr", QStringLiteral("Nr"), 12, report::Format::Number);
    d.column("Naam", QStringLiteral("Naam"), 58);
    d.column("BTWnr", QStringLiteral("BTW-nr"), 30);
    // The source is given explicitly because the field is spelled WOONPLAATS in the data, while
    // the column keeps the name Woonplaats.
    d.column("Woonplaats", QStringLiteral("Woonplaats"), 44, report::Format::Text, QStringLiteral("{ado.WOONPLAATS}"));
    omzet(d);
    return d;
}

// For customers an extra address column of 45 comes between Adres and Woonplaats, taking the
// column widths from 210 to 255 before gaps. For others the column is absent, so code that looks
// up AdresII must allow for that.
report::Definition crOmzetlijstLand(bool klanten)
{
    report::Definition d = turnoverBase("crOmzetlijstLand", true);
    d.column("Refnr", QStringLiteral("Nr"), 12, report::Format::Number);
    d.column("Naam", QStringLiteral("Naam"), 62);
    d.column("Adres", QStringLiteral("Adres"), 55);
    if (klanten)
        d.column("AdresII", QStringLiteral("Adres 2"), 45, report::Format::Text, QStringLiteral("{ado.Adres2}"));
    d.column("Woonplaats", QStringLiteral("Woonplaats"), 55, report::Format::Text, QStringLiteral("{ado.WOONPLAATS}"));
    omzet(d);
    return d;
}

// Prints a block of four rows per line. The columns give the first row; the address, function and
// delivery details are stacked below them at offsets 4.5, 9 and 13.5, without headings of their
// own.
report::Definition crOmzetlijstContacts()
{
    report::Definition d = turnoverBase("crOmzetlijstContacts", true);
    d.details.height = 9.5;
    d.column("Refnr", QStringLiteral("Nr"), 12, report::Format::Number);
    d.column("Naam", QStringLiteral("Naam / Adres"), 55);
    d.column("BTWnr", QStringLiteral("BTW-nr"), 28);
    d.column("Naam3", QStringLiteral("Contactpersoon / e-mail"), 50);
    d.column("FunctiesOmschrijving", QStringLiteral("Functie / Afdeling"), 38, report::Format::Text,
             QStringLiteral("{ado.KlantenContactsFunctiesOmschrijving}"));
    d.column("KlantenLeveringsadressenNaam", QStringLiteral("Leveringsadres"), 55);
    omzet(d, 24);
    // Puts a field on the second row, with the left edge and width of the named column. That
    // column has to be declared already, since its position is read at the time of the call.
    auto under = [&](const char* column, const char* name, const QString& source) {
        d.details.field(QString::fromLatin1(name), source, d.columnX(QString::fromLatin1(column)), 4.5,
                        d.columnWidth(QString::fromLatin1(column)));
    };
    under("Naam", "Adres", QStringLiteral("{ado.Adres}"));
    under("Naam3", "eMail3", QStringLiteral("{ado.eMail3}"));
    under("FunctiesOmschrijving", "AfdelingenOmschrijving", QStringLiteral("{ado.KlantenContactsAfdelingenOmschrijving}"));
    under("KlantenLeveringsadressenNaam", "KlantenLeveringsadressenAdres", QStringLiteral("{ado.KlantenLeveringsadressenAdres}"));
    // The last row starts at 13.5, which leaves 5 for its text. A fifth row would need a larger
    // height.
    d.details.height = 18.5;
    const double x = d.columnX(QStringLiteral("Naam")), w = d.columnWidth(QStringLiteral("Naam"));
    // Added unconditionally, unlike in crOmzetlijstLand, where the second address line depends on
    // klanten.
    d.details.field("AdresII", "{ado.Adres2}", x, 9, w);
    d.details.field("Woonplaats", "{ado.WOONPLAATS}", x, 13.5, w);
    const double lx = d.columnX(QStringLiteral("KlantenLeveringsadressenNaam"));
    const double lw = d.columnWidth(QStringLiteral("KlantenLeveringsadressenNaam"));
    d.details.field("KlantenLeveringsadressenAdres2", "{ado.KlantenLeveringsadressenAdres2}", lx, 9, lw);
    d.details.field("KlantenLeveringsadressenWoonplaats", "{ado.KlantenLeveringsadressenWoonplaats}", lx, 13.5, lw);
    return d;
}

report::Definition crOmzetlijstVertegenwoordiger()
{
    // Landscape is needed here: the column widths add up to 256 before gaps.
    report::Definition d = turnoverBase("crOmzetlijstVertegenwoordiger", true);
    d.column("Refnr", QStringLiteral("Nr"), 12, report::Format::Number);
    d.column("Naam", QStringLiteral("Naam"), 52);
    d.column("Woonplaats", QStringLiteral("Woonplaats"), 42, report::Format::Text, QStringLiteral("{ado.WOONPLAATS}"));
    d.column("Groep1", QStringLiteral("Groep1"), 18);
    d.column("Groep2", QStringLiteral("Groep2"), 18);
    d.column("Vertegenwoordiger", QStringLiteral("Vertegenw."), 18);
    d.column("KortingsGroep1", QStringLiteral("Korting 1"), 16);
    d.column("KortingsGroep2", QStringLiteral("Korting 2"), 16);
    d.column("Betalingsdagen", QStringLiteral("Dagen"), 10, report::Format::Number);
    d.column("Betalingsvoorwaarde", QStringLiteral("Betalingsvoorwaarde"), 30);
    omzet(d, 24);
    return d;
}

// Picks the layout for kinds 0 to 3; klanten matters for kind 1 only. Any other number, such as -1
// or 4, throws before a layout is built, so a caller never gets an empty one.
report::Definition crOmzetlijstLayout(int soortLijst, bool klanten)
{
    switch (soortLijst) {
    case 0: return crOmzetlijst();
    case 1: return crOmzetlijstLand(klanten);
    case 2: return crOmzetlijstContacts();
    case 3: return crOmzetlijstVertegenwoordiger();
    default: throw db::Error(5, QStringLiteral("Geen lijst %1").arg(soortLijst));
    }
}

report::Definition crAfdrukkenFacturen1()
{
    // Repeats the period line of turnoverBase instead of calling it, because this layout keeps the
    // standard names Titel and Dossiernaam. A change to the period line has to be made in both
    // places.
    report::Definition d("crAfdrukkenFacturen1", QStringLiteral("Afdrukken facturen"));
    d.landscape();
    d.reportHeader.height = 6;
    d.reportHeader.textObject("lblVanaf", 0, 0, 24, QStringLiteral("Van maand:")).bold();
    d.reportHeader.textObject("txtVanaf", 26, 0, 16);
    d.reportHeader.label(QStringLiteral("tot"), 43, 0, 6);
    d.reportHeader.textObject("TxtTot", 50, 0, 16);
    // The party's number, name and telephone number are printed once in the heading, so the lines
    // below carry document and payment fields only.
    report::Group& g = d.group("Partij", "{ado.Refnr}");
    g.header.field("Refnr", "{ado.Refnr}", 0, 0, 15).left().bold();
    g.header.field("Naam", "{ado.Naam}", 17, 0, 110).bold();
    g.header.field("Telefoonnr", "{ado.Telefoonnr}", 130, 0, 45);
    d.column("Soort", QStringLiteral("S"), 6);
    d.column("Factuurnr", QStringLiteral("Nr"), 16, report::Format::Number);
    d.column("Datum", QStringLiteral("Datum"), 20, report::Format::Date);
    d.column("Vervaldag", QStringLiteral("Vervaldag"), 20, report::Format::Date);
    d.column("Bedrag", QStringLiteral("Bedrag"), 26, report::Format::Amount).zeroBlank();
    d.column("Openst", QStringLiteral("O"), 5);
    d.column("BedragBetaald", QStringLiteral("Betaald"), 26, report::Format::Amount).zeroBlank();
    d.column("DatumBetaald", QStringLiteral("Betaald op"), 20, report::Format::Date);
    d.column("Code", QStringLiteral("Dagboek"), 18);
    d.column("Volgnr", QStringLiteral("Volgnr"), 14, report::Format::Number);
    d.column("Info", QStringLiteral("Info"), 70);
    // Level 0 is the party, the only group here. There are totals per party and none for the whole
    // list.
    d.groupSum(0, "Bedrag");
    d.groupSum(0, "BedragBetaald");
    return d;
}

} // namespace reportdefs
