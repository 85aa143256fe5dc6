// The currency window: its four checks, the single preferred currency, the rate date, and
// the preferred currency's decimals taking effect for rounding as soon as it is saved.
#include "ref_support.h"

#include "core/Parameters.h"
#include "core/Rounding.h"
#include "masterdata/FrmMunten.h"
#include "tests/support/Engines.h"

VELORA_ON_BOTH_ENGINES();

using namespace masterdata;

namespace {

class Munten : public reftest::RefTest {
protected:
    void SetUp() override
    {
        RefTest::SetUp();
        core::gCurrentMunt();
        form = std::make_unique<FrmMunten>();
    }
    void type(const QString& munt, const QString& naam, const QString& koers, const QString& dec)
    {
        form->TxtMunt->setText(munt);
        form->TxtOmschrijving->setText(naam);
        form->TxtKoers->setText(koers);
        form->TxtDecimalen->setText(dec);
    }
    std::unique_ptr<FrmMunten> form;
};

struct CheckCase {
    const char* munt;
    const char* naam;
    const char* koers;
    const char* dec;
    QStringList messages;
};

// Each bad field speaks with its own message, in the order of the checks; nothing is written.
TEST_F(Munten, ChecksSpeakInOrderAndWriteNothing)
{
    const QVector<CheckCase> rows = {
        {"usd", "Dollar", "0", "2", {"Koers: verschillend van nul"}},
        {"usd", "Dollar", "", "2", {"Koers: verschillend van nul"}},
        {"usd", "Dollar", "abc", "2", {"Koers: verschillend van nul"}},
        {"usd", "Dollar", "1,1", "", {"Decimalen: niet leeg"}},
        {"usd", "Dollar", "1,1", "x", {"Decimalen: niet leeg"}},
        {"usd", "Dollar", "1,1", "16", {"Decimalen: van 0 tot 15"}},
        {"", "", "", "", {"Munt: niet leeg", "Naam: niet leeg", "Koers: verschillend van nul", "Decimalen: niet leeg"}},
    };
    form->activate();
    for (const CheckCase& r : rows) {
        SCOPED_TRACE(std::string(r.koers) + "/" + r.dec);
        ui::ScriptedScope script;
        form->CmdNieuw_Click();
        type(r.munt, r.naam, r.koers, r.dec);
        for (const QString& m : r.messages)
            script->expectMessage(ui::Answer::OK, m);
        EXPECT_FALSE(form->CmdOpslaan_Click());
        EXPECT_EQ(texts(script.script()), r.messages);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Munten"), 1);
        EXPECT_TRUE(form->mblnNieuw);
    }
}

// Lower case is stored upper case; a rate with a point or a comma is the same number; a rate
// date that is no date fails the write with the save's box and keeps what was typed.
TEST_F(Munten, SaveAndRateDate)
{
    ui::ScriptedScope script;
    form->activate();
    form->CmdNieuw_Click();
    type("usd", "Amerikaanse dollar", "1.08", "2");
    form->TxtKoersdatum->setText("31-02-2026");
    script->expectMessage(ui::Answer::OK);
    EXPECT_FALSE(form->CmdOpslaan_Click());
    EXPECT_EQ(script->messages().last().title, "CmdOpslaan_Click");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Munten"), 1);
    EXPECT_EQ(form->TxtKoersdatum->text(), "31-02-2026");
    EXPECT_TRUE(form->mblnNieuw);

    form->TxtKoersdatum->setText("15-03-2026");
    EXPECT_TRUE(form->CmdOpslaan_Click());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Munten WHERE Munt = 'USD' AND Koers = 1.08 AND Decimalen = 2"), 1);
    EXPECT_EQ(form->listValue("Koersdatum").toDate(), QDate(2026, 3, 15));
    // the database's order: the new currency is not sorted in front of EUR
    form->list().moveFirst();
    EXPECT_EQ(form->list().value("Munt").toString(), "EUR");
}

// A second preferred currency is refused; the preferred one saved with its flag is accepted;
// a currency with 0 decimals made preferred rounds every amount to whole units at once, and
// with no preferred currency left the program rounds to 2 with rate 1.
TEST_F(Munten, PreferredCurrencyGivesTheDecimalsAtOnce)
{
    ui::ScriptedScope script;
    form->activate();
    EXPECT_EQ(core::g.gstrMunt, "EUR");
    form->CmdNieuw_Click();
    type("jpy", "Yen", "160", "0");
    form->ChkVoorkeur->setChecked(true);
    script->expectMessage(ui::Answer::OK, "Er bestaat reeds een voorkeur");
    EXPECT_FALSE(form->CmdOpslaan_Click());
    EXPECT_EQ(script->messages().last().title, "Munt");
    EXPECT_EQ(script->messages().last().icon, ui::Icon::Critical);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Munten"), 1);

    form->ChkVoorkeur->setChecked(false);
    ASSERT_TRUE(form->CmdOpslaan_Click());
    ASSERT_TRUE(form->findFromFirst("Munt = 'EUR'"));
    EXPECT_TRUE(form->ChkVoorkeur->isChecked());
    form->TxtOmschrijving->setText("Euro (EUR)");
    EXPECT_TRUE(form->CmdOpslaan_Click());      // the preferred row itself
    form->ChkVoorkeur->setChecked(false);
    ASSERT_TRUE(form->CmdOpslaan_Click());
    EXPECT_EQ(core::g.gintDecimalen, 2);
    EXPECT_EQ(core::g.gstrMunt, "");
    EXPECT_EQ(core::g.gdblKoers, 1.0);

    ASSERT_TRUE(form->findFromFirst("Munt = 'JPY'"));
    form->ChkVoorkeur->setChecked(true);
    ASSERT_TRUE(form->CmdOpslaan_Click());
    EXPECT_TRUE(form->isLoaded());              // no close needed
    EXPECT_EQ(core::g.gintDecimalen, 0);
    EXPECT_EQ(core::g.gstrMunt, "JPY");
    EXPECT_EQ(core::g.gdblKoers, 160.0);
    EXPECT_EQ(core::RoundAmount(2.5), 2.0);
    EXPECT_EQ(core::RoundAmount(3.5), 4.0);
    EXPECT_EQ(core::RoundAmount(1234.49), 1234.0);

    // the preferred row deleted: back to 2 decimals at once
    script->expectMessage(ui::Answer::Yes, "Doorgaan (Uitvoeren)");
    form->CmdVerwijderen_Click();
    EXPECT_EQ(core::g.gintDecimalen, 2);
    EXPECT_EQ(core::RoundAmount(2.345), 2.34);
}

// Closing the window reloads the currency state, whatever was done in between.
TEST_F(Munten, CloseReloadsTheProgramCurrency)
{
    ui::ScriptedScope script;
    form->activate();
    exec("UPDATE Munten SET Decimalen = 3");
    EXPECT_EQ(core::g.gintDecimalen, 2);
    EXPECT_TRUE(form->unload());
    EXPECT_EQ(core::g.gintDecimalen, 3);
}

} // namespace
