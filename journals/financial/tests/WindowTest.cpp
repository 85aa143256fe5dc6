// The bank and cash journal window on a file dossier, driven as a user would.
#include "journals/financial/FrmFinancieelDagboek.h"
#include "journals/financial/FrmAfpunten.h"
#include "journals/financial/FrmTegenboeken_Loop.h"
#include "journals/financial/FrmZoekenBedrag.h"
#include "journals/financial/Seams.h"
#include "journals/financial/posting/tests/Books.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

class Window : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        dossier = std::make_unique<testsupport::FileDossier>();
        c = dossier->connect();
        books = std::make_unique<banktest::Books>(c);
        core::g.gintBoekjaar = 2024;
        core::g.garrBoekmaanden = books->months;
        core::g.gintDecimalen = 2;
        core::g.gintLengteRekeningnr = 6;
        core::g.gdteDatum = QDate(2024, 3, 15);
    }
    void TearDown() override
    {
        financial::openItemsForPayment() = {};
        core::resetGlobals();
    }
    void open(financial::FrmFinancieelDagboek& w)
    {
        w.setGs_DagboekenID(books->bank);
        w.setGs_Code(QStringLiteral("BNK"));
        w.setGs_Rekeningnr_FI(QStringLiteral("550000"));
        w.activate();
    }
    std::unique_ptr<testsupport::FileDossier> dossier;
    db::Connection c;
    std::unique_ptr<banktest::Books> books;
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
    EXPECT_EQ(w.TxtVerschil->text(), "0");
    EXPECT_TRUE(w.CmdOpslaan_Click());
    EXPECT_FALSE(banktest::open(c, "VerkoopboekMaster", books->f100));
    EXPECT_EQ(w.TxtUittrekselnr->text(), "2");
    EXPECT_EQ(w.TxtDagsaldo->text(), "1450");
    EXPECT_EQ(w.lines().size(), 2);
    banktest::expectChainExact(c, *books);

    if (qEnvironmentVariableIsSet("VELORA_SCREENSHOT")) {
        w.resize(1280, 800);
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

    // A new operation that does not add up: closing asks, the save refuses, the window stays.
    w.CmdNieuweVerrichting_Click();
    w.TxtBedrag->setText(QStringLiteral("5"));
    w.TxtCategorie->setText(QStringLiteral("R"));
    script->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Som van tegenboekingen NIET gelijk"));
    EXPECT_FALSE(w.unload());
    EXPECT_TRUE(w.pending());
    EXPECT_EQ(w.TxtBedrag->text(), "5");
    script->expectMessage(ui::Answer::No, QStringLiteral("Opslaan"));
    EXPECT_TRUE(w.unload());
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
    struct DateCase {
        const char* typed;
        QDate expected;
    };
    const DateCase dates[] = {{"311226", {2026, 12, 31}}, {"31122026", {2026, 12, 31}}, {"3112", {}}, {"31/12/2026", {2026, 12, 31}},
                              {"xx", {}}};
    for (const DateCase& d : dates)
        EXPECT_EQ(financial::SearchDate(QString::fromLatin1(d.typed)), d.expected) << d.typed;
}

} // namespace
