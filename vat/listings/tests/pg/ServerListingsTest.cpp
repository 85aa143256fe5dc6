/*
 * Runs the customer and intra listing cases of listtest, each on a ServerDossier of its own, with
 * the core globals reset before and after so that no settings carry over between tests.
 */
#include "vat/listings/tests/Cases.h"

namespace {

class ServerListings : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override { core::resetGlobals(); }
};

TEST_F(ServerListings, CustomerListingGivesTheFileDossiersRows)
{
    testsupport::ServerDossier d(QStringLiteral("vatlist_customers"));
    listtest::customerListingOf2024(d);
}

TEST_F(ServerListings, IntraListingGivesTheFileDossiersRows)
{
    testsupport::ServerDossier d(QStringLiteral("vatlist_intra"));
    listtest::intraListingOfQuarter(d);
}

} // namespace
