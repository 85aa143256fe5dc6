/*
 * Builds the printouts about a customer or supplier: an account statement, a full data sheet and a
 * barcode label. The statement is a columned list grouped by party. The sheet and the label
 * declare no columns and place their fields straight in the detail section, so positions and
 * section heights have to be kept in step by hand.
 */
#include "reportdefs/crPartijen.h"

namespace reportdefs {

report::Definition crRekeningenPartij()
{
    report::Definition d("crRekeningenPartij", QStringLiteral("Rekeningen"));
    d.reportHeader.height = 6;
    d.reportHeader.label(QStringLiteral("Tot maand:"), 0, 0, 20).bold();
    // "VOLLEDIG" prints as it stands unless the caller puts a month in this object.
    d.reportHeader.textObject("TotMaand", 22, 0, 40, QStringLiteral("VOLLEDIG"));
    report::Group& g = d.group("Partij", "{ado.Refnr}");
    g.header.field("Refnr", "{ado.Refnr}", 0, 0, 15).left().bold();
    g.header.field("Naam", "{ado.Naam}", 17, 0, 100).bold();
    d.column("Soort", QStringLiteral("S"), 6);
    d.column("Factuurnr", QStringLiteral("Nr"), 16, report::Format::Number);
    d.column("Datum", QStringLiteral("Datum"), 20, report::Format::Date);
    d.column("Vervaldag", QStringLiteral("Vervaldag"), 20, report::Format::Date);
    d.column("Bedrag", QStringLiteral("Bedrag"), 24, report::Format::Amount).zeroBlank();
    d.column("Openst", QStringLiteral("O"), 5);
    d.column("Betaald", QStringLiteral("Betaald"), 24, report::Format::Amount).zeroBlank();
    d.column("Datum_betaald", QStringLiteral("Betaald op"), 20, report::Format::Date);
    d.column("Code", QStringLiteral("Dagboek"), 16);
    d.column("Volgnr", QStringLiteral("Volgnr"), 12, report::Format::Number);
    // Both sums belong to the party group; the statement has no total over several parties.
    d.groupSum(0, "Bedrag");
    d.groupSum(0, "Betaald");
    return d;
}

report::Definition crVolledigeLijst()
{
    report::Definition d("crVolledigeLijst", QStringLiteral("Volledige lijst"));
    d.details.height = 30;
    auto& s = d.details;
    struct Line { const char* label; const char* field; double x, y; };
    // Two blocks, at x 0 and 95, with six rows 4.5 apart. The last row starts at 22.5 and so stays
    // above the rule at 28.
    const Line lines[] = {
        {"Nr:", "Refnr", 0, 0}, {"Naam:", "Naam", 0, 4.5}, {"Adres:", "Adres", 0, 9}, {"", "Woonplaats", 0, 13.5},
        {"BTW-nr:", "BTWnr", 0, 18}, {"Info:", "Info", 0, 22.5}, {"Telefoonnr:", "Telefoonnr", 95, 0},
        {"Faxnr:", "Faxnr", 95, 4.5}, {"GSM nr:", "GSMnr", 95, 9}, {"e-mail:", "eMail", 95, 13.5},
        {"Banknr:", "Banknr", 95, 18}, {"IBAN / BIC:", "IBAN", 95, 22.5},
    };
    for (const Line& l : lines) {
        s.label(QString::fromUtf8(l.label), l.x, l.y, 22);
        // The name serves as object name and as data field: "Naam" becomes {ado.Naam}. An entry
        // must therefore be spelled like its column in the data. The value starts 23 after its
        // label, which is 22 wide, so the right block's values begin at 118.
        s.field(QString::fromLatin1(l.field), QStringLiteral("{ado.%1}").arg(QString::fromLatin1(l.field)), l.x + 23, l.y, 65);
    }
    // BIC shares the row labelled "IBAN / BIC:" and starts at 168, which is 50 past the start of
    // the IBAN value. It is placed separately because the table holds one field per label.
    s.field("BIC", "{ado.BIC}", 95 + 23 + 50, 22.5, 25);
    s.line(0, 28, d.page.bodyWidth());
    return d;
}

namespace {

// The shared label for both kinds of party; the callers differ only in layout name and title, so a
// change here affects both.
report::Definition partyBarcodes(const char* name, const QString& title)
{
    report::Definition d(QString::fromLatin1(name), title, false);
    report::Section& s = d.details;
    s.height = 32;
    s.field("Refnr", "{ado.Refnr}", 0, 1, 30).left().bold();
    s.field("Naam", "{ado.Naam}", 32, 1, 90).bold();
    s.field("Naam2", "{ado.Naam2}", 32, 5.5, 90);
    // The bars run from 11 to 29, within the section height of 32 and below Naam2 at 5.5.
    s.barcode("Barcode", "{ado.Barcode}", 0, 11, 60, 18);
    return d;
}

} // namespace

report::Definition crKlantenBarcodes() { return partyBarcodes("KlantenBarcodes", QStringLiteral("Barcode klant")); }

report::Definition crLeveranciersBarcodes()
{
    return partyBarcodes("LeveranciersBarcodes", QStringLiteral("Barcode leverancier"));
}

} // namespace reportdefs
