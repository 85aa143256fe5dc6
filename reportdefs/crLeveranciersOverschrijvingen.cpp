/*
 * Builds three landscape layouts around supplier payments: a selection list, a control list of an
 * order's payments and the transfer order itself. The first two share the same supplier heading,
 * grouped on StrippedNaam, while the order is ungrouped and names the ordering party in its report
 * header. Only the selection list changes its appearance while printing, through a format callback
 * on the detail section.
 */
#include "reportdefs/crLeveranciersOverschrijvingen.h"

namespace reportdefs {

using report::Format;

report::Definition crLeveranciersOverschrijvingen1()
{
    report::Definition d("crLeveranciersOverschrijvingen1", QStringLiteral("Openstaande facturen leveranciers"));
    d.landscape();
    // The group breaks on StrippedNaam, while the heading shows Refnr and Naam.
    report::Group& g = d.group(QStringLiteral("Leverancier"), QStringLiteral("{ado.StrippedNaam}"));
    g.header.field("Refnr", "{ado.Refnr}", 0, 1, 20).bold();
    g.header.field("Naam", "{ado.Naam}", 22, 1, 90).bold();
    // Present by name but not printed: zero width and hidden. It keeps the group's key available
    // as an object of the heading.
    g.header.field("StrippedNaam", "{ado.StrippedNaam}", 0, 0, 0).hidden();
    d.column("Soort", QStringLiteral("S"), 6);
    d.column("Factuurnr", QStringLiteral("Factuurnr"), 22, Format::Number);
    d.column("Datum", QStringLiteral("Datum"), 22, Format::Date);
    d.column("Vervaldag", QStringLiteral("Vervaldag"), 22, Format::Date);
    d.column("Info", QStringLiteral("Mededeling"), 80).grow();
    d.column("Bedrag", QStringLiteral("Bedrag"), 28, Format::Amount);
    d.column("Betaald", QStringLiteral("Betaald"), 28, Format::Amount).zeroBlank();
    d.column("Vervallen", QStringLiteral("Vervallen"), 18, Format::Number, QStringLiteral("{ado.Vervallen}"));
    d.column("Selectie", QStringLiteral("Sel."), 10, Format::Boolean);
    // Each line's own choice, both ways, so one line's bold never carries to the next.
    d.details.onFormat = [](report::FormatContext& f) {
        // Read through the report object, so the Selectie column has to stay in the layout under
        // this name even though its value also prints.
        const bool on = f.objectValue(QStringLiteral("Selectie")).toBool();
        // These names must match the column names declared above; a new column stays out of the
        // bold marking until it is added here. Selectie itself is left out on purpose of the list,
        // as it only drives the choice.
        for (const char* n : {"Soort", "Factuurnr", "Datum", "Vervaldag", "Info", "Bedrag", "Betaald", "Vervallen"})
            f.setBold(QString::fromLatin1(n), on);
    };
    return d;
}

report::Definition crLeveranciersOverschrijvingen4()
{
    report::Definition d("crLeveranciersOverschrijvingen4", QStringLiteral("SEPA-overschrijvingen: finale controlelijst"));
    d.landscape();
    // Same group key and heading as in the selection list, so a supplier appears in the same way
    // in both; a change to one heading belongs in the other too.
    report::Group& g = d.group(QStringLiteral("Leverancier"), QStringLiteral("{ado.StrippedNaam}"));
    g.header.field("Refnr", "{ado.Refnr}", 0, 1, 20).bold();
    g.header.field("Naam", "{ado.Naam}", 22, 1, 90).bold();
    g.header.field("StrippedNaam", "{ado.StrippedNaam}", 0, 0, 0).hidden();
    d.column("Soort", QStringLiteral("S"), 6);
    d.column("Factuurnr", QStringLiteral("Factuurnr"), 22, Format::Number);
    d.column("Vervaldag", QStringLiteral("Vervaldag"), 22, Format::Date);
    d.column("IBAN", QStringLiteral("IBAN"), 55, Format::Text, QStringLiteral("{ado.IBAN}"));
    d.column("BIC", QStringLiteral("BIC"), 25, Format::Text, QStringLiteral("{ado.BIC}"));
    d.column("Info", QStringLiteral("Mededeling"), 60).grow();
    d.column("InstructionPriority", QStringLiteral("Prior"), 12, Format::Boolean);
    d.column("ExecutionDate", QStringLiteral("Uitvoer.datum"), 22, Format::Date);
    d.column("Bedrag", QStringLiteral("Bedrag"), 28, Format::Amount);
    // The only total of this list: there are no sums per supplier, just the amount of the whole
    // order.
    d.grandTotal(QStringLiteral("Bedrag"), QStringLiteral("Totaal van de opdracht"));
    return d;
}

report::Definition crLeveranciersOverschrijvingen()
{
    report::Definition d("crLeveranciersOverschrijvingen", QStringLiteral("Overschrijvingsopdracht"));
    d.landscape();
    d.reportHeader.height = 8;
    d.reportHeader.label(QStringLiteral("Opdrachtgever:"), 0, 1, 30).bold();
    // A second text object for the dossier name, beside the standard Dossiernaam, so whoever fills
    // the layout has to set both.
    d.reportHeader.textObject(QStringLiteral("Dossiernaam2"), 30, 1, 90);
    d.reportHeader.label(QStringLiteral("Rekening:"), 125, 1, 22).bold();
    // The account of the ordering party. The Banknr column below is the account on the transfer
    // line.
    d.reportHeader.textObject(QStringLiteral("Banknr"), 147, 1, 40);
    d.column("Refnr", QStringLiteral("Nr"), 18, Format::Number);
    d.column("Naam", QStringLiteral("Naam"), 60);
    d.column("Banknr", QStringLiteral("Rekening"), 32);
    d.column("Saldo", QStringLiteral("Bedrag"), 28, Format::Amount);
    d.column("Info", QStringLiteral("Mededeling"), 70).grow();
    d.column("Factuurnr", QStringLiteral("Facturen"), 50).grow();
    // The total runs over Saldo, the field behind the column headed "Bedrag"; this layout has no
    // field called Bedrag.
    d.grandTotal(QStringLiteral("Saldo"), QStringLiteral("Totaal"));
    return d;
}

} // namespace reportdefs
