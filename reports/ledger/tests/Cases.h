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
    using L = reports::LedgerData;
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
            for (int i = a.first; i < a.first + a.count; ++i)
                kept << QStringList{a.rekeningnr, data.text(i, L::Naam), data.text(i, L::Refnr), data.datum(i).toString(Qt::ISODate),
                                    data.text(i, L::Factuurnr), amount(data.amount(i, L::Debet)), amount(data.amount(i, L::Credit)),
                                    data.text(i, L::Info)}
                            .join('|');
        EXPECT_GT(expected.size(), 2);
        EXPECT_EQ(data.postingCount(), expected.size());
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
    for (int i = 0; i < data.postingCount(); ++i)
        shown << data.text(i, reports::LedgerData::Info);
    EXPECT_EQ(shown, expected);
    const reports::SqlText q = reports::postingRowsQuery(c.dialect(), reports::ledgerFilter(c, r, 6));
    QStringList printed;
    for (db::Recordset rs = c.query(q.sql, q.params); !rs.eof(); rs.moveNext())
        printed << rs["Info"].toString();
    EXPECT_EQ(printed, expected);
    // The printout's rows too, each with its own line's cost centre: a centre of its own for each.
    for (int i = 0; i < expected.size(); ++i) {
        const qint64 centre = c.insertReturningKey(QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES (?, ?)"),
                                                   {QStringLiteral("KP%1").arg(i + 3), expected[i]}, QStringLiteral("KostenplaatsenID"));
        for (const char* table : {"InkoopboekDetail", "DiversDagboekDetail", "FinancieelDetail"})
            c.execute(QStringLiteral("UPDATE %1 SET KostenplaatsenID = ? WHERE Info = ?").arg(QLatin1String(table)), {centre, expected[i]});
    }
    const auto rows = reports::ledgerPrintRows(c, reports::ledgerFilter(c, r, 6), true);
    QStringList rowsPrinted, centres, centresExpected;
    for (int row = 0; row < rows->rowCount(); ++row) {
        rowsPrinted << rows->value(row, rows->column(QStringLiteral("Info"))).toString();
        centres << rows->value(row, rows->column(QStringLiteral("KostenplaatsCode"))).toString();
        centresExpected << QStringLiteral("KP%1").arg(row + 3);
    }
    EXPECT_EQ(rowsPrinted, expected);
    EXPECT_EQ(centres, centresExpected);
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

// One posting of the ledger as it was held whole: every row of the filter read in the engine's
// order and sorted here by account, booking month, date (none first) and key.
struct HeldPosting {
    QString rekeningnr;
    QDate boekmaand, datum;
    qint64 id = 0;
    QString naam, refnr, factuurnr, info, centre;
    double debet = 0, credit = 0;
};

inline QVector<HeldPosting> heldLedger(db::Connection& c, const reports::PostingFilter& f)
{
    const reports::SqlText q = reports::postingRowsQuery(c.dialect(), f, reports::PostingColumns::ShownAndCostCentre, false);
    QVector<HeldPosting> out;
    for (db::Recordset rs = c.query(q.sql, q.params); !rs.eof(); rs.moveNext())
        out.push_back({rs["Rekeningnr"].toString(), rs["Boekmaand"].toDate(), rs["Datum"].toDate(), rs["ID"].toLong(),
                       rs["Naam"].toString(), rs["Refnr"].toString(), rs["Factuurnr"].toString(), rs["Info"].toString(),
                       rs["KostenplaatsCode"].toString(), rs["Debet"].toDouble(), rs["Credit"].toDouble()});
    std::sort(out.begin(), out.end(), [](const HeldPosting& a, const HeldPosting& b) {
        return std::tuple(a.rekeningnr, a.boekmaand, a.datum, a.id) < std::tuple(b.rekeningnr, b.boekmaand, b.datum, b.id);
    });
    return out;
}

// 1,100 miscellaneous lines on 610000 in August 2023 beside the worked books and the postings
// out of their months: more than a page of the printout and than a block of kept rows. Read with
// nothing kept in memory, the window's postings, each account's sums and the totals are those of
// the ledger held whole and added up in its order, and the printout's pages (its accounts' and
// the grand totals) are those laid out from a table of the held rows.
inline void ledgerSpilledAsHeld(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Worked w(c);
    outOfMonthPostings(w);
    {
        db::Transaction t(c);
        const qint64 e = w.entry("2023-08", 50);
        for (int i = 0; i < 1100; ++i)
            w.ins(QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, Debet_Credit, RekeningenID, "
                                 "Openstaand, Info) VALUES (?, 'R', ?, ?, ?, 0, ?)"),
                  {e, 1.01 + i * 0.37, i % 3 ? "D" : "C", A610000, QStringLiteral("regel %1").arg(i)});
        t.commit();
    }
    using L = reports::LedgerData;
    for (const auto& [van, tot] : {std::pair{"1", "9"}, std::pair{"610000", "610000"}}) {
        SCOPED_TRACE(van);
        reports::LedgerRequest r{"01-2023", "12-2024", van, tot};
        const L spilled = reports::loadLedger(c, r, 6, 0);
        const reports::PostingFilter f = reports::ledgerFilter(c, r, 6);
        const QVector<HeldPosting> held = heldLedger(c, f);
        ASSERT_GT(held.size(), 1100);
        ASSERT_EQ(spilled.postingCount(), held.size());
        QMap<QString, std::pair<double, double>> sums;
        double totDebet = 0, totCredit = 0;
        for (int i = 0; i < held.size(); ++i) {
            const HeldPosting& h = held[i];
            const int a = spilled.accountOf(i);
            ASSERT_GE(a, 0) << i;
            EXPECT_EQ(spilled.accounts[a].rekeningnr, h.rekeningnr) << i;
            EXPECT_EQ(spilled.text(i, L::Naam), h.naam) << i;
            EXPECT_EQ(spilled.text(i, L::Refnr), h.refnr) << i;
            EXPECT_EQ(spilled.datum(i), h.datum) << i;
            EXPECT_EQ(spilled.text(i, L::Factuurnr), h.factuurnr) << i;
            EXPECT_EQ(spilled.text(i, L::Info), h.info) << i;
            EXPECT_EQ(spilled.amount(i, L::Debet), h.debet) << i;
            EXPECT_EQ(spilled.amount(i, L::Credit), h.credit) << i;
            sums[h.rekeningnr].first += h.debet;
            sums[h.rekeningnr].second += h.credit;
            totDebet += h.debet;
            totCredit += h.credit;
        }
        int withPostings = 0;
        for (const reports::LedgerAccount& a : spilled.accounts) {
            SCOPED_TRACE(a.rekeningnr.toStdString());
            EXPECT_EQ(a.debet, sums.value(a.rekeningnr).first);
            EXPECT_EQ(a.credit, sums.value(a.rekeningnr).second);
            withPostings += a.count > 0;
        }
        EXPECT_EQ(withPostings, sums.size());
        EXPECT_EQ(spilled.totDebet, totDebet);
        EXPECT_EQ(spilled.totCredit, totCredit);

        QMap<QString, QVector<db::Value>> heads;
        const reports::SqlText a = reports::accountsOfRange(f.vanRekeningnr, f.totRekeningnr);
        for (db::Recordset rs = c.query(a.sql, a.params); !rs.eof(); rs.moveNext())
            for (int i = 1; i <= 8; ++i)
                heads[rs.value(1).toString()] << db::Value(rs.value(i).toString());
        report::Table t;
        t.columns = QStringList{"Rekeningnr", "Omschrijving", "Klasse", "RekeningKlassenOmschrijving", "Groep",
                                "RekeningGroepenOmschrijving", "Subgroep", "RekeningSubgroepenOmschrijving", "Naam", "Refnr",
                                "Datum", "Factuurnr", "Debet", "Credit", "Info", "KostenplaatsCode"};
        for (const HeldPosting& h : held)
            t.rows << (QVector<db::Value>(heads.value(h.rekeningnr)) << h.naam << h.refnr << db::Value(h.datum) << h.factuurnr
                                                                     << h.debet << h.credit << h.info << h.centre);
        for (const bool centre : {false, true}) {
            SCOPED_TRACE(centre ? "by cost centre" : "");
            const reportdefs::GrootboekOpties o{false, false, 6};
            report::Report kept(centre ? reportdefs::crGrootboek2(o) : reportdefs::crGrootboek(o));
            kept.setRows(reports::ledgerPrintRows(c, f, centre, 0));
            report::Report table(centre ? reportdefs::crGrootboek2(o) : reportdefs::crGrootboek(o));
            table.setData(t);
            const report::Document got = kept.render(), want = table.render();
            EXPECT_GT(want.pageCount(), 10);
            ASSERT_EQ(got.pageCount(), want.pageCount());
            EXPECT_EQ(got.toPlainText().toStdString(), want.toPlainText().toStdString());
        }
    }
}

// On the journals' accounts too the ledger runs by booking month, date (none first) and key,
// where documents and the lines that settle them are booked and dated out of step: the window's
// postings and the ordered query's rows, read through the accounts and through the lines, come
// as every row read unordered and sorted here; so too with an amount filter and with the
// customer's cost centre (which keeps the customer's documents and entries, not the bank's lines).
inline void ledgerOrderOnJournalAccounts(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Worked w(c);
    {
        db::Transaction t(c);
        journalAccountPostings(w, 40);
        t.commit();
    }
    const qint64 kp = c.insertReturningKey(QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES ('K1', 'Eén')"));
    c.execute(QStringLiteral("UPDATE Klanten SET KostenplaatsenID = ? WHERE KlantenID = ?"), {kp, w.klant});
    using L = reports::LedgerData;
    const auto line = [](const QString& nr, const QDate& datum, const QString& factuurnr, double debet, double credit) {
        return QStringList{nr, datum.toString(Qt::ISODate), factuurnr, QString::number(debet, 'f', 2), QString::number(credit, 'f', 2)}
            .join('|');
    };
    struct Variant {
        const char* what;
        bool filterBedrag;
        double bedrag;
        qint64 centre;
        int least;                  // postings of 400000 at least
    };
    for (const Variant& v : {Variant{"all", false, 0, 0, 120}, Variant{"amount 15", true, 15, 0, 3}, Variant{"cost centre", false, 0, kp, 80}})
        for (const auto& [van, tot] : {std::pair{"400000", "400000"}, std::pair{"440000", "440000"}, std::pair{"550000", "550000"},
                                       std::pair{"400000", "411000"}}) {
            SCOPED_TRACE(std::string(v.what) + " " + van);
            reports::LedgerRequest r{"01-2023", "12-2024", van, tot, v.centre, false, v.filterBedrag, v.bedrag};
            reports::PostingFilter f = reports::ledgerFilter(c, r, 6);
            const QVector<HeldPosting> held = heldLedger(c, f);
            if (QLatin1String(van) == QLatin1String("400000"))
                ASSERT_GE(held.size(), v.least);
            QStringList expected;
            for (int i = 0; i < held.size(); ++i) {
                const HeldPosting& h = held[i];
                if (i > 0) {
                    const HeldPosting& b = held[i - 1];
                    ASSERT_FALSE(b.rekeningnr == h.rekeningnr && b.boekmaand == h.boekmaand && b.datum == h.datum && b.id == h.id) << i;
                }
                expected << line(h.rekeningnr, h.datum, h.factuurnr, h.debet, h.credit);
            }
            const L data = reports::loadLedger(c, r, 6);
            QStringList shown;
            for (const reports::LedgerAccount& a : data.accounts)
                for (int i = a.first; i < a.first + a.count; ++i)
                    shown << line(a.rekeningnr, data.datum(i), data.text(i, L::Factuurnr), data.amount(i, L::Debet),
                                  data.amount(i, L::Credit));
            EXPECT_EQ(shown, expected);
            for (const bool byAccount : {false, true}) {
                SCOPED_TRACE(byAccount ? "by account" : "by line");
                f.byAccount = byAccount;
                const reports::SqlText q = reports::postingRowsQuery(c.dialect(), f, reports::PostingColumns::ShownAndCostCentre);
                QStringList rows;
                for (db::Recordset rs = c.query(q.sql, q.params); !rs.eof(); rs.moveNext())
                    rows << line(rs["Rekeningnr"].toString(), rs["Datum"].toDate(), rs["Factuurnr"].toString(), rs["Debet"].toDouble(),
                                 rs["Credit"].toDouble());
                EXPECT_EQ(rows, expected);
            }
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
        // Rows whose customer, supplier, journal or account is gone: without the references' checks.
        const bool server = c.dialect().isServer();
        c.execute(server ? QStringLiteral("SET session_replication_role = replica") : QStringLiteral("PRAGMA foreign_keys = OFF"));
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
        c.execute(server ? QStringLiteral("SET session_replication_role = DEFAULT") : QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    qint64 kp = 0;
};

struct Sum {
    QString nr;
    double debet, credit;
};

inline QVector<Sum> sumsOf(const QVector<reports::AccountSums>& v)
{
    QVector<Sum> out;
    for (const auto& a : v)
        out.push_back({a.rekeningnr, a.debet, a.credit});
    return out;
}

// The branches' rows as the engine sums them, added up per account: what the one-pass sums
// must give.
inline QVector<Sum> branchSums(db::Connection& c, const reports::PostingFilter& f)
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

// The sums per account of one read per table (the file engine in memory, the server in one
// statement per table of lines) equal those of the branches, filtered every way.
inline void onePassEqualsTheBranches(testsupport::Dossier& d)
{
    using reports::PostingKind;
    db::Connection c = d.connect();
    reporttest::Worked w(c);
    // The kinds' sums as the branches give them, every kind named: their own text on either engine.
    const auto sameAsTheBranches = [&c](const reports::PostingFilter& f) {
        reports::PostingFilter branches = f;
        if (branches.onlyKinds.isEmpty())
            for (int k = int(PostingKind::SalesDocument); k <= int(PostingKind::MiscSettlesPurchase); ++k)
                branches.onlyKinds << PostingKind(k);
        const QVector<Sum> want = branchSums(c, branches);
        const QVector<Sum> got = sumsOf(reports::accountSums(c, f));
        ASSERT_EQ(got.size(), want.size());
        for (int i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].nr, want[i].nr);
            EXPECT_NEAR(got[i].debet, want[i].debet, 1e-9) << want[i].nr.toStdString();
            EXPECT_NEAR(got[i].credit, want[i].credit, 1e-9) << want[i].nr.toStdString();
        }
    };
    {
        // Books whose every document, statement and entry lies in the period, as one year's
        // books are: no key needed to keep a line.
        SCOPED_TRACE("the worked books, both years");
        reports::PostingFilter f;
        reports::lookUpOpeningJournals(c, f);
        f.vanMaand = QDate(2023, 1, 1);
        f.totMaand = QDate(2024, 12, 1);
        f.vanRekeningnr = QStringLiteral("000000");
        f.totRekeningnr = QStringLiteral("999999");
        sameAsTheBranches(f);
    }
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
        sameAsTheBranches(f);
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

} // namespace reporttest
