/*
 * Runs the shared posting cases on server dossiers, each test building its own under a distinct
 * name once the globals are reset. The last test is found only here and checks the row lock that a
 * session holds.
 */
#include "../Cases.h"

#include <gtest/gtest.h>

using enginetest::Books;

namespace {

class ServerEngine : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    // Runs after the test body, so the dossier local to it is already destroyed when the globals
    // are reset.
    void TearDown() override
    {
        engine::faults::disarm();
        core::resetGlobals();
    }
};

TEST_F(ServerEngine, PostingSeesItsOwnUncommittedRows)
{
    testsupport::ServerDossier d(QStringLiteral("engine_uncommitted"));
    enginetest::postingSeesItsOwnUncommittedRows(d);
}

TEST_F(ServerEngine, FailingLookupsRollThePostingBack)
{
    testsupport::ServerDossier d(QStringLiteral("engine_failing"));
    enginetest::failingLookupsRollThePostingBack(d);
}

TEST_F(ServerEngine, CountersNeverRepeat)
{
    testsupport::ServerDossier d(QStringLiteral("engine_counters"));
    enginetest::countersNeverRepeat(d);
}

TEST_F(ServerEngine, EachFailingStepRollsBack)
{
    testsupport::ServerDossier d(QStringLiteral("engine_steps"));
    enginetest::eachFailingStepRollsBack(d);
}

TEST_F(ServerEngine, KilledPostingLeavesNothing)
{
    testsupport::ServerDossier d(QStringLiteral("engine_killed"));
    enginetest::killedPostingLeavesNothing(d);
}

TEST_F(ServerEngine, LedgerEffectsOnMissingRowsAndResidue)
{
    testsupport::ServerDossier d(QStringLiteral("engine_ledger"));
    enginetest::ledgerEffectsOnMissingRowsAndResidue(d);
}

TEST_F(ServerEngine, TheSerialisingRowIsLockedForTheWholePosting)
{
    testsupport::ServerDossier d(QStringLiteral("engine_lock"));
    db::Connection c = d.connect();
    const Books b(c);
    const engine::SerialisingRow journal{QStringLiteral("Dagboeken"), QStringLiteral("DagboekenID"), b.bank};
    {
        engine::PostingSession first(b.context(), journal);
        // Another workstation cannot take the row until the posting ends.
        db::Connection other(core::g.gstrConnection);
        other.beginTrans();
        // SKIP LOCKED passes over a locked row instead of waiting, so the held lock shows as an
        // empty result, read as null. A plain FOR UPDATE would wait on a lock this same thread
        // holds through first, and the test would hang.
        EXPECT_TRUE(other.scalar(QStringLiteral("SELECT DagboekenID FROM Dagboeken WHERE DagboekenID = ? FOR UPDATE SKIP LOCKED"),
                                 {b.bank})
                        .isNull());
        other.rollbackTrans();
    }
    // A missing row is refused in the constructor, so no posting starts without its lock.
    EXPECT_THROW(engine::PostingSession(b.context(), engine::SerialisingRow{QStringLiteral("Dagboeken"),
                                                                           QStringLiteral("DagboekenID"), b.bank + 99}),
                 db::Error);
    // The row id exists here, so the error comes from the table name, which is no plain
    // identifier.
    EXPECT_THROW(engine::PostingSession(b.context(), engine::SerialisingRow{QStringLiteral("Dagboeken; DROP"),
                                                                           QStringLiteral("DagboekenID"), b.bank}),
                 db::Error);
}

} // namespace
