/*
 * Builds the landscape layout of document lines grouped by cost centre. The columns are declared
 * first, because the group footer and report footer take their positions from columnX and
 * columnWidth. Both footers sum helper fields of the data instead of the printed amount columns,
 * so their figures depend on the query filling those fields.
 */
#include "reportdefs/crKostenplaatsen1.h"

namespace reportdefs {

using report::Format;

report::Definition crKostenplaatsen1()
{
    report::Definition d("crKostenplaatsen1", QStringLiteral("Lijst per kostenplaats"));
    d.landscape();
    d.reportHeader.height = 6;
    d.reportHeader.textObject("lblVanDatum", 0, 0, 20, QStringLiteral("Van datum:"));
    d.reportHeader.textObject("TxtVanDatum", 20, 0, 20);
    d.reportHeader.label(QStringLiteral("Tot datum:"), 44, 0, 18);
    d.reportHeader.textObject("TxtTotDatum", 62, 0, 20);
    d.column("Refnr", QStringLiteral("Refnr"), 12).right();
    d.column("Naam", QStringLiteral("Naam"), 45);
    d.column("Datum", QStringLiteral("Datum"), 19, Format::Date);
    d.column("Factuurnr", QStringLiteral("Factuurnr"), 16).right();
    d.column("Rekeningnr", QStringLiteral("Rekening"), 16);
    d.column("RekeningenOmschrijving", QStringLiteral("Omschrijving"), 40);
    d.column("Info", QStringLiteral("Info"), 40);
    d.column("Bedrag", QStringLiteral("Bedrag"), 22, Format::Amount);
    d.column("Betaald", QStringLiteral("Betaald"), 22, Format::Amount);
    d.column("DatumBetaald", QStringLiteral("Betaald op"), 19, Format::Date);

    // Section6 and Section7: the cost centre's heading and its totals.
    report::Group& g = d.group("Kostenplaats", "{ado.KostenplaatsCode}");
    g.header.keepWithNext = true;
    g.header.field("KostenplaatsCode", "{ado.KostenplaatsCode}", 0, 0.8, 25).bold();
    g.header.field("KostenplaatsenOmschrijving", "{ado.KostenplaatsenOmschrijving}", 27, 0.8, 150).bold();
    // Start and width of the two amount columns, shared by both footers. The rule above the totals
    // spans 22 + columnGap + 22, so it follows along when a column width changes.
    const double xb = d.columnX("Bedrag"), wb = d.columnWidth("Bedrag");
    const double xp = d.columnX("Betaald"), wp = d.columnWidth("Betaald");
    g.footer.height = 6.5;
    g.footer.line(xb, 0.6, wb + d.columnGap + wp);
    g.footer.label(QStringLiteral("Totaal kostenplaats"), d.columnX("Info"), 1.2, 40).bold();
    // A document of 100 booked on two accounts of this centre prints 100 on both lines;
    // BedragKostenplaats holds 100 and 0, so the sum stays 100 where Bedrag would give 200.
    g.footer.sum("Bedrag_Kostenplaats", "{ado.BedragKostenplaats}", xb, 1.2, wb).amount().bold();
    g.footer.sum("Betaald_Kostenplaats", "{ado.BetaaldKostenplaats}", xp, 1.2, wp).amount().bold();

    // Section4: every document once, whatever the cost centres it is listed under.
    d.reportFooter.height = 9.5;
    d.reportFooter.line(xb, 1.0, wb + d.columnGap + wp);
    d.reportFooter.label(QStringLiteral("Totaal"), d.columnX("Info"), 1.8, 40).bold();
    // The centre totals need not add up to this one: a document of 100 under two centres counts
    // 100 in each, but only 100 here.
    d.reportFooter.sum("Bedrag_Totaal", "{ado.BedragLijst}", xb, 1.8, wb).amount().bold();
    d.reportFooter.sum("Betaald_Totaal", "{ado.BetaaldLijst}", xp, 1.8, wp).amount().bold();
    return d;
}

} // namespace reportdefs
