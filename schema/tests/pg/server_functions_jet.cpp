// The server functions must answer as the file engine's own functions do, so that one
// SQL text (with the owner prefix) gives the same rows on a server dossier.
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "schema/ServerFunctions.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// One SQL expression with its answer. The type of the C++ literal matters: the tables write
// qint64(3) for whole numbers and 1.5 for floating ones. With the flag last and defaulted, a
// two-part initializer means an expected value.
struct Case {
    const char* expr;
    db::Value expected;
    bool fails = false;                     // the file engine refuses the call
};

// The value in the middle is a filler; run() goes on to the next case before it would compare it.
Case fails(const char* expr) { return {expr, db::Value(), true}; }

// Null and Empty are named before the general form, where they could look like blank text. The
// type number helps when two values print alike yet compare as different.
QString describe(const db::Value& v)
{
    if (v.isNull())
        return "Null";
    if (v.isEmpty())
        return "Empty";
    return QStringLiteral("%1 (type %2)").arg(v.toString()).arg(int(v.type()));
}

// The whole suite shares one connection and one database, prepared once. Whatever a test creates
// or sets is therefore seen by the tests after it, and has to be undone by the test itself.
class ServerFunctions : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        conn_ = std::make_unique<db::Connection>(testsupport::pgFreshDatabase("fn"));
        conn_->executeScript(schema::serverFunctionsScript());
        // Exactly one row, so that a subquery on t can stand where a single value is wanted.
        conn_->executeScript("CREATE TABLE t (c citext, n smallint); INSERT INTO t VALUES ('aBc', 1)");
    }
    // Closes the connection when the suite ends; a static pointer left alone would hold it until
    // the program exits.
    static void TearDownTestSuite() { conn_.reset(); }

    // Evaluates each expression in a SELECT of its own, so one failing call doesn't disturb the
    // others. SCOPED_TRACE puts the expression into each failure message.
    static void run(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.expr);
            const QString sql = QStringLiteral("SELECT %1").arg(QString::fromUtf8(c.expr));
            if (c.fails) {
                EXPECT_THROW(conn_->scalar(sql), db::Error);
                continue;
            }
            db::Value got;
            try {
                got = conn_->scalar(sql);
            } catch (const db::Error& e) {
                // Recorded without leaving the loop, so one run shows all the failing cases; an
                // exception let through would end the test at the first.
                ADD_FAILURE() << e.description().toStdString();
                continue;
            }
            EXPECT_TRUE(got == c.expected) << "got " << describe(got).toStdString() << ", expected "
                                           << describe(c.expected).toStdString();
        }
    }

    static std::unique_ptr<db::Connection> conn_;
};

std::unique_ptr<db::Connection> ServerFunctions::conn_;

const db::Value Null = db::Value::null();

// Positions count from 1. For Mid, a start past the end gives empty text, but a start of 0 or a
// negative length is an error, and Null in the text or the start gives Null. A length beyond the
// end is cut off: Mid('abc', 3, 10) is "c".
TEST_F(ServerFunctions, TextFunctionsFollowTheFileEngine)
{
    // Instr reports the position from the beginning of the text, not from the start given: a
    // search from 4 in 'abcabc' finds c at 6. It ignores case, and an empty search text is found
    // at the start position unless the searched text is empty too. In the mask cases 'AB' is
    // padded to 16 characters, so position 3 reads a space instead of empty text.
    run({
        {"dbo.Mid('abc', 2)", "bc"},
        {"Mid('abc', 2, 1)", "b"},
        {"Mid('abc', 3, 10)", "c"},
        {"Mid('abc', 5)", ""},
        {"Mid('abc', 4, 1)", ""},
        {"Mid('', 1, 1)", ""},
        {"Mid(NULL, 1, 1)", Null},
        {"Mid('abc', NULL)", Null},
        fails("Mid('abc', 0)"),
        fails("Mid('abc', 1, -1)"),
        // the group mask test of the selections
        {"dbo.Mid(Left('AB' || dbo.Space(16), 16), 3, 1)", " "},
        {"Mid(Left('AB' || Space(16), 16), 2, 1)", "B"},

        {"dbo.Instr(1, 'abcabc', 'c')", qint64(3)},
        {"Instr(4, 'abcabc', 'c')", qint64(6)},
        {"Instr(1, 'ABC', 'b')", qint64(2)},
        {"Instr(1, 'abc', 'x')", qint64(0)},
        {"Instr(3, 'abc', 'c')", qint64(3)},
        {"Instr(4, 'abc', 'c')", qint64(0)},
        {"Instr(2, 'abc', '')", qint64(2)},
        {"Instr(1, '', '')", qint64(0)},
        {"Instr(1, '', 'a')", qint64(0)},
        {"Instr(1, NULL, 'a')", Null},
        {"Instr(1, 'abc', NULL)", Null},
        {"Instr(NULL, 'abc', 'a')", Null},
        {"Instr('abc', 'c')", qint64(3)},
        fails("Instr(0, 'abc', 'a')"),

        {"dbo.UCase('aBc')", "ABC"},
        {"UCase('')", ""},
        {"UCase(NULL)", Null},
        {"Len('abc')", qint64(3)},
        {"Len('')", qint64(0)},
        {"Len(NULL::text)", Null},
        {"Len(1234)", qint64(4)},
        {"dbo.Left('abc', 2)", "ab"},
        {"dbo.Left('abc', 5)", "abc"},
        {"dbo.Right('abc', 2)", "bc"},
        {"dbo.Left(NULL, 2)", Null},
        fails("dbo.Left('abc', -1)"),
        {"Space(3)", "   "},
        {"Space(0)", ""},
    });
}

// CDbl takes comma or point as the decimal sign, and with both present the point groups thousands:
// '-1.234,56' is -1234.56. CLng rounds halves to the even neighbour, so 2.5 gives 2 and 3.5 gives
// 4, and it refuses 3e10, which lies outside the 32-bit range.
TEST_F(ServerFunctions, ConversionsAcceptTheDossierForms)
{
    // Val differs from CDbl in reading as far as it can instead of refusing: blanks are skipped ('
    // 1 2 3abc' is 123), a comma ends the number ('1,5' is 1), and text without a number gives 0.
    // Prefixed forms are read in their base: &H1F is 16 + 15 = 31, &O17 is 8 + 7 = 15.
    run({
        {"dbo.CStr(42)", "42"},
        {"CStr(1.5::float8)", "1.5"},
        {"CStr('x')", "x"},
        {"CStr(NULL::integer)", Null},

        {"dbo.CDbl('1,5')", 1.5},
        {"CDbl('1.5')", 1.5},
        {"CDbl(' 2 ')", 2.0},
        {"CDbl('-1.234,56')", -1234.56},
        {"CDbl(7)", 7.0},
        {"CDbl(NULL::text)", Null},
        fails("CDbl('')"),
        fails("CDbl('12abc')"),

        {"CLng(2.5::float8)", qint64(2)},
        {"CLng(3.5::float8)", qint64(4)},
        {"CLng(-2.5::float8)", qint64(-2)},
        {"CLng('7,6')", qint64(8)},
        {"CLng(NULL::float8)", Null},
        fails("CLng(3e10::float8)"),

        {"Val(' 1 2 3abc')", 123.0},
        {"Val('1.5e2x')", 150.0},
        {"Val('-.5')", -0.5},
        {"Val('1,5')", 1.0},
        {"Val('')", 0.0},
        {"Val('abc')", 0.0},
        {"Val('&H1F')", 31.0},
        {"Val('&O17')", 15.0},
        {"Val(NULL)", Null},
    });
}

// Text dates are read day first unless the year leads, so '1-2-26' is 1 February 2026. A time of
// day is dropped. A plain number counts days from 30 December 1899, which puts 46372 on 16
// December 2026.
TEST_F(ServerFunctions, DatesFollowTheFileEngine)
{
    // DateSerial carries what doesn't fit: month 13 of 2026 is January 2027, and day 0 of March is
    // the last of February. CDate doesn't carry; 31/02/2026 is refused.
    run({
        {"dbo.CDate('16/12/2026')", QDate(2026, 12, 16)},
        {"CDate('1-2-26')", QDate(2026, 2, 1)},
        {"CDate('01.02.1999')", QDate(1999, 2, 1)},
        {"CDate('2026-12-16')", QDate(2026, 12, 16)},
        {"CDate('16/12/2026 10:30:00')", QDate(2026, 12, 16)},
        {"CDate(DATE '2026-01-02')", QDate(2026, 1, 2)},
        {"CDate('2026/12/16')", QDate(2026, 12, 16)},
        {"CDate(46372)", QDate(2026, 12, 16)},
        {"CDate(NULL::text)", Null},
        fails("CDate('31/02/2026')"),
        fails("CDate('')"),
        fails("CDate('morgen')"),
        // a month bound as the period filters write it
        {"DATE '2026-03-01' >= dbo.CDate('01/03/2026')", true},

        {"DateSerial(2026, 13, 1)", QDate(2027, 1, 1)},
        {"DateSerial(2026, 3, 0)", QDate(2026, 2, 28)},
        {"DateSerial(26, 1, 1)", QDate(2026, 1, 1)},
        {"DateSerial(2026, 1, NULL)", Null},
        {"Year(DATE '2026-12-16')", qint64(2026)},
        {"Month('16/12/2026')", qint64(12)},
        {"Day(TIMESTAMP '2026-12-16 23:59:00')", qint64(16)},
        {"Day(NULL::date)", Null},
    });
}

// Nz with one argument chooses its substitute by type: empty text for text, 0 for a number. IIf
// takes a Null condition as false, and also accepts numbers as conditions, where 0 is false and -1
// is true.
TEST_F(ServerFunctions, NullTestsAndChoices)
{
    // The Sum runs over no rows and is therefore Null, which Isnull has to turn into 0 as a
    // floating value.
    run({
        {"dbo.Isnull(NULL, 0)", qint64(0)},
        {"Isnull(5, 0)", qint64(5)},
        {"Isnull(NULL::text, '')", ""},
        {"(SELECT Isnull(Sum(x), 0) FROM (VALUES (1.5::float8)) v(x) WHERE false)", 0.0},
        {"Nz(NULL::text)", ""},
        {"Nz(NULL::float8)", 0.0},
        {"Nz(NULL, 'x')", "x"},
        {"Nz(4, 0)", qint64(4)},
        {"IIf(1 = 1, 'a', 'b')", "a"},
        {"IIf(NULL::boolean, 1, 2)", qint64(2)},
        {"IIf(0, 1, 2.5)", 2.5},
        {"IIf(-1, 'j', 'n')", "j"},
    });
}

// The mark is blank for 1 and a star for 0 or Null. For country B, in either case, the town line
// is postcode, two spaces and town; for another country it is the free text.
TEST_F(ServerFunctions, OpenMarkAndTownLines)
{
    // The two town functions part ways on missing values. With B and neither postcode nor town,
    // fWoonplaats still gives its two spaces; with all four Null it gives Null, where fWoonplaats2
    // gives empty text. fWoonplaats2 also puts a foreign country code in front, leaving "F " when
    // no town follows.
    run({
        {"dbo.fOpenstaand(1::smallint)", " "},
        {"fOpenstaand(0::smallint)", "*"},
        {"fOpenstaand(NULL::smallint)", "*"},

        {"dbo.fWoonplaats('B', '9000', 'Gent', 'vrij')", "9000  Gent"},
        {"fWoonplaats('b', '9000', 'Gent', NULL)", "9000  Gent"},
        {"fWoonplaats('B', NULL, NULL, 'vrij')", "  "},
        {"fWoonplaats('NL', '1000', 'Brussel', 'Amsterdam')", "Amsterdam"},
        {"fWoonplaats(NULL, NULL, NULL, 'Lille')", "Lille"},
        {"fWoonplaats(NULL, NULL, NULL, NULL)", Null},

        {"dbo.fWoonplaats2('B', '9000', 'Gent', 'vrij')", "9000  Gent"},
        {"fWoonplaats2('NL', NULL, NULL, 'Amsterdam')", "NL Amsterdam"},
        {"fWoonplaats2('F', NULL, NULL, NULL)", "F "},
        {"fWoonplaats2(NULL, NULL, NULL, 'Lille')", "Lille"},
        {"fWoonplaats2('B', NULL, 'Gent', NULL)", "Gent"},
        {"fWoonplaats2(NULL, NULL, NULL, NULL)", ""},
    });
}

// Dossier text columns are citext; every text function must take them as they come.
TEST_F(ServerFunctions, CitextColumnsAreAccepted)
{
    // A quoted literal takes on the type a function asks for, while a column brings its own, so
    // these calls test how PostgreSQL picks an overload for citext. Searching 'bc' in the stored
    // 'aBc' gives 2, and comparing with 'ABC' holds, since citext ignores case.
    run({
        {"(SELECT dbo.Mid(c, 2, 1) FROM t)", "B"},
        {"(SELECT dbo.Instr(1, dbo.UCase(c), 'BC') FROM t)", qint64(2)},
        {"(SELECT dbo.Instr(1, c, 'bc') FROM t)", qint64(2)},
        {"(SELECT Len(c) FROM t)", qint64(3)},
        {"(SELECT CStr(c) FROM t)", "aBc"},
        {"(SELECT fWoonplaats2(c, c, c, c) FROM t)", "aBc aBc"},
        {"(SELECT fOpenstaand(n) FROM t)", " "},
        {"(SELECT IIf(c = 'ABC', 'gelijk', 'anders') FROM t)", "gelijk"},
    });
}

// A statement naming only functions marked parallel safe may be planned over several processes,
// one naming any other is kept to one; both answer as with no workers (a function with an
// EXCEPTION block, marked safe, fails there instead).
TEST_F(ServerFunctions, AStatementOverSeveralProcessesAnswersAsOne)
{
    // Days run from 1 to 28 and months from 1 to 12, so every generated text is a valid date; row
    // 1 gives '02/02/2026'. ANALYZE supplies the row counts the planner uses to weigh a parallel
    // plan.
    conn_->executeScript("CREATE TABLE par AS SELECT i AS n, lpad((i % 28 + 1)::text, 2, '0') || '/' || lpad((i % 12 + 1)::text, 2, '0') "
                         "|| '/2026' AS d, CASE WHEN i % 3 = 0 THEN 'B' ELSE 'NL' END AS land FROM generate_series(1, 5000) i; "
                         "ANALYZE par");
    const QString marked = "SELECT Sum(Len(fOpenstaand(n % 2) || fWoonplaats(land, '9000', 'Gent', d) || UCase(d) || Nz(land, '') "
                           "|| IIf(n > 10, 'a', 'b')) + Year(DATE '2026-01-01' + n)) FROM par";
    // Each alone, so that one marked by mistake is planned over several processes.
    const QStringList others = {"SELECT Sum(Day(CDate(d))) FROM par", "SELECT Sum(Year(d) * 100 + Month(d)) FROM par",
                                "SELECT Sum(CDbl(n::text)) FROM par"};
    // The limit is set on the session before each statement, so the same SQL can run with 0
    // workers and again with 2.
    auto answers = [](const QString& sql, int workers) {
        conn_->executeScript(QStringLiteral("SET max_parallel_workers_per_gather = %1").arg(workers));
        return conn_->scalar(sql);
    };
    // The reference answers, all computed with workers barred.
    const db::Value markedAlone = answers(marked, 0);
    QVector<db::Value> othersAlone;
    for (const QString& sql : others)
        othersAlone << answers(sql, 0);
    // With no charge for starting workers or passing rows, and no minimum table size, the planner
    // will use workers even on this small table.
    conn_->executeScript("SET parallel_setup_cost = 0; SET parallel_tuple_cost = 0; SET min_parallel_table_scan_size = 0");
    EXPECT_TRUE(answers(marked, 2) == markedAlone) << markedAlone.toString().toStdString();
    QString plan;
    // Gather is the plan node that collects rows from workers. Without this check, equal answers
    // could also come from a plan that never left one process. It relies on the limit of 2 set by
    // the answers() call before it.
    conn_->forEachRow("EXPLAIN " + marked, {}, [&](const db::RowView& v) { plan += v.value(0).toString() + '\n'; });
    EXPECT_TRUE(plan.contains("Gather")) << plan.toStdString();
    for (int i = 0; i < others.size(); ++i) {
        SCOPED_TRACE(others[i].toStdString());
        // Caught inside the loop so that the remaining statements are still tried and the settings
        // below are still reset.
        try {
            EXPECT_TRUE(answers(others[i], 2) == othersAlone[i]) << othersAlone[i].toString().toStdString();
        } catch (const db::Error& e) {
            ADD_FAILURE() << e.description().toStdString();
        }
    }
    // The connection serves the later tests too, so the planner settings and the table must not
    // stay behind.
    conn_->executeScript("RESET max_parallel_workers_per_gather; RESET parallel_setup_cost; RESET parallel_tuple_cost; "
                         "RESET min_parallel_table_scan_size; DROP TABLE par");
}

// The server upgrade runs the script again on a dossier that has it.
TEST_F(ServerFunctions, ScriptRunsAgainOnTheSameDatabase)
{
    // SetUpTestSuite has already run the script here, so each object it creates exists by now; a
    // plain CREATE for one of them would raise an error.
    EXPECT_NO_THROW(conn_->executeScript(schema::serverFunctionsScript()));
    EXPECT_TRUE(conn_->scalar("SELECT dbo.Mid('abc', 2, 1)") == db::Value("b"));
}

} // namespace
