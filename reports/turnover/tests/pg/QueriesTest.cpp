/*
 * Runs the shared cases from Cases.h on server dossiers, so both engines must give the same
 * results. Each test names its own dossier, and the globals are reset before and after it.
 */
#include "../Cases.h"

namespace {

class TurnoverServer : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override { core::resetGlobals(); }
};

TEST_F(TurnoverServer, TurnoverList)
{
    testsupport::ServerDossier d(QStringLiteral("turnover_list"));
    turnovertest::turnoverTable(d);
}
TEST_F(TurnoverServer, ContactsAndRepresentativesLayouts)
{
    testsupport::ServerDossier d(QStringLiteral("turnover_layouts"));
    turnovertest::turnoverLayouts(d);
}
TEST_F(TurnoverServer, InvoicesWithPayments)
{
    testsupport::ServerDossier d(QStringLiteral("turnover_invoices"));
    turnovertest::invoicesTableCases(d);
}

} // namespace
