// The file engine's functions as SQLite runs them: the original's answers for nulls,
// empty text and positions out of range.
#include "platform/db/Connection.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Runs SQL expressions on a SQLite connection and compares the type and value of each answer with
// a table. The fixture opens a database file, and the first test turns each Case into a SELECT
// without a table, so the cases do not depend on each other or on their order. The second test
// puts some of the same functions in a view over stored rows, next to join keywords of the same
// name and bound parameters. An Empty expectation asks for a db::Error, while a Null one is an
// ordinary answer that must come back as Null.
struct Case {
    const char* expr;
    db::Value expected;     // Empty = the call must fail
};

// GoogleTest builds a new fixture object for every test, so the tables one test creates are not
// there in the next.
class JetFunctions : public ::testing::Test {
protected:
    void SetUp() override
    {
        c.open(QStringLiteral("PROVIDER=SQLite; Data Source=%1;").arg(dir.file("f.mdb")));
    }
    // Must stay above c: members are destroyed in reverse order, so the connection closes before
    // its folder goes.
    testsupport::TempFolder dir;
    db::Connection c;
};

// Null going in mostly gives Null back, but Nz, IsNull and the condition of IIf answer it. Numbers
// follow two notations: CStr and CDbl use the decimal comma, CStr(1.5) being 1,5, while Str and
// Val use the point, so Val('12,5') stops at the comma and gives 12. Str keeps a leading space
// where a minus sign would stand.
TEST_F(JetFunctions, AnswerAsTheOriginalEngine)
{
    const db::Value null = db::Value::null();
    // Not the same as null: Left(NULL, 2) has to answer Null, Left('abc', -1) has to throw.
    const db::Value error;
    // Halves go to the even neighbour in CLng and Round, 2.5 to 2 and 3.5 to 4, but away from zero
    // in Format, -2.5 to -3. Instr counts from the start of the text even when it begins further
    // on: from 4 in abcabc the c is at 6. DateSerial lets days run over, 30 February 2024 becoming
    // 1 March, while DateAdd stops at the month's end, 31 January plus a month becoming 29
    // February. DateDiff counts boundaries passed, so 31 December to 1 January is one year. CDate
    // counts day numbers from 30 December 1899.
    const std::vector<Case> cases = {
        // IIf and Nz
        {"IIf(1 = 1, 'ja', 'nee')", "ja"}, {"IIf(NULL, 'ja', 'nee')", "nee"}, {"IIf(0, 1, 2)", 2}, {"IIf(-1, 1, 2)", 1},
        {"Nz(NULL, 0)", 0}, {"Nz(NULL)", ""}, {"Nz('', 5)", ""}, {"Nz(3, 5)", 3},
        {"IsNull(NULL)", -1}, {"IsNull('')", 0},
        // Mid
        {"Mid('abcdef', 2, 3)", "bcd"}, {"Mid('abc', 5)", ""}, {"Mid('abc', 2)", "bc"}, {"Mid('abc', 2, 10)", "bc"},
        {"Mid(NULL, 1, 2)", null}, {"Mid('', 1, 1)", ""}, {"Mid('abc', 0, 1)", error}, {"Mid('abc', 1, -1)", error},
        {"Mid(12345, 2, 2)", "23"}, {"Mid('abc', 1e300)", error}, {"Mid('abc', 1, -1e300)", error},
        // Instr
        {"Instr('abcabc', 'c')", 3}, {"Instr(4, 'abcabc', 'c')", 6}, {"Instr(10, 'abc', 'c')", 0}, {"Instr('ABC', 'b')", 2},
        {"Instr(1, 'ABC', 'b', 0)", 0}, {"Instr('abc', '')", 1}, {"Instr(2, 'abc', '')", 2}, {"Instr(NULL, 'a')", null},
        {"Instr('abc', NULL)", null}, {"Instr('', 'a')", 0}, {"Instr(0, 'abc', 'a')", error},
        // Left, Right, Len
        {"Left('abcdef', 3)", "abc"}, {"Left('abc', 0)", ""}, {"Left('abc', 10)", "abc"}, {"Left(NULL, 2)", null},
        {"Left('abc', -1)", error}, {"Right('abcdef', 2)", "ef"}, {"Right('ab', 5)", "ab"}, {"Right(NULL, 1)", null},
        {"Len('abc')", 3}, {"Len('')", 0}, {"Len(NULL)", null}, {"Len('é€')", 2}, {"Len(1234)", 4},
        // Case and spaces
        {"UCase('abc é')", "ABC É"}, {"UCase(NULL)", null}, {"LCase('ABC')", "abc"},
        {"Trim('  a b  ')", "a b"}, {"LTrim('  a ')", "a "}, {"RTrim(' a  ')", " a"}, {"Trim(NULL)", null},
        // Conversions
        {"CStr(12)", "12"}, {"CStr(NULL)", null}, {"CStr(1.5)", "1,5"}, {"Str(12)", " 12"}, {"Str(-1.5)", "-1.5"},
        {"CDbl('12,5')", 12.5}, {"CDbl('1.234,5')", 1234.5}, {"CDbl(7)", 7.0}, {"CDbl('')", error}, {"CDbl('abc')", error},
        {"CLng(2.5)", 2}, {"CLng(3.5)", 4}, {"CLng('-2,5')", -2}, {"CLng(NULL)", null}, {"CLng(3000000000)", error},
        {"CInt(40000)", error}, {"CInt(12.4)", 12},
        {"CDate('31/01/2024')", "2024-01-31"}, {"CDate('2024-02-29')", "2024-02-29"}, {"CDate('1/2/24')", "2024-02-01"},
        {"CDate('31/01/2024 13:05:00')", "2024-01-31 13:05:00"}, {"CDate(45000)", "2023-03-15"}, {"CDate('')", error},
        {"CDate('31/02/2024')", error}, {"CDate(NULL)", null},
        {"Val('12abc')", 12.0}, {"Val(' 1 2 ')", 12.0}, {"Val('')", 0.0}, {"Val('abc')", 0.0}, {"Val('-3.5e2x')", -350.0},
        {"Val('12,5')", 12.0}, {"Val('&H1F')", 31.0}, {"Val(NULL)", null},
        // Dates
        {"Year('2024-02-29')", 2024}, {"Month('2024-02-29')", 2}, {"Day('2024-02-29 10:00:00')", 29}, {"Year(NULL)", null},
        {"Day('31/12/2023')", 31}, {"Month('geen datum')", error}, {"Year('')", error},
        {"DateSerial(2024, 2, 30)", "2024-03-01"}, {"DateSerial(2024, 13, 1)", "2025-01-01"}, {"DateSerial(2024, 3, 0)", "2024-02-29"},
        {"DateSerial(24, 1, 1)", "2024-01-01"}, {"DateSerial(NULL, 1, 1)", null},
        {"DateAdd('m', 1, '2024-01-31')", "2024-02-29"}, {"DateAdd('d', -1, '2024-03-01')", "2024-02-29"},
        {"DateAdd('yyyy', 1, '2024-02-29')", "2025-02-28"}, {"DateAdd('x', 1, '2024-01-01')", error},
        {"DateAdd('d', 1, NULL)", null},
        {"DateDiff('d', '2024-01-31', '2024-03-01')", 30}, {"DateDiff('m', '2024-01-31', '2024-02-01')", 1},
        {"DateDiff('yyyy', '2023-12-31', '2024-01-01')", 1}, {"DateDiff('d', NULL, '2024-01-01')", null},
        {"Weekday('2024-01-07')", 1},
        // Format
        {"Format('2024-01-31', 'dd/mm/yyyy')", "31/01/2024"}, {"Format('2024-01-31', 'mm/yyyy')", "01/2024"},
        {"Format('2024-01-31', 'yyyy')", "2024"}, {"Format('2024-01-05 08:07:00', 'dd-mm-yyyy hh:mm')", "05-01-2024 08:07"},
        {"Format('2024-03-05', 'd mmmm yyyy')", "5 maart 2024"},
        {"Format(1234.5, '0.00')", "1234,50"}, {"Format(1234.5, '#,##0.00')", "1.234,50"}, {"Format(0.125, '0.00')", "0,13"},
        {"Format(-2.5, '0')", "-3"}, {"Format(7, '000')", "007"}, {"Format(-1234567.891, '#,##0.00')", "-1.234.567,89"},
        {"Format(NULL, '0.00')", null}, {"Format('', '0.00')", ""}, {"Format(0.5, '0%')", "50%"},
        {"Format(-5, '0.00;(0.00)')", "(5,00)"},
        // Numbers
        {"Round(2.5)", 2.0}, {"Round(3.5)", 4.0}, {"Round(0.125, 2)", 0.12}, {"Round(0.135, 2)", 0.14}, {"Round(-2.5)", -2.0},
        {"Round(NULL)", null}, {"Round(12)", 12}, {"Round(1.23456, 3)", 1.235},
        {"Int(-2.5)", -3.0}, {"Fix(-2.5)", -2.0}, {"Int(7)", 7}, {"Abs(-3)", 3}, {"Abs(NULL)", null}, {"Abs('x')", error},
    };
    for (const Case& k : cases) {
        // The literals are UTF-8: 'é€' is five bytes, yet Len must see two characters.
        const QString sql = QStringLiteral("SELECT ") + QString::fromUtf8(k.expr);
        if (k.expected.isEmpty()) {
            EXPECT_THROW(c.scalar(sql), db::Error) << k.expr;
            continue;
        }
        db::Value got;
        // An unexpected error is reported with its expression and the loop goes on; uncaught, it
        // would end the test and hide the remaining cases.
        try {
            got = c.scalar(sql);
        } catch (const db::Error& e) {
            ADD_FAILURE() << k.expr << ": " << e.description().toStdString();
            continue;
        }
        // Comparing text alone would let the number 23 pass for the text that Mid(12345, 2, 2)
        // must give. The type also keeps Int(7), a whole number, apart from Int(-2.5), which stays
        // a Double.
        EXPECT_EQ(got.type(), k.expected.type()) << k.expr << " gave " << got.toString().toStdString();
        if (k.expected.type() == db::Value::Type::Double) {
            // Leaves room for the last binary digits of a computed Double; the other types must
            // match as text exactly.
            EXPECT_NEAR(got.toDouble(), k.expected.toDouble(), 1e-12) << k.expr;
        } else {
            EXPECT_EQ(got.toString(), k.expected.toString()) << k.expr;
        }
    }
}

// Left and IsNull also exist as SQL words. In the self join below, the row without a name matches
// nothing, yet LEFT JOIN keeps it and the postfix ISNULL finds it, so the count is 1.
TEST_F(JetFunctions, WorkInsideQueriesAndViews)
{
    c.executeScript(QStringLiteral(
        "CREATE TABLE t (Naam TEXT, Datum DATE);"
        "INSERT INTO t VALUES ('Janssens', '2024-01-31'), ('Peeters', NULL), (NULL, '2023-05-01');"
        "CREATE VIEW v AS SELECT Left(Naam, 3) AS Kort, IIf(IsNull(Datum), 'geen', Format(Datum, 'mm/yyyy')) AS Periode FROM t;"));
    // The view has no ORDER BY; the checks below count on the rows coming in the order they were
    // inserted.
    db::Recordset rs = c.query(QStringLiteral("SELECT * FROM v"));
    // ASSERT rather than EXPECT, since the reads below need the three rows to be there.
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.value("Kort").toString(), QStringLiteral("Jan"));
    EXPECT_EQ(rs.value("Periode").toString(), QStringLiteral("01/2024"));
    rs.moveNext();
    // IsNull answers -1 for the missing date, and IIf takes any number but zero as true.
    EXPECT_EQ(rs.value("Periode").toString(), QStringLiteral("geen"));
    rs.moveNext();
    EXPECT_TRUE(rs.value("Kort").isNull());
    // The keywords stay keywords where they are no call.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM t a LEFT JOIN t b ON a.Naam = b.Naam WHERE a.Naam ISNULL")).toLong(), 1);
    // Text between quotes must come through untouched while the real call beside it still runs.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT 'Left(x)' || Right('abc', 1)")).toString(), QStringLiteral("Left(x)c"));
    // A parameter keeps its text: a date compares as ISO text.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM t WHERE Year(Datum) = ? AND Datum < ?"), {2024, QDate(2024, 2, 1)}).toLong(), 1);
}

} // namespace
