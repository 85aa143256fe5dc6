#include "../Roads.h"
#include "../Matching.h"

namespace {

class ServerRoads : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override { core::resetGlobals(); }
};

TEST_F(ServerRoads, EveryStepLeavesTheBooksAgreeingWithThemselves)
{
    testsupport::ServerDossier d(QStringLiteral("roads_steps"));
    roads::postingRoads(d);
}

TEST_F(ServerRoads, APaymentWaitsForAnotherSessionAndRefuses)
{
    testsupport::ServerDossier d(QStringLiteral("roads_sessions"));
    roads::paymentWaitsForAnotherSession(d);
}

TEST_F(ServerRoads, AStatementDateMovedRechainsTheWholeJournal)
{
    testsupport::ServerDossier d(QStringLiteral("roads_dates"));
    roads::statementDateMoves(d);
}

TEST_F(ServerRoads, AnInvoiceSaveWaitsForAPaymentAndKeepsItClosed)
{
    testsupport::ServerDossier d(QStringLiteral("roads_invoice_save"));
    roads::invoiceSaveWaitsForAPayment(d);
}

TEST_F(ServerRoads, ABankStatementAndAMiscellaneousEntryNeverPayOneInvoiceTwice)
{
    testsupport::ServerDossier d(QStringLiteral("roads_two_journals"));
    roads::bankAndMiscellaneousPayOneInvoice(d);
}

TEST_F(ServerRoads, ABankChangeAndAnInvoiceSaveAtOneMomentAreBothSaved)
{
    testsupport::ServerDossier d(QStringLiteral("roads_lock_order"));
    roads::bankChangeAndInvoiceSaveBothGoThrough(d);
}

TEST_F(ServerRoads, InvoiceSavesCrossingOnTwoCustomersAreBothSaved)
{
    testsupport::ServerDossier d(QStringLiteral("roads_crossing_customers"));
    roads::invoiceSavesCrossingOnTwoCustomersBothGoThrough(d);
}

TEST_F(ServerRoads, SuspenseItemsAndGeneralAccountLinesMatchedLeaveTheBooksAgreeing)
{
    testsupport::ServerDossier d(QStringLiteral("roads_matching"));
    roads::matchingRoads(d);
}

} // namespace
