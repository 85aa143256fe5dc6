/*
 * Tests the profit and loss dialog, the windows it opens and the barometer on a dossier kept in a
 * file. Cases written against a dossier of either kind are pltest functions, and their tests here
 * only create the dossier and pass it on. The tests that drive windows are written out: they take
 * the window that CmdOK_Click returns, activate it and then read its labels or report text. The
 * concise arithmetic is also tested alone, on rows built in memory.
 */
#include "Cases.h"

#include "platform/ui/ScriptedResponder.h"
#include "reports/profitloss/FrmFinancieleBarometer.h"
#include "reports/profitloss/FrmResultatenrekening.h"
#include "tests/support/Sums.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include "platform/report/Report.h"

namespace {

// The year is set after the reset so that the reset cannot undo it; the dialog's default months,
// 01-2023 to 12-2023, follow from it. TearDown also runs when an ASSERT leaves a test early, so
// changed globals do not reach the next test.
class ProfitLoss : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        reporttest::useYear(2023);
    }
    void TearDown() override { core::resetGlobals(); }
};

TEST_F(ProfitLoss, AgreesWithTrialBalance)
{
    testsupport::FileDossier d;
    pltest::agreesWithTrialBalance(d);
}

TEST_F(ProfitLoss, FullPrintoutAsFromEveryLine)
{
    testsupport::FileDossier d;
    pltest::fullPrintoutAsFromEveryLine(d);
}

TEST_F(ProfitLoss, RunsWithoutTheOpeningJournals)
{
    testsupport::FileDossier d;
    pltest::runsWithoutTheOpeningJournals(d);
}

TEST_F(ProfitLoss, AccountsInTheOrderOfTheirNumbers)
{
    testsupport::FileDossier d;
    pltest::accountOrder(d);
}

TEST_F(ProfitLoss, CostCentresPeriodsAndSigns)
{
    testsupport::FileDossier d;
    pltest::edges(d);
}

// Builds the account and amount columns that conciseProfitLoss reads, so its arithmetic can be
// tested without a query. An empty list still gives a recordset with both columns, just without
// rows.
db::Recordset rowsOf(std::initializer_list<std::pair<const char*, double>> rows)
{
    db::Recordset t({{"Rekeningnr", db::FieldType::Text, 8}, {"Bedrag", db::FieldType::Double}});
    for (const auto& [nr, b] : rows) {
        t.addNew();
        t.setValue("Rekeningnr", QString::fromLatin1(nr));
        t.setValue("Bedrag", b);
        t.update();
    }
    return t;
}

// The concise window the dialog opens, activated; none when it opens another.
std::unique_ptr<reports::FrmResultatenrekening1> openConcise(reports::FrmResultatenrekening0& dlg)
{
    // The window is owned from the start, so one of another type is destroyed on the early return.
    // A null result also fails the cast and ends there.
    std::unique_ptr<ui::Form> win(dlg.CmdOK_Click());
    auto* concise = dynamic_cast<reports::FrmResultatenrekening1*>(win.get());
    if (!concise)
        return nullptr;
    // Ownership moves only after the cast has succeeded. The attribute must be off because the
    // returned unique_ptr deletes the window; a close that deletes it too would free it twice.
    win.release();
    concise->setAttribute(Qt::WA_DeleteOnClose, false);
    concise->activate();
    return std::unique_ptr<reports::FrmResultatenrekening1>(concise);
}

// The concise lines: prefixes, typed amounts, subtotals and percentages of turnover.
TEST(ConciseProfitLoss, Lines)
{
    // Each pair is a line number and its expected value. Lines left out of a list are not checked,
    // so an empty list checks nothing.
    struct Row {
        const char* name;
        db::Recordset rows;
        double voorraad, afschrijvingen;
        std::vector<std::pair<int, double>> bedrag, percent;
    };
    const Row cases[] = {
        {"no rows: the typed amounts alone", rowsOf({}), 500, -200, {{4, 500}, {8, -200}, {5, 500}, {11, 300}, {20, 300}}, {{2, 0}, {20, 0}}},
        {"other prefixes count nowhere", rowsOf({{"690000", 10}, {"730000", 20}, {"7", 5}}), 0, 0, {{1, 0}, {20, 0}}, {}},
        {"shared lines", rowsOf({{"720000", 1}, {"740000", 2}, {"650000", -3}, {"750000", 4}}), 0, 0, {{10, 3}, {12, 1}, {13, 4}}, {}},
        {"a cost as a share of turnover", rowsOf({{"610000", -100}, {"700000", 250}}), 0, 0, {{6, -100}, {1, 250}, {20, 150}}, {{6, -40}, {1, 100}}},
        {"thirds", rowsOf({{"700000", 300}, {"610000", 100}}), 0, 0, {}, {{6, 33.33}}},
        {"halves to even", rowsOf({{"700000", 0.125}}), 0, 0, {{1, 0.125}, {5, 0.12}}, {}},
        {"halves to even up", rowsOf({{"700000", 0.375}}), 0, 0, {{5, 0.38}}, {}},
    };
    for (const Row& r : cases) {
        // The last argument is the number of decimals: 100 of 300 becomes 33.33.
        const reports::ConciseProfitLoss p = reports::conciseProfitLoss(r.rows, r.voorraad, r.afschrijvingen, 2);
        for (const auto& [line, v] : r.bedrag)
            EXPECT_DOUBLE_EQ(p.bedrag[size_t(line)], v) << r.name << " line " << line;
        for (const auto& [line, v] : r.percent)
            EXPECT_DOUBLE_EQ(p.percent[size_t(line)], v) << r.name << " line " << line;
    }
}

// The dialog: the view switch keeps what was typed and moves the focus to the view's field;
// the typed amounts, with a point or a comma, reach the concise window; the full view ignores
// them; an amount that is none is refused.
TEST_F(ProfitLoss, DialogHandsOverWhatWasTyped)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    reporttest::Worked w(c);
    c.execute(QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES ('B', 'Atelier')"));
    // Code B is inserted before A, so Winkel has the higher key. The list must still show Winkel
    // first, which neither insertion order nor sorting by description would give.
    const qint64 winkel = c.insertReturningKey(QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES ('A', 'Winkel')"));
    reports::FrmResultatenrekening0 dlg;
    dlg.show();
    dlg.activate();
    EXPECT_EQ(dlg.TxtVanMaand->text(), "01-2023");
    EXPECT_EQ(dlg.TxtTotMaand->text(), "12-2023");
    EXPECT_EQ(dlg.focusWidget(), static_cast<QWidget*>(dlg.CmdOK));
    QStringList centres;
    for (int i = 0; i < dlg.CmbKostenplaats->count(); ++i)
        centres << dlg.CmbKostenplaats->itemText(i) + "=" + dlg.CmbKostenplaats->itemData(i).toString();
    // The blank first entry carries 0, the ID that a request without a cost centre holds further
    // on.
    EXPECT_EQ(centres, QStringList({"=0", QStringLiteral("Winkel=%1").arg(winkel), QStringLiteral("Atelier=%1").arg(winkel - 1)}));

    dlg.TxtVoorraad->setText("1250.5");
    dlg.TxtAfschrijvingen->setText("-200,25");
    // Index 1 is the full view. Qt ignores setFocus on a disabled widget, so the check box has to
    // be enabled before the focus moves to it.
    dlg.CmbWeergave->setCurrentIndex(1);
    EXPECT_EQ(dlg.focusWidget(), static_cast<QWidget*>(dlg.ChkNultotalen));
    EXPECT_FALSE(dlg.TxtVoorraad->isEnabled());
    EXPECT_TRUE(dlg.ChkNultotalen->isEnabled());
    dlg.CmbKostenplaats->setCurrentIndex(1);
    {
        std::unique_ptr<ui::Form> win(dlg.CmdOK_Click());
        auto* full = dynamic_cast<reports::FrmResultatenrekening2*>(win.get());
        ASSERT_TRUE(full);
        EXPECT_EQ(full->request.kostenplaatsenID, winkel);
        EXPECT_EQ(full->heading.mlngKostenplaatsenID, winkel);
        full->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    dlg.CmbWeergave->setCurrentIndex(0);
    EXPECT_EQ(dlg.focusWidget(), static_cast<QWidget*>(dlg.TxtVoorraad));
    EXPECT_EQ(dlg.TxtVoorraad->text(), "1250.5");
    EXPECT_EQ(dlg.TxtAfschrijvingen->text(), "-200,25");
    // Back to the blank entry, otherwise the concise request would still carry Winkel's ID.
    dlg.CmbKostenplaats->setCurrentIndex(0);
    {
        const auto concise = openConcise(dlg);
        ASSERT_TRUE(concise);
        EXPECT_DOUBLE_EQ(concise->mdblVoorraad, 1250.5);
        EXPECT_DOUBLE_EQ(concise->mdblAfschrijvingen, -200.25);
        EXPECT_EQ(concise->request.kostenplaatsenID, 0);
        EXPECT_DOUBLE_EQ(concise->figures().bedrag[4], 1250.5);
    }
    // An empty amount counts as 0 and is not refused, unlike the text with a letter below.
    dlg.TxtAfschrijvingen->clear();
    {
        const auto concise = openConcise(dlg);
        ASSERT_TRUE(concise);
        EXPECT_EQ(concise->mdblAfschrijvingen, 0);
    }
    dlg.TxtVoorraad->setText("12a");
    // The answer is scripted before the click, since the message appears during CmdOK_Click.
    // Refusal means a null window and the focus back on the offending field.
    ui::ScriptedScope s;
    s->expectMessage(ui::Answer::OK, "Voorraad: geen geldig bedrag");
    EXPECT_FALSE(dlg.CmdOK_Click());
    EXPECT_EQ(dlg.focusWidget(), static_cast<QWidget*>(dlg.TxtVoorraad));
}

TEST_F(ProfitLoss, WindowsShowFiguresOrTheError)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    reporttest::Worked w(c);
    reports::FrmResultatenrekening0 dlg;
    dlg.activate();
    const auto concise = openConcise(dlg);
    ASSERT_TRUE(concise);
    // Turnover is 50 and the result -250, so the result is -250 / 50 = -500 percent of turnover.
    EXPECT_EQ(concise->LblBedrag[1]->text(), "50,00");
    EXPECT_EQ(concise->LblBedrag[20]->text(), "-250,00");
    EXPECT_EQ(concise->LblPercent[20]->text(), "-500");
    std::unique_ptr<reports::FrmResultatenrekening3> print(concise->MnuAfdrukken_Click());
    print->setAttribute(Qt::WA_DeleteOnClose, false);
    print->activate();
    ASSERT_TRUE(print->Report);
    EXPECT_TRUE(print->Report->toPlainText().contains("-250,00")) << print->Report->toPlainText().toStdString();

    // An empty period: the full report with its heading and no lines.
    dlg.CmbWeergave->setCurrentIndex(1);
    dlg.TxtVanMaand->setText("05-2023");
    dlg.TxtTotMaand->setText("04-2023");
    std::unique_ptr<ui::Form> full(dlg.CmdOK_Click());
    auto* f = dynamic_cast<reports::FrmResultatenrekening2*>(full.get());
    ASSERT_TRUE(f);
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->activate();
    ASSERT_TRUE(f->Report);
    EXPECT_TRUE(f->Report->toPlainText().contains("Van maand:"));
    EXPECT_FALSE(f->Report->toPlainText().contains("700000"));

    // A failing query: its box and no figures.
    c.execute("DROP TABLE VerkoopboekDetail");
    reports::FrmResultatenrekening1 broken;
    // The request is filled in directly, without the dialog, so the first access to the dropped
    // table happens in activate().
    broken.request = {QDate(2023, 1, 1), QDate(2023, 12, 1), 0};
    ui::ScriptedScope s;
    s->expectMessage(ui::Answer::OK, "VerkoopboekDetail");
    broken.activate();
    EXPECT_EQ(s->messages().at(0).title, "Form_Activate");
    // After the error the labels stay empty instead of showing zeros, and printing returns no
    // window.
    EXPECT_TRUE(broken.LblBedrag[20]->text().isEmpty());
    EXPECT_FALSE(broken.MnuAfdrukken_Click());
}

} // namespace

namespace {

TEST_F(ProfitLoss, Barometer)
{
    testsupport::FileDossier d;
    pltest::barometer(d);
}

TEST_F(ProfitLoss, BarometerEdges)
{
    testsupport::FileDossier d;
    pltest::barometerEdges(d);
}

TEST_F(ProfitLoss, PrintoutsShowWhatWasTyped)
{
    testsupport::FileDossier d;
    pltest::printoutsShowWhatWasTyped(d);
}

// A turnover and day balances a double does not add up exactly (121 + 126 + 25.41 + 121 +
// 600): both windows show them with the dossier's decimals.
TEST_F(ProfitLoss, InexactSumsShowTheDossierDecimals)
{
    for (const testsupport::InexactSum& sum : testsupport::inexactSums()) {
        SCOPED_TRACE(sum.shown.toStdString());
        // A new dossier for each sum, so that turnover and balances do not add up across the
        // passes.
        testsupport::FileDossier d;
        db::Connection c = d.connect();
        reporttest::Worked w(c, false);
        const qint64 e = w.entry("2023-06", 1);
        int n = 0;
        for (double part : sum.parts) {
            w.misc(e, "C", part, "R", reporttest::A700000);
            // Each part gets a journal of its own, coded B1, B2 and so on, so the barometer has to
            // add up as many balances as the concise window has turnover bookings.
            const qint64 j = w.ins(QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving, RekeningenID) VALUES (?, 'Bank', ?)"),
                                   {QStringLiteral("B%1").arg(++n), reporttest::A550000});
            w.statement(j, "2023-06", 1, part, 0);
        }
        // Debits the whole total against the credited parts, so the entry balances.
        w.misc(e, "D", sum.total, "R", reporttest::A100000);

        reports::FrmResultatenrekening0 dlg;
        dlg.activate();
        const auto concise = openConcise(dlg);
        ASSERT_TRUE(concise);
        EXPECT_EQ(concise->LblBedrag[1]->text(), sum.shown);

        reports::FrmFinancieleBarometer barometer;
        barometer.activate();
        EXPECT_EQ(barometer.LblSubTotaal->text(), sum.shown);
        EXPECT_EQ(barometer.LblTotaal->text(), sum.shown);
    }
}

} // namespace

