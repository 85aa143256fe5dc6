#include "Cases.h"
#include "core/Globals.h"
#include "journals/registers/FrmAantallenCodes.h"
#include "journals/registers/Windows.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedResponder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

class SmallWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        dossier.emplace();
    }
    void TearDown() override { core::resetGlobals(); }
    std::optional<testsupport::FileDossier> dossier;
};

// "Codering Aantallen": an empty table opens on a blank new row; both checks speak in order and
// nothing is written; a code is stored in capitals, a second equal code is accepted; a pick gives
// the row's key and code; closing with a typed row asks, and a Yes whose check fails keeps it.
TEST_F(SmallWindows, AantallenCodes)
{
    ui::ScriptedScope script;
    db::Connection c = dossier->connect();
    registers::FrmAantallenCodes f;
    f.setKiesVisible(true);
    f.activate();
    EXPECT_TRUE(f.mblnNieuw || f.newRowPending() || f.list().recordCount() == 1);
    f.TxtCode->setText(QStringLiteral("   "));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Code: niet leeg"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Omschrijving: niet leeg"));
    EXPECT_FALSE(f.CmdOpslaan_Click());
    EXPECT_EQ(registerstest::count(c, QStringLiteral("SELECT COUNT(*) FROM AantallenCodes")), 0);

    for (int i = 0; i < 2; ++i) {
        if (i == 1)
            f.CmdNieuw_Click();
        f.TxtCode->setText(QStringLiteral("kg"));
        EXPECT_TRUE(ui::runValidate(f.TxtCode));
        f.TxtOmschrijving->setText(QStringLiteral("Kilogram"));
        ASSERT_TRUE(f.CmdOpslaan_Click());
    }
    EXPECT_EQ(registerstest::count(c, QStringLiteral("SELECT COUNT(*) FROM AantallenCodes WHERE Code = 'KG'")), 2);
    ASSERT_TRUE(f.selectRow(0));
    f.CmdKies_Click();
    EXPECT_NE(f.mlngAantallenCodesID, 0);
    EXPECT_EQ(f.mstrCode, QStringLiteral("KG"));

    f.activate();
    EXPECT_EQ(f.mlngAantallenCodesID, 0);
    f.CmdNieuw_Click();
    f.TxtCode->setText(QStringLiteral("st"));
    script->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Omschrijving: niet leeg"));
    EXPECT_FALSE(f.unload());
    EXPECT_EQ(f.TxtCode->text(), QStringLiteral("st"));
    script->expectMessage(ui::Answer::No, QStringLiteral("Opslaan"));
    EXPECT_TRUE(f.unload());
    EXPECT_EQ(f.mlngAantallenCodesID, 0);
}

// "Aantallen schrappen": no year disables OK; bounds are refused before the question; No deletes
// nothing; the end says what went.
TEST_F(SmallWindows, AantallenSchrappen)
{
    ui::ScriptedScope script;
    {
        registers::FrmAantallenSchrappen w;
        script->expectMessage(ui::Answer::OK, QStringLiteral("Er is geen enkel boekjaar gedefinieerd"));
        w.activate();
        EXPECT_FALSE(w.CmdOK->isEnabled());
    }
    db::Connection c = dossier->connect();
    const registerstest::Books b(c);
    core::g.gintBoekjaar = 2024;
    const qint64 id = registerstest::insert(c, QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr) VALUES (2, ?, 7)"),
                                            {b.months[2].BoekmaandenID});
    registerstest::insert(c, QStringLiteral("INSERT INTO InkoopAantallen (InkoopboekMasterID, Aantal) VALUES (?, 1)"), {id});
    auto* w = new registers::FrmAantallenSchrappen;
    w->mintVerkoopInkoopboek = 1;
    w->activate();
    EXPECT_EQ(w->UpDown1->value(), 2024);
    EXPECT_EQ(w->UpDown1->minimum(), 2024);
    w->TxtVanFactuurnr->setText(QStringLiteral("1"));
    w->TxtTotFactuurnr->setText(QStringLiteral("x"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Tot factuurnr: niet leeg en numerisch"));
    w->CmdOK_Click();
    w->TxtTotFactuurnr->setText(QStringLiteral("99999999"));
    script->expectMessage(ui::Answer::No, QStringLiteral("Doorgaan (Uitvoeren)"));
    w->CmdOK_Click();
    EXPECT_EQ(registerstest::count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopAantallen")), 1);
    script->expectMessage(ui::Answer::Yes, QStringLiteral("Doorgaan (Uitvoeren)"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Uitgevoerd: 1 aantallijnen van 1 documenten"));
    w->CmdOK_Click();
    EXPECT_EQ(registerstest::count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopAantallen")), 0);
    delete w;
}

} // namespace
