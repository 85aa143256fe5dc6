/*
 * Each test builds its dossier, where the case takes one, and hands it to a case function from the
 * included headers, which holds the assertions. Globals are reset around the fixture's tests.
 */
#include "Cases.h"

namespace {

class InvestmentsFile : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override
    {
        engine::faults::disarm();
        core::resetGlobals();
    }
};

TEST_F(InvestmentsFile, ScheduleOfADocument)
{
    testsupport::FileDossier d;
    investmentstest::documentSchedule(d);
}
TEST_F(InvestmentsFile, StoreAndDelete)
{
    testsupport::FileDossier d;
    investmentstest::storeAndDelete(d);
}
TEST_F(InvestmentsFile, AllOrNothing)
{
    testsupport::FileDossier d;
    investmentstest::allOrNothing(d);
}
TEST_F(InvestmentsFile, DepreciationReport)
{
    testsupport::FileDossier d;
    investmentstest::depreciationReport(d);
}
TEST_F(InvestmentsFile, StoreChecks)
{
    investmentstest::storeChecks();
}

} // namespace

#include "InvoiceCases.h"

namespace {

TEST(InvestmentsInvoice, StepOfTheInvoiceSave)
{
    core::resetGlobals();
    testsupport::FileDossier d;
    investmentstest::invoiceStep(d);
    // A failed ASSERT inside invoiceStep returns from that function only, so this line is still
    // reached; the test has no fixture to do it.
    engine::faults::disarm();
}

} // namespace
