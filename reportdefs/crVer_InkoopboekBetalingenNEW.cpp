/*
 * Lays out the landscape list of invoices and their payments: a line with the selected period,
 * twelve columns and two grand totals. The period captions and values are named text objects, so
 * they can be replaced after the definition is built.
 */
#include "reportdefs/crVer_InkoopboekBetalingenNEW.h"

namespace reportdefs {

using report::Format;

report::Definition crVer_InkoopboekBetalingenNEW()
{
    report::Definition d("crVer_InkoopboekBetalingenNEW", QStringLiteral("Betalingen"));
    d.landscape();
    d.reportHeader.height = 6;
    d.reportHeader.textObject(kRangeLabel, 0, 1, 35, QStringLiteral("Van maand:"));
    d.reportHeader.textObject(kRangeVan, 36, 1, 25);
    d.reportHeader.textObject(kRangeTotLabel, 63, 1, 10, QStringLiteral("tot:"));
    d.reportHeader.textObject(kRangeTot, 74, 1, 25);
    // The column widths add up to 251; keep that sum in mind when widening one.
    d.column("Soort", QStringLiteral("S"), 6);
    d.column("Factuurnr", QStringLiteral("Factuurnr"), 18, Format::Text);
    d.column("Datum", QStringLiteral("Datum"), 20, Format::Date);
    d.column("Vervaldag", QStringLiteral("Vervaldag"), 20, Format::Date);
    d.column("Refnr", QStringLiteral("Refnr"), 14, Format::Text);
    d.column("Naam", QStringLiteral("Naam"), 56);
    d.column("Bedrag", QStringLiteral("Bedrag"), 26, Format::Amount);
    d.column("Openst", QStringLiteral("Open"), 9);
    d.column("DatumBetaald", QStringLiteral("Betaald op"), 22, Format::Date);
    d.column("Code", QStringLiteral("Dagboek"), 18);
    d.column("Volgnr", QStringLiteral("Volgnr"), 16, Format::Text);
    d.column("BedragBetaald", QStringLiteral("Betaald"), 26, Format::Amount);
    // Adding up Bedrag relies on the invoice amount standing on its first row alone: 100 paid in
    // two parts must count as 100, not 200.
    d.grandTotal("Bedrag", QStringLiteral("Totaal"));
    d.grandTotal("BedragBetaald");
    return d;
}

} // namespace reportdefs
