/*
 * Runs the shared sales journal cases against a server dossier, under GoogleTest. Each test builds
 * its own ServerDossier under a name no other test here uses and hands it to one function of
 * salestest, which holds the steps and the checks; a change to what is checked belongs there, not
 * here. The fixture keeps no data of its own: it clears the process-wide state around each test,
 * so that no test depends on the one before it.
 */
#include "../Cases.h"

#include <gtest/gtest.h>

namespace {

class ServerSales : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, but globals outlive it. Resetting here
    // too covers what another suite in the same program may have left behind.
    void SetUp() override { core::resetGlobals(); }
    // Runs after the test body has returned, so the body's local dossier is already destroyed when
    // the globals are reset. It also runs when a fatal assertion ended the body early.
    void TearDown() override
    {
        // The fault state is not held in the fixture: a fault still armed when a case stops
        // halfway would otherwise reach into the next test.
        engine::faults::disarm();
        core::resetGlobals();
    }
};

TEST_F(ServerSales, SavePostsDocumentLinesAndBalances)
{
    testsupport::ServerDossier d(QStringLiteral("sales_save"));
    salestest::savePostsDocumentLinesAndBalances(d);
}

TEST_F(ServerSales, EachFailingStepRollsBack)
{
    testsupport::ServerDossier d(QStringLiteral("sales_steps"));
    salestest::eachFailingStepRollsBack(d);
}

TEST_F(ServerSales, NumbersFollowTheBookingMonths)
{
    testsupport::ServerDossier d(QStringLiteral("sales_order"));
    salestest::numbersFollowTheBookingMonths(d);
}

TEST_F(ServerSales, AFullPlaceOffersNoNumber)
{
    testsupport::ServerDossier d(QStringLiteral("sales_full_place"));
    salestest::aFullPlaceOffersNoNumber(d);
}

TEST_F(ServerSales, NumbersOfAnotherYearAreNoDuplicates)
{
    testsupport::ServerDossier d(QStringLiteral("sales_other_year"));
    salestest::numbersOfAnotherYearAreNoDuplicates(d);
}

TEST_F(ServerSales, RefusalOffersTheNumberHeld)
{
    testsupport::ServerDossier d(QStringLiteral("sales_offered"));
    salestest::refusalOffersTheNumberHeld(d);
}

TEST_F(ServerSales, Numbering)
{
    testsupport::ServerDossier d(QStringLiteral("sales_numbering"));
    salestest::numbering(d);
}

TEST_F(ServerSales, NumberingWithoutFreeNumbers)
{
    testsupport::ServerDossier d(QStringLiteral("sales_no_free_numbers"));
    salestest::numberingWithoutFreeNumbers(d);
}

TEST_F(ServerSales, NumberingRace)
{
    testsupport::ServerDossier d(QStringLiteral("sales_race"));
    salestest::numberingRace(d);
}

// Two workstations on one server: every order of take, give back and save.
TEST_F(ServerSales, NumberingInterleavings)
{
    testsupport::ServerDossier d(QStringLiteral("sales_interleavings"));
    salestest::numberingInterleavings(d);
}

TEST_F(ServerSales, KilledHoldersLoseNoNumber)
{
    testsupport::ServerDossier d(QStringLiteral("sales_killed_holders"));
    salestest::killedHoldersLoseNoNumber(d);
}

TEST_F(ServerSales, WaitingNumberTakenWhileAnotherTakesOne)
{
    testsupport::ServerDossier d(QStringLiteral("sales_waiting_taken"));
    salestest::waitingNumberTakenWhileAnotherTakesOne(d);
}

// A workstation's server presence ends under it: the number it held is given again, and its
// own save of it is refused with the next free number, which it takes.
TEST_F(ServerSales, PresenceSessionEnded)
{
    testsupport::ServerDossier d(QStringLiteral("sales_presence_ended"));
    salestest::presenceLost(d, salestest::Lost::SessionEnded);
}

// The server ends sessions idle for a second: the presence session is not one of them.
TEST_F(ServerSales, PresenceOutlivesAnIdleSessionLimit)
{
    testsupport::ServerDossier d(QStringLiteral("sales_presence_idle"));
    salestest::presenceLost(d, salestest::Lost::IdleSessionLimit);
}

// Shares its case with the two presence tests above; only the Lost value tells presenceLost what
// befalls the session, so a change to that function touches all three.
TEST_F(ServerSales, PresenceServerRestarted)
{
    testsupport::ServerDossier d(QStringLiteral("sales_presence_restart"));
    salestest::presenceLost(d, salestest::Lost::ServerRestarted);
}

TEST_F(ServerSales, Deletion)
{
    testsupport::ServerDossier d(QStringLiteral("sales_delete"));
    salestest::deletion(d);
}

TEST_F(ServerSales, BlockedMonthKeepsItsDocuments)
{
    testsupport::ServerDossier d(QStringLiteral("sales_blocked_month"));
    salestest::blockedMonthKeepsItsDocuments(d);
}

TEST_F(ServerSales, Centralisation)
{
    testsupport::ServerDossier d(QStringLiteral("sales_centralisation"));
    salestest::centralisation(d);
}

TEST_F(ServerSales, InvoiceList)
{
    testsupport::ServerDossier d(QStringLiteral("sales_list"));
    salestest::invoiceList(d);
}

} // namespace
