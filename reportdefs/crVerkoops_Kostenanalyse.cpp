/*
 * Lays out two amount reports: an analysis per account, and the monthly turnovers with the
 * previous year beside them. The caller chooses the number of decimals, which goes to the columns
 * and the grand totals alike so that a total reads like the amounts above it.
 */
#include "reportdefs/crVerkoops_Kostenanalyse.h"

namespace reportdefs {

using report::Format;

report::Definition crVerkoops_Kostenanalyse(int decimals)
{
    report::Definition d("crVerkoops_Kostenanalyse", QStringLiteral("Verkoopsanalyse"));
    d.reportHeader.height = 6;
    d.reportHeader.textObject(VanMaandLabelText, 0, 0, 22, QStringLiteral("Van maand:")).bold();
    d.reportHeader.textObject(VanMaandText, 24, 0, 18);
    d.reportHeader.label(QStringLiteral("Tot maand:"), 46, 0, 22).bold();
    d.reportHeader.textObject(TotMaandText, 70, 0, 18);
    d.column("Rekeningnr", QStringLiteral("Rekeningnr"), 25);
    d.column("Omschrijving", QStringLiteral("Omschrijving"), 95).grow();
    d.column("Bedrag", QStringLiteral("Bedrag"), 35, Format::Amount).amount(decimals);
    d.grandTotal("Bedrag", QStringLiteral("Totaal")).amount(decimals);
    return d;
}

report::Definition crMaandomzetten1(int decimals)
{
    report::Definition d("crMaandomzetten1", QStringLiteral("Maandomzetten"));
    d.landscape();
    const char* amounts[] = {"Omzet", "Inkopen", "Kosten"};
    d.column("Boekmaand", QStringLiteral("Maand"), 18);
    for (const char* a : amounts)
        d.column(QLatin1String(a), QLatin1String(a), 30, Format::Amount).amount(decimals);
    d.column("Boekmaand1", QStringLiteral("Vorig jaar"), 22);
    // The field name gets the suffix 1 but the caption does not: Omzet1 is headed Omzet again, and
    // the column "Vorig jaar" before it tells the two years apart.
    for (const char* a : amounts)
        d.column(QLatin1String(a) + QStringLiteral("1"), QLatin1String(a), 30, Format::Amount).amount(decimals);
    // Kept out of the loop below because it alone carries the caption of the totals line.
    d.grandTotal("Omzet", QStringLiteral("Totalen:")).amount(decimals);
    for (const char* a : {"Inkopen", "Kosten", "Omzet1", "Inkopen1", "Kosten1"})
        d.grandTotal(QLatin1String(a)).amount(decimals);
    return d;
}

} // namespace reportdefs
