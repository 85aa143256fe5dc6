// The payment windows offscreen: what the user types stays, refusals keep the window open,
// the grid's key checks, and step 5 around the generator.
#include "core/Globals.h"
#include "payments/DomesticWindows.h"
#include "payments/SepaWindows.h"
#include "payments/domestic/Run.h"
#include "payments/sepa/Orders.h"
#include "payments/tests/support/PaymentFixture.h"
#include "platform/db/Recordset.h"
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
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using paytest::Books;

const paytest::Account kAerts = paytest::belgian(QStringLiteral("735-0123456-60"));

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
    w.CmdOK_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(c.scalar("SELECT Info FROM CTGroupHeader").toString(), QStringLiteral("Week51"));
}

TEST_F(PaymentWindows, StepTwoTicksAndRefusesAFilledOrder)
{
    const qint64 o = sepa::CreateOrder(std::nullopt, std::nullopt, QStringLiteral("Dec"));
    {
        payments::FrmCreditTransfer2 w;
        w.mlngCTGroupHeaderId = qint32(o);
        w.show();
        w.activate();
        ASSERT_EQ(w.List1->count(), 2);
        w.List1->item(1)->setCheckState(Qt::Checked);
        EXPECT_EQ(w.LblSaldo->text(), QStringLiteral("250,00"));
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
    w.mlngCTGroupHeaderId = qint32(o);
    w.show();
    w.activate();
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
    EXPECT_TRUE(w.gridKey(Qt::Key_Return));
    w.model->setData(w.model->index(0, 1), kAerts.iban.toLower(), Qt::EditRole);
    EXPECT_FALSE(w.gridKey(Qt::Key_Return));
    EXPECT_EQ(w.model->data(w.model->index(0, 1), Qt::EditRole).toString(), kAerts.iban);
    w.model->setData(w.model->index(1, 7), 0.0, Qt::EditRole);
    EXPECT_EQ(w.LblSaldo->text(), QStringLiteral("250,00"));
    w.CmdOK_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(sepa::LoadLines(c, o).size(), 1);
    EXPECT_EQ(sepa::LoadLines(c, other).size(), 1);   // the other order's zero line stays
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
        for (double part : sum.parts)
            books->document(++id, 1, part, QDate(2026, 12, 10), QStringLiteral("F-%1").arg(id));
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
            w.mlngCTGroupHeaderId = qint32(o);
            w.show();
            w.activate();
            ASSERT_EQ(w.List1->count(), n);
            for (int i = 0; i < n; ++i)
                w.List1->item(i)->setCheckState(Qt::Checked);
            EXPECT_EQ(w.LblSaldo->text(), sum.shown);
            w.CmdOK_Click();
        }
        {
            payments::FrmCreditTransfer3 w;
            w.mlngCTGroupHeaderId = qint32(o);
            w.show();
            w.activate();
            ASSERT_EQ(w.model->rowCount(), n);
            EXPECT_EQ(w.LblSaldo->text(), sum.shown);
        }
    }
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
    const qint64 o = filledOrder();
    payments::FrmCreditTransfer1 one;
    one.show();
    one.activate();
    one.grab().save(folder + QStringLiteral("/stap1.png"));
    payments::FrmCreditTransfer3 three;
    three.mlngCTGroupHeaderId = qint32(o);
    three.show();
    three.activate();
    three.grab().save(folder + QStringLiteral("/stap3.png"));
    payments::FrmLeveranciersOverschrijvingen0 zero;
    zero.show();
    zero.activate();
    zero.grab().save(folder + QStringLiteral("/binnenland1.png"));
    payments::FrmLeveranciersOverschrijvingen2 out(*zero.run());
    out.show();
    out.activate();
    out.grab().save(folder + QStringLiteral("/binnenland3.png"));
}

} // namespace
