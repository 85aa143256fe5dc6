// The chart-of-accounts window: field rules, save and delete, protection, query by example,
// search and the account pick protocol.
#include "rekeningen_support.h"

#include "masterdata/FrmRekeningKlassen.h"
#include "masterdata/FrmRekeningen.h"
#include "masterdata/FrmRekeningenAfdrukken.h"
#include "masterdata/VatPick.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Form.h"
#include "platform/ui/Picker.h"
#include "tests/support/Engines.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <functional>

VELORA_ON_BOTH_ENGINES();

using masterdata::FrmRekeningen;
using ui::Answer;

namespace {

class RekeningenWindow : public charttest::ChartTest {
protected:
    // The window is not shown here, so activate() is called by hand; it loads the list, and
    // callers can read the first row right away.
    std::unique_ptr<FrmRekeningen> open()
    {
        auto f = std::make_unique<FrmRekeningen>();
        f->activate();
        return f;
    }
    // Sets the text and runs the field's check as if the focus were leaving; false means the focus
    // must stay. No focus event is sent, so a field that looks something up only after a change
    // needs focusIn() first.
    static bool leave(QLineEdit* field, const QString& text)
    {
        field->setText(text);
        return ui::runValidate(field);
    }
    // Sends the event straight to the widget. The real focus does not move, so no visible or
    // active window is needed.
    static void focusIn(QWidget* w)
    {
        QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w, &e);
    }
    // Makes the account with this number current, as a click in the list.
    static void select(FrmRekeningen& f, const QString& nr)
    {
        // Starts from the first row at each call and makes each row current in passing, so the
        // window's handling of a row change runs for those rows too.
        for (int i = 0; i < f.rowCount(); ++i) {
            ASSERT_TRUE(f.selectRow(i));
            if (f.listValue("Rekeningnr").toString() == nr)
                return;
        }
        // Marks the test as failed but returns from this helper only; the calling test goes on
        // with the last row current.
        FAIL() << "no account " << nr.toStdString();
    }
    // The messages shown since `from`, as "title|text".
    QStringList shownSince(int from)
    {
        // The list of messages grows during the whole test, so a caller notes its size first and
        // passes that as the start.
        QStringList out;
        for (int i = from; i < script().messages().size(); ++i)
            out << script().messages()[i].title + '|' + script().messages()[i].text;
        return out;
    }
};

TEST_F(RekeningenWindow, OpensOnTheLowestNumberSortedAsText)
{
    auto f = open();
    EXPECT_EQ(f->windowTitle(), "Rekeningstelsel");
    // The number of accounts fillChart() stores.
    EXPECT_EQ(f->rowCount(), 14);
    EXPECT_EQ(f->listValue("Rekeningnr").toString(), "400000");
    EXPECT_EQ(f->TxtRekeningnr->text(), "400000");
    EXPECT_EQ(f->TxtOmschrijving->text(), "Klanten");
    // Follows core::g.gintLengteRekeningnr, which the fixture sets to 6.
    EXPECT_EQ(f->TxtRekeningnr->maxLength(), 6);
    EXPECT_FALSE(f->CmdKies->isVisible());
    select(*f, "604000");
    // The fields show codes, while the account holds keys: 604000 was stored with purchase code
    // key 4, shown as "3", and system key 1, shown as "EG". The private-use account is likewise
    // shown by its number.
    EXPECT_EQ(f->TxtBTWcode_Inkoop->text(), "3");
    EXPECT_EQ(f->TxtBTWsysteemCode->text(), "EG");
    EXPECT_EQ(f->TxtPercent_Aftrekbaar->text(), "50");
    EXPECT_EQ(f->TxtPrivePercent->text(), "10");
    EXPECT_EQ(f->TxtRekeningenIDPrive->text(), "618000");
    EXPECT_EQ(f->LblRekeningKlasse->text(), "6");
    EXPECT_EQ(f->LblRekeningGroep->text(), "60");
}

TEST_F(RekeningenWindow, NumberRuleRefusesOtherCharactersAndLengths)
{
    struct Case {
        int length;
        QString typed;
        QStringList messages;
        bool leaves;
    };
    // "6.4" breaks both rules and gets both messages, the characters first and then the length.
    // "60a000" has the right length and "12.34.56" has exactly eight characters, so these two get
    // the first message alone.
    const QVector<Case> cases = {
        {6, "604100", {}, true},
        {6, "604", {"Lengte rekeningnr is 6 cijfers"}, false},
        {6, "60a000", {"Bestaat enkel uit cijfers"}, false},
        {6, "6.4", {"Bestaat enkel uit cijfers", "Lengte rekeningnr is 6 cijfers"}, false},
        {6, "", {}, false},                                      // no message, the focus stays
        {8, "604", {"Lengte rekeningnr is 8 cijfers"}, false},
        {8, "12.34.56", {"Bestaat enkel uit cijfers"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Set before the window opens, because the field's maximum length is taken from it.
        core::g.gintLengteRekeningnr = c.length;
        auto f = open();
        EXPECT_EQ(f->TxtRekeningnr->maxLength(), c.length);
        // Messages of the earlier cases are still in the list, so this case compares from here on.
        const int before = int(script().messages().size());
        for (const QString& m : c.messages)
            script().expectMessage(Answer::OK, m);
        EXPECT_EQ(leave(f->TxtRekeningnr, c.typed), c.leaves);
        QStringList expected;
        for (const QString& m : c.messages)
            expected << "Rekeningnummer|" + m;
        // expectMessage() also matches a part of the text, so the full titles and texts are
        // compared here, with their order and number.
        EXPECT_EQ(shownSince(before), expected);
        for (int i = before; i < script().messages().size(); ++i)
            EXPECT_EQ(script().messages()[i].icon, ui::Icon::Critical);
    }
}

TEST_F(RekeningenWindow, NumberGivesClassGroupSubgroupAndTheirBoxesInOrderOfPrecedence)
{
    struct Case {
        QString nr;
        QString klasse, groep, subgroep;
        // Compared below with the text of the hidden-key labels, where no link is an empty text.
        qint64 klasseId, groepId, subgroepId;    // 0: none
        QString factuur, creditnota;
    };
    // The class comes from the first digit, the group from the first two and the subgroup from the
    // first three. Each box is searched on its own, from subgroup to group to class: 700500 takes
    // invoice box 82 from subgroup 700, but its credit-note box is empty there and in group 70, so
    // 85 comes from class 7.
    const QVector<Case> cases = {
        // class 7 81/85, group 70 without boxes, subgroup 700 with invoice box 82 only
        {"700500", "7", "70", "700", k7, g70, s700, "82", "85"},
        {"710000", "7", "", "", k7, 0, 0, "81", "85"},
        // class 6 invoice 80, group 60 81/85: the group wins
        {"604100", "6", "60", "", k6, g60, 0, "81", "85"},
        // nothing found: the boxes keep what they held
        {"900000", "", "", "", 0, 0, 0, "XX", "YY"},
    };
    auto f = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nr.toStdString());
        // After the first case a new account is already pending and this does nothing more. The
        // number rule itself must therefore blank the group and subgroup of 700500 when 710000
        // follows.
        f->CmdNieuw_Click();
        // Recognisable texts, so that the last case can show that the boxes are left alone when
        // neither class nor group nor subgroup is found.
        f->TxtRooster_Factuur->setText("XX");
        f->TxtRooster_Creditnota->setText("YY");
        ASSERT_TRUE(leave(f->TxtRekeningnr, c.nr));
        EXPECT_EQ(f->LblRekeningKlasse->text(), c.klasse);
        EXPECT_EQ(f->LblRekeningGroep->text(), c.groep);
        EXPECT_EQ(f->LblRekeningSubgroep->text(), c.subgroep);
        auto id = [](qint64 v) { return v ? QString::number(v) : QString(); };
        EXPECT_EQ(f->LblRekeningKlassenID->text(), id(c.klasseId));
        EXPECT_EQ(f->LblRekeningGroepenID->text(), id(c.groepId));
        EXPECT_EQ(f->LblRekeningSubgroepenID->text(), id(c.subgroepId));
        EXPECT_EQ(f->TxtRooster_Factuur->text(), c.factuur);
        EXPECT_EQ(f->TxtRooster_Creditnota->text(), c.creditnota);
    }
}

TEST_F(RekeningenWindow, DomainDecidesWhichVatFieldsAndWarningAreOpen)
{
    auto f = open();
    f->CmdNieuw_Click();
    // A number out of range, an empty text and a letter get the same message; an empty domain is
    // not read as 0.
    for (const QString& bad : {QString("3"), QString(""), QString("x")}) {
        script().expectMessage(Answer::OK, "Foutieve invoer (geef 0, 1, 2 op)");
        EXPECT_FALSE(leave(f->TxtDomein, bad)) << bad.toStdString();
        EXPECT_EQ(script().messages().last().title, "Domein");
    }
    struct Open {
        QString domein;
        bool sales, purchase;
    };
    // Domain 0 opens neither side, 1 the sales code and 2 the purchase fields.
    for (const Open& o : QVector<Open>{{"0", false, false}, {"1", true, false}, {"2", false, true}}) {
        SCOPED_TRACE(o.domein.toStdString());
        ASSERT_TRUE(leave(f->TxtDomein, o.domein));
        EXPECT_EQ(f->TxtBTWcode_Verkoop->isEnabled(), o.sales);
        EXPECT_EQ(f->CmdKiesBTWcode_Verkoop->isEnabled(), o.sales);
        EXPECT_EQ(f->TxtBTWsysteemCode->isEnabled(), o.purchase);
        EXPECT_EQ(f->CmdKiesCode->isEnabled(), o.purchase);
        for (QWidget* w : std::initializer_list<QWidget*>{f->TxtBTWcode_Inkoop, f->CmdKiesBTWcode_Inkoop,
                                                          f->TxtPercent_Aftrekbaar, f->TxtPrivePercent,
                                                          f->TxtRekeningenIDPrive, f->CmdKiesRekeningnr})
            EXPECT_EQ(w->isEnabled(), o.purchase) << w->objectName().toStdString();
    }
    struct Alert {
        QString nr, domein;
        bool enabled;
    };
    // The number counts as well as the domain: with domain 2 the warning opens for 499000, but not
    // for 451000, 411000, 200000 or 604000. With domain 0 or 1 it is closed for 499000 too.
    for (const Alert& a : QVector<Alert>{{"451000", "2", false}, {"411000", "2", false}, {"200000", "2", false},
                                         {"604000", "2", false}, {"499000", "2", true}, {"499000", "0", false},
                                         {"499000", "1", false}}) {
        // Set without running the number's own check. The domain check below reads the number from
        // the field, so it has to be there first.
        f->TxtRekeningnr->setText(a.nr);
        ASSERT_TRUE(leave(f->TxtDomein, a.domein));
        EXPECT_EQ(f->ChkAlert->isEnabled(), a.enabled) << a.nr.toStdString() << " " << a.domein.toStdString();
    }
}

TEST_F(RekeningenWindow, DeductiblePercentageFromZeroToHundred)
{
    struct Case {
        QString text, message;
    };
    // An empty message means the text is accepted. Both limits belong to the range, and an empty
    // percentage is allowed. "50,5" passes because the fixture chose the decimal comma; "100,5" is
    // read as a number and fails on the limit, while "abc" is no number and has its own message.
    const QVector<Case> cases = {{"100", ""}, {"0", ""}, {"", ""}, {"50,5", ""},
                                 {"100,5", "Limieten: >=0 en <=100 %"}, {"-1", "Limieten: >=0 en <=100 %"},
                                 {"abc", "Is niet numerisch"}};
    auto f = open();
    // An account of domain 2, for which the percentage field is open.
    select(*f, "604000");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        if (!c.message.isEmpty())
            script().expectMessage(Answer::OK, c.message);
        EXPECT_EQ(leave(f->TxtPercent_Aftrekbaar, c.text), c.message.isEmpty());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(script().messages().last().title, "Percentage aftrekbaarheid");
        }
    }
}

TEST_F(RekeningenWindow, VatCodesAreLookedUpOnlyWhenChanged)
{
    auto f = open();
    select(*f, "700000");
    // The key of the code, not the code: the field shows "3" for this same row.
    EXPECT_EQ(f->LblBTWcodes_VerkoopID->text(), "4");
    // Typed in small letters: upper-cased, then found.
    focusIn(f->TxtBTWcode_Verkoop);
    // Key 6 belongs to code EG, so the label has to move from 4 to 6.
    EXPECT_TRUE(leave(f->TxtBTWcode_Verkoop, "eg"));
    EXPECT_EQ(f->TxtBTWcode_Verkoop->text(), "EG");
    EXPECT_EQ(f->LblBTWcodes_VerkoopID->text(), "6");
    // Unknown: refused, the id stays.
    focusIn(f->TxtBTWcode_Verkoop);
    script().expectMessage(Answer::OK, "Niet gedefinieerd");
    EXPECT_FALSE(leave(f->TxtBTWcode_Verkoop, "zz"));
    EXPECT_EQ(script().messages().last().title, "BTW-code verkoop");
    // A refused code leaves the text at "zz" and the key at that of EG, so the two do not belong
    // together until a valid code is entered.
    EXPECT_EQ(f->LblBTWcodes_VerkoopID->text(), "6");
    // Not changed since it got the focus: no lookup, even of a code that is gone.
    focusIn(f->TxtBTWcode_Verkoop);
    // focusIn() starts the watch for changes afresh and nothing is typed after it, so "zz" passes
    // although it was refused a moment before.
    EXPECT_TRUE(ui::runValidate(f->TxtBTWcode_Verkoop));
    // Empty: no default.
    focusIn(f->TxtBTWcode_Verkoop);
    EXPECT_TRUE(leave(f->TxtBTWcode_Verkoop, ""));
    // The key is emptied along with the code; the previous key must not be left behind to be
    // saved.
    EXPECT_EQ(f->LblBTWcodes_VerkoopID->text(), "");

    select(*f, "604000");
    focusIn(f->TxtBTWcode_Inkoop);
    EXPECT_TRUE(leave(f->TxtBTWcode_Inkoop, "2"));
    // Here too code and key differ: purchase code 2 has key 3.
    EXPECT_EQ(f->LblBTWcodes_InkoopID->text(), "3");
    // A system of blanks only: the system without a code, when there is one.
    focusIn(f->TxtBTWsysteemCode);
    // No system without a code is stored yet, so the blank finds nothing.
    script().expectMessage(Answer::OK, "Niet gedefinieerd");
    EXPECT_FALSE(leave(f->TxtBTWsysteemCode, " "));
    EXPECT_EQ(script().messages().last().title, "Code inkoop");
    // Inserted while the window is open; the lookup below finds it, so the systems are not held
    // from the time of opening.
    const qint64 none = insert("INSERT INTO BTWsysteem_Inkoop (BTWsysteemCode) VALUES (NULL)");
    focusIn(f->TxtBTWsysteemCode);
    // The field still holds the blank refused above. Setting the same text again would be no
    // change and no lookup would run, so it is cleared first.
    f->TxtBTWsysteemCode->clear();
    EXPECT_TRUE(leave(f->TxtBTWsysteemCode, " "));
    EXPECT_EQ(f->LblBTWsysteem_InkoopID->text(), QString::number(none));
}

TEST_F(RekeningenWindow, VatPickersFillTheCodeOnlyWhenSomethingWasChosen)
{
    auto f = open();
    select(*f, "700000");
    using masterdata::PurchaseVatChoice;
    using masterdata::PurchaseVatPick;
    using masterdata::SalesVatChoice;
    using masterdata::SalesVatPick;
    {
        // Stands in for the pick window as long as the object lives. The braces end it before the
        // next one is set.
        ui::ScopedPick<SalesVatPick, SalesVatChoice> nothing([](const SalesVatPick&) { return std::nullopt; });
        f->CmdKiesBTWcode_Verkoop_Click();
    }
    // A cancelled pick leaves both the code and its key as they were.
    EXPECT_EQ(f->TxtBTWcode_Verkoop->text(), "3");
    EXPECT_EQ(f->LblBTWcodes_VerkoopID->text(), "4");
    {
        ui::ScopedPick<SalesVatPick, SalesVatChoice> eg([](const SalesVatPick&) { return SalesVatChoice{6, "EG"}; });
        // F6 in the field does the same as the button beside it.
        EXPECT_TRUE(ui::sendKey(f->TxtBTWcode_Verkoop, Qt::Key_F6));
    }
    EXPECT_EQ(f->TxtBTWcode_Verkoop->text(), "EG");
    EXPECT_EQ(f->LblBTWcodes_VerkoopID->text(), "6");

    select(*f, "604000");
    // One choice carries both halves: purchase code "1" with key 2 and system "MC" with key 3. The
    // two buttons below use the same pick and each takes its own half.
    ui::ScopedPick<PurchaseVatPick, PurchaseVatChoice> mc([](const PurchaseVatPick&) {
        return PurchaseVatChoice{2, "1", 3, "MC"};
    });
    f->CmdKiesCode_Click();
    EXPECT_EQ(f->TxtBTWsysteemCode->text(), "MC");
    EXPECT_EQ(f->LblBTWsysteem_InkoopID->text(), "3");
    EXPECT_EQ(f->TxtBTWcode_Inkoop->text(), "3");         // the system button takes the system only
    // Only now does the code change, from 3 to 1, with its key.
    f->CmdKiesBTWcode_Inkoop_Click();
    EXPECT_EQ(f->TxtBTWcode_Inkoop->text(), "1");
    EXPECT_EQ(f->LblBTWcodes_InkoopID->text(), "2");
}

TEST_F(RekeningenWindow, PrivateUseAccountIsPaddedAndLookedUp)
{
    auto f = open();
    select(*f, "604000");
    // The text is filled up with zeros to the length of an account number: "4" becomes 400000.
    EXPECT_TRUE(leave(f->TxtRekeningenIDPrive, "4"));
    EXPECT_EQ(f->TxtRekeningenIDPrive->text(), "400000");
    EXPECT_EQ(f->LblRekeningenIDPrive->text(), QString::number(idOf("400000")));
    script().expectMessage(Answer::OK, "Niet gedefinieerd");
    // Padding comes before the lookup, so the refused field shows 999000 and not what was typed.
    EXPECT_FALSE(leave(f->TxtRekeningenIDPrive, "999"));
    EXPECT_EQ(f->TxtRekeningenIDPrive->text(), "999000");
    EXPECT_EQ(script().messages().last().title, "Rek.nr verschuldigde BTW");
    // Empty is allowed and takes the key away, so the account has no private-use account any more.
    EXPECT_TRUE(leave(f->TxtRekeningenIDPrive, ""));
    EXPECT_EQ(f->LblRekeningenIDPrive->text(), "");

    // Its pick button: a new accounts window of its own, starting at the typed text.
    f->TxtRekeningenIDPrive->setText("61");
    // The handler is queued before the button is clicked, since the click does not return until
    // the modal window is done.
    script().expectModal([this](QWidget* w) {
        auto* p = qobject_cast<FrmRekeningen*>(w);
        // A window apart from the shared one: the shared pick dialog keeps its state while this
        // window chooses an account for one of its own fields.
        EXPECT_TRUE(p && p != &FrmRekeningen::shared());
        p->activate();
        // The first number at or after "61" is 618000.
        EXPECT_EQ(p->listValue("Rekeningnr").toString(), "618000");
        // Choosing hands the number and key to the window that asked, checked below.
        p->CmdKies_Click();
        return 0;
    });
    f->CmdKiesRekeningnr_Click();
    EXPECT_EQ(f->TxtRekeningenIDPrive->text(), "618000");
    EXPECT_EQ(f->LblRekeningenIDPrive->text(), QString::number(idOf("618000")));
}

TEST_F(RekeningenWindow, NewAccountIsSavedWithTheValuesItsDomainAllows)
{
    auto f = open();
    f->CmdNieuw_Click();
    EXPECT_TRUE(f->mblnNieuw);
    EXPECT_EQ(f->TxtDomein->text(), "0");
    f->TxtOmschrijving->setText("x");
    f->CmdNieuw_Click();                                  // no second new row: what was typed stays
    EXPECT_EQ(f->TxtOmschrijving->text(), "x");
    // Gives class 7 and group 70. There is no subgroup 702, so that link has to be stored as Null.
    ASSERT_TRUE(leave(f->TxtRekeningnr, "702000"));
    // The two blanks at the end are stored as typed; the check below includes them.
    f->TxtOmschrijving->setText("Dienstprestaties  ");
    ASSERT_TRUE(leave(f->TxtDomein, "1"));
    focusIn(f->TxtBTWcode_Verkoop);
    ASSERT_TRUE(leave(f->TxtBTWcode_Verkoop, "3"));
    // Shown but not of this domain: stored as Null.
    f->LblBTWcodes_InkoopID->setText("4");
    f->TxtPercent_Aftrekbaar->setText("50");
    f->LblRekeningenIDPrive->setText(QString::number(idOf("618000")));
    // Unticked on purpose: outside domain 2 the tick is not followed and the warning is stored as
    // on.
    f->ChkAlert->setChecked(false);
    ASSERT_TRUE(f->CmdOpslaan_Click());

    const qint64 id = idOf("702000");
    ASSERT_GT(id, 0);
    EXPECT_FALSE(f->mblnNieuw);
    // The list has moved to the stored row, so the next command acts on it and not on the row that
    // was current before.
    EXPECT_EQ(f->listValue("RekeningenID").toLong(), id);
    EXPECT_EQ(column("702000", "Omschrijving").toString(), "Dienstprestaties  ");
    EXPECT_EQ(column("702000", "RekeningKlassenID").toLong(), k7);
    EXPECT_EQ(column("702000", "RekeningGroepenID").toLong(), g70);
    // Null, and not 0 or an empty text.
    EXPECT_TRUE(column("702000", "RekeningSubgroepenID").isNull());
    EXPECT_EQ(column("702000", "Domein").toInt(), 1);
    EXPECT_EQ(column("702000", "BTWcodes_VerkoopID").toLong(), 4);
    EXPECT_TRUE(column("702000", "BTWcodes_InkoopID").isNull());
    EXPECT_TRUE(column("702000", "Percent_Aftrekbaar").isNull());
    EXPECT_TRUE(column("702000", "RekeningenIDPrive").isNull());
    EXPECT_TRUE(column("702000", "Alert").toBool());
    // Group 70 has no boxes, so invoice box 81 comes from class 7.
    EXPECT_EQ(column("702000", "Rooster_Factuur").toString(), "81");

    // "&Verwijderen" now acts on the saved account.
    script().expectMessage(Answer::Yes, "Doorgaan (Uitvoeren)");
    f->CmdVerwijderen_Click();
    EXPECT_EQ(idOf("702000"), 0);
}

TEST_F(RekeningenWindow, SaveRefusesAnEmptyNumberAndABlankDescription)
{
    auto f = open();
    const qint64 before = scalar("SELECT COUNT(*) FROM Rekeningen").toLong();
    f->CmdNieuw_Click();
    f->TxtOmschrijving->setText("   ");
    // Both checks run and both messages appear, the number first; the save does not stop at the
    // first problem.
    script().expectMessage(Answer::OK, "Nr: niet leeg en numerisch");
    script().expectMessage(Answer::OK, "Omschrijving: niet leeg");
    EXPECT_FALSE(f->CmdOpslaan_Click());
    EXPECT_EQ(script().messages()[0].title, "Opslaan");
    EXPECT_EQ(script().messages()[1].title, "Opslaan");
    EXPECT_EQ(script().messages()[1].icon, ui::Icon::Information);
    // The account is still pending and the text untouched, so the user can correct it and save
    // again.
    EXPECT_TRUE(f->mblnNieuw);
    EXPECT_EQ(f->TxtOmschrijving->text(), "   ");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Rekeningen").toLong(), before);
}

TEST_F(RekeningenWindow, ChangingDomainTwoToZeroClearsTheVatDefaults)
{
    auto f = open();
    select(*f, "604000");
    // Closes the purchase fields but does not empty them; the values are dropped at the save.
    ASSERT_TRUE(leave(f->TxtDomein, "0"));
    EXPECT_FALSE(f->TxtBTWcode_Inkoop->isEnabled());
    EXPECT_EQ(f->TxtBTWcode_Inkoop->text(), "3");          // still shown
    ASSERT_TRUE(f->CmdOpslaan_Click());
    // Each of these columns was filled for 604000 by the fixture, so Null here is the work of the
    // save.
    for (const char* c : {"BTWcodes_InkoopID", "BTWsysteem_InkoopID", "Percent_Aftrekbaar", "PrivePercent",
                          "RekeningenIDPrive"})
        EXPECT_TRUE(column("604000", c).isNull()) << c;
    EXPECT_TRUE(column("604000", "Alert").toBool());

    // Domain 2 with an empty percentage stores Null, and the warning flag as ticked.
    select(*f, "499000");
    f->TxtPercent_Aftrekbaar->setText("");
    f->ChkAlert->setChecked(false);
    // In contrast to the save above, the tick is followed here because the domain is 2.
    ASSERT_TRUE(f->CmdOpslaan_Click());
    EXPECT_TRUE(column("499000", "Percent_Aftrekbaar").isNull());
    EXPECT_FALSE(column("499000", "Alert").toBool());
}

TEST_F(RekeningenWindow, DeleteAsksAndMovesToTheNextOrTheLastAccount)
{
    auto f = open();
    select(*f, "440000");
    script().expectMessage(Answer::No, "Doorgaan (Uitvoeren)");
    f->CmdVerwijderen_Click();
    // The question names the account by number and description, with a Windows line break before
    // the last line.
    EXPECT_EQ(script().messages().last().text, "Rekening 440000 (Leveranciers) wordt verwijderd.\r\nDoorgaan (Uitvoeren)");
    EXPECT_EQ(script().messages().last().title, "Verwijderen");
    EXPECT_EQ(script().messages().last().icon, ui::Icon::Question);
    // The second button is No, so pressing Enter without reading does not delete.
    EXPECT_EQ(script().messages().last().defaultButton, ui::DefaultButton::Second);
    EXPECT_GT(idOf("440000"), 0);

    script().expectMessage(Answer::Yes, "Doorgaan (Uitvoeren)");
    f->CmdVerwijderen_Click();
    EXPECT_EQ(idOf("440000"), 0);
    // The account that followed the deleted one becomes current.
    EXPECT_EQ(f->listValue("Rekeningnr").toString(), "451000");

    select(*f, "700100");                                 // the last account
    script().expectMessage(Answer::Yes, "Doorgaan (Uitvoeren)");
    f->CmdVerwijderen_Click();
    // Nothing follows the last account, so the list goes to the one that is now last.
    EXPECT_EQ(f->listValue("Rekeningnr").toString(), "700000");

    // With a new account pending the button does nothing and asks nothing.
    f->CmdNieuw_Click();
    // Compared after the click, to show that no message at all appeared.
    const int shown = int(script().messages().size());
    f->CmdVerwijderen_Click();
    EXPECT_EQ(script().messages().size(), shown);
}

TEST_F(RekeningenWindow, ProtectedAccountIsLockedAndNeverDeleted)
{
    auto f = open();
    select(*f, "570000");
    for (QWidget* w : std::initializer_list<QWidget*>{f->TxtRekeningnr, f->TxtRooster_Factuur, f->TxtRooster_Creditnota}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // A locked field also looks different: its background is not white.
        EXPECT_NE(w->palette().color(QPalette::Base), QColor(Qt::white));
    }
    EXPECT_TRUE(f->TxtOmschrijving->isEnabled());

    // A save keeps its number and boxes, whatever the fields hold.
    f->TxtRekeningnr->setText("571000");
    f->TxtRooster_Factuur->setText("99");
    f->TxtOmschrijving->setText("Kas hoofdzetel");
    ASSERT_TRUE(f->CmdOpslaan_Click());
    EXPECT_EQ(column("570000", "Omschrijving").toString(), "Kas hoofdzetel");
    // The account was stored without a box, so neither the 99 nor a box of class 5 was written.
    EXPECT_EQ(column("570000", "Rooster_Factuur").toString(), "");
    EXPECT_EQ(idOf("571000"), 0);

    // Selected again, so that the fields show the stored row and no longer the number 571000.
    select(*f, "570000");
    script().expectMessage(Answer::OK, "beveiligd");
    f->CmdVerwijderen_Click();
    EXPECT_GT(idOf("570000"), 0);
    // The rule holds below the window as well: remove() refuses by itself, so a caller without the
    // window cannot delete the account either.
    EXPECT_EQ(masterdata::rekeningen::remove(idOf("570000")), "Rekening 570000 is beveiligd en kan niet verwijderd worden");
    EXPECT_GT(idOf("570000"), 0);

    // The lock belongs to the row: the next account opens the same fields again and makes them
    // white.
    select(*f, "580000");
    for (QWidget* w : std::initializer_list<QWidget*>{f->TxtRekeningnr, f->TxtRooster_Factuur, f->TxtRooster_Creditnota}) {
        EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(w->palette().color(QPalette::Base), QColor(Qt::white));
    }
}

TEST_F(RekeningenWindow, QueryByExampleAccumulatesQuotedConditions)
{
    auto f = open();
    // The description in any mix of capitals, a quote in the text included.
    f->MnuFilterPlaatsen_Click();
    EXPECT_TRUE(f->mblnFilterPlaatsen);
    EXPECT_TRUE(f->TxtOmschrijving->text().isEmpty());
    // While a filter is entered the fields are for conditions. Those that cannot hold one are
    // closed, and so is the save, which would otherwise write the conditions into an account.
    EXPECT_FALSE(f->TxtRekeningnr->isEnabled());
    EXPECT_FALSE(f->CmdOpslaan->isEnabled());
    EXPECT_TRUE(f->TxtOmschrijving->isEnabled());
    // Occurs in "Termijndeposito's" alone. The quote must reach the database as text, or it would
    // end the condition early.
    f->TxtOmschrijving->setText("o's");
    EXPECT_TRUE(ui::sendKey(f->TxtOmschrijving, Qt::Key_Return));
    EXPECT_FALSE(f->mblnFilterPlaatsen);
    EXPECT_EQ(f->rowCount(), 1);
    EXPECT_EQ(f->listValue("Rekeningnr").toString(), "530000");

    // Drops all conditions, so the next entry starts from the whole chart.
    f->MnuFilterWeghalen_Click();
    EXPECT_EQ(f->rowCount(), 14);

    f->MnuFilterPlaatsen_Click();
    f->TxtOmschrijving->setText("verkopen");
    ui::sendKey(f->TxtOmschrijving, Qt::Key_Return);
    // "Verkopen" and "Verkopen zonder code": the text may stand anywhere in the description.
    EXPECT_EQ(f->rowCount(), 2);
    // A further condition narrows the list (AND); a domain that is no number is refused.
    f->MnuFilterPlaatsen_Click();
    f->TxtDomein->setText("x");
    script().expectMessage(Answer::OK, "Foutieve invoer (geef 0, 1, 2 op)");
    ui::sendKey(f->TxtDomein, Qt::Key_Return);
    // After a refusal the entry stays open, so the domain can be corrected and Enter pressed
    // again.
    EXPECT_TRUE(f->mblnFilterPlaatsen);
    f->TxtDomein->setText("2");
    ui::sendKey(f->TxtDomein, Qt::Key_Return);
    // Both accounts found by "verkopen" have domain 1, so adding domain 2 leaves none.
    EXPECT_EQ(f->rowCount(), 0);
    EXPECT_TRUE(f->mblnNieuw);                            // an empty list starts a new account
    f->MnuFilterWeghalen_Click();
    f->MnuFilterPlaatsen_Click();
    f->TxtDomein->setText("2");
    ui::sendKey(f->TxtDomein, Qt::Key_Return);
    // Without the earlier condition domain 2 gives 499000 and 604000.
    EXPECT_EQ(f->rowCount(), 2);
    EXPECT_TRUE(f->CmdOpslaan->isEnabled());
    // Enter in a control that gives no condition ends the entry with the list as it was.
    f->MnuFilterPlaatsen_Click();
    ui::sendKey(f->TxtPrivePercent, Qt::Key_Return);
    EXPECT_FALSE(f->mblnFilterPlaatsen);
    EXPECT_EQ(f->rowCount(), 2);
    f->MnuFilterWeghalen_Click();
    EXPECT_EQ(f->rowCount(), 14);

    // A protected account at the top of a filtered list stays locked.
    f->MnuFilterPlaatsen_Click();
    // Capitals against the stored "Kas".
    f->TxtOmschrijving->setText("KAS");
    ui::sendKey(f->TxtOmschrijving, Qt::Key_Return);
    ASSERT_EQ(f->listValue("Rekeningnr").toString(), "570000");
    // Ending the entry opens the fields again, and that must not undo the lock of the account that
    // is now current.
    EXPECT_FALSE(f->TxtRekeningnr->isEnabled());
    EXPECT_FALSE(f->TxtRooster_Factuur->isEnabled());
}

TEST_F(RekeningenWindow, SearchGoesToTheFirstNumberAtOrAfterTheText)
{
    auto f = open();
    select(*f, "440000");
    // Numbers are compared as text: "7" comes before "700000" and after "618000".
    script().expectInput(QString("7"), "Op te zoeken rekeningnr:");
    f->MnuZoeken_Click();
    EXPECT_EQ(script().inputs().last().title, "  Zoeken");
    EXPECT_EQ(f->listValue("Rekeningnr").toString(), "700000");
    EXPECT_EQ(f->TxtRekeningnr->text(), "700000");
    script().expectInput(QString("99"));
    f->MnuZoeken_Click();
    // Nothing is at or after "99", so the current account stays.
    EXPECT_EQ(f->listValue("Rekeningnr").toString(), "700000");
    // No value stands for a cancelled input box; the position does not change.
    script().expectInput(std::nullopt);
    f->MnuZoeken_Click();
    EXPECT_EQ(f->listValue("Rekeningnr").toString(), "700000");
    // A quote in the search text is part of the text, not of the criterion.
    script().expectInput(QString("5'"));
    f->MnuZoeken_Click();
    EXPECT_EQ(f->listValue("Rekeningnr").toString(), "520000");
}

TEST_F(RekeningenWindow, EmptyChartStartsANewAccountAndClosingAsksToSave)
{
    // Removes the chart before the window opens, so the window finds an empty list when it loads.
    emptyChart();
    auto f = open();
    EXPECT_EQ(f->rowCount(), 0);
    EXPECT_TRUE(f->mblnNieuw);
    EXPECT_TRUE(f->TxtRekeningnr->isEnabled());
    // The empty chart is not reported; the window just offers a new account.
    EXPECT_TRUE(script().messages().isEmpty());
    // The pending new account counts as unsaved even with nothing typed, so closing asks.
    script().expectMessage(Answer::No, "Opslaan");
    EXPECT_TRUE(f->unload());
    EXPECT_EQ(script().messages().last().title, "Huidig record - Rekeningstelsel");
}

TEST_F(RekeningenWindow, ClosingWithUnsavedInputSavesItOrStaysOpen)
{
    auto f = open();
    select(*f, "400100");
    // Not saved: the list holds the edit for this row, and it is written at the next save or
    // close.
    f->TxtOmschrijving->setText("Dubieuze debiteuren");
    select(*f, "440000");                                 // the edit stays with its row
    select(*f, "400100");
    EXPECT_EQ(f->TxtOmschrijving->text(), "Dubieuze debiteuren");
    f->CmdNieuw_Click();
    // Set without leaving the field, so the length rule, which belongs to that moment, does not
    // speak here.
    f->TxtRekeningnr->setText("123");
    // Yes, but the new account fails its checks: the window stays open with what was typed.
    script().expectMessage(Answer::Yes, "Opslaan");
    script().expectMessage(Answer::OK, "Omschrijving: niet leeg");
    // The failed save cancels the close.
    EXPECT_FALSE(f->unload());
    EXPECT_EQ(f->TxtRekeningnr->text(), "123");
    f->TxtRekeningnr->setText("123000");
    f->TxtOmschrijving->setText("Nieuwe rekening");
    script().expectMessage(Answer::Yes, "Opslaan");
    // This one close writes both the new account and the earlier edit of 400100, as the two checks
    // below show.
    EXPECT_TRUE(f->unload());
    EXPECT_GT(idOf("123000"), 0);
    EXPECT_EQ(column("400100", "Omschrijving").toString(), "Dubieuze debiteuren");
}

TEST_F(RekeningenWindow, TabAfterADomainReachesTheFieldsItEnabled)
{
    struct Case {
        const char* account;
        const char* domain;
        // A function and not a widget, as each case opens a window of its own and the field exists
        // only then.
        std::function<QWidget*(FrmRekeningen&)> next;
    };
    const Case cases[] = {
        {"400000", "1", [](FrmRekeningen& f) -> QWidget* { return f.TxtBTWcode_Verkoop; }},
        {"400100", "2", [](FrmRekeningen& f) -> QWidget* { return f.ChkAlert; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.domain);
        auto f = open();
        f->show();
        f->activateWindow();
        // Real focus and Tab need a window that is shown and active, unlike the tests that send
        // events straight to a widget.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        select(*f, k.account);
        f->TxtDomein->setFocus();
        f->TxtDomein->setText(k.domain);
        // The domain's check has to enable the field before Qt looks for the next one. Otherwise
        // Tab would pass over it as disabled.
        QTest::keyClick(f->TxtDomein, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), k.next(*f));
        // A refused domain keeps the focus where it is.
        f->TxtDomein->setFocus();
        // Typed after the accepted domain, to show that the check also holds back a real Tab.
        f->TxtDomein->setText("5");
        script().expectMessage(Answer::OK, "Foutieve invoer (geef 0, 1, 2 op)");
        QTest::keyClick(f->TxtDomein, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f->TxtDomein);
        // A valid domain again before closing; the change is still unsaved, so the close asks.
        f->TxtDomein->setText(k.domain);
        script().expectMessage(Answer::No, "Opslaan");
        EXPECT_TRUE(f->unload());
    }
}

// By keys alone: Alt+O saves the description typed over the shown one, and types no "o" into
// the field that has the focus; Alt with a letter no command has types nothing either.
TEST_F(RekeningenWindow, AltOSavesWhatWasTyped)
{
    auto f = open();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    select(*f, "400100");
    f->TxtOmschrijving->setFocus(Qt::TabFocusReason);
    // Selects the whole text, so that typing replaces it.
    QTest::keyClick(f->TxtOmschrijving, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f->TxtOmschrijving, QStringLiteral("Twijfelachtige debiteuren"));
    // No command uses Alt+Y. The text is compared right after, because a stray "y" would otherwise
    // be saved with it.
    QTest::keyClick(f->TxtOmschrijving, Qt::Key_Y, Qt::AltModifier);
    EXPECT_EQ(f->TxtOmschrijving->text(), "Twijfelachtige debiteuren");
    QTest::keyClick(f->TxtOmschrijving, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(column("400100", "Omschrijving").toString(), "Twijfelachtige debiteuren");
    EXPECT_EQ(f->TxtOmschrijving->text(), "Twijfelachtige debiteuren");
    // The save succeeds without a word, and the close after it has nothing left to ask.
    EXPECT_TRUE(script().messages().isEmpty());
    EXPECT_TRUE(f->unload());
}

TEST_F(RekeningenWindow, TheStatusBarTellsHowAFilterIsEnteredAndThatOneIsActive)
{
    auto f = open();
    EXPECT_TRUE(f->StatusBar1->currentMessage().isEmpty());
    f->MnuFilterPlaatsen_Click();
    // Entering a filter and having one are two states with their own texts.
    EXPECT_EQ(f->StatusBar1->currentMessage(), masterdata::kFilterInvoer);
    f->TxtDomein->setText("2");
    EXPECT_TRUE(ui::sendKey(f->TxtDomein, Qt::Key_Return));
    EXPECT_EQ(f->StatusBar1->currentMessage(), masterdata::kFilterActief);
    EXPECT_EQ(f->rowCount(), 2);                          // 499000 and 604000
    // Reads the list again under the same condition; the text must not be cleared along the way.
    f->MnuRefresh_Click();                                // the filter stays, and says so
    EXPECT_EQ(f->StatusBar1->currentMessage(), masterdata::kFilterActief);
    f->MnuFilterWeghalen_Click();
    EXPECT_TRUE(f->StatusBar1->currentMessage().isEmpty());
}

TEST_F(RekeningenWindow, PendingAccountsAreWrittenAllOrNone)
{
    // Both engines get a trigger that refuses just the description "Fout", each in its own
    // dialect. The server needs a function for it, while SQLite takes the refusal inside the
    // trigger.
    if (testsupport::onServer()) {
        exec("CREATE FUNCTION weiger_fout() RETURNS trigger AS $$ BEGIN IF NEW.Omschrijving = 'Fout' THEN "
             "RAISE EXCEPTION 'rekening geweigerd'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        exec("CREATE TRIGGER weiger_fout BEFORE UPDATE ON Rekeningen FOR EACH ROW EXECUTE FUNCTION weiger_fout()");
    } else {
        exec("CREATE TRIGGER weiger_fout BEFORE UPDATE ON Rekeningen WHEN NEW.Omschrijving = 'Fout' "
             "BEGIN SELECT RAISE(ABORT, 'rekening geweigerd'); END");
    }
    auto f = open();
    // Three rows are edited in turn without a save, so all three wait in the list when the window
    // closes.
    select(*f, "400000");
    f->TxtOmschrijving->setText("Klanten binnenland");
    select(*f, "400100");
    f->TxtOmschrijving->setText("Dubieuze klanten");
    select(*f, "440000");
    f->TxtOmschrijving->setText("Fout");
    // The third is refused: the window stays open and the first two are not written either.
    script().expectMessage(Answer::Yes, "Opslaan");
    script().expectMessage(Answer::OK, "rekening geweigerd");
    EXPECT_FALSE(f->unload());
    // An error from the database is titled with the name of the procedure, where the checks of the
    // fields use "Opslaan".
    EXPECT_EQ(script().messages().last().title, "CmdOpslaan_Click");
    // The stored text, read on a separate connection: the accepted rows were rolled back with the
    // refused one.
    EXPECT_EQ(column("400000", "Omschrijving").toString(), "Klanten");
    EXPECT_EQ(column("400100", "Omschrijving").toString(), "Klanten dubieus");
    EXPECT_EQ(column("440000", "Omschrijving").toString(), "Leveranciers");
    // Mended, the same close writes all three.
    f->TxtOmschrijving->setText("Leveranciers binnenland");
    script().expectMessage(Answer::Yes, "Opslaan");
    EXPECT_TRUE(f->unload());
    EXPECT_EQ(column("400000", "Omschrijving").toString(), "Klanten binnenland");
    EXPECT_EQ(column("400100", "Omschrijving").toString(), "Dubieuze klanten");
    EXPECT_EQ(column("440000", "Omschrijving").toString(), "Leveranciers binnenland");
}

TEST_F(RekeningenWindow, ClassMenuOpensAWindowAndTheListIsReadAgainOnReturn)
{
    auto f = open();
    select(*f, "700000");
    f->PdMnuKlassen_Click();
    // Asserted, because the pointer is used below and would be null if no window had been opened.
    ASSERT_TRUE(f->lastCodeWindow);
    EXPECT_TRUE(qobject_cast<masterdata::FrmRekeningKlassen*>(f->lastCodeWindow.data()));
    // Opening the code window marks the list as out of date, so the next activate() reads it
    // again.
    EXPECT_FALSE(f->mblnGeladen);
    // Stored directly, in place of a save in the code window.
    exec("INSERT INTO RekeningSubgroepen (Subgroep, Omschrijving) VALUES ('604', 'Aankopen')");
    f->activate();
    EXPECT_TRUE(f->mblnGeladen);
    // Reading again starts at the first account; 700000 is not looked up.
    EXPECT_EQ(f->listValue("Rekeningnr").toString(), "400000");
    // The new subgroup is known to the number rule at once.
    f->CmdNieuw_Click();
    // 604500 starts with the new 604. Before the insert its first three digits led to no subgroup.
    ASSERT_TRUE(leave(f->TxtRekeningnr, "604500"));
    EXPECT_EQ(f->LblRekeningSubgroep->text(), "604");
    f->lastCodeWindow->close();
    // The new account is still pending, so the close asks.
    script().expectMessage(Answer::No, "Opslaan");
    f->unload();
}

TEST_F(RekeningenWindow, PrintMenuShowsTheChartModally)
{
    auto f = open();
    script().expectModal([](QWidget* w) {
        auto* p = qobject_cast<masterdata::FrmRekeningenAfdrukken*>(w);
        EXPECT_TRUE(p);
        p->activate();
        // The chart is read from the viewer's document, so the report must be filled once the
        // window is activated.
        EXPECT_TRUE(p->CRViewer1->document().toPlainText().contains("Aankopen handelsgoederen"));
        p->MnuAfsluiten->trigger();
        return 0;
    });
    f->MnuAfdrukken_Click();
    // Shows that the handler really ran; its checks would otherwise be passed over in silence.
    EXPECT_EQ(script().modalCount(), 1);
}

// ---- The pick protocol -------------------------------------------------------------------

class RekeningenPick : public RekeningenWindow {
protected:
    // One use of the shared pick dialog, choosing the account at the start text.
    void pick(const QString& start, bool refuse, const QString& expectCurrent)
    {
        // The order is fixed. setKiesVisible() loads the dialog, and loading clears the refusal
        // flag and the outputs, so the flag and the start text are set after it.
        FrmRekeningen& f = FrmRekeningen::shared();
        f.setKiesVisible(true);
        f.mblnWeigerenRekeningnrs = refuse;
        f.gs_PartOfRekeningnr(start);
        // Captures by reference, which works because the handler runs inside showModal() below,
        // before this function returns.
        script().expectModal([&](QWidget* w) {
            EXPECT_EQ(w, &f);
            f.activate();
            EXPECT_EQ(f.listValue("Rekeningnr").toString(), expectCurrent);
            f.CmdKies_Click();
            return 0;
        });
        ui::showModal(&f);
        // The choice unloads the dialog, a refused one as well. The outputs can still be read from
        // the shared object after that.
        EXPECT_FALSE(f.isLoaded());
    }
};

TEST_F(RekeningenPick, LoadingClearsTheRefusalAndTheOutputs)
{
    FrmRekeningen& f = FrmRekeningen::shared();
    // What an earlier caller could have left in the shared dialog.
    f.mblnWeigerenRekeningnrs = true;
    f.mlngRekeningenID = 99;
    f.mstrRekeningnr = "x";
    f.mstrOmschrijving = "y";
    // This call loads the dialog, which clears the four values set above.
    f.setKiesVisible(true);
    EXPECT_FALSE(f.mblnWeigerenRekeningnrs);
    EXPECT_EQ(f.mlngRekeningenID, 0);
    EXPECT_TRUE(f.mstrRekeningnr.isEmpty());
    EXPECT_TRUE(f.mstrOmschrijving.isEmpty());
    EXPECT_TRUE(f.isKiesVisible());
    // Closed without a choice: nothing chosen.
    script().expectModal([&](QWidget*) {
        f.activate();
        // Leaving by this menu command chooses nothing, so the key stays at 0, and that is how a
        // caller recognises it.
        f.MnuAfsluiten_Click();
        return 0;
    });
    ui::showModal(&f);
    EXPECT_EQ(f.mlngRekeningenID, 0);
}

TEST_F(RekeningenPick, StartTextPositionsTheList)
{
    // 604000 comes first by number although 618000 was stored before it.
    pick("6", false, "604000");
    EXPECT_EQ(FrmRekeningen::shared().mlngRekeningenID, idOf("604000"));
    // Unlike the search in the window, which stays where it is when nothing is found.
    pick("99", false, "400000");                          // above every number: the first account
    pick("", false, "400000");
    pick("70", false, "700000");
    EXPECT_EQ(FrmRekeningen::shared().mstrRekeningnr, "700000");
    EXPECT_EQ(FrmRekeningen::shared().mstrOmschrijving, "Verkopen");
}

TEST_F(RekeningenPick, JournalLinesMayNotTakeCollectiveOrFinancialAccounts)
{
    struct Case {
        QString nr;
        bool refused;
    };
    // Single accounts are refused, not whole groups: 400000 is, while 400100 is allowed. Of the
    // accounts of class 5 tried here 530000, 550000 and 570000 are refused, and 520000 and 580000
    // are not.
    const QVector<Case> cases = {{"400000", true},  {"440000", true},  {"530000", true}, {"550000", true},
                                 {"570000", true},  {"400100", false}, {"520000", false}, {"580000", false},
                                 {"451000", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nr.toStdString());
        // Scripted just for the refused numbers; the others have to be chosen without a message.
        if (c.refused)
            script().expectMessage(Answer::OK, "Rekeningnummer " + c.nr + " is hier niet toegelaten");
        pick(c.nr, true, c.nr);
        if (c.refused) {
            EXPECT_EQ(script().messages().last().title, "Kies rekeningnr");
            EXPECT_EQ(script().messages().last().icon, ui::Icon::Critical);
        }
        // A refused account gives the same result as no choice: key 0.
        EXPECT_EQ(FrmRekeningen::shared().mlngRekeningenID, c.refused ? 0 : idOf(c.nr));
        // Without the refusal every account can be chosen.
        pick(c.nr, false, c.nr);
        EXPECT_EQ(FrmRekeningen::shared().mlngRekeningenID, idOf(c.nr));
    }
}

TEST_F(RekeningenPick, VatDefaultsFollowTheDomainOfTheChosenAccount)
{
    FrmRekeningen& f = FrmRekeningen::shared();
    pick("604000", false, "604000");
    // Both the key and the code are handed over, as they differ: key 4 goes with code "3".
    EXPECT_EQ(f.mvarBTWcodes_InkoopID.toLong(), 4);
    EXPECT_EQ(f.mstrBTWcode_Inkoop, "3");
    EXPECT_EQ(f.mvarBTWsysteem_InkoopID.toLong(), 1);
    EXPECT_EQ(f.mstrBTWsysteemCode, "EG");
    EXPECT_TRUE(f.mvarBTWcodes_VerkoopID.isNull());
    EXPECT_TRUE(f.mblnAlert);

    pick("700000", false, "700000");
    EXPECT_EQ(f.mvarBTWcodes_VerkoopID.toLong(), 4);
    EXPECT_EQ(f.mstrBTWcode_Verkoop, "3");
    // The purchase values of the pick before are gone; the dialog is shared, so each choice has to
    // set or clear both sides.
    EXPECT_TRUE(f.mvarBTWcodes_InkoopID.isNull());
    EXPECT_TRUE(f.mstrBTWcode_Inkoop.isEmpty());

    // Of domain 1 but stored without a code, so the sales side is Null as well.
    pick("700100", false, "700100");
    EXPECT_TRUE(f.mvarBTWcodes_VerkoopID.isNull());
    EXPECT_TRUE(f.mstrBTWcode_Verkoop.isEmpty());

    // A domain-0 account brings no VAT default, also none left from an earlier choice.
    pick("700000", false, "700000");
    pick("400100", false, "400100");
    EXPECT_TRUE(f.mvarBTWcodes_VerkoopID.isNull());
    EXPECT_TRUE(f.mstrBTWcode_Verkoop.isEmpty());
    EXPECT_TRUE(f.mvarBTWsysteem_InkoopID.isNull());
    EXPECT_TRUE(f.mvarBTWcodes_InkoopID.isNull());
}

TEST_F(RekeningenPick, EnterAndDoubleClickChooseOnlyInThePickDialog)
{
    auto maintenance = open();
    // Opened without setKiesVisible(), so neither a double click nor Enter chooses or closes.
    maintenance->DataGrid1_DblClick();
    ui::sendKey(maintenance->DataGrid1, Qt::Key_Return);
    EXPECT_TRUE(maintenance->isLoaded());
    EXPECT_EQ(maintenance->mlngRekeningenID, 0);

    FrmRekeningen& f = FrmRekeningen::shared();
    f.setKiesVisible(true);
    f.gs_PartOfRekeningnr("618");
    script().expectModal([&](QWidget*) {
        f.activate();
        // A new account pending: choosing does nothing.
        f.CmdNieuw_Click();
        // The button and the double click are both tried, and the dialog has to stay open after
        // each.
        f.CmdKies_Click();
        f.DataGrid1_DblClick();
        EXPECT_TRUE(f.isLoaded());
        // Reading the list again ends the pending account and returns to the start text "618", so
        // Enter can now choose 618000.
        f.RefreshList_by_Rekeningnr();
        EXPECT_TRUE(ui::sendKey(f.DataGrid1, Qt::Key_Return));
        return 0;
    });
    ui::showModal(&f);
    EXPECT_EQ(f.mlngRekeningenID, idOf("618000"));

    // The choice above unloaded the dialog, so the next use sets it up from the start.
    f.setKiesVisible(true);
    f.gs_PartOfRekeningnr("58");
    script().expectModal([&](QWidget*) {
        f.activate();
        f.DataGrid1_DblClick();
        return 0;
    });
    ui::showModal(&f);
    EXPECT_EQ(f.mlngRekeningenID, idOf("580000"));
}

} // namespace
