/*
 * Writes one fixed set of bookings into a dossier and checks what the analyses compute from it. A
 * case connects to the dossier it is given, builds Books on that connection and then runs the
 * analysis, because the rows it reads come from the Books constructor. The case functions take a
 * reference to the general dossier type, so the caller decides which engine is tested. Results are
 * turned into small comparable values, a map per account or a row per month, so that one
 * comparison covers a whole answer.
 */
#pragma once
// The analyses on one worked dossier, run alike on the file and the server engine.
//
// 2023 (accounts of the template chart, length 6):
//   03 invoice 121: 700000 100, 451000 21        04 credit note: 700000 -50, 451000 -10.5
//   05 purchase: 604000 200, 610000 100, 411000 63
//   06 misc: C 30 on 610000, D 30 on 570000       07 misc: D 50 on 700000, C 50 on 140000
//   08 bank: -100 on 610000, 80 on 700000, 0 on 790000 (no group), 121 settling the invoice
//   09 invoice: 790000 10, 451000 2.1
// 2024: 02 invoice 700000 200; 03 purchase 610000 40.
#include "reports/analysis/Analysis.h"
#include "reports/analysis/Turnovers.h"
#include "reports/ledger/tests/WorkedDossier.h"

#include <gtest/gtest.h>

#include <QMap>

namespace analysistest {

using reporttest::A140000;
using reporttest::A411000;
using reporttest::A451000;
using reporttest::A570000;
using reporttest::A604000;
using reporttest::A610000;
using reporttest::A700000;

// Constructing one writes the bookings through the given connection, so it has to come before the
// first analysis. a790000 is 0 until the insert in the constructor body has run.
struct Books {
    reporttest::Worked w;                   // the years, parties and bank the books are kept in
    qint64 a790000 = 0;
    explicit Books(db::Connection& c) : w(c, false)
    {
        // Inserted without a group, which the empty group columns in analysisRowsOfTheYear depend
        // on. The bank line of 0 and the third invoice need its id, so the insert comes first.
        a790000 = w.ins(QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving, Domein) VALUES ('790000', 'Zonder groep', 1)"));
        // The 121 is the sum of the lines, 100 + 21. The returned id is kept because a bank line
        // further down settles this invoice.
        const qint64 s1 = w.sale(reporttest::kVD, "2023-03", 1, 121, {{A700000, 100}, {A451000, 21}});
        w.sale(reporttest::kVD, "2023-04", 2, -60.5, {{A700000, -50}, {A451000, -10.5}});
        w.purchase("2023-05", 1, 363, {{A604000, 200}, {A610000, 100}, {A411000, 63}});
        // Both misc entries balance, and their counter accounts 570000 and 140000 lie outside the
        // tested ranges, so just one side of each shows up in a result.
        const qint64 e1 = w.entry("2023-06", 1);
        w.misc(e1, "C", 30, "R", A610000);
        w.misc(e1, "D", 30, "R", A570000);
        const qint64 e2 = w.entry("2023-07", 2);
        w.misc(e2, "D", 50, "R", A700000);
        w.misc(e2, "C", 50, "R", A140000);
        // The 101 is the sum of the four operations below: -100 + 80 + 0 + 121.
        const qint64 st = w.statement(w.bank, "2023-08", 1, 101, 0);
        w.operation(st, -100, "R", A610000, -100);
        w.operation(st, 80, "R", A700000, 80);
        w.operation(st, 0, "R", a790000, 0);
        // Settles a document instead of posting to an account, so August's revenue is 80 and not
        // 201.
        w.operation(st, 121, "K", s1, 121);
        // 790000 falls inside the sales range up to 799999 but outside the default turnover range,
        // so September stays 0 in the monthly turnovers.
        w.sale(reporttest::kVD, "2023-09", 3, 12.1, {{a790000, 10}, {A451000, 2.1}});
        w.sale(reporttest::kVD, "2024-02", 4, 242, {{A700000, 200}, {A451000, 42}});
        w.purchase("2024-03", 2, 48.4, {{A610000, 40}, {A411000, 8.4}});
    }
};

using reports::analysis::Soort;

// Keys the amount in column 6 by account number. Going through toLong gives the same key for a
// text and a numeric column. A second row for an account would replace the first, so this map
// alone does not prove one row per account.
inline QMap<QString, double> byAccount(const report::Table& rows)
{
    QMap<QString, double> out;
    for (const auto& r : rows.rows)
        out[QString::number(r[0].toLong())] = r[6].toDouble();
    return out;
}

// Each family's sign, one line at a time, and the ranges that take several.
inline void signTable(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    struct Case {
        const char* name;
        Soort soort;
        QDate van, tot;
        // Bounds are written at the full six characters, since padding a short number is done by
        // the dialog and not by the load.
        QString vanNr, totNr;
        QMap<QString, double> expected;
    };
    // A month is named by its first day; the same month as both bounds covers that whole month.
    auto m = [](int y, int mo) { return QDate(y, mo, 1); };
    // Revenue counts credit as positive, costs count debit as positive. The year's 80 on 700000 is
    // 100 - 50 - 50 + 80, and the year's 170 on 610000 is 100 - 30 + 100. A booking of 0 still
    // gives its account a row, as 790000 in August shows, while a range without bookings or with
    // its months reversed gives an empty map.
    const QVector<Case> cases = {
        {"sales line", Soort::Verkoop, m(2023, 3), m(2023, 3), "700000", "799999", {{"700000", 100}}},
        {"credit-note line -50", Soort::Verkoop, m(2023, 4), m(2023, 4), "700000", "799999", {{"700000", -50}}},
        {"purchase line", Soort::Kosten, m(2023, 5), m(2023, 5), "610000", "679999", {{"610000", 100}}},
        {"misc credit 30 on a cost account", Soort::Kosten, m(2023, 6), m(2023, 6), "610000", "679999", {{"610000", -30}}},
        {"misc debit 50 on revenue", Soort::Verkoop, m(2023, 7), m(2023, 7), "700000", "799999", {{"700000", -50}}},
        {"bank -100 on a cost account", Soort::Kosten, m(2023, 8), m(2023, 8), "610000", "679999", {{"610000", 100}}},
        {"bank 80 on revenue, a bank line of 0", Soort::Verkoop, m(2023, 8), m(2023, 8), "700000", "799999",
         {{"700000", 80}, {"790000", 0}}},
        {"purchase 100 and misc credit 30", Soort::Kosten, m(2023, 5), m(2023, 6), "610000", "679999", {{"610000", 70}}},
        {"the whole year, every family", Soort::Verkoop, m(2023, 1), m(2023, 12), "700000", "799999",
         {{"700000", 80}, {"790000", 10}}},
        {"costs of the year", Soort::Kosten, m(2023, 1), m(2023, 12), "610000", "679999", {{"610000", 170}}},
        {"across two years", Soort::Verkoop, m(2023, 12), m(2024, 12), "700000", "799999", {{"700000", 200}}},
        {"purchases counted as costs of the wider range", Soort::Kosten, m(2023, 5), m(2023, 5), "600000", "699999",
         {{"604000", 200}, {"610000", 100}}},
        {"one account range", Soort::Verkoop, m(2023, 1), m(2023, 12), "790000", "790000", {{"790000", 10}}},
        {"a quote in a bound is a literal", Soort::Verkoop, m(2023, 1), m(2023, 12), "7'0000", "7'9999", {}},
        {"last month before the first", Soort::Verkoop, m(2023, 12), m(2023, 1), "700000", "799999", {}},
    };
    for (const Case& k : cases) {
        // Failed expectations do not stop the loop, so the name tells which case failed.
        SCOPED_TRACE(k.name);
        reports::analysis::AnalysisSelection s;
        s.soort = k.soort;
        s.vanMaand = k.van;
        s.totMaand = k.tot;
        s.vanRekeningnr = k.vanNr;
        s.totRekeningnr = k.totNr;
        const report::Table rows = reports::analysis::analysisRows(reports::analysis::loadAnalysisSource(c, s, 2), 2);
        EXPECT_EQ(byAccount(rows), k.expected);
    }
}

// The source's rows: one per account, its families added up; the grid's: one per account with
// its group (empty for an account without one) and the percentages.
inline void analysisRowsOfTheYear(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    reports::analysis::AnalysisSelection s;
    s.vanMaand = QDate(2023, 1, 1);
    s.totMaand = QDate(2023, 12, 1);
    s.vanRekeningnr = QStringLiteral("700000");
    s.totRekeningnr = QStringLiteral("799999");
    const report::Table source = reports::analysis::loadAnalysisSource(c, s, 2);
    QStringList accounts;
    for (const auto& r : source.rows)
        accounts << r[0].toString();
    // Order matters here: the load returns accounts ascending, and 700000 appears once although it
    // has bookings in four months.
    EXPECT_EQ(accounts, (QStringList{"700000", "790000"}));
    const report::Table rows = reports::analysis::analysisRows(source, 2);
    // Stops the case before the indexing below can run past the end.
    ASSERT_EQ(rows.rows.size(), 2);
    EXPECT_EQ(rows.rows[0][0].toDouble(), 700000.0);
    EXPECT_EQ(rows.rows[0][2].toDouble(), 70.0);
    EXPECT_EQ(rows.rows[0][3].toString(), QStringLiteral("Omzet"));
    // Share of the total of 90: 80 / 90 gives 88.89, and 10 / 90 gives 11.11 for the other
    // account.
    EXPECT_EQ(rows.rows[0][7].toDouble(), 88.89);
    EXPECT_TRUE(rows.rows[1][2].isNullOrEmpty());
    EXPECT_TRUE(rows.rows[1][3].isNullOrEmpty());
    EXPECT_EQ(rows.rows[1][1].toString(), QStringLiteral("Zonder groep"));
    EXPECT_EQ(rows.rows[1][7].toDouble(), 11.11);
}

// A month beside the same month a year earlier, whose fields end in 1. The defaulted comparison is
// exact on the doubles, without a tolerance.
struct MonthRow {
    QString boekmaand;
    double omzet, inkopen, kosten;
    QString boekmaand1;
    double omzet1, inkopen1, kosten1;
    bool operator==(const MonthRow&) const = default;
};

// Reads the columns by position, so a changed column order in the computed table has to be
// followed here. Columns 8 and 9 hold dates and are checked separately.
inline QVector<MonthRow> monthRows(const reports::analysis::MonthTurnovers& t)
{
    QVector<MonthRow> out;
    for (const auto& r : t.months.rows)
        out.push_back({r[0].toString(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble(), r[4].toString(), r[5].toDouble(),
                       r[6].toDouble(), r[7].toDouble()});
    return out;
}

// Found by GoogleTest through the argument's namespace, so it must stay beside MonthRow; without
// it a failed comparison prints raw bytes.
inline void PrintTo(const MonthRow& r, std::ostream* os)
{
    *os << qPrintable(r.boekmaand) << " " << r.omzet << "/" << r.inkopen << "/" << r.kosten << " | " << qPrintable(r.boekmaand1)
        << " " << r.omzet1 << "/" << r.inkopen1 << "/" << r.kosten1;
}

// A year's months beside the previous year's with the class signs of every family.
inline void monthlyTurnovers(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    using namespace reports::analysis;
    const TurnoverRanges r = paddedRanges(defaultRanges(6), 6);
    const MonthTurnovers y23 = computeMonthTurnovers(c, 2023, r, 6);
    const QVector<MonthRow> rows = monthRows(y23);
    ASSERT_EQ(rows.size(), 12);
    // No year precedes 2023 in these books: the previous year is 0, its month names are empty and
    // its amounts zero.
    EXPECT_EQ(y23.vorigBoekjaar, 0);
    const QVector<MonthRow> expected23 = {
        {"01-2023", 0, 0, 0, "", 0, 0, 0},     {"02-2023", 0, 0, 0, "", 0, 0, 0},
        {"03-2023", 100, 0, 0, "", 0, 0, 0},   {"04-2023", -50, 0, 0, "", 0, 0, 0},
        {"05-2023", 0, 200, 100, "", 0, 0, 0}, {"06-2023", 0, 0, -30, "", 0, 0, 0},
        {"07-2023", -50, 0, 0, "", 0, 0, 0},   {"08-2023", 80, 0, 100, "", 0, 0, 0},
        {"09-2023", 0, 0, 0, "", 0, 0, 0},     {"10-2023", 0, 0, 0, "", 0, 0, 0},
        {"11-2023", 0, 0, 0, "", 0, 0, 0},     {"12-2023", 0, 0, 0, "", 0, 0, 0},
    };
    EXPECT_EQ(rows, expected23);
    EXPECT_EQ(y23.omzet, 80);
    EXPECT_EQ(y23.inkopen, 200);
    EXPECT_EQ(y23.kosten, 170);
    EXPECT_EQ(y23.omzet1 + y23.inkopen1 + y23.kosten1, 0);

    const MonthTurnovers y24 = computeMonthTurnovers(c, 2024, r, 6);
    const QVector<MonthRow> rows24 = monthRows(y24);
    ASSERT_EQ(rows24.size(), 12);
    EXPECT_EQ(y24.vorigBoekjaar, 2023);
    // The row index is the month minus one, so index 1 is February.
    EXPECT_EQ(rows24[1], (MonthRow{"02-2024", 200, 0, 0, "02-2023", 0, 0, 0}));
    EXPECT_EQ(rows24[2], (MonthRow{"03-2024", 0, 0, 40, "03-2023", 100, 0, 0}));
    EXPECT_EQ(rows24[7], (MonthRow{"08-2024", 0, 0, 0, "08-2023", 80, 0, 100}));
    EXPECT_EQ(y24.months.rows[7][8].toDate(), QDate(2024, 8, 1));
    EXPECT_EQ(y24.months.rows[7][9].toDate(), QDate(2023, 8, 1));
    EXPECT_EQ(y24.omzet, 200);
    EXPECT_EQ(y24.kosten, 40);
    EXPECT_EQ(y24.omzet1, 80);
    EXPECT_EQ(y24.inkopen1, 200);
    EXPECT_EQ(y24.kosten1, 170);

    // A widened purchases range reaching into costs counts 610000 in both.
    TurnoverRanges wide = r;
    wide.field[TotInkopen] = QStringLiteral("619999");
    const MonthTurnovers both = computeMonthTurnovers(c, 2023, wide, 6);
    // 200 on 604000 plus the 170 that 610000 also contributes to the costs.
    EXPECT_EQ(both.inkopen, 200 + 170);
    EXPECT_EQ(both.kosten, 170);
    // A lower bound above the one revenue account with lines leaves no turnover.
    TurnoverRanges narrow = r;
    narrow.field[VanOmzet] = QStringLiteral("700001");
    EXPECT_EQ(computeMonthTurnovers(c, 2023, narrow, 6).omzet, 0);
}

} // namespace analysistest
