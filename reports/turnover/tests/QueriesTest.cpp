/*
 * Runs the shared turnover and invoice cases from Cases.h on the file engine; each test builds its
 * own dossier, with the globals reset before and after it.
 */
#include "Cases.h"

namespace {

class TurnoverFile : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override { core::resetGlobals(); }
};

TEST_F(TurnoverFile, TurnoverList)
{
    testsupport::FileDossier d;
    turnovertest::turnoverTable(d);
}
TEST_F(TurnoverFile, ContactsAndRepresentativesLayouts)
{
    testsupport::FileDossier d;
    turnovertest::turnoverLayouts(d);
}
TEST_F(TurnoverFile, InvoicesWithPayments)
{
    testsupport::FileDossier d;
    turnovertest::invoicesTableCases(d);
}

} // namespace
