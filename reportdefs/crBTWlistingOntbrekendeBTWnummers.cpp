/*
 * Builds two column lists of customers without a VAT number, one for the yearly listing and one
 * for the intra-Community listing. The fields are unbound, and nothing is selected or sorted here:
 * the rows print as they are supplied.
 */
#include "reportdefs/crBTWlistingOntbrekendeBTWnummers.h"

namespace reportdefs {

report::Definition crBTWlistingOntbrekendeBTWnummers()
{
    report::Definition d("crBTWlistingOntbrekendeBTWnummers", QStringLiteral("BTW-listing: klanten zonder BTW-nummer"));
    d.column("Naam", QStringLiteral("Naam"), 70, report::Format::Text, {}).grow();
    d.column("Refnr", QStringLiteral("Klantnr"), 20, report::Format::Text, {});
    d.column("Telefoonnr", QStringLiteral("Telefoon"), 35, report::Format::Text, {});
    d.column("ISOcode", QStringLiteral("Land"), 12, report::Format::Text, {});
    d.column("BTWnr", QStringLiteral("BTW-nr"), 35, report::Format::Text, {});
    d.reportFooter.height = 10;
    d.reportFooter.line(0, 2, d.page.bodyWidth());
    d.reportFooter.label(QStringLiteral("Aantal klanten:"), 0, 3, 45).bold();
    // The report counts the rows itself, so "Aantal" is no field to fill. It is left-aligned to
    // stand right behind its label, which ends at 45 mm.
    d.reportFooter.count("Aantal", 45, 3, 15).left().bold();
    return d;
}

report::Definition crKwartaallisting_Ontbrekende_BTWnrs()
{
    // This list has no customer number and no count at the end; its columns are wider and take 175
    // mm against 172 above.
    report::Definition d("crKwartaallisting_Ontbrekende_BTWnrs", QStringLiteral("Intracommunautaire listing: klanten zonder BTW-nummer"));
    d.column("Naam", QStringLiteral("Naam"), 80, report::Format::Text, {}).grow();
    d.column("Telefoonnr", QStringLiteral("Telefoon"), 40, report::Format::Text, {});
    d.column("ISOcode", QStringLiteral("Land"), 15, report::Format::Text, {});
    d.column("BTWnr", QStringLiteral("BTW-nr"), 40, report::Format::Text, {});
    return d;
}

} // namespace reportdefs
