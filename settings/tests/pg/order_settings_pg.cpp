// The settings save on a server dossier: the three writes stand or fall together, and the
// stored values come back in their columns' types.
#include "settings/OrderSettings.h"
#include "settings/tests/NamedRows.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "tests/support/DossierFixture.h"

#include <gtest/gtest.h>

using namespace orders;
using db::Value;

namespace {

// The first test fills a settings view for user 5, has the server refuse its save, checks that the
// tables and the global flag stayed as they were, then saves the same view again and reads it back
// through a fresh one. The second test opens a dossier of its own and leaves the checks to the
// shared checkNamedRowsGoneMeanwhile.
TEST(OrderSettingsOnServer, OneTransactionAndRoundTrip)
{
    testsupport::ServerDossier d(QStringLiteral("order_settings"));
    core::g.gblnVerkoopprijsNotVisible = false;
    core::g.gblnDecimaleKomma = true;
    core::g.gstrDatumFormaat = "dd-MM-yyyy";
    db::Connection c = d.connect();
    c.execute("INSERT INTO Gebruikers (GebruikersID, GebruikerNaam) VALUES (5, 'Server')");
    SettingsView v = SettingsView::opened();
    load(c, v, 5, {"Laser (session 2)"});
    v.flags["UseAccess"] = true;
    v.flags["VerkoopprijsNotVisible"] = true;
    v.texts["Default_Korting"] = "2,5";
    v.texts["CopiesOrders"] = "3";
    v.cumulativeDatum = "01-02-2026";
    v.exportformaat.choose(10);
    v.pathMsAccess = "E:\\Nieuw";
    v.printerEntries = printerEntries({"Laser (session 2)"});
    // Index 1 is the printer, stored as "Laser" without its session suffix; index 0 is the blank
    // entry, stored as an empty text and not as null.
    v.printerIndex = {1, 0, -1, -1, -1, -1, -1, -1};

    // User 5 fails this check, so the server refuses the printer row while the other tables would
    // still accept their writes.
    c.execute("ALTER TABLE GebruikersPrinters ADD CONSTRAINT refuse CHECK (GebruikersID < 0)");
    EXPECT_THROW(save(c, v, 5), db::Error);
    EXPECT_FALSE(c.scalar("SELECT Exportformaat FROM ParametersOrders_en_Facturatie").toString() == "PDF");
    EXPECT_NE(c.scalar("SELECT Path_MsAccess FROM ParametersBoekhouding").toString(), "E:\\Nieuw");
    // The global follows a save that succeeded, so a refused one must leave it false.
    EXPECT_FALSE(core::g.gblnVerkoopprijsNotVisible);

    c.execute("ALTER TABLE GebruikersPrinters DROP CONSTRAINT refuse");
    save(c, v, 5);
    EXPECT_TRUE(core::g.gblnVerkoopprijsNotVisible);
    SettingsView back = SettingsView::opened();
    load(c, back, 5, {"Laser (session 2)"});
    EXPECT_EQ(back.texts["Default_Korting"], "2,5");
    EXPECT_EQ(back.texts["CopiesOrders"], "3");
    EXPECT_EQ(back.cumulativeDatum, "01-02-2026");
    EXPECT_EQ(back.exportformaat.index, 10);
    EXPECT_TRUE(back.flag("UseAccess"));
    EXPECT_TRUE(back.flag("VerkoopprijsNotVisible"));
    EXPECT_EQ(back.pathMsAccess, "E:\\Nieuw");
    EXPECT_EQ(back.printerIndex[0], 1);
    EXPECT_EQ(c.scalar("SELECT RapportFacturatiePrinterOriginal FROM GebruikersPrinters WHERE GebruikersID = 5"),
              Value("Laser"));
    EXPECT_EQ(c.scalar("SELECT RapportFacturatiePrinterCopy FROM GebruikersPrinters WHERE GebruikersID = 5"),
              Value(QString()));
    // The global outlives this test and would otherwise reach the next ones as true.
    core::g.gblnVerkoopprijsNotVisible = false;
}

TEST(OrderSettingsOnServer, ARowChosenAndDeletedMeanwhileIsRefused)
{
    testsupport::ServerDossier d(QStringLiteral("order_settings_named"));
    db::Connection c = d.connect();
    orderstest::checkNamedRowsGoneMeanwhile(c);
}

} // namespace
