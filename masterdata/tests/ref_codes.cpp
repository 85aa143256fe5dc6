// What the payment-term, customer-group and unit windows do beyond the shared pattern.
#include "ref_support.h"

#include "masterdata/FrmArtikelsEenheden.h"
#include "masterdata/FrmBetalingsvoorwaarden.h"
#include "masterdata/FrmKlantenGroepen.h"
#include "tests/support/Engines.h"

#include <QLabel>
#include <QStatusBar>

VELORA_ON_BOTH_ENGINES();

using namespace masterdata;

namespace {

using Codes = reftest::RefTest;

// The code turns upper case when the field is left (and when saved without leaving it); a
// second row with an existing code is saved and the list stands on the first with it; the
// preferred flag is shown and never written.
TEST_F(Codes, PaymentTerms)
{
    insert("INSERT INTO Betalingsvoorwaarden (Betalingsvoorwaarde, Omschrijving, Voorkeur) VALUES ('M', 'Einde maand', -1)");
    ui::ScriptedScope script;
    FrmBetalingsvoorwaarden f;
    f.activate();
    EXPECT_EQ(f.listValue("Betalingsvoorwaarde").toString(), "M");
    f.CmdNieuw_Click();
    f.TxtBetalingsvoorwaarde->setText("m");
    EXPECT_TRUE(ui::runValidate(f.TxtBetalingsvoorwaarde));
    EXPECT_EQ(f.TxtBetalingsvoorwaarde->text(), "M");
    f.TxtOmschrijving->setText("Einde maand (2)");
    ASSERT_TRUE(f.CmdOpslaan_Click());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Betalingsvoorwaarden WHERE Betalingsvoorwaarde = 'M'"), 2);
    EXPECT_EQ(f.listValue("Omschrijving").toString(), "Einde maand");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Betalingsvoorwaarden WHERE Voorkeur <> 0"), 1);

    f.CmdNieuw_Click();
    f.TxtBetalingsvoorwaarde->setText("c30");
    f.TxtOmschrijving->setText("   ");
    script->expectMessage(ui::Answer::OK, "Omschrijving: niet leeg");
    EXPECT_FALSE(f.CmdOpslaan_Click());
    f.TxtOmschrijving->setText("Contant 30 dagen");
    ASSERT_TRUE(f.CmdOpslaan_Click());          // never left the field: upper case all the same
    EXPECT_EQ(f.listValue("Betalingsvoorwaarde").toString(), "C30");
}

// The group windows have no "&Refresh"; a code keeps its leading blanks and turns upper case,
// the description keeps its case and may be empty.
TEST_F(Codes, CustomerGroups)
{
    ui::ScriptedScope script;
    FrmKlantenGroepen2 f;
    EXPECT_EQ(f.windowTitle(), "Klanten - Groep 2");
    EXPECT_EQ(f.MnuRefresh, nullptr);
    f.activate();
    f.TxtGroep2->setText("  horeca");
    f.TxtOmschrijving->setText("");
    ASSERT_TRUE(f.CmdOpslaan_Click());
    EXPECT_EQ(count("SELECT COUNT(*) FROM KlantenGroepen2 WHERE Groep2 = '  HORECA' AND Omschrijving = ''"), 1);
    f.CmdNieuw_Click();
    f.TxtGroep2->setText("Horeca");
    f.TxtOmschrijving->setText("Cafés en Restaurants");
    ASSERT_TRUE(f.CmdOpslaan_Click());
    EXPECT_EQ(f.listValue("Omschrijving").toString(), "Cafés en Restaurants");
    EXPECT_EQ(f.groep(), 2);
}

// The units load at the first activation of an opening only, so a pending unit survives
// later ones; units are stored as typed; every error box reads "description (number)".
TEST_F(Codes, ArticleUnits)
{
    ui::ScriptedScope script;
    FrmArtikelsEenheden f;
    ASSERT_TRUE(f.StatusBar1);
    f.activate();
    EXPECT_TRUE(f.mblnNieuw);
    f.TxtEenheid->setText(" kg");
    ASSERT_TRUE(f.CmdOpslaan_Click());
    f.CmdNieuw_Click();
    f.TxtEenheid->setText("KG");
    f.activate();
    EXPECT_TRUE(f.mblnNieuw);
    EXPECT_EQ(f.TxtEenheid->text(), "KG");
    ASSERT_TRUE(f.CmdOpslaan_Click());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ArtikelsEenheden WHERE Eenheid = ' kg'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ArtikelsEenheden WHERE Eenheid = 'KG'"), 1);

    // the server keeps a table that relations and views name unless they go with it
    exec(testsupport::onServer() ? "DROP TABLE ArtikelsEenheden CASCADE" : "DROP TABLE ArtikelsEenheden");
    script->expectMessage(ui::Answer::OK);
    f.DataGrid1_Refresh();
    ASSERT_EQ(script->messages().size(), 1);
    EXPECT_EQ(script->messages()[0].title, "DataGrid1_Refresh");
    EXPECT_EQ(script->messages()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(script->messages()[0].text.endsWith(")"));
}

} // namespace
