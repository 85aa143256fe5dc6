/*
 * Builds a plain list with a code and a description per line, closed by a ruled footer that counts
 * the lines.
 */
#include "reportdefs/crKostenplaatsenAfdrukken.h"

namespace reportdefs {

report::Definition crKostenplaatsenAfdrukken()
{
    report::Definition d("crKostenplaatsenAfdrukken", QStringLiteral("Kostenplaatsen"));
    // Both columns get an empty source, which leaves them unbound instead of tied to an {ado...}
    // field.
    d.column("Kostenplaatscode", QStringLiteral("Code"), 40, report::Format::Text, {});
    d.column("Omschrijving", QStringLiteral("Omschrijving"), 90, report::Format::Text, {}).grow();
    d.reportFooter.height = 10;
    d.reportFooter.line(0, 2, d.page.bodyWidth());
    d.reportFooter.label(QStringLiteral("Aantal kostenplaatsen:"), 0, 3, 45).bold();
    d.reportFooter.count("Aantal", 45, 3, 15).left().bold();
    return d;
}

} // namespace reportdefs
