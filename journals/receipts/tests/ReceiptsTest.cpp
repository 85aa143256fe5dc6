/*
 * Runs receipts checks under GoogleTest, from pure rounding and day-number arithmetic to saves
 * against a dossier. Most fixture tests hand their dossier to a shared case function, which holds
 * the actual steps and expectations. The last two are written out here: they open their own
 * connection, build the books on it and compare lines or stored state before and after a change.
 */
#include "journals/receipts/tests/Cases.h"
#include "journals/receipts/tests/TemplateCases.h"

namespace {

// The net amount of an amount including VAT and back, half to even at two decimals.
TEST(DayAmounts, NetAndInclusive)
{
    struct Case {
        double incl, rate, net;
    };
    // Net is incl / (1 + rate / 100), rounded: 100 / 1.21 = 82.6446 gives 82.64, and a zero rate
    // leaves the amount as it is.
    for (const Case& k : {Case{605, 21, 500}, Case{100, 21, 82.64}, Case{100, 6, 94.34}, Case{100, 0, 100}}) {
        SCOPED_TRACE(k.incl);
        EXPECT_DOUBLE_EQ(receipts::NetAmount(k.incl, k.rate, 2), k.net);
    }
    // The way back need not restore the start: 82.64 * 1.21 = 99.9944 gives 99.99, a cent short of
    // 100, while 94.34 * 1.06 = 100.0004 does return 100.00.
    EXPECT_DOUBLE_EQ(receipts::InclusiveAmount(82.64, 21, 2), 99.99);
    EXPECT_DOUBLE_EQ(receipts::InclusiveAmount(94.34, 6, 2), 100.00);
    EXPECT_EQ(receipts::DayNumber(QDate(2024, 1, 1)), 45292);
    // 74 days after 1 January: 31 + 29 + 14, so the leap day counts.
    EXPECT_EQ(receipts::DayNumber(QDate(2024, 3, 15)), 45366);
}

class FileReceipts : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so no test reuses another's dossier
    // object.
    testsupport::FileDossier dossier;
};

TEST_F(FileReceipts, PostsADay) { receiptstest::postsADay(dossier); }
TEST_F(FileReceipts, ChangesADay) { receiptstest::changesADay(dossier); }
TEST_F(FileReceipts, Refusals) { receiptstest::refusals(dossier); }
TEST_F(FileReceipts, AYearOrMonthClosedOnAnotherWorkstationRefusesTheSave) { receiptstest::closedOnAnotherWorkstation(dossier); }
TEST_F(FileReceipts, FaultsLeaveNothing) { receiptstest::faultsLeaveNothing(dossier); }
TEST_F(FileReceipts, Matching) { receiptstest::matching(dossier); }
TEST_F(FileReceipts, SplitsADay) { receiptstest::splitsADay(dossier); }
TEST_F(FileReceipts, TheDailyCustomer) { receiptstest::theDailyCustomer(dossier); }
TEST_F(FileReceipts, CentralisedDays) { receiptstest::centralisedDays(dossier); }
TEST_F(FileReceipts, TemplateFields) { templatetest::fields(dossier); }
TEST_F(FileReceipts, TemplateSaveAndDelete) { templatetest::saveAndDelete(dossier); }

// A changed date takes each line's rate of the new day and recomputes its net amount.
TEST_F(FileReceipts, RedatedLines)
{
    db::Connection c = dossier.connect();
    const receiptstest::Books b(c);
    c.execute(QStringLiteral("INSERT INTO Template_Dagontvangsten (RekeningenID, BTWcodes_VerkoopID) VALUES (25, ?)"), {b.code6});
    c.execute(QStringLiteral("INSERT INTO Template_Dagontvangsten (RekeningenID, BTWcodes_VerkoopID) VALUES (25, ?)"), {b.codeJuli});
    QVector<receipts::DayLine> lines = receipts::TemplateLines(c, QDate(2024, 3, 1));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].rateRowID, std::optional<qint32>(qint32(b.rij6)));
    // A line whose code has no rate on the day is still returned, with an empty rateRowID; the
    // July date below fills it.
    EXPECT_FALSE(lines[1].rateRowID);
    lines[0].inclusief = 100;
    lines[0].bedrag = receipts::NetAmount(100, lines[0].rate, 2);
    EXPECT_DOUBLE_EQ(*lines[0].bedrag, 94.34);
    // The inclusive 100 is the fixed side: net goes from 94.34 to 82.64, which is 100 / 1.21.
    receipts::Redate(c, lines, QDate(2024, 7, 2), 2);
    EXPECT_EQ(lines[0].rateRowID, std::optional<qint32>(qint32(b.rij6Juli)));
    EXPECT_DOUBLE_EQ(*lines[0].bedrag, 82.64);
    EXPECT_TRUE(lines[1].rateRowID.has_value());
}

// A posting killed in the middle leaves the stored day whole.
TEST_F(FileReceipts, KilledSaveLeavesNothing)
{
    db::Connection c = dossier.connect();
    const receiptstest::Books b(c);
    receipts::Day day = b.day(QDate(2024, 3, 4), "1000", {b.line(b.rij21, 21, 1000)});
    const receipts::SaveResult first = receipts::SaveDay(b.context(), b.journal, day);
    ASSERT_TRUE(first.saved);
    // With the id of the first save, the second one addresses the stored day.
    day.verkoopboekMasterID = first.verkoopboekMasterID;
    const QString before = receiptstest::stateOf(c);
    const pid_t kid = fork();
    ASSERT_GE(kid, 0);
    if (kid == 0) {
        day.bedrag = QStringLiteral("1200");
        day.lines = {b.line(b.rij21, 21, 1200)};
        engine::faults::arm(QString::fromLatin1(receipts::steps::Payments), engine::faults::Action::Kill);
        // An exception must not unwind into the test runner, or the child would carry on as a
        // second copy of it.
        try {
            receipts::SaveDay(b.context(), b.journal, day);
        } catch (...) {
        }
        // Reached only if the kill did not happen; a normal exit makes WIFSIGNALED false and fails
        // the test in the parent.
        _exit(3);
    }
    int status = 0;
    waitpid(kid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // A new connection reads the state, because the child inherited the earlier one through fork.
    db::Connection after(core::g.gstrConnection);
    EXPECT_EQ(receiptstest::stateOf(after), before);
}

} // namespace
