/*
 * Runs the shared posting cases on a file dossier, activated before each test body and owned by
 * that test's own fixture. The remaining tests cover the booking-month rules. One goes through a
 * session, and the others check contexts built by hand or captured from the program globals,
 * without opening a database.
 */
#include "Cases.h"

#include <gtest/gtest.h>

using enginetest::Books;

namespace {

class FileEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resetting first keeps the reset from undoing what activation puts in the globals.
        core::resetGlobals();
        d.activate();
    }
    void TearDown() override
    {
        // Runs even when a test ends early, so no armed step carries over into the next test.
        engine::faults::disarm();
        core::resetGlobals();
    }
    testsupport::FileDossier d{false};
};

TEST_F(FileEngine, PostingSeesItsOwnUncommittedRows) { enginetest::postingSeesItsOwnUncommittedRows(d); }
TEST_F(FileEngine, FailingLookupsRollThePostingBack) { enginetest::failingLookupsRollThePostingBack(d); }
TEST_F(FileEngine, CountersNeverRepeat) { enginetest::countersNeverRepeat(d); }
TEST_F(FileEngine, EachFailingStepRollsBack) { enginetest::eachFailingStepRollsBack(d); }
TEST_F(FileEngine, KilledPostingLeavesNothing) { enginetest::killedPostingLeavesNothing(d); }
TEST_F(FileEngine, LedgerEffectsOnMissingRowsAndResidue) { enginetest::ledgerEffectsOnMissingRowsAndResidue(d); }

TEST_F(FileEngine, APostingRefusesAMonthOutsideItsYearWithTheJournalsMessage)
{
    db::Connection c = d.connect();
    const Books b(c);
    engine::DossierContext ctx = b.context();
    // Only this copy of the context closes February; the months in b and the database row stay as
    // they were.
    ctx.boekmaanden[1].Afgesloten = true;
    engine::PostingSession s(ctx);
    EXPECT_EQ(s.requireBoekmaand(QDate(2024, 1, 1), true), b.months[0].BoekmaandenID);
    // Without the flag a closed month still yields its id.
    EXPECT_EQ(s.requireBoekmaand(QDate(2024, 2, 1), false), b.months[1].BoekmaandenID);
    try {
        s.requireBoekmaand(QDate(2024, 2, 1), true);
        ADD_FAILURE() << "a blocked month passed";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.description(), "Deze boekingsmaand is reeds afgesloten");
        EXPECT_EQ(e.source(), "ActieveBoekmaand");
    }
    // A month outside the year is refused even with the flag off.
    EXPECT_THROW(s.requireBoekmaand(QDate(2025, 1, 1), false), db::Error);
}

TEST(BookingMonth, CheckedOnTheSnapshotOfTheYear)
{
    engine::DossierContext ctx;
    ctx.boekmaanden = {{2024, 11, QDate(2024, 1, 1), false}, {2024, 12, QDate(2024, 2, 1), true}};
    struct Case {
        QDate month;
        bool refuseBlocked;
        engine::MonthState state;
        qint32 id;
        const char* title;
    };
    // February is closed: with the flag on it is Blocked but keeps id 12, with the flag off it is
    // Open. A month matches on its exact first day, so 15 January gives NotInYear and id 0, as
    // does a null date. The two refusal titles differ by one letter.
    const Case cases[] = {
        {QDate(2024, 1, 1), true, engine::MonthState::Open, 11, ""},
        {QDate(2024, 2, 1), true, engine::MonthState::Blocked, 12, "ActieveBoekmaand"},
        {QDate(2024, 2, 1), false, engine::MonthState::Open, 12, ""},
        {QDate(2024, 1, 15), true, engine::MonthState::NotInYear, 0, "ActiveBoekmaand"},
        {QDate(2023, 12, 1), false, engine::MonthState::NotInYear, 0, "ActiveBoekmaand"},
        {QDate(), false, engine::MonthState::NotInYear, 0, "ActiveBoekmaand"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.month.toString(Qt::ISODate).toStdString());
        const engine::MonthCheck m = engine::CheckBoekmaand(ctx, k.month, k.refuseBlocked);
        EXPECT_EQ(m.state, k.state);
        EXPECT_EQ(m.boekmaandenID, k.id);
        EXPECT_EQ(m.title(), QString::fromLatin1(k.title));
    }
    EXPECT_EQ(engine::CheckBoekmaand(ctx, QDate(2024, 2, 1), true).message(), "Deze boekingsmaand is reeds afgesloten");
    EXPECT_EQ(engine::CheckBoekmaand(ctx, QDate(2025, 2, 1), true).message(),
              "Deze boekingsmaand behoort niet tot het huidige boekjaar");
}

TEST(BookingMonth, TheSnapshotDoesNotFollowTheProgramState)
{
    core::resetGlobals();
    core::g.gintBoekjaar = 2024;
    core::g.gintDecimalen = 3;
    core::g.garrBoekmaanden = {{2024, 5, QDate(2024, 1, 1), false}};
    const engine::DossierContext ctx = engine::DossierContext::fromProgramState();
    // Changed after the capture, so the checks below hold only if the context keeps its own year
    // and month list.
    core::g.gintBoekjaar = 2025;
    core::g.garrBoekmaanden.clear();
    EXPECT_EQ(ctx.boekjaar, 2024);
    EXPECT_EQ(ctx.decimals, 3);
    EXPECT_TRUE(engine::CheckBoekmaand(ctx, QDate(2024, 1, 1), true).ok());
    core::resetGlobals();
}

} // namespace
