#include "Cases.h"

#include "core/Globals.h"
#include "reports/ledger/MonthText.h"
#include "reportdefs/crGrootboek.h"
#include "reportdefs/crProef_en_SaldiBalans.h"

namespace {

class Ledger : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        reporttest::useYear(2024);
    }
    void TearDown() override { core::resetGlobals(); }
};

TEST_F(Ledger, PostingRules)
{
    testsupport::FileDossier d;
    reporttest::postingRules(d);
}

TEST_F(Ledger, TrialBalance)
{
    testsupport::FileDossier d;
    reporttest::trialBalance(d);
}

TEST_F(Ledger, Comparison)
{
    testsupport::FileDossier d;
    reporttest::comparison(d);
}

TEST_F(Ledger, LedgerFilters)
{
    testsupport::FileDossier d;
    reporttest::ledgerFilters(d);
}

TEST_F(Ledger, OrderedByMonthThenDate)
{
    testsupport::FileDossier d;
    reporttest::ledgerOrder(d);
}

TEST_F(Ledger, KeepsWhatIsShown)
{
    testsupport::FileDossier d;
    reporttest::ledgerKeepsWhatIsShown(d);
}

TEST_F(Ledger, PrintsAsFromItsQuery)
{
    testsupport::FileDossier d;
    reporttest::ledgerPrintoutAsFromItsQuery(d);
}

TEST_F(Ledger, JournalAccountsOrderedByMonthThenDate)
{
    testsupport::FileDossier d;
    reporttest::ledgerOrderOnJournalAccounts(d);
}

TEST_F(Ledger, SpilledAsHeldWhole)
{
    testsupport::FileDossier d;
    reporttest::ledgerSpilledAsHeld(d);
}

// The comparable period: as many booking months as the period counts, just before it.
TEST(ComparablePeriod, Table)
{
    auto ym = [](int y, int m) { return QDate(y, m, 1); };
    QVector<QDate> months;
    for (int y = 2022; y <= 2024; ++y)
        for (int m = 1; m <= 12; ++m)
            months << ym(y, m);
    QVector<QDate> gap = months;           // a dossier without booking months in June 2024
    gap.removeAll(ym(2024, 6));
    struct Row { const char* name; QVector<QDate> months; QDate first, last; bool found; QDate first1, last1; };
    const Row rows[] = {
        {"March to May", months, ym(2024, 3), ym(2024, 5), true, ym(2023, 12), ym(2024, 2)},
        {"a whole year", months, ym(2024, 1), ym(2024, 12), true, ym(2023, 1), ym(2023, 12)},
        {"longer than what precedes", months, ym(2022, 6), ym(2023, 12), true, ym(2022, 1), ym(2022, 5)},
        {"the first month there is", months, ym(2022, 1), ym(2022, 3), false, {}, {}},
        {"last before first", months, ym(2024, 5), ym(2024, 2), true, ym(2024, 4), ym(2024, 4)},
        // The first month typed is no booking month: the month just before it still counts.
        {"first month no booking month", gap, ym(2024, 6), ym(2024, 7), true, ym(2024, 4), ym(2024, 5)},
    };
    for (const Row& r : rows) {
        QDate f1, l1;
        EXPECT_EQ(reports::comparablePeriod(r.months, r.first, r.last, f1, l1), r.found) << r.name;
        if (r.found) {
            EXPECT_EQ(f1, r.first1) << r.name;
            EXPECT_EQ(l1, r.last1) << r.name;
        }
    }
}

// The printed ledger's totalising options hide the posting lines of their accounts, at account
// length 6 (and 4 for the collective accounts); an account matching neither prints its lines.
TEST(PrintedLedger, TotalisedAccountsLoseTheirPostingLines)
{
    struct Row { const char* nr; int length; bool first, second, both; };
    const Row rows[] = {
        {"400000", 6, true, false, true},   {"400100", 6, false, false, false}, {"440000", 6, true, false, true},
        {"440200", 6, false, false, false}, {"411000", 6, true, false, true},   {"411900", 6, true, false, true},
        {"451000", 6, true, false, true},   {"530000", 6, true, false, true},   {"540000", 6, true, false, true},
        {"550100", 6, true, false, true},   {"560000", 6, true, false, true},   {"570000", 6, true, false, true},
        {"580000", 6, false, false, false}, {"604000", 6, false, true, true},   {"700000", 6, false, true, true},
        {"610000", 6, false, false, false}, {"710000", 6, false, false, false}, {"4000", 4, true, false, true},
        {"4400", 4, true, false, true},     {"400000", 4, false, false, false},
        {"", 6, false, false, false},       // no account number: it matches no option
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.nr) + " at " + std::to_string(r.length));
        EXPECT_FALSE(reportdefs::totaliseert({false, false, r.length}, r.nr));
        EXPECT_EQ(reportdefs::totaliseert({true, false, r.length}, r.nr), r.first);
        EXPECT_EQ(reportdefs::totaliseert({false, true, r.length}, r.nr), r.second);
        EXPECT_EQ(reportdefs::totaliseert({true, true, r.length}, r.nr), r.both);
    }
}

// The printed comparison's percentage per heading: to two decimals in the regional form, "-  "
// without a previous total.
TEST(PrintedTrialBalance, PercentageOfAHeading)
{
    struct Row { double t, t1; const char* text; };
    const Row rows[] = {{150, 100, "50"}, {-200, -100, "100"}, {100, -100, "-200"}, {0, 80, "-100"},
                        {112.5, 100, "12,5"}, {1, 3, "-66,67"}, {40, 0, "-  "}, {0, 0, "-  "}};
    for (const Row& r : rows)
        EXPECT_EQ(reportdefs::verschilTekst(r.t, r.t1), QString::fromLatin1(r.text)) << r.t << " " << r.t1;
}

TEST(MonthText, ReadsMonthsAndRefusesTheRest)
{
    EXPECT_EQ(reports::monthOf("03-2024"), QDate(2024, 3, 1));
    EXPECT_EQ(reports::monthOf("12/2023"), QDate(2023, 12, 1));
    for (const char* bad : {"", "__-____", "13-2024", "3-2024", "00-2024"})
        EXPECT_THROW(reports::monthOf(QString::fromLatin1(bad)), db::Error) << bad;
    EXPECT_EQ(reports::padAccount("4 ", 6, '0'), "400000");
    EXPECT_EQ(reports::padAccount("", 6, '9'), "999999");
    EXPECT_EQ(reports::padAccount("1234567", 6, '9'), "123456");
}

} // namespace

namespace {

// Read from the range's accounts or from every line, the file engine gives the same postings
// and sums, for one account of each kind of posting, a two-account range and the open-only
// and cost-centre filters.
TEST_F(Ledger, ReadByAccountOrByLineAlike)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    reporttest::Worked w(c);
    struct Row {
        const char* van;
        const char* tot;
        bool openstaand;
        int postings;               // by line, the count both ways must give
    };
    const Row rows[] = {
        {"400000", "400000", false, 7},     // documents, bank and misc lines settling sales and "DOSK"
        {"440000", "440000", false, 2},     // a purchase and its payment
        {"550000", "550000", false, 5},     // the five bank operations on the journal's account
        {"610000", "610000", false, 2},     // a bank line and a misc line on an account
        {"700000", "700000", false, 3},     // sales lines
        {"604000", "604000", false, 1},     // a purchase line
        {"140000", "140000", false, 1},     // a misc line on an account
        {"600000", "619999", false, 3},
        {"610000", "610000", true, 1},      // only the open misc line
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.van) + "-" + r.tot);
        reports::PostingFilter f;
        f.vanMaand = QDate(2023, 1, 1);
        f.totMaand = QDate(2024, 12, 31);
        f.vanRekeningnr = QString::fromLatin1(r.van);
        f.totRekeningnr = QString::fromLatin1(r.tot);
        f.openstaand = r.openstaand;
        const auto byLine = reporttest::postings(c, f);
        f.byAccount = true;
        const auto byAccount = reporttest::postings(c, f);
        EXPECT_EQ(byLine.size(), r.postings);
        EXPECT_EQ(byAccount, byLine);
        reports::lookUpOpeningJournals(c, f);
        for (bool account : {false, true}) {
            f.byAccount = account;
            const reports::SqlText q = reports::accountSumsQuery(c.dialect(), f);
            db::Recordset rs = c.query(q.sql, q.params);
            double debet = 0, credit = 0;
            for (; !rs.eof(); rs.moveNext()) {
                debet += rs["Debet"].toDouble();
                credit += rs["Credit"].toDouble();
            }
            double d0 = 0, c0 = 0;
            for (const auto& p : byLine) {
                d0 += p.debet;
                c0 += p.credit;
            }
            EXPECT_NEAR(debet, d0, 1e-9);
            EXPECT_NEAR(credit, c0, 1e-9);
        }
    }
}

} // namespace

namespace {

TEST_F(Ledger, SumsOfOnePassPerTableEqualTheBranches)
{
    testsupport::FileDossier d;
    reporttest::onePassEqualsTheBranches(d);
}

} // namespace
