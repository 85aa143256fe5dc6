// The year-end windows offscreen, on a file dossier.
#include "../../ledger/tests/WorkedDossier.h"

#include "platform/ui/ScriptedResponder.h"
#include "reports/yearend/FrmYearEnd.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

class YearEndWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        reporttest::useYear(2024);
    }
    void TearDown() override { core::resetGlobals(); }
    static void look(QWidget* win, const char* name)
    {
        const QByteArray dir = qgetenv("VELORA_SCREENSHOT");
        if (dir.isEmpty())
            return;
        win->show();
        QApplication::processEvents();
        win->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
    }
};

int afgesloten(db::Connection& c, int jaar)
{
    return c.scalar(QStringLiteral("SELECT Afgesloten FROM Boekjaren WHERE Boekjaar = ?"), {jaar}).toBool() ? 1 : 0;
}

// Without password B the question decides; with one the password alone, no question.
TEST_F(YearEndWindows, ClosingAsksThenCloses)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    reporttest::Worked w(c);
    {
        reports::FrmAfsluitenBoekjaar f;
        f.activate();
        ASSERT_EQ(f.List1->count(), 2);
        EXPECT_EQ(f.List1->item(0)->text(), "2023                      -");
        look(&f, "afsluiten");
        f.TxtBoekjaar->setText("2023");
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::No, "BENT U ZEKER DAT U DIT BOEKJAAR WENST AF TE SLUITEN ?");
        s->expectMessage(ui::Answer::OK, "Dit boekjaar wordt NIET afgesloten");
        f.CmdOK_Click();
        EXPECT_EQ(s->messages().at(0).title, "2023");
        EXPECT_EQ(s->messages().at(0).defaultButton, ui::DefaultButton::First);
        EXPECT_EQ(afgesloten(c, 2023), 0);
    }
    c.execute(QStringLiteral("UPDATE Dossier SET PaswoordB = 'geheim'"));
    {
        reports::FrmAfsluitenBoekjaar f;
        f.activate();
        f.TxtBoekjaar->setText("2023");
        int asked = 0;
        f.gPaswoordB = [&] { ++asked; return false; };
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, "Dit boekjaar wordt NIET afgesloten");
        f.CmdOK_Click();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(afgesloten(c, 2023), 0);
    }
    {
        reports::FrmAfsluitenBoekjaar f;
        f.activate();
        f.TxtBoekjaar->setText("2023");
        f.gPaswoordB = [] { return true; };
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, "Boekjaar 2023 en voorgaande boekjaren werden afgesloten");
        f.CmdOK_Click();
        EXPECT_EQ(afgesloten(c, 2023), 1);
        EXPECT_EQ(afgesloten(c, 2024), 0);
    }
    reports::FrmAfsluitenBoekjaar f;
    f.activate();
    f.TxtBoekjaar->setText("2023");
    ui::ScriptedScope s;
    s->expectMessage(ui::Answer::OK, "Dit boekjaar is reeds afgesloten");
    f.CmdOK_Click();
}

TEST_F(YearEndWindows, ExportWritesIntoTheDossierFolder)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    reporttest::Worked w(c);
    reports::FrmExportJARVO f;
    f.activate();
    EXPECT_EQ(f.UpDown1->minimum(), 2023);
    EXPECT_EQ(f.UpDown1->maximum(), 2024);
    EXPECT_EQ(f.UpDown1->value(), 2024);
    look(&f, "export");
    f.UpDown1->setValue(2023);
    f.CmbMethode->setCurrentIndex(1);
    ui::ScriptedScope s;
    s->expectMessage(ui::Answer::OK, "Het bestand  'FIRST.txt' is aangemaakt in de map Velora.");
    f.CmdOK_Click();
    EXPECT_TRUE(QFile::exists(d.file("FIRST.txt")));
}

} // namespace
