/*
 * Runs the shared ledger cases against a server dossier, one case per test. The checks themselves
 * are in the reporttest functions; a test here only makes the dossier and hands it over. The
 * fixture sets the year globals before the test body runs and clears them afterwards.
 */
#include "../Cases.h"

namespace {

class ServerLedger : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Globals outlive a test within the process, so they are cleared before the year is set as
        // well as in TearDown.
        core::resetGlobals();
        reporttest::useYear(2024);
    }
    void TearDown() override { core::resetGlobals(); }
};

TEST_F(ServerLedger, PostingRules)
{
    // Each test names its own dossier, so a new test needs a name not used here yet. The dossier
    // is local and is destroyed before TearDown resets the globals.
    testsupport::ServerDossier d(QStringLiteral("ledger_rules"));
    reporttest::postingRules(d);
}

TEST_F(ServerLedger, SumsOfOnePassPerTableEqualTheBranches)
{
    testsupport::ServerDossier d(QStringLiteral("ledger_one_pass"));
    reporttest::onePassEqualsTheBranches(d);
}

TEST_F(ServerLedger, TrialBalance)
{
    testsupport::ServerDossier d(QStringLiteral("ledger_trial"));
    reporttest::trialBalance(d);
}

TEST_F(ServerLedger, Comparison)
{
    testsupport::ServerDossier d(QStringLiteral("ledger_comparison"));
    reporttest::comparison(d);
}

TEST_F(ServerLedger, LedgerFilters)
{
    testsupport::ServerDossier d(QStringLiteral("ledger_filters"));
    reporttest::ledgerFilters(d);
}

TEST_F(ServerLedger, OrderedByMonthThenDate)
{
    testsupport::ServerDossier d(QStringLiteral("ledger_order"));
    reporttest::ledgerOrder(d);
}

TEST_F(ServerLedger, KeepsWhatIsShown)
{
    testsupport::ServerDossier d(QStringLiteral("ledger_shown"));
    reporttest::ledgerKeepsWhatIsShown(d);
}

TEST_F(ServerLedger, PrintsAsFromItsQuery)
{
    testsupport::ServerDossier d(QStringLiteral("ledger_printed"));
    reporttest::ledgerPrintoutAsFromItsQuery(d);
}

TEST_F(ServerLedger, JournalAccountsOrderedByMonthThenDate)
{
    testsupport::ServerDossier d(QStringLiteral("ledger_journal_order"));
    reporttest::ledgerOrderOnJournalAccounts(d);
}

TEST_F(ServerLedger, SpilledAsHeldWhole)
{
    testsupport::ServerDossier d(QStringLiteral("ledger_spilled"));
    reporttest::ledgerSpilledAsHeld(d);
}

TEST_F(ServerLedger, BalanceSheetQuery)
{
    // Replaces the 2024 of SetUp, and does so before the dossier is made and the case runs.
    reporttest::useYear(2023);
    testsupport::ServerDossier d(QStringLiteral("ledger_sheet"));
    reporttest::balanceSheetWorked(d);
}

} // namespace
