// The bank and cash journal window, driven as a user would, on a file dossier (and from tests/pg on a server one).
#include "journals/financial/FrmFinancieelDagboek.h"
#include "core/Amount.h"
#include "journals/financial/FrmAfpunten.h"
#include "journals/financial/FrmTegenboeken_Loop.h"
#include "journals/financial/FrmZoekenBedrag.h"
#include "journals/financial/Seams.h"
#include "journals/financial/posting/GridEdit.h"
#include "journals/financial/posting/tests/Books.h"
#include "masterdata/FrmKostenplaatsen.h"
#include "core/UserSettings.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Format.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/Engines.h"
#include "tests/support/FreshDossier.h"
#include "tests/support/Sums.h"
#include "tests/support/TabPath.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <functional>
#include <gtest/gtest.h>

VELORA_ON_BOTH_ENGINES();

namespace {

// Shown and active, as the window a user works in: focus changes run their checks.
bool showActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

class Window : public testsupport::BooksDossier<banktest::Books> {
protected:
    void TearDown() override
    {
        financial::openItemsForPayment() = {};
        BooksDossier::TearDown();
    }
    void open(financial::FrmFinancieelDagboek& w)
    {
        w.setGs_DagboekenID(books->bank);
        w.setGs_Code(QStringLiteral("BNK"));
        w.setGs_Rekeningnr_FI(QStringLiteral("550000"));
        w.activate();
    }
    // Opened and on the screen, its lists laid out for clicks.
    bool openShown(financial::FrmFinancieelDagboek& w)
    {
        open(w);
        w.resize(1280, 760);
        w.show();
        return QTest::qWaitForWindowExposed(&w);
    }
    // The close of a window with an operation typed asks to save it; No lets the window go.
    static void closeUnsaved(ui::ScriptedScope& script, financial::FrmFinancieelDagboek& w)
    {
        script->expectMessage(ui::Answer::No, QStringLiteral("Opslaan"));
        EXPECT_TRUE(w.unload());
    }
};

// A new statement with a money transfer and a paid invoice, saved and shown again; a close
// whose save refuses keeps the window and what was typed.
TEST_F(Window, NewStatementPaymentAndClose)
{
    ui::ScriptedScope script;
    financial::FrmFinancieelDagboek w;
    open(w);
    EXPECT_EQ(w.TxtUittrekselnr->text(), "1");
    w.CmdNieuw_Click();
    EXPECT_EQ(w.TxtUittrekselnr->text(), "2");
    EXPECT_EQ(w.TxtDatum->text(), "15-03-2024");
    w.TxtBedrag->setText(QStringLiteral("350"));
    w.TxtCategorie->setText(QStringLiteral("g"));
    EXPECT_TRUE(w.TxtCategorie_Validate());
    w.TxtCategorie_LostFocus();
    ASSERT_EQ(w.lines().size(), 1);
    EXPECT_EQ(w.lines()[0].nr, "580000");
    EXPECT_EQ(w.TxtCategorie->text(), "R");
    // The customer pays invoice f100 through the open-items dialog.
    financial::openItemsForPayment() = [&](financial::Partij, qint32 party, double saldo) -> std::optional<financial::OpenItemsChoice> {
        EXPECT_EQ(party, books->klant);
        EXPECT_EQ(saldo, 100);
        financial::OpenDocument d;
        d.soort = "F";
        d.bedrag = 100;
        d.masterID = books->f100;
        return financial::OpenItemsChoice{{d}, false};
    };
    w.TxtBedrag->setText(QStringLiteral("450"));
    w.TxtCategorie->setText(QStringLiteral("K"));
    w.TxtCategorie_Validate();
    w.TxtNr->setText(QStringLiteral("x"));
    QMetaObject::invokeMethod(w.TxtNr, "textEdited", Q_ARG(QString, QStringLiteral("x")));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Refnr: niet gedefinieerd"));
    EXPECT_FALSE(w.TxtNr_Validate());
    EXPECT_TRUE(w.LblID->text().isEmpty());
    w.TxtNr->setText(QStringLiteral("501"));
    QMetaObject::invokeMethod(w.TxtNr, "textEdited", Q_ARG(QString, QStringLiteral("501")));
    EXPECT_TRUE(w.TxtNr_Validate());
    ASSERT_EQ(w.lines().size(), 2);
    EXPECT_EQ(w.TxtVerschil->text(), "0,00");
    EXPECT_TRUE(w.CmdOpslaan_Click());
    EXPECT_FALSE(banktest::open(c, "VerkoopboekMaster", books->f100));
    EXPECT_EQ(w.TxtUittrekselnr->text(), "2");
    EXPECT_EQ(w.TxtDagsaldo->text(), "1450,00");
    EXPECT_EQ(w.lines().size(), 2);
    banktest::expectChainExact(c, *books);

    if (qEnvironmentVariableIsSet("VELORA_SCREENSHOT")) {
        // As large as the screen it runs on leaves room for.
        w.resize(QApplication::primaryScreen()->availableSize().boundedTo(QSize(1280, 800)));
        w.show();
        QApplication::processEvents();
        const QString path = qEnvironmentVariable("VELORA_SCREENSHOT");
        w.grab().save(path);
        auto shot = [&](ui::Form& f, const QString& suffix) {
            f.activate();
            f.show();
            QApplication::processEvents();
            f.grab().save(QString(path).replace(QStringLiteral(".png"), suffix + QStringLiteral(".png")));
            f.hide();
        };
        financial::FrmTegenboeken_Loop loop;
        loop.mdblBedrag = -2.5;
        loop.setGs_Actief_Kredietbeperking(true);
        shot(loop, QStringLiteral("_loop"));
        financial::FrmZoekenBedrag zoek;
        zoek.setGs_Te_zoeken_bedrag(200);
        shot(zoek, QStringLiteral("_zoek"));
        zoek.CmdZoek_Click();
        zoek.grab().save(QString(path).replace(QStringLiteral(".png"), QStringLiteral("_zoek2.png")));
        financial::FrmAfpunten afpunten;
        shot(afpunten, QStringLiteral("_afpunten"));
        financial::FrmAfpuntenWachtrekeningen wacht;
        shot(wacht, QStringLiteral("_wacht"));
    }

    // The statement deleted through the window (its one operation goes only with it): the
    // invoice is open again, the balances come back and the window stands on statement 1.
    script->expectMessage(ui::Answer::OK, QStringLiteral("er is slechts 1 verrichting op dit uittreksel"));
    w.CmdVerwijderenVerrichting_Click();
    EXPECT_FALSE(banktest::open(c, "VerkoopboekMaster", books->f100));
    script->expectMessage(ui::Answer::Yes, QStringLiteral("Doorgaan (Uitvoeren)"));
    w.CmdVerwijderen_Click();
    EXPECT_TRUE(banktest::open(c, "VerkoopboekMaster", books->f100));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancieelMaster WHERE Uittrekselnr = 2")).toLong(), 0);
    EXPECT_EQ(w.TxtUittrekselnr->text(), "1");
    EXPECT_EQ(w.TxtDagsaldo->text(), "1000,00");
    banktest::expectChainExact(c, *books);

    // A new operation that does not add up: closing asks, the save refuses, the window stays.
    w.CmdNieuweVerrichting_Click();
    w.TxtBedrag->setText(QStringLiteral("5"));
    w.TxtCategorie->setText(QStringLiteral("R"));
    script->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Som van tegenboekingen NIET gelijk"));
    EXPECT_FALSE(w.unload());
    EXPECT_TRUE(w.pending());
    EXPECT_EQ(w.TxtBedrag->text(), "5");
    closeUnsaved(script, w);
}

// A journal without statements asks for its opening balance in the status bar until it is
// given; a journal without a bank number shows the account it books in "Rekeningnr:".
TEST_F(Window, OpeningBalanceHintGoesOnceGiven)
{
    const qint32 kas = banktest::insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving, RekeningenID) VALUES ('KAS', 'Kas', 18)"));
    ui::ScriptedScope script;
    financial::FrmFinancieelDagboek w;
    w.setGs_DagboekenID(kas);
    w.setGs_Code(QStringLiteral("KAS"));
    w.setGs_Rekeningnr_FI(QStringLiteral("550000"));
    w.activate();
    EXPECT_EQ(w.TxtBanknr->text(), QStringLiteral("550000"));
    EXPECT_EQ(w.StatusBar1->currentMessage(), QStringLiteral("Geef eerst het beginsaldo op (via menu 'Beginsaldo')"));
    script->expectInput(QStringLiteral("2500,50"));
    w.MnuBeginsaldo_Click();
    EXPECT_EQ(w.TxtDagsaldo->text(), QStringLiteral("2500,50"));
    // The balance given, the status bar says where it reaches the ledger.
    EXPECT_TRUE(w.StatusBar1->currentMessage().contains(QStringLiteral("diverse dagboek (menu 'Creatie beginbalans')")))
        << w.StatusBar1->currentMessage().toStdString();
    script->expectInput(std::nullopt);       // cancelled: nothing given, nothing said
    w.StatusBar1->clearMessage();
    w.MnuBeginsaldo_Click();
    EXPECT_TRUE(w.StatusBar1->currentMessage().isEmpty());

    // A journal with a bank number shows that number.
    financial::FrmFinancieelDagboek b;
    b.setGs_DagboekenID(books->bank);
    b.setGs_Code(QStringLiteral("BNK"));
    b.setGs_Banknr(QStringLiteral("BE68 5390 0754 7034"));
    b.setGs_Rekeningnr_FI(QStringLiteral("550000"));
    b.activate();
    EXPECT_EQ(b.TxtBanknr->text(), QStringLiteral("BE68 5390 0754 7034"));
    EXPECT_TRUE(b.StatusBar1->currentMessage().isEmpty());
}

// The searches and the proposals of a new statement.
TEST_F(Window, ProposalsAndSearches)
{
    using financial::Uittreksel;
    auto st = [](QVariant nr, QDate d) {
        Uittreksel u;
        u.uittrekselnr = nr.isNull() ? db::Value::null() : db::Value(nr.toInt());
        u.datum = d;
        return u;
    };
    const QVector<Uittreksel> list{st(9, {2024, 5, 1}), st(8, {2024, 4, 1}), st(6, {2024, 3, 1}), st(5, {2024, 2, 1})};
    EXPECT_EQ(financial::ProposedNumber(list, "550000"), 10);
    EXPECT_EQ(financial::ProposedNumber(list, "570000"), std::nullopt);
    EXPECT_EQ(financial::ProposedNumber({st(QVariant(), {2024, 5, 1})}, "550000"), std::nullopt);
    EXPECT_EQ(financial::FindByNumber(list, 7), 2);
    EXPECT_EQ(financial::FindByNumber(list, 1), 0);
    EXPECT_EQ(financial::FindByDate(list, {2024, 3, 15}), 2);
}

// The date search stands on the newest statement on or before the date typed, read as every
// date field reads it; what is no date leaves the list where it is.
TEST_F(Window, DateSearchReadsTheDateAsEveryField)
{
    ui::ScriptedScope script;
    financial::FrmFinancieelDagboek w;
    open(w);
    ASSERT_EQ(w.grdMaster->model()->rowCount(), 2);
    struct Case {
        const char* typed;
        int row;                        // 0: statement 1 of 10-03-2024, 1: the opening one
    };
    const Case cases[] = {{"050224", 1}, {"3112", 1}, {" 150324 ", 0}, {"xx", 0}, {"05022024", 1}, {"15/03/2024", 0}};
    for (const Case& k : cases) {
        script->expectInput(QString::fromLatin1(k.typed), QStringLiteral("Op te zoeken datum"));
        w.MnuZoekenOpDatum_Click();
        EXPECT_EQ(w.grdMaster->currentIndex().row(), k.row) << k.typed;
    }
}

// A click on another statement while an operation is typed, answered Annuleren, keeps the
// statement, what was typed and the list's row on the statement shown.
TEST_F(Window, AClickAnsweredAnnulerenLeavesTheListOnTheShownStatement)
{
    ui::ScriptedScope script;
    financial::FrmFinancieelDagboek w;
    ASSERT_TRUE(openShown(w));
    ASSERT_GE(w.grdMaster->model()->rowCount(), 2);
    const int shown = w.grdMaster->currentIndex().row();
    const QString number = w.TxtUittrekselnr->text();
    w.CmdNieuweVerrichting_Click();
    QTest::keyClicks(w.TxtBedrag, QStringLiteral("5"));

    script->expectMessage(ui::Answer::Cancel, QStringLiteral("Opslaan"));
    const QRect other = w.grdMaster->visualRect(w.grdMaster->model()->index(shown == 0 ? 1 : 0, 0));
    ASSERT_TRUE(other.isValid());
    QTest::mouseClick(w.grdMaster->viewport(), Qt::LeftButton, {}, other.center());
    QApplication::processEvents();
    EXPECT_EQ(script->messages().size(), 1);
    EXPECT_EQ(w.TxtUittrekselnr->text(), number);
    EXPECT_EQ(w.TxtBedrag->text(), QStringLiteral("5,00"));
    EXPECT_EQ(w.grdMaster->currentIndex().row(), shown);
    const QModelIndexList selected = w.grdMaster->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].row(), shown);
    closeUnsaved(script, w);
}

// The cursor preference: a left press on the number field asks nothing; another button asks
// and keeps the answer per user and for the run, so the next "K" line starts in that field.
TEST_F(Window, CursorPreferenceIsKept)
{
    ui::ScriptedScope script;
    financial::FrmFinancieelDagboek w;
    open(w);
    auto press = [&](Qt::MouseButton button) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(3, 3), w.TxtNr->mapToGlobal(QPointF(3, 3)), button, button, Qt::NoModifier);
        QApplication::sendEvent(w.TxtNr, &e);
    };
    core::g.gintFinancieelPos = 0;
    press(Qt::LeftButton);
    EXPECT_FALSE(settings::hasSetting(core::kSettingsSection, QStringLiteral("FinancieelPos")));
    struct Case {
        Qt::MouseButton button;
        ui::Answer answer;
        const char* stored;
        int pos;
    };
    const Case cases[] = {{Qt::RightButton, ui::Answer::Yes, "1", 1}, {Qt::MiddleButton, ui::Answer::No, "0", 0},
                          {Qt::RightButton, ui::Answer::Yes, "1", 1}};
    for (const Case& k : cases) {
        script->expectMessage(k.answer, QStringLiteral("Altijd postioneren op Nummer ?"));
        press(k.button);
        EXPECT_EQ(settings::getSetting(core::kSettingsSection, QStringLiteral("FinancieelPos")), QString::fromLatin1(k.stored));
        EXPECT_EQ(core::g.gintFinancieelPos, k.pos);
    }
    settings::deleteSetting(core::kSettingsSection, QStringLiteral("FinancieelPos"));
}

// The number field of a line: an account is refused as a counter-booking before it is looked
// up, an unknown one is "Niet gedefinieerd"; without an operation date nothing is looked up
// and the date comes first; "Kies naam" on an account line does nothing.
TEST_F(Window, LineNumberChecksInTheirOrder)
{
    // The sales journals name 400000; here it is gone.
    c.execute(QStringLiteral("UPDATE Dagboeken SET RekeningenID = NULL WHERE RekeningenID IN "
                             "(SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = '400000')"));
    c.execute(QStringLiteral("DELETE FROM Rekeningen WHERE Rekeningnr IN ('400000', '999000')"));
    ui::ScriptedScope script;
    financial::FrmFinancieelDagboek w;
    open(w);
    w.CmdNieuweVerrichting_Click();
    w.TxtBedrag->setText(QStringLiteral("25"));
    w.TxtCategorie->setText(QStringLiteral("R"));
    ASSERT_TRUE(w.TxtCategorie_Validate());
    struct Case {
        const char* typed;
        const char* text;               // the message; null: the line is added
        const char* title;
    };
    const Case cases[] = {
        {"40", "Rekeningnummer 400000 is hier niet toegelaten", "Tegenboeking"},
        {"44", "Rekeningnummer 440000 is hier niet toegelaten", "Tegenboeking"},
        {"53", "Rekeningnummer 530000 is hier niet toegelaten", "Tegenboeking"},
        {"5700", "Rekeningnummer 570000 is hier niet toegelaten", "Tegenboeking"},
        {"999", "Niet gedefinieerd: typ een bestaande code, of druk F6 voor de lijst van de codes.", "Rekeningnummer"},
        {"6570001", nullptr, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        const int before = script->messages().size();
        w.TxtNr->setText(QString::fromLatin1(k.typed));
        QMetaObject::invokeMethod(w.TxtNr, "textEdited", Q_ARG(QString, w.TxtNr->text()));
        if (k.text)
            script->expectMessage(ui::Answer::OK, QString::fromLatin1(k.text));
        EXPECT_EQ(w.TxtNr_Validate(), !k.text);
        if (k.text) {
            ASSERT_EQ(script->messages().size(), before + 1);
            EXPECT_EQ(script->messages().last().text, QString::fromLatin1(k.text));
            EXPECT_EQ(script->messages().last().title, QString::fromLatin1(k.title));
            EXPECT_EQ(script->messages().last().icon, ui::Icon::Critical);
            EXPECT_TRUE(w.lines().isEmpty());
        }
    }
    ASSERT_EQ(w.lines().size(), 1);
    EXPECT_EQ(w.lines()[0].nr, QStringLiteral("657000"));
    EXPECT_EQ(w.lines()[0].bedrag, 25);

    // No operation date: the check lets the number be and sends the focus to the date; the
    // pickers look nothing up.
    w.TxtDatum_detail->clear();
    w.TxtCategorie->setText(QStringLiteral("K"));
    w.TxtNr->setText(QStringLiteral("501"));
    QMetaObject::invokeMethod(w.TxtNr, "textEdited", Q_ARG(QString, w.TxtNr->text()));
    const struct {
        std::function<bool()> act;
        const char* title;
    } undated[] = {{[&] { return w.TxtNr_Validate(); }, "Kies nummer"},
                   {[&] { w.CmdKiesNaam->click(); return true; }, "Kies naam"},
                   {[&] { w.CmdKiesNr->click(); return true; }, "Kies nr"}};
    for (const auto& k : undated) {
        SCOPED_TRACE(k.title);
        w.TxtNr->setFocus();
        script->expectMessage(ui::Answer::OK, QStringLiteral("Vul eerst datum verrichting in"));
        EXPECT_TRUE(k.act());
        EXPECT_EQ(script->messages().last().title, QString::fromLatin1(k.title));
        EXPECT_EQ(w.focusWidget(), w.TxtDatum_detail);
        EXPECT_EQ(w.TxtNr->text(), QStringLiteral("501"));
        EXPECT_EQ(w.lines().size(), 1);
    }
    w.TxtDatum_detail->setText(QStringLiteral("10-03-2024"));
    w.TxtCategorie->setText(QStringLiteral("R"));
    const int modals = script->modalCount();
    w.CmdKiesNaam->click();
    EXPECT_EQ(script->modalCount(), modals);
    closeUnsaved(script, w);
}

// A new operation's date, proposed from the statement, follows a statement date typed after it;
// an operation date the user typed stays, and each is the date the save stores.
TEST_F(Window, TheProposedOperationDateFollowsTheTypedStatementDate)
{
    struct Case {
        const char* name;
        const char* operationTyped;     // typed into the operation date first, or nullptr
        const char* statementTyped;
        const char* operationAfter;
    };
    const Case cases[] = {
        {"proposed: follows", nullptr, "12032024", "12-03-2024"},
        {"typed first: stays", "11032024", "13032024", "11-03-2024"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ui::ScriptedScope script;
        financial::FrmFinancieelDagboek w;
        open(w);
        ASSERT_TRUE(showActive(w));
        w.CmdNieuw_Click();
        ASSERT_EQ(w.TxtDatum_detail->text(), "15-03-2024");
        auto type = [&](QLineEdit* box, const char* text) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(text));
            w.TxtBedrag->setFocus();
            QApplication::processEvents();
            EXPECT_EQ(w.focusWidget(), w.TxtBedrag);
        };
        if (k.operationTyped)
            type(w.TxtDatum_detail, k.operationTyped);
        type(w.TxtDatum, k.statementTyped);
        EXPECT_EQ(w.TxtDatum_detail->text(), QString::fromLatin1(k.operationAfter));
        w.TxtBedrag->setText(QStringLiteral("35"));
        w.TxtCategorie->setText(QStringLiteral("G"));
        EXPECT_TRUE(w.TxtCategorie_Validate());
        w.TxtCategorie_LostFocus();
        EXPECT_TRUE(w.CmdOpslaan_Click());
        db::Recordset rs = c.query(QStringLiteral("SELECT d.Datum FROM FinancieelDetail d INNER JOIN FinancieelSubmaster s "
                                                  "ON s.FinancieelSubmasterID = d.FinancieelSubmasterID WHERE s.Bedrag = 35"));
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.value(0).toDate(), ui::parseDate(QString::fromLatin1(k.operationAfter)));
        c.execute(QStringLiteral("UPDATE FinancieelSubmaster SET Bedrag = 36 WHERE Bedrag = 35"));
        w.hide();
    }
}

// After a delete the window stands where the lists had it: on the statement just newer than
// the deleted one, on the operation that followed the deleted one (the first after the last).
TEST_F(Window, DeletesLeaveTheListsOnTheirNeighbours)
{
    auto save = [&](financial::Verrichting v) {
        const financial::SaveResult r = financial::SaveOperation(books->context(), books->opzet, v);
        EXPECT_TRUE(r.saved());
        return r.financieelMasterID;
    };
    const financial::Regel line = books->Rk(books->opzet.r657.id, -5);
    for (int i = 0; i < 3; ++i)
        save(books->operation(QStringLiteral("-5"), {line}));
    for (const char* d : {"20-03-2024", "25-03-2024"}) {
        financial::Verrichting v = books->operation(QStringLiteral("-5"), {line}, 0, 0);
        v.datum = v.datumDetail = QString::fromLatin1(d);
        v.uittrekselnr = QString::fromLatin1(d).left(2);
        save(v);
    }
    ui::ScriptedScope script;
    financial::FrmFinancieelDagboek w;
    open(w);
    ASSERT_EQ(w.grdMaster->model()->rowCount(), 4);     // 25, 20, 1 and the opening balance
    w.grdMaster->setCurrentIndex(w.grdMaster->model()->index(2, 0));
    ASSERT_EQ(w.TxtUittrekselnr->text(), QStringLiteral("1"));
    ASSERT_EQ(w.grdSubmaster->model()->rowCount(), 3);
    w.grdSubmaster->setCurrentIndex(w.grdSubmaster->model()->index(2, 0));
    // Each question names what goes and how much, No the default; No keeps it.
    const QString operation = QStringLiteral("Verrichting 3 (-5,00) van uittreksel 1 van 10-03-2024 (dagboek BNK) wordt verwijderd, "
                                             "met 1 lijn.\r\nDoorgaan (Uitvoeren)");
    const QString statement =
        QStringLiteral("Uittreksel 1 van 10-03-2024 (dagboek BNK) wordt verwijderd, met 2 verrichtingen.\r\nDoorgaan (Uitvoeren)");
    script->expectMessage(ui::Answer::No, operation);
    w.CmdVerwijderenVerrichting_Click();
    ASSERT_EQ(script->messages().size(), 1);
    EXPECT_EQ(script->messages()[0].text, operation);
    EXPECT_EQ(script->messages()[0].defaultButton, ui::DefaultButton::Second);
    EXPECT_EQ(w.grdSubmaster->model()->rowCount(), 3);
    script->expectMessage(ui::Answer::Yes, operation);
    w.CmdVerwijderenVerrichting_Click();
    EXPECT_EQ(w.grdSubmaster->model()->rowCount(), 2);
    EXPECT_EQ(w.grdSubmaster->currentIndex().row(), 0);
    script->expectMessage(ui::Answer::Yes, QStringLiteral("Doorgaan (Uitvoeren)"));
    w.CmdVerwijderen_Click();
    ASSERT_EQ(script->messages().size(), 3);
    EXPECT_EQ(script->messages()[2].text, statement);
    EXPECT_EQ(script->messages()[2].defaultButton, ui::DefaultButton::Second);
    ASSERT_EQ(w.grdMaster->model()->rowCount(), 3);
    EXPECT_EQ(w.grdMaster->currentIndex().row(), 1);
    EXPECT_EQ(w.TxtUittrekselnr->text(), QStringLiteral("20"));
    banktest::expectChainExact(c, *books);
}

// An advance asked for without an operation amount: nothing is added and the amount field
// takes the focus.
TEST_F(Window, AnAdvanceWithoutAmountAsksTheAmountFirst)
{
    ui::ScriptedScope script;
    financial::FrmFinancieelDagboek w;
    open(w);
    w.CmdNieuweVerrichting_Click();
    w.TxtCategorie->setText(QStringLiteral("K"));
    w.TxtCategorie_Validate();
    financial::openItemsForPayment() = [](financial::Partij, qint32, double) {
        return std::optional<financial::OpenItemsChoice>(financial::OpenItemsChoice{{}, true});
    };
    w.TxtNr->setText(QStringLiteral("501"));
    w.TxtNr->setFocus();
    QMetaObject::invokeMethod(w.TxtNr, "textEdited", Q_ARG(QString, QStringLiteral("501")));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Vul eerst het bedrag in"));
    w.TxtNr_Validate();
    EXPECT_EQ(script->messages().last().title, QStringLiteral("Wachtrekening (voorschot)"));
    EXPECT_TRUE(w.lines().isEmpty());
    EXPECT_EQ(w.focusWidget(), w.TxtBedrag);
    closeUnsaved(script, w);
}

// The status bar tells what the number and name fields take, by the line's category, while
// they have the focus.
TEST_F(Window, NumberAndNameFieldsHint)
{
    ui::ScriptedScope script;
    financial::FrmFinancieelDagboek w;
    open(w);
    auto focus = [&](QWidget* field, QEvent::Type type) {
        QFocusEvent e(type, Qt::TabFocusReason);
        QApplication::sendEvent(field, &e);
    };
    const QString number = QStringLiteral("Geef het nummer in of druk op F6 / 'Kies nummer'");
    const QString account = QStringLiteral("Geef de eerste cijfers van het rekeningnummer in en druk vervolgens op F6 / 'Kies nummer'");
    const QString name = QStringLiteral("Geef de eerste letters van de naam in en druk vervolgens op F6 / 'Kies naam'");
    const struct {
        const char* categorie;
        QWidget* field;
        QString hint;
    } cases[] = {{"K", w.TxtNr, number}, {"L", w.TxtNr, number}, {"R", w.TxtNr, account}, {"", w.TxtNr, QStringLiteral("eerder")},
                 {"K", w.TxtNaam, name}, {"R", w.TxtNaam, name}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.categorie);
        w.StatusBar1->showMessage(QStringLiteral("eerder"));
        w.TxtCategorie->setText(QString::fromLatin1(k.categorie));
        focus(k.field, QEvent::FocusIn);
        EXPECT_EQ(w.StatusBar1->currentMessage(), k.hint);
        focus(k.field, QEvent::FocusOut);
        EXPECT_TRUE(w.StatusBar1->currentMessage().isEmpty());
    }
}

// By keys alone: a category typed and left by Tab goes on to the number field whatever the
// cursor preference, where a customer's number is looked up as it is left; the category's box
// follows the field, so the next line starts with none ticked and Space on one ticks it.
TEST_F(Window, TabFromTheCategoryGoesToTheNumber)
{
    ui::ScriptedScope script;
    financial::FrmFinancieelDagboek w;
    ASSERT_TRUE(openShown(w));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    financial::openItemsForPayment() = [&](financial::Partij, qint32, double) -> std::optional<financial::OpenItemsChoice> {
        return std::nullopt;
    };
    core::g.gintFinancieelPos = 0;                  // the name field preferred
    w.CmdNieuweVerrichting_Click();
    // An amount with a typo is refused as it is left, the focus kept on it.
    w.TxtBedrag->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(w.TxtBedrag, QStringLiteral("45o"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Bedrag: typ een bedrag met cijfers, zoals 1234,56 of -99,50"));
    QTest::keyClick(w.TxtBedrag, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.TxtBedrag);
    EXPECT_EQ(w.TxtBedrag->text(), QStringLiteral("45o"));
    w.TxtBedrag->setText(QStringLiteral("450"));
    w.TxtCategorie->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(w.TxtCategorie, QStringLiteral("k"));
    EXPECT_TRUE(w.ChkSoort[0]->isChecked());
    QTest::keyClick(w.TxtCategorie, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w.TxtNr);
    QTest::keyClicks(w.TxtNr, QStringLiteral("501"));
    QTest::keyClick(w.TxtNr, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(w.LblID->text(), QString::number(books->klant));
    EXPECT_EQ(w.TxtNr->text(), QStringLiteral("501"));

    w.TxtCategorie->clear();                        // as a new line leaves it
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(w.ChkSoort[i]->isChecked()) << i;
    w.ChkSoort[2]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.ChkSoort[2], Qt::Key_Space);
    EXPECT_TRUE(w.ChkSoort[2]->isChecked());
    EXPECT_EQ(w.TxtCategorie->text(), QStringLiteral("R"));
    financial::openItemsForPayment() = {};
    closeUnsaved(script, w);
}

// Open lines of an account a double does not add up exactly, all selected: the matching window
// shows their balance with the dossier's decimals.
TEST_F(Window, MatchingBalanceOfInexactSumsShowsTheDossierDecimals)
{
    const qint32 account = banktest::insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('499000', 'Wacht')"));
    ui::ScriptedScope script;
    for (const testsupport::InexactSum& sum : testsupport::inexactSums()) {
        SCOPED_TRACE(sum.shown.toStdString());
        c.execute(QStringLiteral("DELETE FROM DiversDagboekDetail"));
        c.execute(QStringLiteral("DELETE FROM DiversDagboekMaster"));
        const qint32 entry = banktest::insert(c, QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) "
                                                                "VALUES (3, ?, ?, 1)"),
                                              {books->months[2].BoekmaandenID, db::Value(QDate(2024, 3, 5))});
        for (double part : sum.parts)
            c.execute(QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, Debet_Credit, RekeningenID, "
                                     "Openstaand) VALUES (?, 'R', ?, 'C', ?, ?)"),
                      {entry, part, account, c.dialect().trueValue()});
        financial::FrmAfpunten w;
        w.activate();
        w.CmbRekeningen->setCurrentIndex(w.CmbRekeningen->findData(account));
        w.RefreshList();
        ASSERT_EQ(w.DataGrid1->model()->rowCount(), sum.parts.size());
        w.DataGrid1->selectAll();
        w.DataGrid1_Click();
        EXPECT_EQ(w.LblSaldo->text(), sum.shown);
    }
}

} // namespace

namespace {

// An operation of four stored lines (f100 with 40 paid earlier, p60, an account without
// VAT-return boxes carrying the flag, an account with boxes), edited cell by cell.
class GridWindow : public Window {
protected:
    void SetUp() override
    {
        Window::SetUp();
        noBoxes = banktest::insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('612000', 'Zonder roosters')"));
        withBoxes = banktest::insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving, Rooster_Factuur) "
                                                       "VALUES ('613000', 'Met roosters', '82')"));
        kp1 = banktest::insert(c, QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES ('KP1', 'Een')"));
        financial::Regel flagged = books->Rk(noBoxes, 10);
        flagged.nr = QStringLiteral("612000");
        flagged.opnemenBTWaangifte = true;
        financial::Regel plain = books->Rk(withBoxes, 5);
        plain.nr = QStringLiteral("613000");
        const auto save = [&](const QString& bedrag, const financial::Regels& regels) {
            const financial::SaveResult r = financial::SaveOperation(books->context(), books->opzet, books->operation(bedrag, regels));
            ASSERT_TRUE(r.saved());
        };
        save(QStringLiteral("15"), {books->K(books->f100, 60, false), books->L(books->p60, -60, false), flagged, plain});
        save(QStringLiteral("40"), {books->K(books->f100, 40, true)});
    }
    qint32 noBoxes = 0, withBoxes = 0, kp1 = 0;
};

TEST_F(GridWindow, CellEdits)
{
    ui::ScriptedScope script;
    financial::FrmFinancieelDagboek w;
    open(w);
    ASSERT_EQ(w.lines().size(), 4);
    QAbstractItemModel* m = w.grdDetail->model();
    // Only the amount, and the cost centre of an account line, can be edited.
    for (int col = 0; col < m->columnCount(); ++col)
        EXPECT_EQ(bool(m->flags(m->index(3, col)) & Qt::ItemIsEditable), col == 6 || col == 7) << col;
    EXPECT_FALSE(m->flags(m->index(0, 7)) & Qt::ItemIsEditable);

    struct Case {
        int row, col;
        const char* typed;
        const char* message;            // refused with this message; null: accepted
        double bedrag;                  // of the edited line afterwards
        bool open;
        const char* verschil;
        const char* kostenplaats;
    };
    const Case cases[] = {
        {0, 6, "59.99", nullptr, 59.99, true, "0,01", ""},
        // The stored 40 and this 60 settle f100; the line's own stored 60 is not counted again.
        {0, 6, "60", nullptr, 60, false, "0,00", ""},
        {0, 6, "12.3456", nullptr, 12.35, true, "47,65", ""},
        {0, 6, "abc", "Ongeldig bedrag", 12.35, true, "47,65", ""},
        {0, 6, "60", nullptr, 60, false, "0,00", ""},
        {1, 6, "100", nullptr, 100, true, "-160,00", ""},
        {1, 6, "-60", nullptr, -60, false, "0,00", ""},
        {3, 7, "kp1", nullptr, 5, true, "0,00", "KP1"},
        {3, 7, "zz", "Niet gedefinieerd", 5, true, "0,00", "KP1"},
        {3, 7, "", nullptr, 5, true, "0,00", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.typed) + " in row " + std::to_string(k.row));
        if (k.message)
            script->expectMessage(ui::Answer::OK, QString::fromLatin1(k.message));
        m->setData(m->index(k.row, k.col), QString::fromLatin1(k.typed));
        const financial::Regel& r = w.lines()[k.row];
        EXPECT_DOUBLE_EQ(r.bedrag, k.bedrag);
        EXPECT_EQ(r.openstaand, k.open);
        EXPECT_EQ(w.TxtVerschil->text(), QString::fromLatin1(k.verschil));
        EXPECT_EQ(r.kostenplaatsCode, QString::fromLatin1(k.kostenplaats));
        EXPECT_EQ(r.kostenplaatsenID.has_value(), *k.kostenplaats != 0);
        if (k.col == 6) {
            EXPECT_EQ(m->index(k.row, 6).data().toString(), core::AmountText(r.bedrag));
        }
    }
    EXPECT_TRUE(w.pending());

    // An editor still open when the save is asked writes into its line first.
    w.show();
    const QModelIndex cell = m->index(0, 6);
    w.grdDetail->setCurrentIndex(cell);
    w.grdDetail->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(w.grdDetail->indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("61"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Som van tegenboekingen NIET gelijk"));
    EXPECT_FALSE(w.CmdOpslaan_Click());
    EXPECT_DOUBLE_EQ(w.lines()[0].bedrag, 61);
    m->setData(cell, QStringLiteral("60"));
    EXPECT_TRUE(w.CmdOpslaan_Click());
    EXPECT_FALSE(banktest::open(c, "VerkoopboekMaster", books->f100));
    w.hide();
}

// Tab past the last cell of the last line goes on to the statement, Shift+Tab before the first
// cell back to the operations; every other cell keeps the focus in the lines.
TEST_F(GridWindow, TabLeavesTheLinesAtTheirEnds)
{
    ui::ScriptedScope script;
    financial::FrmFinancieelDagboek w;
    open(w);
    ASSERT_TRUE(showActive(w));
    ASSERT_EQ(w.lines().size(), 4);
    struct Case { int row; int column; Qt::Key key; QWidget* lands; };
    const Case cases[] = {{3, 7, Qt::Key_Tab, w.TxtCode},
                          {0, 0, Qt::Key_Backtab, w.grdSubmaster},
                          {2, 7, Qt::Key_Tab, w.grdDetail},
                          {3, 0, Qt::Key_Backtab, w.grdDetail},
                          {0, 3, Qt::Key_Tab, w.grdDetail}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row * 100 + c.column * 10 + (c.key == Qt::Key_Tab));
        QWidget* now = testsupport::afterKeyInCell(w.grdDetail, c.row, c.column, c.key);
        EXPECT_EQ(now, c.lands) << qPrintable(now ? now->objectName() : QString());
    }
    w.hide();
}

// A cost-centre code typed into the last line's cell and left by Tab is written and the focus goes
// on to the statement, not round to the first line; an unknown code keeps the cell open.
TEST_F(GridWindow, TabFromATypedCostCentreOnTheLastLineLeaves)
{
    ui::ScriptedScope script;
    financial::FrmFinancieelDagboek w;
    open(w);
    ASSERT_TRUE(showActive(w));
    QAbstractItemModel* m = w.grdDetail->model();
    const QModelIndex cell = m->index(3, 7);
    auto typeAndTab = [&](const char* code) {
        w.grdDetail->setFocus();
        w.grdDetail->setCurrentIndex(cell);
        w.grdDetail->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(w.grdDetail->indexWidget(cell));
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return static_cast<QWidget*>(nullptr);
        editor->setText(QString::fromLatin1(code));
        QTest::keyClick(editor, Qt::Key_Tab);
        QCoreApplication::processEvents();
        return QApplication::focusWidget();
    };
    script->expectMessage(ui::Answer::OK, QStringLiteral("Niet gedefinieerd"));
    QWidget* now = typeAndTab("zz");
    EXPECT_TRUE(now && w.grdDetail->isAncestorOf(now)) << "the refused code stays in its cell";
    EXPECT_EQ(w.grdDetail->currentIndex(), cell);
    EXPECT_TRUE(w.lines()[3].kostenplaatsCode.isEmpty());
    if (QWidget* open = w.grdDetail->indexWidget(cell))
        w.grdDetail->itemDelegate()->closeEditor(open);
    now = typeAndTab("kp1");
    EXPECT_EQ(now, w.TxtCode) << qPrintable(now ? now->objectName() : QString());
    EXPECT_EQ(w.lines()[3].kostenplaatsCode, QStringLiteral("KP1"));
    EXPECT_EQ(w.grdDetail->currentIndex().row(), 3);
    closeUnsaved(script, w);
}

// A cost centre is picked for an account line with "Kies kostenplaats (F6)" or with F6 in the
// cost-centre column; F6 in another column of the grid picks nothing.
TEST_F(GridWindow, CostCentrePicked)
{
    ui::ScriptedScope script;
    financial::FrmFinancieelDagboek w;
    open(w);
    ASSERT_TRUE(showActive(w));
    QAbstractItemModel* m = w.grdDetail->model();
    auto pick = [&](qint32 id, const char* code) {
        script->expectModal([=](QWidget* f) {
            auto* k = static_cast<masterdata::FrmKostenplaatsen*>(f);
            k->mlngKostenplaatsenID = id;
            k->mstrKostenplaatsCode = QString::fromLatin1(code);
            return 1;
        });
    };
    w.grdDetail->setCurrentIndex(m->index(3, 0));
    pick(kp1, "KP1");
    w.CmdKiesKostenplaats->click();
    EXPECT_EQ(w.lines()[3].kostenplaatsCode, QStringLiteral("KP1"));
    EXPECT_EQ(w.lines()[3].kostenplaatsenID.value_or(0), kp1);
    const qint32 kp2 = banktest::insert(c, QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES ('KP2', 'Twee')"));
    w.grdDetail->setFocus();
    w.grdDetail->setCurrentIndex(m->index(2, 6));
    const int modals = script->modalCount();
    QTest::keyClick(w.grdDetail, Qt::Key_F6);
    EXPECT_EQ(script->modalCount(), modals);
    w.grdDetail->setCurrentIndex(m->index(2, 7));
    pick(kp2, "KP2");
    QTest::keyClick(w.grdDetail, Qt::Key_F6);
    EXPECT_EQ(w.lines()[2].kostenplaatsCode, QStringLiteral("KP2"));
    EXPECT_EQ(w.grdDetail->currentIndex().row(), 3) << "a code chosen moves on as Tab";
    // Nothing chosen: the grid stays in the cell.
    w.grdDetail->setCurrentIndex(m->index(2, 7));
    script->expectModal([](QWidget* f) {
        static_cast<masterdata::FrmKostenplaatsen*>(f)->mlngKostenplaatsenID = 0;
        return 0;
    });
    QTest::keyClick(w.grdDetail, Qt::Key_F6);
    EXPECT_EQ(w.grdDetail->currentIndex(), m->index(2, 7));
    EXPECT_EQ(w.lines()[2].kostenplaatsCode, QStringLiteral("KP2"));
    EXPECT_TRUE(w.pending());
    closeUnsaved(script, w);
}

// A cost centre typed into a line and deleted on another workstation before the save: the save
// says so, stores nothing and the window keeps every line as typed.
TEST_F(GridWindow, ACostCentreDeletedMeanwhileRefusesTheSaveAndKeepsTheLines)
{
    ui::ScriptedScope script;
    financial::FrmFinancieelDagboek w;
    open(w);
    ASSERT_EQ(w.lines().size(), 4);
    QAbstractItemModel* m = w.grdDetail->model();
    m->setData(m->index(3, 7), QStringLiteral("kp1"));
    ASSERT_EQ(w.lines()[3].kostenplaatsenID.value_or(0), kp1);
    const QStringList before = banktest::snapshot(c);
    c.execute(QStringLiteral("DELETE FROM Kostenplaatsen WHERE KostenplaatsenID = ?"), {kp1});

    const QString refusal = QStringLiteral("De kostenplaats werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen.");
    script->expectMessage(ui::Answer::OK, refusal);
    EXPECT_FALSE(w.CmdOpslaan_Click());
    ASSERT_FALSE(script->messages().isEmpty());
    EXPECT_EQ(script->messages().last().text, refusal);
    EXPECT_EQ(script->messages().last().title, QStringLiteral("Opslaan"));
    EXPECT_EQ(script->messages().last().icon, ui::Icon::Critical);
    EXPECT_EQ(banktest::snapshot(c), before);
    EXPECT_TRUE(w.pending());
    ASSERT_EQ(w.lines().size(), 4);
    EXPECT_EQ(w.lines()[3].kostenplaatsCode, QStringLiteral("KP1"));
    EXPECT_EQ(w.lines()[3].kostenplaatsenID.value_or(0), kp1);
    EXPECT_EQ(m->index(3, 7).data().toString(), QStringLiteral("KP1"));
    closeUnsaved(script, w);
}

// A new statement or operation given up with Nee, by a click on another one, leaves no empty
// row behind in its list.
TEST_F(GridWindow, WhatIsGivenUpLeavesNoRow)
{
    ui::ScriptedScope script;
    financial::FrmFinancieelDagboek w;
    ASSERT_TRUE(openShown(w));
    auto click = [&](QTableView* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
        QApplication::processEvents();
    };
    // A new row in `list` with an amount typed, given up by a click on its second row.
    auto giveUp = [&](const std::function<void()>& create, QTableView* list, const QString& amount) {
        const int before = list->model()->rowCount();
        create();
        ASSERT_EQ(list->model()->rowCount(), before + 1);
        QTest::keyClicks(w.TxtBedrag, amount);
        script->expectMessage(ui::Answer::No, QStringLiteral("Opslaan"));
        click(list, 1);
        EXPECT_EQ(list->model()->rowCount(), before);
    };
    ASSERT_EQ(w.grdMaster->model()->rowCount(), 2);
    giveUp([&] { w.CmdNieuw_Click(); }, w.grdMaster, QStringLiteral("5"));
    EXPECT_EQ(w.grdMaster->currentIndex().row(), 0);
    EXPECT_EQ(w.TxtUittrekselnr->text(), QStringLiteral("1"));
    ASSERT_EQ(w.grdSubmaster->model()->rowCount(), 2);

    giveUp([&] { w.CmdNieuweVerrichting_Click(); }, w.grdSubmaster, QStringLiteral("7"));
    EXPECT_EQ(w.grdSubmaster->currentIndex().row(), 1);
    EXPECT_EQ(w.TxtBedrag->text(), QStringLiteral("40,00"));
    EXPECT_FALSE(w.pending());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancieelMaster")).toLong(), 2);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancieelSubmaster")).toLong(), 2);
}

// The VAT-return flag: only account lines take it; set on an account without boxes it warns.
TEST_F(GridWindow, VatFlagOnlyOnAccountLines)
{
    ui::ScriptedScope script;
    financial::FrmFinancieelDagboek w;
    ASSERT_TRUE(openShown(w));
    ASSERT_EQ(w.lines().size(), 4);
    auto select = [&](int row) { w.grdDetail->setCurrentIndex(w.grdDetail->model()->index(row, 0)); };
    // The caption shown stands beside the number, whatever the line's category.
    auto besideNumber = [&](QLabel* l) {
        const QRect nr(w.TxtNr->mapTo(&w, QPoint(0, 0)), w.TxtNr->size());
        const QRect cap(l->mapTo(&w, QPoint(0, 0)), l->size());
        return cap.right() <= nr.left() && cap.bottom() >= nr.top() && cap.top() <= nr.bottom();
    };
    select(0);
    EXPECT_TRUE(w.LblRekening->isHidden());
    EXPECT_FALSE(w.LblKlantLeverancier->isHidden());
    EXPECT_TRUE(besideNumber(w.LblKlantLeverancier));
    EXPECT_FALSE(w.ChkOpnemenBTWaangifte->isEnabled());
    EXPECT_FALSE(w.ChkOpnemenBTWaangifte->isChecked());
    emit w.ChkOpnemenBTWaangifte->clicked(true);
    EXPECT_FALSE(w.lines()[0].opnemenBTWaangifte);
    select(2);
    EXPECT_FALSE(w.LblRekening->isHidden());
    EXPECT_TRUE(w.LblKlantLeverancier->isHidden());
    EXPECT_TRUE(besideNumber(w.LblRekening));
    // VELORA_SCREENSHOT=<folder>: the screen as the user sees an account line.
    if (const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT"); !folder.isEmpty())
        w.screen()->grabWindow(0).save(folder + QStringLiteral("/financieel.png"));
    EXPECT_TRUE(w.ChkOpnemenBTWaangifte->isEnabled());
    EXPECT_TRUE(w.ChkOpnemenBTWaangifte->isChecked());
    EXPECT_FALSE(w.LblOpnemenBTWaangifte->isHidden());
    select(3);
    EXPECT_FALSE(w.ChkOpnemenBTWaangifte->isChecked());
    EXPECT_TRUE(w.LblOpnemenBTWaangifte->isHidden());
    w.ChkOpnemenBTWaangifte->setChecked(true);
    emit w.ChkOpnemenBTWaangifte->clicked(true);
    EXPECT_TRUE(w.lines()[3].opnemenBTWaangifte);
    EXPECT_TRUE(w.LblOpnemenBTWaangifte->isHidden());
    select(1);
    EXPECT_FALSE(w.ChkOpnemenBTWaangifte->isEnabled());
    EXPECT_TRUE(w.LblOpnemenBTWaangifte->isHidden());
    // An account that does not exist counts as having boxes.
    financial::Regel missing = books->Rk(0, 1);
    missing.nr = QStringLiteral("999999");
    EXPECT_TRUE(financial::CheckRoostersRekening(c, missing));
    missing.nr = QStringLiteral("612000");
    EXPECT_FALSE(financial::CheckRoostersRekening(c, missing));
}

} // namespace
