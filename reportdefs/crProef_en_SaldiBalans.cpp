/*
 * Builds three balance layouts with one line per account under class, group and subgroup. They
 * share a base with the period line and the account columns, after which each adds its own amounts
 * and hands them to the common grouping code. That code creates the levels in a fixed order, so a
 * level number means the same in the name table, the group list and the names of the sums. The
 * comparison layout then replaces the footers' format callbacks to add a percentage.
 */
#include "reportdefs/crProef_en_SaldiBalans.h"

#include "core/Rounding.h"
#include "platform/ui/Format.h"

namespace reportdefs {

using report::Format;

namespace {

// Per level: the code field, which also names the group, the description field and the word
// printed in heading and footer. The row order is the nesting order, from outer to inner.
const char* kLevels[3][3] = {{"Klasse", "KlasseOmschrijving", "Klasse"},
                             {"Groep", "GroepOmschrijving", "Groep"},
                             {"Subgroep", "SubgroepOmschrijving", "Subgroep"}};

report::Definition base(const QString& name, const QString& title)
{
    report::Definition d(name, title);
    d.reportHeader.height = 6;
    d.reportHeader.textObject("lblVanaf", 0, 0, 20, QStringLiteral("Van maand:"));
    d.reportHeader.textObject("txtVanaf", 20, 0, 18);
    d.reportHeader.label(QStringLiteral("Tot maand:"), 42, 0, 20);
    d.reportHeader.textObject("TxtTot", 62, 0, 18);
    d.reportHeader.textObject("Text7", 90, 0, 90).right();
    d.column("Rekeningnr", QStringLiteral("Rekeningnr"), 20);
    d.column("Omschrijving", QStringLiteral("Omschrijving"), 72);
    return d;
}

// Class, group and subgroup headings; the footers of an empty group or subgroup stay out.
void levels(report::Definition& d, const QStringList& sums)
{
    // The level number also sets the indent: headings and footer labels start at 0, 4 and 8.
    for (int l = 0; l < 3; ++l) {
        const QString code = QString::fromLatin1(kLevels[l][0]);
        report::Group& g = d.group(code, QStringLiteral("{ado.%1}").arg(code));
        g.header.height = 5.2;
        g.header.keepWithNext = true;
        g.header.label(QString::fromLatin1(kLevels[l][2]), l * 4, 0.8, 18).bold();
        g.header.field(code + "Kop", QStringLiteral("{ado.%1}").arg(code), l * 4 + 18, 0.8, 10).bold();
        g.header.field(code + "KopOmschrijving", QStringLiteral("{ado.%1}").arg(QLatin1String(kLevels[l][1])), l * 4 + 30, 0.8, 120).bold();
        // A heading whose code is empty or blank stays out, at any of the three levels. The code
        // is captured by value because the callback runs after this loop has ended.
        g.header.onFormat = [code](report::FormatContext& c) { c.suppress = c.value(code).toString().trimmed().isEmpty(); };
        for (const QString& s : sums)
            d.groupSum(l, s);
        g.footer.label(QStringLiteral("Totaal ") + QString::fromLatin1(kLevels[l][2]).toLower(), l * 4, 1.2, 40).bold();
        // The class is exempt, so its total prints even when its code is empty and its heading was
        // left out.
        if (l > 0)
            g.footer.onFormat = [code](report::FormatContext& c) { c.suppress = c.value(code).toString().trimmed().isEmpty(); };
    }
}

// A balanced line prints one zero, on the credit side; otherwise a zero side stays blank.
void oneZero(report::Definition& d, const QString& debit, const QString& credit)
{
    // The names are copied into the callback, which is stored in the layout and outlives the
    // references passed in.
    d.details.onFormat = [debit, credit](report::FormatContext& c) {
        // Worked through: 250 and 0 print 250 and a blank, 0 and 250 print a blank and 250, 0 and
        // 0 print a blank and a zero. A side that is not zero keeps the text it already had.
        const bool both = c.value(debit).toDouble() == 0 && c.value(credit).toDouble() == 0;
        if (c.value(debit).toDouble() == 0)
            c.setText(debit, QString());
        if (c.value(credit).toDouble() == 0)
            c.setText(credit, both ? ui::formatNumber(0, 2) : QString());
    };
}

} // namespace

QString verschilTekst(double t, double t1)
{
    // Without an earlier amount there is no percentage, and this test also keeps the division
    // below from dividing by zero.
    if (t1 == 0)
        return QStringLiteral("-  ");
    // 110 against 100 gives 10, 90 against 100 gives -10, and 0 against 100 gives -100.
    const double p = core::RoundHalfEven(t * 100 / t1 - 100, 2);
    // The 'g' format drops trailing zeros, so 12.5 prints with one decimal here, while the detail
    // column prints two.
    return ui::pointToComma(QString::number(p, 'g', 15), ui::decimalComma());
}

report::Definition crProef_en_SaldiBalans()
{
    report::Definition d = base("crProef_en_SaldiBalans", QStringLiteral("Proef- en saldibalans"));
    d.column("Debet", QStringLiteral("Debet"), 30, Format::Amount);
    d.column("Credit", QStringLiteral("Credit"), 30, Format::Amount);
    levels(d, {"Debet", "Credit"});
    oneZero(d, "Debet", "Credit");
    d.grandTotal("Debet", QStringLiteral("Totaal"));
    d.grandTotal("Credit");
    return d;
}

// The same build as the trial balance, on the fields SaldoDebet and SaldoCredit.
report::Definition crSaldiBalans()
{
    report::Definition d = base("crSaldiBalans", QStringLiteral("Saldibalans"));
    d.column("SaldoDebet", QStringLiteral("Debetsaldo"), 30, Format::Amount);
    d.column("SaldoCredit", QStringLiteral("Creditsaldo"), 30, Format::Amount);
    levels(d, {"SaldoDebet", "SaldoCredit"});
    oneZero(d, "SaldoDebet", "SaldoCredit");
    d.grandTotal("SaldoDebet", QStringLiteral("Totaal"));
    d.grandTotal("SaldoCredit");
    return d;
}

report::Definition crProef_en_SaldiBalans1NEW()
{
    report::Definition d = base("crProef_en_SaldiBalans1NEW", QStringLiteral("Saldibalans met vorige periode"));
    d.column("Saldo", QStringLiteral("Saldo"), 28, Format::Amount);
    d.column("Saldo1", QStringLiteral("Vorige periode"), 28, Format::Amount);
    // The line's percentage comes ready from the data and is only formatted here; verschilTekst
    // serves the footers.
    d.column("Verschil", QStringLiteral("Verschil %"), 22, Format::Number).as([](const db::Value& v) {
        return ui::pointToComma(QString::number(v.toDouble(), 'f', 2), ui::decimalComma());
    });
    // Verschil is not summed, since percentages do not add up. Accounts of 110 against 100 and 50
    // against 200 differ by 10 and -75, but their total of 160 against 300 by -46.67.
    levels(d, {"Saldo", "Saldo1"});
    const double px = d.columnX("Verschil"), pw = d.columnWidth("Verschil");
    for (int l = 0; l < 3; ++l) {
        report::Group& g = d.groups[size_t(l)];
        g.footer.textObject(QStringLiteral("P%1").arg(l), px, 1.2, pw).right().bold();
        const QString code = QString::fromLatin1(kLevels[l][0]);
        // This replaces the callback set by levels(), so the rule for empty groups and subgroups
        // has to be repeated, or their footers would print again.
        g.footer.onFormat = [l, code](report::FormatContext& c) {
            c.suppress = l > 0 && c.value(code).toString().trimmed().isEmpty();
            // Reads the sums that levels() made for this level, for example Saldo_Som1 and
            // Saldo1_Som1 for the group, and writes the result in P1.
            c.setText(QStringLiteral("P%1").arg(l), verschilTekst(c.objectValue(QStringLiteral("Saldo_Som%1").arg(l)).toDouble(),
                                                                  c.objectValue(QStringLiteral("Saldo1_Som%1").arg(l)).toDouble()));
        };
    }
    // The grand total shows both amounts but no percentage.
    d.grandTotal("Saldo", QStringLiteral("Totaal"));
    d.grandTotal("Saldo1");
    return d;
}

} // namespace reportdefs
