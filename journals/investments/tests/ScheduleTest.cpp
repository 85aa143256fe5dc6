// Schedules computed from coordinates, and the carry of a year changed by hand.
#include "journals/investments/Schedule.h"

#include <gtest/gtest.h>

namespace {

using namespace investments;
using core::Money;

// Expected amounts are rounded to the same number of decimals as the schedule, so they can be
// compared exactly.
Money m(double x, int dec = 2)
{
    return Money::fromDouble(x, dec, core::RoundPolicy::HalfEven);
}

// The second date is the first day of the last month, not the last day of the year.
QVector<FiscalYear> twelveMonthYears(std::initializer_list<int> numbers)
{
    QVector<FiscalYear> out;
    for (int n : numbers)
        out.push_back({n, 12, QDate(n, 1, 1), QDate(n, 12, 1)});
    return out;
}

// The flag tells which of the two numbers counts, years or percentage; the other stays 0.
Basis years(int n) { return {false, n, 0}; }
Basis percent(double p) { return {true, 0, p}; }

struct Case {
    const char* name;
    double value;
    int decimals;
    Methode methode;
    Basis basis;
    std::optional<ProRata> proRata;
    QVector<FiscalYear> years;
    QVector<int> expectedYears;        // empty: 2024 onwards, one by one
    QVector<double> expected;          // depreciation per row
};

TEST(Schedule, RowsOfTheCoordinates)
{
    const auto y2024 = twelveMonthYears({2024, 2025, 2026, 2027, 2028, 2029});
    QVector<FiscalYear> odd = y2024;
    // Depreciation follows the months of the year: of 2,000 a year, 6 months take 1,000 and 18
    // months take 3,000, after which the full 2,000 returns.
    odd[0].maanden = 6;
    odd[1].maanden = 18;
    // The last row takes what rounding left: 3,333.34 after twice 3,333.33. Degressive over 5
    // years takes 40 % of the book value, 4,000 and then 2,400, until the linear 2,000 is more
    // than the 1,440 that 40 % of 3,600 would give. Half a first year moves the other half to a
    // sixth row. 10.25 over 2 years gives 5.125, which half-even rounding makes 5.12. July has 184
    // of 366 days: 1,005.46. A value of 0 still gives one row, a basis of 0 none.
    const QVector<Case> cases = {
        {"linear 3 years", 10000, 2, Methode::Lineair, years(3), {}, y2024, {}, {3333.33, 3333.33, 3333.34}},
        {"degressive 5 years", 10000, 2, Methode::Degressief, years(5), {}, y2024, {}, {4000, 2400, 2000, 1600}},
        {"pro rata 182/364", 10000, 2, Methode::Lineair, years(5), ProRata{182, 364}, y2024, {}, {1000, 2000, 2000, 2000, 2000, 1000}},
        {"at 20 %", 10000, 2, Methode::Lineair, percent(20), {}, y2024, {}, {2000, 2000, 2000, 2000, 2000}},
        {"at 30 %", 10000, 2, Methode::Lineair, percent(30), {}, y2024, {}, {3000, 3000, 3000, 1000}},
        {"10.25 over 2 years", 10.25, 2, Methode::Lineair, years(2), {}, y2024, {}, {5.12, 5.13}},
        {"0 decimals", 1000, 0, Methode::Lineair, years(3), {}, y2024, {}, {333, 333, 334}},
        {"nothing to depreciate", 0, 2, Methode::Lineair, years(5), {}, y2024, {}, {0}},
        {"below one unit", 0.80, 2, Methode::Lineair, years(5), {}, y2024, {}, {0.80}},
        {"negative value", -10000, 2, Methode::Lineair, years(5), {}, y2024, {}, {-2000, -2000, -2000, -2000, -2000}},
        {"6 and 18 months", 10000, 2, Methode::Lineair, years(5), {}, odd, {}, {1000, 3000, 2000, 2000, 2000}},
        {"years missing between", 10000, 2, Methode::Lineair, years(5), {}, twelveMonthYears({2005, 2006, 2008}),
         {2005, 2006, 2008, 2009, 2010}, {2000, 2000, 2000, 2000, 2000}},
        {"pro rata of a July invoice", 10000, 2, Methode::Lineair, years(5),
         ProRataForDocument(QDate(2024, 7, 1), {2024, 12, QDate(2024, 1, 1), QDate(2024, 12, 1)}), y2024, {},
         {1005.46, 2000, 2000, 2000, 2000, 994.54}},
        {"zero basis", 10000, 2, Methode::Lineair, percent(0), {}, y2024, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScheduleInput in;
        in.aanschafwaarde = m(c.value, c.decimals);
        in.methode = c.methode;
        in.basis = c.basis;
        // A case with its own years starts in the first of them. In the one with 2007 undefined,
        // the rows skip that year and count on from 2008 once the defined years run out.
        in.startjaar = c.expectedYears.isEmpty() ? 2024 : c.expectedYears.first();
        in.proRata = c.proRata;
        const Schedule rows = ComputeSchedule(in, c.years);
        // Stops the test on a wrong row count, as the loop below indexes the expected values by
        // row.
        ASSERT_EQ(rows.size(), c.expected.size());
        Money book = in.aanschafwaarde;
        for (int i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rows[i].afschrijvingswaarde, m(c.expected[i], c.decimals));
            EXPECT_EQ(rows[i].boekjaar, c.expectedYears.isEmpty() ? 2024 + i : c.expectedYears[i]);
            // book value less depreciation is the residual and the next book value
            EXPECT_EQ(rows[i].boekwaarde, book);
            EXPECT_EQ(rows[i].boekwaarde - rows[i].afschrijvingswaarde, rows[i].restwaarde);
            book = rows[i].restwaarde;
        }
        // The zero basis gives no rows, so there is no last row to look at; every other case must
        // end fully depreciated.
        if (!rows.isEmpty()) {
            EXPECT_TRUE(rows.last().restwaarde.isZero());
        }
    }
}

// At 0.5 % a year takes 50 of 10,000, which would need 200 rows. The schedule ends at 99 with
// 10,000 - 99 x 50 = 5,050 still on the books, and no closing row takes the remainder.
TEST(Schedule, StopsAfter99Rows)
{
    ScheduleInput in;
    in.aanschafwaarde = m(10000);
    in.basis = percent(0.5);
    in.startjaar = 2024;
    const Schedule rows = ComputeSchedule(in, twelveMonthYears({2024}));
    ASSERT_EQ(rows.size(), 99);
    for (const ScheduleRow& r : rows)
        EXPECT_EQ(r.afschrijvingswaarde, m(50));
    EXPECT_EQ(rows.last().restwaarde, m(5050));
    EXPECT_EQ(rows.last().boekjaar, 2024 + 98);
}

TEST(Schedule, StartBeforeOrBetweenTheDefinedYears)
{
    ScheduleInput in;
    in.aanschafwaarde = m(10000);
    in.basis = years(5);
    in.startjaar = 2003;
    // Years before the first defined one get rows too, counted up one by one: 2003 and 2004 come
    // ahead of 2005.
    Schedule rows = ComputeSchedule(in, twelveMonthYears({2005, 2006}));
    QVector<int> got;
    for (const ScheduleRow& r : rows)
        got << r.boekjaar;
    EXPECT_EQ(got, (QVector<int>{2003, 2004, 2005, 2006, 2007}));

    // A start in a gap falls back to the first defined year, 2005, and not to the nearest one.
    in.startjaar = 2007;   // after the first defined year and not defined itself
    rows = ComputeSchedule(in, twelveMonthYears({2005, 2006, 2008}));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first().boekjaar, 2005);
}

TEST(Schedule, ProRataOfADocumentStaysInItsYear)
{
    const FiscalYear y{2024, 12, QDate(2024, 1, 1), QDate(2024, 12, 1)};
    struct Row {
        QDate datum;
        qint64 dagen;
    };
    // The document's own day counts, up to and including 31 December: 1 July gives 184 days and
    // the last day still 1. A date after the year gives 0 days, a date before it the whole year,
    // so the share stays between 0 and 1.
    for (const Row& r : {Row{QDate(2024, 1, 1), 366}, Row{QDate(2024, 7, 1), 184}, Row{QDate(2024, 12, 31), 1},
                         Row{QDate(2025, 2, 1), 0}, Row{QDate(2023, 6, 1), 366}}) {
        SCOPED_TRACE(r.datum.toString(Qt::ISODate).toStdString());
        const std::optional<ProRata> p = ProRataForDocument(r.datum, y);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->dagen, r.dagen);
        EXPECT_EQ(p->dagenBoekjaar, 366);
    }
    // A year without months and dates has no days to divide by, so there is no pro rata at all.
    EXPECT_FALSE(ProRataForDocument(QDate(2024, 7, 1), FiscalYear{2024, 0, {}, {}}));
}

// Five rows from 2024 to 2028, each 2,000 for the default value; a negative value turns the sign
// of every amount.
Schedule fiveTimes2000(double value = 10000)
{
    ScheduleInput in;
    in.aanschafwaarde = m(value);
    in.basis = years(5);
    in.startjaar = 2024;
    return ComputeSchedule(in, twelveMonthYears({2024, 2025, 2026, 2027, 2028}));
}

struct CarryCase {
    const char* name;
    int row;
    double typed;
    // The three columns expected after the carry, one entry per year; their length is the expected
    // number of rows, which may exceed the five at the start.
    QVector<double> boekwaarde, afschrijving, rest;
    double cut;                        // the typed depreciation cut to the book value; 0: none
};

// Each case on the schedule of 10,000.00 and on its mirror of -10,000.00, whose rows are the
// same with the sign turned: a year typed on a negative schedule carries as on a positive one.
TEST(Schedule, CarryOfATypedDepreciation)
{
    // Later years keep their 2,000 until the book value is smaller: 3,000 in year two leaves
    // 5,000, then 3,000, then 1,000 for the last year. Typing 1,000 in year one leaves 1,000 after
    // 2028, so a sixth row is added, whereas a residue of 0.50 adds none. When the book value is
    // used up early, the later rows stay in the schedule with zeros.
    const QVector<CarryCase> cases = {
        {"year two typed as it was", 1, 2000, {10000, 8000, 6000, 4000, 2000}, {2000, 2000, 2000, 2000, 2000},
         {8000, 6000, 4000, 2000, 0}, 0},
        {"3,000 in year two", 1, 3000, {10000, 8000, 5000, 3000, 1000}, {2000, 3000, 2000, 2000, 1000}, {8000, 5000, 3000, 1000, 0}, 0},
        {"3,000 in year one", 0, 3000, {10000, 7000, 5000, 3000, 1000}, {3000, 2000, 2000, 2000, 1000}, {7000, 5000, 3000, 1000, 0}, 0},
        {"1,000 in year one adds a year", 0, 1000, {10000, 9000, 7000, 5000, 3000, 1000}, {1000, 2000, 2000, 2000, 2000, 1000},
         {9000, 7000, 5000, 3000, 1000, 0}, 0},
        {"above the book value is cut to it", 0, 12000, {10000, 0, 0, 0, 0}, {10000, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 12000},
        {"above the book value in year three", 2, 6500, {10000, 8000, 6000, 0, 0}, {2000, 2000, 6000, 0, 0}, {8000, 6000, 0, 0, 0}, 6500},
        {"the whole book value in year three", 2, 6000, {10000, 8000, 6000, 0, 0}, {2000, 2000, 6000, 0, 0}, {8000, 6000, 0, 0, 0}, 0},
        {"1,999.50 in year one", 0, 1999.50, {10000, 8000.50, 6000.50, 4000.50, 2000.50}, {1999.50, 2000, 2000, 2000, 2000},
         {8000.50, 6000.50, 4000.50, 2000.50, 0.50}, 0},
        {"in the last year: the residue stays", 4, 500, {10000, 8000, 6000, 4000, 2000}, {2000, 2000, 2000, 2000, 500},
         {8000, 6000, 4000, 2000, 1500}, 0},
    };
    for (const double sign : {1.0, -1.0}) {
        for (const CarryCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (sign < 0 ? ", negative" : ", positive"));
            // CarryDepreciation changes the rows in place, so each case starts from a new
            // schedule.
            Schedule rows = fiveTimes2000(sign * 10000);
            rows[c.row].afschrijvingswaarde = m(sign * c.typed);
            const std::optional<Money> cut = CarryDepreciation(rows, c.row, 2);
            // The result is the amount as typed, sign included, and not the one it was cut to:
            // 12,000 where the row now holds 10,000. Typing exactly the book value is no cut and
            // gives nothing back.
            EXPECT_EQ(cut, c.cut != 0 ? std::optional<Money>(m(sign * c.cut)) : std::nullopt);
            ASSERT_EQ(rows.size(), c.rest.size());
            for (int i = 0; i < rows.size(); ++i) {
                SCOPED_TRACE(i);
                // An added row takes the next year number, 2029 here.
                EXPECT_EQ(rows[i].boekjaar, 2024 + i);
                EXPECT_EQ(rows[i].boekwaarde, m(sign * c.boekwaarde[i]));
                EXPECT_EQ(rows[i].afschrijvingswaarde, m(sign * c.afschrijving[i]));
                EXPECT_EQ(rows[i].restwaarde, m(sign * c.rest[i]));
            }
        }
    }
}

TEST(Schedule, TypedResidual)
{
    Schedule rows = fiveTimes2000();
    // A typed residual other than zero changes its own row only: the next book value stays 6,000
    // and is not carried over from the 4,000.
    ChangeResidual(rows, 1, m(4000));
    EXPECT_EQ(rows[1].restwaarde, m(4000));
    EXPECT_EQ(rows[2].restwaarde, m(4000));   // the old value, untouched
    EXPECT_EQ(rows[2].boekwaarde, m(6000));

    rows = fiveTimes2000();
    // Zero is different: it clears the residual of this row and of all later ones, while their
    // depreciation stays 2,000 and the row before keeps its 8,000.
    ChangeResidual(rows, 1, m(0));
    for (int i = 1; i < 5; ++i) {
        EXPECT_TRUE(rows[i].restwaarde.isZero());
        EXPECT_EQ(rows[i].afschrijvingswaarde, m(2000));
    }
    EXPECT_EQ(rows[0].restwaarde, m(8000));
}

} // namespace
