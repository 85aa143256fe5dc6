// The year-end windows offscreen, on a file dossier.
#include "../../ledger/tests/WorkedDossier.h"

#include "platform/ui/ScriptedResponder.h"
#include "reports/yearend/FrmYearEnd.h"
#include "reports/yearend/YearClosing.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// Both hooks reset the process-wide globals, so the current year chosen for one test cannot leak
// into the next.
class YearEndWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first; run after the year is chosen, it could undo that choice.
        core::resetGlobals();
        reporttest::useYear(2024);
    }
    void TearDown() override { core::resetGlobals(); }
    // Saves a picture of the window as a PNG under the given name, in the directory the
    // environment variable names. When the variable is unset or empty it returns before showing
    // the window, so an ordinary run writes nothing.
    static void look(QWidget* win, const char* name)
    {
        const QByteArray dir = qgetenv("VELORA_SCREENSHOT");
        if (dir.isEmpty())
            return;
        win->show();
        // The pending show and layout events have to be handled before the window is grabbed.
        QApplication::processEvents();
        win->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
    }
};

// Reduces the stored flag to 1 or 0, so the tests need not know how a true value is stored.
int afgesloten(db::Connection& c, int jaar)
{
    return c.scalar(QStringLiteral("SELECT Afgesloten FROM Boekjaren WHERE Boekjaar = ?"), {jaar}).toBool() ? 1 : 0;
}

// Without password B the question decides (No its default); with one the password alone, no
// question. Before either, a next year without opening entry is asked about.
TEST_F(YearEndWindows, ClosingAsksThenCloses)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    reporttest::Worked w(c);
    // Entry number 0 of January counts as the opening entry. Without it the question about the
    // next year would come first and the scripted answers below would no longer match.
    w.entry("2024-01", 0);                   // 2024 has its opening entry
    {
        reports::FrmAfsluitenBoekjaar f;
        f.activate();
        ASSERT_EQ(f.List1->count(), 2);
        EXPECT_EQ(f.List1->item(0)->text(), "2023                      -");
        look(&f, "afsluiten");
        f.TxtBoekjaar->setText("2023");
        ui::ScriptedScope s;
        // The answers are scripted before the click, in the order the messages appear: the
        // question, then the notice that follows a No.
        s->expectMessage(ui::Answer::No, "BENT U ZEKER DAT U DIT BOEKJAAR WENST AF TE SLUITEN ?");
        s->expectMessage(ui::Answer::OK, "Dit boekjaar wordt NIET afgesloten");
        f.CmdOK_Click();
        EXPECT_EQ(s->messages().at(0).title, "2023");
        EXPECT_EQ(s->messages().at(0).defaultButton, ui::DefaultButton::Second);
        EXPECT_EQ(afgesloten(c, 2023), 0);
    }
    // The blocks share one dossier and depend on their order: both refusals leave 2023 open, the
    // third block closes it, and the last one needs it closed.
    c.execute(QStringLiteral("UPDATE Dossier SET PaswoordB = 'geheim'"));
    {
        reports::FrmAfsluitenBoekjaar f;
        f.activate();
        f.TxtBoekjaar->setText("2023");
        int asked = 0;
        // Stands in for the password prompt: it counts its calls and refuses. The notice is the
        // only message scripted, so the yes-or-no question must not appear.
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
        // The closing stops at the year typed in; the later year stays open.
        EXPECT_EQ(afgesloten(c, 2024), 0);
    }
    reports::FrmAfsluitenBoekjaar f;
    f.activate();
    f.TxtBoekjaar->setText("2023");
    ui::ScriptedScope s;
    // A year already closed is refused with this message alone, with neither the password stubbed
    // nor a question scripted.
    s->expectMessage(ui::Answer::OK, "Dit boekjaar is reeds afgesloten");
    f.CmdOK_Click();
}

// The opening entry of the next year is made from the books a closing purges: without one the
// closing asks first (No its default), whether the next year lacks the entry or is not defined.
TEST_F(YearEndWindows, ClosingAsksFirstWhenTheNextYearHasNoOpeningEntry)
{
    struct Case {
        int year;
        bool opening2024;                    // 2024 has its opening entry
        std::optional<ui::Answer> asked;     // the question, when it comes
        QString says;                        // what it says of the next year
        bool closed;
    };
    // Row two, for example: 2023 without an opening entry in 2024, answered Yes, goes on to the
    // usual question and ends closed. In the last row the entry of 2024 does not help, because
    // closing 2024 looks at 2025, which the worked dossier does not define.
    const Case cases[] = {
        {2023, false, ui::Answer::No, QStringLiteral("Boekjaar 2024 heeft nog geen beginbalans"), false},
        {2023, false, ui::Answer::Yes, QStringLiteral("Boekjaar 2024 heeft nog geen beginbalans"), true},
        {2023, true, std::nullopt, QString(), true},
        {2024, true, ui::Answer::No, QStringLiteral("Boekjaar 2025 is nog niet gedefinieerd"), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.year) + (k.asked ? " asked" : " not asked"));
        // A new dossier for each row, since a closing purges bookings and sets the flag.
        testsupport::FileDossier d;
        db::Connection c = d.connect();
        reporttest::Worked w(c);
        if (k.opening2024)
            w.entry("2024-01", 0);
        // Checks the state behind the question before the window is used: Missing when the next
        // year exists without its entry, NoNextYear when it is not defined.
        EXPECT_EQ(reports::NextYearOpening(c, k.year), k.asked ? (k.year == 2024 ? reports::NextOpening::NoNextYear
                                                                                 : reports::NextOpening::Missing)
                                                               : reports::NextOpening::Present);
        reports::FrmAfsluitenBoekjaar f;
        f.activate();
        f.TxtBoekjaar->setText(QString::number(k.year));
        ui::ScriptedScope s;
        if (k.asked)
            s->expectMessage(*k.asked, k.says);
        // No password is set here, so this question follows whenever the first one is not asked or
        // is answered Yes.
        if (!k.asked || *k.asked == ui::Answer::Yes)
            s->expectMessage(ui::Answer::Yes, "BENT U ZEKER DAT U DIT BOEKJAAR WENST AF TE SLUITEN ?");
        s->expectMessage(ui::Answer::OK, k.closed ? QStringLiteral("werden afgesloten") : QStringLiteral("wordt NIET afgesloten"));
        f.CmdOK_Click();
        EXPECT_EQ(afgesloten(c, k.year), k.closed ? 1 : 0);
        if (k.asked) {
            const ui::MsgBoxRequest& q = s->messages().first();
            EXPECT_TRUE(q.text.contains(QStringLiteral("menu 'Creatie beginbalans'"))) << q.text.toStdString();
            EXPECT_EQ(q.defaultButton, ui::DefaultButton::Second);
            EXPECT_EQ(q.title, QStringLiteral("Afsluiten boekjaar"));
        }
    }
}

// The year range comes from the dossier's years and starts at the current one, 2024. Choosing 2023
// and the second method must give the FIRST layout, as the file name shows.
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
