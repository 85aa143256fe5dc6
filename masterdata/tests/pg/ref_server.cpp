// The reference-table windows on a server dossier: the description filter through the
// server's functions, the preferred currency's decimals, the refusals of a second preferred
// country and of a cost centre in use.
#include "masterdata/tests/codetable_support.h"

#include "core/Parameters.h"
#include "core/Rounding.h"
#include "masterdata/FrmGemeenten.h"
#include "masterdata/FrmKostenplaatsen.h"
#include "masterdata/FrmLanden.h"
#include "masterdata/FrmMunten.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace masterdata;

namespace {

// The sections run on one dossier and one script, and each opens its own window, so rows and
// globals left by one section are still there for the next.
TEST(RefOnServer, FilterPreferredRowsAndRefusals)
{
    vattest::ServerDossier d(QStringLiteral("ref_windows"));
    ui::ScriptedScope script;

    FrmKostenplaatsen k;
    k.activate();
    for (const char* code : {"wagen1", "winkel"}) {
        k.CmdNieuw_Click();
        k.TxtKostenplaatsCode->setText(code);
        k.TxtOmschrijving->setText(QStringLiteral("Omschrijving %1").arg(code));
        ASSERT_TRUE(k.CmdOpslaan_Click());
    }
    // The filter looks at the description, not the code: "wag" occurs in "Omschrijving wagen1" but
    // not in "Omschrijving winkel", which leaves one row. Its code was typed as "wagen1" and reads
    // back in upper case.
    script->expectInput(QStringLiteral("wag"));
    k.MnuFilterPlaatsen_Click();
    EXPECT_EQ(k.list().recordCount(), 1);
    EXPECT_EQ(k.listValue("KostenplaatsCode").toString(), "WAGEN1");
    // A customer row that refers to the cost centre puts it in use. The count below reads the
    // table rather than the filtered list, so a refused delete leaves 2.
    d.exec("INSERT INTO Klanten (KostenplaatsenID) VALUES (?)", {k.listValue("KostenplaatsenID")});
    script->expectMessage(ui::Answer::OK, "In gebruik: kan niet verwijderd worden");
    k.CmdVerwijderen_Click();
    EXPECT_EQ(d.count("SELECT COUNT(*) FROM Kostenplaatsen"), 2);

    FrmLanden l;
    l.activate();
    ASSERT_TRUE(l.findFromFirst("LandCode = 'NL'"));
    l.ChkVoorkeur->setChecked(true);
    script->expectMessage(ui::Answer::OK, "Er bestaat reeds een voorkeur");
    EXPECT_FALSE(l.CmdOpslaan_Click());

    core::gCurrentMunt();
    FrmMunten m;
    m.activate();
    ASSERT_TRUE(m.findFromFirst("Munt = 'EUR'"));
    // The euro gives up the flag first; otherwise the yen would be refused as a second preferred
    // row, like the country above.
    m.ChkVoorkeur->setChecked(false);
    ASSERT_TRUE(m.CmdOpslaan_Click());
    m.CmdNieuw_Click();
    m.TxtMunt->setText("jpy");
    m.TxtOmschrijving->setText("Yen");
    m.TxtKoers->setText("160");
    m.TxtDecimalen->setText("0");
    m.ChkVoorkeur->setChecked(true);
    ASSERT_TRUE(m.CmdOpslaan_Click());
    // Saving the preferred currency carries its decimals into the global that rounding uses. With
    // 0 decimals the tie 12.5 goes to 12, not 13.
    EXPECT_EQ(core::g.gintDecimalen, 0);
    EXPECT_EQ(core::RoundAmount(12.5), 12.0);
    // The global outlives this test, so the usual two decimals are put back for whatever runs next
    // in the process.
    core::g.gintDecimalen = 2;

    d.exec("DELETE FROM Gemeenten");   // the shipped postcodes out of the way
    d.exec("INSERT INTO Gemeenten (Postnr, Gemeente, Hoofdgemeente) VALUES ('9000', 'GENT', 0), ('1000', 'BRUSSEL', 0)");
    FrmGemeenten g;
    g.pl_SortGemeenten(1);
    // Order and start text are set before the activation that uses them. From "5" the first
    // postcode at or after it is 9000; 1000 lies before it.
    g.mstrDeel_van_Postnr = QStringLiteral("5");
    g.activate();
    EXPECT_EQ(g.TxtGemeente->text(), "GENT");
}

} // namespace
