// The order and invoicing settings window: its rules between controls, the code checks,
// the printers from the system's list, and what O&K and Annuleren write.
#include "settings/FrmParametersOrders_en_Facturatie.h"

#include "core/Globals.h"
#include "masterdata/FrmRekeningen.h"
#include "masterdata/VatPick.h"
#include "platform/ui/Picker.h"
#include "platform/db/Connection.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/DossierFixture.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <gtest/gtest.h>

using namespace orders;
using db::Value;

namespace {

class SettingsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::g.gblnVerkoopprijsNotVisible = false;
        core::g.gintLengteRekeningnr = 6;
        core::g.glngGebruikersID = 4;
        c.execute("INSERT INTO Gebruikers (GebruikersID, GebruikerNaam) VALUES (4, 'Venster')");
    }
    Value stored(const QString& column)
    {
        return c.scalar("SELECT " + column + " FROM ParametersOrders_en_Facturatie WHERE ParametersOrders_en_FacturatieID = 1");
    }
    testsupport::FileDossier d;
    db::Connection c = d.connect();
};

// The rules of the Access box, the quantity box and the cash box, as the load leaves them
// and as the user changes them.
TEST_F(SettingsWindow, RulesBetweenControls)
{
    c.execute("UPDATE ParametersOrders_en_Facturatie SET UseAccess = -1, PrintFaxnr = -1, KasBoeken = -1, "
              "MarkAsPaid = -1, AantalVermenigvuldigd = 0, Quantumkortingen = -1");
    ui::ScriptedScope script;
    FrmParametersOrders_en_Facturatie f;
    f.activate();
    EXPECT_EQ(f.TabStrip1->count(), 4);
    EXPECT_EQ(f.cmb["Korting"]->count(), 3);
    EXPECT_EQ(f.CmbExportformaat->count(), 11);
    EXPECT_TRUE(f.chk["PrintFaxnr"]->isChecked());   // stored, in a disabled box
    EXPECT_FALSE(f.chk["PrintFaxnr"]->isEnabled());
    EXPECT_TRUE(f.TxtPath_MsAccess->isEnabled());
    EXPECT_FALSE(f.chk["MarkAsPaid"]->isChecked());
    EXPECT_FALSE(f.chk["MarkAsPaid"]->isEnabled());
    EXPECT_FALSE(f.txt["TekstAantal1"]->isEnabled());
    EXPECT_TRUE(f.chk["Quantumkortingen"]->isChecked());
    EXPECT_FALSE(f.chk["Archivering_Orders"]->isEnabled());
    // the font size takes two characters; the name-and-address position is out of reach
    f.txt["FontSize"]->insert("105");
    EXPECT_EQ(f.txt["FontSize"]->text(), "10");
    EXPECT_FALSE(f.cmb["Position_NAW"]->isEnabled());

    f.chk["UseAccess"]->setChecked(false);
    f.ChkUseAccess_Click();
    EXPECT_TRUE(f.chk["PrintFaxnr"]->isEnabled());
    EXPECT_TRUE(f.chk["PrintFaxnr"]->isChecked());   // not ticked again, not unticked either
    f.chk["TitelsInBox"]->setChecked(true);
    f.chk["UseAccess"]->setChecked(true);
    f.ChkUseAccess_Click();
    EXPECT_FALSE(f.chk["PrintFaxnr"]->isChecked());
    EXPECT_TRUE(f.chk["TitelsInBox"]->isChecked());
    EXPECT_FALSE(f.chk["TitelsInBox"]->isEnabled());

    f.chk["AantalVermenigvuldigd"]->setChecked(true);
    EXPECT_TRUE(f.txt["TekstAantal2"]->isEnabled());
    f.chk["KasBoeken"]->setChecked(false);
    f.ChkKasBoeken_LostFocus();
    EXPECT_TRUE(f.chk["MarkAsPaid"]->isEnabled());
    EXPECT_FALSE(f.chk["MarkAsPaid"]->isChecked());

    // the date is typed into the mask; what stands there when leaving stays, and a mask
    // left empty is stored as no date
    core::g.gstrDatumMasker = "##-##-####";
    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
    QApplication::sendEvent(f.TxtCumulativeDatum, &in);
    EXPECT_FALSE(f.TxtCumulativeDatum->inputMask().isEmpty());
    QApplication::sendEvent(f.TxtCumulativeDatum, &out);
    EXPECT_EQ(f.TxtCumulativeDatum->text(), "__-__-____");
    QApplication::sendEvent(f.TxtCumulativeDatum, &in);
    f.TxtCumulativeDatum->setText("15-12-2026");
    QApplication::sendEvent(f.TxtCumulativeDatum, &out);
    EXPECT_EQ(f.TxtCumulativeDatum->text(), "15-12-2026");

    // returning to the window neither refills nor reloads
    f.txt["TotaliseerCode"]->setText("TOT");
    f.activate();
    EXPECT_EQ(f.txt["TotaliseerCode"]->text(), "TOT");
    EXPECT_EQ(f.cmb["Korting"]->count(), 3);
}

// A typed path stays while the version stays; choosing another version proposes its folder.
TEST_F(SettingsWindow, AccessFolderProposal)
{
    c.execute("UPDATE ParametersBoekhouding SET Runtime_Access = 0, Path_MsAccess = 'D:\\Office'");
    c.execute("UPDATE ParametersOrders_en_Facturatie SET UseAccess = -1");
    ui::ScriptedScope script;
    FrmParametersOrders_en_Facturatie f;
    f.activate();
    EXPECT_EQ(f.TxtPath_MsAccess->text(), "D:\\Office");
    f.TxtPath_MsAccess->setText("E:\\Eigen");
    f.CmbRuntime_Access_Change();                     // the list loses the focus, unchanged
    EXPECT_EQ(f.TxtPath_MsAccess->text(), "E:\\Eigen");
    f.CmbRuntime_Access->setCurrentIndex(1);
    EXPECT_EQ(f.TxtPath_MsAccess->text(), accessFolder(1));
    f.CmbRuntime_Access->setEditText("iets");         // a typed text selects nothing: path kept
    f.CmbRuntime_Access_Change();
    EXPECT_EQ(f.TxtPath_MsAccess->text(), accessFolder(1));
}

// The VAT code is upper-cased and matched, the account padded to the account length;
// an unknown code keeps the focus and the id; leaving an untouched field looks nothing up.
TEST_F(SettingsWindow, CodeChecks)
{
    const qint64 vat = c.insertReturningKey("INSERT INTO BTWcodes_Verkoop (BTWcode) VALUES ('ZA')");
    const qint64 acc = c.insertReturningKey("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('999100', 'Recupel')");
    ui::ScriptedScope script;
    FrmParametersOrders_en_Facturatie f;
    f.activate();
    f.TxtLB_BTWcode_Verkoop->setText("za");
    EXPECT_TRUE(f.TxtLB_BTWcode_Verkoop_Validate());
    EXPECT_EQ(f.TxtLB_BTWcode_Verkoop->text(), "ZA");
    EXPECT_EQ(f.LblLB_BTWcodes_VerkoopID->text(), QString::number(vat));

    f.TxtRecupelRekeningnr->setText("9991");
    EXPECT_TRUE(f.TxtRecupelRekeningnr_Validate());
    EXPECT_EQ(f.TxtRecupelRekeningnr->text(), "999100");
    EXPECT_EQ(f.LblRecupelRekeningenID->text(), QString::number(acc));
    f.TxtRecupelRekeningnr->setText("99910099");
    EXPECT_TRUE(f.TxtRecupelRekeningnr_Validate());  // cut to six
    EXPECT_EQ(f.TxtRecupelRekeningnr->text(), "999100");

    f.TxtLB_BTWcode_Verkoop->setText("q'");
    script->expectMessage(ui::Answer::OK, "Niet gedefinieerd");
    EXPECT_FALSE(f.TxtLB_BTWcode_Verkoop_Validate());
    EXPECT_EQ(f.LblLB_BTWcodes_VerkoopID->text(), QString::number(vat));
    EXPECT_EQ(script->messages().back().title, "BTW-code verkoop");

    f.TxtLB_BTWcode_Verkoop->setText("");
    EXPECT_TRUE(f.TxtLB_BTWcode_Verkoop_Validate());
    EXPECT_TRUE(f.LblLB_BTWcodes_VerkoopID->text().isEmpty());
    f.TxtRecupelRekeningnr->setText("");
    EXPECT_TRUE(f.TxtRecupelRekeningnr_Validate());
    EXPECT_TRUE(f.LblRecupelRekeningenID->text().isEmpty());

    // a pick closed without a choice changes nothing; a choice writes the code and its id
    {
        ui::ScopedPick<masterdata::SalesVatPick, masterdata::SalesVatChoice> none(
            [](const masterdata::SalesVatPick&) { return std::nullopt; });
        f.CmdKiesBTWcode_Verkoop_Click();
        EXPECT_TRUE(f.TxtLB_BTWcode_Verkoop->text().isEmpty());
    }
    {
        QString start;
        ui::ScopedPick<masterdata::AccountPick, masterdata::AccountChoice> one([&](const masterdata::AccountPick& r) {
            start = r.start;
            masterdata::AccountChoice a;
            a.RekeningenID = qint32(acc);
            a.Rekeningnr = "999100";
            return std::optional(a);
        });
        f.TxtRecupelRekeningnr->setText("999");
        f.CmdKiesRecupelRekeningnr_Click();
        EXPECT_EQ(start, "999");
        EXPECT_EQ(f.TxtRecupelRekeningnr->text(), "999100");
        EXPECT_EQ(f.LblRecupelRekeningenID->text(), QString::number(acc));
    }
    f.TxtRecupelRekeningnr->setText("");
    EXPECT_TRUE(f.TxtRecupelRekeningnr_Validate());

    ASSERT_TRUE(f.CmdOK_Click());
    EXPECT_TRUE(stored("LB_BTWcodes_VerkoopID").isNull());
    EXPECT_TRUE(stored("RecupelRekeningenID").isNull());
}

// The printer lists come from the system's printers, a duplicate name twice; the blank
// entry is stored as an empty text; Annuleren writes nothing, a failed O&K keeps the window.
TEST_F(SettingsWindow, PrintersCancelAndFailure)
{
    c.execute("UPDATE ParametersOrders_en_Facturatie SET UseAccess = -1, VerkoopprijsNotVisible = ?, Exportformaat = 'Word'",
              {Value(true)});
    ui::ScriptedScope script;
    script->setPrinters({"Laser 5 (redirected 2)", "Laser 5", "Kleur (session 1)"});
    {
        FrmParametersOrders_en_Facturatie f;
        f.activate();
        EXPECT_TRUE(core::g.gblnVerkoopprijsNotVisible);
        ASSERT_EQ(f.printers[0]->count(), 4);
        EXPECT_EQ(f.printers[0]->itemText(2), "Laser 5");
        EXPECT_EQ(f.printers[7]->itemText(3), "Kleur");
        f.printers[0]->setCurrentIndex(2);
        f.printers[1]->setCurrentIndex(0);
        f.chk["VerkoopprijsNotVisible"]->setChecked(false);
        f.CmdCancel_Click();
    }
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM GebruikersPrinters").toLong(), 0);
    EXPECT_EQ(stored("VerkoopprijsNotVisible").toBool(), true);
    EXPECT_TRUE(core::g.gblnVerkoopprijsNotVisible);

    FrmParametersOrders_en_Facturatie f;
    f.activate();
    f.printers[0]->setCurrentIndex(2);
    f.printers[1]->setCurrentIndex(0);
    f.txt["CopiesOrders"]->setText("twee");
    EXPECT_EQ(f.CmbExportformaat->currentIndex(), 0);     // an unknown stored format shows the first entry
    f.CmbExportformaat->activated(0);                     // ... and the user picks that one
    script->expectMessage(ui::Answer::OK);
    EXPECT_FALSE(f.CmdOK_Click());
    EXPECT_EQ(script->messages().back().title, "CmdOK_Click");
    EXPECT_EQ(f.txt["CopiesOrders"]->text(), "twee");
    f.txt["CopiesOrders"]->setText("2");
    ASSERT_TRUE(f.CmdOK_Click());
    EXPECT_EQ(stored("CopiesOrders"), Value(2));
    EXPECT_EQ(stored("Exportformaat"), Value(kExportformaat[0]));
    EXPECT_EQ(c.scalar("SELECT RapportFacturatiePrinterOriginal FROM GebruikersPrinters WHERE GebruikersID = 4"),
              Value("Laser 5"));
    EXPECT_EQ(c.scalar("SELECT RapportFacturatiePrinterCopy FROM GebruikersPrinters WHERE GebruikersID = 4"),
              Value(QString()));
}

// VELORA_SCREENSHOT=<folder>: the four pages as a user first sees them on the screen.
TEST_F(SettingsWindow, Screenshot)
{
    const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT");
    if (folder.isEmpty())
        GTEST_SKIP() << "VELORA_SCREENSHOT not set";
    c.execute("UPDATE ParametersOrders_en_Facturatie SET UseAccess = -1");
    ui::ScriptedScope script(false);
    FrmParametersOrders_en_Facturatie f;
    f.show();
    f.activate();
    for (int tab = 0; tab < f.TabStrip1->count(); ++tab) {
        f.TabStrip1->setCurrentIndex(tab);
        QApplication::processEvents();
        f.grab().save(QStringLiteral("%1/instellingen_tab%2.png").arg(folder).arg(tab));
    }
}

} // namespace
