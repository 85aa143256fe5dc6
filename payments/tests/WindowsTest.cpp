// The payment windows offscreen: what the user types stays, refusals keep the window open,
// the grid's key checks, and step 5 around the generator.
#include "core/Globals.h"
#include "payments/DomesticWindows.h"
#include "payments/SepaWindows.h"
#include "payments/domestic/Run.h"
#include "payments/sepa/Orders.h"
#include "payments/tests/support/PaymentFixture.h"
#include "platform/db/Recordset.h"
#include "parties/suppliers/FrmLeveranciers.h"
#include "platform/ui/Picker.h"
#include "platform/ui/Programs.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/OutputNames.h"
#include "tests/support/Sums.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QGuiApplication>
#include <QScreen>
#include <iostream>
#include <gtest/gtest.h>

namespace {

using paytest::Books;

const paytest::Account kAerts = paytest::belgian(QStringLiteral("735-0123456-60"));

// A step window of an order, shown and activated as the main window opens it.
template <class Step>
void openOn(Step& w, qint64 order)
{
    w.mlngCTGroupHeaderId = qint32(order);
    w.show();
    w.activate();
}

// What the supplier pick dialog hands back for a manual line.
parties::LeverancierKeuze pickedSupplier(qint32 id, const QString& naam, const QString& naam2, qint32 refnr, const QString& adres,
                                         const QString& woonplaats)
{
    parties::LeverancierKeuze k;
    k.gs_LeveranciersID = id;
    k.gs_Naam = naam;
    k.gs_Naam2 = naam2;
    k.gs_Refnr = refnr;
    k.gs_Adres = adres;
    k.gs_Woonplaats = woonplaats;
    k.mstrBanknr = kAerts.banknr;
    return k;
}

class PaymentWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        file.emplace();
        c = file->connect();
        books.emplace(c);
        books->supplier(1, "Aerts", 1, kAerts.banknr, kAerts.iban, kAerts.bic);
        books->document(101, 1, 100.0, QDate(2026, 12, 10), "F-101");
        books->document(102, 1, 250.0, QDate(2026, 12, 20), "F-102");
    }
    void TearDown() override
    {
        ui::setProgramRunner({});
        core::resetGlobals();
    }
    qint64 filledOrder()
    {
        const qint64 o = sepa::CreateOrder(std::nullopt, std::nullopt, QStringLiteral("Dec"));
        sepa::StoreSelection(o, sepa::LoadSelection(c, o, sepa::Sort::Naam));
        return o;
    }
    std::optional<testsupport::FileDossier> file;
    db::Connection c;
    std::optional<Books> books;
};

TEST_F(PaymentWindows, StepOneKeepsWhatWasTypedWhenADateIsWrong)
{
    payments::FrmCreditTransfer1 w;
    w.show();
    w.TxtVanDatum->setText(QStringLiteral("12-1"));
    w.TxtInfo->setText(QStringLiteral("Week/51"));
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("Van vervaldag: geen geldige datum"));
        w.CmdOK_Click();
    }
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.TxtInfo->text(), QStringLiteral("Week/51"));
    EXPECT_EQ(c.scalar("SELECT Count(*) FROM CTGroupHeader").toLong(), 0);
    w.TxtVanDatum->clear();
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("is aangemaakt"));
        w.CmdOK_Click();
    }
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(c.scalar("SELECT Info FROM CTGroupHeader").toString(), QStringLiteral("Week51"));
}

TEST_F(PaymentWindows, StepTwoTicksAndRefusesAFilledOrder)
{
    const qint64 o = sepa::CreateOrder(std::nullopt, std::nullopt, QStringLiteral("Dec"));
    {
        payments::FrmCreditTransfer2 w;
        openOn(w, o);
        ASSERT_EQ(w.List1->count(), 2);
        w.List1->item(1)->setCheckState(Qt::Checked);
        EXPECT_EQ(w.LblSaldo->text(), QStringLiteral("250,00"));
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("1 factuur voor 250,00"));
        w.CmdOK_Click();
    }
    EXPECT_EQ(sepa::LoadLines(c, o).size(), 1);
    payments::FrmCreditTransfer2 again;
    again.mlngCTGroupHeaderId = qint32(o);
    ui::ScriptedScope s;
    s->expectMessage(ui::Answer::OK, QStringLiteral("STAP 2 onmogelijk"));
    again.show();
    again.activate();
    EXPECT_FALSE(again.isVisible());
}

// Step 1 without a letterhead says where it is filled in and keeps what was typed.
TEST_F(PaymentWindows, StepOneSaysWhereTheLetterheadIsFilledIn)
{
    c.execute("DELETE FROM Briefhoofding");
    payments::FrmCreditTransfer1 w;
    w.show();
    w.TxtInfo->setText(QStringLiteral("Week 51"));
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("vul ze eerst in via Hulpbestanden > Briefhoofding"));
        w.CmdOK_Click();
        ASSERT_EQ(s->messages().size(), 1);
    }
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.TxtInfo->text(), QStringLiteral("Week 51"));
    EXPECT_EQ(c.scalar("SELECT Count(*) FROM CTGroupHeader").toLong(), 0);
}

// A credit note ticked in step 2 is refused at its tick and left unticked, the total as before;
// the order takes the rest, and step 3 then accepts it.
TEST_F(PaymentWindows, StepTwoRefusesACreditNoteAtItsTick)
{
    books->document(103, 1, -300.0, QDate(2026, 12, 15), "CN-103");
    c.execute("UPDATE InkoopboekMaster SET Soort = 'C' WHERE InkoopboekMasterID = 103");
    const qint64 o = sepa::CreateOrder(std::nullopt, std::nullopt, QStringLiteral("Dec"));
    payments::FrmCreditTransfer2 w;
    openOn(w, o);
    ASSERT_EQ(w.List1->count(), 3);
    int credit = -1;
    for (int i = 0; i < w.List1->count(); ++i)
        if (w.List1->item(i)->text().contains(QStringLiteral("CN-103")))
            credit = i;
    ASSERT_GE(credit, 0);
    w.List1->item(credit == 0 ? 1 : 0)->setCheckState(Qt::Checked);
    const QString total = w.LblSaldo->text();
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("Creditnota 103 van Aerts (-300,00): overschrijvingen kunnen geen negatief "
                                                        "bedrag hebben. Trek het bedrag in stap 3 af van een factuur van dezelfde "
                                                        "leverancier."));
        w.List1->item(credit)->setCheckState(Qt::Checked);
        ASSERT_EQ(s->messages().size(), 1);
    }
    EXPECT_EQ(w.List1->item(credit)->checkState(), Qt::Unchecked);
    EXPECT_EQ(w.LblSaldo->text(), total);
    ui::ScriptedScope s;
    s->expectMessage(ui::Answer::OK, QStringLiteral("1 factuur voor 100,00"));
    w.CmdOK_Click();
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(sepa::LoadLines(c, o).size(), 1);
    payments::FrmCreditTransfer3 three;
    openOn(three, o);
    three.TxtIBAN->setText(Books::ordering().iban);
    three.TxtBIC->setText(Books::ordering().bic);
    s->expectMessage(ui::Answer::OK, QStringLiteral("De opdracht is opgeslagen: 1 factuur voor 100,00"));
    three.CmdOK_Click();
    EXPECT_FALSE(three.isVisible());
}

// The picker proposes the only order there is; of two it proposes none.
TEST_F(PaymentWindows, ThePickerProposesTheOnlyOrder)
{
    const qint64 first = sepa::CreateOrder(std::nullopt, std::nullopt, QStringLiteral("Een"));
    {
        payments::FrmCreditTransferSelectieOpdracht w;
        w.show();
        w.activate();
        EXPECT_EQ(w.cmbCTGroupHeader->currentIndex(), 0);
        w.CmdOK_Click();
        EXPECT_EQ(w.mlngCTGroupHeaderId, first);
    }
    sepa::CreateOrder(std::nullopt, std::nullopt, QStringLiteral("Twee"));
    payments::FrmCreditTransferSelectieOpdracht w;
    w.show();
    w.activate();
    EXPECT_EQ(w.cmbCTGroupHeader->count(), 2);
    EXPECT_EQ(w.cmbCTGroupHeader->currentIndex(), -1);
    w.CmdOK_Click();
    EXPECT_EQ(w.mlngCTGroupHeaderId, 0);
}

// The bank picker of step 3 proposes the only bank with an IBAN and a BIC; of two it proposes none.
TEST_F(PaymentWindows, TheBankPickerProposesTheOnlyBank)
{
    {
        payments::FrmCreditTransfer3a w;
        w.show();
        w.activate();
        ASSERT_EQ(w.cmbIBAN_BIC->count(), 1);
        EXPECT_EQ(w.cmbIBAN_BIC->currentIndex(), 0);
        w.CmdOK_Click();
        EXPECT_EQ(w.mlngDagboekenID, 20);
    }
    c.execute("INSERT INTO Dagboeken (DagboekenID, Code, Omschrijving, IBAN, BIC) VALUES (21, 'BN2', 'Bank 2', ?, ?)",
              {QStringLiteral("BE71096123456769"), QStringLiteral("GKCCBEBB")});
    payments::FrmCreditTransfer3a w;
    w.show();
    w.activate();
    EXPECT_EQ(w.cmbIBAN_BIC->count(), 2);
    EXPECT_EQ(w.cmbIBAN_BIC->currentIndex(), -1);
    w.CmdOK_Click();
    EXPECT_EQ(w.mlngDagboekenID, 0);
}

// A cell left by the mouse is still tested at OK; a key leaving a wrong IBAN is swallowed; zero
// lines of another order stay.
TEST_F(PaymentWindows, StepThreeChecksEveryLine)
{
    const qint64 other = filledOrder();
    c.execute("UPDATE CTPaymentInstructionInformation SET Bedrag = 0");
    c.execute("DELETE FROM CTPaymentInstructionInformation WHERE GrootboekRekeningId = 102");
    books->document(103, 1, 75.0, QDate(2026, 12, 22), "F-103");
    const qint64 o = sepa::CreateOrder(std::nullopt, std::nullopt, QStringLiteral("Mijn"));
    sepa::StoreSelection(o, sepa::LoadSelection(c, o, sepa::Sort::Naam));
    c.execute("UPDATE Dagboeken SET Code = 'BNK' WHERE DagboekenID = 20");

    payments::FrmCreditTransfer3 w;
    openOn(w, o);
    ASSERT_EQ(w.model->rowCount(), 2);
    EXPECT_EQ(w.LblSaldo->text(), QStringLiteral("325,00"));
    w.TxtIBAN->setText(Books::ordering().iban);
    w.TxtBIC->setText(Books::ordering().bic);
    // Left by mouse: a wrong IBAN reaches OK, which refuses it.
    w.model->setData(w.model->index(0, 1), QStringLiteral("BE00735012345660"), Qt::EditRole);
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("IBAN is foutief"));
        w.CmdOK_Click();
    }
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(c.scalar("SELECT IBAN FROM CTPaymentInstructionInformation WHERE GrootboekRekeningId = 102").toString(), kAerts.iban);
    // By key: Enter on the wrong IBAN is swallowed, on a valid one in lower case it passes upper-cased.
    w.DataGrid1->setFocus();
    w.DataGrid1->setCurrentIndex(w.model->index(0, 1));
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("IBAN is foutief: lijn 1 (Aerts), kolom IBAN"));
        EXPECT_TRUE(w.gridKey(Qt::Key_Return));
    }
    w.model->setData(w.model->index(0, 1), kAerts.iban.toLower(), Qt::EditRole);
    EXPECT_FALSE(w.gridKey(Qt::Key_Return));
    EXPECT_EQ(w.model->data(w.model->index(0, 1), Qt::EditRole).toString(), kAerts.iban);
    w.model->setData(w.model->index(1, 7), 0.0, Qt::EditRole);
    EXPECT_EQ(w.LblSaldo->text(), QStringLiteral("250,00"));
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("De opdracht is opgeslagen: 1 factuur voor 250,00"));
        w.CmdOK_Click();
    }
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(sepa::LoadLines(c, o).size(), 1);
    EXPECT_EQ(sepa::LoadLines(c, other).size(), 1);   // the other order's zero line stays
}

// Step 3 by keys alone. A Space on any cell, a Backspace on it, or a Backspace in its open
// editor with all its text selected, then Tab, empties nothing the books filled in and leaves
// the total; each refusal names line and column and keeps the cursor on that cell. Tab from the last
// cell (an edit in it counted) reaches OK, Shift+Tab from the first cell the bank button,
// Ctrl+Tab leaves from any cell, and Return on the grid presses OK.
TEST_F(PaymentWindows, StepThreeStrayKeysEmptyNothing)
{
    books->supplier(2, "Bosmans", 1, kAerts.banknr, kAerts.iban, kAerts.bic);
    books->document(103, 2, 40.0, QDate(2026, 12, 21), "F-103");
    const qint64 o = filledOrder();
    payments::FrmCreditTransfer3 w;
    openOn(w, o);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(w.model->rowCount(), 3);
    const QString total = w.LblSaldo->text();
    ASSERT_EQ(total, QStringLiteral("390,00"));
    auto cells = [&] {
        QStringList out;
        for (int r = 0; r < w.model->rowCount(); ++r)
            for (int col = 0; col < w.model->columnCount(); ++col)
                out << w.model->data(w.model->index(r, col), Qt::EditRole).toString();
        return out;
    };
    const QStringList before = cells();
    ASSERT_FALSE(before.at(3).isEmpty());     // the country came from the books
    const struct {
        int column;
        const char* refusal;                  // null: nothing to refuse
    } kinds[] = {{0, nullptr},
                 {1, "Vul IBAN in: lijn 2 (Aerts), kolom IBAN"},
                 {2, "Vul BIC in: lijn 2 (Aerts), kolom BIC"},
                 {3, "Vul land in: lijn 2 (Aerts), kolom Land"},
                 {4, nullptr},
                 {5, nullptr},
                 {6, "Vul info in: lijn 2 (Aerts), kolom Info"},
                 {7, "Vul een bedrag in (0 haalt de lijn uit de opdracht): lijn 2 (Aerts), kolom Saldo"}};
    const struct {
        const char* name;
        QVector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        bool opensTheCell;
    } strokes[] = {{"Space", {{Qt::Key_Space, Qt::NoModifier}}, true},
                   {"Backspace", {{Qt::Key_Backspace, Qt::NoModifier}}, false},
                   {"Backspace in the editor", {{Qt::Key_F2, Qt::NoModifier}, {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Backspace, Qt::NoModifier}}, true}};
    for (const auto& stroke : strokes) {
        for (const auto& k : kinds) {
            SCOPED_TRACE(QStringLiteral("%1, column %2").arg(QLatin1String(stroke.name)).arg(k.column).toStdString());
            w.DataGrid1->setFocus();
            w.DataGrid1->setCurrentIndex(w.model->index(1, k.column));
            ui::ScriptedScope s;
            if (k.refusal && stroke.opensTheCell)
                s->expectMessage(ui::Answer::OK, QString::fromUtf8(k.refusal));
            for (const auto& [key, mods] : stroke.keys)
                QTest::keyClick(QApplication::focusWidget(), key, mods);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            // A refused cell keeps the cursor, not the cell Tab went on to.
            if (k.refusal && stroke.opensTheCell) {
                EXPECT_EQ(w.DataGrid1->currentIndex(), w.model->index(1, k.column));
            }
            EXPECT_EQ(w.LblSaldo->text(), total);
            const QStringList now = cells();
            for (int i = 0; i < now.size(); ++i)
                if (i % 8 != 4 && i % 8 != 5)  // priority and date: blank is theirs to hold
                    EXPECT_EQ(now.at(i), before.at(i)) << "cell " << i;
        }
    }
    const auto focusAfter = [&](int row, int column, Qt::Key key, Qt::KeyboardModifiers mods, const char* typed = nullptr) {
        w.DataGrid1->setFocus();
        w.DataGrid1->setCurrentIndex(w.model->index(row, column));
        for (const char* ch = typed; ch && *ch; ++ch)
            QTest::keyClick(QApplication::focusWidget(), *ch);
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        return QApplication::focusWidget();
    };
    EXPECT_EQ(focusAfter(2, 7, Qt::Key_Tab, Qt::NoModifier), w.CmdOK);
    EXPECT_EQ(focusAfter(2, 7, Qt::Key_Tab, Qt::NoModifier, "15"), w.CmdOK);   // typed, then Tab: kept and left
    EXPECT_EQ(w.LblSaldo->text(), QStringLiteral("365,00"));
    EXPECT_EQ(focusAfter(0, 0, Qt::Key_Backtab, Qt::ShiftModifier), w.Command1);
    EXPECT_EQ(focusAfter(1, 3, Qt::Key_Tab, Qt::ControlModifier), w.CmdOK);
    EXPECT_EQ(focusAfter(1, 3, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier), w.Command1);
    // Return on the grid presses OK: without a bank it asks for one, with one it stores.
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("Selecteer een financiele instelling"));
        focusAfter(1, 6, Qt::Key_Return, Qt::NoModifier);
    }
    w.TxtIBAN->setText(Books::ordering().iban);
    w.TxtBIC->setText(Books::ordering().bic);
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("De opdracht is opgeslagen: 3 facturen voor 365,00"));
        focusAfter(1, 6, Qt::Key_Return, Qt::NoModifier);
    }
    EXPECT_FALSE(w.isVisible());
    EXPECT_DOUBLE_EQ(c.scalar("SELECT Sum(Bedrag) FROM CTPaymentInstructionInformation").toDouble(), 365.0);
}

// An IBAN or BIC left by key that the grid refuses says so, naming line and column, and
// keeps the cursor in the cell; OK names them too.
TEST_F(PaymentWindows, StepThreeNamesTheLineOfAWrongIban)
{
    const qint64 o = filledOrder();
    payments::FrmCreditTransfer3 w;
    openOn(w, o);
    w.TxtIBAN->setText(Books::ordering().iban);
    w.TxtBIC->setText(Books::ordering().bic);
    w.model->setData(w.model->index(1, 1), QStringLiteral("BE00735012345660"), Qt::EditRole);
    w.DataGrid1->setFocus();
    w.DataGrid1->setCurrentIndex(w.model->index(1, 1));
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("IBAN is foutief: lijn 2 (Aerts), kolom IBAN"));
        EXPECT_TRUE(w.gridKey(Qt::Key_Tab));
    }
    w.DataGrid1->setCurrentIndex(w.model->index(0, 0));
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("IBAN is foutief: lijn 2 (Aerts), kolom IBAN"));
        w.CmdOK_Click();
    }
    EXPECT_EQ(w.DataGrid1->currentIndex(), w.model->index(1, 1));   // on the cell named
}

// Steps 1 to 3 each say what they did and what comes next; step 3 names the bank the order
// has when opened again, and its bank picker proposes that bank among several.
TEST_F(PaymentWindows, TheStepsSayWhatTheyDidAndStepThreeKeepsTheBank)
{
    c.execute("UPDATE Dagboeken SET Code = 'BNK' WHERE DagboekenID = 20");
    {
        payments::FrmCreditTransfer1 w;
        w.show();
        w.activate();
        // An empty date shows empty out of its box, the mask only while it is typed in.
        EXPECT_EQ(w.TxtVanDatum->displayText(), QString());
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.TxtVanDatum->setFocus();
        EXPECT_FALSE(w.TxtVanDatum->inputMask().isEmpty());
        w.TxtInfo->setFocus();
        EXPECT_EQ(w.TxtVanDatum->displayText(), QString());
        w.TxtInfo->setText(QStringLiteral("Week/52"));
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("Opdracht \"Week52\" is aangemaakt. Duid in stap 2"));
        w.CmdOK_Click();
    }
    const qint64 o = c.scalar("SELECT Max(CTGroupHeaderId) FROM CTGroupHeader").toLong();
    {
        payments::FrmCreditTransfer2 w;
        openOn(w, o);
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.List1->item(0)->setCheckState(Qt::Checked);
        w.List1->item(1)->setCheckState(Qt::Checked);
        w.List1->setFocus();
        ui::ScriptedScope s;                // Return in the list presses OK
        s->expectMessage(ui::Answer::OK, QStringLiteral("2 facturen voor 350,00 in de opdracht. Kijk in stap 3"));
        QTest::keyClick(w.List1, Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
    }
    {
        payments::FrmCreditTransfer3 w;
        openOn(w, o);
        EXPECT_EQ(w.TxtCode->text(), QString());
        ui::ScriptedScope s;
        s->expectModal([](QWidget* m) {
            auto* picker = dynamic_cast<payments::FrmCreditTransfer3a*>(m);
            picker->activate();
            picker->CmdOK_Click();
            return 0;
        });
        w.Command1_Click();
        EXPECT_EQ(w.TxtCode->text(), QStringLiteral("BNK"));
        s->expectMessage(ui::Answer::OK, QStringLiteral("De opdracht is opgeslagen: 2 facturen voor 350,00. Druk in stap 4"));
        w.CmdOK_Click();
    }
    c.execute("INSERT INTO Dagboeken (DagboekenID, Code, Omschrijving, IBAN, BIC) VALUES (21, 'BN2', 'Bank 2', ?, ?)",
              {QStringLiteral("BE71096123456769"), QStringLiteral("GKCCBEBB")});
    payments::FrmCreditTransfer3 again;
    openOn(again, o);
    EXPECT_EQ(again.TxtIBAN->text(), Books::ordering().iban);
    EXPECT_EQ(again.TxtCode->text(), QStringLiteral("BNK"));
    ui::ScriptedScope s;
    int proposed = -1;
    s->expectModal([&](QWidget* m) {
        auto* picker = dynamic_cast<payments::FrmCreditTransfer3a*>(m);
        picker->activate();
        proposed = picker->cmbIBAN_BIC->currentData().toInt();
        return 0;
    });
    again.Command1_Click();
    EXPECT_EQ(proposed, 20);
}

// Step 5: only a generator that succeeded announces the file and marks the documents; its
// arguments are a list, the server password goes on standard input.
TEST_F(PaymentWindows, StepFiveWaitsForTheGenerator)
{
    const qint64 o = filledOrder();
    c.execute("UPDATE CTGroupHeader SET IBAN = ?, BIC = ?", {Books::ordering().iban, Books::ordering().bic});
    core::g.gstrDossierMap = QStringLiteral("/Dossier met spaties");
    payments::glngCTGroupHeaderId = qint32(o);
    QStringList args;
    QByteArray input;
    struct Case { bool started; int exit; QString message; int marked; };
    const Case cases[] = {
        {false, -1, QStringLiteral("kan niet gestart worden"), 0},
        {true, 2, QStringLiteral("Aerts: IBAN is foutief"), 0},
        {true, 0, QStringLiteral("CreditTransferDec.xml is aangemaakt in de map "), 2},
    };
    for (const Case& k : cases) {
        ui::setProgramRunner([&](const QString&, const QStringList& a, const QByteArray& in) {
            args = a;
            input = in;
            return ui::ProgramResult{k.started, k.exit, k.exit == 2 ? QStringLiteral("Aerts: IBAN is foutief") : QString()};
        });
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, k.message);
        payments::DoWork();
        EXPECT_EQ(c.scalar("SELECT Count(*) FROM InkoopboekMaster WHERE StatusOverschrijving = 1").toLong(), k.marked) << k.exit;
    }
    EXPECT_EQ(args, (QStringList{"0", QString::number(o), "Dossier met spaties"}));
    EXPECT_TRUE(input.isEmpty());
    core::g.gblnSQL = true;
    core::g.gstrPaswoordSQL = QStringLiteral("geheim");
    {
        ui::ScriptedScope s(false);
        s->expectMessage(ui::Answer::OK);
        payments::DoWork();
    }
    EXPECT_EQ(input, QByteArray("geheim\n"));
    EXPECT_FALSE(args.join(' ').contains(QStringLiteral("geheim")));
}

// Step 6 names the order, its payments and their total before it goes, No the default; a
// period shows as it was given.
TEST_F(PaymentWindows, StepSixNamesTheOrderBeforeDeletingIt)
{
    const qint64 o = filledOrder();
    payments::glngCTGroupHeaderId = qint32(o);
    const QString question =
        QStringLiteral("De overschrijvingsopdracht Dec wordt verwijderd, met 2 betalingen van samen 350,00.\r\nDoorgaan (Uitvoeren)");
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::No, question);
        payments::DeleteCreditTransfer();
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->messages()[0].text, question);
        EXPECT_EQ(s->messages()[0].defaultButton, ui::DefaultButton::Second);
    }
    EXPECT_EQ(c.scalar("SELECT Count(*) FROM CTGroupHeader").toLong(), 1);
    struct Period { std::optional<QDate> van, tot; QString shown; };
    const Period periods[] = {
        {QDate(2026, 12, 1), QDate(2026, 12, 31), QStringLiteral("Week (01-12-2026 - 31-12-2026) wordt verwijderd, zonder betalingen.")},
        {QDate(2026, 12, 1), std::nullopt, QStringLiteral("Week (vanaf 01-12-2026) wordt verwijderd")},
        {std::nullopt, QDate(2026, 12, 31), QStringLiteral("Week (tot 31-12-2026) wordt verwijderd")},
    };
    for (const Period& p : periods) {
        const qint64 leeg = sepa::CreateOrder(p.van, p.tot, QStringLiteral("Week"));
        EXPECT_TRUE(sepa::DeleteOrderQuestion(c, leeg).contains(p.shown)) << p.shown.toStdString();
    }
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::Yes, question);
        payments::DeleteCreditTransfer();
    }
    EXPECT_EQ(c.scalar("SELECT Count(*) FROM CTGroupHeader WHERE CTGroupHeaderId = ?", {o}).toLong(), 0);
    EXPECT_EQ(c.scalar("SELECT Count(*) FROM CTPaymentInstructionInformation").toLong(), 0);
}

// A listing stays after its window has gone and prints again from the kept table.
TEST_F(PaymentWindows, ListingPrintsAgainFromTheKeptTable)
{
    {
        payments::FrmLeveranciersOverschrijvingen0 w;
        w.mblnRun = true;
        w.mdteVanVervaldag = QDate(2026, 12, 1);
        w.mdteTotVervaldag = QDate(2026, 12, 31);
        w.show();
        w.activate();
        ASSERT_EQ(w.List1->count(), 2);
        w.List1->item(0)->setCheckState(Qt::Checked);
        EXPECT_EQ(w.LblSaldo->text(), QStringLiteral("100,00"));
        w.close();
    }
    payments::FrmLeveranciersOverschrijvingen4 p;
    p.show();
    p.activate();
    ASSERT_TRUE(p.Report);
    EXPECT_EQ(p.Report->data().rows.size(), 2);
    const QString text = p.Report->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("F-101"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Aerts")));
    EXPECT_FALSE(text.contains(QStringLiteral("AERTS"))) << text.toStdString();   // the sort key is not printed
}

// Step 4's check list: per supplier its number and name, never its sort key over them.
TEST_F(PaymentWindows, StepFourPrintsNoSortKey)
{
    const qint64 o = filledOrder();
    payments::FrmCreditTransfer4 four;
    openOn(four, o);
    ASSERT_TRUE(four.Report);
    const QString text = four.Report->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Aerts"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("F-102")));
    EXPECT_FALSE(text.contains(QStringLiteral("AERTS"))) << text.toStdString();
}

// A manual line's supplier chosen by name takes its bank number, by number (button or F6 in the
// number field) keeps the one typed; both show its second name line, address and town, which a
// new line clears again.
TEST_F(PaymentWindows, AManualLinesSupplierByNameOrByNumber)
{
    payments::FrmLeveranciersOverschrijvingen0 zero;
    zero.show();
    zero.activate();
    payments::FrmLeveranciersOverschrijvingen1 lines(*zero.run());
    lines.show();
    lines.activate();
    lines.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lines));   // F6 counts only in the focused field
    QList<parties::LeverancierPick> asked;
    ui::ScopedPick<parties::LeverancierPick, parties::LeverancierKeuze> pick([&](const parties::LeverancierPick& r) {
        asked << r;
        return std::optional(pickedSupplier(7, QStringLiteral("Bouw Claes"), QStringLiteral("Afdeling Dak"), 312,
                                            QStringLiteral("Veldstraat 9"), QStringLiteral("9000  Gent")));
    });
    struct Case { const char* how; std::function<void()> choose; int sort; const char* start; QString banknr; };
    const Case cases[] = {
        {"by name", [&] { lines.CmdKiesNaam_Click(); }, 2, "Bou", kAerts.banknr},
        {"by number", [&] { lines.CmdKiesNr_Click(); }, 1, "", QStringLiteral("063-0123456-10")},
        {"F6 in the number", [&] { lines.TxtNr->setFocus(); QTest::keyClick(lines.TxtNr, Qt::Key_F6); }, 1, "",
         QStringLiteral("063-0123456-10")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.how);
        asked.clear();
        lines.CmdNieuw_Click();
        EXPECT_TRUE(lines.TxtAdres->text().isEmpty());
        lines.TxtNaam->setText(QStringLiteral("Bou"));
        lines.TxtBanknr->setText(QStringLiteral("063-0123456-10"));
        k.choose();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].sort, k.sort);
        EXPECT_EQ(asked[0].start, QString::fromLatin1(k.start));
        EXPECT_EQ(lines.chosenSupplier, 7);
        EXPECT_EQ(lines.TxtNaam->text(), QStringLiteral("Bouw Claes"));
        EXPECT_EQ(lines.TxtNr->text(), QStringLiteral("312"));
        EXPECT_EQ(lines.TxtNaam2->text(), QStringLiteral("Afdeling Dak"));
        EXPECT_EQ(lines.TxtAdres->text(), QStringLiteral("Veldstraat 9"));
        EXPECT_EQ(lines.TxtWoonplaats->text(), QStringLiteral("9000  Gent"));
        EXPECT_EQ(lines.TxtBanknr->text(), k.banknr);
    }
    EXPECT_EQ(lines.CmdKiesNr->text(), QStringLiteral("Kies nr (F6)"));
}

// Two payment-mode windows have their own rows; a closed one leaves nothing behind.
TEST_F(PaymentWindows, PaymentRunsKeepTheirRowsApart)
{
    payments::FrmLeveranciersOverschrijvingen0 a, b;
    a.show();
    a.activate();
    b.show();
    b.activate();
    a.List1->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(a.LblSaldo->text(), QStringLiteral("100,00"));
    EXPECT_EQ(b.LblSaldo->text(), QStringLiteral("0,00"));
    EXPECT_NE(a.run()->table(), QString());
    a.close();
    EXPECT_EQ(a.run(), nullptr);
    payments::FrmLeveranciersOverschrijvingen0 again;
    again.show();
    again.activate();
    EXPECT_EQ(again.LblSaldo->text(), QStringLiteral("0,00"));
}

// Open documents a double does not add up exactly, all ticked: the domestic steps 0 and 1 and
// the SEPA steps 2 and 3 show their total with the dossier's decimals.
TEST_F(PaymentWindows, TickedTotalsOfInexactSumsShowTheDossierDecimals)
{
    for (const testsupport::InexactSum& sum : testsupport::inexactSums()) {
        SCOPED_TRACE(sum.shown.toStdString());
        books.reset();
        c.close();
        file.emplace();
        c = file->connect();
        books.emplace(c);
        books->supplier(1, "Aerts", 1, kAerts.banknr, kAerts.iban, kAerts.bic);
        qint64 id = 200;
        for (double part : sum.parts) {
            ++id;
            books->document(id, 1, part, QDate(2026, 12, 10), QStringLiteral("F-%1").arg(id));
        }
        const int n = int(sum.parts.size());

        payments::FrmLeveranciersOverschrijvingen0 zero;
        zero.show();
        zero.activate();
        ASSERT_EQ(zero.List1->count(), n);
        for (int i = 0; i < n; ++i)
            zero.List1->item(i)->setCheckState(Qt::Checked);
        EXPECT_EQ(zero.LblSaldo->text(), sum.shown);
        {
            payments::FrmLeveranciersOverschrijvingen1 one(*zero.run());
            one.show();
            one.activate();
            EXPECT_EQ(one.LblSaldo->text(), sum.shown);
        }
        zero.close();

        const qint64 o = sepa::CreateOrder(std::nullopt, std::nullopt, QStringLiteral("Dec"));
        {
            payments::FrmCreditTransfer2 w;
            openOn(w, o);
            ASSERT_EQ(w.List1->count(), n);
            for (int i = 0; i < n; ++i)
                w.List1->item(i)->setCheckState(Qt::Checked);
            EXPECT_EQ(w.LblSaldo->text(), sum.shown);
            ui::ScriptedScope s;
            s->expectMessage(ui::Answer::OK, QStringLiteral("voor ") + sum.shown + QStringLiteral(" in de opdracht"));
            w.CmdOK_Click();
        }
        {
            payments::FrmCreditTransfer3 w;
            openOn(w, o);
            ASSERT_EQ(w.model->rowCount(), n);
            // step 3 groups its thousands as its grid does (every total here is under 10.000)
            const QString grouped = sum.total >= 1000 ? sum.shown.left(1) + QLatin1Char('.') + sum.shown.mid(1) : sum.shown;
            EXPECT_EQ(w.LblSaldo->text(), grouped);
        }
    }
}

// Step 3's total reads as its grid's amounts do, thousands grouped, on opening and after an edit.
TEST_F(PaymentWindows, StepThreeTotalIsGroupedAsTheGrid)
{
    books->supplier(2, "Bosmans", 1, kAerts.banknr, kAerts.iban, kAerts.bic);
    books->document(103, 2, 1234567.89, QDate(2026, 12, 21), "F-103");
    const qint64 o = filledOrder();
    payments::FrmCreditTransfer3 w;
    openOn(w, o);
    ASSERT_EQ(w.model->rowCount(), 3);
    QStringList amounts;
    for (int r = 0; r < w.model->rowCount(); ++r)
        amounts << w.model->data(w.model->index(r, w.model->columnCount() - 1), Qt::DisplayRole).toString();
    EXPECT_TRUE(amounts.contains(QStringLiteral("1.234.567,89"))) << qPrintable(amounts.join(QLatin1Char('|')));
    EXPECT_EQ(w.LblSaldo->text(), QStringLiteral("1.234.917,89"));
    const int last = w.model->columnCount() - 1;
    int big = 0;
    while (w.model->data(w.model->index(big, last), Qt::DisplayRole).toString() != QStringLiteral("1.234.567,89"))
        ++big;
    ASSERT_TRUE(w.model->setData(w.model->index(big, last), QStringLiteral("2000000,5"), Qt::EditRole));
    EXPECT_EQ(w.LblSaldo->text(), QStringLiteral("2.000.350,50"));
}

// Step 3 of the domestic transfers with every name of the table: a refused or declined name
// writes nothing, marks nothing and keeps the window; an existing file is replaced only on Ja,
// in the dossier folder and in the copy folder.
TEST_F(PaymentWindows, DomesticFileNamesTable)
{
    const QString folder = core::DossierFolder();
    testsupport::TempFolder elders;
    auto marked = [&] { return c.scalar("SELECT Count(*) FROM InkoopboekMaster WHERE StatusOverschrijving = 1").toLong(); };
    for (const testsupport::OutputNameCase& k : testsupport::outputNameCases()) {
        SCOPED_TRACE(k.label().toStdString());
        c.execute("UPDATE InkoopboekMaster SET StatusOverschrijving = 0");
        const testsupport::OutputTarget target(k, folder);
        payments::FrmLeveranciersOverschrijvingen0 zero;
        zero.show();
        zero.activate();
        ASSERT_EQ(zero.List1->count(), 2);
        zero.List1->item(0)->setCheckState(Qt::Checked);
        payments::FrmLeveranciersOverschrijvingen2 w(*zero.run());
        w.show();
        w.activate();
        EXPECT_EQ(w.Dir1->text(), folder);
        w.TxtBestandsnaam->setText(k.name);
        w.TxtDatum->setText("20-12-2026");
        w.TxtBanknr->setText(Books::ordering().banknr);
        const bool written = target.written();
        {
            ui::ScriptedScope s;
            target.expectAnswers(s.script());
            if (written)
                s->expectMessage(ui::Answer::OK, "Uitgevoerd");
            w.CmdOK_Click();
        }
        EXPECT_EQ(marked(), written ? 1 : 0);
        if (written) {
            EXPECT_NE(testsupport::readAll(target.path()), testsupport::outputNameMarker());
            EXPECT_GT(QFileInfo(target.path()).size(), 0);
            QFile::remove(target.path());
        } else {
            target.expectLeftAlone();
            if (k.existing == testsupport::OutputNameCase::KeepOnNo)
                QFile::remove(target.path());
        }
        zero.close();
    }
    EXPECT_FALSE(QFile::exists(QDir::cleanPath(folder + "/../uit.txt")));

    // The copy folder: a file there is kept on Nee (nothing written, nothing marked), replaced on Ja.
    for (const ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
        SCOPED_TRACE(ui::toString(answer).toStdString());
        c.execute("UPDATE InkoopboekMaster SET StatusOverschrijving = 0");
        QFile::remove(folder + "/BETALING");
        testsupport::writeMarker(elders.file("BETALING"));
        payments::FrmLeveranciersOverschrijvingen0 zero;
        zero.show();
        zero.activate();
        zero.List1->item(0)->setCheckState(Qt::Checked);
        payments::FrmLeveranciersOverschrijvingen2 w(*zero.run());
        w.show();
        w.activate();
        w.Dir1->setText(elders.path());
        w.TxtDatum->setText("20-12-2026");
        w.TxtBanknr->setText(Books::ordering().banknr);
        {
            ui::ScriptedScope s;
            s->expectMessage(answer, "bestaat al. Vervangen?");
            if (answer == ui::Answer::Yes)
                s->expectMessage(ui::Answer::OK, "Uitgevoerd");
            w.CmdOK_Click();
        }
        EXPECT_EQ(testsupport::readAll(elders.file("BETALING")) == testsupport::outputNameMarker(), answer == ui::Answer::No);
        EXPECT_EQ(QFile::exists(folder + "/BETALING"), answer == ui::Answer::Yes);
        EXPECT_EQ(marked(), answer == ui::Answer::Yes ? 1 : 0);
        zero.close();
    }

    // The copy folder is checked too: a dossier folder's database file is refused there.
    testsupport::writeMarker(elders.file("Velora.mdb"));
    domestic::Output o;
    o.toFile = true;
    o.fileName = QStringLiteral("BTWaangifte.mdb");
    o.datum = QStringLiteral("20-12-2026");
    o.banknr = Books::ordering().banknr;
    o.copyFolder = elders.path();
    const QVector<domestic::Message> m = domestic::CheckOutput(o, testsupport::TempFolder().path());
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].text.contains("databank- of programmabestand")) << m[0].text.toStdString();
}

} // namespace

namespace {

// VELORA_SCREENSHOT=<folder>: pictures of the step windows at their opening size, to look at.
TEST_F(PaymentWindows, Screenshots)
{
    const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT");
    if (folder.isEmpty())
        GTEST_SKIP() << "VELORA_SCREENSHOT not set";
    books->supplier(2, QString::fromUtf8("Café L'Écluse & Fils <Brugge> en Zonen BV"), 1, kAerts.banknr, kAerts.iban, kAerts.bic);
    books->document(103, 2, -40.0, QDate(2026, 12, 12), "CN-103");
    c.execute("UPDATE InkoopboekMaster SET Soort = 'C' WHERE InkoopboekMasterID = 103");
    books->document(104, 2, 1234567.89, QDate(2026, 12, 14), "+++101/0000/00114+++");
    const auto save = [&](QWidget& w, const char* name) {
        QApplication::processEvents();      // the layout after the last change, as the user sees it
        w.grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
        // VELORA_SCREENSHOT_ROOT=1 under a display of its own: the whole screen as well, frames included.
        if (qEnvironmentVariableIsSet("VELORA_SCREENSHOT_ROOT"))
            QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                         folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral("-screen.png")});
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        std::cout << name << ": " << w.frameGeometry().width() << "x" << w.frameGeometry().height() << " on " << screen.width() << "x"
                  << screen.height() << std::endl;
    };
    payments::FrmCreditTransfer1 one;
    one.show();
    one.activate();
    save(one, "stap1");
    const qint64 o = sepa::CreateOrder(std::nullopt, std::nullopt, QStringLiteral("Dec"));
    {
        payments::FrmCreditTransferSelectieOpdracht pick;
        pick.show();
        pick.activate();
        save(pick, "kiezer");
    }
    {
        payments::FrmCreditTransfer2 two;
        openOn(two, o);
        for (int i = 0; i < two.List1->count(); ++i) {
            if (!two.List1->item(i)->text().contains(QStringLiteral("CN-103"))) {
                two.List1->item(i)->setCheckState(Qt::Checked);
                continue;
            }
            ui::ScriptedScope s;                    // the credit note: refused at its tick
            s->expectMessage(ui::Answer::OK, QStringLiteral("Creditnota 103"));
            two.List1->item(i)->setCheckState(Qt::Checked);
        }
        save(two, "stap2");
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("in de opdracht"));
        two.CmdOK_Click();
    }
    payments::FrmCreditTransfer3 three;
    openOn(three, o);
    save(three, "stap3");
    three.TxtIBAN->setText(Books::ordering().iban);
    three.TxtBIC->setText(Books::ordering().bic);
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("De opdracht is opgeslagen"));
        three.CmdOK_Click();
    }
    {
        payments::FrmCreditTransfer4 four;
        openOn(four, o);
        save(four, "stap4");
    }
    c.execute("UPDATE InkoopboekMaster SET StatusOverschrijving = 1 WHERE InkoopboekMasterID IN (101, 102, 104)");   // as step 5 marks
    payments::FrmLeveranciersOverschrijvingen0 zero;
    zero.show();
    zero.activate();
    for (int i = 0; i < zero.List1->count(); ++i)
        zero.List1->item(i)->setCheckState(Qt::Checked);
    save(zero, "binnenland1");
    {
        payments::FrmLeveranciersOverschrijvingen1 lines(*zero.run());
        lines.show();
        lines.activate();
        lines.CmdNieuw_Click();
        ui::ScopedPick<parties::LeverancierPick, parties::LeverancierKeuze> pick([](const parties::LeverancierPick&) {
            return std::optional(pickedSupplier(2, QString::fromUtf8("Café L'Écluse & Fils <Brugge> en Zonen BV"),
                                                QStringLiteral("Afdeling Onderhoud en Herstellingen"), 2,
                                                QStringLiteral("Langestraat 112 bus 3"), QStringLiteral("8000  Brugge")));
        });
        lines.CmdKiesNaam_Click();
        lines.TxtBedrag->setText(QStringLiteral("1.234,50"));
        save(lines, "binnenland2");
    }
    payments::FrmLeveranciersOverschrijvingen2 out(*zero.run());
    out.show();
    out.activate();
    save(out, "binnenland3");
}

} // namespace
