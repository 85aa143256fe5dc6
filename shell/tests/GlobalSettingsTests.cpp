/*
 * Tests the settings window shell::FrmParameters and its look-ups against the row of
 * ParametersBoekhouding with ID 1. Three things are kept apart throughout: the text in a field,
 * the key in the label that belongs to it, and the defaults held in core::g. A typed code goes
 * through lookup(), which normalises the text and fills the label; CmdOK_Click then stores the key
 * from the label and leaves core::g as it was. core::g is refreshed by core::GlobalsKasmeer() or
 * by CmdCancel_Click. Expected message boxes are announced to a ui::ScriptedScope before the step
 * that raises them.
 */
#include "core/Parameters.h"
#include "core/VatCodes.h"
#include "masterdata/FrmBetalingsvoorwaarden.h"
#include "platform/ui/Picker.h"
#include "shell/FrmParameters.h"
#include "shell/GlobalSettings.h"
#include "shell/tests/ShellFixture.h"
#include "tests/support/Engines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

VELORA_ON_BOTH_ENGINES();

using namespace shelltest;

namespace {

// GoogleTest makes a new fixture object for each test, so the connection and ids below are set
// anew every time. core::g is global and outlives the object; a test may leave it changed because
// SetUp loads it again.
class GlobalSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        c = d.connect();
        betalingM = c.insertReturningKey(QStringLiteral("INSERT INTO Betalingsvoorwaarden (Betalingsvoorwaarde) VALUES ('M')"));
        btwV = c.insertReturningKey(QStringLiteral("INSERT INTO BTWcodes_Verkoop (BTWcode) VALUES ('ZV')"));
        btwI = c.insertReturningKey(QStringLiteral("INSERT INTO BTWcodes_Inkoop (BTWcode) VALUES ('ZI')"));
        // The code is NULL on purpose: a look-up of two blanks has to arrive at this row, which is
        // a different case from an emptied field.
        systeemNull = c.insertReturningKey(QStringLiteral("INSERT INTO BTWsysteem_Inkoop (BTWsysteemCode) VALUES (NULL)"));
        klant7 = addKlant(c, 7, QStringLiteral("Zeven"));
        // This account is not inserted here, so the dossier must already contain 604000. Its six
        // digits also fit the account length of 6 that the window tests start from.
        rek604 = c.scalar(QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = '604000'")).toLong();
        // The windows show values from core::g, so it has to be filled before a test opens one.
        core::GlobalsKasmeer();
    }
    // Reads one stored value straight from the database, so a test can tell what was saved from
    // what the window or core::g still shows. The column name is put into the SQL text because a
    // name cannot be bound as a parameter; pass only literal column names.
    db::Value row(const char* column)
    {
        return c.scalar(QStringLiteral("SELECT %1 FROM ParametersBoekhouding WHERE ParametersBoekhoudingID = 1")
                            .arg(QLatin1String(column)));
    }

    Dossier d;
    // Declared after the dossier, so it is destroyed before it: members go in reverse order of
    // declaration.
    db::Connection c;
    qint64 betalingM = 0, btwV = 0, btwI = 0, systeemNull = 0, klant7 = 0, rek604 = 0;
};

TEST_F(GlobalSettings, EachLookUpFindsItsRowAndNothingForAnUnknownCode)
{
    using Find = std::function<std::optional<qint64>(const QString&)>;
    // One look-up with a code that exists and the id it must give. The finders have different
    // signatures and return types, so each is wrapped in a lambda that returns an optional id.
    struct Case {
        const char* what;
        Find find;
        QString known;
        qint64 id;
    };
    const QVector<Case> cases = {
        {"payment term", [&](const QString& t) { return shell::LookupBetalingsvoorwaarde(c, t); }, QStringLiteral("M"), betalingM},
        {"account", [&](const QString& t) { return shell::LookupRekening(c, t); }, QStringLiteral("604000"), rek604},
        {"sales VAT", [&](const QString& t) -> std::optional<qint64> { return core::findBTWcodeVerkoop(c, t); }, QStringLiteral("ZV"), btwV},
        {"purchase VAT", [&](const QString& t) -> std::optional<qint64> { return core::findBTWcodeInkoop(c, t); }, QStringLiteral("ZI"), btwI},
        {"VAT system", [&](const QString& t) -> std::optional<qint64> { return core::findBTWsysteem(c, t); }, QStringLiteral("  "), systeemNull},
        {"customer", [&](const QString& t) -> std::optional<qint64> {
             // This look-up returns a whole customer record, of which only the id is compared. The
             // text "007" must find the customer with number 7, so the match is on the number and
             // not on the characters.
             if (auto k = shell::LookupKlant(c, t))
                 return k->klantenID;
             return std::nullopt;
         }, QStringLiteral("007"), klant7},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(k.find(k.known), std::optional<qint64>(k.id));
        // No inserted code is "QQ", and it is not a number either, so the account and customer
        // look-ups must also answer with nothing.
        EXPECT_FALSE(k.find(QStringLiteral("QQ")));
    }
    EXPECT_FALSE(shell::LookupKlant(c, QStringLiteral("abc")));
}

TEST_F(GlobalSettings, TheWindowLoadsRowOneAndSavesWhatWasEdited)
{
    shell::FrmParameters w;
    w.activate();
    EXPECT_EQ(w.TxtLengteRekeningnr->text(), QStringLiteral("6"));
    EXPECT_EQ(w.TxtBetalingsdagen->text(), QString::number(core::g.glngBetalingsdagen));
    EXPECT_EQ(w.TxtRekeningnr_Verkoop->text(), core::g.gstrRekeningnr_Verkoop);
    EXPECT_EQ(w.LblRekeningenID_Verkoop->text(), QString::number(core::g.gvarRekeningenID_Verkoop.toLong()));
    // The combo box has two states: a stored 0 is index 0, and another value is index 1.
    EXPECT_EQ(w.CmbRuntime_Access->currentIndex(), row("Runtime_Access").toLong() == 0 ? 0 : 1);
    EXPECT_EQ(w.TxtRefnr->text(), QStringLiteral("1"));   // the template's daily-receipts customer

    // Kept so the last check can show that the save left core::g alone.
    const qint32 dagenVoor = core::g.glngBetalingsdagen;
    w.TxtBetalingsdagen->clear();
    w.ChkKostenplaatsRequired->setChecked(true);
    // Choosing index 0 as a user would also fills in the default path, which is checked before the
    // save and again in the stored row.
    w.CmbRuntime_Access->setCurrentIndex(0);
    EXPECT_EQ(w.TxtPath_MsAccess->text(), QStringLiteral("C:\\Program Files\\Microsoft Office\\Office10"));
    w.TxtRefnr->clear();
    // Clearing the text does not touch the label by itself. The look-up empties it, and the empty
    // label is what makes the save store Null for the customer.
    ASSERT_TRUE(w.lookup(w.TxtRefnr));
    EXPECT_TRUE(w.LblKlantenID->text().isEmpty());
    ASSERT_TRUE(w.CmdOK_Click());
    EXPECT_FALSE(w.isLoaded());
    // Empty days are stored as Null, not as 0.
    EXPECT_TRUE(row("Betalingsdagen").isNull());
    EXPECT_EQ(row("KostenplaatsRequired").toLong(), core::g.gintTrue);
    EXPECT_EQ(row("Runtime_Access").toLong(), 0);
    EXPECT_EQ(row("Path_MsAccess").toString(), QStringLiteral("C:\\Program Files\\Microsoft Office\\Office10"));
    EXPECT_TRUE(row("KlantenID_Dagontvangsten").isNull());
    // The save does not reload the defaults.
    EXPECT_EQ(core::g.glngBetalingsdagen, dagenVoor);
}

TEST_F(GlobalSettings, AFailedSaveKeepsTheWindowOpenWithTheEntries)
{
    shell::FrmParameters w;
    w.activate();
    // The label is set directly because lookup() would refuse an unknown account and the save
    // would never get as far as the database.
    w.LblRekeningenID_Verkoop->setText(QStringLiteral("999999"));   // no such account: the relation refuses it
    w.TxtPath_MsAccess->setText(QStringLiteral("D:\\Access"));
    ui::ScriptedScope s;
    s->expectMessage(ui::Answer::OK);
    EXPECT_FALSE(w.CmdOK_Click());
    // The title names the handler that caught the error.
    EXPECT_EQ(s->messages()[0].title, QStringLiteral("CmdOK_Click"));
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(w.TxtPath_MsAccess->text(), QStringLiteral("D:\\Access"));
    // The path was valid, yet it must not be stored either: one refused value holds back the whole
    // row.
    EXPECT_NE(row("Path_MsAccess").toString(), QStringLiteral("D:\\Access"));
}

TEST_F(GlobalSettings, TheFieldChecksKeepTheFocusWithTheirMessage)
{
    shell::FrmParameters w;
    w.activate();
    // One entry for a field check. An empty message means that the text is accepted and no box may
    // appear.
    struct Case {
        QLineEdit* field;
        QString text;
        QString message;                   // "" passes
    };
    // The length is accepted from 4 to 8 inclusive, so both limits and their neighbours 3 and 9
    // are tried. Text and an empty field get a different message from a number out of range. Days
    // may be empty but not text.
    const QVector<Case> cases = {
        {w.TxtLengteRekeningnr, QStringLiteral("4"), {}},
        {w.TxtLengteRekeningnr, QStringLiteral("8"), {}},
        {w.TxtLengteRekeningnr, QStringLiteral("3"), QStringLiteral("Lengte rekeningnr : tussen 4 en 8 lang")},
        {w.TxtLengteRekeningnr, QStringLiteral("9"), QStringLiteral("Lengte rekeningnr : tussen 4 en 8 lang")},
        {w.TxtLengteRekeningnr, QStringLiteral("abc"), QStringLiteral("Lengte rekeningnr: numerisch en niet leeg")},
        {w.TxtLengteRekeningnr, QString(), QStringLiteral("Lengte rekeningnr: numerisch en niet leeg")},
        {w.TxtBetalingsdagen, QString(), {}},
        {w.TxtBetalingsdagen, QStringLiteral("x"), QStringLiteral("Dagen: numerisch")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text.toStdString());
        k.field->setText(k.text);
        ui::ScriptedScope s;
        if (!k.message.isEmpty())
            s->expectMessage(ui::Answer::OK, k.message);
        // runValidate gives true when the focus may leave the field, so it must be true exactly
        // for the entries without a message.
        EXPECT_EQ(ui::runValidate(k.field), k.message.isEmpty());
    }
}

TEST_F(GlobalSettings, AnUnknownCodeSaysNietGedefinieerdAndKeepsItsOldId)
{
    shell::FrmParameters w;
    w.activate();
    // A field, the label that holds its key, a code that does not exist, and the box that must
    // follow. The title tells the user which field is meant, since six of the seven share one
    // message.
    struct Case {
        QLineEdit* field;
        QLabel* holder;
        QString typed;
        QString message;
        QString title;
    };
    const QVector<Case> cases = {
        {w.TxtBetalingsvoorwaarde, w.LblBetalingsvoorwaardenID, QStringLiteral("q"), QStringLiteral("Niet gedefinieerd"),
         QStringLiteral("Betalingsvoorwaarde")},
        {w.TxtRekeningnr_Verkoop, w.LblRekeningenID_Verkoop, QStringLiteral("123"), QStringLiteral("Niet gedefinieerd"),
         QStringLiteral("Rek.nr verkoop")},
        {w.TxtRekeningnr_Inkoop, w.LblRekeningenID_Inkoop, QStringLiteral("9"), QStringLiteral("Niet gedefinieerd"),
         QStringLiteral("Rek.nr inkoop")},
        {w.TxtBTWcode_Verkoop, w.LblBTWcodes_VerkoopID, QStringLiteral("qq"), QStringLiteral("Niet gedefinieerd"),
         QStringLiteral("BTW-code verkoop")},
        {w.TxtBTWsysteemCode, w.LblBTWsysteem_InkoopID, QStringLiteral("qq"), QStringLiteral("Niet gedefinieerd"),
         QStringLiteral("Code inkoop")},
        {w.TxtBTWcode_Inkoop, w.LblBTWcodes_InkoopID, QStringLiteral("qq"), QStringLiteral("Niet gedefinieerd"),
         QStringLiteral("BTW-code inkoop")},
        {w.TxtRefnr, w.LblKlantenID, QStringLiteral("abc"), QStringLiteral("Refnr: niet gedefinieerd"), QStringLiteral("Klant")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title.toStdString());
        // 42 is a marker, not a real key. If the failed look-up cleared or replaced the label, the
        // check at the end of the loop would see it.
        k.holder->setText(QStringLiteral("42"));
        k.field->setText(k.typed);
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, k.message);
        EXPECT_FALSE(w.lookup(k.field));
        // ASSERT stops here when there is no message, because the next lines index the first one.
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->messages()[0].title, k.title);
        EXPECT_EQ(s->messages()[0].icon, ui::Icon::Critical);
        EXPECT_EQ(k.holder->text(), QStringLiteral("42"));
    }
    // The normalised text is written back before the search.
    EXPECT_EQ(w.TxtBetalingsvoorwaarde->text(), QStringLiteral("Q"));
    // "123" is filled up with zeros to the account length of 6, giving "123000", and stays that
    // way although no such account exists.
    EXPECT_EQ(w.TxtRekeningnr_Verkoop->text(), QStringLiteral("123000"));
}

TEST_F(GlobalSettings, KnownCodesAreFoundNormalisedAndAnEmptyFieldClearsItsHolder)
{
    shell::FrmParameters w;
    w.activate();
    w.TxtBetalingsvoorwaarde->setText(QStringLiteral("m"));
    EXPECT_TRUE(w.lookup(w.TxtBetalingsvoorwaarde));
    EXPECT_EQ(w.TxtBetalingsvoorwaarde->text(), QStringLiteral("M"));
    EXPECT_EQ(w.LblBetalingsvoorwaardenID->text(), QString::number(betalingM));
    // "604" becomes "604000" before the search, which is the account whose id the fixture read.
    w.TxtRekeningnr_Inkoop->setText(QStringLiteral("604"));
    EXPECT_TRUE(w.lookup(w.TxtRekeningnr_Inkoop));
    EXPECT_EQ(w.LblRekeningenID_Inkoop->text(), QString::number(rek604));
    // The number is written back without its leading zeros, so "007" shows as "7".
    w.TxtRefnr->setText(QStringLiteral("007"));
    EXPECT_TRUE(w.lookup(w.TxtRefnr));
    EXPECT_EQ(w.TxtRefnr->text(), QStringLiteral("7"));
    EXPECT_EQ(w.LblKlantenID->text(), QString::number(klant7));
    // Two blanks count as a code here and find the row whose code is NULL. A field that is really
    // empty, as in the next step, is not searched but clears its label.
    w.TxtBTWsysteemCode->setText(QStringLiteral("  "));
    EXPECT_TRUE(w.lookup(w.TxtBTWsysteemCode));
    EXPECT_EQ(w.LblBTWsysteem_InkoopID->text(), QString::number(systeemNull));
    w.TxtBTWcode_Verkoop->clear();
    EXPECT_TRUE(w.lookup(w.TxtBTWcode_Verkoop));
    EXPECT_TRUE(w.LblBTWcodes_VerkoopID->text().isEmpty());
}

TEST_F(GlobalSettings, APickCopiesTheChosenRowAndNothingWhenNothingWasChosen)
{
    // Steers the picker below, which captures it by reference: 0 means the user closed the picker
    // without a choice, another value is the id chosen.
    qint64 next = 0;
    {
        // Stands in for the customer picker for as long as this block lasts. It also checks that
        // the window asks for a customer and not for another kind of row.
        ui::ScopedPick<shell::ParameterPick, shell::PickResult> klant(
            [&](const shell::ParameterPick& r) -> std::optional<shell::PickResult> {
                EXPECT_EQ(r.field, shell::PickField::Klant);
                if (!next)
                    return std::nullopt;
                return shell::PickResult{next, QStringLiteral("7")};
            });
        shell::FrmParameters w;
        w.activate();
        EXPECT_TRUE(w.CmdKiesKlantRefnr->isEnabled());
        next = klant7;
        w.pick(w.TxtRefnr);
        EXPECT_EQ(w.TxtRefnr->text(), QStringLiteral("7"));
        EXPECT_EQ(w.LblKlantenID->text(), QString::number(klant7));
        next = 0;
        // Closing the picker without a choice must leave the earlier customer in place, not clear
        // it.
        w.pick(w.TxtRefnr);
        EXPECT_EQ(w.LblKlantenID->text(), QString::number(klant7));
    }
    shell::FrmParameters without;
    EXPECT_TRUE(without.CmdKiesKlantRefnr->isEnabled());
}

TEST_F(GlobalSettings, ThePaymentTermButtonUsesItsPickDialogAndIsNotLookedUpAgain)
{
    shell::FrmParameters w;
    w.activate();
    ASSERT_TRUE(w.CmdKiesBetalingsvoorwaarde->isEnabled());
    ui::ScriptedScope s;
    // The callback runs while pick() has the dialog open, plays the user, and returns the dialog's
    // result. It uses EXPECT with an explicit return because GoogleTest's ASSERT macros need a
    // function returning void.
    s->expectModal([&](QWidget* dlg) {
        auto* f = qobject_cast<masterdata::FrmBetalingsvoorwaarden*>(dlg);
        EXPECT_NE(f, nullptr);
        if (!f)
            return 0;
        f->activate();
        EXPECT_TRUE(f->findFromFirst(QStringLiteral("Betalingsvoorwaarde = 'M'")));
        f->CmdKies_Click();
        return 1;
    });
    w.pick(w.TxtBetalingsvoorwaarde);
    EXPECT_EQ(w.TxtBetalingsvoorwaarde->text(), QStringLiteral("M"));
    EXPECT_EQ(w.LblBetalingsvoorwaardenID->text(), QString::number(betalingM));
    // The chosen term is not looked up once more: no box, the id stays.
    EXPECT_TRUE(w.lookup(w.TxtBetalingsvoorwaarde));
}

TEST_F(GlobalSettings, TheStoredRowShowsAsStoredAndUnchangedPartsAreWrittenBack)
{
    // The path is set to Null before each round, so a path that appears in the window can only
    // have been filled in by the load.
    const QString update = QStringLiteral("UPDATE ParametersBoekhouding SET Runtime_Access = ?, Path_MsAccess = NULL, "
                                          "KostenplaatsRequired = ? WHERE ParametersBoekhoudingID = 1");
    struct Case {
        db::Value runtime;
        int index;
    };
    // Null shows index 1, just as True does; only a stored 0 gives index 0.
    const Case cases[] = {{db::Value(0), 0}, {db::Value(core::g.gintTrue), 1}, {db::Value::null(), 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.runtime.toString().toStdString());
        c.execute(update, {k.runtime, core::g.gintTrue});
        shell::FrmParameters w;
        w.activate();
        EXPECT_EQ(w.CmbRuntime_Access->currentIndex(), k.index);
        EXPECT_TRUE(w.TxtPath_MsAccess->text().isEmpty());    // selecting on load leaves the path
        EXPECT_TRUE(w.ChkKostenplaatsRequired->isChecked());   // and the load went on
        w.unload();
    }

    // A daily-receipts customer that is gone (an older dossier kept its id) shows its id, but O&K
    // does not write it back: refused, nothing stored, the window open with its entries until
    // another customer or none is given. The kind "Runtime" is stored True; days left empty come
    // back as 0.
    const qint64 weg = addKlant(c, 9, QStringLiteral("Weg"));
    // The order matters: the row first refers to a customer that exists, and only then is that
    // customer deleted with the relations off. That leaves an id in the row without a customer
    // behind it.
    c.execute(QStringLiteral("UPDATE ParametersBoekhouding SET KlantenID_Dagontvangsten = ? WHERE ParametersBoekhoudingID = 1"),
              {weg});
    withoutRelations(c, [&] { c.execute(QStringLiteral("DELETE FROM Klanten WHERE KlantenID = ?"), {weg}); });
    core::GlobalsKasmeer();
    {
        shell::FrmParameters w;
        w.activate();
        EXPECT_TRUE(w.TxtRefnr->text().isEmpty());
        // The label keeps the id of the missing customer while the number field is empty, and this
        // mismatch is what the save has to notice.
        EXPECT_EQ(w.LblKlantenID->text(), QString::number(weg));
        w.CmbRuntime_Access->setCurrentIndex(1);
        w.TxtBetalingsdagen->clear();
        {
            ui::ScriptedScope s;
            s->expectMessage(ui::Answer::OK, QStringLiteral("De klant van de dagontvangsten werd intussen op een andere werkpost "
                                                            "verwijderd; er werd niets opgeslagen."));
            EXPECT_FALSE(w.CmdOK_Click());
            EXPECT_EQ(s->messages()[0].title, QStringLiteral("CmdOK_Click"));
        }
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(w.CmbRuntime_Access->currentIndex(), 1);
        EXPECT_TRUE(w.TxtBetalingsdagen->text().isEmpty());
        // The days were emptied in the window, so a value still in the row shows that the refused
        // save wrote nothing.
        EXPECT_FALSE(row("Betalingsdagen").isNull());
        // Choosing an existing customer replaces the dead id, and the same window can then save
        // the edits it kept.
        w.TxtRefnr->setText(QStringLiteral("7"));
        ASSERT_TRUE(w.lookup(w.TxtRefnr));
        EXPECT_EQ(w.LblKlantenID->text(), QString::number(klant7));
        ASSERT_TRUE(w.CmdOK_Click());
    }
    EXPECT_EQ(row("KlantenID_Dagontvangsten").toLong(), klant7);
    EXPECT_EQ(row("Runtime_Access").toLong(), core::g.gintTrue);
    EXPECT_TRUE(row("Betalingsdagen").isNull());
    // The save leaves core::g as it was, so it is loaded again before the next window. The stored
    // Null then becomes 0 in the days field.
    core::GlobalsKasmeer();
    shell::FrmParameters again;
    again.activate();
    EXPECT_EQ(again.TxtBetalingsdagen->text(), QStringLiteral("0"));
}

TEST_F(GlobalSettings, AnnulerenReloadsTheDefaultsAndAfsluitenClosesWithoutAnyCheck)
{
    shell::FrmParameters w;
    w.activate();
    // Changes the row behind the open window's back, so three values for the days can be told
    // apart: the old one in core::g, 21 in the row and 60 in the field.
    c.execute(QStringLiteral("UPDATE ParametersBoekhouding SET Betalingsdagen = 21, LengteRekeningnr = 7 "
                             "WHERE ParametersBoekhoudingID = 1"));
    EXPECT_NE(core::g.glngBetalingsdagen, 21);
    w.TxtBetalingsdagen->setText(QStringLiteral("60"));
    w.CmdCancel_Click();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(core::g.glngBetalingsdagen, 21);                // the stored row, not the edit
    EXPECT_EQ(core::g.gintLengteRekeningnr, 7);
    EXPECT_EQ(row("Betalingsdagen").toLong(), 21);

    shell::FrmParameters other;
    other.activate();
    // 3 is below the smallest length of 4 and would be refused on leaving the field, but closing
    // through the menu must neither check nor store it.
    other.TxtLengteRekeningnr->setText(QStringLiteral("3"));
    ui::ScriptedScope s;                                      // no message
    other.MnuAfsluiten->trigger();
    EXPECT_FALSE(other.isLoaded());
    EXPECT_EQ(row("LengteRekeningnr").toLong(), 7);
}

TEST_F(GlobalSettings, AccountsArePaddedOrCutToTheLengthAndOnlyTypedFieldsAreLookedUp)
{
    shell::FrmParameters w;
    w.activate();
    // Loaded, tabbed through: no look-up, whatever the holder says.
    w.LblBTWcodes_VerkoopID->setText(QStringLiteral("42"));
    w.TxtBTWcode_Verkoop->setText(QStringLiteral("qq"));
    // setText above would count as typing. Entering the field makes its present text the starting
    // point, so the look-up has nothing new to search for and accepts even "qq".
    QFocusEvent in(QEvent::FocusIn);                         // entered, nothing typed since
    QApplication::sendEvent(w.TxtBTWcode_Verkoop, &in);
    {
        ui::ScriptedScope s;
        EXPECT_TRUE(w.lookup(w.TxtBTWcode_Verkoop));
    }
    EXPECT_EQ(w.LblBTWcodes_VerkoopID->text(), QStringLiteral("42"));

    struct Case {
        int length;
        QString typed, shown;
        qint64 found;                                       // 0: "Niet gedefinieerd"
    };
    // With length 6, "60400099" is cut to "604000" and "604" is filled up to the same account.
    // With length 8, "6" becomes "60000000", which is not found, so the label keeps its 42.
    const Case cases[] = {{6, QStringLiteral("60400099"), QStringLiteral("604000"), rek604},
                          {6, QStringLiteral("604"), QStringLiteral("604000"), rek604},
                          {8, QStringLiteral("6"), QStringLiteral("60000000"), 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed.toStdString());
        // Changed while the window is open: the length is read from core::g at each look-up, not
        // remembered from the load.
        core::g.gintLengteRekeningnr = k.length;
        w.LblRekeningenID_Inkoop->setText(QStringLiteral("42"));
        w.TxtRekeningnr_Inkoop->setText(k.typed);
        ui::ScriptedScope s;
        if (!k.found)
            s->expectMessage(ui::Answer::OK, QStringLiteral("Niet gedefinieerd"));
        EXPECT_EQ(w.lookup(w.TxtRekeningnr_Inkoop), k.found != 0);
        EXPECT_EQ(w.TxtRekeningnr_Inkoop->text(), k.shown);
        EXPECT_EQ(w.LblRekeningenID_Inkoop->text(), k.found ? QString::number(k.found) : QStringLiteral("42"));
    }
    // Back to the length the fixture started with, as the open window is used further and saved
    // below.
    core::g.gintLengteRekeningnr = 6;

    // Each of the seven fields emptied and left clears its holder; the save stores Null.
    const QList<QPair<QLineEdit*, QLabel*>> fields = {
        {w.TxtBetalingsvoorwaarde, w.LblBetalingsvoorwaardenID}, {w.TxtRekeningnr_Verkoop, w.LblRekeningenID_Verkoop},
        {w.TxtRekeningnr_Inkoop, w.LblRekeningenID_Inkoop},     {w.TxtBTWcode_Verkoop, w.LblBTWcodes_VerkoopID},
        {w.TxtBTWsysteemCode, w.LblBTWsysteem_InkoopID},        {w.TxtBTWcode_Inkoop, w.LblBTWcodes_InkoopID},
        {w.TxtRefnr, w.LblKlantenID}};
    for (const auto& [field, holder] : fields) {
        holder->setText(QStringLiteral("1"));
        // Clearing a field that is already empty changes nothing in Qt, so a text goes in first to
        // make the emptying count as an edit.
        field->setText(QStringLiteral("x"));
        field->clear();
        ui::ScriptedScope s;
        EXPECT_TRUE(w.lookup(field));
        EXPECT_TRUE(holder->text().isEmpty()) << field->objectName().toStdString();
    }
    ASSERT_TRUE(w.CmdOK_Click());
    // The columns belong to the same seven fields, so each cleared label must have reached the
    // database as Null.
    for (const char* column : {"BetalingsvoorwaardenID", "RekeningenID_Verkoop", "RekeningenID_Inkoop", "BTWcodes_VerkoopID",
                               "BTWsysteem_InkoopID", "BTWcodes_InkoopID", "KlantenID_Dagontvangsten"})
        EXPECT_TRUE(row(column).isNull()) << column;
}

} // namespace
