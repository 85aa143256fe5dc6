// The layouts read as text, the dialogs and report windows offscreen.
#include "Cases.h"

#include "platform/ui/Picker.h"
#include "platform/ui/ScriptedResponder.h"
#include "reports/costcentres/Build.h"
#include "reports/costcentres/Windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace {

using namespace reports::costcentres;

class CostCentreWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        d.activate();
        cctest::useYear2024();
    }
    void TearDown() override { core::resetGlobals(); }
    testsupport::FileDossier d{false};
};

// With VELORA_SCREENSHOT set to a folder, the window as opened is saved there for a look.
void screenshot(QWidget& w, const char* name)
{
    const QString dir = qEnvironmentVariable("VELORA_SCREENSHOT");
    if (!dir.isEmpty())
        w.grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

int occurrences(const QString& text, const QString& what) { return text.count(what); }

TEST_F(CostCentreWindows, PostCalculationLayout)
{
    db::Connection c = d.connect();
    cctest::Books b(c);
    NacalculatieKeuze k = cctest::months(2024, 1, 2024, 12);
    auto r = BuildNacalculatie(c, k);
    QString text = r->toPlainText();
    EXPECT_TRUE(text.contains("Huur atelier"));
    EXPECT_TRUE(text.contains("Atelier"));
    EXPECT_TRUE(text.contains("195,00"));          // result of A1: 530 credit less 335 debit
    EXPECT_TRUE(text.contains("120,00"));          // of B2: 200 less 80
    EXPECT_EQ(occurrences(text, "730,00"), 1);     // the grand totals
    EXPECT_GE(r->render().pageCount(), 2);         // a page per cost centre

    k.getotaliseerd = true;
    r = BuildNacalculatie(c, k);
    text = r->toPlainText();
    EXPECT_FALSE(text.contains("Huur atelier"));
    EXPECT_TRUE(text.contains("195,00"));
    EXPECT_EQ(r->render().pageCount(), 1);

    k.kostenplaatsenID = b.b2;                     // one cost centre: no report footer
    text = BuildNacalculatie(c, k)->toPlainText();
    EXPECT_EQ(occurrences(text, "200,00"), 1);
    EXPECT_FALSE(text.contains("Atelier"));
}

TEST_F(CostCentreWindows, ListLayout)
{
    db::Connection c = d.connect();
    cctest::Books b(c);
    LijstKeuze k{QDate(2024, 1, 1), QDate(2024, 12, 31), 0, Selectie::Geen};
    QString text = BuildLijst(c, k)->toPlainText();
    EXPECT_TRUE(text.contains("01-01-2024"));
    EXPECT_TRUE(text.contains("31-12-2024"));
    EXPECT_TRUE(text.contains("635,00"));          // A1: 30 + 242 + 363, each document once
    EXPECT_TRUE(text.contains("574,50"));          // the list: S3 once though under two cost centres
    k.kostenplaatsenID = b.a1;
    text = BuildLijst(c, k)->toPlainText();
    EXPECT_TRUE(text.contains("635,00"));
    EXPECT_FALSE(text.contains("574,50"));
}

TEST_F(CostCentreWindows, ListDialogAndViewerRereads)
{
    db::Connection c = d.connect();
    cctest::Books b(c);
    FrmKostenplaatsen0 f;
    f.show();
    EXPECT_EQ(f.windowTitle(), "Lijst kostenplaatsen");
    EXPECT_EQ(f.TxtVanDatum->text(), "01-01-2024");
    EXPECT_EQ(f.TxtTotDatum->text(), "31-12-2024");
    ASSERT_EQ(f.CmbKostenplaats->count(), 4);
    EXPECT_EQ(f.CmbKostenplaats->currentIndex(), 0);
    EXPECT_EQ(f.CmbKostenplaats->itemText(1), "Atelier");
    EXPECT_EQ(f.CmbSelectie->currentText(), "Geen");
    screenshot(f, "FrmKostenplaatsen0");

    {   // a date that is no date opens nothing
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("Tot datum: geen geldige datum"));
        f.TxtTotDatum->setText(QStringLiteral("31-13-2024"));
        f.CmdOK_Click();
        EXPECT_EQ(f.lastWindow(), nullptr);
    }
    f.TxtTotDatum->setText(QStringLiteral("31-12-2024"));
    {   // F6: the register's choice becomes the entry; nothing chosen leaves it
        ui::ScopedPick<KostenplaatsPick, qint64> pick([&](const KostenplaatsPick&) { return std::optional<qint64>(b.b2); });
        EXPECT_TRUE(ui::sendKey(f.CmbKostenplaats, Qt::Key_F6));
    }
    EXPECT_EQ(f.CmbKostenplaats->currentText(), "Bureau");
    {
        ui::ScopedPick<KostenplaatsPick, qint64> pick([](const KostenplaatsPick&) { return std::optional<qint64>(); });
        ui::sendKey(f.CmbKostenplaats, Qt::Key_F6);
    }
    EXPECT_EQ(f.CmbKostenplaats->currentText(), "Bureau");
    f.CmbSelectie->setCurrentIndex(1);
    f.CmdOK_Click();
    FrmKostenplaatsen1* w = f.lastWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->mKeuze.kostenplaatsenID, b.b2);
    EXPECT_EQ(w->mKeuze.selectie, Selectie::Openstaand);
    ASSERT_NE(w->Report, nullptr);
    EXPECT_EQ(w->Report->data().rows.size(), 2);
    EXPECT_TRUE(f.isVisible());                    // the dialog stays for further lists
    screenshot(*w, "FrmKostenplaatsen1");

    // a new open document on the cost centre shows at the next activation
    b.sale(1, "2024-11", QDate(2024, 11, 5), 7, 10, true, {{"700000", 10, b.b2}});
    w->activate();
    EXPECT_EQ(w->Report->data().rows.size(), 3);
    w->close();
}

TEST_F(CostCentreWindows, PostCalculationDialog)
{
    db::Connection c = d.connect();
    cctest::Books b(c);
    FrmNacalculatie f;
    f.show();
    EXPECT_EQ(f.TxtVanMaand->text(), "01-2024");
    EXPECT_EQ(f.TxtTotMaand->text(), "12-2024");
    ASSERT_EQ(f.CmbKostenplaats->count(), 3);
    EXPECT_EQ(f.CmbKostenplaats->currentIndex(), 0);
    screenshot(f, "FrmNacalculatie");

    // ticking and unticking "Alle kostenplaatsen?" leaves none chosen: OK asks for one
    f.ChkAlleKostenplaatsen->setChecked(true);
    f.ChkAlleKostenplaatsen_Click();
    EXPECT_FALSE(f.CmbKostenplaats->isEnabled());
    {   // no choice while every cost centre is chosen
        ui::ScopedPick<KostenplaatsPick, qint64> pick([&](const KostenplaatsPick&) -> std::optional<qint64> {
            ADD_FAILURE() << "picker opened";
            return b.b2;
        });
        ui::sendKey(f.CmbKostenplaats, Qt::Key_F6);
    }
    f.ChkAlleKostenplaatsen->setChecked(false);
    f.ChkAlleKostenplaatsen_Click();
    EXPECT_TRUE(f.CmbKostenplaats->isEnabled());
    EXPECT_EQ(f.CmbKostenplaats->currentIndex(), -1);
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("Geef eerst een kostenplaats op"));
        f.CmdOK_Click();
        EXPECT_EQ(f.lastWindow(), nullptr);
    }
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("Van maand: geen geldige maand"));
        f.ChkAlleKostenplaatsen->setChecked(true);
        f.ChkAlleKostenplaatsen_Click();
        f.TxtVanMaand->setText(QStringLiteral("13-2024"));
        f.CmdOK_Click();
        EXPECT_EQ(f.lastWindow(), nullptr);
    }
    f.TxtVanMaand->setText(QStringLiteral("10-2024"));
    f.TxtTotMaand->setText(QStringLiteral("10-2024"));
    f.ChkGetotaliseerd->setChecked(true);
    f.CmdOK_Click();
    FrmNacalculatie1* w = f.lastWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->mKeuze.kostenplaatsenID, -1);
    EXPECT_EQ(w->mKeuze.totMaand, QDate(2024, 10, 1));
    EXPECT_TRUE(w->mKeuze.getotaliseerd);
    ASSERT_NE(w->Report, nullptr);
    EXPECT_EQ(w->Report->data().rows.size(), 3);
    screenshot(*w, "FrmNacalculatie1");
    w->close();
}

// Without cost centres the dialog says so and offers no OK; one made meanwhile is there at
// the next activation.
TEST_F(CostCentreWindows, PostCalculationWithoutCostCentres)
{
    db::Connection c = d.connect();
    c.execute(QStringLiteral("DELETE FROM Kostenplaatsen"));
    FrmNacalculatie f;
    f.show();
    EXPECT_EQ(f.StatusBar1->currentMessage(), "Er zijn geen kostenplaatsen");
    EXPECT_FALSE(f.CmdOK->isEnabled());
    EXPECT_TRUE(f.isVisible());
    c.execute(QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES ('N1', 'Nieuw')"));
    f.activate();
    EXPECT_TRUE(f.CmdOK->isEnabled());
    EXPECT_EQ(f.CmbKostenplaats->currentText(), "Nieuw");
    EXPECT_TRUE(f.StatusBar1->currentMessage().isEmpty());
}

} // namespace
