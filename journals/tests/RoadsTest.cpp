/*
 * Runs a set of bookkeeping scenarios against a FileDossier, one scenario per test. A test body
 * only creates its own dossier and hands it to a function in the roads namespace, so the steps of
 * a scenario and whatever it checks belong to that function. No dossier is shared between tests,
 * which lets them run alone or in any order.
 */
#include "Roads.h"
#include "Matching.h"
#include "Periods.h"

namespace {

// Globals are reset on both sides of a test: before it, so that nothing left by another fixture
// counts, and after it, so that nothing passes to the next. The dossier is a local of the test
// body and is destroyed before TearDown runs.
class FileRoads : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override { core::resetGlobals(); }
};

TEST_F(FileRoads, EveryStepLeavesTheBooksAgreeingWithThemselves)
{
    testsupport::FileDossier d;
    roads::postingRoads(d);
}

TEST_F(FileRoads, APaymentWaitsForAnotherSessionAndRefuses)
{
    testsupport::FileDossier d;
    roads::paymentWaitsForAnotherSession(d);
}

TEST_F(FileRoads, AStatementDateMovedRechainsTheWholeJournal)
{
    testsupport::FileDossier d;
    roads::statementDateMoves(d);
}

TEST_F(FileRoads, AnInvoiceSaveWaitsForAPaymentAndKeepsItClosed)
{
    testsupport::FileDossier d;
    roads::invoiceSaveWaitsForAPayment(d);
}

TEST_F(FileRoads, ABankStatementAndAMiscellaneousEntryNeverPayOneInvoiceTwice)
{
    testsupport::FileDossier d;
    roads::bankAndMiscellaneousPayOneInvoice(d);
}

TEST_F(FileRoads, ABankChangeAndAnInvoiceSaveAtOneMomentAreBothSaved)
{
    testsupport::FileDossier d;
    roads::bankChangeAndInvoiceSaveBothGoThrough(d);
}

TEST_F(FileRoads, InvoiceSavesCrossingOnTwoCustomersAreBothSaved)
{
    testsupport::FileDossier d;
    roads::invoiceSavesCrossingOnTwoCustomersBothGoThrough(d);
}

TEST_F(FileRoads, SuspenseItemsAndGeneralAccountLinesMatchedLeaveTheBooksAgreeing)
{
    testsupport::FileDossier d;
    roads::matchingRoads(d);
}

TEST_F(FileRoads, AYearClosedOrAMonthBlockedOnAnotherWorkstationRefusesEveryRoadAtItsSave)
{
    testsupport::FileDossier d;
    roads::closedOnAnotherWorkstation(d);
}

TEST_F(FileRoads, AClosingOrBlockingAndAPostingIntoThePeriodGoOneAfterTheOther)
{
    testsupport::FileDossier d;
    roads::closingWaitsForAPostingIntoThePeriod(d);
}

TEST_F(FileRoads, TwoMatchingsOfTheSameRowsAtOneMomentStoreOne)
{
    testsupport::FileDossier d;
    roads::matchedOnce(d);
}

} // namespace
