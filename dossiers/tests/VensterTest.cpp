// The password window, the users window and the company data window.
#include "Fixture.h"

#include "core/DossierDatabase.h"
#include "dossiers/CompanyData.h"
#include "dossiers/FrmDossiergegevens.h"
#include "dossiers/FrmGebruikers.h"
#include "dossiers/FrmPaswoorden.h"
#include "dossiers/Users.h"
#include "platform/db/Recordset.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace dossiertest;

// Both sections go through one window in a fixed order: A has no password and B has "Bee". The
// steps share state, so A's unlocking near the top still counts when its new fields are filled in
// much later.
TEST(Paswoorden, ProveTheOldOneTypeTheNewOneTwice)
{
    DataFolder d;
    db::Connection c = d.connect();
    dossiers::StorePaswoord(c, QStringLiteral("PaswoordB"), QStringLiteral("Bee"));

    // On the heap, because a successful OK closes the window and WA_DeleteOnClose then deletes it;
    // an object on the stack would be destroyed twice.
    auto* f = new dossiers::FrmPaswoorden;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    f->activate();
    EXPECT_FALSE(f->CmdOK->isEnabled());
    EXPECT_FALSE(f->TxtNieuwPaswoordA->isEnabled());
    EXPECT_EQ(f->TxtNieuwPaswoordA->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f->TxtBestaandPaswoordA->echoMode(), QLineEdit::Password);

    // Section A has no password: an empty existing field unlocks it.
    f->TxtBestaandPaswoordA_Validate();
    EXPECT_TRUE(f->CmdOK->isEnabled());
    EXPECT_TRUE(f->TxtNieuwPaswoordA2->isEnabled());
    // Section B: a wrong or wrongly cased password keeps it locked; the right one unlocks; wrong again locks.
    for (const char* wrong : {"", "bee", "Bee "}) {
        // The entries cover nothing typed, another case and a trailing space, so a check that
        // trims or folds case would show up here.
        f->TxtBestaandPaswoordB->setText(QString::fromLatin1(wrong));
        f->TxtBestaandPaswoordB_Validate();
        EXPECT_FALSE(f->CmdOK2->isEnabled()) << wrong;
    }
    dossiers::WisMissers(core::g.gstrConnection, {QStringLiteral("PaswoordB")});   // the wait run out
    f->TxtBestaandPaswoordB->setText(QStringLiteral("Bee"));
    f->TxtBestaandPaswoordB_Validate();
    EXPECT_TRUE(f->CmdOK2->isEnabled());
    // Unlocking is not kept once earned: each validation judges the field afresh, so one wrong
    // letter after the right password disables the button again.
    f->TxtBestaandPaswoordB->setText(QStringLiteral("Bef"));
    f->TxtBestaandPaswoordB_Validate();
    EXPECT_FALSE(f->CmdOK2->isEnabled());
    // Called directly, the handler gets past the disabled button, so this shows that it refuses on
    // its own account.
    EXPECT_FALSE(f->CmdOK2_Click());              // a locked section stores nothing

    // Two different new entries: a message, nothing stored, the window stays.
    f->TxtNieuwPaswoordA->setText(QStringLiteral("Alfa"));
    // The entries differ only in the case of the first letter, so the comparison of the two new
    // fields has to be exact.
    f->TxtNieuwPaswoordA2->setText(QStringLiteral("alfa"));
    {
        ui::ScriptedScope s;
        // The answer is queued before the click, since the message is raised and answered inside
        // CmdOK_Click.
        s->expectMessage(ui::Answer::OK, QStringLiteral("De twee nieuwe paswoorden zijn niet gelijk"));
        EXPECT_FALSE(f->CmdOK_Click());
        EXPECT_EQ(s->messages()[0].title, QStringLiteral("Paswoorden"));
    }
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(dossiers::ReadStoredPaswoord(c, QStringLiteral("PaswoordA")).isEmpty());

    // Longer than ten characters: the message titled after the section, nothing stored.
    f->TxtNieuwPaswoordA->setText(QStringLiteral("Alfabetisch"));
    // "Alfabetisch" has 11 characters, one over the limit. Both fields hold the same text, so the
    // check for equal entries passes and the length alone causes the refusal.
    f->TxtNieuwPaswoordA2->setText(QStringLiteral("Alfabetisch"));
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("3163: "));
        EXPECT_FALSE(f->CmdOK_Click());
        // The title tells the two refusals apart: unequal entries are reported under the window's
        // name, a failure while storing under the handler's name.
        EXPECT_EQ(s->messages()[0].title, QStringLiteral("CmdOK_Click"));
    }
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(dossiers::ReadStoredPaswoord(c, QStringLiteral("PaswoordA")).isEmpty());

    f->TxtNieuwPaswoordA->setText(QStringLiteral("Alfa"));
    f->TxtNieuwPaswoordA2->setText(QStringLiteral("Alfa"));
    // The QPointer turns null when the window is destroyed; f itself dangles from then on and must
    // not be used after the events below are sent.
    QPointer<dossiers::FrmPaswoorden> weg(f);
    EXPECT_TRUE(f->CmdOK_Click());
    // Closing only posts the deletion as a DeferredDelete event. No event loop runs here, so
    // without this call the window would still exist and weg would not be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(weg.isNull());                    // one change closes the window

    // The gate now asks the new password.
    {
        ui::ScriptedScope s;
        s->expectModal(answer(QStringLiteral("Alfa")));
        EXPECT_TRUE(dossiers::gPaswoordA());
    }

    // Both new fields empty remove a password: B opens without a prompt.
    dossiers::FrmPaswoorden g;
    g.activate();
    g.TxtBestaandPaswoordB->setText(QStringLiteral("Bee"));
    g.TxtBestaandPaswoordB_Validate();
    // The new fields were left untouched: two empty entries are equal, and storing an empty
    // password is what removes it.
    EXPECT_TRUE(g.CmdOK2_Click());
    // Nothing is scripted in this scope, so gate B has to return true without the help of an
    // answered prompt.
    ui::ScriptedScope s;
    EXPECT_TRUE(dossiers::gPaswoordB());
}

// Real keys, clicks and focus drive this test, where the one above calls the validation itself.
// The new field starts disabled, so leaving the existing field must unlock it in time for Tab to
// land there.
TEST(Paswoorden, TabOutOfTheExistingFieldLeadsTheTypingIntoTheNewOne)
{
    DataFolder d;
    {
        db::Connection c = d.connect();
        dossiers::StorePaswoord(c, QStringLiteral("PaswoordB"), QStringLiteral("Bee"));
    }
    struct Case {
        int section;                          // 0 A, 1 B
        const char* existing;                 // typed before Tab; "" leaves the field untouched
        bool unlocks;
    };
    // The first and last case make the same gesture, Tab out of an untouched field, with opposite
    // results: A has no password, so empty is right; B has one, so empty is wrong.
    const Case cases[] = {{0, "", true}, {1, "Bee", true}, {1, "bee", false}, {1, "", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.section) + k.existing);
        dossiers::FrmPaswoorden f;
        f.show();
        f.activateWindow();
        // Keys below go to QApplication::focusWidget(), which is null while no window of the
        // program is active, so the test stops here if activation fails.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QLineEdit* bestaand = k.section == 0 ? f.TxtBestaandPaswoordA : f.TxtBestaandPaswoordB;
        QLineEdit* nieuw = k.section == 0 ? f.TxtNieuwPaswoordA : f.TxtNieuwPaswoordB;
        QLineEdit* nieuw2 = k.section == 0 ? f.TxtNieuwPaswoordA2 : f.TxtNieuwPaswoordB2;
        bestaand->setFocus();
        QTest::keyClicks(bestaand, QString::fromLatin1(k.existing));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Compares two truths: focus is on the new field exactly when the section unlocks. For
        // "bee" it must be anywhere else.
        EXPECT_EQ(QApplication::focusWidget() == nieuw, k.unlocks);
        // Typed into whatever has the focus, as a user would do without looking; in a locked case
        // none of it may turn up in the new field.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Nieuw"));
        EXPECT_EQ(nieuw->text(), k.unlocks ? QStringLiteral("Nieuw") : QString());
        // A locked case has stored nothing, so it can skip the reset at the end of the loop.
        if (!k.unlocks)
            continue;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), nieuw2);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Nieuw"));
        QTest::mouseClick(k.section == 0 ? f.CmdOK : f.CmdOK2, Qt::LeftButton);
        // This window lacks WA_DeleteOnClose and lives on the stack, so closing only hides it and
        // it can still be asked.
        EXPECT_FALSE(f.isVisible());
        db::Connection c = d.connect();
        EXPECT_TRUE(dossiers::VerifyPaswoord(
            dossiers::ReadStoredPaswoord(c, k.section == 0 ? QStringLiteral("PaswoordA") : QStringLiteral("PaswoordB")),
            QStringLiteral("Nieuw")));
        // Puts back the starting state, A empty and B "Bee". Without it the first case would leave
        // "Nieuw" on A, and the click check after the loop, which unlocks A with an empty field,
        // would fail.
        dossiers::StorePaswoord(c, QStringLiteral("PaswoordA"), QString());
        dossiers::StorePaswoord(c, QStringLiteral("PaswoordB"), QStringLiteral("Bee"));
    }

    // A click from section A into section B stays where it was clicked.
    dossiers::FrmPaswoorden f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.TxtBestaandPaswoordA->setFocus();
    QTest::mouseClick(f.TxtBestaandPaswoordB, Qt::LeftButton);
    // Leaving A's existing field by mouse validates it too, so A unlocks; that must not pull the
    // focus to A's new field, away from the box clicked.
    EXPECT_TRUE(f.CmdOK->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f.TxtBestaandPaswoordB);
}

TEST(Gebruikers, ListedRemovedAndBackOnTheNextStart)
{
    DataFolder d;
    // The id that start-up gave the current user, kept to recognise his row now and to see later
    // that he returns under another one.
    const qint32 ik = core::g.glngGebruikersID;
    ASSERT_NE(ik, 0);
    {
        db::Connection c = d.connect();
        // The doubled quote is SQL escaping: the stored name is KANTOOR\an'na, with one backslash
        // and one apostrophe.
        c.execute(QStringLiteral("INSERT INTO Gebruikers (GebruikerNaam) VALUES ('KANTOOR\\an''na')"));
        // Inserted last but first by name, so finding it selected below proves the sort order
        // rather than the order of entry.
        c.execute(QStringLiteral("INSERT INTO Gebruikers (GebruikerNaam) VALUES ('AAA\\eerste')"));
    }
    dossiers::FrmGebruikers f;
    f.activate();
    // The current user's own row plus the two inserted above.
    ASSERT_EQ(f.lijst().recordCount(), 3);
    EXPECT_EQ(f.TxtGebruikerNaam->text(), QStringLiteral("AAA\\eerste"));   // by name
    EXPECT_FALSE(f.CmdNieuw->isEnabled());
    EXPECT_FALSE(f.CmdOpslaan->isEnabled());

    // No (the default) deletes nothing.
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::No, QStringLiteral("Doorgaan (Uitvoeren)"));
        f.CmdVerwijderen_Click();
        EXPECT_EQ(s->messages()[0].defaultButton, ui::DefaultButton::Second);
        EXPECT_EQ(s->messages()[0].text,
                  QStringLiteral("De gebruiker \"AAA\\eerste\" wordt uit dit dossier verwijderd.\r\nDoorgaan (Uitvoeren)"));
    }
    EXPECT_EQ(f.lijst().recordCount(), 3);

    // The current user removes his own row.
    ASSERT_TRUE(f.selectGebruikersID(ik));
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::Yes);
        f.CmdVerwijderen_Click();
    }
    EXPECT_EQ(f.lijst().recordCount(), 2);
    {
        db::Connection c = d.connect();
        // Read over a separate connection, so the row is gone from the database and not just from
        // the window's list.
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Gebruikers WHERE GebruikersID = ?"), {ik}).toLong(), 0);
    }
    // The last row removed: the new last row is selected.
    f.selectGebruikersID(qint32(db::Connection(core::g.gstrConnection)
                                    .scalar(QStringLiteral("SELECT GebruikersID FROM Gebruikers WHERE GebruikerNaam LIKE 'KANTOOR%'"))
                                    .toLong()));
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::Yes);
        f.CmdVerwijderen_Click();
    }
    EXPECT_EQ(f.TxtGebruikerNaam->text(), QStringLiteral("AAA\\eerste"));

    // The next start adds him again, under a new id.
    core::SetConnectionStrings();
    // SetConnectionStrings stands for the next start: it finds no row for the current user and
    // adds one, whose id becomes the global one.
    EXPECT_NE(core::g.glngGebruikersID, 0);
    EXPECT_NE(core::g.glngGebruikersID, ik);
    // The row was added outside the window, so the list is read again: the one row left plus the
    // new one makes 2.
    f.DataGrid1_Refresh();
    EXPECT_EQ(f.lijst().recordCount(), 2);

    // Deleting from an empty list fails with the window's own kind of message.
    {
        db::Connection c = d.connect();
        c.execute(QStringLiteral("DELETE FROM Gebruikers"));
    }
    f.DataGrid1_Refresh();
    ui::ScriptedScope s;
    // The question comes even when the list is empty, and the failure follows only after Yes, so
    // the two answers are queued in that order.
    s->expectMessage(ui::Answer::Yes);
    s->expectMessage(ui::Answer::OK, QStringLiteral("(3021)"));
    f.CmdVerwijderen_Click();
    // With no row selected there is no name to mention: the sentence about the user drops out and
    // the bare question remains.
    EXPECT_EQ(s->messages()[0].text, QStringLiteral("Doorgaan (Uitvoeren)"));
    EXPECT_EQ(s->messages()[1].title, QStringLiteral("CmdVerwijderen_Click"));
    EXPECT_EQ(s->messages()[1].icon, ui::Icon::Critical);
}

// Nothing stores a name typed into the field, so it takes none that moving on would drop; it
// shows each row's name whole, however long.
TEST(Gebruikers, TheNameFieldShowsTheRowAndTakesNoTyping)
{
    DataFolder d;
    const QString lang = QStringLiteral("BOEKHOUDKANTOOR\\annemie.vandenbroucke");
    {
        db::Connection c = d.connect();
        c.execute(QStringLiteral("INSERT INTO Gebruikers (GebruikerNaam) VALUES (?)"), {lang});
        c.execute(QStringLiteral("INSERT INTO Gebruikers (GebruikerNaam) VALUES ('AAA\\eerste')"));
    }
    dossiers::FrmGebruikers f;
    f.show();
    f.activate();
    ASSERT_EQ(f.TxtGebruikerNaam->text(), QStringLiteral("AAA\\eerste"));
    f.TxtGebruikerNaam->setFocus();
    // Sent straight to the field while it has the focus, so the unchanged text shows that the
    // field itself refuses typing.
    QTest::keyClicks(f.TxtGebruikerNaam, QStringLiteral("xyz"));
    EXPECT_EQ(f.TxtGebruikerNaam->text(), QStringLiteral("AAA\\eerste"));
    EXPECT_TRUE(f.TxtGebruikerNaam->focusPolicy() & Qt::TabFocus);   // still reached, to read or copy
    const qint32 id = qint32(d.connect().scalar(QStringLiteral("SELECT GebruikersID FROM Gebruikers WHERE GebruikerNaam = ?"), {lang}).toLong());
    ASSERT_TRUE(f.selectGebruikersID(id));
    EXPECT_EQ(f.TxtGebruikerNaam->text(), lang);
    // VELORA_SCREENSHOT=<folder>: the screen as the user sees it.
    if (const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT"); !folder.isEmpty()) {
        // Lets pending paint events run first, so the picture shows the row just selected. An
        // ordinary run leaves the variable unset and skips this block.
        QApplication::processEvents();
        f.screen()->grabWindow(0).save(folder + QStringLiteral("/gebruikers.png"));
    }
}

// User ids are numbered per dossier, so one cannot be carried to another. The lookup takes the
// current user's name in the current dossier and returns the id of that name in the main one, or
// 0.
TEST(Gebruikers, IdInTheMainDatabase)
{
    DataFolder d;
    const qint32 inMain = core::g.glngGebruikersID;
    // A further dossier: its own numbering of users.
    const QString map = d.path() + QStringLiteral("/ander");
    QDir().mkpath(map);
    copyTemplate(map + QStringLiteral("/Velora.mdb"));
    {
        db::Connection c(core::kFilePrefix + map + QStringLiteral("/Velora.mdb;"));
        // These rows use up low ids, so the current user gets a different id here than in the main
        // dossier. With equal ids, a lookup that handed back its input would pass unnoticed.
        for (int i = 0; i < 5; ++i)
            c.execute(QStringLiteral("INSERT INTO Gebruikers (GebruikerNaam) VALUES (?)"), {QStringLiteral("X\\%1").arg(i)});
        c.execute(QStringLiteral("INSERT INTO Gebruikers (GebruikerNaam) VALUES ('O''Brien\\x')"));
    }
    // Set before SetConnectionStrings, which derives the current connection from it;
    // gstrConnectionMain keeps pointing at the main dossier.
    core::g.gstrDossierMap = QDir::separator() + QStringLiteral("ander");
    core::SetConnectionStrings();
    EXPECT_NE(core::g.glngGebruikersID, inMain);
    EXPECT_EQ(dossiers::GetgebruikersIdMainDossier(), inMain);

    // A user never seen in the main dossier has no id there; an apostrophe is found like any name.
    const qint32 obrien = qint32(db::Connection(core::g.gstrConnection)
                                     .scalar(QStringLiteral("SELECT GebruikersID FROM Gebruikers WHERE GebruikerNaam = ?"),
                                             {QStringLiteral("O'Brien\\x")})
                                     .toLong());
    // Makes O'Brien the current user; his name exists in this dossier but not yet in the main one.
    core::g.glngGebruikersID = obrien;
    EXPECT_EQ(dossiers::GetgebruikersIdMainDossier(), 0);
    {
        db::Connection m(core::g.gstrConnectionMain);
        m.execute(QStringLiteral("INSERT INTO Gebruikers (GebruikerNaam) VALUES (?)"), {QStringLiteral("O'Brien\\x")});
    }
    EXPECT_NE(dossiers::GetgebruikersIdMainDossier(), 0);
    // Without a current user there is no name to look up, and the result is 0 again.
    core::g.glngGebruikersID = 0;
    EXPECT_EQ(dossiers::GetgebruikersIdMainDossier(), 0);
}

TEST(Dossiergegevens, DigitsTypedAfterAClickIntoTheEmptyVatMaskAreStored)
{
    DataFolder d;
    dossiers::FrmDossiergegevens f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.TxtISOcode->setFocus();
    QTest::keyClicks(f.TxtISOcode, QStringLiteral("BE"));
    // Emptied so that the mask consists of blanks when the click sets it; leftover digits would
    // hide where the typing starts.
    f.TxtBTWnr->clear();
    // The click falls at the right end of the box, past the mask's blanks.
    QTest::mouseClick(f.TxtBTWnr, Qt::LeftButton, {}, QPoint(f.TxtBTWnr->width() - 4, f.TxtBTWnr->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), f.TxtBTWnr);
    EXPECT_EQ(f.TxtBTWnr->inputMask(), QStringLiteral("9999-999-999"));
    // Ten digits without dashes: the mask supplies those, giving 0123-456-789. If the cursor
    // stayed at the right end where the click fell, there would be no blanks left to take them.
    QTest::keyClicks(f.TxtBTWnr, QStringLiteral("0123456789"));
    QTest::mouseClick(f.CmdOK, Qt::LeftButton);
    db::Connection c = d.connect();
    EXPECT_EQ(dossiers::LeesDossiergegevens(c).BTWnr, QStringLiteral("0123-456-789"));
}

TEST(Dossiergegevens, SavedInTheCurrentDossiersFirstRow)
{
    DataFolder d;
    dossiers::FrmDossiergegevens f;
    f.show();
    f.activate();
    EXPECT_EQ(f.TxtDossiernaam->text(), QStringLiteral("Hoofddossier"));
    f.TxtAdres->setText(QStringLiteral("Kerkstraat 1"));
    f.TxtWoonplaats->setText(QStringLiteral("9000 Gent"));
    f.TxtISOcode->setText(QStringLiteral("be"));
    f.TxtBTWnr->setText(QStringLiteral("0123-456-789"));
    // The company's number is emptied while the accountant's is filled in below, so the copy has
    // something to wipe; a copy that skipped empty fields would leave 09 123 45 67 standing.
    f.TxtTelefoonnr->clear();
    f.TxteMail->setText(QStringLiteral("info@firma.be"));
    f.TxtTelefoonnr_Boekhouder->setText(QStringLiteral("09 123 45 67"));
    f.activate();                                 // coming back keeps what was typed
    EXPECT_EQ(f.TxtAdres->text(), QStringLiteral("Kerkstraat 1"));
    // Copies the company's fields to the accountant's within the window, the dossier name becoming
    // the accountant's name. "be" typed above has become "BE" by then.
    f.CmdCopy_Click();
    EXPECT_EQ(f.TxtNaam_Boekhouder->text(), QStringLiteral("Hoofddossier"));
    EXPECT_EQ(f.TxtISOcode_Boekhouder->text(), QStringLiteral("BE"));
    EXPECT_TRUE(f.TxtTelefoonnr_Boekhouder->text().isEmpty());   // an empty company field empties it
    EXPECT_TRUE(f.CmdOK_Click());

    db::Connection c = d.connect();
    const dossiers::Dossiergegevens g = dossiers::LeesDossiergegevens(c);
    EXPECT_EQ(g.Adres, QStringLiteral("Kerkstraat 1"));
    EXPECT_EQ(g.ISOcode, QStringLiteral("BE"));
    EXPECT_EQ(g.BTWnr, QStringLiteral("0123-456-789"));
    EXPECT_EQ(g.Naam_Boekhouder, QStringLiteral("Hoofddossier"));
    EXPECT_EQ(g.Woonplaats_Boekhouder, QStringLiteral("9000 Gent"));
    EXPECT_EQ(g.eMail_Boekhouder, QStringLiteral("info@firma.be"));
    EXPECT_EQ(g.Dossiernaam, QStringLiteral("Hoofddossier"));

    // The VAT box takes the Belgian mask only for "BE" exactly.
    dossiers::FrmDossiergegevens h;
    // A fresh window reads back what was stored, so its country code is "BE" without any typing.
    h.activate();
    h.TxtBTWnr_GotFocus();
    EXPECT_EQ(h.TxtBTWnr->inputMask(), QStringLiteral("9999-999-999"));
    // Leaving the box removes the mask but not the dashes, which are part of the text by now.
    h.TxtBTWnr_LostFocus();
    EXPECT_TRUE(h.TxtBTWnr->inputMask().isEmpty());
    EXPECT_EQ(h.TxtBTWnr->text(), QStringLiteral("0123-456-789"));
    // The accountant's VAT box follows its own country code: "nl" leaves it without a mask
    // although the company's code is still "BE".
    h.TxtISOcode_Boekhouder->setText(QStringLiteral("nl"));
    h.TxtBTWnr_Boekhouder_GotFocus();
    EXPECT_TRUE(h.TxtBTWnr_Boekhouder->inputMask().isEmpty());

    // Annuleren stores nothing; a dossier without a row fails OK with its message.
    h.TxtAdres->setText(QStringLiteral("Elders"));
    h.CmdCancel->click();
    EXPECT_EQ(dossiers::LeesDossiergegevens(c).Adres, QStringLiteral("Kerkstraat 1"));
    c.execute(QStringLiteral("DELETE FROM Dossier"));
    dossiers::FrmDossiergegevens k;
    // Opening on a dossier without a row raises no message, as none is scripted yet; the failure
    // comes at OK.
    k.activate();
    ui::ScriptedScope s;
    s->expectMessage(ui::Answer::OK);
    EXPECT_FALSE(k.CmdOK_Click());
    EXPECT_EQ(s->messages()[0].title, QStringLiteral("CmdOK_Click"));
}
