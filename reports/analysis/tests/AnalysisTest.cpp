// The sales and cost analysis and the monthly turnovers without a window, on a file dossier.
#include "Cases.h"

#include "core/Amount.h"
#include "core/Globals.h"
#include "platform/db/Dialect.h"
#include "reports/analysis/Printouts.h"
#include "reports/analysis/TurnoverWindows.h"
#include "platform/report/Report.h"
#include "platform/ui/Format.h"
#include "reports/ledger/PostingQuery.h"

#include <QRegularExpression>

namespace {

using namespace reports::analysis;

// Globals are reset on both sides of each test, so settings made in one, such as the dossier name
// in Printouts, are not carried into the next.
class Analyses : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, so that it cannot undo the year chosen after it.
        core::resetGlobals();
        reporttest::useYear(2023);
    }
    void TearDown() override { core::resetGlobals(); }
};

// The expectations of this test and the next two are in the analysistest helpers. Each test passes
// its own dossier, so bookings of one cannot change the sums of another.
TEST_F(Analyses, SignsPerFamily)
{
    testsupport::FileDossier d;
    analysistest::signTable(d);
}

TEST_F(Analyses, RowsPerAccount)
{
    testsupport::FileDossier d;
    analysistest::analysisRowsOfTheYear(d);
}

TEST_F(Analyses, MonthlyTurnovers)
{
    testsupport::FileDossier d;
    analysistest::monthlyTurnovers(d);
}

// A cost account in the sales journal and a revenue account in the purchase journal count by
// their side, as the ledger posts them: the monthly turnovers agree with the analyses.
TEST_F(Analyses, MonthlyTurnoversAgreeWithTheLedgerSides)
{
    // Both postings stand on the unusual side of their account, so a computation that took the
    // sign from the journal instead of the account class would give the wrong sign here.
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    reporttest::Worked w(c, false);
    w.sale(reporttest::kVD, "2023-03", 1, 20, {{analysistest::A610000, 20}});      // a credit on costs
    w.purchase("2023-03", 1, 15, {{analysistest::A700000, 15}});                 // a debit on revenue
    // March is row 2 of a year that starts in January. The debit of 15 on 700000 gives credit
    // minus debit, -15, in column 1; the credit of 20 on 610000 gives debit minus credit, -20, in
    // column 3.
    const MonthTurnovers t = computeMonthTurnovers(c, 2023, paddedRanges(defaultRanges(6), 6), 6);
    EXPECT_EQ(t.months.rows[2][1].toDouble(), -15.0);
    EXPECT_EQ(t.months.rows[2][3].toDouble(), -20.0);
    // The same month and the same account bounds as the default turnover ranges, so both
    // computations see the same lines. The first check runs with the kind the selection starts
    // with.
    AnalysisSelection s;
    s.vanMaand = s.totMaand = QDate(2023, 3, 1);
    s.vanRekeningnr = QStringLiteral("700000");
    s.totRekeningnr = QStringLiteral("709999");
    EXPECT_EQ(analysistest::byAccount(analysisRows(loadAnalysisSource(c, s, 2), 2)).value("700000"), -15.0);
    // Only the kind and the account bounds change; the month bounds set above still hold for the
    // cost check.
    s.soort = Soort::Kosten;
    s.vanRekeningnr = QStringLiteral("610000");
    s.totRekeningnr = QStringLiteral("679999");
    EXPECT_EQ(analysistest::byAccount(analysisRows(loadAnalysisSource(c, s, 2), 2)).value("610000"), -20.0);
}

// The apostrophe makes a pasted-in account number easy to find in the SQL text, and it would also
// end a quoted literal early.
TEST(AnalysisQuery, EveryTypedValueIsBound)
{
    AnalysisSelection s;
    s.vanMaand = QDate(2023, 3, 1);
    s.totMaand = QDate(2023, 3, 1);
    s.vanRekeningnr = QStringLiteral("7'0000");
    s.totRekeningnr = QStringLiteral("7'9999");
    // Both dialects are checked, since each may produce its own SQL text.
    for (bool server : {false, true}) {
        SCOPED_TRACE(server);
        const reports::SqlText q = analysisQuery(db::Dialect(server ? db::Provider::PostgreSQL : db::Provider::SQLite), s);
        EXPECT_FALSE(q.sql.contains(QStringLiteral("7'"))) << qPrintable(q.sql);
        // The year stands for the month bounds: if a date were written into the text instead of
        // bound, it would show here.
        EXPECT_FALSE(q.sql.contains(QStringLiteral("2023"))) << qPrintable(q.sql);
        // Placeholders and parameters must match in number, and the next check shows that the
        // account number did arrive among the parameters, unchanged, rather than being left out.
        EXPECT_EQ(q.sql.count(QLatin1Char('?')), q.params.size());
        EXPECT_TRUE(q.params.contains(db::Value(QStringLiteral("7'0000"))));
    }
}

// An empty refusal means the entry must be accepted. For refused entries the expected dates and
// padded numbers are left blank, because they are not compared.
TEST(AnalysisSelection, ReadingTheFields)
{
    struct Case {
        const char* name;
        Soort soort;
        QString van, tot, vanNr, totNr;
        int length;
        QDate vanMaand, totMaand;
        QString paddedVan, paddedTot, refusal;
    };
    // The padding adds zeros to the upper bound too: "79" at length 6 becomes 790000, not 799999,
    // and "7 " at length 8 loses its blank and becomes 70000000, leaving a range of one account.
    // An unfilled mask and month 13 get the same refusal, which names the field at fault.
    const QVector<Case> cases = {
        {"one month", Soort::Verkoop, "03-2023", "03-2023", "700000", "799999", 6, {2023, 3, 1}, {2023, 3, 1}, "700000", "799999", ""},
        {"to December", Soort::Verkoop, "01-2023", "12-2023", "70", "79", 6, {2023, 1, 1}, {2023, 12, 1}, "700000", "790000", ""},
        {"7 and 7 at length 8", Soort::Kosten, "01-2023", "12-2023", "7", "7 ", 8, {2023, 1, 1}, {2023, 12, 1}, "70000000", "70000000", ""},
        {"cut to the length", Soort::Verkoop, "01-2023", "12-2023", "70000000", "79999999", 6, {2023, 1, 1}, {2023, 12, 1}, "700000", "799999", ""},
        {"empty first month", Soort::Verkoop, "__-____", "12-2023", "7", "7", 6, {}, {}, "", "", "Van maand: geen geldige maand"},
        {"month 13", Soort::Kosten, "13-2023", "12-2023", "7", "7", 6, {}, {}, "", "", "Van maand: geen geldige maand"},
        {"partial last month", Soort::Verkoop, "01-2023", "12-20__", "7", "7", 6, {}, {}, "", "", "Tot maand: geen geldige maand"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisEntered e{c.soort, c.van, c.tot, c.vanNr, c.totNr, 2};
        const auto r = ReadAnalysisSelection(e, c.length);
        if (!c.refusal.isEmpty()) {
            // ASSERT rather than EXPECT, because std::get throws when the variant holds the other
            // type.
            ASSERT_TRUE(std::holds_alternative<AnalysisRefusal>(r));
            EXPECT_EQ(std::get<AnalysisRefusal>(r).text, c.refusal);
            EXPECT_EQ(std::get<AnalysisRefusal>(r).title, captionOf(c.soort));
            // A refused entry holds no selection, so the checks below must not be reached.
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<AnalysisSelection>(r));
        const AnalysisSelection& s = std::get<AnalysisSelection>(r);
        EXPECT_EQ(s.vanMaand, c.vanMaand);
        EXPECT_EQ(s.totMaand, c.totMaand);
        EXPECT_EQ(s.vanRekeningnr, c.paddedVan);
        EXPECT_EQ(s.totRekeningnr, c.paddedTot);
        // The 2 given as the last value of the entry must come through unchanged.
        EXPECT_EQ(s.weergave, 2);
    }
}

// Digits are cut from the right, so a lower bound keeps its zeros and an upper bound its nines:
// 70999999 gives 7099 at length 4 and 709999 at length 6. At length 8 nothing is cut.
TEST(AnalysisDefaults, CutToTheAccountLength)
{
    struct Case {
        int length;
        QStringList analysis;       // sales from, to, costs from, to
        QStringList turnovers;      // the six range fields
    };
    const QVector<Case> cases = {
        {4, {"7000", "7999", "6100", "6799"}, {"7000", "7099", "6000", "6099", "6100", "6799"}},
        {6, {"700000", "799999", "610000", "679999"}, {"700000", "709999", "600000", "609999", "610000", "679999"}},
        {8, {"70000000", "79999999", "61000000", "67999999"},
         {"70000000", "70999999", "60000000", "60999999", "61000000", "67999999"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const AnalysisDefaults v = defaultsFor(Soort::Verkoop, c.length), k = defaultsFor(Soort::Kosten, c.length);
        // The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        EXPECT_EQ((QStringList{v.vanRekeningnr, v.totRekeningnr, k.vanRekeningnr, k.totRekeningnr}), c.analysis);
        const TurnoverRanges r = defaultRanges(c.length);
        EXPECT_EQ(QStringList(std::begin(r.field), std::end(r.field)), c.turnovers);
    }
    // A short "Tot" is padded with zeros too: 709 names the lowest account of 709.
    TurnoverRanges typed = defaultRanges(8);
    typed.field[TotOmzet] = QStringLiteral("709");
    EXPECT_EQ(paddedRanges(typed, 8).field[TotOmzet], QStringLiteral("70900000"));
}

// Each share is the amount times 100 over the sum of all amounts, to two decimals. With -50 and
// 100 the total is 50, so the shares are -100 and 200: a share may be negative or above 100.
TEST(AnalysisPercentages, ShareOfTheGrandTotal)
{
    struct Case {
        const char* name;
        QVector<double> amounts;    // one account each
        QVector<db::Value> percent;
    };
    const db::Value none;
    // Three equal amounts stay at 33.33 each; the missing hundredth is not given to one of them. A
    // zero total gives no share at all, since there is nothing to divide by. The cents case needs
    // exact addition: in doubles 0.1 + 0.2 - 0.3 leaves a tiny remainder, and the division would
    // then yield huge percentages.
    const QVector<Case> cases = {
        {"one account", {250}, {100.0}},
        {"thirds", {1, 1, 1}, {33.33, 33.33, 33.33}},
        {"one and two", {1, 2}, {33.33, 66.67}},
        {"a negative account", {-50, 100}, {-100.0, 200.0}},
        {"a half to the even hundredth", {1, 7}, {12.5, 87.5}},
        {"a total of zero", {50, -50}, {none, none}},
        {"cents netting to zero", {0.1, 0.2, -0.3}, {none, none, none}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        report::Table src;
        src.columns = QStringList{"Rekeningnr", "Omschrijving", "Groep", "RekeningGroepenOmschrijving", "Subgroep",
                                  "RekeningSubgroepenOmschrijving", "Bedrag"};
        // Each amount gets its own account number, so no two are merged and row i of the result
        // can be held against amount i.
        for (int i = 0; i < c.amounts.size(); ++i)
            src.rows.push_back({QString::number(700000 + i), "R", db::Value::null(), db::Value::null(), db::Value::null(),
                                db::Value::null(), c.amounts[i]});
        const report::Table rows = analysisRows(src, 2);
        // The loop below indexes the expected shares by result row, so a different row count has
        // to stop the test here.
        ASSERT_EQ(rows.rows.size(), c.percent.size());
        for (int i = 0; i < rows.rows.size(); ++i) {
            EXPECT_EQ(rows.rows[i][6].toDouble(), c.amounts[i]);
            // A missing share must be null or empty; a 0 in its place would read as a real
            // percentage.
            if (c.percent[i].isNullOrEmpty())
                EXPECT_TRUE(rows.rows[i][7].isNullOrEmpty()) << i;
            else
                EXPECT_EQ(rows.rows[i][7].toDouble(), c.percent[i].toDouble()) << i;
        }
    }
}

// Covers both bounds of the three ranges. The title names the range the field belongs to, so both
// purchase fields would report Inkopen although they share their message text with the cost
// fields.
TEST(MonthlyTurnovers, ClassCheckOfTheRanges)
{
    struct Case {
        RangeField field;
        QString text;
        QString refusal, title;     // "" accepted
    };
    const QVector<Case> cases = {
        {VanOmzet, "70", "", ""},
        {TotOmzet, "6", "Rekening moet uit klasse 7 zijn", "Omzet"},
        {VanInkopen, "6000  ", "", ""},
        {TotInkopen, "", "Rekening moet uit klasse 6 zijn", "Inkopen"},
        {VanKosten, " 6", "Rekening moet uit klasse 6 zijn", "Kosten"},
        {TotKosten, "7", "Rekening moet uit klasse 6 zijn", "Kosten"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.text));
        const std::optional<RangeRefusal> r = checkRangeField(c.field, c.text);
        // No refusal is turned into an empty text, which equals the "" in the table, so one
        // comparison serves accepted and refused fields alike.
        EXPECT_EQ(r ? r->text : QString(), c.refusal);
        EXPECT_EQ(r ? r->title : QString(), c.title);
    }
}

// This test does not use the fixture, so it sets the decimal comma and the number of decimals
// itself before it formats amounts.
TEST(MonthlyTurnovers, YearBoxAndTotals)
{
    EXPECT_EQ(readYear(QStringLiteral("2023")), 2023);
    // The text must be a number as a whole: "20x3" gives nothing, not 20.
    EXPECT_EQ(readYear(QStringLiteral("20x3")), std::nullopt);
    EXPECT_EQ(readYear(QString()), std::nullopt);
    ui::setDecimalComma(true);
    core::g.gintDecimalen = 2;
    EXPECT_EQ(core::AmountText(1234.5), QStringLiteral("1234,50"));
    EXPECT_EQ(core::AmountText(1234.567), QStringLiteral("1234,57"));
    EXPECT_EQ(core::AmountText(0), QStringLiteral("0,00"));
    // -0.004 rounds to zero at two decimals and must then lose its minus sign.
    EXPECT_EQ(core::AmountText(-0.004), QStringLiteral("0,00"));
}

// Months pair by position with the highest defined year below the chosen one.
TEST(MonthlyTurnovers, PairingByPosition)
{
    // A year is given by its first month and its length, so it may start in any month and run
    // longer than twelve.
    struct Year {
        int boekjaar;
        QDate first;
        int months;
    };
    // The expected values are the number of rows, the number of rows with a partner month, the
    // previous year found (0 for none) and the partner text of the first row.
    struct Case {
        const char* name;
        QVector<Year> years;
        int chosen;
        int rows, partners, previous;
        QString firstPartner;
    };
    // After eighteen months from January 2021, the year starting in July 2022 pairs its first
    // month with 01-2021, not 07-2021, and the last six months of 2021 drop out. Fifteen months
    // beside twelve give fifteen rows, the last three without a partner. The undefined 2022 gets
    // neither rows nor a previous year, although 2021 exists below it.
    const QVector<Case> cases = {
        {"twelve after twelve", {{2022, {2022, 1, 1}, 12}, {2023, {2023, 1, 1}, 12}}, 2023, 12, 12, 2022, "01-2022"},
        {"a gap year", {{2021, {2021, 1, 1}, 12}, {2023, {2023, 1, 1}, 12}}, 2023, 12, 12, 2021, "01-2021"},
        {"after eighteen months", {{2021, {2021, 1, 1}, 18}, {2022, {2022, 7, 1}, 12}}, 2022, 12, 12, 2021, "01-2021"},
        {"the eighteen months themselves", {{2021, {2021, 1, 1}, 18}, {2022, {2022, 7, 1}, 12}}, 2021, 18, 0, 0, ""},
        {"fifteen beside twelve", {{2022, {2022, 1, 1}, 12}, {2023, {2023, 1, 1}, 15}}, 2023, 15, 12, 2022, "01-2022"},
        {"a year in another calendar month", {{2022, {2022, 4, 1}, 12}, {2023, {2023, 4, 1}, 12}}, 2023, 12, 12, 2022, "04-2022"},
        {"an undefined year", {{2021, {2021, 1, 1}, 12}, {2023, {2023, 1, 1}, 12}}, 2022, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Globals and dossier are renewed for each case, so that years inserted by an earlier case
        // cannot become the previous year of a later one.
        core::resetGlobals();
        testsupport::FileDossier d;
        db::Connection cn = d.connect();
        for (const Year& y : c.years) {
            // The key of the new year links its months to it; computeMonthTurnovers finds them
            // through that join.
            const qint64 id = cn.insertReturningKey(QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (?, 0)"), {y.boekjaar});
            for (int i = 0; i < y.months; ++i)
                cn.execute(QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)"),
                           {id, db::Value(y.first.addMonths(i))});
        }
        // No postings are entered by this test, so what it checks is the pairing of the months and
        // not the sums.
        const MonthTurnovers t = computeMonthTurnovers(cn, c.chosen, paddedRanges(defaultRanges(6), 6), 6);
        EXPECT_EQ(t.months.rows.size(), c.rows);
        EXPECT_EQ(t.vorigBoekjaar, c.previous);
        int partners = 0;
        for (const auto& r : t.months.rows) {
            partners += r[4].toString().isEmpty() ? 0 : 1;
            // The three signs of a missing partner must go together: empty text, null date and
            // zero amounts.
            if (r[4].toString().isEmpty()) {
                EXPECT_TRUE(r[9].isNullOrEmpty());
                EXPECT_EQ(r[5].toDouble() + r[6].toDouble() + r[7].toDouble(), 0);
            }
        }
        EXPECT_EQ(partners, c.partners);
        // The undefined year has no rows, so rows[0] may only be read when a first partner is
        // expected.
        if (!c.firstPartner.isEmpty()) {
            EXPECT_EQ(t.months.rows[0][4].toString(), c.firstPartner);
        }
    }
}

// Builds both printouts from one set of books and reads them as plain text, so that it checks the
// figures and headings but not the layout.
TEST_F(Analyses, Printouts)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    analysistest::Books b(c);
    // Set before the report is built, because the name is looked for in its text below.
    core::g.gstrDossiernaam = QStringLiteral("Dossier Test");
    AnalysisSelection s;
    s.soort = Soort::Kosten;
    s.vanMaand = QDate(2023, 1, 1);
    s.totMaand = QDate(2023, 12, 1);
    s.vanRekeningnr = QStringLiteral("600000");
    s.totRekeningnr = QStringLiteral("679999");
    const auto r = buildAnalysisReport(c, s);
    // One line per account, the families together.
    ASSERT_EQ(r->data().rows.size(), 2);
    EXPECT_EQ(r->data().rows[1][2].toDouble(), 170.0);
    const QString text = r->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Kostenanalyse")));
    EXPECT_TRUE(text.contains(QStringLiteral("Dossier Test")));
    EXPECT_TRUE(text.contains(QStringLiteral("01-2023")));
    EXPECT_TRUE(text.contains(QStringLiteral("12-2023")));
    // The second account's 170 is checked as a number above; 370,00 checks an amount as the reader
    // sees it, with decimal comma and two decimals.
    EXPECT_TRUE(text.contains(QStringLiteral("370,00"))) << qPrintable(text);

    // The turnover printout is built from the month table alone, without the six year totals of
    // the result. Its text must show an August row and the 170,00 that the cost analysis also
    // reports.
    const MonthTurnovers t = computeMonthTurnovers(c, 2023, paddedRanges(defaultRanges(6), 6), 6);
    const QString months = buildTurnoverReport(t.months)->toPlainText();
    EXPECT_TRUE(months.contains(QStringLiteral("08-2023"))) << qPrintable(months);
    EXPECT_TRUE(months.contains(QStringLiteral("170,00"))) << qPrintable(months);
}

} // namespace
