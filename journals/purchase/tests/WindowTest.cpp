#include "Books.h"
#include "core/Globals.h"
#include "journals/purchase/Extensions.h"
#include "journals/purchase/FrmInkoopboek.h"
#include "journals/window/LineGrid.h"
#include "parties/Pick.h"
#include "platform/ui/Form.h"
#include "platform/ui/Picker.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/Sums.h"
#include "tests/support/DossierFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QAbstractItemModel>
#include <gtest/gtest.h>

namespace {

class PurchaseWindow : public ::testing::Test {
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

    std::unique_ptr<purchase::FrmInkoopboek> open()
    {
        auto w = std::make_unique<purchase::FrmInkoopboek>();
        w->gs_DagboekenID = 2;
        w->gs_DagboekenCode = QStringLiteral("ID");
        w->activate();
        return w;
    }
    void chooseSupplierA(purchase::FrmInkoopboek& w)
    {
        ui::ScopedPick<parties::LeverancierPick, parties::LeverancierKeuze> pick([this](const parties::LeverancierPick&) {
            parties::LeverancierKeuze k;
            k.gs_LeveranciersID = qint32(books->levA);
            k.gs_Naam = QStringLiteral("Leverancier A");
            k.gs_Refnr = 801;
            return k;
        });
        w.CmdKiesLeverancierNaam_Click();
    }

    std::optional<testsupport::EngineDossier> dossier;
    std::optional<purchasetest::Books> books;
};

// An empty journal opens on a new document with the counter's number; the grid by keys: a
// short account is padded, takes the account's VAT code and the amount still to book; a
// refused account keeps the cursor and its text; an undefined unit is refused; the save
// posts the document; F12 counts the supplier's documents with the same reference.
TEST_F(PurchaseWindow, LineGridByKeys)
{
    ui::ScriptedScope script;
    auto w = open();
    ASSERT_TRUE(w->mblnNieuw);
    EXPECT_EQ(w->TxtFactuurnr->text(), QStringLiteral("120"));
    EXPECT_EQ(w->TxtBoekmaand->text(), QStringLiteral("03-2024"));
    chooseSupplierA(*w);
    w->TxtBedrag->setText(QStringLiteral("121"));
    w->TxtDatum->setText(QStringLiteral("15-03-2024"));
    w->TxtInfo->setText(QStringLiteral("F-77"));

    journalwin::LineGrid* g = w->grdDetail;
    QLineEdit* e = g->editCell(0, QStringLiteral("Rekeningnr"));
    ASSERT_TRUE(e);
    e->setText(QStringLiteral("604"));
    g->pressKey(Qt::Key_Return);
    ASSERT_EQ(w->lijnen().size(), 1);
    EXPECT_EQ(w->lijnen()[0].rekeningnr, QStringLiteral("604000"));
    EXPECT_EQ(w->lijnen()[0].btwcode, QStringLiteral("3"));
    EXPECT_EQ(w->lijnen()[0].btwvoetenPerCodeID.value_or(0), books->rij21);
    EXPECT_EQ(w->lijnen()[0].bedrag.value_or(0), 121);
    EXPECT_EQ(g->currentField(), QStringLiteral("BTWsysteemCode"));

    e = g->editCell(1, QStringLiteral("Rekeningnr"));
    e->setText(QStringLiteral("44"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Rekeningnummer 440000 is hier niet toegelaten"));
    g->pressKey(Qt::Key_Tab);
    ASSERT_TRUE(g->openEditor());
    EXPECT_EQ(g->openEditor()->text(), QStringLiteral("44"));
    EXPECT_EQ(w->lijnen().size(), 1);
    g->openEditor()->setText(QStringLiteral("411000"));
    g->pressKey(Qt::Key_Tab);
    ASSERT_EQ(w->lijnen().size(), 2);
    EXPECT_TRUE(w->lijnen()[1].btwcode.isEmpty());          // a VAT line takes no VAT code
    EXPECT_EQ(w->lijnen()[1].bedrag.value_or(-1), 0);       // nothing left to book

    e = g->editCell(0, QStringLiteral("Eenheid"));
    e->setText(QStringLiteral("doos"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Niet gedefinieerd"));
    g->pressKey(Qt::Key_Tab);
    ASSERT_TRUE(g->openEditor());
    EXPECT_EQ(g->openEditor()->text(), QStringLiteral("doos"));
    g->openEditor()->setText(QString());
    g->pressKey(Qt::Key_Tab);

    // The VAT button on a net 100: the old 411 line goes, 21 VAT comes on top of the net line.
    w->lijnen()[0].bedrag = 100;
    w->CmdBerekenenBTW_Click();
    ASSERT_EQ(w->lijnen().size(), 2);
    EXPECT_EQ(w->lijnen()[0].rekeningnr, QStringLiteral("411000"));
    EXPECT_EQ(w->lijnen()[0].bedrag.value_or(0), 21);
    EXPECT_EQ(w->LblVerschil->text(), QStringLiteral("0,00"));
    ASSERT_TRUE(w->CmdOpslaan_Click());
    EXPECT_FALSE(w->mblnNieuw);
    db::Connection c = dossier->connect();
    EXPECT_EQ(purchasetest::count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopboekMaster WHERE Info = 'F-77'")), 1);

    // F12: this document is left out; a new one counts it.
    w->TxtInfo->setFocus();
    script->expectMessage(ui::Answer::OK, QStringLiteral("Combinatie info + leverancier bestaat (nog) 0 keer"));
    w->CheckFactuurNr_Leverancier();
    w->CmdNieuw_Click();
    chooseSupplierA(*w);
    w->TxtInfo->setText(QStringLiteral("f-77"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Combinatie info + leverancier bestaat (nog) 1 keer"));
    w->CheckFactuurNr_Leverancier();
    // Closing with the pending document: No gives its number back.
    script->expectMessage(ui::Answer::No, QStringLiteral("Opslaan"));
    EXPECT_TRUE(w->unload());
    EXPECT_EQ(purchasetest::count(c, QStringLiteral("SELECT Actueelnr_Inkoopfacturen FROM Boekjaren WHERE Boekjaar = 2024")), 121);
}

// F2 asks before it replaces lines, and only then: No keeps them; Yes empties them before the
// total is checked, so an empty total leaves none.
TEST_F(PurchaseWindow, F2AsksBeforeReplacingLines)
{
    ui::ScriptedScope script;
    auto w = open();
    chooseSupplierA(*w);
    w->TxtRekeningnr->setText(QStringLiteral("604000"));
    w->TxtBedrag->setText(QStringLiteral("121"));
    w->TxtDatum->setText(QStringLiteral("15-03-2024"));
    w->CmdBerekenen_Click();                                    // no lines: no question
    ASSERT_EQ(w->lijnen().size(), 2);
    EXPECT_EQ(w->lijnen()[0].bedrag.value_or(0), 21);
    w->lijnen()[1].bedrag = 90;
    script->expectMessage(ui::Answer::No, QStringLiteral("Mogen bestaande tegenboekingen overschreven worden?"));
    w->CmdBerekenen_Click();
    EXPECT_EQ(script->messages().last().title, QStringLiteral("Berekenen"));
    EXPECT_EQ(script->messages().last().icon, ui::Icon::Question);
    ASSERT_EQ(w->lijnen().size(), 2);
    EXPECT_EQ(w->lijnen()[1].bedrag.value_or(0), 90);
    EXPECT_EQ(w->LblVerschil->text(), QStringLiteral("10,00"));
    w->TxtBedrag->clear();
    script->expectMessage(ui::Answer::Yes, QStringLiteral("overschreven"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Totaal bedrag moet eerst ingevuld worden"));
    w->CmdBerekenen_Click();
    EXPECT_TRUE(w->lijnen().isEmpty());
    script->expectMessage(ui::Answer::No, QStringLiteral("Opslaan"));
    EXPECT_TRUE(w->unload());
}

// Through the window alone: the list shows the saved documents with their suppliers, one is
// opened, changed and saved (the balance follows), then deleted; the list follows each step.
// Lines a double does not add up exactly against a total of 0: the difference shows them with
// the dossier's decimals.
TEST_F(PurchaseWindow, DifferenceOfInexactSumsShowsTheDossierDecimals)
{
    ui::ScriptedScope script;
    auto w = open();
    w->TxtBedrag->setText(QStringLiteral("0"));
    for (const testsupport::InexactSum& sum : testsupport::inexactSums()) {
        SCOPED_TRACE(sum.shown.toStdString());
        w->lijnen().clear();
        for (double part : sum.parts) {
            purchase::InkoopLijn l;
            l.bedrag = part;
            w->lijnen() << l;
        }
        w->BerekenVerschil();
        EXPECT_EQ(w->LblVerschil->text(), QLatin1Char('-') + sum.shown);
    }
    w->lijnen().clear();
}

TEST_F(PurchaseWindow, OpenChangeSaveAndDelete)
{
    ui::ScriptedScope script;
    purchase::InkoopDocument a = books->invoice(120, 3), b = books->invoice(121, 4, books->levB);
    books->saved(a);
    books->saved(b);
    auto w = open();
    ASSERT_EQ(w->master->loadedRows(), 2);
    const QAbstractItemModel* m = w->grdMaster->model();
    EXPECT_EQ(m->data(m->index(0, 0)).toString(), QStringLiteral("121"));
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), QStringLiteral("Leverancier B"));
    EXPECT_EQ(m->data(m->index(1, 1)).toString(), QStringLiteral("Leverancier A"));
    EXPECT_EQ(m->data(m->index(1, 2)).toString(), QStringLiteral("121,00"));

    ASSERT_TRUE(w->moveToRow(1));
    EXPECT_EQ(w->TxtFactuurnr->text(), QStringLiteral("120"));
    EXPECT_EQ(w->TxtNaam->text(), QStringLiteral("Leverancier A"));
    ASSERT_EQ(w->lijnen().size(), 2);

    w->TxtBedrag->setText(QStringLiteral("242"));
    w->TxtBedrag->textEdited(w->TxtBedrag->text());
    w->lijnen()[0].bedrag = 200;
    w->lijnen()[1].bedrag = 42;
    ASSERT_TRUE(w->CmdOpslaan_Click());
    db::Connection c = dossier->connect();
    EXPECT_EQ(purchasetest::num(c, QStringLiteral("SELECT Bedrag FROM InkoopboekMaster WHERE Factuurnr = 120")), 242);
    EXPECT_EQ(purchasetest::num(c, QStringLiteral("SELECT Saldo FROM Leveranciers WHERE LeveranciersID = ?"), {books->levA}), 742);
    EXPECT_EQ(w->TxtFactuurnr->text(), QStringLiteral("120"));
    EXPECT_EQ(m->data(m->index(w->shownRow(), 2)).toString(), QStringLiteral("242,00"));

    script->expectMessage(ui::Answer::Yes, QStringLiteral("Doorgaan (Uitvoeren)"));
    w->CmdVerwijderen_Click();
    EXPECT_EQ(purchasetest::count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopboekMaster")), 1);
    EXPECT_EQ(purchasetest::num(c, QStringLiteral("SELECT Saldo FROM Leveranciers WHERE LeveranciersID = ?"), {books->levA}), 500);
    EXPECT_EQ(w->master->loadedRows(), 1);
    EXPECT_EQ(w->TxtFactuurnr->text(), QStringLiteral("121"));
    EXPECT_EQ(script->messages().size(), 1);
}

// A refused save on closing keeps the window open with what was typed; the supplier number
// field refuses an empty or unknown number; a registered page is shown after "Al&gemeen".
TEST_F(PurchaseWindow, ClosingAndSupplierNumber)
{
    ui::ScriptedScope script;
    purchase::TabPage page;
    page.caption = QStringLiteral("Aanta&llen");
    page.frame = [](purchase::FrmInkoopboek& w) { return new QLabel(QStringLiteral("x"), &w); };
    static bool registered = false;
    if (!registered) {
        purchase::RegisterTabPage(page);
        registered = true;
    }
    auto w = open();
    EXPECT_EQ(w->TabStrip1->count(), 2);
    EXPECT_EQ(w->TabStrip1->tabText(1), QStringLiteral("Aanta&llen"));
    QTest::keyClicks(w->TxtBedrag, QStringLiteral("50"));
    script->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Leverancier: niet leeg"));
    EXPECT_FALSE(w->unload());
    EXPECT_EQ(w->TxtBedrag->text(), QStringLiteral("50"));

    if (std::getenv("VELORA_SCREENSHOT")) {
        chooseSupplierA(*w);
        w->resize(1280, 760);
        w->show();
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        w->grab().save(QString::fromLocal8Bit(std::getenv("VELORA_SCREENSHOT")));
    }
    script->expectMessage(ui::Answer::No, QStringLiteral("Opslaan"));
    EXPECT_TRUE(w->unload());
}

} // namespace
