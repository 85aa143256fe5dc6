// Both register windows, offscreen: the save checks, the counter, pending input on close and
// reloads, the kept language, masks on focus and the pick dialogs; on a file dossier, and from
// tests/pg on a server one.
#include "PartyCases.h"

#include "core/Globals.h"
#include "core/PartyNumbers.h"
#include "correspondence/lists/FrmLijsten1.h"
#include "masterdata/FrmBTWsysteem_Inkoop.h"
#include "masterdata/FrmGemeenten.h"
#include "masterdata/FrmLanden.h"
#include "parties/customers/FrmKlanten.h"
#include "parties/openitems/FrmAfdrukkenRekeningen3.h"
#include "parties/suppliers/FrmLeveranciers.h"
#include "parties/suppliers/FrmLeveranciersGroepen.h"
#include "platform/ui/Form.h"
#include "platform/ui/Picker.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/Engines.h"
#include "tests/support/FreshDossier.h"
#include "tests/support/Sums.h"
#include "tests/support/Workstation.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMap>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <algorithm>
#include <functional>
#include <tuple>
#include <gtest/gtest.h>

VELORA_ON_BOTH_ENGINES();

using namespace partytest;
using parties::PartyForm;

namespace {

QStringList texts(const ui::ScriptedResponder& s)
{
    QStringList out;
    for (const auto& m : s.messages())
        out << m.text;
    return out;
}

// VELORA_SCREENSHOT=<folder> keeps a picture of the window as the test leaves it.
void keepPicture(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT");
    if (folder.isEmpty())
        return;
    w->show();
    QApplication::processEvents();
    w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void focus(QWidget* w, QEvent::Type t)
{
    QFocusEvent e(t, Qt::OtherFocusReason);
    QApplication::sendEvent(w, &e);
}

// A fresh dossier of the engine under test, opened as the program opens it.
template <class Base>
class OnDossier : public testsupport::FreshDossier<Base> {
protected:
    db::Connection connect() override { return core::OpenDossier(); }
};

class Windows : public OnDossier<::testing::TestWithParam<Kind>> {
protected:
    void SetUp() override
    {
        OnDossier::SetUp();
        const auto& r = parties::reg(k());
        c.execute(QStringLiteral("UPDATE ParametersBoekhouding SET %1 = 57").arg(r.counter));
        addParty(c, k(), 10, "Bestaande Partij", "ISOcode, BTWnr", {"BE", "0123-456-749"});
    }
    void TearDown() override
    {
        form.reset();
        OnDossier::TearDown();
    }
    Kind k() const { return GetParam(); }
    std::unique_ptr<PartyForm> make()
    {
        if (k() == Kind::Klant)
            return std::make_unique<parties::FrmKlanten>();
        return std::make_unique<parties::FrmLeveranciers>();
    }
    PartyForm& open()
    {
        form = make();
        form->activate();
        return *form;
    }
    qint64 counter() { return parties::readCounter(c, k()); }
    qint64 count() { return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(parties::reg(k()).table)).toLong(); }
    void type(const char* name, const QString& text) { form->field(QString::fromLatin1(name))->setText(text); }
    bool selectRefnr(int n)
    {
        db::Recordset r = form->list().clone();
        return r.find(QStringLiteral("Refnr = %1").arg(n)) && form->selectRow(r.absolutePosition() - 1);
    }
    // Enters a box, types and leaves it; a refusal must be "Niet gedefinieerd" under the title.
    bool typeAndLeave(ui::ScriptedResponder& script, QLineEdit* box, const QString& typed, bool accepted,
                      const QString& title)
    {
        focus(box, QEvent::FocusIn);
        box->setText(typed);
        if (!accepted)
            script.expectMessage(ui::Answer::OK, "Niet gedefinieerd");
        const bool left = ui::runValidate(box);
        if (!accepted) {
            EXPECT_EQ(script.messages().last().title, title);
        }
        return left;
    }

    std::unique_ptr<PartyForm> form;
};

// A VAT code, VAT system or account picked in the window and deleted on another workstation
// before the save: refused in the rule's words, nothing stored, every field as typed.
TEST_P(Windows, ARowPickedAndDeletedMeanwhileIsRefusedAndTheInputKept)
{
    struct Case {
        const char* label;
        QString table, insert;
        const char* noun;
    };
    QVector<Case> cases{{"LblRekeningenID", "Rekeningen", "INSERT INTO Rekeningen (Rekeningnr, Omschrijving, Domein) VALUES ('707070', 'Weg', 0)",
                         "De rekening"}};
    if (k() == Kind::Klant)
        cases << Case{"LblBTWcodes_VerkoopID", "BTWcodes_Verkoop", "INSERT INTO BTWcodes_Verkoop (BTWcode) VALUES ('WG')", "De BTW-code"};
    else
        cases << Case{"LblBTWcodes_InkoopID", "BTWcodes_Inkoop", "INSERT INTO BTWcodes_Inkoop (BTWcode) VALUES ('WG')", "De BTW-code"}
              << Case{"LblBTWsysteem_InkoopID", "BTWsysteem_Inkoop", "INSERT INTO BTWsysteem_Inkoop (BTWsysteemCode) VALUES ('WG')",
                      "Het BTW-stelsel"};
    const auto& r = parties::reg(k());
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.label);
        const qint64 row = c.insertReturningKey(cs.insert, {}, cs.table + "ID");
        ui::ScriptedScope script;
        PartyForm& f = open();
        ASSERT_TRUE(selectRefnr(10));
        type("TxtNaam", "Getypte naam");
        f.keyLabel(QString::fromLatin1(cs.label))->setText(QString::number(row));
        c.execute(QStringLiteral("DELETE FROM %1 WHERE %1ID = ?").arg(cs.table), {row});
        script->expectMessage(ui::Answer::OK, QString::fromLatin1(cs.noun)
                                                  + " werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen.");
        EXPECT_FALSE(f.CmdOpslaan_Click());
        EXPECT_EQ(script->messages().last().title, "CmdOpslaan_Click");
        EXPECT_EQ(f.field("TxtNaam")->text(), "Getypte naam");
        EXPECT_EQ(f.keyLabel(QString::fromLatin1(cs.label))->text(), QString::number(row));
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT Naam FROM %1 WHERE Refnr = 10").arg(r.table)).toString(), "Bestaande Partij");
        form.reset();
    }
}

TEST_P(Windows, SaveChecksShowInOrderAndNothingIsStored)
{
    ui::ScriptedScope script;
    PartyForm& f = open();
    const qint64 before = count();
    f.CmdNieuw_Click();
    type("TxtRefnr", "");
    type("TxtNaam", "");
    type("TxtIBAN", "BE71096123456769");
    for (int i = 0; i < 3; ++i)
        script->expectMessage(ui::Answer::OK);
    EXPECT_FALSE(f.CmdOpslaan_Click());
    EXPECT_EQ(texts(script.script()), QStringList({"Nr: niet leeg en numerisch", "Naam: niet leeg", "Vul zowel IBAN als BIC in"}));
    for (const auto& m : script->messages())
        EXPECT_EQ(m.title, "Opslaan");
    EXPECT_EQ(count(), before);
    EXPECT_TRUE(f.mblnNieuw);                       // what was typed stays
    EXPECT_EQ(f.field("TxtIBAN")->text(), "BE71096123456769");

    // a number another party holds is refused too
    type("TxtRefnr", "10");
    type("TxtNaam", "Tweede");
    type("TxtIBAN", "");
    script->expectMessage(ui::Answer::OK, "heeft dit nummer al");
    EXPECT_FALSE(f.CmdOpslaan_Click());
    type("TxtRefnr", "57");
    EXPECT_TRUE(f.CmdOpslaan_Click());
    EXPECT_EQ(count(), before + 1);
    EXPECT_FALSE(f.mblnNieuw);
    EXPECT_EQ(f.list().value("Refnr").toLong(), 57);     // the saved party is current
    EXPECT_EQ(f.current().value("LandCode").toString(), "B");   // the proposed country was stored
}

// Another program stores the typed number without the rule's lock and commits while the save
// writes: the save meets the table's key (on a file dossier it waits for that write and its check
// sees the number) and refuses as its check does; nothing stored, the typed party stays.
TEST_P(Windows, ANumberStoredMeanwhileWithoutTheLockIsRefusedAndTheTypedPartyStays)
{
    ui::ScriptedScope script;
    const auto& r = parties::reg(k());
    auto holding = [&] {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Refnr = 58").arg(r.table)).toLong();
    };
    testsupport::Workstation other([&](testsupport::Workstation::Side& side) {
        db::Connection own = core::OpenDossier();
        db::Transaction t(own);
        own.execute(QStringLiteral("INSERT INTO %1 (Refnr, Naam) VALUES (58, 'Ander programma')").arg(r.table));
        side.tell(1);
        side.waitForGo();
        db::Connection watch = core::OpenDossier();
        testsupport::untilASessionWaits(watch);
        t.commit();
        return 0;
    });
    PartyForm& f = open();
    f.CmdNieuw_Click();
    type("TxtRefnr", "58");
    type("TxtNaam", "Getypt");
    ASSERT_TRUE(other.go());
    ASSERT_EQ(other.heard(), 1);
    ASSERT_TRUE(other.go());
    script->expectMessage(ui::Answer::OK, core::PartyNumberTaken(k() == Kind::Leverancier));
    EXPECT_FALSE(f.CmdOpslaan_Click());
    EXPECT_EQ(other.result(), 0);
    EXPECT_TRUE(script->allConsumed());
    EXPECT_EQ(script->messages().last().text, core::PartyNumberTaken(k() == Kind::Leverancier));
    EXPECT_EQ(holding(), 1);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Naam = 'Getypt'").arg(r.table)).toLong(), 0);
    EXPECT_TRUE(f.mblnNieuw);
    EXPECT_EQ(f.field("TxtRefnr")->text(), "58");
    EXPECT_EQ(f.field("TxtNaam")->text(), "Getypt");
}

// An IBAN whose bank code the BIC table lacks is saved with a BIC of Belgian form.
TEST_P(Windows, AnIbanOfABankTheTableLacksIsSavedWithABicOfItsForm)
{
    ui::ScriptedScope script;
    PartyForm& f = open();
    f.CmdNieuw_Click();
    type("TxtNaam", "Nieuwe bank");
    type("TxtIBAN", "BE98539000006393");
    EXPECT_TRUE(ui::runValidate(f.field("TxtIBAN")));
    type("TxtBIC", "abcdnlbb");
    script->expectMessage(ui::Answer::OK, "BIC: 8 of 11");
    EXPECT_FALSE(ui::runValidate(f.field("TxtBIC")));
    type("TxtBIC", "abcdbebb");
    EXPECT_TRUE(ui::runValidate(f.field("TxtBIC")));
    EXPECT_TRUE(f.CmdOpslaan_Click()) << texts(script.script()).join(" / ").toStdString();
    EXPECT_EQ(f.current().value("IBAN").toString(), "BE98539000006393");
    EXPECT_EQ(f.current().value("BIC").toString(), "ABCDBEBB");
}

// An IBAN typed as it is written, in groups of four and in small letters, is taken and stored
// without its blanks, and leaving it fills in the BIC its bank code gives; a BIC without its
// IBAN is refused as in the financial journal definitions.
TEST_P(Windows, AnIbanTypedInGroupsIsStoredWithoutBlanksAndGetsItsBic)
{
    ui::ScriptedScope script;
    PartyForm& f = open();
    f.CmdNieuw_Click();
    type("TxtNaam", "Groepen van vier");
    type("TxtIBAN", "be71 0961 2345 6769");
    EXPECT_TRUE(ui::runValidate(f.field("TxtIBAN")));
    EXPECT_EQ(f.field("TxtIBAN")->text(), "BE71096123456769");
    EXPECT_EQ(f.field("TxtBIC")->text(), "GKCCBEBB");
    keepPicture(&f, QStringLiteral("iban_") + QString::fromLatin1(name(k())));
    type("TxtIBAN", "BE71 0961 2345 6769");          // saved without leaving the field
    EXPECT_TRUE(f.CmdOpslaan_Click()) << texts(script.script()).join(" / ").toStdString();
    EXPECT_EQ(f.current().value("IBAN").toString(), "BE71096123456769");
    EXPECT_EQ(f.current().value("BIC").toString(), "GKCCBEBB");

    f.CmdNieuw_Click();
    type("TxtNaam", "Alleen een BIC");
    type("TxtBIC", "ABC");
    EXPECT_TRUE(ui::runValidate(f.field("TxtBIC")));
    script->expectMessage(ui::Answer::OK, "Vul zowel IBAN als BIC in");
    EXPECT_FALSE(f.CmdOpslaan_Click());
}

// A BIC of another bank typed beside a Belgian IBAN is named with the bank's own, which Ja puts
// in its place; Nee keeps the focus on the typed one.
TEST_P(Windows, AWrongBicBesideAKnownIbanIsOfferedTheRightOne)
{
    ui::ScriptedScope script;
    PartyForm& f = open();
    f.CmdNieuw_Click();
    type("TxtNaam", "Verkeerde bank");
    type("TxtIBAN", "BE71096123456769");
    EXPECT_TRUE(ui::runValidate(f.field("TxtIBAN")));
    const QString question = QStringLiteral("BIC: bij dit IBAN hoort BIC GKCCBEBB\nGEBABEBB vervangen door GKCCBEBB ?");
    const std::pair<ui::Answer, const char*> answers[] = {{ui::Answer::No, "GEBABEBB"}, {ui::Answer::Yes, "GKCCBEBB"}};
    for (const auto& [answer, kept] : answers) {
        type("TxtBIC", "gebabebb");
        script->expectMessage(answer, question);
        EXPECT_EQ(ui::runValidate(f.field("TxtBIC")), answer == ui::Answer::Yes);
        EXPECT_EQ(f.field("TxtBIC")->text(), QString::fromLatin1(kept));
    }
    EXPECT_TRUE(f.CmdOpslaan_Click()) << texts(script.script()).join(" / ").toStdString();
    EXPECT_EQ(f.current().value("BIC").toString(), "GKCCBEBB");
}

// Whether a new party owes VAT is asked once it is saved, not on leaving its country: keys typed
// on after the country go into the next field. Nee stores "NB", Ja the country's VAT code; a
// typed VAT number answers it; a save refused for another reason does not ask again; a party
// whose country was never given is not asked.
TEST_P(Windows, TheVatQuestionWaitsForTheSaveAndTypingGoesOn)
{
    const QString question = k() == Kind::Klant ? "Is deze klant BTW-plichtig ?" : "Is deze leverancier BTW-plichtig ?";
    ui::ScriptedScope script;
    PartyForm& f = open();
    f.resize(1280, 760);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    struct Case {
        const char* naam;
        const char* btwnr;                    // typed digits, "" none
        std::optional<ui::Answer> answer;
        const char* stored;                   // ISOcode
    };
    const Case cases[] = {{"Zonder nummer, Nee", "", ui::Answer::No, "NB"},
                          {"Zonder nummer, Ja", "", ui::Answer::Yes, "BE"},
                          {"Met nummer", "0200000043", std::nullopt, "BE"}};
    int refnr = 57;
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.naam);
        f.CmdNieuw_Click();
        QCoreApplication::processEvents();
        const qsizetype said = script->messages().size();
        type("TxtNaam", QString::fromLatin1(cs.naam));
        QLineEdit* land = f.field("TxtLand");
        land->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        land->selectAll();
        QTest::keyClicks(land, QStringLiteral("B"));
        QTest::keyClick(land, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1000"));
        QCoreApplication::processEvents();
        EXPECT_EQ(f.field("TxtPostnr")->text(), QStringLiteral("1000"));
        EXPECT_EQ(script->messages().size(), said);      // nothing asked between the fields
        f.field("TxtPostnr")->clear();          // no town picker on leaving it
        if (*cs.btwnr) {
            QLineEdit* nr = f.field("TxtBTWnr");
            nr->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            QTest::keyClicks(nr, QString::fromLatin1(cs.btwnr));
        }
        f.field("TxtNaam")->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (cs.answer)
            script->expectMessage(*cs.answer, question);
        const int asked = int(script->messages().size());
        EXPECT_TRUE(f.CmdOpslaan_Click()) << texts(script.script()).join(" / ").toStdString();
        EXPECT_EQ(int(script->messages().size()) - asked, cs.answer ? 1 : 0);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT ISOcode FROM %1 WHERE Refnr = ?").arg(parties::reg(k()).table), {refnr}).toString(),
                  QString::fromLatin1(cs.stored));
        ++refnr;
    }

    // Refused for a missing name after the answer: the next save does not ask again.
    f.CmdNieuw_Click();
    focus(f.field("TxtLand"), QEvent::FocusIn);
    EXPECT_TRUE(ui::runValidate(f.field("TxtLand")));
    type("TxtNaam", "");
    script->expectMessage(ui::Answer::No, question);
    script->expectMessage(ui::Answer::OK, "Naam: niet leeg");
    EXPECT_FALSE(f.CmdOpslaan_Click());
    type("TxtNaam", "Tweede poging");
    EXPECT_TRUE(f.CmdOpslaan_Click()) << texts(script.script()).join(" / ").toStdString();
    EXPECT_EQ(f.current().value("ISOcode").toString(), "NB");
    f.hide();
}

TEST_P(Windows, CounterOfANewPartyIsGivenBackOnlyWhileStillTheLast)
{
    struct Case { const char* what; int othersTaking; QString field; qint64 after; };
    const Case cases[] = {{"no one else", 0, "57", 57}, {"another took 58", 1, "57", 59}, {"changed to 70", 0, "70", 58}};
    for (const Case& cs : cases) {
        parties::setCounter(c, k(), 57);
        ui::ScriptedScope script;
        PartyForm& f = open();
        f.CmdNieuw_Click();
        f.CmdNieuw_Click();                         // a second one takes no number
        EXPECT_EQ(f.field("TxtRefnr")->text(), "57") << cs.what;
        EXPECT_EQ(counter(), 58) << cs.what;
        for (int i = 0; i < cs.othersTaking; ++i)
            parties::takeNumber(c, k());
        type("TxtRefnr", cs.field);
        script->expectMessage(ui::Answer::No, "Opslaan");
        EXPECT_TRUE(f.unload()) << cs.what;
        EXPECT_EQ(script->messages().last().title, "Huidig record - " + f.windowTitle());
        EXPECT_EQ(counter(), cs.after) << cs.what;
    }
}

TEST_P(Windows, ACloseWhoseSaveFailsKeepsTheWindowAndTheTypedText)
{
    ui::ScriptedScope script;
    PartyForm& f = open();
    f.CmdNieuw_Click();
    type("TxtNaam", "");
    type("TxtAdres", "Kerkstraat 1");
    script->expectMessage(ui::Answer::Yes, "Opslaan");
    script->expectMessage(ui::Answer::OK, "Naam: niet leeg");
    EXPECT_FALSE(f.unload());
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(f.field("TxtAdres")->text(), "Kerkstraat 1");
    EXPECT_EQ(counter(), 58);
}

TEST_P(Windows, PendingEditsAreOfferedBeforeASortOrRefresh)
{
    ui::ScriptedScope script;
    PartyForm& f = open();
    ASSERT_TRUE(selectRefnr(10));
    type("TxtAdres", "Nieuwe straat 2");
    script->expectMessage(ui::Answer::Yes, "Opslaan");
    f.sortBy(parties::kSortNr);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Adres FROM %1 WHERE Refnr = 10").arg(parties::reg(k()).table)).toString(),
              "Nieuwe straat 2");

    // No drops the edit; a new party gives its number back
    ASSERT_TRUE(selectRefnr(10));
    type("TxtAdres", "Weg ermee");
    script->expectMessage(ui::Answer::No, "Opslaan");
    f.MnuRefresh_Click();
    ASSERT_TRUE(selectRefnr(10));
    EXPECT_EQ(f.field("TxtAdres")->text(), "Nieuwe straat 2");
    f.CmdNieuw_Click();
    EXPECT_EQ(counter(), 58);
    script->expectMessage(ui::Answer::No, "Opslaan");
    f.MnuRefresh_Click();
    EXPECT_EQ(counter(), 57);
    EXPECT_FALSE(f.mblnNieuw);

    // an untouched window reloads without a question, and closes without one
    f.MnuRefresh_Click();
    EXPECT_TRUE(f.unload());
}

TEST_P(Windows, EditsOfARowLeftInTheListAreKeptAndOffered)
{
    addParty(c, k(), 11, "Zweede Partij");
    ui::ScriptedScope script;
    PartyForm& f = open();
    ASSERT_TRUE(selectRefnr(10));
    type("TxtAdres", "Eerste adres");
    ASSERT_TRUE(selectRefnr(11));
    EXPECT_NE(f.field("TxtAdres")->text(), "Eerste adres");
    ASSERT_TRUE(selectRefnr(10));
    EXPECT_EQ(f.field("TxtAdres")->text(), "Eerste adres");     // kept in the row
    ASSERT_TRUE(selectRefnr(11));
    script->expectMessage(ui::Answer::Yes, "Opslaan");
    EXPECT_TRUE(f.unload());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Adres FROM %1 WHERE Refnr = 10").arg(parties::reg(k()).table)).toString(),
              "Eerste adres");
}

// The grid shows the name typed into a row that was left; saving that row writes what was typed
// over the party as stored, its other columns as they were.
TEST_P(Windows, ARowLeftWithATypedNameShowsItAndSavesOverTheStoredParty)
{
    const auto& r = parties::reg(k());
    c.execute(QStringLiteral("UPDATE %1 SET Naam2 = 'Tweede naam', Memo = 'oud memo' WHERE Refnr = 10").arg(r.table));
    addParty(c, k(), 11, "Zweede Partij");
    ui::ScriptedScope script;
    PartyForm& f = open();
    ASSERT_TRUE(selectRefnr(10));
    EXPECT_EQ(f.field("TxtNaam2")->text(), "Tweede naam");   // read whole when shown
    type("TxtNaam", "Andere Naam");
    ASSERT_TRUE(selectRefnr(11));
    QStringList names;
    for (int row = 0; row < f.DataGrid1->model()->rowCount(); ++row)
        names << f.DataGrid1->model()->index(row, 0).data().toString();
    EXPECT_TRUE(names.contains("Andere Naam")) << names.join(", ").toStdString();
    script->expectMessage(ui::Answer::Yes, "Opslaan");
    EXPECT_TRUE(f.unload());
    const db::Recordset saved = parties::readParty(c, k(), c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Refnr = 10")
                                                                        .arg(r.key, r.table)).toLong());
    ASSERT_FALSE(saved.eof());
    EXPECT_EQ(saved.value("Naam").toString(), "Andere Naam");
    EXPECT_EQ(saved.value("Naam2").toString(), "Tweede naam");
    EXPECT_EQ(saved.value("Memo").toString(), "oud memo");
    EXPECT_EQ(saved.value("BTWnr").toString(), "0123-456-749");
}

TEST_P(Windows, SavingKeepsTheLanguageOfAnExistingParty)
{
    const auto& r = parties::reg(k());
    c.execute("INSERT INTO Talen (TalenID, Taal) VALUES (2, 'Frans')");
    c.execute(QStringLiteral("UPDATE %1 SET TalenID = 2 WHERE Refnr = 10").arg(r.table));
    ui::ScriptedScope script;
    PartyForm& f = open();
    ASSERT_TRUE(selectRefnr(10));
    type("TxtNaam", "Hernoemd");
    EXPECT_TRUE(f.CmdOpslaan_Click());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT TalenID FROM %1 WHERE Refnr = 10").arg(r.table)).toLong(), 2);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Naam FROM %1 WHERE Refnr = 10").arg(r.table)).toString(), "Hernoemd");
}

TEST_P(Windows, MasksOnlyWhileTheBoxHasTheFocus)
{
    ui::ScriptedScope script;
    PartyForm& f = open();
    struct Case { const char* box; const char* codeField; QString code; QString mask; };
    const Case cases[] = {{"TxtBTWnr", "TxtISOcode", "BE", "####-###-###"}, {"TxtBTWnr", "TxtISOcode", "NL", ""},
                          {"TxtBanknr", "TxtLand", "B", "###-#######-##"}, {"TxtBanknr", "TxtLand", "F", ""}};
    for (const Case& cs : cases) {
        type(cs.codeField, cs.code);
        QLineEdit* box = f.field(cs.box);
        box->clear();
        focus(box, QEvent::FocusIn);
        EXPECT_EQ(box->inputMask().section(';', 0, 0), cs.mask) << cs.box << " " << cs.code.toStdString();
        focus(box, QEvent::FocusOut);
        EXPECT_EQ(box->inputMask(), "") << cs.box;
        EXPECT_EQ(box->text(), cs.mask.isEmpty() ? QString() : QString(cs.mask).replace('#', '_')) << cs.box;
    }
}

// A masked box that still has the focus is read as it shows: its untouched mask stores nothing
// (not "--"), a partly typed number is stored as shown; passing through an empty box is no edit.
TEST_P(Windows, AMaskedBoxStillFocusedIsSavedAsItShows)
{
    struct Case { const char* box; const char* codeField; QString code; QString typed; QString stored; };
    const Case cases[] = {{"TxtBTWnr", "TxtISOcode", "BE", "", ""},
                          {"TxtBTWnr", "TxtISOcode", "BE", "012345", "0123-45_-___"},
                          {"TxtBanknr", "TxtLand", "B", "", ""},
                          {"TxtBanknr", "TxtLand", "B", "0012", "001-2______-__"}};
    const auto& r = parties::reg(k());
    for (const Case& cs : cases) {
        SCOPED_TRACE(std::string(cs.box) + " " + cs.typed.toStdString());
        ui::ScriptedScope script;
        PartyForm& f = open();
        f.CmdNieuw_Click();
        type("TxtNaam", "Gemaskeerd");
        type(cs.codeField, cs.code);
        QLineEdit* box = f.field(QString::fromLatin1(cs.box));
        focus(box, QEvent::FocusIn);
        ASSERT_FALSE(box->inputMask().isEmpty());
        if (!cs.typed.isEmpty())
            box->setText(cs.typed);
        ASSERT_TRUE(f.CmdOpslaan_Click());
        const db::Value v = c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Naam = 'Gemaskeerd'").arg(QString::fromLatin1(cs.box).mid(3), r.table));
        EXPECT_FALSE(v.isNull());
        EXPECT_EQ(v.toString(), cs.stored);
        // saved through the window and used by nothing: deleted as the window deletes it
        EXPECT_TRUE(parties::remove(c, k(), c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Naam = 'Gemaskeerd'").arg(r.key, r.table)).toLong()));
        form.reset();
    }
    c.execute(QStringLiteral("UPDATE %1 SET BTWnr = '' WHERE Refnr = 10").arg(r.table));
    ui::ScriptedScope script;                       // no box expected
    PartyForm& f = open();
    ASSERT_TRUE(selectRefnr(10));
    focus(f.field("TxtBTWnr"), QEvent::FocusIn);
    ASSERT_FALSE(f.field("TxtBTWnr")->inputMask().isEmpty());
    EXPECT_FALSE(f.hasPendingInput());
    EXPECT_TRUE(f.unload());
}

// "N&ummering": an empty answer changes nothing, a text that is no whole number is the error box
// of the procedure, 0 or less is refused, any other number is where the next "&Nieuw" starts.
TEST_P(Windows, NumberingSetsWhereTheNextNewPartyStarts)
{
    ui::ScriptedScope script;
    PartyForm& f = open();
    struct Case { std::optional<QString> answer; QString message; qint64 counter; };
    const Case cases[] = {{std::nullopt, {}, 57}, {QString(), {}, 57}, {"abc", "13: Typen komen niet overeen", 57},
                          {"0", "Nr: >0", 57}, {"1500", {}, 1500}};
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.answer.value_or("Annuleren").toStdString());
        script->expectInput(cs.answer, "Geef nummer op:");
        if (!cs.message.isEmpty())
            script->expectMessage(ui::Answer::OK, cs.message);
        f.MnuNummering_Click();
        EXPECT_EQ(script->inputs().last().defaultText, "57");
        if (cs.answer == QStringLiteral("abc")) {
            EXPECT_EQ(script->messages().last().title, "MnuNummering_Click");
        }
        EXPECT_EQ(counter(), cs.counter);
    }
    f.CmdNieuw_Click();
    EXPECT_EQ(f.field("TxtRefnr")->text(), "1500");
    EXPECT_EQ(counter(), 1501);
}

// The country field on leaving: codes upper-cased, an empty VAT country code taken from the
// country, another code of a country ("de") taken as the program's own ("D"), unknown codes
// refused with their titles. No question: whether a new party owes VAT is asked on saving.
TEST_P(Windows, CountryAndVatCountryAreCheckedOnLeaving)
{
    const qint64 b = c.scalar("SELECT LandenID FROM Landen WHERE LandCode = 'B'").toLong();
    const qint64 nl = c.scalar("SELECT LandenID FROM Landen WHERE LandCode = 'NL'").toLong();
    const qint64 de = c.scalar("SELECT LandenID FROM Landen WHERE LandCode = 'D'").toLong();
    c.execute(QStringLiteral("UPDATE %1 SET LandenID = ? WHERE Refnr = 10").arg(parties::reg(k()).table), {b});
    struct Case {
        const char* what;
        bool fresh;                             // a new party, else the existing one
        QString iso, land;                      // ISO code before; "" land keeps the proposal
        bool accepted;
        QString shownLand, iso2;                // what the fields show after
        qint64 key;                             // LblLandenID after (-1 empty)
    };
    const Case cases[] = {
        {"new, proposed country left", true, "", "", true, "B", "BE", b},
        {"new, an empty ISO code takes the country's", true, "", "nl", true, "NL", "NL", nl},
        {"new, NB kept", true, "NB", "nl", true, "NL", "NB", nl},
        {"existing, ISO code kept", false, "BE", "nl", true, "NL", "BE", nl},
        {"existing, empty ISO code filled", false, "", "nl", true, "NL", "NL", nl},
        {"the two-letter code of a country", false, "", "de", true, "D", "DE", de},
        {"emptied", false, "BE", "-", true, "", "NB", -1},
        {"unknown", false, "BE", "xx", false, "XX", "BE", -2},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.what);
        ui::ScriptedScope script;
        PartyForm& f = open();
        if (cs.fresh) {
            f.CmdNieuw_Click();
        } else {
            ASSERT_TRUE(selectRefnr(10));
        }
        type("TxtISOcode", cs.iso);
        const QString before = f.keyLabel("LblLandenID")->text();
        QLineEdit* land = f.field("TxtLand");
        focus(land, QEvent::FocusIn);
        if (cs.land == "-")
            land->clear();
        else if (!cs.land.isEmpty())
            land->setText(cs.land);
        if (!cs.accepted)
            script->expectMessage(ui::Answer::OK, "Niet gedefinieerd");
        EXPECT_EQ(ui::runValidate(land), cs.accepted);
        if (!cs.accepted) {
            EXPECT_EQ(script->messages().last().title, "Landcode");
        }
        EXPECT_EQ(land->text(), cs.shownLand);
        EXPECT_EQ(f.field("TxtISOcode")->text(), cs.iso2);
        EXPECT_EQ(f.keyLabel("LblLandenID")->text(), cs.key == -1 ? QString() : cs.key == -2 ? before : QString::number(cs.key));
        const bool belgian = cs.shownLand == "B";
        EXPECT_EQ(f.field("TxtPostnr")->isEnabled(), belgian);
        EXPECT_EQ(f.field("TxtWoonplaats")->isEnabled(), !belgian);
        script->expectMessage(ui::Answer::No, "Opslaan");
        EXPECT_TRUE(f.unload());
    }

    // the VAT country code: upper-cased, NB without a look-up, an unknown code refused
    struct Iso { QString typed; bool accepted; QString shown; };
    for (const Iso& cs : {Iso{"be", true, "BE"}, Iso{"nb", true, "NB"}, Iso{"qq", false, "QQ"}}) {
        SCOPED_TRACE(cs.typed.toStdString());
        ui::ScriptedScope script;
        PartyForm& f = open();
        ASSERT_TRUE(selectRefnr(10));
        QLineEdit* iso = f.field("TxtISOcode");
        EXPECT_EQ(typeAndLeave(script.script(), iso, cs.typed, cs.accepted, "ISOcode"), cs.accepted);
        EXPECT_EQ(iso->text(), cs.shown);
        if (cs.shown != "BE")                       // the party's own code is no edit
            script->expectMessage(ui::Answer::No, "Opslaan");
        EXPECT_TRUE(f.unload());
    }
    // leaving a code other than BE empties a VAT box that shows only its mask
    ui::ScriptedScope script;
    PartyForm& f = open();
    ASSERT_TRUE(selectRefnr(10));
    type("TxtBTWnr", parties::kEmptyVatMask);
    focus(f.field("TxtISOcode"), QEvent::FocusIn);
    type("TxtISOcode", "NL");
    EXPECT_TRUE(ui::runValidate(f.field("TxtISOcode")));
    EXPECT_EQ(f.field("TxtBTWnr")->text(), "");
    script->expectMessage(ui::Answer::No, "Opslaan");
    EXPECT_TRUE(f.unload());
}

// Postcode and town: a key typed and the field left opens the town picker at the text; a choice
// fills postcode, town and key, a cancel keeps the typed postcode and the earlier key; an emptied
// postcode or town empties the other and the key; passing through opens nothing.
TEST_P(Windows, PostcodeAndTownOpenThePickerOnlyAfterAKey)
{
    const qint64 gent = insert(c, "INSERT INTO Gemeenten (Postnr, Gemeente) VALUES ('9000', 'Gent')");
    const qint64 brugge = insert(c, "INSERT INTO Gemeenten (Postnr, Gemeente) VALUES ('8000', 'Brugge')");
    c.execute(QStringLiteral("UPDATE %1 SET LandenID = 1, GemeentenID = ? WHERE Refnr = 10").arg(parties::reg(k()).table), {gent});
    struct Case { const char* field; QString typed; std::optional<qint64> chosen; QString postnr, gemeente; qint64 key; };
    const Case cases[] = {
        {"TxtPostnr", "8000", brugge, "8000", "Brugge", brugge},
        {"TxtPostnr", "8", std::nullopt, "8", "Gent", gent},
        {"TxtGemeente", "bru", brugge, "8000", "Brugge", brugge},
        {"TxtPostnr", "", std::nullopt, "", "", 0},
        {"TxtGemeente", "", std::nullopt, "", "", 0},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(std::string(cs.field) + " " + cs.typed.toStdString());
        ui::ScriptedScope script;
        PartyForm& f = open();
        ASSERT_TRUE(selectRefnr(10));
        QLineEdit* box = f.field(QString::fromLatin1(cs.field));
        focus(box, QEvent::FocusIn);
        focus(box, QEvent::FocusOut);               // passing through opens nothing
        focus(box, QEvent::FocusIn);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, "0");
        QApplication::sendEvent(box, &key);
        box->setText(cs.typed);
        if (!cs.typed.isEmpty())
            script->expectModal([&](QWidget* w) {
                auto* p = static_cast<masterdata::FrmGemeenten*>(w);
                EXPECT_EQ(p->sortOrder(), QString(cs.field) == "TxtPostnr" ? 1 : 2);
                p->activate();
                if (cs.chosen) {
                    EXPECT_TRUE(p->findFromFirst(QStringLiteral("GemeentenID = %1").arg(*cs.chosen)));
                    p->CmdKies_Click();
                } else {
                    p->unload();
                }
                return 0;
            });
        focus(box, QEvent::FocusOut);
        EXPECT_EQ(script->modalCount(), cs.typed.isEmpty() ? 0 : 1);
        EXPECT_EQ(f.field("TxtPostnr")->text(), cs.postnr);
        EXPECT_EQ(f.field("TxtGemeente")->text(), cs.gemeente);
        EXPECT_EQ(f.keyLabel("LblGemeentenID")->text(), cs.key ? QString::number(cs.key) : QString());
        script->expectMessage(ui::Answer::No, "Opslaan");
        EXPECT_TRUE(f.unload());
    }
}

// The code fields on leaving: a changed code is upper-cased and looked up exactly, an unknown
// one refused under the field's title with the key kept; an emptied field and the account's
// completion to the dossier's length; a field only passed through looks nothing up.
TEST_P(Windows, CodeFieldsAreLookedUpOnlyWhenChanged)
{
    core::g.gintLengteRekeningnr = 6;
    const qint64 f30 = insert(c, "INSERT INTO Betalingsvoorwaarden (Betalingsvoorwaarde, Omschrijving) VALUES ('F30', 'x')");
    insert(c, "INSERT INTO Betalingsvoorwaarden (Betalingsvoorwaarde, Omschrijving) VALUES ('x30', 'laag')");
    const qint64 low = insert(c, "INSERT INTO Betalingsvoorwaarden (Betalingsvoorwaarde, Omschrijving) VALUES ('F60', 'zestig')");
    const qint64 acc = account(c, "700000"), acc4 = account(c, "400000");
    const QString groep = k() == Kind::Klant ? "TxtKlantenGroepen1" : "TxtLeveranciersGroepen1";
    const QString groepLabel = k() == Kind::Klant ? "LblKlantenGroepen1ID" : "LblLeveranciersGroepen1ID";
    const auto& r = parties::reg(k());
    c.execute(QStringLiteral("UPDATE %1 SET BetalingsvoorwaardenID = ?, RekeningenID = ? WHERE Refnr = 10").arg(r.table), {low, acc4});
    struct Case { QString field, label, typed; bool accepted; QString shown, key, title; };
    const Case cases[] = {
        {"TxtBetalingsvoorwaarde", "LblBetalingsvoorwaardenID", "f30", true, "F30", QString::number(f30), {}},
        {"TxtBetalingsvoorwaarde", "LblBetalingsvoorwaardenID", "x30", false, "X30", QString::number(low), "Betalingsvoorwaarde"},
        {"TxtBetalingsvoorwaarde", "LblBetalingsvoorwaardenID", "F30 ", false, "F30 ", QString::number(low), "Betalingsvoorwaarde"},
        {"TxtBetalingsvoorwaarde", "LblBetalingsvoorwaardenID", "", true, "", "", {}},
        {groep, groepLabel, "g1", false, "G1", "", "Groep1"},
        {"TxtRekeningnr", "LblRekeningenID", "7", true, "700000", QString::number(acc), {}},
        {"TxtRekeningnr", "LblRekeningenID", "70000099", true, "700000", QString::number(acc), {}},
        {"TxtRekeningnr", "LblRekeningenID", "123", false, "123000", QString::number(acc4), "Rekeningnummer"},
        {"TxtRekeningnr", "LblRekeningenID", "", true, "", "", {}},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE((cs.field + " '" + cs.typed + "'").toStdString());
        ui::ScriptedScope script;
        PartyForm& f = open();
        ASSERT_TRUE(selectRefnr(10));
        QLineEdit* box = f.field(cs.field);
        EXPECT_EQ(typeAndLeave(script.script(), box, cs.typed, cs.accepted, cs.title), cs.accepted);
        EXPECT_EQ(box->text(), cs.shown);
        EXPECT_EQ(f.keyLabel(cs.label)->text(), cs.key);
        if (cs.accepted) {
            EXPECT_TRUE(f.CmdOpslaan_Click());
            const QString column = cs.label.mid(3);
            const db::Value v = c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Refnr = 10").arg(column, r.table));
            EXPECT_EQ(v.isNull() ? QString() : QString::number(v.toLong()), cs.key);
            c.execute(QStringLiteral("UPDATE %1 SET BetalingsvoorwaardenID = ?, RekeningenID = ? WHERE Refnr = 10").arg(r.table),
                      {low, acc4});
        } else {
            script->expectMessage(ui::Answer::No, "Opslaan");
            EXPECT_TRUE(f.unload());
        }
    }
    // a field only passed through is not looked up, though the code it shows is gone now
    c.execute(QStringLiteral("UPDATE %1 SET BetalingsvoorwaardenID = ? WHERE Refnr = 10").arg(r.table), {f30});
    c.execute("UPDATE Betalingsvoorwaarden SET Betalingsvoorwaarde = 'F90' WHERE BetalingsvoorwaardenID = ?", {f30});
    ui::ScriptedScope script;                       // no box expected
    PartyForm& f = open();
    ASSERT_TRUE(selectRefnr(10));
    QLineEdit* box = f.field("TxtBetalingsvoorwaarde");
    focus(box, QEvent::FocusIn);
    EXPECT_TRUE(ui::runValidate(box));
    EXPECT_EQ(f.keyLabel("LblBetalingsvoorwaardenID")->text(), QString::number(f30));
    // the payment-days hint while that field has the focus
    focus(f.field("TxtBetalingsdagen"), QEvent::FocusIn);
    EXPECT_EQ(f.StatusBar1->currentMessage(), "Aantal dagen voor berekening betalingsvoorwaarde");
    focus(f.field("TxtBetalingsdagen"), QEvent::FocusOut);
    EXPECT_EQ(f.StatusBar1->currentMessage(), "");
}

TEST_P(Windows, DeletingAPartyStillInUseIsRefused)
{
    const Documents docs(c, k());
    ui::ScriptedScope script;
    PartyForm& f = open();
    f.list().moveFirst();
    ASSERT_TRUE(f.list().find(QStringLiteral("%1 = %2").arg(parties::reg(k()).key).arg(docs.party)));
    script->expectMessage(ui::Answer::OK, "In gebruik: kan niet verwijderd worden");
    f.selectRow(f.list().absolutePosition() - 1);
    f.CmdVerwijderen_Click();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(parties::reg(k()).table, parties::reg(k()).key),
                       {docs.party}).toLong(), 1);
}

// The question names the party as stored, not as typed over it; No keeps it, Yes deletes it.
TEST_P(Windows, DeleteQuestionNamesTheParty)
{
    const qint64 jansens = addParty(c, k(), 501, "Jansens");
    ui::ScriptedScope script;
    PartyForm& f = open();
    ASSERT_TRUE(selectRefnr(501));
    type("TxtNaam", "Anders getypt");
    const QString wie = k() == Kind::Klant ? QStringLiteral("Klant") : QStringLiteral("Leverancier");
    script->expectMessage(ui::Answer::No, "Doorgaan (Uitvoeren)");
    f.CmdVerwijderen_Click();
    ASSERT_EQ(script->messages().size(), 1);
    EXPECT_EQ(script->messages()[0].text, wie + QStringLiteral(" 501 (Jansens) wordt verwijderd.\r\nDoorgaan (Uitvoeren)"));
    EXPECT_EQ(script->messages()[0].defaultButton, ui::DefaultButton::Second);
    EXPECT_EQ(script->messages()[0].title, "Verwijderen");
    const QString stored = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(parties::reg(k()).table, parties::reg(k()).key);
    EXPECT_EQ(c.scalar(stored, {jansens}).toLong(), 1);
    script->expectMessage(ui::Answer::Yes, "501 (Jansens)");
    f.CmdVerwijderen_Click();
    EXPECT_EQ(c.scalar(stored, {jansens}).toLong(), 0);
}

TEST_P(Windows, FilterOfTwoConditionsAndNotFound)
{
    addParty(c, k(), 11, "Smet Gent");
    addParty(c, k(), 12, "Smet Brugge");
    ui::ScriptedScope script;
    PartyForm& f = open();
    const int all = f.list().recordCount();
    f.MnuFilterPlaatsen_Click();
    EXPECT_TRUE(f.mblnFilter);
    EXPECT_FALSE(f.hasCurrentRow() && f.field("TxtNaam")->text() != "");
    f.mstrFilter.andAlso(*parties::filterCondition(k(), "TxtNaam", "smet"));
    f.mblnFilter = false;
    f.RefreshList();
    EXPECT_EQ(f.list().recordCount(), 2);
    f.mstrFilter.andAlso(*parties::filterCondition(k(), "TxtNaam", "brugge"));
    f.RefreshList();
    EXPECT_EQ(f.list().recordCount(), 1);
    f.mstrFilter.andAlso(*parties::filterCondition(k(), "TxtNaam", "o'neil"));
    script->expectMessage(ui::Answer::OK, "Niet gevonden");
    f.RefreshList();
    EXPECT_EQ(script->messages().last().title, "Filter plaatsen");
    EXPECT_EQ(f.list().recordCount(), all);
    EXPECT_TRUE(f.mstrFilter.isEmpty());
}

// Alt and a tab's letter shows that tab's page, as a click on it does: the memo, the open
// account with its lines, back to the general data.
TEST_P(Windows, ATabsLetterShowsItsPage)
{
    addParty(c, k(), 21, "Smet");
    ui::ScriptedScope script(false);
    PartyForm& f = open();
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_TRUE(selectRefnr(21));
    QLineEdit* naam = f.field(QStringLiteral("TxtNaam"));
    QWidget* memo = f.TxtMemo;
    ASSERT_TRUE(naam && memo);
    struct Case { Qt::Key key; int tab; QWidget* shown; QWidget* hidden; };
    const Case cases[] = {{Qt::Key_M, 1, memo, naam}, {Qt::Key_O, 2, f.GrdRekening, memo}, {Qt::Key_G, 0, naam, f.GrdRekening}};
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.tab);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, cs.key, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(f.TabStrip1->currentIndex(), cs.tab);
        EXPECT_TRUE(cs.shown->isVisibleTo(&f));
        EXPECT_FALSE(cs.hidden->isVisibleTo(&f));
        keepPicture(&f, QStringLiteral("tab%1_").arg(cs.tab) + QString::fromLatin1(name(k())));
    }
    f.close();
}

// Filter by example through the keys: Enter in a field adds its condition and ends the entry,
// Enter in a field without one ends it with the filter unchanged, a number that is no whole
// number is refused and the entry goes on; F6 and the tabs do nothing of their own meanwhile.
TEST_P(Windows, FilterEntryByTheKeys)
{
    const qint64 gent = insert(c, "INSERT INTO Gemeenten (Postnr, Gemeente) VALUES ('9000', 'Gent')");
    addParty(c, k(), 11, "Smet Gent", "GemeentenID", {gent});
    addParty(c, k(), 12, "Smet Brugge");
    ui::ScriptedScope script;
    PartyForm& f = open();
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const int all = f.list().recordCount();
    struct Case { const char* field; QString typed; int listed; bool refused; };
    const Case cases[] = {{"TxtNaam", "smet", 2, false}, {"TxtRefnr", "12a", 2, true}, {"TxtGemeente", "gen", 1, false},
                          {"TxtIBAN", "BE", 1, false}};
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.field);
        f.MnuFilterPlaatsen_Click();
        ASSERT_TRUE(f.mblnFilter);
        EXPECT_FALSE(f.CmdOpslaan->isEnabled());
        f.TabStrip1_Click(1);
        EXPECT_EQ(f.TabStrip1->currentIndex(), 0);
        QLineEdit* box = f.field(QString::fromLatin1(cs.field));
        box->setFocus();
        box->setText(cs.typed);
        ui::sendKey(box, Qt::Key_F6);                 // no chooser during filter entry
        if (cs.refused)
            script->expectMessage(ui::Answer::OK, "Nr: niet leeg en numerisch");
        ui::sendKey(box, Qt::Key_Return);
        EXPECT_EQ(f.mblnFilter, cs.refused);
        if (cs.refused) {
            box->clear();
            f.field("TxtIBAN")->setFocus();
            ui::sendKey(f.field("TxtIBAN"), Qt::Key_Return);
        }
        EXPECT_FALSE(f.mblnFilter);
        EXPECT_TRUE(f.CmdOpslaan->isEnabled());
        EXPECT_EQ(f.list().recordCount(), cs.listed);
    }
    EXPECT_EQ(script->modalCount(), 0);
    EXPECT_EQ(f.list().value("Refnr").toLong(), 11);
    f.MnuFilterWeghalen_Click();
    EXPECT_EQ(f.list().recordCount(), all);
}

// "&Zoeken" on the list as loaded: the first party at or after the answer, else the last one;
// an empty answer moves nothing; a number order answer that is no whole number is the error box,
// the list on its first row.
TEST_P(Windows, SearchGoesToTheFirstPartyAtOrAfterTheAnswer)
{
    emptyRegister(c, k());
    addParty(c, k(), 100, "Aerts");
    addParty(c, k(), 120, "De Smet");
    addParty(c, k(), 200, "Peeters");
    ui::ScriptedScope script;
    PartyForm& f = open();
    struct Case { int sort; std::optional<QString> answer; qint64 current; QString error; };
    const Case cases[] = {{parties::kSortNr, "150", 200, {}}, {parties::kSortNr, "120", 120, {}}, {parties::kSortNr, "250", 200, {}},
                          {parties::kSortNr, QString(), 200, {}}, {parties::kSortNr, "12a", 100, "13: Typen komen niet overeen"},
                          {parties::kSortNaam, "de smet", 120, {}}, {parties::kSortNaam, "b", 120, {}}, {parties::kSortNaam, "z", 200, {}}};
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.answer.value_or("Annuleren").toStdString());
        if (f.sort() != cs.sort)
            f.sortBy(cs.sort);
        script->expectInput(cs.answer, cs.sort == parties::kSortNr ? "Op te zoeken nr:" : "Op te zoeken naam:");
        if (!cs.error.isEmpty())
            script->expectMessage(ui::Answer::OK, cs.error);
        f.MnuZoeken_Click();
        EXPECT_EQ(script->inputs().last().title, "  Zoeken");
        EXPECT_EQ(f.list().value("Refnr").toLong(), cs.current);
        EXPECT_EQ(f.field("TxtRefnr")->text(), QString::number(cs.current));
    }
}

TEST_P(Windows, AnEmptyRegisterOpensOnANewPartyThatCountsOnceTypedInto)
{
    emptyRegister(c, k());
    {
        ui::ScriptedScope script;                   // no box expected
        PartyForm& f = open();
        EXPECT_TRUE(f.mblnNieuw);
        EXPECT_EQ(f.field("TxtRefnr")->text(), "57");
        EXPECT_EQ(counter(), 58);
        EXPECT_TRUE(f.unload());
        EXPECT_EQ(counter(), 57);                   // untouched: given back without a question
    }
    ui::ScriptedScope script;
    PartyForm& f = open();
    type("TxtNaam", "Eerste");
    script->expectMessage(ui::Answer::Yes, "Opslaan");
    EXPECT_TRUE(f.unload());
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(counter(), 58);
}

// The barcode label opens in a viewer for the saved current party only: Code 128 of its number
// under its name; a new party prints nothing and asks nothing.
TEST_P(Windows, BarcodeLabelOfTheSavedCurrentParty)
{
    addParty(c, k(), 27, "Zeven", "Aanhef, Naam2", {"NV", "Afdeling Zeven"});
    ui::ScriptedScope script;                       // no box expected
    PartyForm& f = open();
    const QString name = k() == Kind::Klant ? "KlantenBarcodes" : "LeveranciersBarcodes";
    for (auto [refnr, naam, naam2] : {std::tuple{27, "NV Zeven", "Afdeling Zeven"}, std::tuple{10, "Bestaande Partij", ""}}) {
        ASSERT_TRUE(selectRefnr(refnr));
        delete f.lastViewer_.data();
        f.MnuBarcode_Click();
        auto* v = qobject_cast<report::ReportViewer*>(f.lastViewer_.data());
        ASSERT_NE(v, nullptr) << refnr;
        EXPECT_EQ(v->reportSource()->definition().name, name);
        EXPECT_EQ(v->windowTitle(), name);
        const report::Document& doc = v->document();
        const QString text = doc.toPlainText();
        EXPECT_TRUE(text.contains(QStringLiteral("Code 128 %1").arg(refnr))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(naam))) << text.toStdString();
        if (*naam2) {
            EXPECT_TRUE(text.contains(QString::fromLatin1(naam2)));
        }
        int barcodes = 0;
        for (int i = 0; i < doc.pageCount(); ++i)
            for (const report::PageItem& it : doc.page(i).items)
                barcodes += it.kind == report::PageItem::Kind::Barcode;
        EXPECT_EQ(barcodes, 1);
    }
    delete f.lastViewer_.data();
    f.CmdNieuw_Click();
    f.MnuBarcode_Click();
    EXPECT_TRUE(f.lastViewer_.isNull());
}

// The account tabs show each payment under its document with its sign: the refund of a credit
// note is negative, as the payment total counts it.
TEST_P(Windows, AccountTabsShowEachPaymentWithItsSign)
{
    const Documents docs(c, k());
    ui::ScriptedScope script;                       // no box expected
    PartyForm& f = open();
    ASSERT_TRUE(selectRefnr(500));
    struct Case { int tab; QStringList documents; QStringList payments; QString debet, credit, saldo; };
    const Case cases[] = {
        {3, {"3", "4", "2", "1"}, {"3: -10,00", "2: 50,00", "1: 30,00", "1: 20,00"}, "180,00", "90,00", "90,00"},
        {2, {"3", "4", "1"}, {"3: -10,00", "1: 30,00", "1: 20,00"}, "130,00", "40,00", "90,00"},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.tab);
        f.TabStrip1_Click(cs.tab);
        QStringList documents, payments;
        for (int i = 0; i < f.GrdRekening->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* doc = f.GrdRekening->topLevelItem(i);
            documents << doc->text(1);
            for (int j = 0; j < doc->childCount(); ++j)
                payments << doc->text(1) + ": " + doc->child(j)->text(4);
        }
        std::sort(payments.begin(), payments.end(), std::greater<>());   // invoice 1's share a date
        EXPECT_EQ(documents, cs.documents);
        EXPECT_EQ(payments, cs.payments);
        EXPECT_EQ(f.LblDebet->text(), cs.debet);
        EXPECT_EQ(f.LblCredit->text(), cs.credit);
        EXPECT_EQ(f.LblSaldo->text(), cs.saldo);
    }
}

// The statement tabs print through the account printout, for the shown party only: its open
// documents on "Openstaande rekening", all of them on the next tab; another party's stays out.
TEST_P(Windows, StatementTabsOpenTheAccountPrintoutOfTheShownParty)
{
    const Documents docs(c, k());
    const auto& r = parties::reg(k());
    const qint64 other = c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Refnr = 501").arg(r.key, r.table)).toLong();
    c.execute(QStringLiteral("INSERT INTO %1 (DagboekenID, BoekmaandenID, Factuurnr, Datum, Bedrag, Soort, DocumentTypesID, "
                             "Openstaand, %2) SELECT DagboekenID, BoekmaandenID, 9, Datum, 70, Soort, DocumentTypesID, Openstaand, ? "
                             "FROM %1 WHERE %1ID = ?")
                  .arg(r.documents, r.key),
              {other, docs.f4});
    ui::ScriptedScope script;                       // no box expected
    PartyForm& f = open();
    ASSERT_TRUE(selectRefnr(500));
    const int klantOfLeverancier = k() == Kind::Klant ? 0 : 1;
    for (auto [tab, openOnly, numbers] : {std::tuple{2, true, QStringList{"1", "3", "4"}},
                                          std::tuple{3, false, QStringList{"1", "2", "3", "4"}}}) {
        SCOPED_TRACE(tab);
        f.TabStrip1->setCurrentIndex(tab);
        f.MnuAfdrukken->trigger();
        auto* w = qobject_cast<parties::openitems::FrmAfdrukkenRekeningen3*>(f.lastViewer_.data());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->mintKlantOfLeverancier, klantOfLeverancier);
        EXPECT_EQ(w->mlngKlantenID, docs.party);
        EXPECT_TRUE(w->mblnVolledig);
        EXPECT_EQ(w->mintAfdruk, 0);
        EXPECT_EQ(w->mblnOpenstaand, openOnly);
        const auto rep = w->build();
        {
            report::ReportViewer shown;
            shown.resize(1280, 720);
            shown.setReportSource(rep);
            shown.viewReport();
            keepPicture(&shown, QStringLiteral("rekeningen-%1").arg(tab));
        }
        EXPECT_EQ(rep->text(report::Definition::TitleText), parties::openitems::AccountsTitle(klantOfLeverancier, openOnly));
        const report::Table t = rep->data();
        QStringList got;
        for (const auto& row : t.rows)
            got << row[t.column("Factuurnr")].toString();
        got.sort();
        got.removeDuplicates();
        EXPECT_EQ(got, numbers);
        delete w;
    }
}

// A party's documents a double does not add up exactly: the account tab's totals show them
// with the dossier's decimals.
TEST_P(Windows, AccountTotalsOfInexactSumsShowTheDossierDecimals)
{
    const Documents docs(c, k());
    const auto& r = parties::reg(k());
    const QString copy = QStringLiteral("INSERT INTO %1 (DagboekenID, BoekmaandenID, Factuurnr, Datum, Bedrag, Soort, DocumentTypesID, "
                                        "Openstaand, %2) SELECT DagboekenID, BoekmaandenID, ?, Datum, ?, Soort, DocumentTypesID, "
                                        "Openstaand, ? FROM %1 WHERE %1ID = ?")
                             .arg(r.documents, r.key);
    const auto& sums = testsupport::inexactSums();
    for (int i = 0; i < sums.size(); ++i) {
        const qint64 party = addParty(c, k(), 600 + i, "Som Partij");
        int nr = 100;
        for (double part : sums[i].parts)
            c.execute(copy, {++nr, part, party, docs.f1});
    }
    ui::ScriptedScope script;                       // no box expected
    PartyForm& f = open();
    for (int i = 0; i < sums.size(); ++i) {
        SCOPED_TRACE(sums[i].shown.toStdString());
        ASSERT_TRUE(selectRefnr(600 + i));
        f.TabStrip1_Click(3);
        EXPECT_EQ(f.LblDebet->text(), sums[i].shown);
        EXPECT_EQ(f.LblCredit->text(), "0,00");
        EXPECT_EQ(f.LblSaldo->text(), sums[i].shown);
        ASSERT_EQ(f.GrdRekening->topLevelItemCount(), sums[i].parts.size());
        if (i == 0)
            keepPicture(&f, QStringLiteral("rekening_") + QString::fromLatin1(name(k())));
    }
}

INSTANTIATE_TEST_SUITE_P(BothWindows, Windows, ::testing::Values(Kind::Klant, Kind::Leverancier),
                         [](const auto& info) { return std::string(name(info.param)); });

// ---- Supplier code fields ---------------------------------------------------------------

class SupplierFields : public OnDossier<::testing::Test> {
protected:
    void SetUp() override
    {
        OnDossier::SetUp();
        eg = c.scalar("SELECT BTWsysteem_InkoopID FROM BTWsysteem_Inkoop WHERE BTWsysteemCode = 'EG'").toLong();
        supplier = addParty(c, Kind::Leverancier, 40, "Stelsel", "BTWsysteem_InkoopID", {eg});
    }
    void TearDown() override
    {
        form.reset();
        OnDossier::TearDown();
    }
    parties::FrmLeveranciers& open()
    {
        form = std::make_unique<parties::FrmLeveranciers>();
        form->activate();
        return *form;
    }
    db::Value stored() { return c.scalar("SELECT BTWsysteem_InkoopID FROM Leveranciers WHERE LeveranciersID = ?", {supplier}); }

    std::unique_ptr<parties::FrmLeveranciers> form;
    qint64 eg = 0, supplier = 0;
};

// An emptied VAT-system field links no system; blanks name the system without a code, and
// without one they are "Niet gedefinieerd".
TEST_F(SupplierFields, AnEmptiedVatSystemLinksNoneAndBlanksNeedASystemWithoutCode)
{
    struct Case { const char* what; bool withoutCode; QString typed; bool accepted; const char* linked; };
    const Case cases[] = {
        {"emptied", true, "", true, "none"},
        {"a blank", true, " ", true, "without code"},
        {"a blank, no system without code", false, " ", false, "EG"},
        {"lower case", false, "ed", true, "ED"},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.what);
        c.execute("UPDATE Leveranciers SET BTWsysteem_InkoopID = ? WHERE LeveranciersID = ?", {eg, supplier});
        c.execute("DELETE FROM BTWsysteem_Inkoop WHERE BTWsysteemCode IS NULL");
        const qint64 blank = cs.withoutCode ? insert(c, "INSERT INTO BTWsysteem_Inkoop (BTWsysteemCode) VALUES (NULL)") : 0;
        const QMap<QString, db::Value> keys = {
            {"none", db::Value::null()}, {"without code", blank}, {"EG", eg},
            {"ED", c.scalar("SELECT BTWsysteem_InkoopID FROM BTWsysteem_Inkoop WHERE BTWsysteemCode = 'ED'")}};
        const db::Value want = keys.value(QString::fromLatin1(cs.linked));
        ui::ScriptedScope script;
        auto& f = open();
        ASSERT_EQ(f.field("TxtBTWsysteemCode")->text(), "EG");
        f.field("TxtBTWsysteemCode")->setText(cs.typed);
        if (!cs.accepted)
            script->expectMessage(ui::Answer::OK, "Niet gedefinieerd");
        EXPECT_EQ(ui::runValidate(f.field("TxtBTWsysteemCode")), cs.accepted);
        EXPECT_EQ(f.keyLabel("LblBTWsysteem_InkoopID")->text(), want.isNull() ? QString() : QString::number(want.toLong()));
        if (!cs.accepted) {
            EXPECT_EQ(script->messages().last().title, "Code inkoop");
            script->expectMessage(ui::Answer::No, "Opslaan");
            EXPECT_TRUE(f.unload());
            EXPECT_EQ(stored().toLong(), eg);
            continue;
        }
        EXPECT_TRUE(f.CmdOpslaan_Click());
        EXPECT_EQ(stored().isNull(), want.isNull());
        EXPECT_EQ(stored().toLong(), want.toLong());
    }
}

// The supplier window's menus in their order; the country field carries no tool tip there, the
// IBAN field its own.
TEST_F(SupplierFields, MenusAndToolTips)
{
    ui::ScriptedScope script;
    auto& f = open();
    QStringList menus;
    for (QAction* a : f.findChild<QMenuBar*>()->actions())
        menus << a->text();
    EXPECT_EQ(menus, QStringList({"&Afsluiten", "Refres&h", "&Sortering", "&Zoeken", "N&ummering", "Af&drukken",
                                  "&Barcode afdrukken", "&Filter"}));
    EXPECT_EQ(f.field("TxtLand")->toolTip(), "");
    EXPECT_EQ(f.field("TxtIBAN")->toolTip(), "Vul het IBAN-nummer in zonder spaties");
}

// "Af&drukken" on the general tab opens the full list of the shown supplier only, in the list
// window.
TEST_F(SupplierFields, TheDataSheetOpensTheFullListOfTheShownSupplier)
{
    addParty(c, Kind::Leverancier, 41, "Andere Leverancier");
    ui::ScriptedScope script;                       // no box expected
    auto& f = open();
    f.list().moveFirst();
    ASSERT_TRUE(f.list().find(QStringLiteral("LeveranciersID = %1").arg(supplier)));
    ASSERT_TRUE(f.selectRow(f.list().absolutePosition() - 1));
    f.TabStrip1->setCurrentIndex(0);
    f.MnuAfdrukken->trigger();
    auto* w = qobject_cast<correspondence::FrmLijsten1*>(f.lastViewer_.data());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->mintKlantOfLeverancier, 1);
    EXPECT_EQ(w->mlngKlantenID, supplier);
    EXPECT_EQ(w->mintSoortLijst, 1);
    const auto r = correspondence::buildList(c, correspondence::ListKind::Volledig, w->selection(), QString());
    const report::Table t = r->data();
    ASSERT_EQ(t.rows.size(), 1);
    EXPECT_EQ(t.rows[0][t.column("Refnr")].toLong(), 40);
    delete w;
}

// The VAT-system chooser writes two blanks for a system without a code, and the focus goes on
// to the VAT code.
TEST_F(SupplierFields, TheVatSystemChooserWritesTheSystemAndMovesToTheVatCode)
{
    const qint64 blank = insert(c, "INSERT INTO BTWsysteem_Inkoop (BTWsysteemCode) VALUES (NULL)");
    ui::ScriptedScope script;
    auto& f = open();
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.field("TxtBTWsysteemCode")->setFocus();
    script->expectModal([&](QWidget* w) {
        auto* p = static_cast<masterdata::FrmBTWsysteem_Inkoop*>(w);
        p->activate();
        EXPECT_TRUE(p->findFromFirst(QStringLiteral("BTWsysteem_InkoopID = %1").arg(blank)));
        p->CmdKies_Click();
        return 0;
    });
    f.findChild<QPushButton*>("CmdKiesBTWsysteemCode")->click();
    EXPECT_EQ(f.field("TxtBTWsysteemCode")->text(), "  ");
    EXPECT_EQ(f.keyLabel("LblBTWsysteem_InkoopID")->text(), QString::number(blank));
    EXPECT_EQ(QApplication::focusWidget(), f.field("TxtBTWcode"));
    EXPECT_TRUE(f.CmdOpslaan_Click());
    EXPECT_EQ(stored().toLong(), blank);
}

// ---- Supplier group tables ---------------------------------------------------------------

// Both group windows on the same cases: an empty table opens on a new row; a blank code is
// refused, a code is stored in capitals, one another row carries is accepted; a group a supplier
// carries stays; deleting moves to the following row; the pick hands back the saved key.
TEST(SupplierGroups, SavedDeletedAndPickedInBothWindows)
{
    core::resetGlobals();
    testsupport::EngineDossier dossier;
    db::Connection c = core::OpenDossier();
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        const QString table = QStringLiteral("LeveranciersGroepen%1").arg(n), id = table + "ID", code = QStringLiteral("Groep%1").arg(n);
        c.execute("DELETE FROM " + table);
        ui::ScriptedScope script;
        std::unique_ptr<parties::FrmLeveranciersGroepen> f;
        if (n == 1)
            f = std::make_unique<parties::FrmLeveranciersGroepen1>();
        else
            f = std::make_unique<parties::FrmLeveranciersGroepen2>();
        f->activate();
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Leveranciers - Groep %1").arg(n));
        EXPECT_TRUE(f->mblnNieuw);
        auto add = [&](const QString& groep, const QString& omschrijving) {
            f->CmdNieuw_Click();
            f->TxtGroep->setText(groep);
            f->TxtOmschrijving->setText(omschrijving);
            return f->CmdOpslaan_Click() ? f->listValue(id).toLong() : 0;
        };
        script->expectMessage(ui::Answer::OK, QStringLiteral("Groep%1: niet leeg").arg(n));
        EXPECT_EQ(add("   ", "Leeg"), 0);
        EXPECT_EQ(script->messages().last().title, "Opslaan");
        const qint64 bouw = add("bouw", "Bouw en hout");
        ASSERT_NE(bouw, 0);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(code, table, id), {bouw}).toString(), "BOUW");
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT Omschrijving FROM %1 WHERE %2 = ?").arg(table, id), {bouw}).toString(), "Bouw en hout");
        const qint64 twin = add("Bouw", "");
        ASSERT_NE(twin, 0);
        const qint64 zand = add("zand", "Zand");
        ASSERT_NE(zand, 0);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 'BOUW'").arg(table, code)).toLong(), 2);

        addParty(c, Kind::Leverancier, 70 + n, "In groep", id, {bouw});
        ASSERT_TRUE(f->findFromFirst(QStringLiteral("%1 = %2").arg(id).arg(bouw)));
        f->syncToList();
        script->expectMessage(ui::Answer::OK, "In gebruik: kan niet verwijderd worden");
        f->CmdVerwijderen_Click();
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLong(), 3);

        ASSERT_TRUE(f->findFromFirst(QStringLiteral("%1 = %2").arg(id).arg(twin)));
        f->syncToList();
        db::Recordset next = f->list().clone();
        next.setBookmark(f->list().bookmark());
        next.moveNext();
        const qint64 follower = next.eof() ? 0 : next.value(id).toLong();
        script->expectMessage(ui::Answer::Yes, "Doorgaan (Uitvoeren)");
        f->CmdVerwijderen_Click();
        EXPECT_EQ(script->messages().last().text,
                  QStringLiteral("Leveranciers - Groep %1: BOUW wordt verwijderd.\r\nDoorgaan (Uitvoeren)").arg(n));
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, id), {twin}).toLong(), 0);
        if (follower) {
            EXPECT_EQ(f->listValue(id).toLong(), follower);
        }

        f->setKiesVisible(true);
        ASSERT_TRUE(f->findFromFirst(QStringLiteral("%1 = %2").arg(id).arg(zand)));
        f->syncToList();
        f->CmdKies_Click();
        EXPECT_EQ(f->mlngLeveranciersGroepenID, zand);
        EXPECT_EQ(f->mstrGroep, "ZAND");
    }
}

// ---- Picks -----------------------------------------------------------------------------

class Picks : public OnDossier<::testing::Test> {
protected:
    void SetUp() override
    {
        OnDossier::SetUp();
        const qint64 gent = insert(c, "INSERT INTO Gemeenten (Postnr, Gemeente) VALUES ('9000', 'Gent')");
        const qint64 acc = account(c, "700000");
        emptyRegister(c, Kind::Klant);
        klant = addParty(c, Kind::Klant, 20, "Alfa", "Naam2, LandenID, GemeentenID, RekeningenID, Betalingsdagen, Saldo",
                         {"Tweede lijn", 1, gent, acc, 30, 12.5});
        belg = addParty(c, Kind::Klant, 21, "Beta", "LandenID", {1});
        leverancier = addParty(c, Kind::Leverancier, 30, "Gamma", "Banknr, LandenID, GemeentenID, RekeningenID3",
                               {"001-2345678-03", 1, gent, acc});
    }
    qint64 klant = 0, belg = 0, leverancier = 0;
};

TEST_F(Picks, CustomerPickHandsBackTheRowAndNothingAfterNoChoice)
{
    ui::ScriptedScope script;
    auto& f = parties::FrmKlanten::shared();
    script->expectModal([&](QWidget*) {
        f.activate();
        EXPECT_EQ(f.list().value("StrippedNaam").toString(), "ALFA");
        f.CmdKies_Click();
        return 0;
    });
    auto k = parties::pickKlant({2, "al"});
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(k->gs_KlantenID, klant);
    EXPECT_EQ(k->gs_Refnr, 20);
    EXPECT_EQ(k->gs_Naam2, "Tweede lijn");
    EXPECT_EQ(k->gs_Woonplaats, "9000  Gent");
    EXPECT_EQ(k->gs_Rekeningnr, "700000");
    EXPECT_EQ(k->gs_Betalingsdagen.toLong(), 30);
    EXPECT_TRUE(k->gs_BTWcodes_VerkoopID.isNull());
    EXPECT_TRUE(k->gs_BetalingsvoorwaardenID.isNull());
    EXPECT_EQ(k->mlngKostenplaatsenID, 0);
    EXPECT_DOUBLE_EQ(k->gs_Saldo, 12.5);
    EXPECT_FALSE(f.isLoaded());

    // closed without a choice: nothing, the last outputs kept
    script->expectModal([&](QWidget*) {
        f.activate();
        EXPECT_EQ(f.keuze.gs_KlantenID, 0);
        f.unload();
        return 0;
    });
    EXPECT_FALSE(parties::pickKlant({1, ""}).has_value());
    EXPECT_EQ(f.keuze.gs_Naam, "Alfa");

    // a Belgian customer without postcode and town; an empty second name line
    script->expectModal([&](QWidget*) {
        f.activate();
        f.list().moveFirst();
        f.list().find("Refnr = 21");
        f.selectRow(f.list().absolutePosition() - 1);
        f.CmdKies_Click();
        return 0;
    });
    k = parties::pickKlant({1, ""});
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(k->gs_KlantenID, belg);
    EXPECT_EQ(k->gs_Woonplaats, "  ");
    EXPECT_EQ(k->gs_Naam2, "");
    EXPECT_TRUE(k->gs_RekeningenID.isNull());
    EXPECT_EQ(k->gs_Rekeningnr, "");
}

// Kies over typed edits asks "Opslaan" first: Yes hands back the party as saved, Annuleren
// keeps the window and chooses nothing, No hands back the party as stored.
TEST_F(Picks, KiesOverTypedEditsHandsBackThePartyAsStored)
{
    ui::ScriptedScope script;
    auto& f = parties::FrmKlanten::shared();
    struct Case { ui::Answer answer; QString typed; bool chosen; QString naam; };
    const Case cases[] = {{ui::Answer::Cancel, "Alfa Twee", false, "Alfa"},
                          {ui::Answer::Yes, "Alfa Gewijzigd", true, "Alfa Gewijzigd"},
                          {ui::Answer::No, "Niet bewaard", true, "Alfa Gewijzigd"}};
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.typed.toStdString());
        script->expectModal([&](QWidget*) {
            f.activate();
            EXPECT_EQ(f.list().value("KlantenID").toLong(), klant);
            f.field("TxtNaam")->setText(cs.typed);
            script->expectMessage(cs.answer, "Opslaan");
            f.CmdKies_Click();
            EXPECT_EQ(f.isLoaded(), !cs.chosen);
            if (f.isLoaded()) {
                script->expectMessage(ui::Answer::No, "Opslaan");
                f.unload();
            }
            return 0;
        });
        const auto k = parties::pickKlant({2, "al"});
        EXPECT_EQ(k.has_value(), cs.chosen);
        if (k) {
            EXPECT_EQ(k->gs_Naam, cs.naam);
        }
        EXPECT_EQ(c.scalar("SELECT Naam FROM Klanten WHERE KlantenID = ?", {klant}).toString(), cs.naam);
    }
}

TEST_F(Picks, KiesIsRefusedForANewPartyAndPickersNest)
{
    ui::ScriptedScope script;
    auto& f = parties::FrmLeveranciers::shared();
    script->expectModal([&](QWidget*) {
        f.activate();
        f.CmdNieuw_Click();
        f.CmdKies_Click();
        EXPECT_TRUE(f.isLoaded());              // refused: the window stays
        // the country picker opens over the pick dialog
        script->expectModal([&](QWidget* w) {
            auto* landen = static_cast<masterdata::FrmLanden*>(w);
            landen->activate();
            landen->findFromFirst("LandCode = 'NL'");
            landen->CmdKies_Click();
            return 0;
        });
        f.findChild<QPushButton*>("CmdKiesLand")->click();
        EXPECT_EQ(f.field("TxtLand")->text(), "NL");
        EXPECT_EQ(f.field("TxtISOcode")->text(), "NL");
        script->expectMessage(ui::Answer::No, "Opslaan");
        f.unload();
        return 0;
    });
    EXPECT_FALSE(parties::pickLeverancier({2, ""}).has_value());

    script->expectModal([&](QWidget*) {
        f.activate();
        f.CmdKies_Click();
        return 0;
    });
    const auto l = parties::pickLeverancier({1, ""});
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->gs_LeveranciersID, leverancier);
    EXPECT_EQ(l->mstrBanknr, "001-2345678-03");
    EXPECT_EQ(l->gs_Rekeningnr, "");
    EXPECT_FALSE(l->gs_RekeningenID3.isNull());
    EXPECT_TRUE(l->gs_RekeningenID2.isNull());
    EXPECT_EQ(l->gs_Woonplaats, "9000  Gent");
}

// "CarPass": one text block per number plate in the customer's info, each with the standard
// text and the chassis number asked for it.
class CarPass : public OnDossier<::testing::Test> {
protected:
    void SetUp() override
    {
        OnDossier::SetUp();
        addParty(c, Kind::Klant, 40, "Garage Peeters");
    }
    void TearDown() override
    {
        form.reset();
        OnDossier::TearDown();
    }
    void standard(const QString& text)
    {
        const qint64 car = insert(c, "INSERT INTO Tekstblokken (Code) VALUES ('CAR')");
        c.execute("INSERT INTO TekstblokOmschrijvingen (TekstblokkenID, TalenID, Omschrijving) VALUES (?, 1, ?)", {car, text});
    }
    parties::FrmKlanten& open(const QString& info)
    {
        form = std::make_unique<parties::FrmKlanten>();
        form->activate();
        form->field("TxtInfo")->setText(info);
        return *form;
    }
    // code -> stored text of every block but the standard one
    QMap<QString, QString> blocks()
    {
        QMap<QString, QString> out;
        db::Recordset rs = c.query("SELECT Tekstblokken.Code, TekstblokOmschrijvingen.Omschrijving FROM Tekstblokken "
                                   "LEFT JOIN TekstblokOmschrijvingen ON TekstblokOmschrijvingen.TekstblokkenID = "
                                   "Tekstblokken.TekstblokkenID WHERE Tekstblokken.Code <> 'CAR'");
        for (; !rs.eof(); rs.moveNext())
            out.insert(rs.value(0).toString(), rs.value(1).isNull() ? QStringLiteral("<geen tekst>") : rs.value(1).toString());
        return out;
    }
    std::unique_ptr<parties::FrmKlanten> form;
};

TEST_F(CarPass, EachNewPlateGetsTheStandardTextWithItsChassisNumber)
{
    standard("Wagen chassisnr: -- onderhoud");
    insert(c, "INSERT INTO Tekstblokken (Code) VALUES ('CARold-1')");
    ui::ScriptedScope script;
    auto& f = open("  1-abc-123  old-1 2-DEF-456,X ");
    script->expectInput(QStringLiteral("WVW1"), "Geef CHASSISNR op voor nummerplaat: 1-abc-123");
    script->expectInput(std::nullopt, "Geef CHASSISNR op voor nummerplaat: 2-DEF-456,X");   // Cancel
    f.CmdCarPass_Click();
    ASSERT_EQ(script->inputs().size(), 2);              // the empty piece and the existing plate ask nothing
    EXPECT_EQ(script->inputs()[0].title, "CarPass");
    EXPECT_EQ(blocks(), (QMap<QString, QString>{{"CAR1-abc-123", "WAGEN CHASSISNR: WVW1 -- ONDERHOUD"},
                                                 {"CAR2-DEF-456,X", "WAGEN CHASSISNR:  -- ONDERHOUD"},
                                                 {"CARold-1", "<geen tekst>"}}));

    // a second click finds every plate's block and asks nothing
    f.CmdCarPass_Click();
    EXPECT_EQ(script->inputs().size(), 2);
}

TEST_F(CarPass, AStandardTextWithoutMarkerIsStoredUpperCased)
{
    standard("Controle voertuig");
    ui::ScriptedScope script;
    auto& f = open("7-XYZ-789");
    script->expectInput(QStringLiteral("VF3"));
    f.CmdCarPass_Click();
    EXPECT_EQ(blocks(), (QMap<QString, QString>{{"CAR7-XYZ-789", "CONTROLE VOERTUIG"}}));
}

TEST_F(CarPass, WithoutTheStandardBlockNothingIsMadeAndAnEmptyInfoAsksNothing)
{
    ui::ScriptedScope script;
    auto& f = open("");
    f.CmdCarPass_Click();                               // no check, no message
    EXPECT_TRUE(script->messages().isEmpty());
    f.field("TxtInfo")->setText("1-ABC-123");
    script->expectMessage(ui::Answer::OK, "Tekstblok kan niet aangemaakt worden omdat de standaard tekstblok 'CAR' ontbreekt'");
    f.CmdCarPass_Click();
    EXPECT_EQ(script->messages().last().title, "CarPass");
    EXPECT_EQ(script->messages().last().icon, ui::Icon::Critical);
    EXPECT_TRUE(blocks().isEmpty());
}

TEST_F(Picks, TestsReplaceThePicker)
{
    ui::ScopedPick<parties::KlantPick, parties::KlantKeuze> fake([](const parties::KlantPick& r) {
        parties::KlantKeuze k;
        k.gs_KlantenID = 99;
        k.gs_Naam = r.start;
        return std::optional<parties::KlantKeuze>(k);
    });
    const auto k = parties::pickKlant({2, "xyz"});
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(k->gs_Naam, "xyz");
}

} // namespace
