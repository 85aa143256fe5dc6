// The country window: the single preferred country, the delete guard on the VAT country
// code (which now says why), upper-cased codes and the four pick outputs.
#include "ref_support.h"

#include "masterdata/FrmLanden.h"
#include "tests/support/Engines.h"

VELORA_ON_BOTH_ENGINES();

using namespace masterdata;

namespace {

class Landen : public reftest::RefTest {
protected:
    void SetUp() override
    {
        RefTest::SetUp();
        form = std::make_unique<FrmLanden>();
    }
    std::unique_ptr<FrmLanden> form;
};

// "B" carries the preference in the template: a second one is refused with the table's
// word; saving "B" itself with the flag is accepted; once cleared, another can take it.
TEST_F(Landen, SinglePreferredCountry)
{
    ui::ScriptedScope script;
    form->activate();
    ASSERT_TRUE(form->findFromFirst("LandCode = 'NL'"));
    form->ChkVoorkeur->setChecked(true);
    script->expectMessage(ui::Answer::OK, "Er bestaat reeds een voorkeur");
    EXPECT_FALSE(form->CmdOpslaan_Click());
    EXPECT_EQ(script->messages().last().title, "Land");
    EXPECT_EQ(script->messages().last().icon, ui::Icon::Critical);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Landen WHERE Voorkeur <> 0"), 1);
    form->ChkVoorkeur->setChecked(false);

    ASSERT_TRUE(form->findFromFirst("LandCode = 'B'"));
    form->TxtNaam->setText("Belgique");
    EXPECT_TRUE(form->CmdOpslaan_Click());
    form->ChkVoorkeur->setChecked(false);
    EXPECT_TRUE(form->CmdOpslaan_Click());
    ASSERT_TRUE(form->findFromFirst("LandCode = 'NL'"));
    form->ChkVoorkeur->setChecked(true);
    EXPECT_TRUE(form->CmdOpslaan_Click());
    EXPECT_EQ(scalar("SELECT LandCode FROM Landen WHERE Voorkeur <> 0").toString(), "NL");
}

// Codes are stored upper case, the name as typed; a country with a VAT country code is not
// deleted and the box says why; one without is, after the question.
TEST_F(Landen, CodesUpperCaseAndTheDeleteGuard)
{
    ui::ScriptedScope script;
    form->activate();
    form->CmdNieuw_Click();
    form->TxtLandCode->setText("ch");
    form->TxtNaam->setText("Zwitserland (niet EU)");
    form->TxtISOcode->setText("ch");
    form->TxtIntrastatcode->setText("ch");
    ASSERT_TRUE(form->CmdOpslaan_Click());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Landen WHERE LandCode = 'CH' AND ISOcode = 'CH' AND IntraStatCode = 'CH' "
                    "AND Naam = 'Zwitserland (niet EU)' AND Lid_EU = 0"),
              1);
    // as stored: the engines compare text without regard to case, the reloaded list does not
    EXPECT_EQ(form->listValue("ISOcode").toString(), "CH");
    EXPECT_EQ(form->listValue("Intrastatcode").toString(), "CH");

    script->expectMessage(ui::Answer::OK, "Een land met een ISO-code kan niet verwijderd worden");
    form->CmdVerwijderen_Click();
    EXPECT_EQ(script->messages().last().title, "Verwijderen");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Landen WHERE LandCode = 'CH'"), 1);

    exec("UPDATE Landen SET ISOcode = NULL WHERE LandCode = 'CH'");
    form->MnuRefresh_Click();
    ASSERT_TRUE(form->findFromFirst("LandCode = 'CH'"));
    script->expectMessage(ui::Answer::Yes, "Doorgaan (Uitvoeren)");
    form->CmdVerwijderen_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Landen WHERE LandCode = 'CH'"), 0);
}

// A country without VAT country code is picked with empty texts; the outputs of an earlier
// choice are gone after a showing without one.
TEST_F(Landen, PickOutputs)
{
    exec("INSERT INTO Landen (LandCode, Naam, ISOcode, Lid_EU, Voorkeur, IntraStatCode) "
         "VALUES ('ZZ', 'Nergensland', NULL, 0, 0, NULL)");
    ui::ScriptedScope script;
    FrmLanden& f = FrmLanden::shared();
    f.setKiesVisible(true);
    script->expectModal([&](QWidget*) {
        f.activate();
        EXPECT_TRUE(f.findFromFirst("LandCode = 'GR'"));
        f.CmdKies_Click();
        return 0;
    });
    ui::showModal(&f);
    EXPECT_NE(f.gs_LandenID(), 0);
    EXPECT_EQ(f.gs_Landcode(), "GR");
    EXPECT_EQ(f.gs_ISOcode(), "EL");
    EXPECT_EQ(f.mstrIntrastatcode, "GR");

    f.setKiesVisible(true);
    script->expectModal([&](QWidget*) {
        f.activate();
        EXPECT_TRUE(f.findFromFirst("LandCode = 'ZZ'"));
        f.CmdKies_Click();
        return 0;
    });
    ui::showModal(&f);
    EXPECT_EQ(f.mlngLandenID, qint32(scalar("SELECT LandenID FROM Landen WHERE LandCode = 'ZZ'").toLong()));
    EXPECT_EQ(f.mstrISOcode, "");
    EXPECT_EQ(f.mstrIntrastatcode, "");

    f.setKiesVisible(true);
    script->expectModal([&](QWidget*) {
        f.activate();
        f.MnuAfsluiten_Click();
        return 0;
    });
    ui::showModal(&f);
    EXPECT_EQ(f.mlngLandenID, 0);
    EXPECT_EQ(f.mstrLandCode, "");
}

} // namespace
