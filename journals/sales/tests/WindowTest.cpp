#include "Books.h"
#include "core/Globals.h"
#include "journals/sales/FrmVerkoopboek.h"
#include "journals/sales/FrmVerkoopboekBTWcentralisatie1.h"
#include "journals/sales/FrmVerkoopboekKeuze.h"
#include "journals/sales/Intrastat.h"
#include "journals/sales/IntrastatTab.h"
#include "journals/sales/Numbering.h"
#include "platform/report/Report.h"
#include "journals/window/LineGrid.h"
#include "masterdata/FrmRekeningen.h"
#include "parties/Pick.h"
#include "platform/ui/Form.h"
#include "platform/ui/Format.h"
#include "platform/ui/Picker.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/Engines.h"
#include "tests/support/TabPath.h"
#include "tests/support/NumberPrompt.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QStatusBar>
#include <QTableWidget>
#include <QTabBar>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QTableView>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

VELORA_ON_BOTH_ENGINES();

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
// form and sets the type from its sign; a text that is no amount is refused as the field is
// left, naming the field, and leaves everything as it was.
TEST_F(SalesWindow, TotalAmountReadsAPointAsTheComma)
{
    ui::ScriptedScope script;
    auto w = open();
    struct Case { const char* typed; const char* shown; const char* soort; };
    const Case cases[] = {{"2.5", "2,50", "F"}, {"-1.234,5", "-1234,50", "C"}, {"12,346", "12,35", "F"}, {"0", "0,00", "F"}};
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
    script->expectMessage(ui::Answer::OK, QStringLiteral("Totaal bedrag: typ een bedrag met cijfers, zoals 1234,56 of -99,50"));
    EXPECT_FALSE(ui::runValidate(w->TxtBedrag));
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

// A customer another workstation deleted while the invoice was typed: the save is refused
// naming the customer by its number, stores nothing and keeps what was typed.
TEST_F(SalesWindow, ACustomerDeletedMeanwhileIsNamedByItsNumber)
{
    ui::ScriptedScope script;
    auto w = open();
    fillInvoice(*w);
    db::Connection c = dossier->connect();
    c.execute(QStringLiteral("DELETE FROM Klanten WHERE KlantenID = ?"), {books->klantA});
    script->expectMessage(ui::Answer::OK, QStringLiteral("De klant 901 werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen."));
    EXPECT_FALSE(w->CmdOpslaan_Click());
    ASSERT_EQ(script->messages().size(), 1);
    EXPECT_EQ(script->messages()[0].title, QStringLiteral("CmdOpslaan_Click"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM VerkoopboekMaster"), 0);
    EXPECT_TRUE(w->mblnNieuw);
    EXPECT_EQ(w->TxtRefnr->text(), QStringLiteral("901"));
    EXPECT_EQ(w->TxtBedrag->text(), QStringLiteral("121"));
    EXPECT_EQ(w->lines().size(), 2);
}

// A date the field takes is the date the save stores, however it was typed: packed, with a
// two-digit year, or as the field shows it back.
TEST_F(SalesWindow, DatesTypedAsPeopleTypeThemAreStoredAsTheFieldReadsThem)
{
    ui::ScriptedScope script;
    struct Typed {
        const char* datum;
        const char* vervaldag;
        QDate stored, due;
    };
    const Typed cases[] = {
        {"15032024", "140424", {2024, 3, 15}, {2024, 4, 14}},
        {"16-03-24", "15-04-2024", {2024, 3, 16}, {2024, 4, 15}},
    };
    auto w = open();
    for (const Typed& t : cases) {
        SCOPED_TRACE(t.datum);
        w->CmdNieuw_Click();
        chooseKlantA(*w);
        w->TxtBedrag->setText(QStringLiteral("121"));
        w->TxtDatum->setText(QString::fromLatin1(t.datum));
        w->TxtVervaldag->setText(QString::fromLatin1(t.vervaldag));
        EXPECT_TRUE(ui::runValidate(w->TxtDatum));
        EXPECT_TRUE(ui::runValidate(w->TxtVervaldag));
        EXPECT_EQ(w->TxtDatum->text(), ui::formatDate(t.stored));
        w->TxtDatum->setText(QString::fromLatin1(t.datum));   // saved as typed, without leaving it
        sales::VerkoopLijn n = books->line(books->omzet, QStringLiteral("700900"), 100);
        n.btwvoetenPerCodeID = qint32(books->rij21);
        w->lines() = {n, books->line(books->btw, QStringLiteral("451900"), 21)};
        ASSERT_TRUE(w->CmdOpslaan_Click());
        db::Connection c = dossier->connect();
        db::Recordset rs = c.query(QStringLiteral("SELECT Datum, Vervaldag FROM VerkoopboekMaster ORDER BY VerkoopboekMasterID DESC"));
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.value(0).toDate(), t.stored);
        EXPECT_EQ(rs.value(1).toDate(), t.due);
    }
}

// Through the window alone: the list shows the saved documents with their customers, one is
// opened, changed and saved (the balance follows), then deleted; the list follows each step
// and has the focus after it.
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
    w->TxtBedrag->setFocus();
    ASSERT_TRUE(w->CmdOpslaan_Click());
    EXPECT_EQ(w->focusWidget(), w->grdMaster);
    db::Connection c = dossier->connect();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Bedrag FROM VerkoopboekMaster WHERE Factuurnr = 501")).toDouble(), 242);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Saldo FROM Klanten WHERE KlantenID = ?"), {books->klantA}).toDouble(), 742);
    EXPECT_EQ(w->TxtFactuurnr->text(), QStringLiteral("501"));
    EXPECT_EQ(m->data(m->index(w->shownRow(), 2)).toString(), QStringLiteral("242,00"));

    // The question names the document as stored, No the default; No keeps it.
    const QString question = QStringLiteral("Factuur 501 van dagboek VD (klant 901 Klant A, 242,00) wordt verwijderd, met 2 lijnen.\r\n"
                                            "Doorgaan (Uitvoeren)");
    script->expectMessage(ui::Answer::No, question);
    w->CmdVerwijderen_Click();
    ASSERT_EQ(script->messages().size(), 1);
    EXPECT_EQ(script->messages()[0].text, question);
    EXPECT_EQ(script->messages()[0].defaultButton, ui::DefaultButton::Second);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VerkoopboekMaster"), 2);

    script->expectMessage(ui::Answer::Yes, question);
    w->TxtInfo->setFocus();
    w->CmdVerwijderen_Click();
    EXPECT_EQ(w->focusWidget(), w->grdMaster);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VerkoopboekMaster"), 1);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Saldo FROM Klanten WHERE KlantenID = ?"), {books->klantA}).toDouble(), 500);
    EXPECT_EQ(w->master->loadedRows(), 1);
    EXPECT_EQ(w->TxtFactuurnr->text(), QStringLiteral("502"));
    EXPECT_EQ(script->messages().size(), 2);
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

// The numbering prompt takes the next invoice number as the save does: a number with
// decimals is the error box and changes nothing, where rounded it would give the pending
// invoice a number the save then refuses and start the counter from another.
TEST_F(SalesWindow, NumberingRefusesANumberWithDecimals)
{
    ui::ScriptedScope script;
    auto w = open();
    ASSERT_TRUE(w->mblnNieuw);
    ASSERT_EQ(w->TxtFactuurnr->text(), QStringLiteral("501"));
    testsupport::answerNumberPrompt(
        script.script(),
        {{"1,5", false, "", 0}, {"650", true, "650", 651}, {"650,25", false, "", 0}, {"649,5", false, "", 0},
         {" 720 ", true, "720", 721}, {"720,0001", false, "", 0}},
        [&] { w->MnuNummering_Click(); }, [&] { return w->TxtFactuurnr->text(); },
        [&] { return count("SELECT Actueelnr_Verkoopfacturen FROM Boekjaren"); });
    // the number it shows is one the save takes
    fillInvoice(*w);
    ASSERT_TRUE(w->CmdOpslaan_Click());
    EXPECT_EQ(count("SELECT Factuurnr FROM VerkoopboekMaster"), 720);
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

// An account picked with F6 for a line that has one gives the line the VAT code it brings (the
// invoice's, else the account's, else none), with the rate row valid on the invoice date, and
// keeps its amount; an account outside the sales ranges is warned about; an account typed over
// it keeps the line's code.
TEST_F(SalesWindow, APickedAccountGivesTheLineItsVatCode)
{
    ui::ScriptedScope script;
    db::Connection c = dossier->connect();
    const qint64 voet6 = salestest::insert(c, QStringLiteral("INSERT INTO BTWvoeten (BTWvoet) VALUES (6)"));
    const qint64 code6 = salestest::insert(c, QStringLiteral("INSERT INTO BTWcodes_Verkoop (BTWcode) VALUES ('T6')"));
    const qint64 rij6 = salestest::insert(c, QStringLiteral("INSERT INTO BTWvoetenPerCode_Verkoop (BTWcodes_VerkoopID, BTWvoetenID, "
                                                            "Geldigheidsdatum, RekeningenID) VALUES (?, ?, ?, ?)"),
                                          {code6, voet6, db::Value(QDate(2020, 1, 1)), books->btw});
    const qint64 kost = salestest::insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('600900', 'Kost')"));
    auto w = open();
    fillInvoice(*w);
    w->grdDetail->reload();
    w->TxtBTWcode->setText(QStringLiteral("T6"));
    w->LblBTWcodes_VerkoopID->setText(QString::number(code6));

    struct Step {
        const char* name;
        qint64 account;
        const char* nr;
        std::optional<qint64> rateRow;
        const char* warning;
    };
    const Step steps[] = {
        {"the same account again, the invoice's code", books->omzet, "700900", rij6, nullptr},
        {"a cost account, warned", kost, "600900", rij6, "Normaal worden in het verkoopboek"},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.name);
        w->lines()[0].btwvoetenPerCodeID = qint32(books->rij21);
        w->lines()[0].btwcode = QStringLiteral("T21");
        ui::ScopedPick<masterdata::AccountPick, masterdata::AccountChoice> pick([&](const masterdata::AccountPick& p) {
            EXPECT_TRUE(p.refuseJournalAccounts);
            masterdata::AccountChoice a;
            a.RekeningenID = qint32(st.account);
            a.Rekeningnr = QString::fromLatin1(st.nr);
            a.Omschrijving = QStringLiteral("Gekozen");
            return a;
        });
        if (st.warning)
            script->expectMessage(ui::Answer::OK, QString::fromLatin1(st.warning));
        w->grdDetail->setCurrentCell(0, QStringLiteral("Rekeningnr"));
        w->grdDetail->pressKey(Qt::Key_F6);
        const sales::VerkoopLijn& l = w->lines()[0];
        EXPECT_EQ(l.rekeningenID.value_or(0), st.account);
        EXPECT_EQ(l.btwvoetenPerCodeID.value_or(0), st.rateRow.value_or(0));
        EXPECT_EQ(l.btwcode, QStringLiteral("T6"));
        EXPECT_EQ(l.bedrag.value_or(0), 100);
    }

    // Typed over it, the account keeps the line's code.
    w->TxtBTWcode->setText(QStringLiteral("T21"));
    w->LblBTWcodes_VerkoopID->setText(QString::number(books->code21));
    QLineEdit* e = w->grdDetail->editCell(0, QStringLiteral("Rekeningnr"));
    ASSERT_TRUE(e);
    e->setText(QStringLiteral("7009"));
    w->grdDetail->pressKey(Qt::Key_Return);
    EXPECT_EQ(w->lines()[0].rekeningenID.value_or(0), books->omzet);
    EXPECT_EQ(w->lines()[0].btwvoetenPerCodeID.value_or(0), rij6);
    EXPECT_EQ(script->messages().size(), 1);
}

// Each field with a hint shows it in the status bar while it has the focus, and leaving it
// empties the bar; the VAT code and the date show none. A month or date field selects all of
// it, so that a whole month or date typed replaces it.
TEST_F(SalesWindow, FieldHintsAndWhatTypingReplaces)
{
    ui::ScriptedScope script;
    auto w = open();
    w->StatusBar1->showMessage(QStringLiteral("eerder"));
    const struct {
        QWidget* field;
        const char* hint;
    } cases[] = {
        {w->TxtNaam, "Geef de eerste letters van de naam in en druk vervolgens op F6 / 'Kies naam'"},
        {w->TxtRefnr, "Geef het nummer in of druk op F6 / 'Kies klantnr'"},
        {w->TxtRekeningnr, "Geef de eerste cijfers van het rekeningnummer in en druk vervolgens op F6 / 'Kies nummer'"},
        {w->TxtBoekmaand, "Een ander boekjaar wordt ingesteld vanuit het startscherm, via Boekjaren"},
        {w->TxtVervaldag, "Vervaldag: Wordt automatisch berekend NA de selectie v/d klant"},
        {w->intrastat->grdIntrastat, "Delete = regel verwijderen"},
        {w->TxtBTWcode, ""},
        {w->TxtDatum, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString());
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason), out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(c.field, &in);
        EXPECT_EQ(w->StatusBar1->currentMessage(), QString::fromUtf8(c.hint));
        QCoreApplication::sendEvent(c.field, &out);
        EXPECT_TRUE(w->StatusBar1->currentMessage().isEmpty());
    }

    w->TxtDatum->setText(QStringLiteral("15-03-2024"));
    w->TxtAangiftePeriode->setText(QStringLiteral("04-2024"));
    w->TxtVervaldag->setText(QStringLiteral("14-04-2024"));
    for (const auto& [field, selected] : {std::pair{w->TxtBoekmaand, "03-2024"}, {w->TxtAangiftePeriode, "04-2024"},
                                          {w->TxtDatum, "15-03-2024"}, {w->TxtVervaldag, "14-04-2024"}}) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->deselect();
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(field, &in);
        QCoreApplication::processEvents();
        EXPECT_EQ(field->selectedText(), QString::fromLatin1(selected));
    }
    EXPECT_TRUE(script->messages().isEmpty());
}

// By keys alone: a month and a date typed whole over the ones shown replace them, also without
// separators, and Tab goes on to the next field; a month the reader cannot read is refused in
// one sentence with an example, and the focus stays in the box with the typed text.
TEST_F(SalesWindow, AMonthAndADateTypedOverTheShownOnes)
{
    ui::ScriptedScope script;
    auto w = open();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w->TxtBoekmaand);
    auto type = [](const char* keys) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(keys));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    };
    const struct {
        const char* typed;
        QLineEdit* field;
        const char* shown;
        QLineEdit* next;
    } cases[] = {
        {"022024", w->TxtBoekmaand, "02-2024", w->TxtFactuurnr},
        {"", w->TxtFactuurnr, "501", w->TxtDatum},
        {"20022024", w->TxtDatum, "20-02-2024", w->TxtVervaldag},
        {"21-03-24", w->TxtVervaldag, "21-03-2024", w->TxtBedrag},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString());
        ASSERT_EQ(QApplication::focusWidget(), c.field);
        type(c.typed);
        EXPECT_EQ(c.field->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(QApplication::focusWidget(), c.next);
    }
    EXPECT_TRUE(script->messages().isEmpty());

    for (int i = 0; i < 4; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w->TxtBoekmaand);
    script->expectMessage(ui::Answer::OK, QStringLiteral("Geen geldige maand: typ maand en jaar, zoals 01-2026, 01-26 of 012026"));
    type("132024");
    EXPECT_EQ(script->messages().size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w->TxtBoekmaand);
    EXPECT_EQ(w->TxtBoekmaand->text(), QStringLiteral("132024"));
    QTest::keyClick(w->TxtBoekmaand, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->TxtBoekmaand, QStringLiteral("03-24"));
    // Entered by a click, a date is all selected too.
    QTest::mouseClick(w->TxtVervaldag, Qt::LeftButton, {}, QPoint(4, w->TxtVervaldag->height() / 2));
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w->TxtVervaldag);
    EXPECT_EQ(w->TxtBoekmaand->text(), QStringLiteral("03-2024"));
    EXPECT_EQ(w->TxtVervaldag->selectedText(), QStringLiteral("21-03-2024"));
    w->hide();
}

// A new invoice dated after the working date it was proposed with: its due date follows the
// date at once, not only once the customer is chosen; a later due date typed stays.
TEST_F(SalesWindow, ANewInvoicesDueDateNeverStandsBeforeItsDate)
{
    ui::ScriptedScope script;
    auto w = open();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    ASSERT_TRUE(w->mblnNieuw);
    ASSERT_EQ(w->TxtVervaldag->text(), QStringLiteral("15-03-2024"));
    struct Case {
        const char* vervaldag;               // typed before; "" the proposal
        const char* datum;
        const char* after;
    };
    for (const Case& k : {Case{"", "20042024", "20-04-2024"}, Case{"30-06-2024", "21042024", "30-06-2024"}}) {
        SCOPED_TRACE(k.datum);
        if (*k.vervaldag)
            w->TxtVervaldag->setText(QString::fromLatin1(k.vervaldag));
        w->TxtDatum->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClicks(w->TxtDatum, QString::fromLatin1(k.datum));
        QTest::keyClick(w->TxtDatum, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->TxtVervaldag->text(), QString::fromLatin1(k.after));
    }
    EXPECT_TRUE(script->messages().isEmpty());
    w->hide();
}

// By keys alone: an amount with a typo is refused in one sentence naming the field, the focus
// stays on it with the typed text, and the amount typed over it goes in, grouped by blanks as a
// French desktop writes it (a plain, a no-break and a narrow no-break blank).
TEST_F(SalesWindow, ATypoInTheTotalKeepsTheFocusThere)
{
    ui::ScriptedScope script;
    auto w = open();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->TxtVervaldag->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClick(w->TxtVervaldag, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->TxtBedrag);
    const QString refusal = QStringLiteral("Totaal bedrag: typ een bedrag met cijfers, zoals 1234,56 of -99,50");
    const struct {
        const char* typed;
        bool refused;
        const char* shown;
    } cases[] = {
        {"12,3x", true, "12,3x"},
        {"1 234,56", false, "1234,56"},
        {"-2\u00a0345,6", false, "-2345,60"},
        {"3\u202f456,75", false, "3456,75"},
        {"1 23,5", true, "1 23,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_EQ(QApplication::focusWidget(), w->TxtBedrag);
        QTest::keyClick(w->TxtBedrag, Qt::Key_A, Qt::ControlModifier);
        // Key by key, the blanks beyond ASCII as the keyboard sends them (a key without a code).
        for (QChar ch : QString::fromUtf8(c.typed)) {
            if (ch.unicode() < 0x80) {
                QTest::keyClick(w->TxtBedrag, char(ch.unicode()));
            } else {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QCoreApplication::sendEvent(w->TxtBedrag, &press);
            }
        }
        if (c.refused)
            script->expectMessage(ui::Answer::OK, refusal);
        const qsizetype before = script->messages().size();
        QTest::keyClick(w->TxtBedrag, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(script->messages().size(), before + (c.refused ? 1 : 0));
        EXPECT_EQ(w->TxtBedrag->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(QApplication::focusWidget(), c.refused ? static_cast<QWidget*>(w->TxtBedrag) : w->TxtSoort);
        if (!c.refused)
            QTest::keyClick(w->TxtSoort, Qt::Key_Tab, Qt::ShiftModifier);
    }
    EXPECT_EQ(w->TxtSoort->text(), QStringLiteral("F"));
    for (const ui::MsgBoxRequest& m : script->messages())
        EXPECT_EQ(m.title, QStringLiteral("Bedrag"));
    w->hide();
}

// By Tab alone from the month, where a new invoice starts: every header field in the order of
// the window, the invoice's then the customer's, before the lines.
TEST_F(SalesWindow, TabGoesThroughEveryHeaderFieldInOrder)
{
    ui::ScriptedScope script;
    auto w = open();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    chooseKlantA(*w);                       // the lines open on a customer and a total
    w->TxtBedrag->setText(QStringLiteral("121"));
    const QWidgetList way = testsupport::tabPath(w->TxtBoekmaand, 30);
    const QStringList header = {"TxtFactuurnr", "TxtDatum", "TxtVervaldag", "TxtBedrag",     "TxtSoort",
                                "TxtInfo",      "TxtRefnr", "TxtNaam",      "TxtRekeningnr", "TxtBTWcode"};
    EXPECT_EQ(testsupport::fieldsOn(way).mid(0, header.size()), header);
    EXPECT_GT(way.indexOf(w->grdDetail), way.indexOf(w->TxtBTWcode));
    // The customer's fields follow each other down the block, and Tab goes on to the lines, not
    // back up through the pickers beside them (F6 opens each from its field).
    const qsizetype from = way.indexOf(w->TxtRefnr);
    ASSERT_GE(from, 0);
    EXPECT_EQ(way.mid(from, 4), (QWidgetList{w->TxtRefnr, w->TxtNaam, w->TxtRekeningnr, w->TxtBTWcode}));
    for (QWidget* picker : {w->CmdKiesKlantNaam, w->CmdKiesKlantRefnr, w->CmdKiesRekeningnr, w->CmdKiesBTWcode_Verkoop})
        EXPECT_FALSE(way.contains(picker)) << picker->objectName().toStdString();
    // VELORA_SCREENSHOT=<folder>: the screen as the user sees the window.
    if (const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT"); !folder.isEmpty())
        w->screen()->grabWindow(0).save(folder + QStringLiteral("/verkoopboek.png"));
    w->hide();
}

// The grid's hint comes when the grid is entered with a total and a customer, stays while its
// cells are edited, and goes when the focus leaves the grid, also from an open cell: the field
// the user went to keeps the focus.
TEST_F(SalesWindow, TheGridHintGoesWithTheFocus)
{
    ui::ScriptedScope script;
    auto w = open();
    fillInvoice(*w);
    w->grdDetail->reload();
    w->resize(1280, 760);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    const QString hint =
        QStringLiteral("Regel verwijderen: eerst selectie met de muis (regel wordt zwart), vervolgens druk op 'Delete'-toets");
    w->grdDetail->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->StatusBar1->currentMessage(), hint);
    QLineEdit* e = w->grdDetail->editCell(0, QStringLiteral("Info"));
    ASSERT_TRUE(e);
    e->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->StatusBar1->currentMessage(), hint);
    w->TxtInfo->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->TxtInfo);
    EXPECT_TRUE(w->StatusBar1->currentMessage().isEmpty());
    EXPECT_TRUE(script->messages().isEmpty());
    w->hide();
}

// Without a customer the recall only says so: no recall window, the lines as they were.
TEST_F(SalesWindow, RecallWithoutACustomerAsksForOne)
{
    ui::ScriptedScope script;
    auto w = open();
    w->lines() = {books->line(books->omzet, QStringLiteral("700900"), 100)};
    script->expectMessage(ui::Answer::OK, QStringLiteral("Geef eerst een klant op"));
    w->MnuOproepen_vorige_facturen_Click();
    ASSERT_EQ(script->messages().size(), 1);
    EXPECT_EQ(script->messages()[0].title, QStringLiteral("Oproepen vorige facturen"));
    EXPECT_EQ(script->messages()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(w->lines().size(), 1);
}

// The dispatch lines of one invoice never stay in view on an invoice without lines; Delete in
// their grid removes the current line, which then waits to be written.
TEST_F(SalesWindow, IntrastatFieldsFollowTheInvoice)
{
    ui::ScriptedScope script;
    sales::VerkoopDocument a = books->invoice(501, 3), b = books->invoice(502, 4);
    books->saved(a);
    books->saved(b);
    sales::IntrastatLijn l;
    l.goederencode = QStringLiteral("01012100");
    l.partnerland = QStringLiteral("NL");
    l.factuurwaarde = 250;
    l.referentienr = QStringLiteral("REF7");
    l.gewest = QStringLiteral("2");
    l.leveringsvoorwaarden = QStringLiteral("EXW");
    sales::WriteIntrastat(core::g.gstrConnection, sales::IntrastatKind::verzending(), a.verkoopboekMasterID, {l});

    auto w = open();
    sales::IntrastatTab* t = w->intrastat;
    ASSERT_TRUE(w->moveToRow(1));
    ASSERT_EQ(w->TxtFactuurnr->text(), QStringLiteral("501"));
    EXPECT_EQ(t->TxtGoederencode->text(), QStringLiteral("01012100"));
    EXPECT_EQ(t->TxtGewest->text(), QStringLiteral("2"));
    ASSERT_TRUE(w->moveToRow(0));
    for (QLineEdit* f : {t->TxtGoederencode, t->TxtLand, t->TxtFactuurwaarde, t->TxtReferentienr, t->TxtGewest, t->TxtMunt})
        EXPECT_TRUE(f->text().isEmpty()) << f->objectName().toStdString();
    EXPECT_EQ(t->CmbLeveringsvoorwaarden->currentIndex(), 0);

    ASSERT_TRUE(w->moveToRow(1));
    ASSERT_EQ(t->grdIntrastat->rowCount(), 1);
    ui::sendKey(t->grdIntrastat, Qt::Key_Delete);
    EXPECT_EQ(t->grdIntrastat->rowCount(), 0);
    EXPECT_TRUE(t->unwritten());
    EXPECT_TRUE(script->messages().isEmpty());

    // A country look-up that cannot run names the field it checked.
    db::Connection c = dossier->connect();
    c.execute(QStringLiteral("ALTER TABLE Landen RENAME TO LandenWeg"));
    for (QLineEdit* f : {t->TxtLand, t->TxtLandVanOorsprong}) {
        SCOPED_TRACE(f->objectName().toStdString());
        f->setText(QStringLiteral("NL"));
        f->setModified(true);
        script->expectMessage(ui::Answer::OK);
        ui::runValidate(f);
        ASSERT_FALSE(script->messages().isEmpty());
        EXPECT_EQ(script->messages().last().title, f->objectName() + QStringLiteral("_Validate"));
    }
    c.execute(QStringLiteral("ALTER TABLE LandenWeg RENAME TO Landen"));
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

namespace {

// A refresh of the list asks for a connection at each look-up; over a network each login costs
// round trips and a catalog read, so they share one login.
VELORA_ONLY_ON_SERVER(SalesWindow, RefreshLogsInOnce);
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

namespace {

// VELORA_SCREENSHOT=<file.png>: the window at its opening size over a few documents, for a look.
VELORA_ONLY_ON_FILE(SalesWindow, Screenshot);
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
    sales::FrmVerkoopboekKeuze keuze;
    keuze.show();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(keuze.grab().save(QString(path).replace(QStringLiteral(".png"), QStringLiteral("-keuze.png"))));
}

} // namespace
