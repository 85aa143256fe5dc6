// The listing stores of a server dossier: the dossier's rows come from the server, the
// declaration goes to the side databases of the data folder.
#include "platform/db/Connection.h"
#include "schema/sidedb/SideDatabases.h"
#include "tests/support/DossierFixture.h"
#include "vat/filing/Stores.h"
#include "vat/filing/tests/Processed.h"
#include "vat/listings/tests/Listingbooks.h"

#include <gtest/gtest.h>

namespace {

using namespace vat::filing;

// The listing books, the dossier's number and its accountant.
void declarant(db::Connection& c)
{
    listtest::Books b(c);
    listtest::customerYear(b);
    listtest::intraQuarter(b);
    c.execute(QStringLiteral("UPDATE Dossier SET BTWnr = '0477123456', Naam_Boekhouder = 'Kantoor Claes', Adres_Boekhouder = 'Dorp 7', "
                             "Woonplaats_Boekhouder = '2000 Antwerpen', ISOcode_Boekhouder = 'BE', BTWnr_Boekhouder = '0455999888', "
                             "eMail_Boekhouder = 'info@claes.be', Telefoonnr_Boekhouder = '03 444 55 66'"));
}

class ServerStores : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override
    {
        dossier.reset();
        core::resetGlobals();
    }
    // A server dossier with its books, whose side databases lie in a data folder of its own.
    void open(const QString& name)
    {
        core::g.gstrPath = data.path();
        dossier = std::make_unique<testsupport::ServerDossier>(name);
        ASSERT_TRUE(sidedb::CreateIntervat(data.path()).ok());
        db::Connection c = dossier->connect();
        declarant(c);
    }
    testsupport::TempFolder data;
    std::unique_ptr<testsupport::ServerDossier> dossier;
};

TEST_F(ServerStores, ListingsOfAServerDossierAreStoredInTheDataFolder)
{
    open(QStringLiteral("vatlist_stores"));
    const Opgeslagen l = StoreListing(Omgeving::huidig(Soort::Listing, 3), 2024, 250, {}, {});
    EXPECT_EQ(l.aantal, 7);                         // "0123.456.789" and "0123456789" are one number
    const Opgeslagen i = StoreIntralisting(Omgeving::huidig(Soort::Intralisting, 3), QDate(2024, 4, 1), QDate(2024, 6, 1), {}, {});
    EXPECT_EQ(i.aantal, 4);
    db::Connection side(Omgeving::huidig(Soort::Listing, 0).side);
    EXPECT_EQ(side.scalar(QStringLiteral("SELECT BTWnr_aangever FROM Aangever")).toString(), QStringLiteral("BE0455999888"));
    EXPECT_EQ(side.scalar(QStringLiteral("SELECT SUM(Omzet) FROM BTWlistingDetail")).toDouble(), 1250 + 250 - 100 + 300 + 300 + 400 + 1234.56 + 999);
}

TEST_F(ServerStores, AProcessedDeclarationIsNeverReplaced)
{
    open(QStringLiteral("vat_processed"));
    filetest::processedDeclarationsStay();
}

TEST_F(ServerStores, ARetypedDossierNumberReplacesItsOwnDeclaration)
{
    open(QStringLiteral("vat_retyped"));
    db::Connection c = dossier->connect();
    filetest::retypedNumberReplacesItsOwnDeclaration(c);
}

TEST_F(ServerStores, TwoWorkstationsStoringOneReturnLeaveOne)
{
    open(QStringLiteral("vat_twostores"));
    db::Connection c = dossier->connect();
    filetest::twoWorkstationsStoreOneReturn(c);
}

} // namespace
