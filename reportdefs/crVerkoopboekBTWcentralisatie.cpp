/*
 * Lays out the VAT centralisation of a journal: a period line, three columns, one group per VAT
 * code and totals at two levels. The group is added before its sums, since these refer to it by
 * index 0.
 */
#include "reportdefs/crVerkoopboekBTWcentralisatie.h"

namespace reportdefs {

report::Definition crVerkoopboekBTWcentralisatie()
{
    report::Definition d("crVerkoopboekBTWcentralisatie", QStringLiteral("Verkoopboek BTW-centralisatie"));
    d.reportHeader.height = 6;
    d.reportHeader.textObject(QStringLiteral("VanLabel"), 0, 1, 25, QStringLiteral("Van maand:"));
    d.reportHeader.textObject(QStringLiteral("Van"), 26, 1, 25);
    d.reportHeader.label(QStringLiteral("tot:"), 53, 1, 10);
    d.reportHeader.textObject(QStringLiteral("Tot"), 64, 1, 25);
    d.column("BTWcode", QStringLiteral("BTW-code"), 30);
    d.column("FACTUUR", QStringLiteral("Facturen"), 35, report::Format::Amount);
    d.column("CREDITNOTA", QStringLiteral("Creditnota's"), 35, report::Format::Amount);
    d.group(QStringLiteral("BTWcode"), QStringLiteral("{ado.BTWcode}"));
    d.groupSum(0, QStringLiteral("FACTUUR"));
    d.groupSum(0, QStringLiteral("CREDITNOTA"));
    // Just the first total gets the caption, as both belong to the same closing line.
    d.grandTotal(QStringLiteral("FACTUUR"), QStringLiteral("Totaal"));
    d.grandTotal(QStringLiteral("CREDITNOTA"));
    return d;
}

} // namespace reportdefs
