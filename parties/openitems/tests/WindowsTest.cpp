// The open-item dialog and the opening windows, offscreen: what the caller finds after each
// way of closing, the messages in order, and typed input kept when a save fails.
#include "Books.h"

#include "core/Connections.h"
#include "parties/openitems/FrmOpenSaldi.h"
#include "parties/openitems/FrmOpenstaandeRekening.h"
#include "parties/Pick.h"
#include "platform/ui/Picker.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/Engines.h"
#include "tests/support/FreshDossier.h"
#include "tests/support/Sums.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

VELORA_ON_BOTH_ENGINES();

using namespace parties::openitems;
using openitemstest::Books;

namespace {

// Keeps the order in which the messages were shown, so one comparison with a list checks their
// number, order and wording together.
QStringList texts(const ui::ScriptedResponder& s)
{
    QStringList out;
    for (const auto& m : s.messages())
        out << m.text;
    return out;
}

// Adds nothing to FreshDossier but the suite name; OpeningWindows below extends it.
class Windows : public testsupport::FreshDossier<> {};

// Both halves use one dialog object: the first activate closes it, the second opens it again for
// the same party, which is not set anew.
TEST_F(Windows, DialogClosesOnAnEmptyListOnlyWhenAsked)
{
    Books b(c);
    const qint32 a = b.klant(901, QStringLiteral("Alfa"));
    FrmKlantenOpenstaandeRekening f;
    {
        ui::ScriptedScope script;
        script->expectMessage(ui::Answer::OK, QStringLiteral("Niet gevonden"));
        f.gs_KlantenID(a);
        // Has to be set before activate, which loads the list and decides there whether to close.
        f.mblnExitOnEmpty = true;
        f.activate();
        // ASSERT rather than EXPECT, because the lines below index the first message and need it
        // to exist.
        ASSERT_EQ(script->messages().size(), 1);
        EXPECT_EQ(script->messages()[0].title, QStringLiteral("Openstaande rekening klanten"));
        EXPECT_EQ(script->messages()[0].icon, ui::Icon::Critical);
        EXPECT_FALSE(f.isLoaded()) << "closed";
        EXPECT_FALSE(f.mblnKies());
    }
    {
        // Without the flag it stays open, empty, and an advance can still be asked for;
        // the allocation button is off without an amount.
        ui::ScriptedScope script;
        f.mblnExitOnEmpty = false;
        f.activate();
        EXPECT_TRUE(f.isLoaded());
        EXPECT_FALSE(f.CmdToewijzenSaldo->isEnabled());
        // The answer is queued before the click, since the message is shown and answered while
        // CmdKies_Click is still running.
        script->expectMessage(ui::Answer::OK, QStringLiteral("3021"));
        f.CmdKies_Click();
        EXPECT_TRUE(f.isLoaded()) << "a failing choice keeps the dialog open";
        EXPECT_FALSE(f.mblnKies());
        EXPECT_EQ(script->messages().last().title, QStringLiteral("CmdKies_Click"));
        // This way of closing sets both flags and leaves the selection empty. A caller that sees
        // mblnKies must therefore also look at mblnWachtrekening before it expects chosen rows.
        f.CmdWachtrekening_Click();
        EXPECT_FALSE(f.isLoaded());
        EXPECT_TRUE(f.mblnKies() && f.mblnWachtrekening());
        EXPECT_TRUE(f.handOver().selection.isEmpty());
    }
}

// A list that fails to load is not an empty one: only its error is told, and the dialog stays
// open without a choice until it is closed.
TEST_F(Windows, AListThatFailsToLoadIsNotTakenForAnEmptyOne)
{
    Books b(c);
    const qint32 a = b.klant(901, QStringLiteral("Alfa"));
    // The party does have an item, so a list without rows can only come from the failed load.
    b.verkoop(a, 1, 100, 2);
    // With this setting SQLite leaves the references to a renamed table inside views as they were,
    // so a view that reads the table keeps the name that no longer exists.
    if (!c.dialect().isServer())
        c.execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    // A table missing under its expected name makes the query fail, which is different from a
    // query that succeeds without rows.
    c.execute(QStringLiteral("ALTER TABLE DiversDagboekDetail RENAME TO DiversDagboekDetailWeg"));
    FrmKlantenOpenstaandeRekening f;
    ui::ScriptedScope script;
    // No text is asked for here; the title checked below tells that the message comes from loading
    // the list.
    script->expectMessage(ui::Answer::OK);
    f.gs_KlantenID(a);
    // Set on purpose: if the failure counted as an empty list, the dialog would close here and
    // isLoaded below would be false.
    f.mblnExitOnEmpty = true;
    f.activate();
    ASSERT_EQ(script->messages().size(), 1);
    EXPECT_EQ(script->messages()[0].title, QStringLiteral("RefreshList"));
    EXPECT_TRUE(f.isLoaded());
    f.MnuAfsluiten_Click();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(f.mblnKies());
}

TEST_F(Windows, DialogAllocatesWithF2AndHandsOver)
{
    Books b(c);
    const qint32 a = b.klant(901, QStringLiteral("Alfa"));
    const qint32 i1 = b.verkoop(a, 1, 100, 2);
    // Leaves 100 - 40 = 60 open on the first invoice, less than the 80 to be allocated, so a rest
    // remains after F2.
    b.betaalVerkoop(i1, 40, QDate(2024, 2, 20));
    b.verkoop(a, 2, 50, 3);
    ui::ScriptedScope script;
    FrmKlantenOpenstaandeRekening f;
    f.gs_KlantenID(a);
    // The test plays the caller, which passes the amount twice: as a number and as the text of the
    // label. Both are set before activate.
    f.gs_Saldo(80);
    f.LblSaldo->setText(SaldoText(80, 2));
    f.activate();
    ASSERT_EQ(f.DataGrid1->model()->rowCount(), 2);
    EXPECT_EQ(f.DataGrid1->model()->index(0, 4).data().toString(), QStringLiteral("40,00")) << "Reeds betaald";
    EXPECT_TRUE(f.CmdToewijzenSaldo->isEnabled());
    // F2 on the first row: its 60 open of the 80 in "Wordt betaald", the rest 20; the dialog
    // shows it until the choice is made.
    EXPECT_TRUE(ui::sendKey(f.DataGrid1, Qt::Key_F2));
    ASSERT_TRUE(f.isLoaded());
    EXPECT_EQ(f.DataGrid1->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Wordt betaald"));
    EXPECT_EQ(f.DataGrid1->model()->index(0, 5).data().toString(), QStringLiteral("60,00"));
    // A row that received nothing shows an empty cell, not "0,00".
    EXPECT_EQ(f.DataGrid1->model()->index(1, 5).data().toString(), QString());
    EXPECT_EQ(f.LblSaldo->text(), QStringLiteral("20,00"));
    EXPECT_TRUE(f.DataGrid1->selectionModel()->isRowSelected(0, {}));
    EXPECT_TRUE(f.StatusBar1->currentMessage().contains(QStringLiteral("'Wordt betaald'")));
    f.CmdKies_Click();
    EXPECT_FALSE(f.isLoaded());
    // The result is still readable after the dialog has closed, but it has to be used before the
    // next activate, which empties the selection, as checked further down.
    const HandOver& h = f.handOver();
    EXPECT_TRUE(h.mblnKies);
    EXPECT_FALSE(h.mblnWachtrekening);
    // The selection counts rows from 1, while gs_GetRows counts them from 0: entry 1 here is row 0
    // in the two lines below. Mixing the two would take the amount of a neighbouring invoice.
    ASSERT_EQ(h.selection, QVector<int>{1});
    EXPECT_EQ(f.gs_GetRows(Te_betalen, 0).toDouble(), 60);
    EXPECT_EQ(f.gs_GetRows(MasterID, 0).toInt(), i1);
    const QVector<ChosenItem> items = ChosenItems(h, 2);
    ASSERT_EQ(items.size(), 1);
    EXPECT_DOUBLE_EQ(items[0].amount.toDouble(), 60);
    // The 60 allocated equals the 60 still open, so the invoice is settled. In the test after a
    // click on the last row, 50 of 121 leaves it open.
    EXPECT_FALSE(items[0].staysOpen);
    EXPECT_TRUE(f.LblSaldo->text().isEmpty()) << "the next opening starts afresh";
    EXPECT_TRUE(f.CmdToewijzenSaldo->isEnabled());

    // The next opening: a click selects both, "Alles selecteren" hands every row over.
    f.gs_Saldo(0);
    f.activate();
    EXPECT_FALSE(f.mblnKies());
    EXPECT_TRUE(f.handOver().selection.isEmpty());
    // DataGrid1_Click works from the selection as it stands, so the row is selected through the
    // model first and the handler is called after it.
    f.DataGrid1->selectionModel()->select(f.DataGrid1->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f.DataGrid1_Click();
    // The rest is the amount to allocate less the selected open amounts: 0 - 50 = -50 for the
    // second invoice alone.
    EXPECT_EQ(f.LblSaldo->text(), QStringLiteral("-50,00"));
    f.MnuAllesSelecteren_Click();
    // The rows are handed over by the menu choice itself; no CmdKies_Click is needed after it.
    EXPECT_EQ(f.handOver().selection, (QVector<int>{1, 2}));
}

// Opened as the bank window opens it, the list holds the focus: F2 typed at once allocates.
TEST_F(Windows, F2TypedAtOpeningReachesTheList)
{
    Books b(c);
    const qint32 a = b.klant(901, QStringLiteral("Alfa"));
    b.verkoop(a, 1, 1210, 2);
    ui::ScriptedScope script;
    FrmKlantenOpenstaandeRekening f;
    f.gs_KlantenID(a);
    f.gs_Saldo(1210);
    f.LblSaldo->setText(SaldoText(1210, 2));
    // Shown as a real window instead of through activate alone, because keyboard focus exists only
    // in an active window.
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // The key below goes to whichever widget holds the focus, so this check is what ties the F2 to
    // the list.
    ASSERT_EQ(QApplication::focusWidget(), f.DataGrid1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    // This column groups thousands with a dot, unlike the total of the opening windows, which
    // shows "1250,00" further down.
    EXPECT_EQ(f.DataGrid1->model()->index(0, 5).data().toString(), QStringLiteral("1.210,00"));
    EXPECT_EQ(f.LblSaldo->text(), QStringLiteral("0,00"));
    f.close();
}

// A click on the only invoice, then F2: the amount goes on the row the grid shows as current
// (the click alone moves the allocation past the last row), and Enter at "0" hands it over.
TEST_F(Windows, F2AfterAClickOnTheLastRowAllocatesThatRow)
{
    Books b(c);
    const qint32 a = b.klant(902, QStringLiteral("Beta"));
    const qint32 i1 = b.verkoop(a, 7, 121, 2);
    ui::ScriptedScope script;
    FrmKlantenOpenstaandeRekening f;
    f.gs_KlantenID(a);
    f.gs_Saldo(50);
    f.LblSaldo->setText(SaldoText(50, 2));
    f.activate();
    ASSERT_EQ(f.DataGrid1->model()->rowCount(), 1);
    // NoUpdate moves the current row without selecting it. That is why the handler below finds no
    // selected row and leaves the 50 untouched.
    f.DataGrid1->selectionModel()->setCurrentIndex(f.DataGrid1->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    f.DataGrid1_Click();
    EXPECT_EQ(f.LblSaldo->text(), QStringLiteral("50,00")) << "nothing selected yet";
    EXPECT_TRUE(ui::sendKey(f.DataGrid1, Qt::Key_F2));
    ASSERT_TRUE(f.isLoaded());
    // The smaller of the two amounts is allocated: 50 available against 121 open gives 50, and 50
    // - 50 leaves "0,00".
    EXPECT_EQ(f.DataGrid1->model()->index(0, 5).data().toString(), QStringLiteral("50,00"));
    EXPECT_EQ(f.LblSaldo->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(ui::sendKey(f.DataGrid1, Qt::Key_Return));
    EXPECT_FALSE(f.isLoaded());
    ASSERT_EQ(f.handOver().selection, QVector<int>{1});
    const QVector<ChosenItem> items = ChosenItems(f.handOver(), 2);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(f.gs_GetRows(MasterID, 0).toInt(), i1);
    EXPECT_DOUBLE_EQ(items[0].amount.toDouble(), 50);
    // 121 - 50 = 71 remains, so the invoice must stay open after this payment.
    EXPECT_TRUE(items[0].staysOpen);
}

// Amounts a double does not add up exactly: credit notes all selected against a payment of 0,
// and opening invoices, show their remaining amount and their total with the dossier's
// decimals.
TEST_F(Windows, InexactSumsShowTheDossierDecimals)
{
    Books b(c);
    const qint32 a = b.klant(903, QStringLiteral("Gamma"));
    // The opening window lists the documents of this journal only, so the invoices booked for it
    // below need its id.
    const qint32 dosk = c.scalar(QStringLiteral("SELECT DagboekenID FROM Dagboeken WHERE Code = 'DOSK'")).toInt();
    for (const testsupport::InexactSum& sum : testsupport::inexactSums()) {
        SCOPED_TRACE(sum.shown.toStdString());
        // Each sum starts on an empty table; documents of the previous pass would otherwise enter
        // the row count and the total.
        c.execute(QStringLiteral("DELETE FROM VerkoopboekMaster"));
        int nr = 0;
        // Booked as negative amounts against a payment of 0, so the rest becomes 0 - (-sum) = +sum
        // and can be compared with the same text as the total below. In doubles 0.1 + 0.2, for
        // instance, gives 0.30000000000000004, which must not show.
        for (double part : sum.parts)
            b.verkoop(a, ++nr, -part, 2, QStringLiteral("C"));
        {
            ui::ScriptedScope script;
            FrmKlantenOpenstaandeRekening f;
            f.gs_KlantenID(a);
            f.gs_Saldo(0);
            f.activate();
            // The number of the last document is also the count of those booked, because it
            // started at 0 for this sum.
            ASSERT_EQ(f.DataGrid1->model()->rowCount(), nr);
            f.DataGrid1->selectAll();
            f.DataGrid1_Click();
            EXPECT_EQ(f.LblSaldo->text(), sum.shown);
            f.close();
        }
        c.execute(QStringLiteral("DELETE FROM VerkoopboekMaster"));
        // The numbering runs on from the credit notes; only the total is checked here, so the
        // numbers themselves do not matter.
        for (double part : sum.parts)
            b.verkoop(a, ++nr, part, 1, QStringLiteral("F"), true, dosk);
        ui::ScriptedScope script;
        FrmOpenSaldi_Klanten w;
        w.activate();
        EXPECT_EQ(w.LblTotaal->text(), sum.shown);
        w.close();
    }
}

// Opens either opening window through activate. The tests declare their script before the window,
// so the window is destroyed first, while the responder is still in place.
class OpeningWindows : public Windows {
protected:
    template <class W>
    std::unique_ptr<W> open()
    {
        auto w = std::make_unique<W>();
        w->activate();
        return w;
    }
};

// Two refusals: without any month the window opens silently with its buttons off, and with a
// closed first month it also tells why.
TEST_F(OpeningWindows, ActivationIsRefusedWithoutAnOpenFirstMonth)
{
    {
        ui::ScriptedScope script;                   // no month: no box
        auto w = open<FrmOpenSaldi_Klanten>();
        EXPECT_FALSE(w->CmdNieuw->isEnabled());
        EXPECT_FALSE(w->CmdOpslaan->isEnabled());
        EXPECT_FALSE(w->CmdVerwijderen->isEnabled());
    }
    // The second argument gives books whose first month is already closed, as the message below
    // shows.
    Books b(c, true);
    ui::ScriptedScope script;
    script->expectMessage(ui::Answer::OK, QStringLiteral("Startboekmaand is reeds afgesloten"));
    auto w = open<FrmOpenSaldi_Leveranciers>();
    EXPECT_EQ(script->messages()[0].title, QStringLiteral("Open saldi"));
    EXPECT_EQ(script->messages()[0].icon, ui::Icon::Critical);
    // No further message is queued; a second activation must not repeat the refusal.
    w->activate();                                  // once only
    EXPECT_EQ(script->messages().size(), 1);
    EXPECT_FALSE(w->CmdNieuw->isEnabled());
}

TEST_F(OpeningWindows, SaveChecksInOrderThenASavedRowAndItsBalance)
{
    Books b(c);
    // Set before the window opens, since a new document takes its proposed date from it.
    core::g.gdteDatum = QDate(2024, 1, 15);
    // The party starts with a balance of 10, so the balance after saving shows that the document
    // is added to it and does not replace it.
    const qint32 a = b.klant(901, QStringLiteral("Alfa"), {}, 10);
    ui::ScriptedScope script;
    auto w = open<FrmOpenSaldi_Klanten>();
    EXPECT_TRUE(w->mblnNieuw()) << "an empty journal opens on a new document";
    EXPECT_EQ(w->TxtSoort->text(), QStringLiteral("F"));
    EXPECT_EQ(w->TxtDatum->text(), QStringLiteral("15-01-2024"));
    EXPECT_EQ(w->LblTotaal->text(), QStringLiteral("0,00"));
    // Kind and date are filled in for a new document. Both are cleared so that every check has
    // something to refuse.
    w->TxtSoort->clear();
    w->TxtDatum->clear();
    for (int i = 0; i < 5; ++i)
        script->expectMessage(ui::Answer::OK);
    // The checks do not stop at the first failure: one attempt gives all five messages, in a fixed
    // order, and then writes nothing.
    EXPECT_FALSE(w->CmdOpslaan_Click());
    EXPECT_EQ(texts(script.script()), (QStringList{"Factuurnr: een getal, zonder decimalen", "Bedrag: niet leeg en numerisch",
                                                   "Vul vervaldag in", "Klant: niet leeg", "Soort: niet leeg"}));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster")).toInt(), 0);

    w->TxtFactuurnr->setText(QStringLiteral("12"));
    w->TxtBedrag->setText(QStringLiteral("1250"));
    w->TxtDatum->setText(QStringLiteral("28-02-2024"));
    // Typed in lower case on purpose; the row is stored with "C", as checked after the save.
    w->TxtSoort->setText(QStringLiteral("c"));
    w->TxtRefnr->setText(QStringLiteral("901"));
    // QLineEdit emits textEdited only for typing, not for setText, so the test emits it itself.
    // Without it the field would count as unchanged and no party would be looked up.
    w->TxtRefnr->textEdited(QStringLiteral("901"));
    EXPECT_TRUE(w->TxtRefnr_Validate());
    EXPECT_EQ(w->TxtNaam->text(), QStringLiteral("Alfa"));
    EXPECT_EQ(w->LblPartyID->text(), QString::number(a));
    // a number with decimals is refused as its message says, never rounded to another number
    w->TxtFactuurnr->setText(QStringLiteral("1,5"));
    // One message only, because the other fields are now filled in correctly.
    script->expectMessage(ui::Answer::OK, QStringLiteral("Factuurnr: een getal, zonder decimalen"));
    EXPECT_FALSE(w->CmdOpslaan_Click());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster")).toInt(), 0);
    w->TxtFactuurnr->setText(QStringLiteral("12"));
    EXPECT_TRUE(w->CmdOpslaan_Click());
    // 10 at the start plus the saved 1250 makes 1260.
    EXPECT_DOUBLE_EQ(b.saldo("Klanten", a), 1260);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Soort FROM VerkoopboekMaster")).toString(), QStringLiteral("C"));
    EXPECT_FALSE(w->mblnNieuw());
    EXPECT_EQ(w->TxtFactuurnr->text(), QStringLiteral("12")) << "the saved row is the chosen one";
    EXPECT_EQ(w->LblTotaal->text(), QStringLiteral("1250,00"));

    // Deleting asks first, naming the document, No the default; No changes nothing.
    script->expectMessage(ui::Answer::No, QStringLiteral("Doorgaan (Uitvoeren)"));
    w->CmdVerwijderen_Click();
    EXPECT_EQ(script->messages().last().text,
              QStringLiteral("Creditnota 12 van dagboek DOSK (klant 901 Alfa, 1250,00) wordt verwijderd.\r\nDoorgaan (Uitvoeren)"));
    EXPECT_EQ(script->messages().last().defaultButton, ui::DefaultButton::Second);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster")).toInt(), 1);
}

// Every document of the journal, newest month first, open or settled, a credit note by its
// sign in the total; "Nieuw" twice makes one row and "Verwijderen" on it does nothing; the
// number field is looked up only when changed; a deletion chooses the row that followed, else
// the new last row, and an emptied list starts a new document.
TEST_F(OpeningWindows, ListTotalLookupAndThePositionAfterADeletion)
{
    Books b(c);
    const qint32 a = b.klant(901, QStringLiteral("Alfa"));
    // Amounts and months are chosen for the order and the total: number 5 of month 4 comes first,
    // then 3, 2 and 1 of month 1.
    b.verkoop(a, 1, 100, 1, QStringLiteral("F"), true, 5);
    b.verkoop(a, 2, -30, 1, QStringLiteral("C"), false, 5);
    b.verkoop(a, 3, 40, 1, QStringLiteral("F"), true, 5);
    b.verkoop(a, 5, 50, 4, QStringLiteral("F"), true, 5);
    b.verkoop(a, 4, 70, 1, QStringLiteral("F"), true, 1);           // the sales journal's: not listed
    ui::ScriptedScope script;
    auto w = open<FrmOpenSaldi_Klanten>();
    ASSERT_EQ(w->grdMaster->model()->rowCount(), 4);
    EXPECT_EQ(w->TxtFactuurnr->text(), QStringLiteral("5"));
    // 100 - 30 + 40 + 50 = 160; the settled credit note counts, the 70 of the other journal does
    // not.
    EXPECT_EQ(w->LblTotaal->text(), QStringLiteral("160,00"));
    w->CmdNieuw_Click();
    w->CmdNieuw_Click();
    // Four saved rows and one new one; the second click found a new row already there.
    EXPECT_EQ(w->grdMaster->model()->rowCount(), 5);
    w->CmdVerwijderen_Click();                                      // no box, nothing deleted
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster WHERE DagboekenID = 5")).toInt(), 4);

    // Rows count from 0 here, so 1 is the second of 5, 3, 2, 1.
    w->chooseRow(1);
    EXPECT_EQ(w->TxtFactuurnr->text(), QStringLiteral("3"));
    // An unknown number set without textEdited passes validation, which shows that the edit mark,
    // not the content, triggers the look-up.
    w->TxtRefnr->setText(QStringLiteral("999"));
    EXPECT_TRUE(w->TxtRefnr_Validate()) << "unchanged: no look-up";
    w->TxtRefnr->textEdited(QStringLiteral("999"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Refnr: niet gedefinieerd"));
    EXPECT_FALSE(w->TxtRefnr_Validate()) << "the focus stays";
    EXPECT_EQ(script->messages().last().title, QStringLiteral("Klant"));
    // A failed look-up leaves the party chosen before in place.
    EXPECT_EQ(w->LblPartyID->text(), QString::number(a));
    w->TxtRefnr->setText(QStringLiteral("901"));

    // Starting on 3 in the order 5, 3, 2, 1: deleting 3 chooses 2, and deleting 2 chooses 1.
    // Deleting 1 leaves no following row, so the new last row, 5, is chosen.
    for (const char* next : {"2", "1", "5"}) {
        SCOPED_TRACE(next);
        script->expectMessage(ui::Answer::Yes, QStringLiteral("Doorgaan (Uitvoeren)"));
        w->CmdVerwijderen_Click();
        EXPECT_EQ(w->TxtFactuurnr->text(), QString::fromLatin1(next));
        EXPECT_FALSE(w->mblnNieuw());
    }
    script->expectMessage(ui::Answer::Yes, QStringLiteral("Doorgaan (Uitvoeren)"));
    w->CmdVerwijderen_Click();
    EXPECT_TRUE(w->mblnNieuw());
    EXPECT_EQ(w->LblTotaal->text(), QStringLiteral("0,00"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster WHERE DagboekenID = 5")).toInt(), 0);
}

TEST_F(OpeningWindows, AFailedSaveKeepsTheWindowOpenWithWhatWasTyped)
{
    Books b(c);
    core::g.gdteDatum = QDate(2024, 1, 15);
    const qint32 a = b.leverancier(501, QStringLiteral("Gamma"));
    ui::ScriptedScope script;
    auto w = open<FrmOpenSaldi_Leveranciers>();
    // Zero is a whole number, so it passes the check on decimals and is refused only by the one on
    // ">0".
    w->TxtFactuurnr->setText(QStringLiteral("0"));
    w->TxtFactuurnr->textEdited(QStringLiteral("0"));
    w->TxtBedrag->setText(QStringLiteral("100"));
    // The party is put straight into the label that holds its id, so no look-up and no message
    // about the party comes in between.
    w->LblPartyID->setText(QString::number(a));
    // Queued in the order they appear: closing first asks whether to save, and the Yes starts a
    // save that fails on the number.
    script->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Factuurnr: >0"));
    // False means that the closing was called off, so the typed values checked below are still
    // there to be corrected.
    EXPECT_FALSE(w->unload());
    EXPECT_EQ(script->messages().last().icon, ui::Icon::Critical) << "the supplier window's number message";
    EXPECT_EQ(w->TxtFactuurnr->text(), QStringLiteral("0"));
    EXPECT_EQ(w->TxtBedrag->text(), QStringLiteral("100"));
    EXPECT_TRUE(w->mblnNieuw());
}

} // namespace

namespace {

// VELORA_SCREENSHOT=<folder>: the windows as they open, written there as pictures.
VELORA_ONLY_ON_FILE(Windows, Screenshots);
// Checks nothing by itself: it fills the windows with sample data for pictures to be looked at,
// and is skipped unless the folder is given.
TEST_F(Windows, Screenshots)
{
    const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT");
    if (folder.isEmpty())
        GTEST_SKIP() << "VELORA_SCREENSHOT not set";
    Books b(c);
    core::g.gdteDatum = QDate(2024, 1, 15);
    const qint32 a = b.klant(901, QStringLiteral("Alfa bvba"));
    const qint32 i1 = b.verkoop(a, 2024001, 1210, 2);
    // 1210 - 400 leaves 810 open, so the picture shows a partly paid invoice beside a credit note.
    b.betaalVerkoop(i1, 400, QDate(2024, 2, 20));
    b.verkoop(a, 2024002, -121, 3, QStringLiteral("C"));
    b.verkoop(a, 1, 350.5, 1, QStringLiteral("F"), true, 5);
    ui::ScriptedScope script(false);
    FrmKlantenOpenstaandeRekening f;
    f.gs_KlantenID(a);
    f.gs_Saldo(1000);
    f.LblSaldo->setText(SaldoText(1000, 2));
    f.show();
    // Lets the pending layout and paint events run before the window is grabbed.
    QApplication::processEvents();
    // The folder has to exist already, since saving a picture does not create it.
    f.grab().save(folder + QStringLiteral("/dialog.png"));
    f.unload();
    FrmOpenSaldi_Klanten w;
    w.show();
    QApplication::processEvents();
    w.grab().save(folder + QStringLiteral("/opensaldi.png"));
    // The second picture shows the window after a saved document and a fresh start on the next
    // one.
    w.TxtFactuurnr->setText(QStringLiteral("17"));
    w.TxtBedrag->setText(QStringLiteral("250"));
    w.TxtRefnr->setText(QStringLiteral("901"));
    w.TxtRefnr->textEdited(QStringLiteral("901"));
    w.TxtRefnr_Validate();
    w.CmdOpslaan_Click();
    w.CmdNieuw_Click();
    QApplication::processEvents();
    w.grab().save(folder + QStringLiteral("/opensaldi2.png"));
    w.unload();
}

} // namespace
