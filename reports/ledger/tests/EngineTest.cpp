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

// The worked year with the rows where the kinds part ways: a sale whose customer is gone (its
// document counts, its lines and its bank payment do not, its miscellaneous payment does), a
// purchase whose supplier is gone, a journal without an account, a statement of a journal that
// is gone, an operation of two lines and one of none, lines that name an account and a document
// at once, a line on an account that is gone, cost centres on lines and on the customer, open lines,
// and 2024 payments of 2023 documents.
struct EdgeRows {
    explicit EdgeRows(reporttest::Worked& w)
    {
        using namespace reporttest;
        db::Connection& c = w.c;
        c.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        kp = w.ins(QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES ('K7', 'Zeven')"));
        c.execute(QStringLiteral("UPDATE Klanten SET KostenplaatsenID = ? WHERE KlantenID = ?"), {kp, w.klant});
        const qint64 gone = 9001;
        const qint64 lost = w.sale(kVD, "2023-07", 20, 60.5, {{A700000, 50}, {A451000, 10.5}}, gone);
        const qint64 lostP = w.ins(QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, "
                                                  "Datum, Bedrag, Soort, Openstaand) VALUES (?, ?, 21, ?, ?, 36.3, 'F', 0)"),
                                   {kID, w.month.value("2023-08"), gone, db::Value(QDate(2023, 8, 3))});
        w.ins(QStringLiteral("INSERT INTO InkoopboekDetail (InkoopboekMasterID, RekeningenID, Bedrag) VALUES (?, ?, 30)"), {lostP, A604000});
        const qint64 bare = w.ins(QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('VX', 'Zonder rekening')"));
        w.sale(bare, "2023-09", 1, 24.2, {{A700000, 20}, {A451000, 4.2}});
        // A line on an account that is gone and one with the cost centre.
        const qint64 s = w.sale(kVD, "2023-10", 22, 12.1, {{A700000, 10}});
        w.ins(QStringLiteral("INSERT INTO VerkoopboekDetail (VerkoopboekMasterID, RekeningenID, Bedrag, KostenplaatsenID) "
                             "VALUES (?, 8888, 2.1, ?)"),
              {s, kp});
        c.execute(QStringLiteral("UPDATE VerkoopboekDetail SET KostenplaatsenID = ? WHERE VerkoopboekMasterID = ? AND Bedrag = 10"), {kp, s});

        const qint64 st = w.statement(w.bank, "2023-10", 3, 0, 179);
        w.operation(st, -12.5, "K", lost, -12.5);                         // the gone customer: no bank payment
        // One operation, two lines: 45 settling S1 and on 610000 at once, 25 on 140000, open.
        const qint64 two = w.ins(QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, 70)"), {st});
        w.ins(QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Categorie, Bedrag, VerkoopboekMasterID, "
                             "RekeningenID, KostenplaatsenID, Openstaand) VALUES (?, ?, 'K', 45, ?, ?, ?, 0)"),
              {two, db::Value(QDate(2023, 10, 20)), w.s1, A610000, kp});
        w.ins(QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Categorie, Bedrag, RekeningenID, Openstaand) "
                             "VALUES (?, ?, 'R', 25, ?, ?)"),
              {two, db::Value(QDate(2023, 10, 20)), A140000, c.dialect().trueValue()});
        w.ins(QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, -8)"), {st});   // no lines
        const qint64 orphan = w.statement(777, "2023-11", 1, 0, 0);
        w.operation(orphan, 33, "R", A610000, 33);

        const qint64 e = w.entry("2023-11", 5);
        w.misc(e, "C", 48, "K", lost);                                     // the gone customer: counts
        w.ins(QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, Debet_Credit, RekeningenID, "
                             "InkoopboekMasterID, Openstaand) VALUES (?, 'L', 17, 'D', ?, ?, ?)"),
              {e, A570000, w.p1, c.dialect().trueValue()});
        w.misc(e, "D", 5, "R", A610000);

        // 2024 payments of 2023 documents, one of the gone customer's.
        const qint64 st24 = w.statement(w.bank, "2024-05", 4, 0, 779);
        w.operation(st24, 9, "K", lost, 9);
        w.operation(st24, -40, "L", w.p1, -40);
        const qint64 e24 = w.entry("2024-06", 7);
        w.misc(e24, "C", 3.5, "K", lost);
        w.misc(e24, "D", 6, "L", lostP);
        c.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    qint64 kp = 0;
};

struct Sum {
    QString nr;
    double debet, credit;
};

QVector<Sum> sumsOf(const QVector<reports::AccountSums>& v)
{
    QVector<Sum> out;
    for (const auto& a : v)
        out.push_back({a.rekeningnr, a.debet, a.credit});
    return out;
}

// The branches' rows as the engine sums them, added up per account: what the one-pass sums
// must give.
QVector<Sum> branchSums(db::Connection& c, const reports::PostingFilter& f)
{
    const reports::SqlText q = reports::accountSumsQuery(c.dialect(), f);
    db::Recordset rs = c.query(q.sql, q.params);
    QVector<Sum> out;
    for (; !rs.eof(); rs.moveNext()) {
        const QString nr = rs["Rekeningnr"].toString();
        if (out.isEmpty() || out.back().nr != nr)
            out.push_back({nr, 0, 0});
        out.back().debet += rs["Debet"].toDouble();
        out.back().credit += rs["Credit"].toDouble();
    }
    return out;
}

TEST_F(Ledger, SumsOfOnePassPerTableEqualTheBranches)
{
    using reports::PostingKind;
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    reporttest::Worked w(c);
    const EdgeRows edge(w);
    struct Row {
        const char* name;
        int year;
        const char* van;
        const char* tot;
        std::function<void(reports::PostingFilter&)> more;
    };
    const Row rows[] = {
        {"2023", 2023, "000000", "999999", {}},
        {"2024, documents of 2023 read by key", 2024, "000000", "999999", {}},
        {"both years, collective accounts only", 0, "400000", "499999", {}},
        {"cost centre of lines and customers", 2023, "000000", "999999", [&](auto& f) { f.kostenplaatsenID = edge.kp; }},
        {"cost centre in 2024", 2024, "000000", "999999", [&](auto& f) { f.kostenplaatsenID = edge.kp; }},
        {"with a cost centre", 0, "000000", "999999", [](auto& f) { f.metKostenplaats = true; }},
        {"open lines only", 0, "000000", "999999", [](auto& f) { f.openstaand = true; }},
        {"amount 45", 0, "000000", "999999", [](auto& f) { f.filterBedrag = true; f.bedrag = 45; }},
        {"amount -12.5", 0, "000000", "999999", [](auto& f) { f.filterBedrag = true; f.bedrag = -12.5; }},
        {"lines on accounts", 0, "000000", "999999",
         [](auto& f) { f.onlyKinds = {PostingKind::SalesLine, PostingKind::PurchaseLine, PostingKind::BankOnAccount, PostingKind::MiscOnAccount}; }},
        {"settlements only", 0, "000000", "999999",
         [](auto& f) { f.onlyKinds = {PostingKind::BankSettlesSale, PostingKind::MiscSettlesPurchase}; }},
        {"every account of class 5", 2023, "500000", "599999", [](auto& f) { f.nultotalen = true; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        reports::PostingFilter f;
        reports::lookUpOpeningJournals(c, f);
        f.vanMaand = QDate(r.year ? r.year : 2023, 1, 1);
        f.totMaand = QDate(r.year ? r.year : 2024, 12, 1);
        f.vanRekeningnr = QString::fromLatin1(r.van);
        f.totRekeningnr = QString::fromLatin1(r.tot);
        if (r.more)
            r.more(f);
        const QVector<Sum> want = branchSums(c, f);
        const QVector<Sum> got = sumsOf(reports::accountSums(c, f));
        ASSERT_EQ(got.size(), want.size());
        for (int i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].nr, want[i].nr);
            EXPECT_NEAR(got[i].debet, want[i].debet, 1e-9) << want[i].nr.toStdString();
            EXPECT_NEAR(got[i].credit, want[i].credit, 1e-9) << want[i].nr.toStdString();
        }
    }

    // The rows that part the kinds, by hand: on 400000 in 2023 the worked 181.5 / 581.5, the gone
    // customer's sale 60.5 and its misc payment 48, S1's two-line operation 45 (not the bank
    // payment of the gone customer); on 610000 the worked 100, the 45 of the same line and the
    // misc 5, not the 33 of the statement whose journal is gone.
    reports::PostingFilter y;
    reports::lookUpOpeningJournals(c, y);
    y.vanMaand = QDate(2023, 1, 1);
    y.totMaand = QDate(2023, 12, 1);
    y.vanRekeningnr = "000000";
    y.totRekeningnr = "999999";
    std::map<QString, std::pair<double, double>> by;
    for (const Sum& s : sumsOf(reports::accountSums(c, y)))
        by[s.nr] = {s.debet, s.credit};
    EXPECT_DOUBLE_EQ(by["400000"].first, 181.5 + 60.5 + 12.1);
    EXPECT_DOUBLE_EQ(by["400000"].second, 581.5 + 48 + 45);
    EXPECT_DOUBLE_EQ(by["610000"].first, 100 + 5);
    EXPECT_DOUBLE_EQ(by["610000"].second, 45);
}

} // namespace
