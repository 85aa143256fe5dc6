/*
 * Runs the shared account scenarios of Cases.h on the file engine, one test for each scenario.
 * Each test makes a FileDossier of its own, and the fixture resets the globals before and after
 * it, so settings made by a scenario do not reach the next.
 */
#include "Cases.h"

namespace {

class AccountsFile : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override { core::resetGlobals(); }
};

TEST_F(AccountsFile, StatementRules)
{
    testsupport::FileDossier d;
    accountstest::statementRules(d);
}
TEST_F(AccountsFile, FullStatement)
{
    testsupport::FileDossier d;
    accountstest::fullStatement(d);
}
TEST_F(AccountsFile, Selections)
{
    testsupport::FileDossier d;
    accountstest::selections(d);
}
TEST_F(AccountsFile, TwoScratchTables)
{
    testsupport::FileDossier d;
    accountstest::twoScratchTables(d);
}
TEST_F(AccountsFile, Ageing)
{
    testsupport::FileDossier d;
    accountstest::ageing(d);
}
TEST_F(AccountsFile, OpenDocumentsAsFromTheView)
{
    testsupport::FileDossier d;
    accountstest::openDocumentsAsFromTheView(d);
}
TEST_F(AccountsFile, ShortPrintouts)
{
    testsupport::FileDossier d;
    accountstest::shortPrintouts(d);
}

} // namespace
