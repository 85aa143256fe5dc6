#include "../Cases.h"

#include <gtest/gtest.h>

namespace {

class ServerMisc : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override
    {
        engine::faults::disarm();
        core::resetGlobals();
    }
};

TEST_F(ServerMisc, EveryStoredEntryBalances)
{
    testsupport::ServerDossier d(QStringLiteral("misc_balance"));
    misctest::everyStoredEntryBalances(d);
}

TEST_F(ServerMisc, SaveReversalAndDelete)
{
    testsupport::ServerDossier d(QStringLiteral("misc_save"));
    misctest::saveReversalAndDelete(d);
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

} // namespace
