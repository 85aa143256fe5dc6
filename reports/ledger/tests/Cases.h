#pragma once
// Test bodies run on a file dossier and on a server dossier alike.
#include "WorkedDossier.h"
#include "reports/ledger/BalanceEngine.h"
#include "reports/ledger/BalanceSheet.h"
#include "reports/ledger/Ledger.h"
#include "platform/report/Report.h"
#include "reportdefs/crGrootboek.h"
#include "reports/ledger/PostingQuery.h"
#include "reports/ledger/TrialBalanceRows.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace reporttest {

struct Posting {
    int soort;
    QString rekeningnr;
    double debet, credit;
    bool operator==(const Posting&) const = default;
    bool operator<(const Posting& o) const
    {
        return std::tie(soort, rekeningnr, debet, credit) < std::tie(o.soort, o.rekeningnr, o.debet, o.credit);
    }
};

inline std::ostream& operator<<(std::ostream& os, const Posting& p)
{
    return os << p.soort << " " << p.rekeningnr.toStdString() << " " << p.debet << "/" << p.credit;
}

inline QVector<Posting> postings(db::Connection& c, reports::PostingFilter f)
{
    reports::lookUpOpeningJournals(c, f);
    const reports::SqlText q = reports::postingRowsQuery(c.dialect(), f);
    db::Recordset rs = c.query(q.sql, q.params);
    QVector<Posting> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs["Soort"].toInt(), rs["Rekeningnr"].toString(), rs["Debet"].toDouble(), rs["Credit"].toDouble()});
    std::sort(out.begin(), out.end());
    return out;
}

inline reports::PostingFilter year2023()
{
    reports::PostingFilter f;
    f.vanMaand = QDate(2023, 1, 1);
    f.totMaand = QDate(2023, 12, 31);
    f.vanRekeningnr = "000000";
    f.totRekeningnr = "999999";
    return f;
}

// Every kind of journal row posts to its account on its side; "DOSK" documents stay out while
// the payment that settles one counts on the "DOSK" journal's account.
inline void postingRules(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Worked w(c);
    QVector<Posting> expected = {
        {1, "400000", 121, 0},  {1, "400000", 0, 60.5},                        // invoice, credit note
        {2, "700000", 0, 100},  {2, "451000", 0, 21}, {2, "700000", 50, 0}, {2, "451000", 10.5, 0},
        {3, "440000", 0, 242},  {4, "604000", 200, 0}, {4, "411000", 42, 0},
        {5, "400000", 0, 121},  {5, "400000", 0, 400},                         // the second settles the DOSK item
        {6, "440000", 242, 0},
        {7, "610000", 100, 0},                                                 // a bank line of -100 on a cost account
        {8, "550000", 121, 0},  {8, "550000", 0, 100}, {8, "550000", 400, 0}, {8, "550000", 0, 242},
        {9, "140000", 0, 60.5}, {10, "400000", 60.5, 0},                       // a misc "C" line
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(postings(c, year2023()), expected);
}

// The trial balance of a year: per account the sums of the ledger's postings, totals that balance.
inline void trialBalance(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Worked w(c);
    reports::BalanceEngine e;
    e.mstrVanMaand = "01-2023";
    e.mstrTotMaand = "12-2023";
    e.mstrVanRekeningnr = "1";
    e.mstrTotRekeningnr = "9";
    e.Initialiseer(c);
    EXPECT_EQ(e.mstrVanRekeningnr, "100000");
    EXPECT_EQ(e.mstrTotRekeningnr, "999999");
    e.InlezenRekeningen(c);
    const std::map<double, std::tuple<double, double, double>> expected = {
        {140000, {0, 60.5, -60.5}}, {400000, {181.5, 581.5, -400}}, {411000, {42, 0, 42}}, {440000, {242, 242, 0}},
        {451000, {10.5, 21, -10.5}}, {550000, {521, 342, 179}},     {604000, {200, 0, 200}}, {610000, {100, 0, 100}},
        {700000, {50, 100, -50}}};
    std::map<double, std::tuple<double, double, double>> got;
    for (e.RsTmp.moveFirst(); !e.RsTmp.eof(); e.RsTmp.moveNext()) {
        got[e.RsTmp["Rekeningnr"].toDouble()] = {e.RsTmp["Debet"].toDouble(), e.RsTmp["Credit"].toDouble(), e.RsTmp["Saldo"].toDouble()};
        EXPECT_TRUE(e.RsTmp["Saldo1"].isNullOrEmpty());
    }
    EXPECT_EQ(got, expected);
    EXPECT_DOUBLE_EQ(e.totDebet, 1347);
    EXPECT_DOUBLE_EQ(e.totCredit, 1347);

    // The ledger's rows add up to the same per account.
    std::map<double, std::pair<double, double>> ledger;
    for (const Posting& p : postings(c, year2023())) {
        ledger[p.rekeningnr.toDouble()].first += p.debet;
        ledger[p.rekeningnr.toDouble()].second += p.credit;
    }
    for (const auto& [nr, sums] : expected)
        EXPECT_EQ(ledger[nr], std::make_pair(std::get<0>(sums), std::get<1>(sums))) << nr;

    // With zero totals every account of the range is listed; the others keep their sums.
    reports::BalanceEngine z;
    z.mstrVanMaand = "01-2023";
    z.mstrTotMaand = "12-2023";
    z.mstrVanRekeningnr = "5";
    z.mstrTotRekeningnr = "5";
    z.mblnNultotalen = true;
    z.Initialiseer(c);
    z.InlezenRekeningen(c);
    QStringList rows;
    for (z.RsTmp.moveFirst(); !z.RsTmp.eof(); z.RsTmp.moveNext())
        rows << QStringLiteral("%1 %2").arg(z.RsTmp["Rekeningnr"].toDouble(), 0, 'f', 0).arg(z.RsTmp["Saldo"].toDouble());
    EXPECT_EQ(rows, QStringList({"550000 179", "570000 0", "580000 0"}));
}

// The comparison with the year before: accounts of either period, the other's fields empty.
inline void comparison(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Worked w(c);
    reports::BalanceEngine e;
    e.mstrVanMaand = "01-2024";
    e.mstrTotMaand = "12-2024";
    e.mstrVanRekeningnr = "4";
    e.mstrTotRekeningnr = "6";
    e.mblnJaar_1 = true;
    e.Initialiseer(c);
    ASSERT_TRUE(e.mblnJaar_1);
    EXPECT_EQ(e.vanMaand1, QDate(2023, 1, 1));
    EXPECT_EQ(e.totMaand1, QDate(2023, 12, 1));
    e.InlezenRekeningen(c);
    QStringList rows;
    for (e.RsTmp.moveFirst(); !e.RsTmp.eof(); e.RsTmp.moveNext())
        rows << QStringLiteral("%1 %2 %3").arg(e.RsTmp["Rekeningnr"].toDouble(), 0, 'f', 0)
                    .arg(e.RsTmp["Saldo"].isNullOrEmpty() ? "-" : e.RsTmp["Saldo"].toString())
                    .arg(e.RsTmp["Saldo1"].isNullOrEmpty() ? "-" : e.RsTmp["Saldo1"].toString());
    EXPECT_EQ(rows, QStringList({"400000 -358 -400", "411000 - 42", "440000 - 0", "451000 -42 -10.5", "550000 600 179",
                                 "570000 -30 -", "604000 - 200", "610000 30 100"}));

    // The printed comparison: the difference in percent of the previous balance, with its signs as
    // they are; 0 for a balance of either period alone.
    std::map<QString, std::tuple<double, double, double>> printed;
    db::Recordset t = reports::trialBalanceRows(c, e);
    QStringList order;
    for (t.moveFirst(); !t.eof(); t.moveNext()) {
        printed[t["Rekeningnr"].toString()] = {t["Saldo"].toDouble(), t["Saldo1"].toDouble(), t["Verschil"].toDouble()};
        order << t["Rekeningnr"].toString();
    }
    EXPECT_EQ(order, QStringList({"400000", "411000", "440000", "451000", "550000", "570000", "604000", "610000"}));
    EXPECT_EQ(printed["400000"], std::make_tuple(-358.0, -400.0, -10.5));
    EXPECT_EQ(printed["411000"], std::make_tuple(0.0, 42.0, -100.0));
    EXPECT_EQ(printed["451000"], std::make_tuple(-42.0, -10.5, 300.0));
    EXPECT_EQ(printed["570000"], std::make_tuple(-30.0, 0.0, 0.0));
    EXPECT_EQ(printed["610000"], std::make_tuple(30.0, 100.0, -70.0));

    // The first months there are: nothing to compare with.
    reports::BalanceEngine f;
    f.mstrVanMaand = "01-2023";
    f.mstrTotMaand = "03-2023";
    f.mblnJaar_1 = true;
    f.Initialiseer(c);
    EXPECT_FALSE(f.mblnJaar_1);
    EXPECT_TRUE(f.geenVergelijkbarePeriode);
}

// Cost centre, open-only and amount filters of the ledger, all bound values.
inline void ledgerFilters(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Worked w(c);
    const qint64 kp = c.insertReturningKey(QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES ('K1', 'Eén')"));
    c.execute(QStringLiteral("UPDATE FinancieelDetail SET KostenplaatsenID = ? WHERE RekeningenID = ?"), {kp, qint64(A610000)});
    c.execute(QStringLiteral("UPDATE VerkoopboekDetail SET KostenplaatsenID = ? WHERE Bedrag = 100"), {kp});

    reports::PostingFilter f = year2023();
    f.kostenplaatsenID = kp;
    EXPECT_EQ(postings(c, f), (QVector<Posting>{{2, "700000", 0, 100}, {7, "610000", 100, 0}}));

    reports::PostingFilter a = year2023();
    a.filterBedrag = true;
    a.bedrag = -100;                       // the stored signed amount: the bank line and its operation
    EXPECT_EQ(postings(c, a), (QVector<Posting>{{7, "610000", 100, 0}, {8, "550000", 0, 100}}));
    a.bedrag = 60.5;                       // misc lines of either side
    EXPECT_EQ(postings(c, a), (QVector<Posting>{{9, "140000", 0, 60.5}, {10, "400000", 60.5, 0}}));

    reports::PostingFilter o = year2023();
    o.vanMaand = QDate(2024, 1, 1);
    o.totMaand = QDate(2024, 12, 31);
    o.openstaand = true;                   // the closed misc line on 570000 drops out, the rest stays
    const QVector<Posting> open = postings(c, o);
    EXPECT_EQ(open.size(), 6);
    EXPECT_TRUE(std::find(open.begin(), open.end(), Posting{9, "570000", 0, 30}) == open.end());
    EXPECT_TRUE(std::find(open.begin(), open.end(), Posting{9, "610000", 30, 0}) != open.end());
}

// The ledger keeps per posting only what the tree shows, its parties and texts shared: every
// posting reads back as the row the query gives, under its account, and so does every printed
// row. Two customers share a name, texts vary in length and carry accents, so a party kept by
// name alone or a text cut at the wrong place shows.
inline void ledgerKeepsWhatIsShown(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Worked w(c);
    const qint64 namesake = w.ins(QStringLiteral("INSERT INTO Klanten (Refnr, Naam, StrippedNaam) VALUES (11, 'Klant Een', 'KLANTEEN')"));
    c.execute(QStringLiteral("UPDATE VerkoopboekMaster SET KlantenID = ? WHERE VerkoopboekMasterID = ?"), {namesake, w.s3});
    const char* const infos[] = {"", "één", "regel met een langere uitleg van de boeking", "x"};
    int n = 0;
    for (const char* table : {"VerkoopboekDetail", "FinancieelDetail", "DiversDagboekDetail", "VerkoopboekMaster"}) {
        const QString key = QString::fromLatin1(table) + QStringLiteral("ID");
        db::Recordset ids = c.query(QStringLiteral("SELECT %1 FROM %2").arg(key, QLatin1String(table)));
        for (; !ids.eof(); ids.moveNext())
            c.execute(QStringLiteral("UPDATE %1 SET Info = ? WHERE %2 = ?").arg(QLatin1String(table), key),
                      {QString::fromUtf8(infos[n++ % 4]), ids.value(0)});
    }
    auto amount = [](double v) { return QString::number(v, 'f', 2); };
    auto text = [&](const QString& col, const db::Value& v) {
        return col == QLatin1String("Debet") || col == QLatin1String("Credit") ? amount(v.toDouble()) : v.toString();
    };
    auto sorted = [](const QStringList& l) {
        std::vector<std::string> out;
        for (const QString& s : l)
            out.push_back(s.toStdString());
        std::sort(out.begin(), out.end());
        return out;
    };
    for (const auto& [van, tot] : {std::pair{"1", "9"}, std::pair{"400000", "400000"}, std::pair{"55", "57"}}) {
        SCOPED_TRACE(van);
        reports::LedgerRequest r{"01-2023", "12-2024", van, tot};
        const reports::LedgerData data = reports::loadLedger(c, r, 6);
        const reports::PostingFilter f = reports::ledgerFilter(c, r, 6);
        const reports::SqlText q = reports::postingRowsQuery(c.dialect(), f);
        QStringList expected, kept;
        const QStringList printedColumns = {"Rekeningnr", "Omschrijving", "Klasse", "RekeningKlassenOmschrijving", "Naam", "Refnr",
                                            "Datum", "Factuurnr", "Debet", "Credit", "Info", "KostenplaatsCode"};
        QStringList expectedPrinted;
        for (db::Recordset rs = c.query(q.sql, q.params); !rs.eof(); rs.moveNext()) {
            expected << QStringList{rs["Rekeningnr"].toString(), rs["Naam"].toString(), rs["Refnr"].toString(),
                                    rs["Datum"].toDate().toString(Qt::ISODate), rs["Factuurnr"].toString(), amount(rs["Debet"].toDouble()),
                                    amount(rs["Credit"].toDouble()), rs["Info"].toString()}
                            .join('|');
            QStringList p;
            for (const QString& col : printedColumns)
                p << text(col, rs[col]);
            expectedPrinted << p.join('|');
        }
        for (const reports::LedgerAccount& a : data.accounts)
            for (int i = a.first; i < a.first + a.count; ++i) {
                const reports::LedgerPosting& p = data.postings[i];
                kept << QStringList{a.rekeningnr, data.naam(p), data.refnr(p), data.datum(p).toString(Qt::ISODate), data.factuurnr(p),
                                    amount(p.debet()), amount(p.credit()), data.info(p)}
                            .join('|');
            }
        EXPECT_GT(expected.size(), 2);
        EXPECT_EQ(data.postings.size(), expected.size());
        EXPECT_EQ(sorted(kept), sorted(expected));
        const auto t = reports::ledgerPrintRows(c, f, true);
        QStringList printed;
        for (int row = 0; row < t->rowCount(); ++row) {
            QStringList p;
            for (const QString& col : printedColumns)
                p << text(col, t->value(row, t->column(col)));
            printed << p.join('|');
        }
        EXPECT_EQ(sorted(printed), sorted(expectedPrinted));
    }
}

// Within an account the ledger runs by booking month, then date, then key, also where a date
// lies outside its booking month: the window's postings and the printed query's rows alike.
inline void ledgerOrder(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Worked w(c, false);
    const QStringList expected = outOfMonthPostings(w);
    reports::LedgerRequest r{"01-2023", "12-2023", "610000", "610000"};
    const reports::LedgerData data = reports::loadLedger(c, r, 6);
    ASSERT_EQ(data.accounts.size(), 1);
    QStringList shown;
    for (const reports::LedgerPosting& p : data.postings)
        shown << data.info(p);
    EXPECT_EQ(shown, expected);
    const reports::SqlText q = reports::postingRowsQuery(c.dialect(), reports::ledgerFilter(c, r, 6));
    QStringList printed;
    for (db::Recordset rs = c.query(q.sql, q.params); !rs.eof(); rs.moveNext())
        printed << rs["Info"].toString();
    EXPECT_EQ(printed, expected);
}

// The printed ledger reads, page for page, as the printout laid out from a table of its query's
// rows, every value of a row in it: the rows kept as the tree keeps them print the same.
inline void ledgerPrintoutAsFromItsQuery(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Worked w(c);
    for (const bool centre : {false, true})
        for (const auto& [van, tot, totaliseer] : {std::tuple{"1", "9", false}, std::tuple{"1", "9", true}, std::tuple{"400000", "400000", false}}) {
            SCOPED_TRACE(std::string(van) + (centre ? " by cost centre" : "") + (totaliseer ? " totalled" : ""));
            reports::LedgerRequest r{"01-2023", "12-2024", van, tot};
            const reports::PostingFilter f = reports::ledgerFilter(c, r, 6);
            report::Table t;
            t.columns = QStringList{"Rekeningnr", "Omschrijving", "Klasse", "RekeningKlassenOmschrijving", "Groep",
                                    "RekeningGroepenOmschrijving", "Subgroep", "RekeningSubgroepenOmschrijving", "Naam", "Refnr",
                                    "Datum", "Factuurnr", "Debet", "Credit", "Info", "KostenplaatsCode"};
            QMap<QString, QVector<db::Value>> heads;
            const reports::SqlText a = reports::accountsOfRange(f.vanRekeningnr, f.totRekeningnr);
            for (db::Recordset rs = c.query(a.sql, a.params); !rs.eof(); rs.moveNext())
                for (int i = 1; i <= 8; ++i)
                    heads[rs.value(1).toString()] << db::Value(rs.value(i).toString());
            const reports::SqlText q = reports::postingRowsQuery(c.dialect(), f, reports::PostingColumns::ShownAndCostCentre);
            for (db::Recordset rs = c.query(q.sql, q.params); !rs.eof(); rs.moveNext())
                t.rows << (QVector<db::Value>(heads.value(rs["Rekeningnr"].toString()))
                           << rs["Naam"] << rs["Refnr"] << rs["Datum"] << rs["Factuurnr"] << rs["Debet"] << rs["Credit"]
                           << rs["Info"] << rs["KostenplaatsCode"]);
            const reportdefs::GrootboekOpties o{totaliseer, false, 6};
            report::Report kept(centre ? reportdefs::crGrootboek2(o) : reportdefs::crGrootboek(o));
            kept.setRows(reports::ledgerPrintRows(c, f, centre));
            report::Report table(centre ? reportdefs::crGrootboek2(o) : reportdefs::crGrootboek(o));
            table.setData(t);
            const report::Document got = kept.render(), want = table.render();
            EXPECT_GT(t.rows.size(), 2);
            ASSERT_EQ(got.pageCount(), want.pageCount());
            EXPECT_EQ(got.toPlainText().toStdString(), want.toPlainText().toStdString());
        }
}

// The sheet's slots that are not zero.
inline std::map<std::string, double> nonZeroSlots(const std::array<double, reports::kSlots>& s)
{
    std::map<std::string, double> out;
    for (int i = 0; i < reports::kSlots; ++i)
        if (s[size_t(i)] != 0)
            out[reports::balanceSheetSlots()[size_t(i)]] = s[size_t(i)];
    return out;
}

// The balance-sheet query over the worked year from all journals: 400000 -400 (the DOSK item
// counts only by its payment), 411000 42, 550000 179; 140000 60.5, 440000 0, 451000 10.5.
inline void balanceSheetWorked(testsupport::Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    Worked w(c);
    const auto s = nonZeroSlots(reports::balanceSheet(reports::balanceSheetTotals(c, QDate(2023, 1, 1), QDate(2023, 12, 31))));
    EXPECT_DOUBLE_EQ(s.at("40"), -400);
    EXPECT_DOUBLE_EQ(s.at("41"), 42);
    EXPECT_DOUBLE_EQ(s.at("54/58"), 179);
    EXPECT_DOUBLE_EQ(s.at("20/58"), -179);
    EXPECT_DOUBLE_EQ(s.at("140"), 60.5);
    EXPECT_DOUBLE_EQ(s.at("450/3"), 10.5);
}

} // namespace reporttest
