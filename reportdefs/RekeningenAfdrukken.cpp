/*
 * Builds the layout of a landscape account list: one detail row per account, nested under three
 * group levels, with a count at the end. The columns are added first, then the groups from
 * outermost to innermost through levelHeader, which gives each header a handler that decides at
 * print time whether it shows. Data comes in only through the field names, so these must match the
 * columns of the rows supplied.
 */
#include "reportdefs/RekeningenAfdrukken.h"

namespace reportdefs {

using report::Format;

namespace {

// An empty value stays blank instead of turning into "0 n.v.t.", which is kept for a stored 0. A
// code outside 0 to 2 prints as it stands, so 7 gives "7".
QString domein(const db::Value& v)
{
    if (v.isNullOrEmpty())
        return {};
    switch (v.toInt()) {
    case 0: return QStringLiteral("0 n.v.t.");
    case 1: return QStringLiteral("1 verkoop");
    case 2: return QStringLiteral("2 inkoop");
    default: return v.toString();
    }
}

// A header line "Klasse 6  Kosten", left out for accounts without that level.
void levelHeader(report::Group& g, const QString& caption, const QString& codeField, const QString& descField,
                 double indent, double codeWidth)
{
    g.header.height = 5.2;
    g.header.keepWithNext = true;
    g.header.label(caption, indent, 0.8, 18).bold();
    // For Groep, with indent 4 and codeWidth 8, the code runs from 22 to 30 and the description
    // starts at 31.
    g.header.field(codeField, QStringLiteral("{ado.%1}").arg(codeField), indent + 18, 0.8, codeWidth).bold();
    g.header.field(descField, QStringLiteral("{ado.%1}").arg(descField), indent + 19 + codeWidth, 0.8, 180).bold();
    // Runs while the report is being formatted, long after this call has returned, so codeField is
    // captured by value. A code of only spaces counts as empty.
    g.header.onFormat = [codeField](report::FormatContext& c) {
        c.suppress = c.objectValue(codeField).toString().trimmed().isEmpty();
    };
}

} // namespace

report::Definition crRekeningenAfdrukken()
{
    report::Definition d("crRekeningenAfdrukken", QStringLiteral("Rekeningstelsel"));
    d.landscape();
    d.column("Rekeningnr", QStringLiteral("Rekeningnr"), 19, Format::Text, {});
    d.column("Omschrijving", QStringLiteral("Omschrijving"), 66, Format::Text, {}).grow();
    d.column("Domein", QStringLiteral("Domein"), 18, Format::Text, {}).as(domein);
    d.column("KlasseKolom", QStringLiteral("Klasse"), 12, Format::Text, "{ado.Klasse}");
    d.column("GroepKolom", QStringLiteral("Groep"), 11, Format::Text, "{ado.Groep}");
    d.column("SubgroepKolom", QStringLiteral("Subgr."), 11, Format::Text, "{ado.Subgroep}");
    d.column("BTWcodes_VerkoopBTWcode", QStringLiteral("BTW verk."), 18, Format::Text, {});
    d.column("BTWsysteemCode", QStringLiteral("Stelsel"), 13, Format::Text, {});
    d.column("BTWcodes_InkoopBTWcode", QStringLiteral("BTW ink."), 15, Format::Text, {});
    d.columnGap = 5;                         // a right-aligned number before a left-aligned text
    d.column("Percent_Aftrekbaar", QStringLiteral("Aftrekb. %"), 18, Format::Number, {});
    d.columnGap = 2;
    d.column("Rooster_Factuur", QStringLiteral("Rooster F"), 16, Format::Text, {});
    d.column("Rooster_Creditnota", QStringLiteral("Rooster CN"), 19, Format::Text, {});

    // The codes of the level columns repeat those of the headers; the fields the window points
    // at their columns are in the headers.
    levelHeader(d.group("Klasse", "{ado.Klasse}"), QStringLiteral("Klasse"), "Klasse", "RekeningKlassenOmschrijving", 0, 6);
    levelHeader(d.group("Groep", "{ado.Groep}"), QStringLiteral("Groep"), "Groep", "RekeningGroepenOmschrijving", 4, 8);
    levelHeader(d.group("Subgroep", "{ado.Subgroep}"), QStringLiteral("Subgroep"), "Subgroep", "RekeningSubgroepenOmschrijving", 8, 10);
    // groups[0] is the class level because it was added first. This must follow levelHeader, which
    // sets height 5.2 and y 0.8; the larger values leave white space above each new class.
    d.groups[0].header.height = 7;
    for (auto& it : d.groups[0].header.items)
        it.y = 2.5;

    d.reportFooter.height = 10;
    d.reportFooter.line(0, 2, d.page.bodyWidth());
    d.reportFooter.label(QStringLiteral("Aantal rekeningen:"), 0, 3, 40).bold();
    d.reportFooter.count("Aantal", 40, 3, 15).left().bold();
    return d;
}

} // namespace reportdefs
