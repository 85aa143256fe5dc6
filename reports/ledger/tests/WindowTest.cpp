// The ledger and trial-balance windows offscreen, on a file dossier (and from tests/pg on a server one).
#include "WorkedDossier.h"

#include "platform/report/Report.h"
#include "platform/report/Rows.h"
#include "platform/ui/ScriptedResponder.h"
#include "reports/ledger/FrmGrootboek.h"
#include "reports/ledger/FrmProef_en_SaldiBalans.h"
#include "tests/support/Engines.h"
#include "tests/support/Sums.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>

// Drives the dialogs, lists and print windows of both reports by setting fields and calling click
// handlers, then compares models, labels and printed text with amounts worked out by hand. The
// fixture gives each test its own dossier filled by Worked, so a test can add or delete bookings
// without affecting the next. Control runs from a dialog through CmdOK_Click to a list window, and
// from the list or the dialog to a print window; what they show is checked after activate().
// Clicks return raw pointers, which the tests take into a unique_ptr.
VELORA_ON_BOTH_ENGINES();

namespace {

class Windows : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        dossier = std::make_unique<testsupport::EngineDossier>();
        // The dialogs are expected to open on this year, from 01-2023 to 12-2023, so it has to be
        // set before one is activated.
        reporttest::useYear(2023);
        c = dossier->connect();
        w = std::make_unique<reporttest::Worked>(c);
    }
    void TearDown() override
    {
        // Worked keeps a reference to c, so it goes first; the connection closes before the
        // dossier under it is destroyed.
        w.reset();
        c.close();
        dossier.reset();
        core::resetGlobals();
    }
    // VELORA_SCREENSHOT=folder keeps a picture of each window looked at; VELORA_LOOK_MS=n keeps
    // it on the screen n milliseconds more, for a picture taken from outside.
    static void look(QWidget* win, const char* name)
    {
        // Without a folder nothing is shown or saved, and the wait below is skipped too, whatever
        // its variable says.
        const QByteArray dir = qgetenv("VELORA_SCREENSHOT");
        if (dir.isEmpty())
            return;
        win->show();
        // Lets the pending layout and paint events run, so that the picture has the window's final
        // contents.
        QApplication::processEvents();
        win->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
        if (const int ms = qEnvironmentVariableIntValue("VELORA_LOOK_MS"); ms > 0)
            QTest::qWait(ms);
    }
    // The text of the printed ledger of the dialog's choices; `name` keeps a picture of it.
    static QString printedLedger(reports::FrmGrootboek0& dlg, const char* name = nullptr)
    {
        // The print window is made from the dialog's present fields, so a test sets those first. A
        // null result or a missing report is recorded as a failure and gives an empty text,
        // because ASSERT macros cannot be used in a function that returns a value.
        std::unique_ptr<reports::FrmGrootboek2> print(dlg.CmdAfdrukken_Click());
        if (!print) {
            ADD_FAILURE() << "no printed ledger";
            return {};
        }
        // The unique_ptr owns the window. With delete-on-close left on, closing it would have Qt
        // delete it a second time.
        print->setAttribute(Qt::WA_DeleteOnClose, false);
        print->activate();
        if (!print->Report) {
            ADD_FAILURE() << "no report";
            return {};
        }
        if (name)
            look(print.get(), name);
        return print->Report->toPlainText();
    }
    std::unique_ptr<testsupport::EngineDossier> dossier;
    db::Connection c;
    std::unique_ptr<reporttest::Worked> w;
};

TEST_F(Windows, TrialBalanceListAndPrint)
{
    reports::FrmProef_en_SaldiBalans0 dlg;
    dlg.activate();
    EXPECT_EQ(dlg.TxtVanMaand->text(), "01-2023");
    EXPECT_EQ(dlg.TxtTotMaand->text(), "12-2023");
    look(&dlg, "proefsaldi0");
    std::unique_ptr<reports::FrmProef_en_SaldiBalans1> list(dlg.CmdOK_Click());
    list->setAttribute(Qt::WA_DeleteOnClose, false);
    list->activate();
    // Nine accounts move in 2023: 400000, 451000 and 700000 by the sales, 411000, 440000 and
    // 604000 by the purchase, 550000 and 610000 by the bank, and 140000 by the misc entry.
    EXPECT_EQ(list->DataGrid1->model()->rowCount(), 9);
    EXPECT_EQ(list->DataGrid1->model()->columnCount(), 5);
    EXPECT_EQ(list->LblSaldo->text(), "0,00");
    look(list.get(), "proefsaldi1");

    // Bookings made meanwhile show at the next activation; the comparison adds three columns.
    dlg.TxtVanMaand->setText("01-2024");
    // The first list stays open while the dialog moves on to 2024; both are printed below.
    dlg.TxtTotMaand->setText("12-2024");
    dlg.ChkJaar_1->setChecked(true);
    std::unique_ptr<reports::FrmProef_en_SaldiBalans1> cmp(dlg.CmdOK_Click());
    cmp->setAttribute(Qt::WA_DeleteOnClose, false);
    cmp->activate();
    EXPECT_EQ(cmp->DataGrid1->model()->columnCount(), 8);

    // This prints the first list, so it must still give 2023 although the dialog now says 2024.
    std::unique_ptr<reports::FrmProef_en_SaldiBalans2> print(list->MnuAfdrukken_Click());
    print->setAttribute(Qt::WA_DeleteOnClose, false);
    print->activate();
    ASSERT_TRUE(print->Report);
    const QString text = print->Report->toPlainText();
    EXPECT_TRUE(text.contains("Van maand:")) << text.toStdString();
    EXPECT_TRUE(text.contains("550000")) << text.toStdString();
    // The 2023 debits: 181.50 on 400000, 521 on 550000, 242 on 440000, 200 on 604000, 100 on
    // 610000, 50 on 700000, 42 on 411000 and 10.50 on 451000 make 1347. The opening item of 1000
    // is not among them.
    EXPECT_TRUE(text.contains("1.347,00")) << text.toStdString();
    look(print.get(), "proefsaldi2");

    std::unique_ptr<reports::FrmProef_en_SaldiBalans2> cprint(cmp->MnuAfdrukken_Click());
    cprint->setAttribute(Qt::WA_DeleteOnClose, false);
    cprint->activate();
    ASSERT_TRUE(cprint->Report);
    // 400000: -358 against -400 gives -10.5 %.
    EXPECT_TRUE(cprint->Report->toPlainText().contains("-10,5")) << cprint->Report->toPlainText().toStdString();
}

TEST_F(Windows, MonthThatIsNoMonthShowsItsBox)
{
    reports::FrmProef_en_SaldiBalans1 list;
    // The months go straight into the engine, with no dialog in between, so it is the window's own
    // activation that meets month 13.
    list.engine.mstrVanMaand = "13-2023";
    list.engine.mstrTotMaand = "12-2023";
    ui::ScriptedScope s;
    s->expectMessage(ui::Answer::OK, "13");
    list.activate();
    EXPECT_EQ(s->messages().at(0).title, "Initialiseer");
    // After the box the window stays usable, with a model that has no rows.
    EXPECT_EQ(list.DataGrid1->model()->rowCount(), 0);
}

TEST_F(Windows, LedgerTreeFilterAndPrint)
{
    reports::FrmGrootboek0 dlg;
    dlg.activate();
    look(&dlg, "grootboek0");
    std::unique_ptr<reports::FrmGrootboek1> win(dlg.CmdOK_Click());
    win->setAttribute(Qt::WA_DeleteOnClose, false);
    win->activate();
    QAbstractItemModel* m = win->MSHFlexGrid1->model();
    // Every account of the range, with or without postings.
    const int accounts = int(c.scalar("SELECT COUNT(*) FROM Rekeningen WHERE Rekeningnr >= '100000' AND Rekeningnr <= '999999'").toLong());
    EXPECT_EQ(m->rowCount(), accounts);
    // Stays -1 when the account is missing. The assertion after the loop then ends the test, since
    // an invalid parent index would make rowCount count the accounts instead of the postings.
    int bank = -1;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString() == "550000")
            bank = r;
    ASSERT_GE(bank, 0);
    // One posting for each of the four operations of statement 1.
    EXPECT_EQ(m->rowCount(m->index(bank, 0)), 4);
    // A posting row shows its statement number, date and amount from the kept texts.
    const QModelIndex bankRow = m->index(bank, 0);
    EXPECT_EQ(m->index(0, 4, bankRow).data().toString(), "1");
    EXPECT_TRUE(m->index(0, 3, bankRow).data().toString().endsWith("2023"));
    EXPECT_EQ(m->index(0, 5, bankRow).data().toString(), "121,00");
    // Debit in column 5 is 121 + 400 = 521, credit in column 6 is 100 + 242 = 342; their
    // difference is the statement's day balance of 179.
    EXPECT_EQ(m->index(bank, 5).data().toString(), "521,00");
    EXPECT_EQ(m->index(bank, 6).data().toString(), "342,00");
    EXPECT_EQ(win->LblSaldo->text(), "0,00");
    look(win.get(), "grootboek1");

    {
        // The scripted answers hold for this block, so the next block starts with a script of its
        // own.
        ui::ScriptedScope s;
        s->expectInput(QString("-100"));
        win->MnuFilterPlaatsen_Click();
    }
    EXPECT_EQ(win->data().postingCount(), 2);
    {
        ui::ScriptedScope s;
        s->expectInput(QString("honderd"));
        s->expectMessage(ui::Answer::OK, "geen getal");
        win->MnuFilterPlaatsen_Click();
    }
    EXPECT_EQ(win->data().postingCount(), 2);   // what was shown stays
    win->MnuFilterWeghalen_Click();
    // Back to the whole of 2023: three postings for each of S1, S2 and P1, two for each of the
    // four bank operations and two for the misc entry, 9 + 8 + 2 = 19.
    EXPECT_EQ(win->data().postingCount(), 19);

    dlg.ChkTotaliseer->setChecked(true);
    const QString text = printedLedger(dlg, "grootboek2");
    EXPECT_TRUE(text.contains("BNK  1")) << text.toStdString();          // the 610000 line prints
    EXPECT_TRUE(text.contains("Totaal rekening")) << text.toStdString();
}

// 700 postings on 610000 in August beside its June bank line, none kept in memory: the tree pages
// through them by keyboard, each row read back as booked; the dialog keeps what was typed.
TEST_F(Windows, LedgerTreePagesThroughPostingsKeptInAFile)
{
    {
        // One transaction around the 700 inserts spares a commit for each of them.
        db::Transaction t(c);
        const qint64 e = w->entry("2023-08", 50);
        // Amount and text both follow from i: line i has amount i + 1 and text "regel" with i in
        // three digits, so a row read back from the wrong place shows at once.
        for (int i = 0; i < 700; ++i)
            w->ins(QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, Debet_Credit, RekeningenID, "
                                  "Openstaand, Info) VALUES (?, 'R', ?, 'D', ?, 0, ?)"),
                   {e, 1 + i, reporttest::A610000, QStringLiteral("regel %1").arg(i, 3, 10, QLatin1Char('0'))});
        t.commit();
    }
    reports::FrmGrootboek0 dlg;
    dlg.activate();
    // Selecting first makes the typed characters replace the account number already in the field.
    dlg.TxtVanRekeningnr->selectAll();
    QTest::keyClicks(dlg.TxtVanRekeningnr, QStringLiteral("61"));
    dlg.TxtTotRekeningnr->selectAll();
    QTest::keyClicks(dlg.TxtTotRekeningnr, QStringLiteral("61"));
    std::unique_ptr<reports::FrmGrootboek1> shown(dlg.CmdOK_Click());
    shown->setAttribute(Qt::WA_DeleteOnClose, false);
    shown->activate();
    EXPECT_EQ(dlg.TxtVanRekeningnr->text(), "61");
    EXPECT_EQ(dlg.TxtTotRekeningnr->text(), "61");
    // The short number 61 at both ends takes in 610000: the 700 lines and the bank line of June.
    EXPECT_EQ(shown->data().postingCount(), 701);
    shown.reset();

    reports::FrmGrootboek1 win;
    win.request = {"01-2023", "12-2023", "61", "61"};
    // Set before activate(), so that the postings are loaded with no room in memory and go to the
    // file.
    win.keepBytes = 0;
    win.show();
    win.activate();
    // The page keys move by what fits in the viewport, so the window must really be on the screen
    // before they are sent.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&win));
    ASSERT_EQ(win.data().postingCount(), 701);
    EXPECT_GT(win.data().postings->rowsInFile(), 0);
    QTreeView* tree = win.MSHFlexGrid1;
    QAbstractItemModel* m = tree->model();
    int account = -1;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString() == "610000")
            account = r;
    ASSERT_GE(account, 0);
    const QModelIndex parent = m->index(account, 0);
    ASSERT_EQ(m->rowCount(parent), 701);
    // 1 + 2 + ... + 700 = 245350, and the 100 of the bank line makes 245450.
    EXPECT_EQ(m->index(account, 5).data().toString(), "245450,00");
    tree->expand(parent);
    tree->setFocus();
    tree->setCurrentIndex(m->index(0, 0, parent));
    const auto info = [&] { return tree->currentIndex().siblingAtColumn(7).data().toString(); };
    // Row 0 is the June bank line, which has no text; from there row r holds line r - 1, so row
    // 700 shows "regel 699" with amount 700.
    const auto expected = [](int row) { return row == 0 ? QString() : QStringLiteral("regel %1").arg(row - 1, 3, 10, QLatin1Char('0')); };
    QTest::keyClick(tree, Qt::Key_PageDown);
    // The move started at row 0, so the row reached is also the size of one page, and the second
    // press must land on twice that row.
    const int page = tree->currentIndex().row();
    EXPECT_GT(page, 10);
    EXPECT_EQ(tree->currentIndex().parent(), parent);
    EXPECT_EQ(info(), expected(page));
    QTest::keyClick(tree, Qt::Key_PageDown);
    EXPECT_EQ(tree->currentIndex().row(), 2 * page);
    EXPECT_EQ(info(), expected(2 * page));
    QTest::keyClick(tree, Qt::Key_End);
    // End goes to the last visible row of the whole tree, which is this posting because no account
    // follows 610000 in the range.
    EXPECT_EQ(tree->currentIndex().row(), 700);
    EXPECT_EQ(info(), "regel 699");
    EXPECT_EQ(tree->currentIndex().siblingAtColumn(5).data().toString(), "700,00");
    QTest::keyClick(tree, Qt::Key_PageUp);
    EXPECT_EQ(info(), expected(tree->currentIndex().row()));
    EXPECT_LT(tree->currentIndex().row(), 700);
    look(&win, "grootboek1-paged");
}

// The printed ledger runs by booking month, then date, where dates lie outside their months.
TEST_F(Windows, PrintedLedgerOrderedByMonthThenDate)
{
    const QStringList expected = reporttest::outOfMonthPostings(*w);
    reports::FrmGrootboek0 dlg;
    dlg.activate();
    dlg.TxtVanMaand->setText("03-2023");
    dlg.TxtTotMaand->setText("04-2023");
    dlg.TxtVanRekeningnr->setText("610000");
    dlg.TxtTotRekeningnr->setText("610000");
    const QString text = printedLedger(dlg);
    // indexOf gives -1 for a text that is absent, and -1 is not greater than the starting -1, so a
    // missing first posting fails as well as one out of order.
    qsizetype at = -1;
    for (const QString& info : expected) {
        const qsizetype next = text.indexOf(info);
        EXPECT_GT(next, at) << info.toStdString() << "\n" << text.toStdString();
        at = next;
    }
}

// Credits a double does not add up exactly (121 + 126 + 25.41 + 121 + 600), one misc line
// each on 700000 against their rounded total on 100000: the trial balance, the ledger's
// totals and its account row show them with the dossier's decimals.
TEST_F(Windows, TotalsOfInexactSumsShowTheDossierDecimals)
{
    for (const testsupport::InexactSum& sum : testsupport::inexactSums()) {
        SCOPED_TRACE(sum.shown.toStdString());
        // Clears the worked postings and those of the previous sum. The order matters where the
        // engine enforces references: details go before their masters, and the misc and bank lines
        // before the sales and purchase documents they settle.
        for (const char* table : {"DiversDagboekDetail", "DiversDagboekMaster", "FinancieelDetail", "FinancieelSubmaster",
                                  "FinancieelMaster", "VerkoopboekDetail", "VerkoopboekMaster", "InkoopboekDetail", "InkoopboekMaster"})
            c.execute(QStringLiteral("DELETE FROM ") + table);
        const qint64 e = w->entry("2023-06", 1);
        for (double part : sum.parts)
            w->misc(e, "C", part, "R", reporttest::A700000);
        // The other side is booked as one rounded amount, so debit and credit reach the same total
        // by different additions and the balance must still read 0,00.
        w->misc(e, "D", sum.total, "R", reporttest::A100000);

        reports::FrmProef_en_SaldiBalans0 dlg;
        dlg.activate();
        std::unique_ptr<reports::FrmProef_en_SaldiBalans1> list(dlg.CmdOK_Click());
        list->setAttribute(Qt::WA_DeleteOnClose, false);
        list->activate();
        EXPECT_EQ(list->LblTotCredit->text(), sum.shown);
        EXPECT_EQ(list->LblTotDebet->text(), sum.shown);
        EXPECT_EQ(list->LblSaldo->text(), "0,00");

        reports::FrmGrootboek0 ledger;
        ledger.activate();
        std::unique_ptr<reports::FrmGrootboek1> win(ledger.CmdOK_Click());
        win->setAttribute(Qt::WA_DeleteOnClose, false);
        win->activate();
        EXPECT_EQ(win->LblTotCredit->text(), sum.shown);
        EXPECT_EQ(win->LblSaldo->text(), "0,00");
        QAbstractItemModel* m = win->MSHFlexGrid1->model();
        int sales = -1;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == "700000")
                sales = r;
        ASSERT_GE(sales, 0);
        // Column 6 is the credit of the account row, summed from the separate parts.
        EXPECT_EQ(m->index(sales, 6).data().toString(), sum.shown);
    }
}

} // namespace
