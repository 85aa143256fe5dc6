/*
 * Runs the shared posting cases on server dossiers. Each test opens a dossier under a name no
 * other test here uses and hands it to one function of the shared cases, which does the checking.
 * The fixture resets the process-wide globals around each of its tests, and the matching test at
 * the end does so itself.
 */
#include "../Cases.h"

#include <gtest/gtest.h>

namespace {

class ServerPosting : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override
    {
        // Armed faults are process-wide state: one left behind by a case that stopped early would
        // strike the next test.
        engine::faults::disarm();
        core::resetGlobals();
    }
};

TEST_F(ServerPosting, SaveAndDeleteCases)
{
    testsupport::ServerDossier d(QStringLiteral("bank_cases"));
    banktest::saveAndDeleteCases(d);
}

TEST_F(ServerPosting, LinesReadBack)
{
    testsupport::ServerDossier d(QStringLiteral("bank_lines"));
    banktest::linesReadBack(d);
}

TEST_F(ServerPosting, UndoEdges)
{
    testsupport::ServerDossier d(QStringLiteral("bank_undo"));
    banktest::undoEdges(d);
}

TEST_F(ServerPosting, StatementDeleteUndoesAll)
{
    testsupport::ServerDossier d(QStringLiteral("bank_statement"));
    banktest::statementDeleteUndoesAll(d);
}

TEST_F(ServerPosting, Symmetry)
{
    testsupport::ServerDossier d(QStringLiteral("bank_symmetry"));
    banktest::symmetry(d);
}

TEST_F(ServerPosting, EachFailingStepRollsBack)
{
    testsupport::ServerDossier d(QStringLiteral("bank_steps"));
    banktest::eachFailingStepRollsBack(d);
}

TEST_F(ServerPosting, KilledSaveLeavesNothing)
{
    testsupport::ServerDossier d(QStringLiteral("bank_killed"));
    banktest::killedSaveLeavesNothing(d);
}

TEST_F(ServerPosting, ConcurrentPostings)
{
    testsupport::ServerDossier d(QStringLiteral("bank_concurrent"));
    banktest::concurrentPostings(d);
}

TEST_F(ServerPosting, OpeningBalance)
{
    testsupport::ServerDossier d(QStringLiteral("bank_opening"));
    banktest::openingBalance(d);
}

} // namespace

TEST(ServerMatching, SuspenseAndGeneralAccounts)
{
    core::resetGlobals();
    testsupport::ServerDossier d(QStringLiteral("bank_matching"));
    banktest::matching(d);
    // Reached even after a fatal assertion in the case, which returns from that function only.
    core::resetGlobals();
}
