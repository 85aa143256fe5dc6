#include "Cases.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

using namespace misctest;
using misc::f::Credit;
using misc::f::Debet;

class Misc : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override
    {
        engine::faults::disarm();
        core::resetGlobals();
    }
};

TEST_F(Misc, EveryStoredEntryBalances)
{
    testsupport::FileDossier d;
    everyStoredEntryBalances(d);
}

TEST_F(Misc, SaveReversalAndDelete)
{
    testsupport::FileDossier d;
    saveReversalAndDelete(d);
}

TEST_F(Misc, DeleteOfAnEntryTakenAway)
{
    testsupport::FileDossier d;
    deleteOfAnEntryTakenAway(d);
}

TEST_F(Misc, ChangesAreSymmetric)
{
    testsupport::FileDossier d;
    changesAreSymmetric(d);
}

TEST_F(Misc, EachFailingStepRollsBack)
{
    testsupport::FileDossier d;
    eachFailingStepRollsBack(d);
}

TEST_F(Misc, ConcurrentSavesKeepNumbersApart)
{
    testsupport::FileDossier d;
    concurrentSavesKeepNumbersApart(d);
}

TEST_F(Misc, LineQueryAndPaymentQueriesAgree)
{
    testsupport::FileDossier d;
    lineQueryAndPaymentQueriesAgree(d);
}

// The save's checks, in order, with their messages.
TEST_F(Misc, SaveChecks)
{
    testsupport::FileDossier d;
    saveChecks(d);
}

// A proposed number is taken afresh in the save; a typed one is kept; a second opening entry
// in the year is refused in any miscellaneous journal.
TEST_F(Misc, NumbersOfNewEntries)
{
    testsupport::FileDossier d;
    numbersOfNewEntries(d);
}

// A posting killed in the middle leaves no half entry in the file dossier.
TEST_F(Misc, KilledSaveLeavesNothing)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    const Books b(c);
    const QString before = stateOf(c);
    const pid_t kid = fork();
    ASSERT_GE(kid, 0);
    if (kid == 0) {
        misc::Entry e = b.entry({{'K', b.klantB, 0, 0, 10}, {'K', b.klantA, b.factuur, 0, 100}, {'R', b.diversen, 0, 110, 0, "499900"}});
        engine::faults::arm(QString::fromLatin1(misc::steps::Aangifte), engine::faults::Action::Kill);
        try {
            b.save(e);
        } catch (...) {
        }
        _exit(3);
    }
    int status = 0;
    waitpid(kid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    db::Connection after(core::g.gstrConnection);
    EXPECT_EQ(stateOf(after), before);
}

// The line routines on the set: empty lines, totals, line checks, F3.
TEST_F(Misc, LineRoutines)
{
    db::Recordset rs = misc::NewLineSet();
    EXPECT_EQ(rs.fieldCount(), misc::f::Count);
    EXPECT_EQ(rs.fieldName(misc::f::KostenplaatsCode), QStringLiteral("KostenplaatsCode"));
    addLine(rs, {'R', 0, 0, 0, 0});                       // nothing: dropped
    addLine(rs, {'R', 5, 0, 0, 0, "499900"});             // an account, no amount: stays
    addLine(rs, {'R', 0, 0, 12.5, 0});                    // an amount, no account: stays
    rs.addNew();                                          // a line never touched: dropped
    rs.update();
    misc::DeleteNullRecords(rs);
    EXPECT_EQ(rs.recordCount(), 2);
    const misc::Totals t = misc::TotalDetail(rs, 2);
    EXPECT_EQ(t.debet.toString(), QStringLiteral("12.50"));
    EXPECT_TRUE(t.credit.isZero());
    EXPECT_TRUE(misc::CheckDebetCredit(rs).isEmpty());

    // F3 on the first of three lines gives four, the first empty, the moved lines whole.
    db::Recordset three = misc::NewLineSet();
    for (int i = 1; i <= 3; ++i) {
        addLine(three, {'R', i, 0, double(i), 0, QString::number(i)});
        three.setValue(misc::f::DiversDagboekDetailID, db::Value(qint64(100 + i)));
        three.update();
    }
    misc::InsertDetail(three, 1);
    ASSERT_EQ(three.recordCount(), 4);
    EXPECT_TRUE(misc::emptyOrNull(three.value(misc::f::ID)));
    three.moveFirst();
    three.moveNext();
    EXPECT_EQ(three.value(misc::f::Nr).toString(), QStringLiteral("1"));
    EXPECT_EQ(three.value(misc::f::DiversDagboekDetailID).toLong(), 101);
    three.moveLast();
    EXPECT_DOUBLE_EQ(three.value(Debet).toDouble(), 3.0);
    misc::InsertDetail(three, 5);
    EXPECT_EQ(three.recordCount(), 4);
    EXPECT_EQ(misc::roundedAmount(0.125, 2).toDouble(), 0.12);
    EXPECT_EQ(misc::roundedAmount(0.375, 2).toDouble(), 0.38);
}

// The open flag of a settling line: from the document's other payments and this line; the
// line's own stored row is left out of the miscellaneous payments only.
TEST_F(Misc, OpenFlagOfSettlingLines)
{
    testsupport::FileDossier d;
    openFlagOfSettlingLines(d);
}

// Lines from the open-items dialog: the amount paid on its side, the open flag, the advance.
TEST_F(Misc, OpenItemLines)
{
    auto row = [](const char* soort, double bedrag, db::Value betaald, db::Value teBetalen, qint64 id) {
        return QVector<db::Value>{soort, "F1", QDate(2024, 2, 1), bedrag, betaald, teBetalen, db::Value(), db::Value(id), ""};
    };
    const db::Value none;
    struct Row {
        const char* name;
        bool klant;
        QVector<db::Value> listRow;
        double debet, credit;
        bool open;
    };
    const QVector<Row> rows = {
        {"invoice, nothing typed", true, row("F", 1000, 600.0, none, 1), 0, 400, false},
        {"invoice, 250 typed", true, row("F", 1000, 600.0, 250.0, 1), 0, 250, true},
        {"invoice, 400 typed", true, row("F", 1000, 600.0, 400.0, 1), 0, 400, false},
        {"credit note", true, row("C", -250, none, none, 1), 250, 0, false},
        {"0 typed", true, row("F", 1000, 600.0, 0.0, 1), 0, 0, true},
        {"-0.004 typed", true, row("F", 1000, 600.0, -0.004, 1), 0, 0, true},
        {"supplier invoice", false, row("F", 1210, none, none, 1), 1210, 0, false},
        {"supplier credit note", false, row("C", -100, none, none, 1), 0, 100, false},
    };
    const misc::PartyPanel party{7, "901", "Klant A", "", "Veldstraat 1", "9000  Gent"};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        db::Recordset rs = misc::NewLineSet();
        ASSERT_TRUE(misc::Tegenboeken(rs, r.klant, party, "15-03-2024", {true, false, {r.listRow}, {1}}, 2));
        ASSERT_EQ(rs.recordCount(), 1);
        rs.moveFirst();
        EXPECT_EQ(misc::amountOf(rs.value(Debet)), r.debet);
        EXPECT_EQ(misc::amountOf(rs.value(Credit)), r.credit);
        EXPECT_EQ(rs.value(misc::f::Openstaand).toBool(), r.open);
        EXPECT_EQ(rs.value(misc::f::Categorie).toString(), r.klant ? QStringLiteral("K") : QStringLiteral("L"));
        EXPECT_EQ(rs.value(r.klant ? misc::f::VerkoopboekMasterID : misc::f::InkoopboekMasterID).toLong(), 1);
        EXPECT_EQ(rs.value(misc::f::ID).toLong(), 7);
    }

    // Closed without a choice: nothing. Chosen with nothing ticked: the empty line goes.
    db::Recordset rs = misc::NewLineSet();
    EXPECT_FALSE(misc::Tegenboeken(rs, true, party, "", {false, false, {row("F", 10, none, none, 1)}, {1}}, 2));
    rs.addNew();
    rs.update();
    EXPECT_TRUE(misc::Tegenboeken(rs, true, party, "", {true, false, {}, {}}, 2));
    EXPECT_EQ(rs.recordCount(), 0);

    // An advance takes what the entry lacks; a document already in the entry counts at what is left.
    addLine(rs, {'R', 5, 0, 150, 0, "499900"});
    addLine(rs, {'K', 7, 3, 0, 60});
    EXPECT_TRUE(misc::Tegenboeken(rs, true, party, "", {true, true, {row("F", 121, 21.0, none, 3)}, {1}}, 2));
    ASSERT_EQ(rs.recordCount(), 4);
    rs.moveFirst();
    rs.move(2);
    EXPECT_DOUBLE_EQ(rs.value(Credit).toDouble(), 40.0);
    EXPECT_FALSE(rs.value(misc::f::Openstaand).toBool());
    rs.moveLast();
    EXPECT_DOUBLE_EQ(rs.value(Credit).toDouble(), 50.0);
    EXPECT_TRUE(rs.value(misc::f::Openstaand).toBool());
    EXPECT_TRUE(misc::emptyOrNull(rs.value(misc::f::VerkoopboekMasterID)));
    EXPECT_TRUE(misc::TotalDetail(rs, 2).verschil().isZero());
}

// The opening entry's lines.
TEST_F(Misc, OpeningLines)
{
    db::Recordset rs = misc::NewLineSet();
    misc::AddOpeningLines(rs,
                          {{qint64(11), "100000", "Kapitaal", 1250.40}, {qint64(12), "440000", "Leveranciers", -310.0},
                           {qint64(13), "550000", "Bank", 0.0}, {qint64(14), "570000", "Kas", db::Value()}},
                          2024, 2);
    ASSERT_EQ(rs.recordCount(), 2);
    rs.moveFirst();
    EXPECT_DOUBLE_EQ(rs.value(Debet).toDouble(), 1250.40);
    EXPECT_TRUE(misc::emptyOrNull(rs.value(Credit)));
    EXPECT_EQ(rs.value(misc::f::Info).toString(), QStringLiteral("Beginbalans 2024"));
    EXPECT_EQ(rs.value(misc::f::Categorie).toString(), QStringLiteral("R"));
    EXPECT_EQ(rs.value(misc::f::ID).toLong(), 11);
    rs.moveNext();
    EXPECT_DOUBLE_EQ(rs.value(Credit).toDouble(), 310.0);
    EXPECT_EQ(rs.value(misc::f::Naam).toString(), QStringLiteral("Leveranciers"));
}

// Copying an earlier entry with and without its amounts.
TEST_F(Misc, CopiedLines)
{
    testsupport::FileDossier d;
    copiedLines(d);
}

// The criteria of the two searches from the typed answers.
TEST_F(Misc, SearchCriteria)
{
    struct Row {
        const char* answer;
        std::optional<QString> date;
    };
    const QVector<Row> dates = {{"150324", "Datum <= #2024-03-15#"}, {"15032024", "Datum <= #2024-03-15#"},
                                {"15-03-2024", "Datum <= #2024-03-15#"}, {"15/3/2024", "Datum <= #2024-03-15#"},
                                {"15032", std::nullopt}, {"31022024", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt}};
    for (const Row& r : dates)
        EXPECT_EQ(misc::DateCriterion(r.answer), r.date) << r.answer;
    EXPECT_EQ(misc::NumberCriterion(" 5 "), std::optional<QString>("Volgnr <= 5"));
    EXPECT_EQ(misc::NumberCriterion("5 or 1=1"), std::nullopt);
}

// The searches of the entry list, the list in picker mode and the journals to switch to.
TEST_F(Misc, EntryListSearchesAndJournals)
{
    testsupport::FileDossier d;
    entryListSearchesAndJournals(d);
}

TEST_F(Misc, AdvanceInvoicesTakeTheEntrysMonthOnce)
{
    testsupport::FileDossier d;
    advanceInvoicePeriods(d);
}

TEST_F(Misc, TheDeleteTakesEachLineOutOfItsPartysBalance)
{
    testsupport::FileDossier d;
    deleteReversesBalances(d);
}

} // namespace
