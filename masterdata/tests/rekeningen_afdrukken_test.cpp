// The chart-of-accounts printout: every account in number order with its fifteen fields.
#include "rekeningen_support.h"

#include "masterdata/FrmRekeningenAfdrukken.h"
#include "platform/report/ReportViewer.h"
#include "reportdefs/RekeningenAfdrukken.h"
#include "tests/support/Engines.h"

#include <QAction>
#include <QRegularExpression>

// Checks the printout at three levels: the text built from the dossier's accounts, the report
// definition on its own, and the window that shows and prints it. Text checks work on the plain
// text of the built document, with patterns that allow varying space between columns. A build
// reads the chart as it is at that moment, so changes to accounts have to come before it.
VELORA_ON_BOTH_ENGINES();

using ui::Answer;

namespace {

class RekeningenAfdrukken : public charttest::ChartTest {
protected:
    // Gives the first line holding the text anywhere in it, or an empty string, on which the
    // checks that follow simply fail. Callers add a space, as in "604000 ", so the number has to
    // end there.
    static QString lineWith(const QString& text, const QString& what)
    {
        for (const QString& l : text.split('\n'))
            if (l.contains(what))
                return l;
        return {};
    }
};

TEST_F(RekeningenAfdrukken, EveryAccountInNumberOrderWithItsFields)
{
    // A subgroup for 604 and a purchase code with its system: every field has something to show.
    const qint64 s604 = subgroep("604", "Aankopen van handelsgoederen");
    // Without this link the line of 604000 would have no subgroup to show.
    exec("UPDATE Rekeningen SET RekeningSubgroepenID = ? WHERE Rekeningnr = '604000'", {s604});
    // An account without class, group, subgroup or VAT code.
    account("900000", "Zonder indeling", 0);

    const QString text = masterdata::FrmRekeningenAfdrukken::build()->toPlainText();
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(text.contains("Bakkerij De Smet BV"));
    EXPECT_TRUE(text.contains("Rekeningstelsel"));

    // Fifteen numbers, the added 900000 included, matching the total checked below.
    const QStringList order = {"400000", "400100", "440000", "451000", "499000", "520000", "530000", "550000",
                               "570000", "580000", "604000", "618000", "700000", "700100", "900000"};
    qsizetype at = 0;
    for (const QString& nr : order) {
        // The search starts after the previous hit and wants the number at the start of a line. An
        // account printed too early is not found again: the result is -1, below at, and the
        // assertion stops the test.
        const qsizetype found = text.indexOf(QRegularExpression("(^|\\n)" + nr + " "), at);
        ASSERT_GE(found, at) << nr.toStdString();
        at = found + 1;
    }
    // The loop would not notice an account missing from the list above; the total does.
    EXPECT_TRUE(text.contains(QRegularExpression("Aantal rekeningen:\\s+15")));

    // 604000: number, description, domain, class, group and subgroup with their descriptions,
    // the three VAT codes, the deductible percentage and both boxes.
    const QString purchase = lineWith(text, "604000 ");
    // The spaces keep " 6 " from matching inside " 60 " or " 604 ". " 85" has none behind it
    // because it ends the line.
    for (const char* s : {"Aankopen handelsgoederen", "2 inkoop", " 6 ", " 60 ", " 604 ", " EG ", " 3 ", " 50 ", " 81 ", " 85"})
        EXPECT_TRUE(purchase.contains(QString::fromUtf8(s))) << s;
    EXPECT_TRUE(lineWith(text, "700000 ").contains(QRegularExpression("1 verkoop\\s+7\\s+70\\s+700\\s+3\\s+03\\s+49$")));
    EXPECT_TRUE(text.contains(QRegularExpression("Klasse\\s+6\\s+Kosten")));
    EXPECT_TRUE(text.contains(QRegularExpression("Groep\\s+60\\s+Handelsgoederen")));
    EXPECT_TRUE(text.contains(QRegularExpression("Subgroep\\s+604\\s+Aankopen van handelsgoederen")));
    EXPECT_TRUE(text.contains(QRegularExpression("Klasse\\s+7\\s+Opbrengsten")));
    // Anchored at both ends: after the domain nothing may follow, so absent classes and codes
    // print as blanks and not as zeros.
    EXPECT_TRUE(lineWith(text, "900000 ").contains(QRegularExpression("^900000\\s+Zonder indeling\\s+0 n.v.t.$")));
}

TEST_F(RekeningenAfdrukken, DefinitionHoldsTheDossierTextAndTheFifteenFields)
{
    const report::Definition d = reportdefs::crRekeningenAfdrukken();
    ASSERT_TRUE(d.find(report::Definition::DossierText));
    for (const char* f : {"Rekeningnr", "Omschrijving", "Domein", "Klasse", "RekeningKlassenOmschrijving",
                          "RekeningGroepenOmschrijving", "RekeningSubgroepenOmschrijving", "Groep", "Subgroep",
                          "BTWcodes_VerkoopBTWcode", "BTWsysteemCode", "BTWcodes_InkoopBTWcode", "Percent_Aftrekbaar",
                          "Rooster_Factuur", "Rooster_Creditnota"}) {
        const report::Item* it = d.find(QString::fromLatin1(f));
        // Stops here when the field is missing, as the next line reads through the pointer.
        ASSERT_TRUE(it) << f;
        EXPECT_EQ(it->kind, report::ItemKind::Field) << f;
    }
    EXPECT_TRUE(d.page.landscape);
}

TEST_F(RekeningenAfdrukken, EmptyChartStillShowsTheDossierName)
{
    // The dossier name and the page footer must not depend on there being an account row.
    emptyChart();
    const QString text = masterdata::FrmRekeningenAfdrukken::build()->toPlainText();
    EXPECT_TRUE(text.contains("Bakkerij De Smet BV"));
    EXPECT_TRUE(text.contains(QRegularExpression("Aantal rekeningen:\\s+0")));
    EXPECT_TRUE(text.contains("Pagina 1 van 1"));
}

TEST_F(RekeningenAfdrukken, WindowShowsTheReportAndPrintsAfterThePrinterSetUp)
{
    auto& w = masterdata::FrmRekeningenAfdrukken::shared();
    script().expectModal([&](QWidget*) {
        w.activate();
        EXPECT_TRUE(w.CRViewer1->fitsWidth());   // opens fitted to the width
        EXPECT_EQ(w.CRViewer1->currentPage(), 1);
        EXPECT_TRUE(w.CRViewer1->document().toPlainText().contains("Interne overboekingen"));
        // Cancelling the set-up still leads to the print dialog; cancelling that prints nothing.
        script().expectPrint(false);
        // Two answers are queued because printReport asks twice: the first goes to the printer
        // set-up, the second to the print dialog.
        script().expectPrint(false);
        w.CRViewer1->printReport();
        EXPECT_EQ(script().prints().size(), 2);
        EXPECT_TRUE(script().prints()[0].setupOnly);
        w.MnuAfsluiten->trigger();
        return 0;
    });
    ui::showModal(&w);
    EXPECT_FALSE(w.isLoaded());
    // Closing also drops the document, so the shared window keeps no old pages for its next
    // showing.
    EXPECT_EQ(w.CRViewer1->pageCount(), 0);

    // A next opening reads the chart again.
    exec("UPDATE Rekeningen SET Omschrijving = 'Bank KBC' WHERE Rekeningnr = '550000'");
    // The same window object is shown again; finding the new description proves that activate
    // builds the report anew.
    script().expectModal([&](QWidget*) {
        w.activate();
        EXPECT_TRUE(w.CRViewer1->document().toPlainText().contains("Bank KBC"));
        w.MnuAfsluiten->trigger();
        return 0;
    });
    ui::showModal(&w);
}

} // namespace
