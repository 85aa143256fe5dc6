/*
 * Builds the layouts of two profit and loss reports. The full one is bound to data rows and nests
 * three groups, Groep, Subgroep and the account, of which the account footer serves as the printed
 * row. The concise one has no columns: it sets fixed captions from a table beside empty text
 * objects that are found by name. Both call heading first, so they share the period texts and the
 * place of the print date.
 */
#include "reportdefs/crResultatenrekening.h"

namespace reportdefs {

using report::Format;

namespace {

void heading(report::Definition& d)
{
    d.reportHeader.height = 11;
    d.reportHeader.textObject("lblVanaf", 0, 0, 20, QStringLiteral("Van maand:"));
    d.reportHeader.textObject("txtVanaf", 20, 0, 18);
    d.reportHeader.label(QStringLiteral("Tot maand:"), 42, 0, 20);
    d.reportHeader.textObject("TxtTot", 62, 0, 18);
    d.reportHeader.textObject("Kostenplaats", 0, 5, 120, QStringLiteral("Alle kostenplaatsen"));
    d.reportHeader.printDate(120, 5, 60).name = QStringLiteral("Afdrukdatum");
    // The date prints there alone, so that leaving it out leaves none on the page.
    std::erase_if(d.pageHeader.items, [](const report::Item& it) { return it.kind == report::ItemKind::PrintDate; });
}

// Below this an amount or a long caption would sooner be cut than read.
constexpr double kMinPt = 6;

} // namespace

report::Definition crResultatenrekening()
{
    report::Definition d("crResultatenrekening", QStringLiteral("Resultatenrekening"));
    heading(d);
    d.column("Rekeningnr", QStringLiteral("Rekeningnr"), 22);
    d.column("RekeningenOmschrijving", QStringLiteral("Omschrijving"), 110);
    d.column("Bedrag", QStringLiteral("Bedrag"), 32, Format::Amount);
    // The loop order fixes the nesting: Groep becomes group 0 and Subgroep group 1, the indexes
    // that groupSum and groups[0] rely on further down. The account group has to follow as the
    // innermost.
    for (const char* lvl : {"Groep", "Subgroep"}) {
        const QString code = QString::fromLatin1(lvl);
        report::Group& g = d.group(code, "{ado." + code + "}");
        g.header.field(code + "Kop", "{ado." + code + "}", 0, 0.8, 14).bold();
        g.header.field(code + "Oms", "{ado." + code + "Omschrijving}", 16, 0.8, 150).bold();
        // A code that is empty or just spaces hides the header. The code is captured by value
        // because the test runs at formatting time, long after this loop.
        g.header.onFormat = [code](report::FormatContext& c) { c.suppress = c.value(code).toString().trimmed().isEmpty(); };
        // The footer takes the same test, otherwise a hidden group would still print its total.
        g.footer.onFormat = g.header.onFormat;
    }
    d.groupSum(0, "Bedrag");
    d.groupSum(1, "Bedrag");
    // One line per account: the lines of an account add up in its footer.
    report::Group& a = d.group("Rekening", "{ado.Rekeningnr}");
    a.footer.field("RekeningnrTot", "{ado.Rekeningnr}", 0, 0, 22);
    a.footer.field("OmschrijvingTot", "{ado.RekeningenOmschrijving}", d.columnX("RekeningenOmschrijving"), 0, 110);
    a.footer.sum("BedragTot", "Bedrag", d.columnX("Bedrag"), 0, 32).amount();
    a.footer.height = 4.5;
    d.details.suppress = true;
    // Lowers the sums of the Groep footer. This has to come after groupSum(0), which puts them
    // there.
    for (auto& it : d.groups[0].footer.items)
        if (it.kind == report::ItemKind::Sum)
            it.y = 1.2;
    d.grandTotal("Bedrag", QStringLiteral("Resultaat"));
    return d;
}

const ConciseLine& conciseLine(int line)
{
    static const ConciseLine lines[21] = {
        {"", "", false},
        {"VERKOPEN (omzet)", "(+70):", false},
        {"Werken in uitvoering", "(+71):", false},
        {"INKOPEN van goederen en diensten", "(-60):", false},
        {"Voorraadwijziging", "       :", false},
        {"BRUTO WINST/VERLIES:", "", true},
        {"KOSTEN: Diensten en diverse goederen", "(-61):", false},
        {"                    Lonen en sociale lasten", "(-62):", false},
        {"                    Afchrijvingen", "(-63):", false},
        {"                    Andere bedrijfskosten", "(-64):", false},
        {"Andere bedrijfsopbrengsten", "(+72 +74):", false},
        {"BEDRIJFSRESULTAAT:", "", true},
        {"Financi\u00eble kosten/opbrengsten", "(-65 +75):", false},
        {"EXPLOITATIERESULTAAT:", "", true},
        {"Uitzonderlijke kosten/opbrengsten", "(-66 +76):", false},
        {"RESULTAAT VOOR BELASTINGEN:", "", true},
        {"Belastingen op het resultaat", "(-67 +77):", false},
        {"NETTO WINST/VERLIES:", "", true},
        {"Overboeking naar uitgestelde belastingen en belastingvrije reserves:", "(-68):", false},
        {"Onttrekking aan de belastingvrije reserves en de uitgestelde belastingen:", "(+78):", false},
        {"Eindresultaat:", "", true},
    };
    return lines[line];
}

report::Definition crResultatenrekening1()
{
    report::Definition d("crResultatenrekening1", QStringLiteral("Resultatenrekening (beknopt)"), true);
    heading(d);
    d.reportFooter.height = 21 * 6.0;
    for (int i = 1; i <= 20; ++i) {
        const ConciseLine& l = conciseLine(i);
        const double y = (i - 1) * 6.0;
        d.reportFooter.label(QString::fromUtf8(l.omschrijving).trimmed(), l.omschrijving[0] == ' ' ? 10 : 0, y, 110).bold(l.subtotaal).shrink(kMinPt);
        d.reportFooter.label(QString::fromUtf8(l.teken).trimmed(), 112, y, 18);
        d.reportFooter.textObject(QStringLiteral("Bedrag%1").arg(i), 130, y, 28).right().bold(l.subtotaal).shrink(kMinPt);
        d.reportFooter.textObject(QStringLiteral("Percent%1").arg(i), 160, y, 16).right().shrink(kMinPt);
        d.reportFooter.label(QStringLiteral("%"), 177, y, 4);
        if (l.subtotaal && i < 20)
            d.reportFooter.line(0, y + 5.2, d.page.bodyWidth());
    }
    return d;
}

} // namespace reportdefs
