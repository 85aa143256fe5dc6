/*
 * Lists codes with their balances in a flat table without groups and closes with the sum of the
 * balances.
 */
#include "reportdefs/crFinancieleBarometer1.h"

namespace reportdefs {

report::Definition crFinancieleBarometer1()
{
    report::Definition d("crFinancieleBarometer1", QStringLiteral("Financi\u00eble barometer"));
    d.column("Code", QStringLiteral("Omschrijving"), 90);
    d.column("Saldo", QStringLiteral("Saldo"), 35, report::Format::Amount);
    d.grandTotal("Saldo", QStringLiteral("TOTAAL :"));
    return d;
}

} // namespace reportdefs
