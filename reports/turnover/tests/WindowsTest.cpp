// The two dialogs and their viewers offscreen, on the worked books.
#include "World.h"

#include "platform/report/Report.h"
#include "platform/ui/ScriptedResponder.h"
#include "reports/turnover/Dialogs.h"
#include "reports/turnover/Viewers.h"
#include "years/Boekjaar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

using namespace reports::turnover;

// Each test gets its own file dossier with the books of World plus the additions of invoicingData,
// seen on 20 March 2024 in book year 2024.
class TurnoverWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        dossier = std::make_unique<testsupport::FileDossier>();
        c = dossier->connect();
        world = std::make_unique<turnovertest::World>(c);
        extra = world->invoicingData();
        // A fixed date keeps the default month of the dialogs at 03-2024 whatever day the tests
        // run.
        core::g.gdteDatum = QDate(2024, 3, 20);
        years::SetHuidigBoekjaar(2024);
    }
    void TearDown() override
    {
        world.reset();
        core::resetGlobals();
    }
    // Members are destroyed from the last to the first, so in this order the connection goes
    // before the dossier it came from; World only holds a reference to c.
    std::unique_ptr<testsupport::FileDossier> dossier;
    db::Connection c;
    std::unique_ptr<turnovertest::World> world;
    turnovertest::World::Extra extra;
};

TEST_F(TurnoverWindows, TurnoverDialogDefaultsStatesAndHandOver)
{
    FrmOmzetlijst0 f;
    f.show();
    f.activate();
    EXPECT_EQ(f.TxtVanMaand->text(), QStringLiteral("03-2024"));
    EXPECT_EQ(f.TxtTotnaam->text(), QStringLiteral("Z"));
    EXPECT_EQ(f.TxtTotRefnr->text(), QStringLiteral("99999"));
    EXPECT_EQ(f.TxtVanRekeningnr->text(), QStringLiteral("700000"));
    EXPECT_EQ(f.TxtTotRekeningnr->text(), QStringLiteral("799999"));
    EXPECT_FALSE(f.TxtVanRekeningnr->isHidden());
    EXPECT_EQ(f.CmbSoortLijst->count(), 4);
    EXPECT_EQ(f.CmbLand->itemText(0), QStringLiteral("Alle landen"));
    // Verkoper and Boekhouder, the two functions added by invoicingData.
    EXPECT_EQ(f.LstKlantenContactsFuncties->count(), 2);

    // the order switches the ranges; the turnover order empties the lowest turnover
    f.TxtOmzet->setText(QStringLiteral("5"));
    f.TxtVanNaam->setText(QStringLiteral("de"));
    f.CmbSortering->setCurrentIndex(3);
    EXPECT_FALSE(f.TxtVanNaam->isEnabled());
    EXPECT_EQ(f.TxtVanNaam->text(), QStringLiteral("de"));
    EXPECT_TRUE(f.TxtTotOmzet->isEnabled());
    EXPECT_FALSE(f.TxtOmzet->isEnabled());
    EXPECT_TRUE(f.TxtOmzet->text().isEmpty());
    // The name has to be emptied again before OK: with "de" as lower bound Aalst Bouw, whose
    // contact Ann is looked for below, would fall outside the name range.
    f.CmbSortering->setCurrentIndex(0);
    f.TxtVanNaam->clear();

    // the contacts selection locks the list on the contacts layout
    f.ChkContacts->setChecked(true);
    EXPECT_EQ(f.CmbSoortLijst->currentIndex(), 2);
    EXPECT_FALSE(f.CmbSoortLijst->isEnabled());
    EXPECT_TRUE(f.LstKlantenContactsFuncties->isEnabled());
    f.ChkContacts->setChecked(false);
    EXPECT_EQ(f.CmbSoortLijst->currentIndex(), 0);
    EXPECT_TRUE(f.CmbSoortLijst->isEnabled());
    EXPECT_FALSE(f.LstKlantenContactsFuncties->isEnabled());
    // Ticked again, since unticking had put the list back on layout 0 and disabled the functions.
    f.ChkContacts->setChecked(true);
    f.LstKlantenContactsFuncties->item(1)->setSelected(true);   // "Verkoper" sorts after "Boekhouder"

    {   // a month that is no month keeps the focus in its field and opens nothing
        // The scope holds the one message this click should bring, and ends before the valid entry
        // is confirmed.
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("Van maand: geen geldige maand"));
        f.TxtVanMaand->setText(QStringLiteral("13-2024"));
        f.CmdOK_Click();
        EXPECT_EQ(f.lastViewer(), nullptr);
        EXPECT_EQ(f.focusWidget(), f.TxtVanMaand);
    }
    f.TxtVanMaand->setText(QStringLiteral("03-2024"));
    f.TxtVanRekeningnr->setText(QStringLiteral("7"));
    // This label belongs to a country row the dossier already has: World::land gives a row it adds
    // the code itself as name, which would read B here.
    f.CmbLand->setCurrentIndex(f.CmbLand->findText(QStringLiteral("België")));
    f.CmdOK_Click();
    frmOmzetlijst1* v = f.lastViewer();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(f.TxtVanRekeningnr->text(), QStringLiteral("700000"));   // padded in the field too
    EXPECT_EQ(v->mstrLandCode, QStringLiteral("B"));
    EXPECT_EQ(v->mintSoortLijst, 2);
    EXPECT_EQ(v->mlngKlantenContactsFuncties, QVector<qint64>{extra.verkoper});
    v->activate();
    ASSERT_NE(v->Report, nullptr);
    // Ann and Bart both belong to Aalst Bouw and differ in function, so Bart's absence shows that
    // the chosen function filters the contacts and not just the customers.
    EXPECT_TRUE(v->Report->toPlainText().contains(QStringLiteral("Ann"))) << v->Report->toPlainText().toStdString();
    EXPECT_FALSE(v->Report->toPlainText().contains(QStringLiteral("Bart")));
    v->close();
}

TEST_F(TurnoverWindows, SupplierDialogHidesTheAccounts)
{
    FrmOmzetlijst0 f;
    // The kind is set before the form is shown, because the list layouts and hidden fields checked
    // below follow from it.
    f.mintKlantOfLeverancier = 1;
    f.show();
    f.activate();
    EXPECT_TRUE(f.TxtVanRekeningnr->isHidden());
    EXPECT_EQ(f.CmbSoortLijst->count(), 2);
    EXPECT_TRUE(f.ChkContacts->isHidden());
    EXPECT_TRUE(f.LstKlantenContactsFuncties->isHidden());
    EXPECT_TRUE(f.findChild<QLabel*>(QStringLiteral("LblFunctie"))->isHidden());
    // No field is touched: the defaults for suppliers must pass OK as they are.
    f.CmdOK_Click();
    ASSERT_NE(f.lastViewer(), nullptr);
    f.lastViewer()->activate();
    ASSERT_NE(f.lastViewer()->Report, nullptr);
    EXPECT_EQ(f.lastViewer()->Report->text(QStringLiteral("Text5")), QStringLiteral("Leveranciers - Omzetlijst"));
    EXPECT_EQ(f.lastViewer()->windowTitle(), QStringLiteral("Leveranciers - Omzetlijst"));
    f.lastViewer()->close();
}

TEST_F(TurnoverWindows, InvoicesViewerShowsTheBooksOfEachActivation)
{
    FrmAfdrukkenFacturen0 f;
    f.show();
    f.activate();
    EXPECT_EQ(f.TxtTotMaand->text(), QStringLiteral("03-2024"));
    EXPECT_EQ(f.TxtTotRefnr->text(), QStringLiteral("99999"));
    EXPECT_FALSE(f.TxtVanRefnr->isEnabled());
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("Tot maand: niet leeg"));
        // The blank month text counts as empty and not as an invalid month, hence this message.
        f.TxtTotMaand->setText(core::g.gstrMaandLeeg);
        f.CmdOK_Click();
        EXPECT_EQ(f.lastViewer(), nullptr);
    }
    f.TxtTotMaand->setText(QStringLiteral("03-2024"));
    f.CmbSortering->setCurrentIndex(1);
    // 102 as both bounds leaves de Vries, whose one document is F5 of March 2024.
    f.TxtVanRefnr->setText(QStringLiteral("102"));
    f.TxtTotRefnr->setText(QStringLiteral("102"));
    f.CmdOK_Click();
    FrmAfdrukkenFacturen1* v = f.lastViewer();
    ASSERT_NE(v, nullptr);
    v->activate();
    ASSERT_NE(v->Report, nullptr);
    EXPECT_EQ(v->Report->data().rows.size(), 1);
    // a payment booked in March meanwhile shows at the next activation
    world->betaal(world->f5, 75, QDate(2024, 3, 28));
    // The same viewer is activated a second time, after 75 was booked on F5. Going from one row to
    // two shows that activation reads the books again instead of keeping the first result.
    v->activate();
    ASSERT_NE(v->Report, nullptr);
    EXPECT_EQ(v->Report->data().rows.size(), 2);
    v->close();
}

// With VELORA_SCREENSHOT set to a folder: the dialogs and a list at their opening size.
TEST_F(TurnoverWindows, Screenshots)
{
    const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT");
    // Without the variable the test is skipped, so an ordinary run writes no pictures.
    if (folder.isEmpty())
        GTEST_SKIP() << "VELORA_SCREENSHOT not set";
    FrmOmzetlijst0 f;
    f.show();
    f.activate();
    f.grab().save(folder + QStringLiteral("/omzetlijst0.png"));
    // OK on the untouched defaults has to open a viewer, which is activated before its picture is
    // taken.
    f.CmdOK_Click();
    ASSERT_NE(f.lastViewer(), nullptr);
    f.lastViewer()->activate();
    f.lastViewer()->grab().save(folder + QStringLiteral("/omzetlijst1.png"));
    FrmAfdrukkenFacturen0 g;
    g.show();
    g.activate();
    g.grab().save(folder + QStringLiteral("/facturen0.png"));
    g.CmdOK_Click();
    ASSERT_NE(g.lastViewer(), nullptr);
    g.lastViewer()->activate();
    g.lastViewer()->grab().save(folder + QStringLiteral("/facturen1.png"));
}

} // namespace
