/*
 * Runs the purchase cases from namespace purchasetest against a ServerDossier, one GoogleTest test
 * per case. A test body creates a dossier under a name no other test here uses and passes it to
 * the case, which holds the steps and the expectations. The fixture resets the program's globals
 * before and after each test, so a case has to set up what it needs itself and cannot lean on the
 * order in which tests run.
 */
#include "../Cases.h"
#include "../VatCases.h"

#include <gtest/gtest.h>

namespace {

class ServerPurchase : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    // GoogleTest calls this after a failed assertion too, so a fault that a case armed and never
    // reached does not fire in the next test. The dossier is a local of the test body and is
    // therefore already destroyed here: its destructor still runs with the globals of the case.
    void TearDown() override
    {
        engine::faults::disarm();
        core::resetGlobals();
    }
};

TEST_F(ServerPurchase, SavePostsDocumentLinesAndBalances)
{
    // Give a new test a dossier name of its own, as the tests below do.
    testsupport::ServerDossier d(QStringLiteral("purchase_save"));
    purchasetest::savePostsDocumentLinesAndBalances(d);
}

TEST_F(ServerPurchase, OpenFlagFollowsThePayments)
{
    testsupport::ServerDossier d(QStringLiteral("purchase_open"));
    purchasetest::openFlagFollowsThePayments(d);
}

TEST_F(ServerPurchase, InvestmentsAndQuantitiesSurvive)
{
    testsupport::ServerDossier d(QStringLiteral("purchase_keys"));
    purchasetest::investmentsAndQuantitiesSurvive(d);
}

TEST_F(ServerPurchase, EachFailingStepRollsBack)
{
    testsupport::ServerDossier d(QStringLiteral("purchase_steps"));
    purchasetest::eachFailingStepRollsBack(d);
}

TEST_F(ServerPurchase, NumbersFollowTheBookingMonths)
{
    testsupport::ServerDossier d(QStringLiteral("purchase_order"));
    purchasetest::numbersFollowTheBookingMonths(d);
}

TEST_F(ServerPurchase, Numbering)
{
    testsupport::ServerDossier d(QStringLiteral("purchase_numbering"));
    purchasetest::numbering(d);
}

TEST_F(ServerPurchase, NumberingRace)
{
    testsupport::ServerDossier d(QStringLiteral("purchase_race"));
    purchasetest::numberingRace(d);
}

TEST_F(ServerPurchase, Deletion)
{
    testsupport::ServerDossier d(QStringLiteral("purchase_delete"));
    purchasetest::deletion(d);
}

TEST_F(ServerPurchase, BlockedMonthKeepsItsDocuments)
{
    testsupport::ServerDossier d(QStringLiteral("purchase_blocked_month"));
    purchasetest::blockedMonthKeepsItsDocuments(d);
}

TEST_F(ServerPurchase, CounterBookings)
{
    testsupport::ServerDossier d(QStringLiteral("purchase_f2"));
    purchasetest::counterBookings(d);
}

TEST_F(ServerPurchase, InvoiceList)
{
    testsupport::ServerDossier d(QStringLiteral("purchase_list"));
    purchasetest::invoiceList(d);
}

TEST_F(ServerPurchase, VatSplit)
{
    testsupport::ServerDossier d(QStringLiteral("purchase_split"));
    purchasetest::vatSplit(d);
}

TEST_F(ServerPurchase, ConsistencyChecks)
{
    testsupport::ServerDossier d(QStringLiteral("purchase_consistency"));
    purchasetest::consistencyChecks(d);
}

TEST_F(ServerPurchase, VatButton)
{
    testsupport::ServerDossier d(QStringLiteral("purchase_vatbutton"));
    purchasetest::vatButton(d);
}

TEST_F(ServerPurchase, CounterBookingRefusals)
{
    testsupport::ServerDossier d(QStringLiteral("purchase_f2_refusals"));
    purchasetest::counterBookingRefusals(d);
}

TEST_F(ServerPurchase, EveryRoadUnderTheHeadersSystem)
{
    testsupport::ServerDossier d(QStringLiteral("purchase_roads"));
    purchasetest::everyRoadUnderTheHeadersSystem(d);
}

} // namespace
