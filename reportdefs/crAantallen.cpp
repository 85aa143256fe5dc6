/*
 * Builds the quantity reports and the text of their quantity fields. Three of them start from
 * base, which sets the title and a period line, and then add columns and, except for the invoice
 * list, a group with sums. The fourth is a subreport that crAantallenKlant embeds in its report
 * footer. Quantities, both in rows and in sums, go through AantalTekst, which asks AantalDecimalen
 * how many decimals the value needs.
 */
#include "reportdefs/crAantallen.h"

#include "platform/report/Format.h"

#include <cmath>

namespace reportdefs {

using report::Format;

int AantalDecimalen(const db::Value& aantal)
{
    if (aantal.isNullOrEmpty())
        return 2;
    // Fifteen significant digits hide binary rounding noise and drop trailing zeros: 0.1 + 0.2
    // becomes "0.3", not a string of seventeen decimals.
    const QString t = QString::number(std::abs(aantal.toDouble()), 'g', 15);
    const int dot = t.indexOf(QLatin1Char('.'));
    // Whole numbers have no point, and in exponent form, such as "1e-05", the length says nothing
    // about the decimals; both get 2.
    if (dot < 0 || t.contains(QLatin1Char('e')))
        return 2;
    // Counts the characters after the point: "12.345" has size 6 and its point at 2, so 6 - 2 - 1
    // = 3. For "0.3" the count is 1, which is raised to 2.
    return std::max(2, int(t.size()) - dot - 1);
}

// The decimals are chosen per value, so 2 and 1.125 in one column print with two and three
// decimals. An empty quantity prints as nothing, not as zero.
QString AantalTekst(const db::Value& aantal)
{
    return aantal.isNullOrEmpty() ? QString() : report::formatNumber(aantal.toDouble(), AantalDecimalen(aantal));
}

namespace {

report::Definition base(const char* name)
{
    report::Definition d(QString::fromLatin1(name), QStringLiteral("Aantallen"));
    d.reportHeader.height = 6;
    d.reportHeader.textObject(QStringLiteral("Periode"), 0, 0, d.page.bodyWidth());
    return d;
}

report::Item& aantal(report::Definition& d)
{
    return d.column("Aantal", QStringLiteral("Aantal"), 22, Format::Number).right().as(AantalTekst);
}

} // namespace

report::Definition crAantallenFactuur()
{
    report::Definition d = base("crAantallenFactuur");
    d.column("Factuurnr", QStringLiteral("Factuurnr"), 18);
    d.column("Datum", QStringLiteral("Datum"), 20, Format::Date).date();
    d.column("Refnr", QStringLiteral("Nummer"), 14);
    d.column("Naam", QStringLiteral("Naam"), 55).grow();
    aantal(d);
    d.column("Gewicht", QStringLiteral("Gewicht"), 22, Format::Number).number(-1);
    d.column("Code", QStringLiteral("Soort"), 18);
    return d;
}

// Prints one line per kind code. The details have no height, so the group footers carry the
// output; the columns are still needed, because the footers take their positions from columnX.
report::Definition crAantallenCodesGrouped()
{
    report::Definition d(QStringLiteral("crAantallenCodesGrouped"), QString(), false);
    d.details.height = 0;
    d.reportHeader.height = 5;
    d.reportHeader.label(QStringLiteral("Per soort"), 0, 0, 40).bold();
    d.column("Code", QStringLiteral("Soort"), 20);
    d.column("Aantal", QStringLiteral("Aantal"), 22, Format::Number).right().as(AantalTekst);
    d.column("Gewicht", QStringLiteral("Gewicht"), 22, Format::Number).number(-1);
    // The result of find is used unchecked, so the column "Code" has to be added before this line
    // and keep that name.
    d.find(QStringLiteral("Code"))->w = 20;
    report::Group& g = d.group(QStringLiteral("Soort"), QStringLiteral("{ado.Code}"));
    g.header.height = 0;
    g.footer.height = 4.5;
    g.footer.field(QStringLiteral("GroepCode"), QStringLiteral("{ado.Code}"), d.columnX("Code"), 0, 20);
    // The decimals follow the total, not the rows: 1.25 + 1.125 gives 2.375 with three decimals,
    // while 1.125 + 0.875 gives 2 with two.
    g.footer.sum(QStringLiteral("SomAantal"), QStringLiteral("{ado.Aantal}"), d.columnX("Aantal"), 0, 22).right().as(AantalTekst);
    g.footer.sum(QStringLiteral("SomGewicht"), QStringLiteral("{ado.Gewicht}"), d.columnX("Gewicht"), 0, 22).number(-1);
    // The refnr the main report passes; not shown.
    d.details.field(QStringLiteral("Refnr"), QStringLiteral("{ado.Refnr}"), 0, 0, 0);
    return d;
}

// Lists the rows per party and closes each party with a footer line that repeats its number and
// name beside the sums. The footer positions come from columnX, so the columns have to be added
// before the group is filled.
report::Definition crAantallenKlant()
{
    report::Definition d = base("crAantallenKlant");
    d.column("Refnr", QStringLiteral("Nummer"), 14);
    d.column("Naam", QStringLiteral("Naam"), 50).grow();
    d.column("Factuurnr", QStringLiteral("Factuurnr"), 18);
    d.column("Datum", QStringLiteral("Datum"), 20, Format::Date).date();
    aantal(d);
    d.column("Gewicht", QStringLiteral("Gewicht"), 22, Format::Number).number(-1);
    d.column("Code", QStringLiteral("Soort"), 18);
    d.details.field(QStringLiteral("StrippedNaam"), QStringLiteral("{ado.StrippedNaam}"), 0, 0, 0);
    report::Group& g = d.group(QStringLiteral("Partij"), QStringLiteral("{ado.Refnr}"));
    g.header.height = 0;
    g.footer.height = 4.5;
    g.footer.field(QStringLiteral("GroepRefnr"), QStringLiteral("{ado.Refnr}"), d.columnX("Refnr"), 0, 14);
    g.footer.field(QStringLiteral("GroepNaam"), QStringLiteral("{ado.Naam}"), d.columnX("Naam"), 0, 50);
    g.footer.sum(QStringLiteral("SomAantal"), QStringLiteral("{ado.Aantal}"), d.columnX("Aantal"), 0, 22).right().as(AantalTekst);
    g.footer.sum(QStringLiteral("SomGewicht"), QStringLiteral("{ado.Gewicht}"), d.columnX("Gewicht"), 0, 22).number(-1);
    d.reportFooter.height = 4;
    // Places the subreport by name; the next line supplies its definition under that same name, so
    // both strings must stay equal. It stands in the report footer and gets no link fields, so its
    // totals are not tied to one party.
    d.reportFooter.subreport(QStringLiteral("crAantallenCodesGrouped"), 0, 0);
    d.subreport(QStringLiteral("crAantallenCodesGrouped"), crAantallenCodesGrouped(), QString(), QString());
    return d;
}

report::Definition crAantallenRekeningnr()
{
    report::Definition d = base("crAantallenRekeningnr");
    d.landscape();
    d.column("Refnr", QStringLiteral("Nummer"), 14);
    d.column("Naam", QStringLiteral("Naam"), 55).grow();
    d.column("Factuurnr", QStringLiteral("Factuurnr"), 18);
    d.column("Datum", QStringLiteral("Datum"), 20, Format::Date).date();
    aantal(d);
    d.column("Eenheid", QStringLiteral("Eenheid"), 18);
    d.column("Bedrag", QStringLiteral("Bedrag"), 24, Format::Amount).amount(2);
    // The account number and description stand in the group header only and have no column, so
    // they are not repeated on each row.
    report::Group& g = d.group(QStringLiteral("Rekening"), QStringLiteral("{ado.Rekeningnr}"));
    g.header.height = 5;
    g.header.field(QStringLiteral("Rekeningnr"), QStringLiteral("{ado.Rekeningnr}"), 0, 0.5, 25).bold();
    g.header.field(QStringLiteral("Omschrijving"), QStringLiteral("{ado.Omschrijving}"), 27, 0.5, 90).bold();
    g.footer.height = 4.5;
    g.footer.sum(QStringLiteral("SomAantal"), QStringLiteral("{ado.Aantal}"), d.columnX("Aantal"), 0, 22).right().as(AantalTekst);
    g.footer.sum(QStringLiteral("SomBedrag"), QStringLiteral("{ado.Bedrag}"), d.columnX("Bedrag"), 0, 24).amount(2);
    return d;
}

} // namespace reportdefs
