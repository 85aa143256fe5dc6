// The windows offscreen: the refusals of the reminder and list dialogs, the messages of the
// letter and level editors, counters surviving a re-activation, and the counter question.
#include "correspondence/letters/FrmAfdrukken.h"
#include "correspondence/letters/FrmBrievenEditor.h"
#include "correspondence/lists/FrmLijsten0.h"
#include "correspondence/lists/FrmLijsten1.h"
#include "correspondence/lists/RangePanel.h"
#include "correspondence/reminders/FrmHerinneringsbrief0.h"
#include "correspondence/reminders/FrmHerinneringsbrief1.h"
#include "correspondence/reminders/FrmHerinneringsbriefStatus.h"
#include "correspondence/reminders/FrmHerinneringsbrievenTeksteditor.h"
#include "correspondence/reminders/tests/reminders_bodies.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ScriptedResponder.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPointer>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>

using namespace correspondence;

namespace {

class Windows : public corrtest::ReminderWorldTest {};

TEST_F(Windows, ReminderDialogRefusesWhatItCannotRead)
{
    struct Case { const char* name; QLineEdit* FrmHerinneringsbrief0::*field; const char* text; const char* message; };
    const Case cases[] = {
        {"day bound", &FrmHerinneringsbrief0::TxtDagenGroterDan, "30 dagen", "geheel aantal dagen"},
        {"upper day bound", &FrmHerinneringsbrief0::TxtDagenKleinerDan, "tien", "geheel aantal dagen"},
        {"top margin", &FrmHerinneringsbrief0::TxtTopMargin, "veel", "Bovenmarge"},
        {"costs", &FrmHerinneringsbrief0::TxtAdministratiekosten, "12 euro", "Administratiekosten"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ui::ScriptedScope script;
        FrmHerinneringsbrief0 f;
        f.activate();
        (f.*k.field)->setText(QString::fromUtf8(k.text));
        script->expectMessage(ui::Answer::OK, QString::fromUtf8(k.message));
        EXPECT_EQ(f.CmdOK_Click(), nullptr);
    }
    {
        ui::ScriptedScope script;
        FrmHerinneringsbrief0 f;
        f.activate();
        f.range->CmbSortering->setCurrentIndex(1);
        f.range->CmbSortering_Change();
        f.range->TxtTotRefnr->setText(QStringLiteral("x"));
        script->expectMessage(ui::Answer::OK, QStringLiteral("Tot nr"));
        EXPECT_EQ(f.CmdOK_Click(), nullptr);
    }
    // Accepted: the viewer gets the choices and the costs are kept as typed for the next dialog.
    ui::ScriptedScope script;
    FrmHerinneringsbrief0 f;
    f.activate();
    f.TxtAdministratiekosten->setText(QStringLiteral("12,50"));
    f.TxtDagenGroterDan->setText(QStringLiteral("30"));
    f.ChkBriefhoofding->setChecked(false);
    // Without level texts the dialog says so once, opens no empty preview and keeps the choices.
    script->expectMessage(ui::Answer::OK, kNoReminderText);
    EXPECT_EQ(f.CmdOK_Click(), nullptr);
    EXPECT_EQ(f.TxtAdministratiekosten->text(), "12,50");
    f.ChkBriefhoofding->setChecked(true);
    script->expectMessage(ui::Answer::OK, kNoLetterhead);   // the letterhead is asked first
    EXPECT_EQ(f.CmdOK_Click(), nullptr);
    f.ChkBriefhoofding->setChecked(false);
    saveLevel(c, 0, "A", 0, "Eerste");
    saveLevel(c, 0, "B", 1, "Tweede");
    saveLevel(c, 0, "C", 2, "Derde");
    FrmHerinneringsbrief1* w = f.CmdOK_Click();
    ASSERT_NE(w, nullptr);
    EXPECT_DOUBLE_EQ(w->request.mdblAdministratiekosten, 12.5);
    EXPECT_EQ(w->request.mstrDagenGroterDan, "30");
    EXPECT_EQ(w->request.mintPlaatsNAW, 1);
    EXPECT_EQ(settings::getSetting("Database", "dblRappelkosten"), "12,50");
    FrmHerinneringsbrief0 again;
    again.activate();
    EXPECT_EQ(again.TxtAdministratiekosten->text(), "12,50");
    w->hide();
    w->deleteLater();
}

// A run that cannot make its letters (a document at a level without text) says so once, at its
// first activation, and goes; it never asks to raise counters for letters it did not make.
TEST_F(Windows, ARunWithoutLettersSaysSoOnceAndRaisesNothing)
{
    saveLevel(c, 0, "A", 0, "Eerste");             // no text for the documents at 1 and 2
    ReminderRequest r;
    r.mstrTotNaam = "Z";
    r.mlngTalenID = 1;
    ui::ScriptedScope script;
    auto* w = new FrmHerinneringsbrief1;
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<FrmHerinneringsbrief1> alive(w);
    w->request = r;
    script->expectMessage(ui::Answer::OK, kNoReminderText);
    w->activate();
    EXPECT_FALSE(w->built());
    w->activate();                                  // a second activation repeats nothing
    EXPECT_EQ(script->messages().size(), 1);
    for (int i = 0; i < 3 && alive; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(alive.isNull());                    // closed without the counter question
    EXPECT_EQ(script->messages().size(), 1);
    EXPECT_EQ(corrtest::counterOf(c, rw.doc[3]), 0);

    // Letters made for no document: closing asks nothing either.
    r.mstrTotNaam = "A";
    FrmHerinneringsbrief1 none;
    none.request = r;
    none.activate();
    ASSERT_TRUE(none.built());
    EXPECT_TRUE(none.documents().isEmpty());
    EXPECT_TRUE(none.unload());
    EXPECT_EQ(script->messages().size(), 1);
}

// The counter question at every close: No raises nothing, Yes raises once; a second window
// built on the same counters is refused and stays open.
TEST_F(Windows, CounterQuestionRaisesOnce)
{
    saveLevel(c, 0, "A", 0, "Eerste");
    saveLevel(c, 0, "C", 2, "Derde");
    saveLevel(c, 0, "B", 1, "Tweede");
    ReminderRequest r;
    r.mstrTotNaam = "Z";
    r.mlngTalenID = 1;
    r.mstrDagenGroterDan = "30";
    ui::ScriptedScope script;
    auto open = [&] {
        auto* w = new FrmHerinneringsbrief1;
        w->request = r;
        w->activate();
        EXPECT_TRUE(w->built());
        return w;
    };
    std::unique_ptr<FrmHerinneringsbrief1> cancelled(open());
    script->expectMessage(ui::Answer::No, QStringLiteral("verhogen"));
    EXPECT_TRUE(cancelled->unload());
    EXPECT_EQ(corrtest::counterOf(c, rw.doc[3]), 0);
    std::unique_ptr<FrmHerinneringsbrief1> first(open()), second(open());
    script->expectMessage(ui::Answer::Yes, QStringLiteral("verhogen"));
    EXPECT_TRUE(first->unload());
    script->expectMessage(ui::Answer::Yes, QStringLiteral("verhogen"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("intussen gewijzigd"));
    EXPECT_FALSE(second->unload());
    EXPECT_EQ(corrtest::counterOf(c, rw.doc[3]), 1);
    EXPECT_EQ(corrtest::counterOf(c, rw.doc[8]), 3);
    script->expectMessage(ui::Answer::No, QStringLiteral("verhogen"));
    EXPECT_TRUE(second->unload());
}

TEST_F(Windows, CountersSurviveReactivationAndSortChoice)
{
    ui::ScriptedScope script;
    FrmHerinneringsbriefStatus f;
    f.activate();
    ASSERT_GT(f.Datagrid1->rowCount(), 0);
    f.Datagrid1->item(0, 6)->setText(QStringLiteral("2"));
    f.activate();
    EXPECT_EQ(f.Datagrid1->item(0, 6)->text(), "2");
    script->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
    f.setSort(2);
    EXPECT_EQ(f.sortMode(), 2);
    EXPECT_EQ(corrtest::counterOf(c, rw.doc[9]), 2);     // the newest document, first in number order
    EXPECT_TRUE(f.changes().isEmpty());
}

// The search stands on the first listed document at most the typed number (newest first) or
// the first customer at or after the typed name; on the last row when none is; a number it
// cannot read leaves the first row.
TEST_F(Windows, CounterSearchByNumberAndByName)
{
    ui::ScriptedScope script;
    FrmHerinneringsbriefStatus f;
    f.activate();
    auto shownNumber = [&] { return f.Datagrid1->item(f.Datagrid1->currentRow(), 0)->text(); };
    auto shownName = [&] { return f.Datagrid1->item(f.Datagrid1->currentRow(), 2)->text(); };
    ASSERT_EQ(f.Datagrid1->rowCount(), 7);          // 9, 8, 6, 4, 3, 2, 1
    struct Case { int sort; const char* typed; const char* prompt; const char* number; const char* name; };
    const Case cases[] = {
        {1, "5", "Op te zoeken factuurnr:", "4", nullptr},
        {1, "9", "Op te zoeken factuurnr:", "9", nullptr},
        {1, "0", "Op te zoeken factuurnr:", "1", nullptr},               // below every number: the last row
        {2, "de Vries", "Op te zoeken naam:", "1", "de Vries"},
        {2, "devp", "Op te zoeken naam:", "1", "de Vries"},
        {2, "a", "Op te zoeken naam:", "8", "Devos"},
        {2, "zz", "Op te zoeken naam:", "9", nullptr},                   // after every name: the last row
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        if (f.sortMode() != k.sort)
            f.setSort(k.sort);
        f.Datagrid1->setCurrentCell(3, 6);
        script->expectInput(QString::fromUtf8(k.typed), QString::fromUtf8(k.prompt));
        f.MnuZoeken_Click();
        EXPECT_EQ(shownNumber(), QString::fromUtf8(k.number));
        if (k.name) {
            EXPECT_EQ(shownName(), QString::fromUtf8(k.name));
        }
    }
    f.setSort(1);
    f.Datagrid1->setCurrentCell(3, 6);
    script->expectInput(QStringLiteral("x"), QStringLiteral("factuurnr"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("13"));
    f.MnuZoeken_Click();
    EXPECT_EQ(f.Datagrid1->currentRow(), 0);
    EXPECT_EQ(script->messages().last().title, QStringLiteral("MnuZoeken_Click"));
    // Cancel and an empty answer leave the row where it is.
    for (const std::optional<QString>& a : {std::optional<QString>(), std::optional<QString>(QString())}) {
        f.Datagrid1->setCurrentCell(3, 6);
        script->expectInput(a, QStringLiteral("factuurnr"));
        f.MnuZoeken_Click();
        EXPECT_EQ(f.Datagrid1->currentRow(), 3);
    }
}

TEST_F(Windows, LevelEditorMessages)
{
    ui::ScriptedScope script;
    FrmHerinneringsbrievenTeksteditor f;
    f.activate();
    EXPECT_TRUE(f.newPending());                        // an empty list starts a new level
    f.TxtCode->setText(QStringLiteral("eerste"));
    f.TxtStatusHerinneringsbrief->setText(QStringLiteral("3"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Foutieve invoer"));
    EXPECT_FALSE(f.CmdOpslaan_Click());
    for (int counter = 0; counter < 3; ++counter) {
        if (counter > 0)
            f.CmdNieuw_Click();
        f.TxtCode->setText(QStringLiteral("niveau%1").arg(counter));
        f.TxtStatusHerinneringsbrief->setText(QString::number(counter));
        EXPECT_TRUE(f.CmdOpslaan_Click());
    }
    EXPECT_EQ(f.levelCount(), 3);
    script->expectMessage(ui::Answer::OK, kMaxLevels);
    f.CmdNieuw_Click();
    EXPECT_FALSE(f.newPending());
    // A typed change refused at closing keeps the window.
    f.TxtCode->setText(QString());
    script->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Vul documentcode in"));
    EXPECT_FALSE(f.unload());
}

// The counter field holds exactly 0, 1 or 2 when it is left.
TEST_F(Windows, LevelEditorCounterField)
{
    ui::ScriptedScope script;
    FrmHerinneringsbrievenTeksteditor f;
    f.activate();
    struct Case { const char* typed; bool ok; };
    const Case cases[] = {{"0", true}, {"1", true}, {"2", true}, {"3", false}, {"01", false},
                          {" 1", false}, {"1 ", false}, {"", false}, {"-1", false}, {"a", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        f.TxtStatusHerinneringsbrief->setText(QString::fromLatin1(k.typed));
        if (!k.ok)
            script->expectMessage(ui::Answer::OK, QStringLiteral("Foutieve invoer"));
        EXPECT_EQ(ui::runValidate(f.TxtStatusHerinneringsbrief), k.ok);
        if (!k.ok) {
            EXPECT_EQ(script->messages().last().title, QStringLiteral("Status"));
        }
    }
}

// The delete question names the level and its texts, Nee first; Nee keeps it. The row after
// it becomes current, the last row when it was the last; the only level gone, a new one starts.
TEST_F(Windows, LevelEditorDeleteNamesTheLevel)
{
    const qint64 a = saveLevel(c, 0, "eerste", 0, "Eerste");
    saveLevel(c, 0, "tweede", 1, "Tweede");
    saveTranslation(c, a, rw.w.frans, "Premier");
    ui::ScriptedScope script;
    FrmHerinneringsbrievenTeksteditor f;
    f.activate();
    ASSERT_EQ(f.levelCount(), 2);
    f.DataGrid1->setCurrentRow(0);
    script->expectMessage(ui::Answer::No, QStringLiteral("De herinneringsbrief EERSTE (teller 0) wordt verwijderd, met zijn teksten in "
                                                         "2 talen.\r\nDoorgaan (Uitvoeren)"));
    f.CmdVerwijderen_Click();
    EXPECT_EQ(script->messages().last().title, QStringLiteral("Verwijderen"));
    EXPECT_EQ(script->messages().last().defaultButton, ui::DefaultButton::Second);
    EXPECT_EQ(f.levelCount(), 2);
    script->expectMessage(ui::Answer::Yes, QStringLiteral("EERSTE"));
    f.CmdVerwijderen_Click();
    EXPECT_EQ(f.levelCount(), 1);
    EXPECT_EQ(f.TxtCode->text(), "TWEEDE");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM HerinneringsbrievenTeksten WHERE HerinneringsbrievenID = ?", {a}).toLong(), 0);
    script->expectMessage(ui::Answer::Yes, QStringLiteral("TWEEDE (teller 1) wordt verwijderd, met zijn tekst in 1 taal."));
    f.CmdVerwijderen_Click();
    EXPECT_EQ(f.levelCount(), 0);
    EXPECT_TRUE(f.newPending());
}

// Each showing starts ticked and on the right; only OK confirms, the close box never does.
TEST_F(Windows, LetterPrintOptions)
{
    {
        FrmAfdrukken f;
        EXPECT_EQ(f.windowTitle(), "Afdrukken");
        EXPECT_TRUE(f.ChkFaxnr->isChecked());
        EXPECT_TRUE(f.ChkBriefhoofding->isChecked());
        EXPECT_EQ(f.CmbPlaatsNAW->currentText(), "Rechts");
        EXPECT_EQ(f.CmbPlaatsNAW->toolTip(), "NAW gegevens zijn: Naam, Adres, Woonplaats (van de klant)");
        f.ChkFaxnr->setChecked(false);
        f.CmbPlaatsNAW->setCurrentIndex(0);
        f.CmdOK_Click();
        EXPECT_TRUE(f.mblnOK);
        EXPECT_FALSE(f.mblnFaxnr);
        EXPECT_TRUE(f.mblnBriefhoofding);
        EXPECT_EQ(f.mintPlaatsNAW, 0);
    }
    FrmAfdrukken again;
    EXPECT_TRUE(again.ChkFaxnr->isChecked());
    EXPECT_EQ(again.CmbPlaatsNAW->currentIndex(), 1);
    again.show();
    again.close();
    EXPECT_FALSE(again.mblnOK);
}

TEST_F(Windows, LetterEditorMessagesAndRefusedClose)
{
    ui::ScriptedScope script;
    FrmBrievenEditor f;
    f.activate();
    EXPECT_TRUE(f.newPending());
    EXPECT_EQ(f.CmbSoort->currentText(), "Klant");
    script->expectMessage(ui::Answer::OK, QStringLiteral("Code: niet leeg"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Klant: niet leeg"));
    EXPECT_FALSE(f.CmdOpslaan_Click());
    f.TxtCode->setText(QStringLiteral("BRIEF"));
    script->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Klant: niet leeg"));
    EXPECT_FALSE(f.unload());
    EXPECT_EQ(f.TxtCode->text(), "BRIEF");
    // A typed number that no customer has keeps the focus; a known one fills the name.
    f.TxtKlantenRefnr->setText(QStringLiteral("999"));
    emit f.TxtKlantenRefnr->textEdited(QStringLiteral("999"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Refnr: niet gedefinieerd"));
    EXPECT_FALSE(ui::runValidate(f.TxtKlantenRefnr));
    f.TxtKlantenRefnr->setText(QStringLiteral("102"));
    emit f.TxtKlantenRefnr->textEdited(QStringLiteral("102"));
    EXPECT_TRUE(ui::runValidate(f.TxtKlantenRefnr));
    EXPECT_EQ(f.TxtKlantenNaam->text(), "Devos");
    EXPECT_TRUE(f.CmdOpslaan_Click());
    EXPECT_EQ(c.scalar("SELECT KlantenID FROM Brieven WHERE Code = 'BRIEF'").toLong(), rw.w.devos);
}

TEST_F(Windows, ListDialogRefusesANumberBound)
{
    ui::ScriptedScope script;
    FrmLijsten0 f;
    f.activate();
    EXPECT_EQ(f.windowTitle(), "Klanten - lijsten");
    f.range->CmbSortering->setCurrentIndex(1);
    f.range->CmbSortering_Change();
    EXPECT_FALSE(f.range->TxtVanNaam->isEnabled());
    f.range->TxtVanRefnr->setText(QString());
    script->expectMessage(ui::Answer::OK, QStringLiteral("gehele getallen"));
    EXPECT_EQ(f.CmdOK_Click(), nullptr);
    f.range->TxtVanRefnr->setText(QStringLiteral("1"));
    f.TxtStatus->setText(QStringLiteral("x"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Status"));
    EXPECT_EQ(f.CmdOK_Click(), nullptr);
    f.TxtStatus->clear();
    FrmLijsten1* w = f.CmdOK_Click();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->mlngTotRefnr, 99999);
    EXPECT_TRUE(w->mstrVanNaam.isEmpty());
    w->activate();
    ASSERT_TRUE(w->Report);
    EXPECT_TRUE(w->Report->toPlainText().contains("Korte lijst klanten"));
    w->deleteLater();
}

} // namespace

#include "correspondence/letters/FrmBriefhoofding.h"
#include "correspondence/mailing/FrmMailings.h"

#include <QDir>

namespace {

// With VELORA_SCREENSHOT set to a folder, the dialogs at their opening size as PNG files there.
TEST_F(Windows, Screenshots)
{
    const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT");
    if (folder.isEmpty())
        return;
    ui::ScriptedScope script(false);
    auto snap = [&](ui::Form* f, const char* name) {
        f->show();
        f->activate();
        f->grab().save(QDir(folder).filePath(QString::fromLatin1(name) + ".png"));
        f->hide();
    };
    FrmHerinneringsbrief0 a;
    snap(&a, "herinneringsbrief0");
    FrmLijsten0 b;
    snap(&b, "lijsten0");
    FrmMailings m;
    snap(&m, "mailings");
    FrmBrievenEditor e;
    snap(&e, "brieven");
    FrmBriefhoofding h;
    snap(&h, "briefhoofding");
    FrmHerinneringsbriefStatus s;
    snap(&s, "status");
    saveLevel(c, 0, "eerste", 0, "Wij stellen vast dat onderstaande facturen nog openstaan.");
    saveLevel(c, 0, "derde", 2, "Laatste herinnering & aanmaning <dringend>.");
    FrmHerinneringsbrievenTeksteditor t;
    snap(&t, "teksteditor");
    FrmAfdrukken o;
    snap(&o, "afdrukken");
    FrmHerinneringsbrief1 letters;
    letters.request.mstrTotNaam = "Z";
    letters.request.mlngTalenID = 1;
    letters.request.mstrDagenGroterDan = "30";
    letters.request.mdblAdministratiekosten = 12.5;
    letters.resize(900, 700);
    snap(&letters, "herinneringsbrief1");
}

} // namespace
