/*
 * One helper builds the ledger layout for two reports, which differ in name and in the cost-centre
 * column. Rows are nested in four groups, from class down to account. During formatting, a
 * callback on the detail section asks totaliseert whether a posting's account is to be shown by
 * its total only, and suppresses the line if so.
 */
#include "reportdefs/crGrootboek.h"

namespace reportdefs {

using report::Format;

bool totaliseert(const GrootboekOpties& o, const QString& a)
{
    // A posting without an account number matches no option: its line prints.
    if (a.isEmpty())
        return false;
    if (o.mblnTotaliseer) {
        // These two accounts must match in full at the given length: with 6, 400000 and 440000
        // match but 400100 does not. A length above 8 leaves the eight digits as they are.
        const int L = o.lengteRekeningnr;
        if (a == QStringLiteral("40000000").left(L) || a == QStringLiteral("44000000").left(L))
            return true;
        // These match on their first digits, whatever the length: 451000 is totalled, 450000 is
        // not.
        for (const char* p : {"411", "451", "53", "54", "55", "56", "57"})
            if (a.startsWith(QLatin1String(p)))
                return true;
    }
    return o.mblnTotaliseer1 && (a.startsWith(QLatin1String("60")) || a.startsWith(QLatin1String("70")));
}

namespace {

report::Definition layout(const QString& name, const GrootboekOpties& o, bool kostenplaats)
{
    report::Definition d(name, QStringLiteral("Grootboek"));
    d.landscape();
    d.reportHeader.height = 6;
    d.reportHeader.textObject("lblVanaf", 0, 0, 20, QStringLiteral("Van maand:"));
    d.reportHeader.textObject("txtVanaf", 20, 0, 18);
    d.reportHeader.label(QStringLiteral("Tot maand:"), 42, 0, 20);
    d.reportHeader.textObject("TxtTot", 62, 0, 18);
    d.reportHeader.textObject("Kostenplaats", 90, 0, 80);
    d.reportHeader.textObject("Text6", 180, 0, 87).right();
    d.column("Datum", QStringLiteral("Datum"), 20, Format::Date);
    d.column("Factuurnr", QStringLiteral("Stuk"), 22);
    d.column("Refnr", QStringLiteral("Refnr"), 14, Format::Text);
    d.column("Naam", QStringLiteral("Naam"), 55);
    // Info gives up 20 to make room for the cost-centre column of 18.
    d.column("Info", QStringLiteral("Info"), kostenplaats ? 60 : 80);
    if (kostenplaats)
        d.column("KostenplaatsCode", QStringLiteral("Kostenpl."), 18);
    d.column("Debet", QStringLiteral("Debet"), 28, Format::Amount).zeroBlank();
    d.column("Credit", QStringLiteral("Credit"), 28, Format::Amount).zeroBlank();

    // Section15 and Section17: the group and subgroup headings, hidden when their code is empty.
    report::Group& k = d.group("Klasse", "{ado.Klasse}");
    k.header.field("Klasse", "{ado.Klasse}", 0, 0.8, 10).bold();
    k.header.field("RekeningKlassenOmschrijving", "{ado.RekeningKlassenOmschrijving}", 12, 0.8, 150).bold();
    k.header.onFormat = [](report::FormatContext& c) { c.suppress = c.value("Klasse").toString().trimmed().isEmpty(); };
    // The order matters: Groep becomes group 1 and Subgroep group 2, between Klasse (0) and
    // Rekening (3).
    for (const char* lvl : {"Groep", "Subgroep"}) {
        const QString code = QString::fromLatin1(lvl);
        const QString oms = code == "Groep" ? "RekeningGroepenOmschrijving" : "RekeningSubgroepenOmschrijving";
        report::Group& g = d.group(code, "{ado." + code + "}");
        g.header.field(code, "{ado." + code + "}", 4, 0.8, 12).bold();
        g.header.field(oms, "{ado." + oms + "}", 18, 0.8, 150).bold();
        // The callback runs when the report is formatted, after this loop variable is gone, so it
        // keeps its own copy of the code.
        g.header.onFormat = [code](report::FormatContext& c) { c.suppress = c.value(code).toString().trimmed().isEmpty(); };
    }
    report::Group& a = d.group("Rekening", "{ado.Rekeningnr}");
    a.header.height = 5.5;
    a.header.keepWithNext = true;
    a.header.field("Rekeningnr", "{ado.Rekeningnr}", 0, 0.8, 20).bold();
    a.header.field("Omschrijving", "{ado.Omschrijving}", 22, 0.8, 150).bold();
    // 3 is the account group; a group added before it would shift this index.
    d.groupSum(3, "Debet");
    d.groupSum(3, "Credit");
    a.footer.label(QStringLiteral("Totaal rekening"), d.columnX("Info"), 1.2, 50).bold();
    // The options are copied into the callback, as the caller's object may no longer exist when
    // the report is formatted.
    d.details.onFormat = [o](report::FormatContext& c) { c.suppress = totaliseert(o, c.value("Rekeningnr").toString()); };
    d.grandTotal("Debet", QStringLiteral("Totaal"));
    d.grandTotal("Credit");
    return d;
}

} // namespace

report::Definition crGrootboek(const GrootboekOpties& o) { return layout("crGrootboek", o, false); }
report::Definition crGrootboek2(const GrootboekOpties& o) { return layout("crGrootboek2", o, true); }

} // namespace reportdefs
