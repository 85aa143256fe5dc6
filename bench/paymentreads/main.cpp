// The printouts that read the documents' payments, and the full profit and loss, on the books of
// bench/ledger/Generator.h, on a file dossier and on a server dossier holding the same rows. One
// document in 25 of each side is open again without its settling entry (half paid), one in 80
// sits open in its suspense journal. Each against a floor written here (the simplest SQL giving
// the same rows, read bare with sqlite3 or libpq on a handle opened once; the overdue printouts'
// floors read only the overdue documents' payments; on the file the profit and loss and the
// analyses summed by the bench itself, bench/support/YearLines.h), the median of seven paired
// ratios, which of the pair goes first alternating, with their spread:
// - the suspense printouts, the overdue-documents printouts and the ageing lists of both sides,
//   the financial barometer and the full profit and loss of a year each within its goal (kGoals);
// - the floors give as many rows as the program (the barometer and the profit and loss: the same
//   sums to the cent);
// - on the file dossier, the sales and cost analyses and the customer turnover list within their
//   goals, and growing from a tenth of the lines no faster than their floor.
// Usage: bench_paymentreads [journal lines, default 1000000] [--file-only].
// The dossier is made once and kept (bench/ledger/Generator.h, VELORA_BENCH_CACHE).
#include "bench/ledger/Generator.h"
#include "bench/support/Bare.h"
#include "bench/support/Goals.h"
#include "bench/support/LedgerBench.h"
#include "bench/support/ServerCopy.h"
#include "bench/support/Timing.h"
#include "bench/support/YearLines.h"
#include "core/Globals.h"
#include "core/Connections.h"
#include "reports/accounts/Printouts.h"
#include "reports/analysis/Analysis.h"
#include "reports/turnover/Turnover.h"
#include "reports/profitloss/Barometer.h"
#include "reports/profitloss/ProfitLoss.h"
#include "tests/support/DossierFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <vector>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kRuns = 7;
// A growth is a ratio of four timings, two of them a tenth's few milliseconds: more rounds, so
// that its median holds from run to run (0.91-1.51x of seven rounds beside other work).
constexpr int kGrowthRounds = 15;
const QDate kOverdueOn(2024, 6, 30);

using Bare = benchgoals::BareReader;
// The full profit and loss's floor on an engine: its accounts' sums.
using ProfitLossFloor = std::function<std::vector<benchgoals::AccountTotal>()>;

// The floors, written out. `s` is the side: the document, its key, the party and its key, the
// sign of a bank line and the side of a miscellaneous line that pays.
struct Side {
    QString m, k, p, pk, bankSign, pays;
    QString operator()(QString t) const
    {
        return t.replace("{M}", m).replace("{K}", k).replace("{P}", p).replace("{PK}", pk).replace("{SIGN}", bankSign).replace("{C}", pays);
    }
};
const Side kSales{"VerkoopboekMaster", "VerkoopboekMasterID", "Klanten", "KlantenID", "", "C"};
const Side kPurchases{"InkoopboekMaster", "InkoopboekMasterID", "Leveranciers", "LeveranciersID", "-", "D"};

// The payment lines of the documents `where` picks.
QString paymentsFloor(const Side& s, const QString& where)
{
    return s("SELECT F.{K} AS K, {SIGN}F.Bedrag AS Bedrag, FM.Datum AS Datum FROM FinancieelDetail F"
             " JOIN FinancieelSubmaster FS ON FS.FinancieelSubmasterID = F.FinancieelSubmasterID"
             " JOIN FinancieelMaster FM ON FM.FinancieelMasterID = FS.FinancieelMasterID"
             " WHERE F.{K} IN (SELECT {K} FROM {M} WHERE ") + where
        + s(") UNION ALL SELECT D.{K}, CASE WHEN D.Debet_Credit = '{C}' THEN D.Bedrag ELSE -D.Bedrag END, DM.Datum"
            " FROM DiversDagboekDetail D JOIN DiversDagboekMaster DM ON DM.DiversDagboekMasterID = D.DiversDagboekMasterID"
            " WHERE D.{K} IN (SELECT {K} FROM {M} WHERE ") + where + ")";
}

// The payments of the documents `where` picks, summed per document.
QString paidFloor(const Side& s, const QString& where = QStringLiteral("Openstaand <> 0"))
{
    return "SELECT K, Sum(Bedrag) AS Betaald FROM (" + paymentsFloor(s, where) + ") X GROUP BY K";
}

QString suspenseFloor(const Side& s, int journal)
{
    const QString where = s("DagboekenID = %1 AND Openstaand <> 0").arg(journal);
    return s("SELECT P.Naam, P.Refnr, M.Factuurnr, X.Datum, X.Bedrag FROM {M} M LEFT JOIN {P} P ON P.{PK} = M.{PK}"
             " LEFT JOIN (") + paymentsFloor(s, where) + s(") X ON X.K = M.{K} WHERE M.") + where + " ORDER BY P.Naam, M.Factuurnr";
}

// Only the overdue documents' payments are read, as the printout reads them: on the file each
// printed document's by its key (the lines' document indexes), no statement or month joined;
// the overdue ones' payments joined and grouped first made a floor the program beat by 1.4x. On
// the server grouped in one hashed pass, its cheapest way.
QString overdueFloor(const Side& s, bool server)
{
    const QString overdue = "Openstaand <> 0 AND Vervaldag <= '" + ledgerbench::dayText(kOverdueOn) + "'";
    const QString paid = server ? QStringLiteral("X.Betaald")
                                : s("(SELECT Sum(Y.Bedrag) FROM (SELECT {SIGN}F.Bedrag AS Bedrag FROM FinancieelDetail F WHERE F.{K} = "
                                    "M.{K} UNION ALL SELECT CASE WHEN D.Debet_Credit = '{C}' THEN D.Bedrag ELSE -D.Bedrag END FROM "
                                    "DiversDagboekDetail D WHERE D.{K} = M.{K}) Y)");
    const QString joined = server ? " LEFT JOIN (" + paidFloor(s, overdue) + s(") X ON X.K = M.{K}") : QString();
    return s("SELECT B.Boekmaand, M.Soort, M.Factuurnr, M.Datum, M.Vervaldag, P.Refnr, P.Naam, M.Bedrag, P.StrippedNaam, "
             "CASE WHEN M.Openstaand <> 0 THEN ' ' ELSE '*' END, ") + paid + s(" FROM {M} M"
             " LEFT JOIN Boekmaanden B ON B.BoekmaandenID = M.BoekmaandenID LEFT JOIN {P} P ON P.{PK} = M.{PK}")
        + joined + " WHERE M.Openstaand <> 0 AND M.Vervaldag <= '" + ledgerbench::dayText(kOverdueOn)
        + "' ORDER BY P.StrippedNaam, B.Boekmaand, M.Factuurnr";
}

QString ageingFloor(const Side& s, bool server)
{
    const QString today = server ? "CURRENT_DATE" : "date('now')";
    auto before = [&](int days) { return server ? QStringLiteral("CURRENT_DATE - %1").arg(days) : QStringLiteral("date('now', '-%1 days')").arg(days); };
    const QString open = "(M.Bedrag - COALESCE(X.Betaald, 0))";
    auto band = [&](const QString& cond) { return "CASE WHEN " + cond + " THEN " + open + " ELSE 0 END, "; };
    return s("SELECT P.{PK}, P.Refnr, P.Naam, P.Aanhef, P.ISOcode, P.BTWnr, M.Soort, M.Factuurnr, M.Datum, M.Vervaldag, P.StrippedNaam, ")
        + band("COALESCE(M.Vervaldag, " + today + ") >= " + today)
        + band("M.Vervaldag < " + today + " AND M.Vervaldag >= " + before(30))
        + band("M.Vervaldag < " + before(30) + " AND M.Vervaldag >= " + before(60))
        + band("M.Vervaldag < " + before(60) + " AND M.Vervaldag >= " + before(90)) + band("M.Vervaldag < " + before(90))
        + s("G1.Groep1, G2.Groep2, P.Telefoonnr, " + open + " FROM {M} M LEFT JOIN (") + paidFloor(s)
        + s(") X ON X.K = M.{K} LEFT JOIN Boekmaanden B ON B.BoekmaandenID = M.BoekmaandenID LEFT JOIN {P} P ON P.{PK} = M.{PK}"
            " LEFT JOIN {P}Groepen1 G1 ON G1.{P}Groepen1ID = P.{P}Groepen1ID LEFT JOIN {P}Groepen2 G2 ON G2.{P}Groepen2ID = P.{P}Groepen2ID"
            " WHERE M.Openstaand <> 0 ORDER BY P.StrippedNaam, P.{PK}, B.Boekmaand, M.Soort, M.Factuurnr");
}

// The open amount of a side: its documents' total less the payments of its documents.
QString openFloor(const Side& s)
{
    return s("SELECT (SELECT Sum(Bedrag) FROM {M}) - (SELECT Sum({SIGN}F.Bedrag) FROM FinancieelDetail F JOIN {M} M ON M.{K} = F.{K})"
             " - (SELECT Sum(CASE WHEN D.Debet_Credit = '{C}' THEN D.Bedrag ELSE -D.Bedrag END) FROM DiversDagboekDetail D"
             " JOIN {M} M ON M.{K} = D.{K})");
}

QStringList barometerFloor(const QString& transfers)
{
    return {openFloor(kSales), openFloor(kPurchases),
            "SELECT D.DagboekenID, D.Code, (SELECT F.Dagsaldo FROM FinancieelMaster F WHERE F.DagboekenID = D.DagboekenID"
            " ORDER BY F.Datum DESC, F.Uittrekselnr DESC LIMIT 1) FROM Dagboeken D WHERE D.DagboekenID >= 9 ORDER BY D.DagboekenID",
            "SELECT Sum(L.Bedrag) FROM FinancieelDetail L JOIN Rekeningen R ON R.RekeningenID = L.RekeningenID WHERE R.Rekeningnr = '"
                + transfers + "'"};
}

// The year's lines on the accounts from `van` to `tot`, summed per account.
QString linesFloor(const QString& van, const QString& tot)
{
    const QString months = "SELECT BoekmaandenID FROM Boekmaanden WHERE Boekmaand >= '2023-01-01' AND Boekmaand <= '2023-12-31'";
    return "SELECT R.Rekeningnr, R.Omschrijving, Sum(L.X) FROM ("
           "SELECT D.RekeningenID AS A, D.Bedrag AS X FROM VerkoopboekDetail D JOIN VerkoopboekMaster M ON M.VerkoopboekMasterID = "
           "D.VerkoopboekMasterID WHERE M.BoekmaandenID IN (" + months + ")"
           " UNION ALL SELECT D.RekeningenID, -D.Bedrag FROM InkoopboekDetail D JOIN InkoopboekMaster M ON M.InkoopboekMasterID = "
           "D.InkoopboekMasterID WHERE M.BoekmaandenID IN (" + months + ")"
           " UNION ALL SELECT F.RekeningenID, F.Bedrag FROM FinancieelDetail F JOIN FinancieelSubmaster S ON S.FinancieelSubmasterID = "
           "F.FinancieelSubmasterID JOIN FinancieelMaster M ON M.FinancieelMasterID = S.FinancieelMasterID WHERE F.RekeningenID IS NOT NULL"
           " AND M.BoekmaandenID IN (" + months + ")"
           " UNION ALL SELECT D.RekeningenID, CASE WHEN D.Debet_Credit = 'C' THEN D.Bedrag ELSE -D.Bedrag END FROM DiversDagboekDetail D "
           "JOIN DiversDagboekMaster M ON M.DiversDagboekMasterID = D.DiversDagboekMasterID WHERE D.RekeningenID IS NOT NULL AND "
           "M.BoekmaandenID IN (" + months + ")) L JOIN Rekeningen R ON R.RekeningenID = L.A WHERE R.Rekeningnr >= '" + van
           + "' AND R.Rekeningnr <= '" + tot + "' GROUP BY R.Rekeningnr, R.Omschrijving ORDER BY R.Rekeningnr";
}

// The server's: the engine's grouping is its cheapest way.
ProfitLossFloor serverProfitLoss(const QString& server)
{
    return [pg = benchgoals::bareServer(db::ConnectionString::parse(server))] {
        std::vector<benchgoals::AccountTotal> out;
        PGresult* r = PQexec(pg.get(), linesFloor("6", "799999999").toUtf8().constData());
        for (int row = 0; row < PQntuples(r); ++row)
            out.push_back({QString::fromUtf8(PQgetvalue(r, row, 0)), std::atof(PQgetvalue(r, row, 2))});
        PQclear(r);
        return out;
    };
}

// The file's: the year's lines summed by the bench itself.
ProfitLossFloor fileProfitLoss(const QString& file)
{
    return [sums = std::make_shared<benchgoals::YearLineSums>(file)] { return (*sums)("6", "799999999"); };
}

// The year's turnover per customer on the revenue accounts but 709000, from the months' documents.
const char* const kTurnoverFloor =
    "SELECT M.KlantenID, Sum(D.Bedrag) FROM VerkoopboekMaster M JOIN VerkoopboekDetail D ON D.VerkoopboekMasterID = "
    "M.VerkoopboekMasterID JOIN Rekeningen R ON R.RekeningenID = D.RekeningenID WHERE M.BoekmaandenID IN (SELECT BoekmaandenID "
    "FROM Boekmaanden WHERE Boekmaand >= '2023-01-01' AND Boekmaand <= '2023-12-01') AND R.Rekeningnr >= '700000' AND "
    "R.Rekeningnr <= '799999' AND R.Rekeningnr <> '709000' GROUP BY M.KlantenID";

// The fastest of several runs and the slowest, in ms.
struct Spread {
    double min = 1e300, max = 0;
    void add(double ms)
    {
        min = std::min(min, ms);
        max = std::max(max, ms);
    }
};

// The goals: each about 1.5x the median its figure had at 1M lines (beside it, measured on a
// shared machine), so that the same work done twice misses it; why above each.
constexpr benchgoals::FixedGoal kGoals[] = {
    // Both read the suspense journal's open documents and their payments: about 0.95x.
    {"file suspense customers", 1.4, "0.92x"},
    {"file suspense suppliers", 1.4, "0.95x"},
    // Both read each printed document's payments by its key, ours through their statements'
    // and months as the posting view does: about 1.4x. (The floor joined and grouped the overdue
    // ones' payments first: 0.7x, against 1.1x.)
    {"file overdue customers", 2.1, "1.43x"},
    {"file overdue suppliers", 2.1, "1.38x"},
    // Both sum every open document's payments: 0.98-0.99x at 1M lines (1.31-1.43x when the goals
    // were 2.2x and 2x); 1.5x.
    {"file ageing customers", 1.5, "0.99x"},
    {"file ageing suppliers", 1.5, "0.98x"},
    // Ours reads each bank journal's last statement and the open amounts in turn: about 1.85x.
    {"file barometer", 2.8, "1.85x"},
    // Both read each table of lines once over the range of the year's parents, the floor summing
    // per account in an array of its own (the same sums to the cent); against the engine's join
    // and grouping of every line, which the program beat by 1.6-2.5x, the goals were 1.0-1.7x:
    // about 1.08x at load 12.
    {"file full profit and loss", 1.6, "1.08x"},
    {"file sales analysis", 1.6, "1.07x"},
    {"file cost analysis", 1.6, "1.08x"},
    {"file customer turnover list", 1.7, "1.14x"},
    // The server plans either side alike: about 1.1x.
    {"server suspense customers", 1.7, "1.11x"},
    {"server suspense suppliers", 1.7, "1.13x"},
    // Only the overdue documents' payments summed on either side: 1.5-2.1x while the printout's
    // open mark, a function of the program's not marked parallel safe, kept its statement to one
    // process where the floor's took three (and the planner, trusting the relations, hashed every
    // miscellaneous entry, 42 ms at 1M lines); 0.99x and 1.04x since; 1.6x.
    {"server overdue customers", 1.6, "0.99x"},
    {"server overdue suppliers", 1.6, "1.04x"},
    {"server ageing customers", 1.6, "1.08x"},
    {"server ageing suppliers", 1.6, "1.04x"},
    {"server barometer", 2.4, "1.56x"},
    {"server full profit and loss", 1.4, "0.92x"},
};

// `ours` and the floor in pairs, which goes first alternating, so that both meet the same load
// of a shared machine: the median of the pairs' ratios.
void judge(benchgoals::Goals& goals, const QByteArray& what, const std::function<void()>& ours, const std::function<void()>& floor)
{
    goals.ratio(what,
                benchgoals::neighbours(kRuns, ours, [&] { return benchgoals::msOf(floor); }, {}, benchgoals::PairOrder::Alternating),
                benchgoals::fixedGoal(kGoals, what), "floor");
}

// Every row of a statement read through the program's connection, every column of it.
qint64 readAll(db::Connection& c, const reports::accounts::SqlText& q)
{
    qint64 rows = 0;
    c.forEachRow(q.sql, q.params, [&](const db::RowView& v) {
        for (int i = 0; i < v.fieldCount(); ++i)
            (void)v.value(i);
        ++rows;
    });
    return rows;
}

// The open documents, the suspense journals and the part payments of the books.
void openBooks(const QString& file)
{
    ledgerbench::Bulk b(file);
    b.exec("BEGIN");
    for (const char* side : {"Verkoopboek", "Inkoopboek"}) {
        const QByteArray m = QByteArray(side) + "Master", k = m + "ID";
        b.exec(("UPDATE " + m + " SET Openstaand = -1 WHERE " + k + " % 25 = 0 OR " + k + " % 80 = 0").constData());
        b.exec(("UPDATE " + m + " SET DagboekenID = " + (m.startsWith("Verkoop") ? "6" : "7") + " WHERE " + k + " % 80 = 0").constData());
        b.exec(("DELETE FROM DiversDagboekDetail WHERE " + k + " % 25 = 0 OR " + k + " % 80 = 0").constData());
    }
    b.exec("COMMIT");
}

void measure(benchgoals::Goals& goals, const QByteArray& engine, const Bare& bare, const ProfitLossFloor& profitLossFloor)
{
    db::Connection c(core::g.gstrConnection);
    const db::Dialect d = c.dialect();
    std::printf("%s: %lld open sales and %lld open purchase documents, %lld and %lld in suspense\n", engine.constData(),
                c.scalar(QStringLiteral("SELECT Count(*) FROM VerkoopboekMaster WHERE Openstaand <> 0")).toLong(),
                c.scalar(QStringLiteral("SELECT Count(*) FROM InkoopboekMaster WHERE Openstaand <> 0")).toLong(),
                c.scalar(QStringLiteral("SELECT Count(*) FROM VerkoopboekMaster WHERE Openstaand <> 0 AND DagboekenID = 6")).toLong(),
                c.scalar(QStringLiteral("SELECT Count(*) FROM InkoopboekMaster WHERE Openstaand <> 0 AND DagboekenID = 7")).toLong());
    std::fflush(stdout);

    struct Read {
        QByteArray name;
        reports::accounts::SqlText ours;
        QString floor;
    };
    using namespace reports::accounts;
    const std::vector<Read> reads = {
        {"suspense customers", SuspenseQuery(0), suspenseFloor(kSales, 6)},
        {"suspense suppliers", SuspenseQuery(1), suspenseFloor(kPurchases, 7)},
        {"overdue customers", OpenDocumentsQuery(0, true, kOverdueOn, d), overdueFloor(kSales, d.isServer())},
        {"overdue suppliers", OpenDocumentsQuery(1, true, kOverdueOn, d), overdueFloor(kPurchases, d.isServer())},
        {"ageing customers", AgeingQuery(0), ageingFloor(kSales, d.isServer())},
        {"ageing suppliers", AgeingQuery(1), ageingFloor(kPurchases, d.isServer())},
    };
    for (const Read& r : reads) {
        const qint64 rows = readAll(c, r.ours);
        const qint64 floorRows = bare(r.floor).rows;
        goals.holds(engine + " " + r.name + " floor rows", rows == floorRows && rows > 0,
                    QStringLiteral("%1 rows, floor %2").arg(rows).arg(floorRows));
        judge(goals, engine + " " + r.name, [&] { (void)readAll(c, r.ours); }, [&] { (void)bare(r.floor); });
    }

    const QString transfers = QStringLiteral("58000000").left(c.scalar(QStringLiteral("SELECT Max(length(Rekeningnr)) FROM Rekeningen "
                                                                                      "WHERE Rekeningnr LIKE '58%'")).toInt());
    const QStringList baro = barometerFloor(transfers);
    const reports::Barometer b = reports::computeBarometer(c, int(transfers.size()), 2);
    const double klanten = bare(baro[0]).lastSum, leveranciers = -bare(baro[1]).lastSum;
    goals.holds(engine + " barometer as its floor", std::abs(b.klanten - klanten) < 0.005 && std::abs(b.leveranciers - leveranciers) < 0.005,
                QStringLiteral("customers %1 / %2, suppliers %3 / %4").arg(b.klanten, 0, 'f', 2).arg(klanten, 0, 'f', 2)
                    .arg(b.leveranciers, 0, 'f', 2).arg(leveranciers, 0, 'f', 2));
    judge(goals, engine + " barometer", [&] { (void)reports::computeBarometer(c, int(transfers.size()), 2); },
          [&] {
              for (const QString& q : baro)
                  (void)bare(q);
          });

    const reports::ProfitLossRequest year{QDate(2023, 1, 1), QDate(2023, 12, 1), 0};
    const db::Recordset plRows = reports::profitLossRows(c, year);
    const std::vector<benchgoals::AccountTotal> plFloor = profitLossFloor();
    const int differ = benchgoals::differingTotals(plRows, plFloor);
    goals.holds(engine + " full profit and loss as its floor", differ == 0 && !plFloor.empty(),
                QStringLiteral("%1 accounts, floor %2, %3 differ").arg(plRows.recordCount()).arg(plFloor.size()).arg(differ));
    judge(goals, engine + " full profit and loss", [&] { (void)reports::profitLossRows(c, year); }, [&] { (void)profitLossFloor(); });
}

// The sales and cost analyses and the customer turnover list of a year on the file dossier, at
// the bench's size and at a tenth of it: each within its goal of its floor at the full size, and growing
// no faster than its floor (at most 1.25x the floor's growth: the median of the rounds' growths,
// each from the four timings of one round).
void growth(benchgoals::Goals& goals, const QString& file, const QString& tenth)
{
    struct Work {
        QByteArray name;
        std::function<void(db::Connection&)> ours;
        std::function<void(const Bare&, const benchgoals::YearLineSums&)> floor;
    };
    auto analysis = [](reports::analysis::Soort soort, const char* van, const char* tot) {
        return [=](db::Connection& c) {
            reports::analysis::AnalysisSelection sel;
            sel.soort = soort;
            sel.vanMaand = QDate(2023, 1, 1);
            sel.totMaand = QDate(2023, 12, 1);
            sel.vanRekeningnr = QString::fromLatin1(van);
            sel.totRekeningnr = QString::fromLatin1(tot);
            (void)reports::analysis::loadAnalysisSource(c, sel, 2);
        };
    };
    reports::turnover::OmzetlijstInputs in;
    in.mstrTotNaam = QStringLiteral("Z");
    in.mdteVanMaand = QDate(2023, 1, 1);
    in.mdteTotMaand = QDate(2023, 12, 1);
    in.mstrVanRekeningnr = QStringLiteral("700000");
    in.mstrTotRekeningnr = QStringLiteral("799999");
    const std::vector<Work> work = {
        // The year's lines summed per account by the bench itself, as the full profit and loss's.
        {"sales analysis", analysis(reports::analysis::Soort::Verkoop, "700000", "799999"),
         [](const Bare&, const benchgoals::YearLineSums& sums) { (void)sums("700000", "799999"); }},
        {"cost analysis", analysis(reports::analysis::Soort::Kosten, "610000", "679999"),
         [](const Bare&, const benchgoals::YearLineSums& sums) { (void)sums("610000", "679999"); }},
        {"customer turnover list",
         [in](db::Connection& c) {
             const reports::turnover::SqlText q = reports::turnover::turnoverQuery(in, c.dialect(), 6);
             (void)readAll(c, {q.sql, q.params});
         },
         [](const Bare& bare, const benchgoals::YearLineSums&) { (void)bare(QString::fromLatin1(kTurnoverFloor)); }},
    };
    db::Connection big(core::FileConnectionString(file)), small(core::FileConnectionString(tenth));
    const Bare bareBig = benchgoals::bareReader(core::FileConnectionString(file)),
               bareSmall = benchgoals::bareReader(core::FileConnectionString(tenth));
    const benchgoals::YearLineSums sumsBig(file), sumsSmall(tenth);
    // The tenth's work is timed four times over, as long as a tenth of the full work.
    constexpr int kSmallCalls = 4;
    for (const Work& w : work) {
        Spread o, f, os, fs;
        std::vector<double> growths, ratios, mine, floors;
        for (int i = 0; i < kGrowthRounds; ++i) {
            const double a = benchgoals::msOf([&] { w.ours(big); }), b = benchgoals::msOf([&] { w.floor(bareBig, sumsBig); });
            const double as = benchgoals::msOf([&] {
                for (int k = 0; k < kSmallCalls; ++k)
                    w.ours(small);
            }) / kSmallCalls;
            const double bs = benchgoals::msOf([&] {
                for (int k = 0; k < kSmallCalls; ++k)
                    w.floor(bareSmall, sumsSmall);
            }) / kSmallCalls;
            o.add(a);
            f.add(b);
            os.add(as);
            fs.add(bs);
            // One round's four timings together: a load of that moment weighs on each.
            growths.push_back((a / as) / (b / bs));
            ratios.push_back(a / b);
            mine.push_back(a);
            floors.push_back(b);
        }
        const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
        goals.ratio("file " + w.name, benchgoals::Ratio{benchgoals::median(ratios), benchgoals::median(mine), benchgoals::median(floors), *lo, *hi, kGrowthRounds},
                    benchgoals::fixedGoal(kGoals, "file " + w.name), "floor");
        const auto [lowest, highest] = std::minmax_element(growths.begin(), growths.end());
        goals.atMost("file " + w.name + " growth vs floor's", benchgoals::median(growths), 1.25, "x",
                     QStringLiteral("median of %1 rounds (%2-%3x); fastest: ours %4 to %5 ms, floor %6 to %7 ms for 10x the lines")
                         .arg(kGrowthRounds).arg(*lowest, 0, 'f', 2).arg(*highest, 0, 'f', 2).arg(os.min, 0, 'f', 1).arg(o.min, 0, 'f', 1)
                         .arg(fs.min, 0, 'f', 1).arg(f.min, 0, 'f', 1));
    }
}

} // namespace

int main(int argc, char** argv)
{
    return benchgoals::ledgerBenchMain(
        argc, argv, QStringLiteral("velora_bench_paymentreads"), {}, openBooks,
        [](benchgoals::Goals& goals, const QString& file, qint64 lines) {
            measure(goals, "file", benchgoals::bareReader(core::FileConnectionString(file)), fileProfitLoss(file));
            testsupport::TempFolder dir;
            const QString tenth = dir.file(QStringLiteral("Tiende.mdb"));
            QFile::copy(testsupport::templatePath(), tenth);
            QFile::setPermissions(tenth, QFile::ReadOwner | QFile::WriteOwner);
            ledgerbench::generateOrReuse(tenth, lines / 10, testsupport::templatePath());
            growth(goals, file, tenth);
        },
        [](benchgoals::Goals& goals, const QString& server, qint64) {
            measure(goals, "server", benchgoals::bareReader(server), serverProfitLoss(server));
        });
}
