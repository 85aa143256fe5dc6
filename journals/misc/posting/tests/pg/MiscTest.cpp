/*
 * Runs the shared posting cases of Cases.h on a ServerDossier, as the file suite does on a
 * FileDossier. Each test makes a dossier under a name no other test here uses and hands it to one
 * case function, which holds the steps and the expectations. A change to a case therefore shows in
 * both suites.
 */
#include "../Cases.h"

#include <gtest/gtest.h>

namespace {

class ServerMisc : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override
    {
        // A failed ASSERT returns from a case early, so a fault it had armed could otherwise still
        // be set when the next test starts.
        engine::faults::disarm();
        // The dossier is a local of the test body and is already destroyed here, so the globals
        // are reset after it is gone.
        core::resetGlobals();
    }
};

TEST_F(ServerMisc, EveryStoredEntryBalances)
{
    testsupport::ServerDossier d(QStringLiteral("misc_balance"));
    // A failed ASSERT ends the case function but not this body, so nothing that relies on its
    // success should follow the call.
    misctest::everyStoredEntryBalances(d);
}

TEST_F(ServerMisc, SaveReversalAndDelete)
{
    testsupport::ServerDossier d(QStringLiteral("misc_save"));
    misctest::saveReversalAndDelete(d);
}

TEST_F(ServerMisc, DeleteOfAnEntryTakenAway)
{
    testsupport::ServerDossier d(QStringLiteral("misc_gone"));
    misctest::deleteOfAnEntryTakenAway(d);
}

TEST_F(ServerMisc, ChangesAreSymmetric)
{
    testsupport::ServerDossier d(QStringLiteral("misc_symmetry"));
    misctest::changesAreSymmetric(d);
}

TEST_F(ServerMisc, EachFailingStepRollsBack)
{
    testsupport::ServerDossier d(QStringLiteral("misc_steps"));
    misctest::eachFailingStepRollsBack(d);
}

TEST_F(ServerMisc, ConcurrentSavesKeepNumbersApart)
{
    testsupport::ServerDossier d(QStringLiteral("misc_concurrent"));
    misctest::concurrentSavesKeepNumbersApart(d);
}

TEST_F(ServerMisc, LineQueryAndPaymentQueriesAgree)
{
    testsupport::ServerDossier d(QStringLiteral("misc_lines"));
    misctest::lineQueryAndPaymentQueriesAgree(d);
}

TEST_F(ServerMisc, SaveChecks)
{
    testsupport::ServerDossier d(QStringLiteral("misc_checks"));
    misctest::saveChecks(d);
}

TEST_F(ServerMisc, NumbersOfNewEntries)
{
    testsupport::ServerDossier d(QStringLiteral("misc_numbers"));
    misctest::numbersOfNewEntries(d);
}

TEST_F(ServerMisc, OpenFlagOfSettlingLines)
{
    testsupport::ServerDossier d(QStringLiteral("misc_open_flags"));
    misctest::openFlagOfSettlingLines(d);
}

TEST_F(ServerMisc, CopiedLines)
{
    testsupport::ServerDossier d(QStringLiteral("misc_copy"));
    misctest::copiedLines(d);
}

TEST_F(ServerMisc, EntryListSearchesAndJournals)
{
    testsupport::ServerDossier d(QStringLiteral("misc_list"));
    misctest::entryListSearchesAndJournals(d);
}

TEST_F(ServerMisc, AdvanceInvoicesTakeTheEntrysMonthOnce)
{
    testsupport::ServerDossier d(QStringLiteral("misc_periods"));
    misctest::advanceInvoicePeriods(d);
}

TEST_F(ServerMisc, TheDeleteTakesEachLineOutOfItsPartysBalance)
{
    testsupport::ServerDossier d(QStringLiteral("misc_delete_balances"));
    misctest::deleteReversesBalances(d);
}

} // namespace
