#include "Books.h"
#include "core/Globals.h"
#include "journals/sales/FrmVerkoopboek.h"
#include "journals/sales/FrmVerkoopboekBTWcentralisatie1.h"
#include "journals/sales/Numbering.h"
#include "platform/report/Report.h"
#include "journals/window/LineGrid.h"
#include "parties/Pick.h"
#include "platform/ui/Form.h"
#include "platform/ui/Picker.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/DossierFixture.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCoreApplication>
#include <QTabBar>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SalesWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        dossier.emplace();
        db::Connection c = dossier->connect();
        books.emplace(c);
        core::g.gintBoekjaar = 2024;
        core::g.garrBoekmaanden = books->months;
        core::g.gintLengteRekeningnr = 6;
        core::g.gintDecimalen = 2;
        core::g.gdteDatum = QDate(2024, 3, 15);
        core::g.gstrDossiernaam = QStringLiteral("Test");
    }
    void TearDown() override { core::resetGlobals(); }

    std::unique_ptr<sales::FrmVerkoopboek> open()
    {
        auto w = std::make_unique<sales::FrmVerkoopboek>();
        w->gs_DagboekenID(1);
        w->gs_DagboekenCode(QStringLiteral("VD"));
        w->activate();
        return w;
    }
    void chooseKlantA(sales::FrmVerkoopboek& w)
    {
        ui::ScopedPick<parties::KlantPick, parties::KlantKeuze> pick([this](const parties::KlantPick&) {
            parties::KlantKeuze k;
            k.gs_KlantenID = qint32(books->klantA);
            k.gs_Naam = QStringLiteral("Klant A");
            k.gs_Refnr = 901;
            return k;
        });
        w.CmdKiesKlantNaam_Click();
    }
    // Customer A's invoice of 121 in March, its lines booked.
    void fillInvoice(sales::FrmVerkoopboek& w)
    {
        chooseKlantA(w);
        w.TxtBedrag->setText(QStringLiteral("121"));
        w.TxtDatum->setText(QStringLiteral("15-03-2024"));
        sales::VerkoopLijn n = books->line(books->omzet, QStringLiteral("700900"), 100);
        n.btwvoetenPerCodeID = qint32(books->rij21);
        w.lines() = {n, books->line(books->btw, QStringLiteral("451900"), 21)};
    }
    qint64 count(const char* sql)
    {
        db::Connection c = dossier->connect();
        return c.scalar(QString::fromLatin1(sql)).toLong();
    }

    std::optional<testsupport::EngineDossier> dossier;
    std::optional<salestest::Books> books;
};

// An empty journal opens on a new document; the grid by keys: an account typed short is
// padded, described, given the header's VAT code and the amount still to book, and the cursor
// goes on to the VAT code; a refused account keeps the cursor and its text; F2 in the grid asks
// once and computes once, and the total follows the lines.
TEST_F(SalesWindow, LineGridByKeys)
{
    ui::ScriptedScope script;
    auto w = open();
    ASSERT_TRUE(w->mblnNieuw);
    EXPECT_EQ(w->TxtFactuurnr->text(), QStringLiteral("501"));
    chooseKlantA(*w);
    EXPECT_EQ(w->LblKlantenID->text(), QString::number(books->klantA));
    w->TxtBedrag->setText(QStringLiteral("121"));
    w->TxtRekeningnr->setText(QStringLiteral("700900"));
    w->TxtBTWcode->setText(QStringLiteral("T21"));
    w->LblBTWcodes_VerkoopID->setText(QString::number(books->code21));
    w->TxtDatum->setText(QStringLiteral("15-03-2024"));

    journalwin::LineGrid* g = w->grdDetail;
    QLineEdit* e = g->editCell(0, QStringLiteral("Rekeningnr"));
    ASSERT_TRUE(e);
    e->setText(QStringLiteral("7009"));
    g->pressKey(Qt::Key_Return);
    ASSERT_EQ(w->lines().size(), 1);
    const sales::VerkoopLijn& l = w->lines()[0];
    EXPECT_EQ(l.rekeningnr, QStringLiteral("700900"));
    EXPECT_EQ(l.omschrijving.value_or(QString()), QStringLiteral("Omzet test"));
    EXPECT_EQ(l.btwvoetenPerCodeID.value_or(0), books->rij21);
    EXPECT_EQ(l.bedrag.value_or(0), 121);
    EXPECT_EQ(g->currentField(), QStringLiteral("BTWcode"));
    EXPECT_DOUBLE_EQ(w->mdblTotaal, 121);

    // "4" is the collective account 400000: refused, the editor keeps "4".
    e = g->editCell(1, QStringLiteral("Rekeningnr"));
    e->setText(QStringLiteral("4"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Rekeningnummer 400000 is hier niet toegelaten"));
    g->pressKey(Qt::Key_Tab);
    EXPECT_EQ(g->openEditor(), e);
    EXPECT_EQ(e->text(), QStringLiteral("4"));
    EXPECT_EQ(w->lines().size(), 1);
    g->pressKey(Qt::Key_Escape);

    // F2 reaches the window first and runs once.
    script->expectMessage(ui::Answer::Yes, QStringLiteral("Mogen bestaande tegenboekingen overschreven worden?"));
    ui::sendKey(g, Qt::Key_F2);
    ASSERT_EQ(w->lines().size(), 2);
    EXPECT_EQ(w->lines()[0].bedrag.value_or(0), 100);
    EXPECT_EQ(w->lines()[1].bedrag.value_or(0), 21);
    EXPECT_DOUBLE_EQ(w->mdblTotaal, 121);
    EXPECT_EQ(script->messages().size(), 2);
}

// The total amount reads a point as the decimal comma, writes it back in the program's own
// form and sets the type from its sign; a text that is no amount leaves everything as it was.
TEST_F(SalesWindow, TotalAmountReadsAPointAsTheComma)
{
    ui::ScriptedScope script;
    auto w = open();
    struct Case { const char* typed; const char* shown; const char* soort; };
    const Case cases[] = {{"2.5", "2,5", "F"}, {"-1.234,5", "-1234,5", "C"}, {"12,346", "12,35", "F"}, {"0", "0", "F"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        w->TxtBedrag->setText(QString::fromLatin1(c.typed));
        w->TxtBedrag->textEdited(w->TxtBedrag->text());
        w->TxtBedrag_LostFocus();
        EXPECT_EQ(w->TxtBedrag->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(w->TxtSoort->text(), QString::fromLatin1(c.soort));
    }
    w->TxtBedrag->setText(QStringLiteral("1e308"));
    w->TxtBedrag->textEdited(w->TxtBedrag->text());
    script->expectMessage(ui::Answer::OK, QStringLiteral("13: Typen komen niet overeen"));
    w->TxtBedrag_LostFocus();
    EXPECT_EQ(w->TxtBedrag->text(), QStringLiteral("1e308"));
    EXPECT_EQ(w->TxtSoort->text(), QStringLiteral("F"));
    EXPECT_EQ(script->messages().size(), 1);
}

// Saved through the window; a later edit whose save is refused keeps the window open with what
// was typed; No closes without writing.
TEST_F(SalesWindow, RefusedSaveKeepsTheWindowOpen)
{
    ui::ScriptedScope script;
    auto w = open();
    fillInvoice(*w);
    ASSERT_TRUE(w->CmdOpslaan_Click());
    EXPECT_FALSE(w->mblnNieuw);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VerkoopboekMaster"), 1);
    EXPECT_EQ(w->master->loadedRows(), 1);
    EXPECT_EQ(w->shownRow(), 0);
    EXPECT_EQ(w->lines().size(), 2);

    // An amount the lines do not add up to.
    w->TxtBedrag->setText(QStringLiteral("50"));
    w->TxtBedrag->textEdited(w->TxtBedrag->text());
    script->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Er is nog een verschil van:"));
    EXPECT_FALSE(w->unload());
    EXPECT_EQ(w->TxtBedrag->text(), QStringLiteral("50"));
    db::Connection c = dossier->connect();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Bedrag FROM VerkoopboekMaster")).toDouble(), 121);

    script->expectMessage(ui::Answer::No, QStringLiteral("Opslaan"));
    EXPECT_TRUE(w->unload());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Bedrag FROM VerkoopboekMaster")).toDouble(), 121);
}

// Through the window alone: the list shows the saved documents with their customers, one is
// opened, changed and saved (the balance follows), then deleted; the list follows each step.
TEST_F(SalesWindow, OpenChangeSaveAndDelete)
{
    ui::ScriptedScope script;
    sales::VerkoopDocument a = books->invoice(501, 3), b = books->invoice(502, 4, books->klantB);
    books->saved(a);
    books->saved(b);
    auto w = open();
    ASSERT_EQ(w->master->loadedRows(), 2);
    const QAbstractItemModel* m = w->grdMaster->model();
    EXPECT_EQ(m->data(m->index(0, 0)).toString(), QStringLiteral("502"));
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), QStringLiteral("Klant B"));
    EXPECT_EQ(m->data(m->index(1, 1)).toString(), QStringLiteral("Klant A"));
    EXPECT_EQ(m->data(m->index(1, 2)).toString(), QStringLiteral("121,00"));
    // A date as a date, the declaration period as a month, as their fields show them.
    EXPECT_EQ(m->data(m->index(0, 3)).toString(), QStringLiteral("15-04-2024"));
    EXPECT_EQ(m->data(m->index(0, 6)).toString(), QStringLiteral("04-2024"));

    ASSERT_TRUE(w->moveToRow(1));
    EXPECT_EQ(w->TxtFactuurnr->text(), QStringLiteral("501"));
    EXPECT_EQ(w->TxtNaam->text(), QStringLiteral("Klant A"));
    ASSERT_EQ(w->lines().size(), 2);
    EXPECT_EQ(w->lines()[0].bedrag.value_or(0), 100);

    w->TxtBedrag->setText(QStringLiteral("242"));
    w->TxtBedrag->textEdited(w->TxtBedrag->text());
    w->lines()[0].bedrag = 200;
    w->lines()[1].bedrag = 42;
    ASSERT_TRUE(w->CmdOpslaan_Click());
    db::Connection c = dossier->connect();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Bedrag FROM VerkoopboekMaster WHERE Factuurnr = 501")).toDouble(), 242);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Saldo FROM Klanten WHERE KlantenID = ?"), {books->klantA}).toDouble(), 742);
    EXPECT_EQ(w->TxtFactuurnr->text(), QStringLiteral("501"));
    EXPECT_EQ(m->data(m->index(w->shownRow(), 2)).toString(), QStringLiteral("242,00"));

    script->expectMessage(ui::Answer::Yes, QStringLiteral("Doorgaan (Uitvoeren)"));
    w->CmdVerwijderen_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM VerkoopboekMaster"), 1);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Saldo FROM Klanten WHERE KlantenID = ?"), {books->klantA}).toDouble(), 500);
    EXPECT_EQ(w->master->loadedRows(), 1);
    EXPECT_EQ(w->TxtFactuurnr->text(), QStringLiteral("502"));
    EXPECT_EQ(script->messages().size(), 1);
}

// A click on another invoice with typed input, answered Annuleren, keeps the shown invoice, its
// text and the list's row on it (the click would otherwise leave the other row selected).
TEST_F(SalesWindow, AClickAnsweredAnnulerenLeavesTheListOnTheShownInvoice)
{
    ui::ScriptedScope script;
    sales::VerkoopDocument a = books->invoice(501, 3), b = books->invoice(502, 4, books->klantB);
    books->saved(a);
    books->saved(b);
    auto w = open();
    w->resize(1280, 760);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    ASSERT_EQ(w->TxtFactuurnr->text(), QStringLiteral("502"));
    w->TxtInfo->setText(QStringLiteral("Getypt"));
    w->TxtInfo->textEdited(w->TxtInfo->text());

    script->expectMessage(ui::Answer::Cancel, QStringLiteral("Opslaan"));
    const QRect other = w->grdMaster->visualRect(w->grdMaster->model()->index(1, 0));
    ASSERT_TRUE(other.isValid());
    QTest::mouseClick(w->grdMaster->viewport(), Qt::LeftButton, {}, other.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(script->messages().size(), 1);
    EXPECT_EQ(w->TxtFactuurnr->text(), QStringLiteral("502"));
    EXPECT_EQ(w->TxtInfo->text(), QStringLiteral("Getypt"));
    EXPECT_EQ(w->grdMaster->currentIndex().row(), w->shownRow());
    const QModelIndexList selected = w->grdMaster->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].row(), w->shownRow());
    w->hide();
}

// Closing a pending new document of journal 1 with No gives its number back.
TEST_F(SalesWindow, AbandonedNumberIsGivenBack)
{
    ui::ScriptedScope script;
    auto w = open();
    ASSERT_TRUE(w->mblnNieuw);
    EXPECT_EQ(count("SELECT Actueelnr_Verkoopfacturen FROM Boekjaren"), 502);
    chooseKlantA(*w);
    script->expectMessage(ui::Answer::No, QStringLiteral("Opslaan"));
    EXPECT_TRUE(w->unload());
    EXPECT_EQ(count("SELECT Actueelnr_Verkoopfacturen FROM Boekjaren"), 501);
}

// A new invoice saved under another number than the one it took gives that one back: it
// waits for the next new document, here behind the number another workstation holds.
TEST_F(SalesWindow, ASaveUnderAnotherNumberGivesTheTakenOneBack)
{
    ui::ScriptedScope script;
    auto w = open();
    ASSERT_EQ(w->TxtFactuurnr->text(), QStringLiteral("501"));
    EXPECT_EQ(sales::ProposeNumber(books->context(), 1), 502);     // another workstation's
    fillInvoice(*w);
    w->TxtFactuurnr->setText(QStringLiteral("400"));
    ASSERT_TRUE(w->CmdOpslaan_Click());
    EXPECT_EQ(count("SELECT Factuurnr FROM VerkoopboekMaster"), 400);
    EXPECT_EQ(count("SELECT Factuurnr FROM VrijeNummers"), 501);
    EXPECT_EQ(count("SELECT Factuurnr FROM GehoudenNummers"), 502);
    EXPECT_EQ(sales::ProposeNumber(books->context(), 1), 501);
    EXPECT_TRUE(script->messages().isEmpty());
}

} // namespace

namespace {

// The centralisation's text: lines per code in the invoice and credit-note columns, a total
// per code and overall, over the chosen months only; a number bound that is no number is
// refused by the box of the window.
TEST_F(SalesWindow, CentralisationViewer)
{
    ui::ScriptedScope script;
    sales::VerkoopDocument f = books->invoice(501, 3);
    books->saved(f);
    sales::VerkoopDocument c = books->invoice(502, 4);
    c.bedrag = QStringLiteral("-121");
    c.soort = QStringLiteral("C");
    c.lijnen[0].bedrag = -100;
    c.lijnen[1].bedrag = -21;
    books->saved(c);
    sales::VerkoopDocument later = books->invoice(503, 6);
    books->saved(later);

    sales::FrmVerkoopboekBTWcentralisatie1 v;
    v.mlngDagboekenID = 1;
    v.mdteVanMaand = QDate(2024, 3, 1);
    v.mdteTotMaand = QDate(2024, 4, 1);
    const QString text = v.build()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Verkoopboek BTW-centralisatie"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Van maand:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("03-2024"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("T21"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("100,00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("-100,00"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("200,00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Totaal"))) << text.toStdString();

    v.mintSortering = 1;
    v.mstrVanFactuurnr = QStringLiteral("abc");
    script->expectMessage(ui::Answer::OK, QStringLiteral("13: Typen komen niet overeen"));
    v.activate();
}

} // namespace

namespace {

// The list runs from the latest month down over several months; the search stands on the
// number asked or the nearest lower one, and on the first row below every number; the recall
// mode lists the customer's documents with only "&Kies" to act.
TEST_F(SalesWindow, ListSearchAndRecall)
{
    ui::ScriptedScope script;
    for (const auto& [nr, month] : {std::pair{501, 3}, {502, 4}, {504, 6}}) {
        sales::VerkoopDocument d = books->invoice(nr, month);
        books->saved(d);
    }
    auto w = open();
    ASSERT_EQ(w->master->loadedRows(), 3);
    EXPECT_EQ(w->TxtFactuurnr->text(), QStringLiteral("504"));
    const struct {
        const char* answer;
        const char* shown;
    } cases[] = {{"502", "502"}, {"503", "502"}, {"1", "504"}, {"501", "501"}};
    for (const auto& c : cases) {
        script->expectInput(QString::fromLatin1(c.answer), QStringLiteral("Op te zoeken factuurnr:"));
        w->MnuZoeken_Click();
        EXPECT_EQ(w->TxtFactuurnr->text(), QString::fromLatin1(c.shown)) << c.answer;
        EXPECT_EQ(w->lines().size(), 2) << c.answer;
    }

    sales::FrmVerkoopboek recall;
    recall.mlngKlantenID = qint32(books->klantA);
    recall.activate();
    EXPECT_EQ(recall.master->loadedRows(), 3);
    EXPECT_FALSE(recall.mblnNieuw);
    EXPECT_FALSE(recall.CmdNieuw->isEnabled());
    EXPECT_FALSE(recall.CmdOpslaan->isEnabled());
    EXPECT_FALSE(recall.MnuKeuzeVerkoopboek->isEnabled());
    recall.moveToRow(1);
    recall.CmdKies_Click();
    EXPECT_EQ(recall.mlngVerkoopboekMasterID, recall.master->value(1, QStringLiteral("VerkoopboekMasterID")).toInt());
}

} // namespace

#ifdef VELORA_SERVER_DOSSIER
namespace {

// A refresh of the list asks for a connection at each look-up; over a network each login costs
// round trips and a catalog read, so they share one login.
TEST_F(SalesWindow, RefreshLogsInOnce)
{
    ui::ScriptedScope script;
    for (int nr = 501; nr <= 503; ++nr) {
        sales::VerkoopDocument d = books->invoice(nr, 3);
        books->saved(d);
    }
    auto w = open();
    db::Connection::closeIdle();
    const qint64 opens = db::Connection::serverOpens(), logins = db::Connection::serverLogins();
    w->MnuRefresh_Click();
    EXPECT_EQ(w->master->loadedRows(), 3);
    EXPECT_EQ(w->TxtFactuurnr->text(), QStringLiteral("503"));
    const qint64 asked = db::Connection::serverOpens() - opens, made = db::Connection::serverLogins() - logins;
    RecordProperty("connections_asked", int(asked));
    RecordProperty("logins", int(made));
    EXPECT_GT(asked, 1);
    EXPECT_EQ(made, 1) << asked << " connections asked";
}

} // namespace
#endif

#ifndef VELORA_SERVER_DOSSIER
namespace {

// VELORA_SCREENSHOT=<file.png>: the window at its opening size over a few documents, for a look.
TEST_F(SalesWindow, Screenshot)
{
    const QString path = qEnvironmentVariable("VELORA_SCREENSHOT");
    if (path.isEmpty())
        GTEST_SKIP() << "VELORA_SCREENSHOT not set";
    ui::ScriptedScope script(false);
    for (int nr = 501; nr <= 520; ++nr) {
        sales::VerkoopDocument d = books->invoice(nr, 3 + (nr - 501) / 5);
        books->saved(d);
    }
    auto w = open();
    w->show();
    w->activateWindow();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(w->grab().save(path));
    w->TabStrip1->setCurrentIndex(1);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(w->grab().save(QString(path).replace(QStringLiteral(".png"), QStringLiteral("-intrastat.png"))));
}

} // namespace
#endif
