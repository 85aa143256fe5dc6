/*
 * Runs the shared investments cases under GoogleTest, each on a ServerDossier with a name of its
 * own. The fixture resets the core globals around its tests and disarms the engine faults in
 * TearDown, which also runs after a failed assertion, so no test inherits that state from the one
 * before.
 */
#include "../Cases.h"

namespace {

class InvestmentsServer : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override
    {
        engine::faults::disarm();
        core::resetGlobals();
    }
};

TEST_F(InvestmentsServer, ScheduleOfADocument)
{
    testsupport::ServerDossier d(QStringLiteral("inv_doc"));
    investmentstest::documentSchedule(d);
}
TEST_F(InvestmentsServer, StoreAndDelete)
{
    testsupport::ServerDossier d(QStringLiteral("inv_store"));
    investmentstest::storeAndDelete(d);
}
TEST_F(InvestmentsServer, AllOrNothing)
{
    testsupport::ServerDossier d(QStringLiteral("inv_faults"));
    investmentstest::allOrNothing(d);
}
TEST_F(InvestmentsServer, DepreciationReport)
{
    testsupport::ServerDossier d(QStringLiteral("inv_report"));
    investmentstest::depreciationReport(d);
}

} // namespace

#include "../InvoiceCases.h"

namespace {

TEST(InvestmentsInvoiceServer, StepOfTheInvoiceSave)
{
    // This test has no fixture, so it resets the globals itself before the dossier is built.
    core::resetGlobals();
    testsupport::ServerDossier d(QStringLiteral("inv_invoice"));
    investmentstest::invoiceStep(d);
    engine::faults::disarm();
}

} // namespace
