// The VAT windows on a server dossier: the dated rate rows entered through the windows are
// found by date as on a file dossier, and a description is saved with its row.
#include "masterdata/tests/btw_support.h"

#include "masterdata/FrmBTWcodes_Verkoop.h"
#include "masterdata/FrmBTWcodesNew.h"

#include <QCheckBox>

using namespace masterdata;

namespace {

TEST(VatOnBothEngines, DatedRateRowsFoundOnEachSideOfTheDate)
{
    vattest::FileDossier file;
    vattest::ServerDossier server(QStringLiteral("vat_dated"));
    for (vattest::Dossier* d : {static_cast<vattest::Dossier*>(&file), static_cast<vattest::Dossier*>(&server)})
        for (const auto& w : vattest::rateRowWindows()) {
            d->activate();
            vattest::datedRowsFoundOnEachSide(*d, w);
        }
}

TEST(VatOnBothEngines, ServerWindowsSaveAndRefuse)
{
    vattest::ServerDossier d(QStringLiteral("vat_windows"));
    ui::ScriptedScope script;
    const auto w = vattest::rateRowWindows()[0];
    FrmBTWcodes_Verkoop f;
    f.activate();
    ASSERT_TRUE(vattest::enterRateRow(w, f, "3", "21", "01-01-2031", "Server"));
    const qint64 key = f.listValue("BTWvoetenPerCode_VerkoopID").toLong();
    EXPECT_EQ(d.count("SELECT COUNT(*) FROM BTWOmschrijvingen_Verkoop WHERE BTWvoetenPerCode_VerkoopID = ? AND TalenID = 1 "
                      "AND Omschrijving = 'Server'",
                      {key}),
              1);
    script->expectMessage(ui::Answer::Yes, "Doorgaan (Uitvoeren)");
    f.CmdVerwijderen_Click();
    EXPECT_EQ(d.count("SELECT COUNT(*) FROM BTWOmschrijvingen_Verkoop WHERE BTWvoetenPerCode_VerkoopID = ?", {key}), 0);

    // the single preferred code, judged by the server at the save
    FrmBTWcodes_VerkoopNew c;
    c.activate();
    c.CmdNieuw_Click();
    c.TxtBTWcode->setText("pg");
    c.ChkVoorkeur->setChecked(true);
    script->expectMessage(ui::Answer::OK, "Er bestaat reeds een voorkeur");
    EXPECT_FALSE(c.CmdOpslaan_Click());
    c.ChkVoorkeur->setChecked(false);
    EXPECT_TRUE(c.CmdOpslaan_Click());
    EXPECT_EQ(d.count("SELECT COUNT(*) FROM BTWcodes_Verkoop WHERE BTWcode = 'PG' AND Voorkeur = 0"), 1);
}

} // namespace
