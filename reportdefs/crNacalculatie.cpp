/*
 * Builds a layout with two nested groups, cost centre outside and account inside, over debit and
 * credit lines. The order of the two group calls fixes the levels: 0 is the cost centre and 1 the
 * account, and groupSum addresses them by that number. The result in the cost centre's footer is
 * not a field of the data; a format callback works it out from the two sums of level 0.
 */
#include "reportdefs/crNacalculatie.h"

#include "platform/report/Format.h"

namespace reportdefs {

using report::Format;

report::Definition crNacalculatie()
{
    report::Definition d("crNacalculatie", QStringLiteral("Nacalculatie per kostenplaats"));
    d.reportHeader.height = 6;
    d.reportHeader.textObject("lblVanMaand", 0, 0, 20, QStringLiteral("Van maand:"));
    d.reportHeader.textObject("TxtVanMaand", 20, 0, 16);
    d.reportHeader.label(QStringLiteral("Tot maand:"), 40, 0, 18);
    d.reportHeader.textObject("TxtTotMaand", 58, 0, 16);
    d.column("Datum", QStringLiteral("Datum"), 19, Format::Date);
    d.column("Volgnr", QStringLiteral("Stuk"), 20);
    d.column("Refnr", QStringLiteral("Refnr"), 12).right();
    d.column("Naam", QStringLiteral("Naam / omschrijving"), 62);
    d.column("Debet", QStringLiteral("Debet"), 26, Format::Amount).zeroBlank();
    d.column("Credit", QStringLiteral("Credit"), 26, Format::Amount).zeroBlank();

    // Section6 and Section7: the cost centre, its totals and its result; the window starts a new
    // page after Section7 (newPageBefore) unless only the totals are printed.
    report::Group& kp = d.group("Kostenplaats", "{ado.KostenplaatsCode}");
    kp.header.height = 7;
    kp.header.keepWithNext = true;
    kp.header.field("KostenplaatsCode", "{ado.KostenplaatsCode}", 0, 1.5, 25).bold().size(10);
    kp.header.field("KostenplaatsenOmschrijving", "{ado.KostenplaatsenOmschrijving}", 27, 1.5, 140).bold().size(10);
    // Section8 and Section9: the account.
    report::Group& acc = d.group("Rekening", "{ado.Rekeningnr}");
    // The account heading starts 4 in from the left, which sets it off from the cost centre
    // heading at 0.
    acc.header.keepWithNext = true;
    acc.header.field("Rekeningnr", "{ado.Rekeningnr}", 4, 0.8, 20).bold();
    acc.header.field("Omschrijving", "{ado.Omschrijving}", 26, 0.8, 110).bold();

    // Level 1, the account. Swapping the two group calls above would put these sums under the
    // wrong heading without any error.
    d.groupSum(1, "Debet");
    d.groupSum(1, "Credit");
    acc.footer.label(QStringLiteral("Totaal rekening"), d.columnX("Naam"), 1.2, 50);
    d.groupSum(0, "Debet");
    d.groupSum(0, "Credit");
    // Room for two rows: the totals at 1.2 and the result at 6.2.
    kp.footer.height = 12;
    kp.footer.label(QStringLiteral("Totaal kostenplaats"), d.columnX("Naam"), 1.2, 50).bold();
    kp.footer.label(QStringLiteral("Resultaat (credit - debet)"), d.columnX("Naam"), 6.2, 60).bold();
    // Created without a text; the callback below fills it by this name for the footer being
    // printed.
    kp.footer.textObject("Resultaat", d.columnX("Credit"), 6.2, d.columnWidth("Credit")).bold().right();
    kp.footer.onFormat = [](report::FormatContext& c) {
        // Debet_Som0 and Credit_Som0 are the objects made by the groupSum calls for level 0. With
        // 1500 credit and 1200 debit the result is 300; with the amounts reversed it is -300.
        const double r = c.objectValue(QStringLiteral("Credit_Som0")).toDouble() - c.objectValue(QStringLiteral("Debet_Som0")).toDouble();
        c.setText(QStringLiteral("Resultaat"), report::formatAmount(r));
    };

    d.grandTotal("Debet", QStringLiteral("Totaal"));
    // No label here, because the call for Debet already puts "Totaal" on the same total line.
    d.grandTotal("Credit");
    return d;
}

} // namespace reportdefs
