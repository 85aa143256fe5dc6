/*
 * Builds the purchase history layouts and picks one by its name. They share a head with the period
 * and a subtitle, and from there take one of two forms: a line per row, or a single line per
 * article or supplier. In the second form the detail section has no height and the group footer
 * prints in its place, set out on the positions of the columns. The two invoice layouts come from
 * one helper and differ in name and in the caption of the range.
 */
#include "reportdefs/crHistoriek.h"

#include "platform/db/Error.h"

namespace reportdefs {

namespace {

using report::Format;

report::Definition base(const char* name, bool landscape = false)
{
    report::Definition d(QString::fromLatin1(name), QStringLiteral("Historiek inkoopboek"));
    if (landscape)
        d.landscape();
    // The width is read after the page has been turned, so that the subtitle spans the body of a
    // landscape page too.
    const double w = d.page.bodyWidth();
    d.reportHeader.height = 11;
    d.reportHeader.textObject(QStringLiteral("Text5"), 0, 0, 35, QStringLiteral("Periode van:"));
    d.reportHeader.textObject(QStringLiteral("Text14"), 35, 0, 30);
    d.reportHeader.label(QStringLiteral("tot"), 66, 0, 8);
    d.reportHeader.textObject(QStringLiteral("Text15"), 75, 0, 40);
    d.reportHeader.textObject(QStringLiteral("TxtSubtitel"), 0, 5, w).italic();
    return d;
}

// Keeps the number format of the quantity column the same in the layouts that use it; only the
// width can be chosen.
report::Item& aantal(report::Definition& d, double width = 18)
{
    return d.column("Aantal", QStringLiteral("Aantal"), width, Format::Number).number(-1);
}

} // namespace

report::Definition crHistoriekArtikel()
{
    report::Definition d = base("crHistoriekArtikel", true);
    d.column("Artikelcode", QStringLiteral("Artikelcode"), 30);
    d.column("Omschrijving", QStringLiteral("Omschrijving"), 60).grow();
    aantal(d);
    d.column("Nettoprijs", QStringLiteral("Nettoprijs"), 22, Format::Amount).amount(2);
    d.column("Refnr", QStringLiteral(" Lev.nr"), 14);
    d.column("Naam", QStringLiteral("Leveranciersnaam"), 55).grow();
    // The column is called Volgnr but reads Factuurnr, so a lookup by name has to use Volgnr.
    d.column("Volgnr", QStringLiteral("Factuurnr"), 18, Format::Text, QStringLiteral("{ado.Factuurnr}"));
    d.column("Datum", QStringLiteral("Datum"), 20, Format::Date).date();
    // Grouping is on StrippedArtikelcode while the line prints Artikelcode, so codes that are
    // written differently but share the stripped form are added together.
    d.group(QStringLiteral("Artikel"), QStringLiteral("{ado.StrippedArtikelcode}"));
    d.groupSum(0, QStringLiteral("Aantal"));
    return d;
}

report::Definition crHistoriekArtikel2()
{
    report::Definition d = base("crHistoriekArtikel2");
    // One line per article: its code and description in the group's footer with the sums.
    d.details.height = 0;
    // These columns supply the headings and the positions for the footer below; their own values
    // don't show, because the detail section has no height.
    d.column("Artikelcode", QStringLiteral("Artikelcode"), 30);
    d.column("Omschrijving", QStringLiteral("Omschrijving"), 80);
    aantal(d, 22);
    d.column("Totaal", QStringLiteral("Totaal"), 28, Format::Amount).amount(2);
    report::Group& g = d.group(QStringLiteral("Artikel"), QStringLiteral("{ado.StrippedArtikelcode}"));
    g.header.height = 0;
    g.footer.height = 4.5;
    // One code and one description stand for the whole group, even if its rows spell them
    // differently. The widths repeat those of the columns (30, 80, 22, 28), so a change there has
    // to be made here too.
    g.footer.field(QStringLiteral("GroepArtikelcode"), QStringLiteral("{ado.Artikelcode}"), d.columnX("Artikelcode"), 0, 30);
    g.footer.field(QStringLiteral("GroepOmschrijving"), QStringLiteral("{ado.Omschrijving}"), d.columnX("Omschrijving"), 0, 80);
    g.footer.sum(QStringLiteral("SomAantal"), QStringLiteral("{ado.Aantal}"), d.columnX("Aantal"), 0, 22).number(-1);
    g.footer.sum(QStringLiteral("SomTotaal"), QStringLiteral("{ado.Totaal}"), d.columnX("Totaal"), 0, 28).amount(2);
    // Only the amounts get a grand total; quantities are summed per article and not across
    // articles.
    d.grandTotal(QStringLiteral("Totaal"), QStringLiteral("Totaal"));
    return d;
}

report::Definition crHistoriekKlant()
{
    report::Definition d = base("crHistoriekKlant", true);
    d.column("Refnr", QStringLiteral("Lev.nr"), 14);
    d.column("Naam", QStringLiteral("Leveranciersnaam"), 45).grow();
    d.column("Artikelcode", QStringLiteral("Artikelcode"), 28);
    d.column("Omschrijving", QStringLiteral("Omschrijving"), 55).grow();
    aantal(d);
    d.column("Bedrag", QStringLiteral("Bedrag"), 20, Format::Amount, QStringLiteral("{ado.InkoopboekHistoriekBedrag}")).amount(2);
    d.column("Korting", QStringLiteral("Korting:"), 14, Format::Number).number(-1);
    d.column("Totaal", QStringLiteral("Totaal"), 22, Format::Amount).amount(2);
    d.column("Volgnr", QStringLiteral("Factuurnr"), 16, Format::Text, QStringLiteral("{ado.Factuurnr}"));
    d.column("Datum", QStringLiteral("Datum"), 20, Format::Date).date();
    // Despite the layout's name the groups are suppliers. Grouping on the ID keeps two suppliers
    // with the same name apart.
    report::Group& g = d.group(QStringLiteral("Leverancier"), QStringLiteral("{ado.LeveranciersID}"));
    g.header.height = 0;
    // With width 0 this takes no room on the line, yet each detail row carries the supplier's ID
    // under the name KlantenID.
    d.details.field(QStringLiteral("KlantenID"), QStringLiteral("{ado.LeveranciersID}"), 0, 0, 0);
    d.groupSum(0, QStringLiteral("Totaal"));
    d.grandTotal(QStringLiteral("Totaal"), QStringLiteral("Totaal"));
    return d;
}

report::Definition crHistoriekLeverancierTot()
{
    report::Definition d = base("crHistoriekLeverancierTot");
    // As in the article summary, the rows themselves take no space and the supplier's footer
    // prints the one visible line.
    d.details.height = 0;
    d.column("Refnr", QStringLiteral("Lev.nr"), 16);
    d.column("Naam", QStringLiteral("Leveranciersnaam"), 90);
    d.column("Totaal", QStringLiteral("Totaal"), 30, Format::Amount).amount(2);
    report::Group& g = d.group(QStringLiteral("Leverancier"), QStringLiteral("{ado.LeveranciersID}"));
    g.header.height = 0;
    g.footer.height = 4.5;
    g.footer.field(QStringLiteral("GroepRefnr"), QStringLiteral("{ado.Refnr}"), d.columnX("Refnr"), 0, 16);
    g.footer.field(QStringLiteral("GroepNaam"), QStringLiteral("{ado.Naam}"), d.columnX("Naam"), 0, 90);
    g.footer.sum(QStringLiteral("SomTotaal"), QStringLiteral("{ado.Totaal}"), d.columnX("Totaal"), 0, 30).amount(2);
    d.grandTotal(QStringLiteral("Totaal"), QStringLiteral("Totaal"));
    return d;
}

namespace {

// A flat list of invoice lines without groups, so the only sum is the grand total of Totaal. The
// columns add up to a width of 258, which is why it asks for landscape.
report::Definition perFactuur(const char* name)
{
    report::Definition d = base(name, true);
    d.column("Volgnr", QStringLiteral("Factuurnummer:"), 20, Format::Text, QStringLiteral("{ado.Factuurnr}"));
    d.column("Datum", QStringLiteral("Datum"), 20, Format::Date).date();
    d.column("Refnr", QStringLiteral("Leverancier:"), 16);
    d.column("Naam", QStringLiteral("Naam"), 45).grow();
    d.column("Artikelcode", QStringLiteral("Artikelcode"), 28);
    d.column("Omschrijving", QStringLiteral("Omschrijving"), 55).grow();
    aantal(d);
    d.column("Bedrag", QStringLiteral("Bedrag"), 20, Format::Amount, QStringLiteral("{ado.InkoopboekHistoriekBedrag}")).amount(2);
    d.column("Korting", QStringLiteral("Korting"), 14, Format::Number).number(-1);
    d.column("Totaal", QStringLiteral("Totaal"), 22, Format::Amount).amount(2);
    d.grandTotal(QStringLiteral("Totaal"), QStringLiteral("Totaal"));
    return d;
}

} // namespace

report::Definition crHistoriekOrdernr()
{
    report::Definition d = perFactuur("crHistoriekOrdernr");
    // The result of find is used without a test, which relies on base having created Text5.
    // Renaming that object there means changing it here as well.
    d.find(QStringLiteral("Text5"))->text = QStringLiteral("Van factuurnummer:");
    return d;
}

report::Definition crHistoriekDatumOrdernr()
{
    // Keeps the caption "Periode van:" set in base, since this range is one of dates.
    return perFactuur("crHistoriekDatumOrdernr");
}

report::Definition crHistoriek(const QString& name)
{
    // Names are compared in full and with case, so crHistoriekArtikel does not catch
    // crHistoriekArtikel2 and the order of the tests is free. A new layout needs its own test
    // here.
    if (name == QLatin1String("crHistoriekArtikel"))
        return crHistoriekArtikel();
    if (name == QLatin1String("crHistoriekArtikel2"))
        return crHistoriekArtikel2();
    if (name == QLatin1String("crHistoriekKlant"))
        return crHistoriekKlant();
    if (name == QLatin1String("crHistoriekLeverancierTot"))
        return crHistoriekLeverancierTot();
    if (name == QLatin1String("crHistoriekOrdernr"))
        return crHistoriekOrdernr();
    if (name == QLatin1String("crHistoriekDatumOrdernr"))
        return crHistoriekDatumOrdernr();
    // An unknown or empty name ends in an exception, so a caller never gets an empty layout back.
    throw db::Error(3265, QStringLiteral("Onbekende lay-out ") + name);
}

} // namespace reportdefs
