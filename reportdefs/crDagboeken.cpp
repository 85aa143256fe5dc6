/*
 * Builds the layouts of the journal printouts and returns each as a finished definition; no data
 * is read here. A layout first gets its range line, then its columns, then the groups and totals
 * that refer back to those columns by name. References of the form {ado.X} tie it to the field
 * names of the rows, so a field renamed there has to be renamed here. Group sums address a group
 * by its place in the order of the d.group calls, counted from 0.
 */
#include "reportdefs/crDagboeken.h"

#include "core/Globals.h"

#include <algorithm>

namespace reportdefs {

using report::Format;

namespace {

// Fills one line under the title: caption from 0 to 25, start value 26 to 51, "tot:" 53 to 63, end
// value 64 to 89. The two values are created without text and have to be set by name once the
// layout exists, otherwise only the captions print.
void rangeHeader(report::Definition& d, const QString& label)
{
    d.reportHeader.height = 6;
    d.reportHeader.textObject(kRangeLabel, 0, 1, 25, label);
    d.reportHeader.textObject(kRangeVan, 26, 1, 25);
    d.reportHeader.label(QStringLiteral("tot:"), 53, 1, 10);
    d.reportHeader.textObject(kRangeTot, 64, 1, 25);
}

} // namespace

// `purchases` picks the title, the field names, the extra column and the width of the info column.
// The definition's own name is the same for both journals, so they can't be told apart by it.
report::Definition crVer_InkoopboekAfdrukken(bool purchases)
{
    // This text is the title and also the stem of field names: the line amount is read from
    // InkoopboekDetailBedrag or VerkoopboekDetailBedrag. Changing it for display alone would break
    // those references.
    const QString p = purchases ? QStringLiteral("Inkoopboek") : QStringLiteral("Verkoopboek");
    report::Definition d("crVer_InkoopboekAfdrukken", p);
    d.landscape();
    rangeHeader(d, QStringLiteral("Van maand:"));
    d.column("Rekeningnr", QStringLiteral("Rekening"), 20);
    d.column("Omschrijving", QStringLiteral("Omschrijving"), 60);
    if (purchases)
        d.column("BTWsysteemCode", QStringLiteral("Syst."), 10);
    d.column("BTWcode", QStringLiteral("BTW"), 10);
    d.column("KostenplaatsCode", QStringLiteral("Kostenpl."), 18);
    // Info is 12 narrower for purchases to offset the extra column of 10, so the column widths add
    // up to nearly the same: 224 against 226.
    d.column(p + QStringLiteral("DetailInfo"), QStringLiteral("Info"), purchases ? 78 : 90);
    d.column(p + QStringLiteral("DetailBedrag"), QStringLiteral("Bedrag"), 28, Format::Amount);
    // One heading per document, also for a document without lines (its line is empty).
    report::Group& g = d.group(QStringLiteral("Document"), QStringLiteral("{ado.DocumentID}"));
    g.header.height = 5.5;
    // Keeps a heading from standing alone at the foot of a page with its first line on the next.
    g.header.keepWithNext = true;
    g.header.field(QStringLiteral("Boekmaand"), QStringLiteral("{ado.Boekmaand}"), 0, 0.8, 16).bold();
    g.header.field(QStringLiteral("Soort"), QStringLiteral("{ado.Soort}"), 17, 0.8, 5).bold();
    g.header.field(QStringLiteral("Factuurnr"), QStringLiteral("{ado.Factuurnr}"), 23, 0.8, 16).bold();
    g.header.field(QStringLiteral("Datum"), QStringLiteral("{ado.Datum}"), 40, 0.8, 20).date();
    g.header.field(QStringLiteral("Vervaldag"), QStringLiteral("{ado.Vervaldag}"), 61, 0.8, 20).date();
    g.header.field(QStringLiteral("Refnr"), QStringLiteral("{ado.Refnr}"), 82, 0.8, 14);
    g.header.field(QStringLiteral("Naam"), QStringLiteral("{ado.Naam}"), 97, 0.8, 60);
    g.header.field(p + QStringLiteral("MasterInfo"), QStringLiteral("{ado.%1MasterInfo}").arg(p), 158, 0.8, 70);
    g.header.field(p + QStringLiteral("MasterBedrag"), QStringLiteral("{ado.%1MasterBedrag}").arg(p), 229, 0.8, 38).amount().bold();
    // The total runs over the line amounts. The document amount stays in the heading only, because
    // summing it per row would count a document of three lines three times.
    d.grandTotal(p + QStringLiteral("DetailBedrag"), QStringLiteral("Totaal lijnen"));
    return d;
}

// There are no groups here: the rows have to arrive already added up per account, and the layout
// adds only the two grand totals.
report::Definition crVer_InkoopboekCentralisatie()
{
    report::Definition d("crVer_InkoopboekCentralisatie", QStringLiteral("Centralisatie"));
    rangeHeader(d, QStringLiteral("Van maand:"));
    d.column("Rekeningnr", QStringLiteral("Rekening"), 22);
    d.column("Omschrijving", QStringLiteral("Omschrijving"), 70);
    d.column("Debet", QStringLiteral("Debet"), 28, Format::Amount);
    d.column("Credit", QStringLiteral("Credit"), 28, Format::Amount);
    d.column("SumOfAantal", QStringLiteral("Aantal"), 20, Format::Number).zeroBlank();
    d.grandTotal("Debet", QStringLiteral("Totaal"));
    d.grandTotal("Credit");
    return d;
}

report::Definition crFinancieelDagboekAfdrukken(bool landscape)
{
    report::Definition d(landscape ? "crFinancieelDagboekAfdrukken2" : "crFinancieelDagboekAfdrukken",
                         QStringLiteral("Financieel dagboek"));
    if (landscape)
        d.landscape();
    rangeHeader(d, QStringLiteral("Van datum:"));
    // The journal code shares the line with the range, whose last text ends at 64 + 25 = 89, so 95
    // is clear of it.
    d.reportHeader.label(QStringLiteral("Dagboek:"), 95, 1, 16);
    d.reportHeader.textObject(kJournalCode, 112, 1, 30);
    // The fourth argument gives the source field where it differs from the column's name. Sums
    // further down use the column name, so BedragDetail and not FinancieelDetailBedrag.
    d.column("DatumDetail", QStringLiteral("Datum"), 20, Format::Date, QStringLiteral("{ado.FinancieelDetailDatum}"));
    d.column("Categorie", QStringLiteral("Cat."), 8);
    d.column("NR", QStringLiteral("Nummer"), 20, Format::Text);
    // Naam and Info take up the difference between the forms: the column widths add up to 168 in
    // portrait and to 243 in landscape, the cost centre included.
    d.column("Naam", QStringLiteral("Naam"), landscape ? 60 : 45, Format::Text, QStringLiteral("{ado.NAAM}"));
    d.column("Volgnr", QStringLiteral("Factuur"), 16, Format::Text, QStringLiteral("{ado.VOLGNR}"));
    if (landscape)
        d.column("KostenplaatsCode", QStringLiteral("Kostenpl."), 18);
    d.column("Info", QStringLiteral("Info"), landscape ? 75 : 33);
    d.column("BedragDetail", QStringLiteral("Bedrag"), 26, Format::Amount, QStringLiteral("{ado.FinancieelDetailBedrag}"));
    // One heading per statement: two statements of one day each keep their number and balance.
    report::Group& s = d.group(QStringLiteral("Uittreksel"), QStringLiteral("{ado.FinancieelMasterID}"));
    s.header.height = 5.5;
    s.header.keepWithNext = true;
    s.header.label(QStringLiteral("Uittreksel"), 0, 0.8, 18).bold();
    s.header.field(QStringLiteral("Uittrekselnr"), QStringLiteral("{ado.Uittrekselnr}"), 19, 0.8, 14).bold();
    s.header.field(QStringLiteral("DatumMaster"), QStringLiteral("{ado.FinancieelMasterDatum}"), 34, 0.8, 22).date().bold();
    s.header.label(QStringLiteral("Dagsaldo"), 60, 0.8, 18);
    s.header.field(QStringLiteral("Dagsaldo"), QStringLiteral("{ado.Dagsaldo}"), 79, 0.8, 30).amount();
    // This second group is nested in the statement. `s` is not used after this call, so nothing
    // here depends on an earlier group reference surviving the addition of another.
    report::Group& o = d.group(QStringLiteral("Verrichting"), QStringLiteral("{ado.FinancieelSubmasterID}"));
    o.header.height = 4.5;
    o.header.keepWithNext = true;
    o.header.label(QStringLiteral("Verrichting"), 4, 0.3, 20).italic();
    o.header.field(QStringLiteral("FinancieelSubmasterID"), QStringLiteral("{ado.FinancieelSubmasterID}"), 25, 0.3, 16);
    o.header.field(QStringLiteral("BedragSubmaster"), QStringLiteral("{ado.FinancieelSubmasterBedrag}"), 45, 0.3, 30).amount();
    // Index 1 is the operation, 0 would be the statement. The sum of the lines can be compared
    // with the operation's own amount in the heading; the statement gets no sum and shows its
    // balance instead.
    d.groupSum(1, "BedragDetail");
    d.grandTotal("BedragDetail", QStringLiteral("Totaal lijnen"));
    return d;
}

report::Definition crFinancieelDagboekCentralisatie()
{
    report::Definition d("crFinancieelDagboekCentralisatie", QStringLiteral("Centralisatie financieel dagboek"));
    rangeHeader(d, QStringLiteral("Van datum:"));
    d.reportHeader.label(QStringLiteral("Dagboek:"), 95, 1, 16);
    d.reportHeader.textObject(kJournalCode, 112, 1, 30);
    d.column("Rekeningnr", QStringLiteral("Rekening"), 22);
    d.column("Omschrijving", QStringLiteral("Omschrijving"), 70);
    d.column("Datum", QStringLiteral("Datum"), 22, Format::Date);
    d.column("Debet", QStringLiteral("Debet"), 28, Format::Amount, QStringLiteral("{ado.DEBET}"));
    d.column("Credit", QStringLiteral("Credit"), 28, Format::Amount, QStringLiteral("{ado.CREDIT}"));
    report::Group& a = d.group(QStringLiteral("Rekening"), QStringLiteral("{ado.Rekeningnr}"));
    // The account number and description are already on the detail lines, so the group has no
    // heading and serves only for the totals in its footer.
    a.header.height = 0;
    // columnX looks up a column that must already have been added, so this comes after the
    // columns. The label then moves along when a width before it changes.
    a.footer.label(QStringLiteral("Totaal rekening"), d.columnX("Omschrijving"), 1.2, 50).bold();
    d.groupSum(0, "Debet");
    d.groupSum(0, "Credit");
    d.grandTotal("Debet", QStringLiteral("Totaal"));
    d.grandTotal("Credit");

    report::Definition net("crFinancieelDagboekCentralisatieII", {}, false);
    net.reportHeader.height = 8;
    net.reportHeader.label(QStringLiteral("Nettobedragen van rekening klanten per rekeninggroep"), 0, 3, 120).bold();
    net.details.field(QStringLiteral("Groep"), QStringLiteral("{ado.Groep}"), 0, 0, 15);
    net.details.field(QStringLiteral("Omschrijving"), QStringLiteral("{ado.Omschrijving}"), 17, 0, 90);
    net.details.field(QStringLiteral("Bedrag"), QStringLiteral("{ado.Bedrag}"), 110, 0, 30).amount();
    net.reportFooter.height = 6;
    net.reportFooter.line(110, 0.5, 30);
    net.reportFooter.label(QStringLiteral("Totaal"), 17, 1.2, 40).bold();
    // The fields of this table are placed by hand, so the sum repeats the position 110 and width
    // 30 of Bedrag to stand right under it.
    net.reportFooter.sum(QStringLiteral("TotaalNetto"), QStringLiteral("Bedrag"), 110, 1.2, 30).amount().bold();
    // The subreport starts at 12, so the footer has to reach below that. Taking the larger value
    // keeps any greater height already set: 6 would become 14, while 20 would stay 20.
    d.reportFooter.height = std::max(d.reportFooter.height, 14.0);
    d.reportFooter.subreport(QStringLiteral("crFinancieelDagboekCentralisatieII"), 0, 12);
    // The name links this definition to the place reserved in the footer just above; the two
    // strings have to stay equal.
    d.subreport(QStringLiteral("crFinancieelDagboekCentralisatieII"), net, {}, {});
    return d;
}

report::Definition crDiversDagboekAfdrukken()
{
    report::Definition d("crDiversDagboekAfdrukken", QStringLiteral("Divers dagboek"));
    d.landscape();
    rangeHeader(d, QStringLiteral("Van maand:"));
    d.column("Volgnr", QStringLiteral("Volgnr"), 14, Format::Text);
    d.column("Datum", QStringLiteral("Datum"), 20, Format::Date);
    d.column("Categorie", QStringLiteral("Cat."), 8);
    d.column("NR", QStringLiteral("Nummer"), 20, Format::Text);
    d.column("NAAM", QStringLiteral("Naam"), 60);
    d.column("Info", QStringLiteral("Info"), 52);
    d.column("KostenplaatsCode", QStringLiteral("Kostenpl."), 18);
    // A zero is left blank, so an entry with 125,00 debit and 0 credit shows an amount in one
    // column only.
    d.column("DEBET", QStringLiteral("Debet"), 26, Format::Amount).zeroBlank();
    d.column("CREDIT", QStringLiteral("Credit"), 26, Format::Amount).zeroBlank();
    d.grandTotal("DEBET", QStringLiteral("Totaal"));
    d.grandTotal("CREDIT");
    return d;
}

report::Definition crDiversDagboek_Centralisatie()
{
    report::Definition d("crDiversDagboek_Centralisatie", QStringLiteral("Centralisatie divers dagboek"));
    rangeHeader(d, QStringLiteral("Van maand:"));
    d.column("Rekeningnr", QStringLiteral("Rekening"), 22);
    d.column("Omschrijving", QStringLiteral("Omschrijving"), 70);
    // A missing month gives an empty cell. Otherwise the value is written as a date in the global
    // month format: with MM/yyyy, 1 March 2024 becomes 03/2024. The format is read when the cell
    // is written, not when the layout is built.
    d.column("Boekmaand", QStringLiteral("Maand"), 18, Format::Text).as([](const db::Value& v) {
        return v.isNullOrEmpty() ? QString() : v.toDate().toString(core::g.gstrMaandFormaat);
    });
    d.column("DEBET", QStringLiteral("Debet"), 28, Format::Amount);
    d.column("CREDIT", QStringLiteral("Credit"), 28, Format::Amount);
    report::Group& a = d.group(QStringLiteral("Rekening"), QStringLiteral("{ado.Rekeningnr}"));
    a.header.height = 0;
    a.footer.label(QStringLiteral("Totaal rekening"), d.columnX("Omschrijving"), 1.2, 50).bold();
    // Index 0 is the account, the only group. The booking months are lines within it and have no
    // sum of their own.
    d.groupSum(0, "DEBET");
    d.groupSum(0, "CREDIT");
    d.grandTotal("DEBET", QStringLiteral("Totaal"));
    d.grandTotal("CREDIT");
    return d;
}

} // namespace reportdefs
