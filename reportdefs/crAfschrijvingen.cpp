/*
 * Builds the depreciation printout as a landscape definition: a fiscal-year line in the report
 * header, a group per account, the investments as rows below it, and the depreciation amount
 * summed per account and over the whole report. Nothing is calculated here; the rows come in
 * through the {ado...} fields and the year through the text object "Boekjaar".
 */
#include "reportdefs/crAfschrijvingen.h"

namespace reportdefs {

using report::Format;

report::Definition crAfschrijvingen()
{
    report::Definition d("crAfschrijvingen", QStringLiteral("Afschrijvingen"));
    d.landscape();
    d.reportHeader.height = 6;
    d.reportHeader.label(QStringLiteral("Boekjaar:"), 0, 0, 20).bold();
    d.reportHeader.textObject("Boekjaar", 22, 0, 30).bold();
    report::Group& g = d.group("Rekening", "{ado.Rekeningnr}");
    g.header.keepWithNext = true;
    g.header.field("Rekeningnr", "{ado.Rekeningnr}", 0, 0.5, 22).bold();
    g.header.field("RekeningenOmschrijving", "{ado.RekeningenOmschrijving}", 24, 0.5, 120).bold();
    d.column("Omschrijving", QStringLiteral("Investering"), 50);
    d.column("Aanschafboekjaar", QStringLiteral("Jaar"), 12, Format::Number);
    d.column("Methode", QStringLiteral("Methode"), 20);
    d.column("AantalJaar", QStringLiteral("Jaren"), 12, Format::Number);
    d.column("Percentage", QStringLiteral("%"), 12, Format::Number);
    d.column("Aanschafwaarde", QStringLiteral("Aanschafwaarde"), 26, Format::Amount);
    d.column("Boekwaarde", QStringLiteral("Boekwaarde"), 26, Format::Amount);
    d.column("Afschrijvingswaarde", QStringLiteral("Afschrijving"), 26, Format::Amount);
    d.column("Restwaarde", QStringLiteral("Restwaarde"), 26, Format::Amount);
    d.column("BoekjarenBoekjaar", QStringLiteral("Fact.jaar"), 14, Format::Number);
    d.column("Factuurnr", QStringLiteral("Factuur"), 14, Format::Number);
    // The 0 picks the group "Rekening" added above, so that group has to exist before this call.
    // The other amount columns get no sum.
    d.groupSum(0, "Afschrijvingswaarde");
    d.grandTotal("Afschrijvingswaarde", QStringLiteral("Totaal"));
    return d;
}

} // namespace reportdefs
