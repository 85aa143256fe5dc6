// The free-letter editor's hints and deletion question, and the translations window's text label.
#include "correspondence/letters/FrmBrievenEditor.h"
#include "correspondence/reminders/FrmHerinneringsbrievenTeksteditor.h"
#include "correspondence/reminders/Reminders.h"
#include "correspondence/reminders/tests/reminders_bodies.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>

using namespace correspondence;

namespace {

// The base class supplies the connection c and the stored customers the tests rely on, such as
// number 102, Devos.
class Editors : public corrtest::ReminderWorldTest {};

// The number fields tell how to pick while they have the focus; deleting names the letter and
// whom it is for, with No as default.
TEST_F(Editors, LetterHintsAndNamedDelete)
{
    ui::ScriptedScope script;
    FrmBrievenEditor f;
    f.show();
    f.activateWindow();
    QApplication::processEvents();
    f.TxtCode->setText(QStringLiteral("AANMANING"));
    f.TxtKlantenRefnr->setText(QStringLiteral("102"));
    // setText does not emit textEdited, so the signal is sent by hand to make the number count as
    // typed.
    emit f.TxtKlantenRefnr->textEdited(QStringLiteral("102"));
    ASSERT_TRUE(ui::runValidate(f.TxtKlantenRefnr));
    // The letter has to be stored first: the deletion below is checked by the row count going from
    // 1 to 0.
    ASSERT_TRUE(f.CmdOpslaan_Click());

    struct Hint { QLineEdit* field; const char* kind; const char* text; };
    const Hint hints[] = {{f.TxtKlantenRefnr, "Klant", "Geef het nummer in of druk op F6 / 'Kies klantnr'"},
                          {f.TxtLeveranciersRefnr, "Leverancier", "Geef het nummer in of druk op F6 / 'Kies leveranciersnr'"}};
    for (const Hint& h : hints) {
        SCOPED_TRACE(h.kind);
        f.CmbSoort->setCurrentIndex(f.CmbSoort->findText(QString::fromLatin1(h.kind)));
        QApplication::processEvents();
        // Focus is parked on another field first, because setFocus on a field that already has it
        // sends no focus event and would show no hint.
        f.TxtCode->setFocus();
        QApplication::processEvents();
        h.field->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(f.StatusBar1->currentMessage(), QString::fromLatin1(h.text));
        f.TxtCode->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(f.StatusBar1->currentMessage().isEmpty());
    }
    // The loop ends on "Leverancier"; the question below has to name the customer again.
    f.CmbSoort->setCurrentIndex(f.CmbSoort->findText(QStringLiteral("Klant")));

    script->expectMessage(ui::Answer::No, QStringLiteral("De brief AANMANING aan klant 102 Devos wordt verwijderd.\r\nDoorgaan (Uitvoeren)"));
    f.CmdVerwijderen_Click();
    ASSERT_FALSE(script->messages().isEmpty());
    // The second button is No, so pressing Enter without reading does not delete the letter.
    EXPECT_EQ(script->messages().back().defaultButton, ui::DefaultButton::Second);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM Brieven").toLong(), 1);
    // A part of the message is enough to match; the full wording was checked at the first
    // question.
    script->expectMessage(ui::Answer::Yes, QStringLiteral("De brief AANMANING"));
    f.CmdVerwijderen_Click();
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM Brieven").toLong(), 0);
    // Catches a queued question that was never asked, which the row counts alone would not show.
    EXPECT_TRUE(script->allConsumed()) << script->pending().toStdString();
}

// The label above the text names the language chosen; the base language is not offered.
TEST_F(Editors, TranslationLabelNamesTheLanguage)
{
    ui::ScriptedScope script;
    // Adds a language besides the base one, so there is at least one to offer.
    corrtest::put(c, "Talen", {{"Taal", "Duits"}});
    // Stored before the window is activated, so that it has a level to show; its code "A" is
    // checked at the end.
    saveLevel(c, 0, "A", 0, "Eerste herinnering");
    FrmHerinneringsbrievenTeksteditor2 f;
    f.activate();
    QStringList offered;
    for (int i = 0; i < f.LstTalen->count(); ++i)
        offered << f.LstTalen->item(i)->text();
    // The expected number comes from the table, leaving out the base language with TalenID 1, so
    // the test does not depend on how many languages the fixture holds.
    ASSERT_EQ(offered.size(), c.scalar("SELECT COUNT(*) FROM Talen WHERE TalenID <> 1").toLong());
    EXPECT_FALSE(offered.contains(c.scalar("SELECT Taal FROM Talen WHERE TalenID = 1").toString()));
    for (int i = 0; i < f.LstTalen->count(); ++i) {
        // Selecting the row is what updates the label: the row "Duits" must give "Tekst Duits:".
        f.LstTalen->setCurrentRow(i);
        EXPECT_EQ(f.LblInfo1->text(), QStringLiteral("Tekst %1:").arg(offered[i]));
    }
    // Going through the languages must not have moved the window to another level.
    EXPECT_EQ(f.TxtCode->text(), QStringLiteral("A"));

    // Without this variable the test writes no picture.
    const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT");
    if (!folder.isEmpty()) {
        f.show();
        // Lets the pending show and layout events run before the window is grabbed.
        QApplication::processEvents();
        f.grab().save(QDir(folder).filePath(QStringLiteral("vertalingen.png")));
    }
}

} // namespace
