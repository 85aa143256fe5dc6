#include "../Cases.h"

#include <gtest/gtest.h>

namespace {

class ServerSales : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override
    {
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

TEST_F(ServerSales, Deletion)
{
    testsupport::ServerDossier d(QStringLiteral("sales_delete"));
    salestest::deletion(d);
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
