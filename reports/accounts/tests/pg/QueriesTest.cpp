/*
 * Runs the same scenarios of Cases.h as the file-engine tests, on a server dossier instead. Each
 * test names its ServerDossier differently, so the names do not clash, and the fixture resets the
 * globals around each test. A scenario added to Cases.h runs on both engines only when it gets a
 * test here and one there.
 */
#include "../Cases.h"

namespace {

class AccountsServer : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override { core::resetGlobals(); }
};

TEST_F(AccountsServer, StatementRules)
{
    testsupport::ServerDossier d(QStringLiteral("acc_rules"));
    accountstest::statementRules(d);
}
TEST_F(AccountsServer, FullStatement)
{
    testsupport::ServerDossier d(QStringLiteral("acc_full"));
    accountstest::fullStatement(d);
}
TEST_F(AccountsServer, Selections)
{
    testsupport::ServerDossier d(QStringLiteral("acc_select"));
    accountstest::selections(d);
}
TEST_F(AccountsServer, TwoScratchTables)
{
    testsupport::ServerDossier d(QStringLiteral("acc_scratch"));
    accountstest::twoScratchTables(d);
}
TEST_F(AccountsServer, Ageing)
{
    testsupport::ServerDossier d(QStringLiteral("acc_ageing"));
    accountstest::ageing(d);
}
TEST_F(AccountsServer, OpenDocumentsAsFromTheView)
{
    testsupport::ServerDossier d(QStringLiteral("acc_fromview"));
    accountstest::openDocumentsAsFromTheView(d);
}
TEST_F(AccountsServer, ShortPrintouts)
{
    testsupport::ServerDossier d(QStringLiteral("acc_short"));
    accountstest::shortPrintouts(d);
}

} // namespace
