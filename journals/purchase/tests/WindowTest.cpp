#include "Books.h"
#include "core/Globals.h"
#include "journals/purchase/Extensions.h"
#include "journals/purchase/FrmInkoopboek.h"
#include "journals/purchase/FrmInkoopboekKeuze.h"
#include "journals/window/LineGrid.h"
#include "masterdata/FrmRekeningen.h"
#include "masterdata/VatPick.h"
#include "parties/Pick.h"
#include "platform/ui/Form.h"
#include "platform/ui/Picker.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/Engines.h"
#include "tests/support/Sums.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/TabPath.h"
#include "tests/support/NumberPrompt.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>
#include <QAbstractItemModel>
#include <functional>
#include <gtest/gtest.h>

VELORA_ON_BOTH_ENGINES();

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
    // Supplier A picked, with what `also` adds to the pick.
    void chooseSupplierA(purchase::FrmInkoopboek& w, const std::function<void(parties::LeverancierKeuze&)>& also = {})
    {
        ui::ScopedPick<parties::LeverancierPick, parties::LeverancierKeuze> pick([&](const parties::LeverancierPick&) {
            parties::LeverancierKeuze k;
            k.gs_LeveranciersID = qint32(books->levA);
            k.gs_Naam = QStringLiteral("Leverancier A");
            k.gs_Refnr = 801;
            if (also)
                also(k);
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

// A supplier with the system EG and no code: a line typed in the grid takes the account's code
// under EG, the VAT button books the VAT due on 451300 and its deduction on 411300, and the
// invoice is stored so, as F2 books it.
TEST_F(PurchaseWindow, ALineTypedForASupplierWithOnlyASystemTakesThatSystem)
{
    ui::ScriptedScope script;
    auto w = open();
    chooseSupplierA(*w, [](parties::LeverancierKeuze& k) {
        k.gs_BTWsysteem_InkoopID = 1;
        k.gs_BTWsysteemCode = QStringLiteral("EG");
    });
    EXPECT_EQ(w->TxtBTWsysteemCode->text(), QStringLiteral("EG"));
    EXPECT_TRUE(w->TxtBTWcode->text().isEmpty());
    w->TxtBedrag->setText(QStringLiteral("1000"));
    w->TxtDatum->setText(QStringLiteral("15-03-2024"));
    journalwin::LineGrid* g = w->grdDetail;
    g->editCell(0, QStringLiteral("Rekeningnr"))->setText(QStringLiteral("604"));
    g->pressKey(Qt::Key_Return);
    ASSERT_EQ(w->lijnen().size(), 1);
    EXPECT_EQ(w->lijnen()[0].btwvoetenPerCodeID, 5);
    EXPECT_EQ(w->lijnen()[0].btwsysteemCode, QStringLiteral("EG"));
    w->CmdBerekenenBTW_Click();
    QStringList lines;
    for (const purchase::InkoopLijn& l : w->lijnen())
        lines << l.rekeningnr + QLatin1Char(' ') + QString::number(l.bedrag.value_or(0));
    EXPECT_EQ(lines, (QStringList{"451300 -210", "411300 210", "604000 1000"}));
    EXPECT_EQ(w->LblVerschil->text(), QStringLiteral("0,00"));
    ASSERT_TRUE(w->CmdOpslaan_Click());
    db::Connection c = dossier->connect();
    EXPECT_EQ(purchasetest::num(c, QStringLiteral("SELECT SUM(D.Bedrag) FROM InkoopboekDetail D INNER JOIN Rekeningen R ON "
                                                  "R.RekeningenID = D.RekeningenID WHERE R.Rekeningnr IN ('451300', '411300')")),
              0.0);
    EXPECT_EQ(purchasetest::count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopboekDetail WHERE BTWvoetenPerCode_InkoopID = 5")), 1);
}

// A supplier another workstation deleted while the invoice was typed: the save is refused
// naming the supplier by its number, stores nothing and keeps what was typed.
TEST_F(PurchaseWindow, ASupplierDeletedMeanwhileIsNamedByItsNumber)
{
    ui::ScriptedScope script;
    auto w = open();
    chooseSupplierA(*w);
    w->TxtBedrag->setText(QStringLiteral("121"));
    w->TxtDatum->setText(QStringLiteral("15-03-2024"));
    journalwin::LineGrid* g = w->grdDetail;
    g->editCell(0, QStringLiteral("Rekeningnr"))->setText(QStringLiteral("604"));
    g->pressKey(Qt::Key_Return);
    ASSERT_EQ(w->lijnen().size(), 1);
    db::Connection c = dossier->connect();
    c.execute(QStringLiteral("DELETE FROM Leveranciers WHERE LeveranciersID = ?"), {books->levA});
    script->expectMessage(ui::Answer::OK,
                          QStringLiteral("De leverancier 801 werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen."));
    EXPECT_FALSE(w->CmdOpslaan_Click());
    ASSERT_EQ(script->messages().size(), 1);
    EXPECT_EQ(script->messages()[0].title, QStringLiteral("CmdOpslaan_Click"));
    EXPECT_EQ(purchasetest::count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopboekMaster")), 0);
    EXPECT_TRUE(w->mblnNieuw);
    EXPECT_EQ(w->TxtRefnr->text(), QStringLiteral("801"));
    EXPECT_EQ(w->TxtBedrag->text(), QStringLiteral("121"));
    EXPECT_EQ(w->lijnen().size(), 1);
}

// The pickers decide which rate row a line stores, so what the VAT return reads: the header's
// VAT code picker leaves the header's VAT system; an account picked for a line that has one
// gives the line the VAT of the header again, where a typed account keeps the line's VAT.
// A picked line code without a rate row valid on the date stays in its cell, told so.
TEST_F(PurchaseWindow, PickersDecideTheRateRowALineStores)
{
    ui::ScriptedScope script;
    auto w = open();
    chooseSupplierA(*w);
    w->TxtBedrag->setText(QStringLiteral("100"));
    w->TxtDatum->setText(QStringLiteral("15-03-2024"));
    journalwin::LineGrid* g = w->grdDetail;
    QLineEdit* e = g->editCell(0, QStringLiteral("Rekeningnr"));
    e->setText(QStringLiteral("604"));
    g->pressKey(Qt::Key_Return);
    ASSERT_EQ(w->lijnen().size(), 1);
    EXPECT_EQ(w->lijnen()[0].btwvoetenPerCodeID.value_or(0), books->rij21);     // the account's code, no system

    {
        ui::ScopedPick<masterdata::VatSystemPick, masterdata::VatCodeChoice> system(
            [this](const masterdata::VatSystemPick&) { return masterdata::VatCodeChoice{books->systeemMC, QStringLiteral("MC")}; });
        w->CmdKiesBTWsysteemCode_Inkoop_Click();
    }
    {
        // The 21 % rate row without a system.
        ui::ScopedPick<masterdata::PurchaseVatPick, masterdata::PurchaseVatChoice> code([this](const masterdata::PurchaseVatPick&) {
            masterdata::PurchaseVatChoice k;
            k.BTWcodes_InkoopID = books->code21;
            k.BTWcode = QStringLiteral("3");
            return k;
        });
        w->CmdKiesBTWcode_Inkoop_Click();
    }
    EXPECT_EQ(w->TxtBTWcode->text(), QStringLiteral("3"));
    EXPECT_EQ(w->TxtBTWsysteemCode->text(), QStringLiteral("MC"));

    e = g->editCell(0, QStringLiteral("Rekeningnr"));
    e->setText(QStringLiteral("610000"));
    g->pressKey(Qt::Key_Tab);
    EXPECT_EQ(w->lijnen()[0].rekeningnr, QStringLiteral("610000"));
    EXPECT_EQ(w->lijnen()[0].btwvoetenPerCodeID.value_or(0), books->rij21);
    {
        ui::ScopedPick<masterdata::AccountPick, masterdata::AccountChoice> account([this](const masterdata::AccountPick& p) {
            EXPECT_TRUE(p.refuseJournalAccounts);
            masterdata::AccountChoice a;
            a.RekeningenID = qint32(books->aankoop);
            a.Rekeningnr = QStringLiteral("604000");
            return a;
        });
        g->setCurrentCell(0, QStringLiteral("Rekeningnr"));
        g->pressKey(Qt::Key_F6);
    }
    EXPECT_EQ(w->lijnen()[0].rekeningnr, QStringLiteral("604000"));
    EXPECT_EQ(w->lijnen()[0].btwvoetenPerCodeID.value_or(0), books->rijMC);
    EXPECT_EQ(w->lijnen()[0].btwsysteemCode, QStringLiteral("MC"));
    EXPECT_EQ(g->currentField(), QStringLiteral("BTWsysteemCode"));

    // Stored as shown: the reverse-charge row, with its VAT due and deductible lines.
    w->lijnen().push_back(books->line(books->due451600, QStringLiteral("451600"), -21));
    w->lijnen().push_back(books->line(books->ded411600, QStringLiteral("411600"), 21));
    ASSERT_TRUE(w->CmdOpslaan_Click());
    db::Connection c = dossier->connect();
    EXPECT_EQ(purchasetest::count(c, QStringLiteral("SELECT BTWvoetenPerCode_InkoopID FROM InkoopboekDetail WHERE RekeningenID = ?"),
                                  {books->aankoop}),
              books->rijMC);

    // Code 6 % has no rate row of system MC.
    const QString zes = c.scalar(QStringLiteral("SELECT BTWcode FROM BTWcodes_Inkoop WHERE BTWcodes_InkoopID = 2")).toString();
    ASSERT_EQ(w->lijnen()[0].rekeningnr, QStringLiteral("604000"));
    {
        ui::ScopedPick<masterdata::PurchaseVatPick, masterdata::PurchaseVatChoice> code([&](const masterdata::PurchaseVatPick&) {
            masterdata::PurchaseVatChoice k;
            k.BTWcodes_InkoopID = 2;
            k.BTWcode = zes;
            return k;
        });
        g->setCurrentCell(0, QStringLiteral("BTWcode"));
        script->expectMessage(ui::Answer::OK, QStringLiteral("BTWcode: foutieve invoer"));
        g->pressKey(Qt::Key_F6);
    }
    EXPECT_EQ(w->lijnen()[0].btwcode, zes);
    EXPECT_FALSE(w->lijnen()[0].btwvoetenPerCodeID);
    EXPECT_EQ(g->currentField(), QStringLiteral("BTWcode"));
}

// The header's hints in the status bar while their field has the focus, the grid's once it
// was let in; the lookups of the supplier number, the VAT code and system on leaving; the
// header account picker offers every account and goes on to the lines; the first month
// left in its field is the one "&Nieuw" proposes.
// By Tab alone from the month, where a new document starts, every header field comes before
// the lines: the document's fields, then the supplier block the lines need.
TEST_F(PurchaseWindow, TabGoesThroughEveryHeaderFieldInOrder)
{
    ui::ScriptedScope script;
    auto w = open();
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    chooseSupplierA(*w);                    // the lines open on a supplier and a total
    w->TxtBedrag->setText(QStringLiteral("121"));
    const QWidgetList way = testsupport::tabPath(w->TxtBoekmaand, 30);
    const QStringList path = testsupport::fieldsOn(way);
    const QStringList header = {"TxtFactuurnr", "TxtDatum", "TxtVervaldag", "TxtInfo",    "TxtBedrag", "TxtSoort",
                                "TxtRefnr",     "TxtNaam",  "TxtRekeningnr", "TxtBTWsysteemCode", "TxtBTWcode"};
    EXPECT_EQ(path.mid(0, header.size()), header);
    EXPECT_GT(way.indexOf(w->grdDetail), way.indexOf(w->TxtBTWcode));
    EXPECT_TRUE(script->messages().isEmpty());
}

TEST_F(PurchaseWindow, HeaderHintsAndLookups)
{
    ui::ScriptedScope script;
    purchase::InkoopDocument feb = books->invoice(120, 2);
    books->saved(feb);
    auto w = open();
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QStatusBar* bar = w->StatusBar1;
    auto focus = [](QWidget* f) {
        f->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        return QApplication::focusWidget() == f;
    };
    ASSERT_EQ(w->TxtBoekmaand->text(), QStringLiteral("02-2024"));
    const std::pair<QLineEdit*, QString> hints[] = {
        {w->TxtRefnr, QStringLiteral("Geef het nummer in of druk op F6 / 'Kies leveranciersnr'")},
        {w->TxtNaam, QStringLiteral("Geef de eerste letters van de naam in en druk vervolgens op F6 / 'Kies naam'")},
        {w->TxtRekeningnr, QStringLiteral("Geef de eerste cijfers van het rekeningnummer in en druk vervolgens op F6 / 'Kies nummer'")},
        {w->TxtBoekmaand, QStringLiteral("Een ander boekjaar wordt ingesteld vanuit het startscherm, via Boekjaren")},
        {w->TxtVervaldag, QStringLiteral("Vervaldag: Wordt automatisch berekend NA de selectie v/d leverancier")},
        {w->TxtInfo, QStringLiteral("F12 = factuurnummer verifiëren op bestaan")},
        {w->TxtDatum, QString()},
        {w->TxtBTWcode, QString()}};
    for (const auto& [field, hint] : hints) {
        SCOPED_TRACE(field->objectName().toStdString());
        ASSERT_TRUE(focus(field));
        EXPECT_EQ(bar->currentMessage(), hint);
        ASSERT_TRUE(focus(w->TxtFactuurnr));
        EXPECT_EQ(bar->currentMessage(), QString());
    }
    // The month shown was left unchanged: a new document takes it, not the working date's.
    w->CmdNieuw_Click();
    EXPECT_EQ(w->TxtBoekmaand->text(), QStringLiteral("02-2024"));
    EXPECT_EQ(bar->currentMessage(), hints[3].second);

    // A known number fills the supplier as stored; an unknown one keeps the focus and the supplier.
    ASSERT_TRUE(focus(w->TxtRefnr));
    QTest::keyClicks(w->TxtRefnr, QStringLiteral("0802"));
    ASSERT_TRUE(focus(w->TxtBedrag));
    EXPECT_EQ(w->TxtRefnr->text(), QStringLiteral("802"));
    EXPECT_EQ(w->TxtNaam->text(), QStringLiteral("Leverancier B"));
    EXPECT_EQ(w->document().leveranciersID, QString::number(books->levB));
    ASSERT_TRUE(focus(w->TxtRefnr));
    QTest::keyClicks(w->TxtRefnr, QStringLiteral("9"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Refnr: niet gedefinieerd"));
    focus(w->TxtBedrag);
    EXPECT_EQ(QApplication::focusWidget(), w->TxtRefnr);
    EXPECT_EQ(w->document().leveranciersID, QString::number(books->levB));
    w->TxtRefnr->selectAll();
    QTest::keyClicks(w->TxtRefnr, QStringLiteral("801"));
    ASSERT_TRUE(focus(w->TxtBedrag));
    EXPECT_EQ(w->TxtNaam->text(), QStringLiteral("Leverancier A"));

    // Unknown codes are told under the titles of their tables.
    const std::pair<QLineEdit*, QString> codes[] = {{w->TxtBTWcode, QStringLiteral("BTW-code inkoop")},
                                                     {w->TxtBTWsysteemCode, QStringLiteral("Systeemcode inkoop")}};
    for (const auto& [field, title] : codes) {
        ASSERT_TRUE(focus(field));
        QTest::keyClicks(field, QStringLiteral("Z9"));
        script->expectMessage(ui::Answer::OK, QStringLiteral("Niet gedefinieerd"));
        focus(w->TxtBedrag);
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(script->messages().last().title, title);
        field->clear();
        ASSERT_TRUE(focus(w->TxtBedrag));
    }

    // The header account picker takes a collective account too and goes on to the lines.
    QTest::keyClicks(w->TxtBedrag, QStringLiteral("121"));
    ASSERT_TRUE(focus(w->TxtRekeningnr));
    db::Connection c = dossier->connect();
    const qint64 collective = books->account(c, "440000");
    {
        ui::ScopedPick<masterdata::AccountPick, masterdata::AccountChoice> account([&](const masterdata::AccountPick& p) {
            EXPECT_FALSE(p.refuseJournalAccounts);
            masterdata::AccountChoice a;
            a.RekeningenID = qint32(collective);
            a.Rekeningnr = QStringLiteral("440000");
            return a;
        });
        QTest::keyClick(w->TxtRekeningnr, Qt::Key_F6);
    }
    EXPECT_EQ(w->TxtRekeningnr->text(), QStringLiteral("440000"));
    EXPECT_TRUE(w->grdDetail->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == w->grdDetail);
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("Regel verwijderen: eerst selectie met de muis (regel wordt zwart), "
                                                    "vervolgens druk op 'Delete'-toets"));
    // A cell's editor is still inside the grid; leaving the grid empties the bar.
    ASSERT_TRUE(w->grdDetail->editCell(0, QStringLiteral("Info")));
    QApplication::processEvents();
    EXPECT_FALSE(bar->currentMessage().isEmpty());
    QTest::mouseClick(w->TxtFactuurnr, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->TxtFactuurnr);
    ASSERT_TRUE(focus(w->TxtFactuurnr));
    EXPECT_EQ(bar->currentMessage(), QString());
    script->expectMessage(ui::Answer::No, QStringLiteral("Opslaan"));
    EXPECT_TRUE(w->unload());
}

// "&Oproepen vorige facturen": without a supplier nothing opens; the recall window lists the
// supplier's documents with "&Kies" only; closed without a choice it copies nothing; a chosen
// document's lines are appended after the lines there, with the rate row valid on this
// document's date (none, and no codes, when none is valid then), without keys, quantity and unit.
TEST_F(PurchaseWindow, RecallAppendsTheChosenDocumentsLines)
{
    ui::ScriptedScope script;
    purchase::InkoopDocument old = books->invoice(120, 2);
    old.lijnen[0].aantal = 3;
    old.lijnen[0].info = QStringLiteral("meel");
    books->saved(old);
    auto w = open();
    w->CmdNieuw_Click();
    script->expectMessage(ui::Answer::OK, QStringLiteral("Geef eerst een leverancier op"));
    w->MnuOproepen_vorige_facturen_Click();
    EXPECT_EQ(script->modalCount(), 0);
    chooseSupplierA(*w);
    w->TxtDatum->setText(QStringLiteral("15-03-2024"));
    w->lijnen().push_back(books->line(books->diensten, QStringLiteral("610000"), 5));

    script->expectModal([](QWidget* f) {
        auto* r = static_cast<purchase::FrmInkoopboek*>(f);
        r->activate();
        EXPECT_EQ(r->master->loadedRows(), 1);
        EXPECT_TRUE(r->CmdKies->isVisibleTo(r));
        EXPECT_FALSE(r->CmdNieuw->isEnabled() || r->CmdOpslaan->isEnabled() || r->CmdVerwijderen->isEnabled());
        EXPECT_FALSE(r->MnuRefresh->isEnabled() || r->MnuNummering->isEnabled() || r->MnuOproepen_vorige_facturen->isEnabled());
        r->close();
        return 0;
    });
    w->MnuOproepen_vorige_facturen_Click();
    EXPECT_EQ(w->lijnen().size(), 1);

    auto choose = [](QWidget* f) {
        auto* r = static_cast<purchase::FrmInkoopboek*>(f);
        r->activate();
        r->CmdKies_Click();
        return 0;
    };
    script->expectModal(choose);
    w->MnuOproepen_vorige_facturen_Click();
    // Before the rate rows were valid: the lines come without VAT.
    w->TxtDatum->setText(QStringLiteral("15-03-1999"));
    script->expectModal(choose);
    w->MnuOproepen_vorige_facturen_Click();
    const QVector<purchase::InkoopLijn>& l = w->lijnen();
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[0].rekeningnr, QStringLiteral("610000"));
    for (int i : {1, 3}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l[i].rekeningnr, QStringLiteral("604000"));
        EXPECT_EQ(l[i].bedrag, 100.0);
        EXPECT_EQ(l[i].info, QStringLiteral("meel"));
        EXPECT_FALSE(l[i].inkoopboekDetailID);
        EXPECT_FALSE(l[i].aantal);
        EXPECT_EQ(l[i + 1].rekeningnr, QStringLiteral("411000"));
        EXPECT_EQ(l[i + 1].bedrag, 21.0);
    }
    EXPECT_EQ(l[1].btwvoetenPerCodeID.value_or(0), books->rij21);
    EXPECT_EQ(l[1].btwcode, QStringLiteral("3"));
    EXPECT_FALSE(l[3].btwvoetenPerCodeID);
    EXPECT_TRUE(l[3].btwcode.isEmpty());
    script->expectMessage(ui::Answer::No, QStringLiteral("Opslaan"));
    EXPECT_TRUE(w->unload());
}

// "Keuze inkoopboek": the purchase journals by key; the first can be neither changed nor
// deleted; a new one is stored in capitals on the suppliers' collective account and is the
// current row after its save; deleting the last row leaves the new last one current; the
// choice switches the window, whose "N&ummering" follows the journal's code.
TEST_F(PurchaseWindow, JournalChoice)
{
    ui::ScriptedScope script;
    db::Connection c = dossier->connect();
    auto codes = [](const purchase::FrmInkoopboekKeuze& k) {
        QStringList out;
        for (int i = 0; i < k.DataGrid1->rowCount(); ++i)
            out << k.DataGrid1->item(i, 0)->text();
        return out;
    };
    {
        purchase::FrmInkoopboekKeuze k;
        k.activate();
        EXPECT_EQ(codes(k), (QStringList{QStringLiteral("ID"), QStringLiteral("ID2")}));
        k.DataGrid1->setCurrentCell(0, 0);
        script->expectMessage(ui::Answer::OK, QStringLiteral("Het eerste Inkoopdagboek kan niet gewijzigd worden"));
        k.CmdOpslaan_Click();
        script->expectMessage(ui::Answer::OK, QStringLiteral("Het eerste Inkoopdagboek kan niet verwijderd worden"));
        k.CmdVerwijderen_Click();
        k.CmdNieuw_Click();
        k.TxtCode->setText(QStringLiteral("id3"));
        k.TxtOmschrijving->setText(QStringLiteral("Derde"));
        k.CmdOpslaan_Click();
        EXPECT_EQ(codes(k), (QStringList{QStringLiteral("ID"), QStringLiteral("ID2"), QStringLiteral("ID3")}));
        EXPECT_EQ(k.DataGrid1->currentRow(), 2);
        EXPECT_EQ(k.TxtCode->text(), QStringLiteral("ID3"));
        EXPECT_EQ(purchasetest::count(c, QStringLiteral("SELECT RekeningenID FROM Dagboeken WHERE Code = 'ID3'")),
                  books->account(c, "440000"));
        script->expectMessage(ui::Answer::Yes, QStringLiteral("Doorgaan (Uitvoeren)"));
        k.CmdVerwijderen_Click();
        EXPECT_EQ(script->messages().last().text, QStringLiteral("Dagboek ID3 (Derde) wordt verwijderd.\r\nDoorgaan (Uitvoeren)"));
        EXPECT_EQ(script->messages().last().defaultButton, ui::DefaultButton::Second);
        EXPECT_EQ(codes(k), (QStringList{QStringLiteral("ID"), QStringLiteral("ID2")}));
        EXPECT_EQ(k.DataGrid1->currentRow(), 1);
        EXPECT_EQ(script->messages().size(), 3);
    }

    auto w = open();
    EXPECT_TRUE(w->MnuNummering->isEnabled());
    script->expectModal([](QWidget* f) {
        auto* k = static_cast<purchase::FrmInkoopboekKeuze*>(f);
        k->activate();
        k->DataGrid1->setCurrentCell(1, 0);
        k->CmdKies_Click();
        return 0;
    });
    w->MnuKeuzeInkoopdagboek_Click();
    EXPECT_EQ(w->gs_DagboekenCode, QStringLiteral("ID2"));
    EXPECT_TRUE(w->mblnNieuw);
    EXPECT_EQ(w->TxtFactuurnr->text(), QStringLiteral("1"));
    EXPECT_FALSE(w->MnuNummering->isEnabled());
    // The counter of journal 2 got back the number its untouched new document had taken.
    EXPECT_EQ(purchasetest::count(c, QStringLiteral("SELECT Actueelnr_Inkoopfacturen FROM Boekjaren WHERE Boekjaar = 2024")), 120);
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

// The numbering prompt takes the next invoice number as the save does: a number with
// decimals is the error box and changes nothing, where rounded it would start the counter
// from a number nobody typed.
TEST_F(PurchaseWindow, NumberingRefusesANumberWithDecimals)
{
    ui::ScriptedScope script;
    auto w = open();
    ASSERT_TRUE(w->mblnNieuw);
    ASSERT_FALSE(w->TxtFactuurnr->text().isEmpty());
    db::Connection c = dossier->connect();
    testsupport::answerNumberPrompt(
        script.script(),
        {{"1,5", false, "", 0}, {"350", true, "350", 351}, {"350,25", false, "", 0}, {"349,5", false, "", 0},
         {" 420 ", true, "420", 421}, {"420,0001", false, "", 0}},
        [&] { w->MnuNummering_Click(); }, [&] { return w->TxtFactuurnr->text(); },
        [&] { return purchasetest::count(c, QStringLiteral("SELECT Actueelnr_Inkoopfacturen FROM Boekjaren WHERE Boekjaar = 2024")); });
}

// A further account of the supplier gone since the supplier was chosen: F2 says which, keeps
// the lines it made from the total and shows no difference.
TEST_F(PurchaseWindow, F2KeepsTheTotalsLinesWhenAFurtherAccountIsGone)
{
    ui::ScriptedScope script;
    auto w = open();
    chooseSupplierA(*w, [](parties::LeverancierKeuze& k) { k.gs_RekeningenID2 = qint64(987654); });
    w->TxtRekeningnr->setText(QStringLiteral("604000"));
    w->TxtBedrag->setText(QStringLiteral("121"));
    w->TxtDatum->setText(QStringLiteral("15-03-2024"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Rekening 987654 bestaat niet meer"));
    w->CmdBerekenen_Click();
    EXPECT_TRUE(script->allConsumed()) << script->pending().toStdString();
    ASSERT_FALSE(script->messages().isEmpty());
    EXPECT_EQ(script->messages().last().title, QStringLiteral("CmdBerekenen_Click"));
    ASSERT_EQ(w->lijnen().size(), 2);
    EXPECT_EQ(w->lijnen()[0].bedrag.value_or(0), 21);
    EXPECT_EQ(w->lijnen()[1].bedrag.value_or(0), 100);
    EXPECT_TRUE(w->LblVerschil->text().isEmpty());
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

    // The question names the document as stored, No the default; No keeps it.
    const QString question = QStringLiteral("Factuur 120 van dagboek ID (leverancier 801 Leverancier A, 242,00) wordt verwijderd, "
                                            "met 2 lijnen.\r\nDoorgaan (Uitvoeren)");
    script->expectMessage(ui::Answer::No, question);
    w->CmdVerwijderen_Click();
    ASSERT_EQ(script->messages().size(), 1);
    EXPECT_EQ(script->messages()[0].text, question);
    EXPECT_EQ(script->messages()[0].defaultButton, ui::DefaultButton::Second);
    EXPECT_EQ(purchasetest::count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopboekMaster")), 2);

    script->expectMessage(ui::Answer::Yes, question);
    w->CmdVerwijderen_Click();
    EXPECT_EQ(purchasetest::count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopboekMaster")), 1);
    EXPECT_EQ(purchasetest::num(c, QStringLiteral("SELECT Saldo FROM Leveranciers WHERE LeveranciersID = ?"), {books->levA}), 500);
    EXPECT_EQ(w->master->loadedRows(), 1);
    EXPECT_EQ(w->TxtFactuurnr->text(), QStringLiteral("121"));
    EXPECT_EQ(script->messages().size(), 2);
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
