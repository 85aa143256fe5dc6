// The analysis windows offscreen: what the dialogs refuse, what they hand over, and what the
// result windows show.
#include "Cases.h"

#include "core/Globals.h"
#include "platform/ui/Format.h"
#include "platform/ui/ScriptedResponder.h"
#include "reports/analysis/AnalysisWindows.h"
#include "reports/analysis/TableModel.h"
#include "reports/analysis/TurnoverWindows.h"
#include "tests/support/Sums.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

using namespace reports::analysis;

// Finds the open windows of one type. Hidden ones are skipped, so a window that was closed but
// still exists does not count as a result.
template <class W>
QList<W*> windows()
{
    QList<W*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<W*>(w); f && f->isVisible())
            out << f;
    return out;
}

// Closes each top-level form, then runs the event queue once so that events posted by the closing
// are handled here and not during the next test.
void closeAll()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<ui::Form*>(w))
            w->close();
    QApplication::processEvents();
}

// Every test starts from fresh globals with 2023 as the working year, and leaves no result window
// open for the next one, which windows() would otherwise count.
class AnalysisWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        reporttest::useYear(2023);
        // The expected texts below, such as 70,00, are written with a decimal comma.
        ui::setDecimalComma(true);
    }
    void TearDown() override
    {
        // Forms declared in a test body are destroyed by now; this closes the windows they opened,
        // while the globals still hold the test's values.
        closeAll();
        core::resetGlobals();
    }
};

TEST_F(AnalysisWindows, SelectionRefusesANonMonthAndHandsOverTheBounds)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    analysistest::Books b(c);
    FrmVerkoopsanalyse0 f;
    // Set before activation, which derives the title and the default account range from it: 1
    // gives costs, 610000 to 679999.
    f.mintSoort = 1;
    f.activate();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Kostenanalyse"));
    EXPECT_EQ(f.TxtVanMaand->text(), QStringLiteral("01-2023"));
    EXPECT_EQ(f.TxtTotMaand->text(), QStringLiteral("12-2023"));
    EXPECT_EQ(f.TxtVanRekeningnr->text(), QStringLiteral("610000"));
    EXPECT_EQ(f.TxtTotRekeningnr->text(), QStringLiteral("679999"));
    EXPECT_EQ(f.CmbWeergave->count(), 3);

    f.TxtVanMaand->setText(QStringLiteral("13-2023"));
    {
        ui::ScriptedScope s;
        // Scripted before the click, because the box is answered while CmdOK_Click is still
        // running.
        s->expectMessage(ui::Answer::OK, QStringLiteral("Van maand: geen geldige maand"));
        f.CmdOK_Click();
        // value(0) yields an empty entry when no box appeared, so the test fails on the title
        // instead of reading past the list.
        EXPECT_EQ(s->messages().value(0).title, QStringLiteral("Kostenanalyse"));
    }
    // After a refusal the focus is on the offending field and no result window has opened.
    EXPECT_EQ(f.focusWidget(), f.TxtVanMaand);
    EXPECT_TRUE(windows<FrmVerkoopsanalyse1>().isEmpty());
    EXPECT_EQ(f.TxtVanMaand->text(), QStringLiteral("13-2023"));     // what was typed stays

    f.TxtVanMaand->setText(QStringLiteral("05-2023"));
    f.TxtTotMaand->setText(QStringLiteral("06-2023"));
    // A short number typed in both bounds is padded with zeros on OK, so 61 to 61 becomes the
    // single account 610000 and not the range 610000 to 619999.
    f.TxtVanRekeningnr->setText(QStringLiteral("61"));
    f.TxtTotRekeningnr->setText(QStringLiteral("61"));
    // Index 1 is handed to the result window as mintWeergave and selects the group view checked
    // below.
    f.CmbWeergave->setCurrentIndex(1);
    f.CmdOK_Click();
    EXPECT_EQ(f.TxtVanRekeningnr->text(), QStringLiteral("610000"));
    EXPECT_EQ(f.TxtTotRekeningnr->text(), QStringLiteral("610000"));
    const auto grids = windows<FrmVerkoopsanalyse1>();
    // Must stop the test on failure, since first() needs a non-empty list.
    ASSERT_EQ(grids.size(), 1);
    FrmVerkoopsanalyse1* g = grids.first();
    EXPECT_EQ(g->mintWeergave, 1);
    EXPECT_EQ(g->mdteVanMaand, QDate(2023, 5, 1));
    EXPECT_EQ(g->mdteTotMaand, QDate(2023, 6, 1));
    ASSERT_EQ(g->model()->rowCount(), 1);
    // May's purchase of 100 less June's credit of 30. It is the one row in the selection, hence
    // 100 percent.
    EXPECT_EQ(g->model()->index(0, 6).data().toString(), QStringLiteral("70,00"));
    EXPECT_EQ(g->model()->index(0, 7).data().toString(), QStringLiteral("100"));
    // the group view shows the group columns only
    EXPECT_TRUE(g->DataGrid1->isColumnHidden(0));
    EXPECT_FALSE(g->DataGrid1->isColumnHidden(2));
    EXPECT_FALSE(g->DataGrid1->isColumnHidden(3));
    EXPECT_TRUE(g->DataGrid1->isColumnHidden(4));

    // Each activation reads the books as they are then.
    const qint64 e = b.w.entry(QStringLiteral("2023-06"), 9);
    b.w.misc(e, "D", 40, "R", analysistest::A610000);
    g->activate();
    // The extra debit of 40 in June raises the earlier 70 to 110; the window did not have to be
    // reopened.
    EXPECT_EQ(g->model()->index(0, 6).data().toString(), QStringLiteral("110,00"));
}

TEST_F(AnalysisWindows, ZeroGrandTotalLeavesPercentagesEmptyWithoutABox)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    analysistest::Books b(c);
    // Lives until the end of the test, so it also covers the activation, where dividing by the
    // zero total would otherwise surface.
    ui::ScriptedScope s;        // any box fails the test
    FrmVerkoopsanalyse1 g;
    g.mintSoort = 0;
    // March's 100 against April's -50 and July's -50: the total is 0
    g.mSelectie.vanMaand = QDate(2023, 3, 1);
    // The window is filled directly, without the dialog, so the bounds must already be months and
    // full-length account numbers.
    g.mSelectie.totMaand = QDate(2023, 7, 1);
    g.mSelectie.vanRekeningnr = QStringLiteral("700000");
    g.mSelectie.totRekeningnr = QStringLiteral("700000");
    g.activate();
    // Bookings that cancel out still leave a row for the account.
    ASSERT_EQ(g.model()->rowCount(), 1);
    EXPECT_EQ(g.model()->index(0, 6).data().toString(), QStringLiteral("0,00"));
    EXPECT_EQ(g.model()->index(0, 7).data().toString(), QString());
    EXPECT_EQ(g.windowTitle(), QStringLiteral("Verkoopsanalyse"));
    // With the view left at its default the account column shows and the group column is hidden,
    // the reverse of the group view.
    EXPECT_FALSE(g.DataGrid1->isColumnHidden(0));
    EXPECT_TRUE(g.DataGrid1->isColumnHidden(2));
}

TEST_F(AnalysisWindows, MonthlyTurnoversOpenNoWindowAfterAFailedComputation)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    analysistest::Books b(c);
    // Set before activation, which copies it into the year field.
    core::g.gintBoekjaar = 2024;
    FrmMaandomzetten0 f;
    f.activate();
    EXPECT_EQ(f.TxtBoekjaar->text(), QStringLiteral("2024"));
    f.UpDown1Up->click();
    EXPECT_EQ(f.TxtBoekjaar->text(), QStringLiteral("2024"));     // the last defined year
    f.UpDown1Down->click();
    EXPECT_EQ(f.TxtBoekjaar->text(), QStringLiteral("2023"));
    EXPECT_EQ(f.TxtRange[TotOmzet]->text(), QStringLiteral("709999"));

    {   // the class check keeps the focus in the field
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("Rekening moet uit klasse 6 zijn"));
        f.TxtRange[VanKosten]->setText(QStringLiteral("71"));
        // Validation is called directly, as setText alone does not run it. False means that the
        // field keeps the focus.
        EXPECT_FALSE(ui::runValidate(f.TxtRange[VanKosten]));
        EXPECT_EQ(s->messages().value(0).title, QStringLiteral("Kosten"));
    }
    // Valid again, so that the year is the one wrong input left for the next step.
    f.TxtRange[VanKosten]->setText(QStringLiteral("61"));

    f.TxtBoekjaar->setText(QStringLiteral("20x3"));
    // Both buttons compute before they open a window, so each must report the bad year. A scope
    // per round keeps the first button's message out of the second check.
    for (QPushButton* button : {f.CmdOK, f.CmdAfdrukken}) {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("Typen komen niet overeen"));
        button->click();
        EXPECT_EQ(s->messages().value(0).title, QStringLiteral("SumMaandOmzettenNew"));
    }
    // Neither the grid nor the print window may remain after the failed computation.
    EXPECT_TRUE(windows<FrmMaandomzetten1>().isEmpty());
    EXPECT_TRUE(windows<FrmMaandomzetten2>().isEmpty());

    f.TxtBoekjaar->setText(QStringLiteral("2024"));
    f.CmdOK_Click();
    EXPECT_EQ(f.TxtRange[VanKosten]->text(), QStringLiteral("610000"));
    const auto grids = windows<FrmMaandomzetten1>();
    ASSERT_EQ(grids.size(), 1);
    FrmMaandomzetten1* g = grids.first();
    // Totals of 2024 first, then those of 2023 in the labels ending in 1, the same figures as in
    // monthlyTurnovers.
    EXPECT_EQ(g->LblTotaalOmzet->text(), QStringLiteral("200,00"));
    EXPECT_EQ(g->LblTotaalKosten->text(), QStringLiteral("40,00"));
    EXPECT_EQ(g->LblTotaalOmzet1->text(), QStringLiteral("80,00"));
    EXPECT_EQ(g->LblTotaalInkopen1->text(), QStringLiteral("200,00"));
    EXPECT_EQ(g->LblTotaalKosten1->text(), QStringLiteral("170,00"));
    EXPECT_EQ(g->DataGrid1->model()->rowCount(), 12);
    // Columns 8 and 9 carry the months as dates and are not meant for display.
    EXPECT_TRUE(g->DataGrid1->isColumnHidden(8));
    EXPECT_TRUE(g->DataGrid1->isColumnHidden(9));
    // a user's widths are reset at the next activation
    const int given = g->DataGrid1->columnWidth(1);
    EXPECT_GE(given, 80);
    // Widened by 200 so that a reset at the next activation can be told from a width that simply
    // stayed.
    g->DataGrid1->setColumnWidth(1, given + 200);
    g->activate();
    EXPECT_EQ(g->DataGrid1->columnWidth(1), given);
    // The total's label follows the width of its column, which keeps the total beneath its
    // figures.
    EXPECT_EQ(g->LblTotaalOmzet->width(), given);

    // the grid keeps its own months after the dialog computed another year
    f.TxtBoekjaar->setText(QStringLiteral("2023"));
    f.CmdOK_Click();
    // The second OK computed 2023, yet this window still holds January 2024, so it does not share
    // its rows with the dialog.
    EXPECT_EQ(g->RsTmp.rows[0][0].toString(), QStringLiteral("01-2024"));
}

TEST_F(AnalysisWindows, InexactSumsShowTheDossierDecimals)
{
    // Invoices a double does not add up exactly, all in March 2024: the month's turnover, the
    // year's total and the sales analysis show them with the dossier's decimals.
    for (const testsupport::InexactSum& sum : testsupport::inexactSums()) {
        SCOPED_TRACE(sum.shown.toStdString());
        testsupport::FileDossier d;
        db::Connection c = d.connect();
        reporttest::Worked w(c, false);
        int nr = 0;
        // Each part becomes an invoice of its own with a single line, so the adding up is left to
        // the analyses. Books is not used, as its bookings would join the sums.
        for (double part : sum.parts)
            w.sale(reporttest::kVD, "2024-03", ++nr, part, {{analysistest::A700000, part}});
        core::g.gintBoekjaar = 2024;

        FrmMaandomzetten0 f;
        f.activate();
        f.TxtBoekjaar->setText(QStringLiteral("2024"));
        f.CmdOK_Click();
        const auto grids = windows<FrmMaandomzetten1>();
        ASSERT_EQ(grids.size(), 1);
        FrmMaandomzetten1* g = grids.first();
        EXPECT_EQ(g->LblTotaalOmzet->text(), sum.shown);
        const QAbstractItemModel* m = g->DataGrid1->model();
        // The turnover column is looked up by its heading; -1 means not found and stops the test
        // below.
        int omzet = -1;
        for (int col = 0; col < m->columnCount(); ++col)
            if (m->headerData(col, Qt::Horizontal).toString() == QStringLiteral("Omzet"))
                omzet = col;
        ASSERT_GE(omzet, 0);
        // Row 2 is March, the month of the invoices.
        EXPECT_EQ(m->index(2, 0).data().toString(), QStringLiteral("03-2024"));
        EXPECT_EQ(m->index(2, omzet).data().toString(), sum.shown);

        FrmVerkoopsanalyse1 a;
        a.mintSoort = 0;
        a.mSelectie.vanMaand = QDate(2024, 1, 1);
        a.mSelectie.totMaand = QDate(2024, 12, 1);
        a.mSelectie.vanRekeningnr = QStringLiteral("700000");
        a.mSelectie.totRekeningnr = QStringLiteral("700000");
        a.activate();
        ASSERT_EQ(a.model()->rowCount(), 1);
        EXPECT_EQ(a.model()->index(0, 6).data().toString(), sum.shown);
        // The next round again expects exactly one turnover window, so this round's must be closed
        // first.
        closeAll();
    }
}

// A dossier without a financial year: the dialog says so, disables both buttons and still fills in
// the default account ranges.
TEST_F(AnalysisWindows, NoYearDefined)
{
    testsupport::FileDossier d;
    FrmMaandomzetten0 f;
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("Er is geen enkel boekjaar gedefinieerd"));
        f.activate();
    }
    EXPECT_FALSE(f.CmdOK->isEnabled());
    EXPECT_FALSE(f.CmdAfdrukken->isEnabled());
    EXPECT_EQ(f.TxtRange[VanOmzet]->text(), QStringLiteral("700000"));

    // Activated without ever receiving months; the totals must read 0,00 and not stay blank.
    FrmMaandomzetten1 g;        // an empty month set
    g.activate();
    EXPECT_EQ(g.DataGrid1->model()->rowCount(), 0);
    EXPECT_EQ(g.LblTotaalOmzet->text(), QStringLiteral("0,00"));
    EXPECT_EQ(g.LblTotaalKosten1->text(), QStringLiteral("0,00"));
}

// With VELORA_SCREENSHOT set to a folder, the windows at their opening size as PNG files there.
TEST_F(AnalysisWindows, Screenshots)
{
    const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT");
    // Skipped unless a folder is given, so an ordinary run writes no files.
    if (folder.isEmpty())
        GTEST_SKIP() << "VELORA_SCREENSHOT not set";
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    analysistest::Books b(c);
    // Events are processed between show and grab so that layout and painting are done before the
    // picture is taken.
    auto shoot = [&](QWidget* w, const char* name) {
        w->show();
        QApplication::processEvents();
        w->grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    };
    FrmVerkoopsanalyse0 f;
    f.mintSoort = 0;
    shoot(&f, "FrmVerkoopsanalyse0");
    // Opens the result window that the next line looks up, so each click has to precede its shot.
    f.CmdOK_Click();
    shoot(windows<FrmVerkoopsanalyse1>().value(0), "FrmVerkoopsanalyse1");
    f.CmdAfdrukken_Click();
    shoot(windows<FrmVerkoopsanalyse2>().value(0), "FrmVerkoopsanalyse2");
    FrmMaandomzetten0 m;
    shoot(&m, "FrmMaandomzetten0");
    m.TxtBoekjaar->setText(QStringLiteral("2024"));
    m.CmdOK_Click();
    shoot(windows<FrmMaandomzetten1>().value(0), "FrmMaandomzetten1");
    m.CmdAfdrukken_Click();
    shoot(windows<FrmMaandomzetten2>().value(0), "FrmMaandomzetten2");
}

} // namespace
