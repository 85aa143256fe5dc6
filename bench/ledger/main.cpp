// The general ledger on the 1,000,000-line dossier of Generator.h (two years, all eleven
// kinds), against bare sqlite3 queries over the same rows in the same run, as the median of
// three ratios of neighbouring runs, as built and again after ANALYZE and PRAGMA optimize:
// - the trial balance of 2023 at most 0.36x an aggregate of the same postings written by hand (a
//   branch per posting rule, each kept to the year's months), its figures equal to that aggregate's and to the
//   sums of the posting rules' branches; against a plain read of the four detail tables on the
//   same connection (the median of 21 paired ratios): the trial balance of both years against a
//   read of both years' lines, and that of 2023 against a read of 2023's lines; the printed
//   ledger's rows of both years at most 1.5x the window's read of the same postings; the trial
//   balance of both years within 11x that on the dossier of a tenth of the lines (median of five
//   paired ratios), the read's growth printed beside it;
// - the ledger of one cost account at most 1.8x the bare query of its rows, the ledger of the
//   customers' account at most 2x the bare query of its postings' rows (fifteen paired ratios);
// - the concise profit and loss at most 1.5x the year's lines summed per account by the bench,
//   the opening balance of 2024, and that balance with the save of its opening entry (which the
//   miscellaneous journal's posting refuses unless the figures balance) at most 1.5x and 1.6x
//   the bare aggregate;
// - the general ledger of every account over both years: the peak memory of a process that
//   loads it, and of one that prints it with every page laid out, each at most 1.3x the same on
//   a dossier of a tenth of the lines, on either engine (a ledger keeps 2 MiB of its postings, the
//   rest wait in a file, and its accounts' sums); printed at most 2x the window's load; on a
//   server dossier of the same books (unless --file-only) the window's load at most 1.25x the
//   file dossier's (both read row by row); the sales journal's printout of 2023 holding at most
//   9 MiB beyond a read of its statement that drops each row as it comes, on either engine, and at most
//   1.25x the same printout on the dossier of a tenth of the lines: a printout keeps 2 MiB of its
//   rows and one page, the rest waits in a file, so its memory does not grow with the books (the
//   margin is those 2 MiB and the pages' marks on a process of about 30 MiB); there a new
//   connection and the first page of the sales documents within 1.4x a bare libpq connection
//   reading the same page (the median of 21 paired ratios), and the trial balance of 2023 at most 1x that aggregate on the
//   server (the median of 41 paired ratios, 21 beyond 1M lines) with the server's default parallel
//   workers, on these books and on books of one year (2023, as many lines: Generator.h), each as
//   the server leaves a freshly loaded dossier (the small tables without statistics) and again
//   after ANALYZE, its figures equal to that aggregate's; printed beside it, the same with one
//   worker; the printed ledger's rows at most 1.5x the window's read there too.
// Each peak is the lowest of two processes, its highest beside it (one process beyond 1M lines).
// Usage: bench_ledger [journal lines, default 1000000] [--file-only | --server-only] (the server's
// figures and the file's window load they are judged against) [--timings-only] (no peaks: the
// ten-million-line runs of the timings alone, when the peaks were measured already). The dossiers of the lines and
// of a tenth of them are made once and kept (Generator.h, VELORA_BENCH_CACHE); VELORA_BENCH_PLANS=1
// prints the server's plans of the trial balance and its floor.
#include "core/Globals.h"
#include "reports/ledger/BalanceEngine.h"
#include "reports/ledger/Ledger.h"
#include "reports/profitloss/ProfitLoss.h"
#include "reports/yearend/BeginBalans.h"
#include "core/posting/Context.h"
#include "journals/misc/posting/Filling.h"
#include "journals/misc/posting/Posting.h"
#include "bench/ledger/Baselines.h"
#include "bench/ledger/Generator.h"
#include "bench/support/Bare.h"
#include "bench/support/Goals.h"
#include "bench/support/Memory.h"
#include "journals/printouts/Build.h"
#include "journals/printouts/Queries.h"
#include "bench/support/ServerCopy.h"
#include "bench/support/Timing.h"
#include "bench/support/YearLines.h"
#include "platform/db/NumberRows.h"
#include "platform/report/Report.h"
#include "reportdefs/crGrootboek.h"
#include "tests/support/DossierFixture.h"

#include <QApplication>
#include <tuple>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

using ledgerbench::Bulk;
using ledgerbench::kBareAccount;
using ledgerbench::differingAccounts;
using ledgerbench::kBareTrialBalance;
using ledgerbench::kBareYear;
using ledgerbench::trialBalance;

// One run of a bare query on a connection of its own, every column of every row read.
double bareOnce(const QString& file, const char* sql)
{
    QElapsedTimer t;
    t.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    double sum = 0;
    qint64 bytes = 0;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < n; ++i)
            if (sqlite3_column_type(st, i) == SQLITE_TEXT)
                bytes += sqlite3_column_bytes(st, i) + (sqlite3_column_text(st, i) ? 1 : 0);
            else
                sum += sqlite3_column_double(st, i);
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (sum == 0.5 && bytes == 1)
        std::printf(" ");
    return t.nsecsElapsed() / 1e6;
}

// The customers' account's postings of the year with the columns the ledger shows, in its
// order: the sales documents of the journals on that account, and the bank and miscellaneous
// lines that settle them.
const char* kBareCustomers =
    "SELECT Boekmaand, Datum, ID, Naam, Refnr, Nr, Info, Bedrag FROM (SELECT B.Boekmaand AS Boekmaand, M.Datum AS Datum, "
    "M.VerkoopboekMasterID AS ID, P.Naam AS Naam, P.Refnr AS Refnr, M.Factuurnr AS Nr, M.Info AS Info, M.Bedrag AS Bedrag "
    "FROM Dagboeken J JOIN VerkoopboekMaster M ON M.DagboekenID = J.DagboekenID JOIN Boekmaanden B ON B.BoekmaandenID = "
    "M.BoekmaandenID LEFT JOIN Klanten P ON P.KlantenID = M.KlantenID WHERE J.RekeningenID = (SELECT RekeningenID FROM Rekeningen "
    "WHERE Rekeningnr = '400000') AND B.Boekmaand BETWEEN '2023-01-01' AND '2023-12-01' UNION ALL SELECT B.Boekmaand, L.Datum, "
    "L.FinancieelDetailID, P.Naam, P.Refnr, F.Uittrekselnr, L.Info, L.Bedrag FROM Dagboeken J JOIN VerkoopboekMaster M ON "
    "M.DagboekenID = J.DagboekenID JOIN FinancieelDetail L ON L.VerkoopboekMasterID = M.VerkoopboekMasterID JOIN FinancieelSubmaster "
    "S ON S.FinancieelSubmasterID = L.FinancieelSubmasterID JOIN FinancieelMaster F ON F.FinancieelMasterID = S.FinancieelMasterID "
    "JOIN Boekmaanden B ON B.BoekmaandenID = F.BoekmaandenID JOIN Klanten P ON P.KlantenID = M.KlantenID WHERE J.RekeningenID = "
    "(SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = '400000') AND B.Boekmaand BETWEEN '2023-01-01' AND '2023-12-01' "
    "UNION ALL SELECT B.Boekmaand, D.Datum, L.DiversDagboekDetailID, P.Naam, P.Refnr, D.Volgnr, L.Info, L.Bedrag FROM Dagboeken J "
    "JOIN VerkoopboekMaster M ON M.DagboekenID = J.DagboekenID JOIN DiversDagboekDetail L ON L.VerkoopboekMasterID = "
    "M.VerkoopboekMasterID JOIN DiversDagboekMaster D ON D.DiversDagboekMasterID = L.DiversDagboekMasterID JOIN Boekmaanden B ON "
    "B.BoekmaandenID = D.BoekmaandenID LEFT JOIN Klanten P ON P.KlantenID = M.KlantenID WHERE J.RekeningenID = (SELECT "
    "RekeningenID FROM Rekeningen WHERE Rekeningnr = '400000') AND B.Boekmaand BETWEEN '2023-01-01' AND '2023-12-01') "
    "ORDER BY Boekmaand, Datum, ID";

engine::DossierContext context(db::Connection& c)
{
    engine::DossierContext ctx;
    ctx.connectionString = core::g.gstrConnection;
    ctx.decimals = 2;
    ctx.boekjaar = 2024;
    ctx.lengteRekeningnr = 6;
    db::Recordset rs = c.query(QStringLiteral("SELECT M.BoekmaandenID, M.Boekmaand FROM Boekmaanden M INNER JOIN Boekjaren J ON "
                                              "J.BoekjarenID = M.BoekjarenID WHERE J.Boekjaar = 2024 ORDER BY M.Boekmaand"));
    for (; !rs.eof(); rs.moveNext())
        ctx.boekmaanden.push_back({2024, qint32(rs.value(0).toLong()), rs.value(1).toDate(), false});
    return ctx;
}

// Three runs of ours, each right beside a run of the bare query, `before` untimed ahead of each;
// the median of the three ratios counts.
bool compare(benchgoals::Goals& goals, const char* what, double limit, const std::function<void()>& ours, const QString& file,
             const char* bareSql, const std::function<void()>& before = {}, int runs = 3)
{
    return goals.ratio(what,
                       benchgoals::neighbours(runs, ours, [&] { return bareOnce(file, bareSql); }, before,
                                              runs > 3 ? benchgoals::PairOrder::Alternating : benchgoals::PairOrder::OursFirst),
                       limit);
}

// The children of the memory goals, each in a process of its own on the dossier of `connection`:
// the general ledger of every account over both years as the window loads it (its postings
// counted), and as printed, every page laid out (its pages counted).
int ledgerMemory(const QString& connection)
{
    db::Connection c(connection);
    reports::LedgerRequest r{"01-2023", "12-2024", "1", "9"};
    return benchgoals::answerPeak(reports::loadLedger(c, r, 6).postingCount());
}

int printMemory(const QString& connection)
{
    db::Connection c(connection);
    reports::LedgerRequest r{"01-2023", "12-2024", "1", "9"};
    const reports::PostingFilter f = reports::ledgerFilter(c, r, 6);
    report::Report printout(reportdefs::crGrootboek({false, false, 6}));
    printout.setRows(reports::ledgerPrintRows(c, f, false));
    const report::Document pages = printout.render();
    qint64 items = 0;
    pages.forEachPage([&](int, const report::Page& p) { items += p.items.size(); });
    if (items == 0)
        return 1;
    return benchgoals::answerPeak(pages.pageCount());
}

// The sales journal's printout of 2023, every page laid out (its pages counted); with `bare` its
// statement's rows read and dropped as they come (its rows counted).
int journalMemory(const QString& connection, bool bare)
{
    core::g.gstrMaandFormaat = QStringLiteral("MM-yyyy");
    db::Connection c(connection);
    const printouts::JournalInputs in{0, 1, 0, QDate(2023, 1, 1), QDate(2023, 12, 1)};
    if (bare) {
        printouts::JournalRange range;
        range.dagboekenID = in.mlngDagboekenID;
        range.vanMaand = in.mdteVanMaand;
        range.totMaand = in.mdteTotMaand;
        // The file engine's text calls the functions the program's connections add: read through
        // one, each row dropped as it comes.
        const printouts::Query q = printouts::JournalPrintQuery(c.dialect(), printouts::BookKind::Sales, range);
        qint64 rows = 0;
        c.forEachRow(q.sql, q.params, [&](const db::RowView&) { ++rows; });
        return rows > 0 ? benchgoals::answerPeak(rows) : 1;
    }
    const report::Document pages = printouts::BuildJournalPrint(c, in)->render();
    pages.forEachPage([](int, const report::Page&) {});
    return benchgoals::answerPeak(pages.pageCount());
}

// The floor's lines on the program's own connection, each value read as the number it is, as
// the file trial balance reads its own (no value made per column).
qint64 readLines(db::Connection& c, const char* sql = ledgerbench::kReadLines, const db::Params& params = {})
{
    qint64 rows = 0;
    double sum = 0;
    db::forEachNumberRow(c, QString::fromLatin1(sql), params, [&](const db::NumberRow& r) {
        ++rows;
        sum += r.toDouble(1) + double(r.toLong(0));
    });
    return sum == 0.5 ? 0 : rows;
}

// Ours against the floor at most `limit`: the median of `runs` ratios of the two run back to back,
// which goes first alternating (the second finds the pages the first read); a load that comes and
// goes moves a pair, not the median, where the fastest of either side is one lucky run.
bool pairedMedian(benchgoals::Goals& goals, const QByteArray& what, double limit, const std::function<void()>& ours,
             const std::function<void()>& floor, int runs = 7)
{
    return goals.ratio(what,
                       benchgoals::neighbours(runs, ours, [&] { return benchgoals::msOf(floor); }, {},
                                              benchgoals::PairOrder::Alternating),
                       limit, "floor");
}

// Pairs of the trial balance against the read of its lines.
constexpr int kReadPairs = 21;

// The trial balance against a plain read of the detail tables, on a file dossier: of both years,
// whose lines are exactly those the read gives (as one year's trial balance on books of one
// year), and of 2023 against a read of 2023's lines.
void trialBalanceAgainstTheRead(benchgoals::Goals& goals, db::Connection& c, bool analysed)
{
    // What the program's own connections left when they closed (PRAGMA optimize), or ANALYZE.
    std::printf("  (planner statistics on %lld indexes)\n",
                static_cast<long long>(c.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'")).toLong()
                                               ? c.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1")).toLong()
                                               : 0));
    if (!analysed) {
        const qint64 lines = readLines(c), counted = c.scalar(QString::fromLatin1(ledgerbench::kCountLines)).toLong();
        goals.holds("read of lines = both years' lines", lines == counted && lines > 0,
                    QStringLiteral("%1 lines, %2 counted").arg(lines).arg(counted));
    }
    // The year's lines: its parents' key ranges, and the lines read over them (counted against
    // its lines).
    const auto readYear = [&c] {
        db::Params year;
        db::Recordset rs = c.query(QString::fromLatin1(ledgerbench::kYearParents));
        for (int i = 0; i < 8; ++i)
            year << rs.value(i);
        return readLines(c, ledgerbench::kReadYearLines, year);
    };
    if (!analysed) {
        const qint64 lines = readYear(),
                     counted = c.scalar(QString::fromLatin1(ledgerbench::kCountYearLines)).toLong();
        goals.holds("read of 2023's lines = its lines", lines == counted && lines > 0,
                    QStringLiteral("%1 lines, %2 counted").arg(lines).arg(counted));
    }
    const QByteArray tag = analysed ? ", analysed" : "";
    // Both read every line once, both as numbers: the read along the parents' covering indexes,
    // the trial balance the bank and miscellaneous lines of each kind along their own (their key
    // and amount, the entries' debit or credit besides), and first the documents' rows and the
    // operations (a fifth as many rows again): 1.91x / 1.82x analysed at 1M lines at load 11-15
    // (ratios 1.4-2.4x of 7), 1.90x the read's instructions (2.42x with every kind in one pass).
    // The goal is the wanted 2x, not 1.5x that median: the lines read twice miss it. Twenty-one
    // pairs: of seven, the medians at 10M were 1.85x and 2.06x in two runs (pairs 1.58-2.43x).
    pairedMedian(goals, "trial balance 2023-2024 vs read of lines" + tag, 2, [&] { trialBalance(c, "12-2024"); },
                 [&] { readLines(c); }, kReadPairs);
    // One year of the two against a read of that year's lines, its parents' key ranges found
    // first: 1.29-1.32x (pairs 0.92-1.80x of 21). Finding those ranges is some 30 ms of the
    // read's 78 ms, so a read of half the lines made the figure only 1.84-1.92x: 1.6x, about
    // 1.2x the median, which that half read misses, and reading both years' lines for one.
    pairedMedian(goals, "trial balance 2023 vs read of its year's lines" + tag, 1.6, [&] { trialBalance(c); },
                 [&] { readYear(); }, kReadPairs);
}

// The trial balance of both years on these books against the same on the books of a tenth of the
// lines, beside the plain read's growth: ten times the lines, read once along the same indexes,
// stay within 11x (a seek per document into a file ten times larger grows 13-15x).
void trialBalanceGrowth(benchgoals::Goals& goals, db::Connection& c, db::Connection& tenth)
{
    const benchgoals::Ratio read = benchgoals::neighbours(5, [&] { readLines(c); }, [&] { return benchgoals::msOf([&] { readLines(tenth); }); },
                                                          {}, benchgoals::PairOrder::Alternating);
    std::printf("  (read of lines %.1f ms, on a tenth %.1f ms: %.2fx, ratios %.2f-%.2fx of %d)\n", read.ours, read.bare, read.ratio,
                read.lowest, read.highest, read.runs);
    pairedMedian(goals, "trial balance 2023-2024 growth vs a tenth", 11, [&] { trialBalance(c, "12-2024"); },
                 [&] { trialBalance(tenth, "12-2024"); }, 5);
}

// The printed ledger's rows of every account over both years against the window's read of the
// same postings, on one engine: both read the postings once as the engine sorts them and keep
// them alike; 1.5x leaves room for the printout's account columns, not for a second read. The
// server's timings of both move by a third from run to run (11-17 s): seven pairs there, where
// three gave 1.07x in one run and 1.58x in the next.
void printedAgainstWindow(benchgoals::Goals& goals, const QByteArray& engine, db::Connection& c)
{
    reports::LedgerRequest r{"01-2023", "12-2024", "1", "9"};
    const reports::PostingFilter f = reports::ledgerFilter(c, r, 6);
    goals.ratio(engine + " printed ledger rows vs window's read",
                benchgoals::neighbours(c.dialect().isServer() ? 7 : 3, [&] { (void)reports::ledgerPrintRows(c, f, false); },
                                       [&] {
                                           return benchgoals::msOf([&] {
                                               reports::LedgerRequest again = r;
                                               (void)reports::loadLedger(c, again, 6);
                                           });
                                       },
                                       {}, benchgoals::PairOrder::Alternating),
                1.5, "window");
}

// The trial balance's figures against the floor it is timed beside, to the cent.
void equalsTheFloor(benchgoals::Goals& goals, const QByteArray& what, db::Connection& c, reports::BalanceEngine& e)
{
    const int differ = differingAccounts(c, e, QString::fromLatin1(kBareTrialBalance));
    goals.holds(what, differ == 0, QStringLiteral("%1 accounts, %2 differ").arg(e.RsTmp.recordCount()).arg(differ));
}

// Pairs of the server trial balance against its floor: at a million lines two medians of 21 on
// one server a minute apart were 0.83x and 0.93x, and 41 narrow that; beyond, a pair takes half
// a minute.
int serverPairs = 41;

// The server trial balance of 2023 against the aggregate of the same postings by hand, its
// figures equal to that aggregate's: as the server left the copy (the tables autovacuum analyses
// analysed, the small ones such as the booking months without statistics) and once more after
// ANALYZE. `books` names the books in the figures' names.
void serverTrialBalance(benchgoals::Goals& goals, db::Connection& c, const benchgoals::Bare& aggregate, const QByteArray& books)
{
    {
        reports::BalanceEngine e = trialBalance(c);
        equalsTheFloor(goals, "server trial balance = floor" + books, c, e);
    }
    for (const bool analysed : {false, true}) {
        if (analysed)
            c.execute(QStringLiteral("ANALYZE"));
        if (!qEnvironmentVariableIsEmpty("VELORA_BENCH_PLANS")) {
            const reports::BalanceEngine e = trialBalance(c);
            for (const auto& [what, sql, params] : {std::tuple{"program", e.mstrRecordsetSource.sql, e.mstrRecordsetSource.params},
                                                    std::tuple{"floor", QString::fromLatin1(kBareTrialBalance), db::Params{}}}) {
                std::printf("plan of the server trial balance%s%s (%s):\n", books.constData(), analysed ? ", analysed" : "", what);
                for (db::Recordset rs = c.query(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ") + sql, params); !rs.eof(); rs.moveNext())
                    std::printf("  %s\n", rs.value(0).toString().toUtf8().constData());
            }
        }
        // Both join the same rows (the floor a payment line once per rule it posts under): at 1x the
        // median needs more pairs to settle.
        pairedMedian(goals, "server trial balance 2023" + books + (analysed ? ", analysed" : ""), 1, [&] { trialBalance(c); },
                     [&] { aggregate(QString::fromLatin1(kBareTrialBalance)); }, serverPairs);
    }
}

// On the server dossier: a new connection and the first page of the sales journal's documents
// against a bare libpq connection reading the same page; the trial balance (above), and the same
// with one worker printed.
void serverTimings(benchgoals::Goals& goals, const QString& connection)
{
    const QString page = QStringLiteral("SELECT M.VerkoopboekMasterID, M.Factuurnr, M.Datum, M.Bedrag, K.Naam, J.Code FROM "
                                        "VerkoopboekMaster M LEFT JOIN Klanten K ON K.KlantenID = M.KlantenID LEFT JOIN Dagboeken J "
                                        "ON J.DagboekenID = M.DagboekenID ORDER BY M.VerkoopboekMasterID LIMIT 50");
    {
        db::Connection first(connection);
        first.query(page);
    }
    db::Connection::closeIdle();
    // Each pair from no idle connection; the median of the pairs' ratios, so that a load that
    // comes and goes moves a pair and not the figure. Both pay the same handshake and the same
    // page; ours adds its settings and the statement's preparation: 0.94x at 1M lines at load 30
    // (ratios 0.41-2.86x of 21). 1.4x: a second round trip of the same size misses.
    const benchgoals::Ratio r = benchgoals::neighbours(
        21,
        [&] {
            db::Connection c(connection);
            db::Recordset rs = c.query(page);
        },
        [&] {
            PGconn* pg = nullptr;
            const double ms = benchgoals::msOf([&] {
                pg = benchgoals::bareConnect(connection);
                PQclear(PQexec(pg, "SET search_path TO \"$user\", public, dbo; SET datestyle TO 'ISO, YMD'"));
                PQclear(PQexec(pg, page.toUtf8().constData()));
            });
            PQfinish(pg);
            return ms;
        },
        [] { db::Connection::closeIdle(); }, benchgoals::PairOrder::Alternating);
    goals.ratio("server connection and first page", r, 1.4);
    db::Connection c(connection);
    printedAgainstWindow(goals, "server", c);
    const benchgoals::Bare aggregate = benchgoals::barePostgres(connection);
    serverTrialBalance(goals, c, aggregate, "");
    // What either costs without the server's parallel workers (one process reads the lines),
    // printed for the reader, not judged: a server configured so is the administrator's choice.
    const QString workers = QStringLiteral("SELECT set_config('max_parallel_workers_per_gather', '%1', false)");
    const QString byDefault = c.scalar(QStringLiteral("SHOW max_parallel_workers_per_gather")).toString();
    c.scalar(workers.arg(0));
    aggregate(workers.arg(0));
    const benchgoals::Ratio one = benchgoals::neighbours(5, [&] { trialBalance(c); },
                                                         [&] { return benchgoals::msOf([&] { aggregate(QString::fromLatin1(kBareTrialBalance)); }); },
                                                         {}, benchgoals::PairOrder::Alternating);
    std::printf("  (server trial balance 2023 with one worker: %.2fx, %.1f ms, floor %.1f ms; by default %s workers a gather)\n",
                one.ratio, one.ours, one.bare, qPrintable(byDefault));
    c.scalar(workers.arg(byDefault));
    aggregate(workers.arg(byDefault));
}

QString fileConnection(const QString& file) { return QStringLiteral("PROVIDER=SQLite; Data Source=%1;").arg(file); }

// Processes a peak is the lowest of: beyond a million lines one, laying out every page of the
// ledger of ten million taking some twenty minutes on a loaded machine.
int peakRuns = 2;

// The printed ledger's peak against the window's load of the same ledger, on one engine, and
// both against the same on the dossier of a tenth of the lines (`small`): a tenth's process is
// about 30 MiB, the 2 MiB the ledger keeps and the accounts' sums; 1.3x where the postings are
// not held. The window's load through `load`.
void printoutMemory(benchgoals::Goals& goals, const QByteArray& engine, const QString& connection, const QString& small,
                    benchgoals::Peak& load, benchgoals::Peak* journalPeak = nullptr)
{
    load = benchgoals::peakOf({QStringLiteral("--ledger-memory"), connection}, peakRuns);
    const benchgoals::Peak print = benchgoals::peakOf({QStringLiteral("--print-memory"), connection}, peakRuns);
    benchgoals::peakAtMost(goals, engine + " ledger printout, peak vs window", print, load, 2, "window");
    const benchgoals::Peak littleLoad = benchgoals::peakOf({QStringLiteral("--ledger-memory"), small}, peakRuns);
    const benchgoals::Peak littlePrint = benchgoals::peakOf({QStringLiteral("--print-memory"), small}, peakRuns);
    benchgoals::peakAtMost(goals, engine + " general ledger window, peak vs a tenth", load, littleLoad, 1.3, "a tenth");
    benchgoals::peakAtMost(goals, engine + " ledger printout, peak vs a tenth", print, littlePrint, 1.3, "a tenth");
    const benchgoals::Peak journal = benchgoals::peakOf({QStringLiteral("--journal-memory"), connection}, peakRuns);
    const benchgoals::Peak bare = benchgoals::peakOf({QStringLiteral("--journal-bare"), connection}, peakRuns);
    // Beyond the read: 7.0-7.3 MiB at 1M lines on either engine (load 10-30); 9 MiB, 1.25x, for the
    // page marks a longer printout keeps, up to its 4,096.
    benchgoals::heldAtMost(goals, engine + " sales journal printout, held beyond read", journal, bare, 9, "rows read and dropped");
    if (journalPeak)
        *journalPeak = journal;
}

} // namespace

int main(int argc, char** argv)
{
    benchgoals::runOffscreen();
    if (argc == 3 && (QByteArray(argv[1]).endsWith("-memory") || QByteArray(argv[1]) == "--journal-bare")) {
        QApplication app(argc, argv);
        const QByteArray what = argv[1];
        const QString connection = QString::fromLocal8Bit(argv[2]);
        return what == "--ledger-memory" ? ledgerMemory(connection)
             : what == "--print-memory"  ? printMemory(connection)
                                         : journalMemory(connection, what == "--journal-bare");
    }
    QApplication app(argc, argv);
    benchgoals::Goals goals;
    const auto [lines, fileOnly] = benchgoals::benchArgs(argc, argv, 1000000);
    bool serverOnly = false, timingsOnly = false;
    for (int i = 1; i < argc; ++i) {
        serverOnly = serverOnly || QByteArray(argv[i]) == "--server-only";
        timingsOnly = timingsOnly || QByteArray(argv[i]) == "--timings-only";
    }
    peakRuns = lines > 1000000 ? 1 : 2;
    serverPairs = lines > 1000000 ? 21 : 41;
    testsupport::FileDossier d;
    core::g.gintLengteRekeningnr = 6;
    core::g.gintBoekjaar = 2024;
    const QString file = d.file("Velora.mdb");
    ledgerbench::generateOrReuse(file, lines, testsupport::templatePath());
    core::g.garrBoekmaanden = context(*std::make_unique<db::Connection>(core::g.gstrConnection)).boekmaanden;
    std::printf("%lld journal lines\n", static_cast<long long>(lines));

    // Memory first, before this process's own runs warm the file's pages.
    const QString small = d.file("Small.mdb");
    {
        testsupport::copyTemplate(small);
        ledgerbench::generateOrReuse(small, lines / 10, testsupport::templatePath());
        benchgoals::Peak big, journal;
        if (timingsOnly) {
        } else if (serverOnly) {
            big = benchgoals::peakOf({QStringLiteral("--ledger-memory"), fileConnection(file)}, peakRuns);
        } else {
            printoutMemory(goals, "file", fileConnection(file), fileConnection(small), big, &journal);
            const benchgoals::Peak littleJournal = benchgoals::peakOf({QStringLiteral("--journal-memory"), fileConnection(small)}, peakRuns);
            benchgoals::peakAtMost(goals, "sales journal printout, peak vs a tenth", journal, littleJournal, 1.25, "a tenth");
        }
        // The same books on a server dossier: read as they come there too.
        if (!fileOnly) {
            testsupport::ServerDossier s(QStringLiteral("velora_bench_ledger"), false);
            testsupport::ServerDossier tenth(QStringLiteral("velora_bench_ledger_tenth"), false);
            {
                db::Connection pg(s.connectionString());
                const double ms =
                    benchgoals::msOf([&] { benchgoals::copyToServer(file, pg, {}, benchgoals::Statistics::AsAutovacuumLeaves); });
                std::printf("server dossier copied in %.0f ms\n", ms);
                db::Connection pgTenth(tenth.connectionString());
                benchgoals::copyToServer(small, pgTenth);
            }
            if (!timingsOnly) {
                benchgoals::Peak server;
                printoutMemory(goals, "server", s.connectionString(), tenth.connectionString(), server);
                benchgoals::peakAtMost(goals, "server ledger, peak vs file dossier", server, big, 1.25, "file");
            }
            serverTimings(goals, s.connectionString());
            // Books of one year, whose year is every line of the tables.
            {
                const QString one = d.file("OneYear.mdb");
                testsupport::copyTemplate(one);
                ledgerbench::generateOneYear(one, lines, testsupport::templatePath());
                testsupport::ServerDossier oneYear(QStringLiteral("velora_bench_ledger_one_year"), false);
                db::Connection pg(oneYear.connectionString());
                benchgoals::copyToServer(one, pg, {}, benchgoals::Statistics::AsAutovacuumLeaves);
                serverTrialBalance(goals, pg, benchgoals::barePostgres(oneYear.connectionString()), ", one year");
            }
            db::Connection::closeIdle();
            testsupport::stopPgServer();
        }
    }

    for (int pass = 0; pass < (serverOnly ? 0 : 2); ++pass) {
        if (pass == 1) {
            Bulk b(file);
            b.exec("ANALYZE");
            b.exec("PRAGMA optimize");
            std::printf("after ANALYZE\n");
        }
        const bool analysed = pass == 1;
        db::Connection c(core::g.gstrConnection);
        // Against the aggregate by hand, the server's floor: on a file it joins every line to its
        // parent and month, which the program's reads along the covering indexes do not, so the
        // file's own floor is the plain read below. Here it keeps the file engine off the
        // aggregate's road: 0.20-0.24x at 1M and 10M lines (load 3-21); 0.36x, 1.5x that.
        compare(goals, analysed ? "trial balance 2023, analysed" : "trial balance 2023", 0.36, [&] { trialBalance(c); }, file,
                kBareTrialBalance);
        trialBalanceAgainstTheRead(goals, c, analysed);
        if (!analysed) {
            printedAgainstWindow(goals, "file", c);
            db::Connection tenth(fileConnection(small));
            trialBalanceGrowth(goals, c, tenth);
        }
        {
            reports::BalanceEngine e = trialBalance(c);
            const int differ = differingAccounts(c, e, e.mstrRecordsetSource.sql, e.mstrRecordsetSource.params);
            goals.holds(analysed ? "trial balance = branch sums, analysed" : "trial balance = branch sums", differ == 0,
                        QStringLiteral("%1 accounts, %2 differ").arg(e.RsTmp.recordCount()).arg(differ));
            equalsTheFloor(goals, analysed ? "trial balance = floor, analysed" : "trial balance = floor", c, e);
        }
        // 1.15-1.18x at 1M lines (load 11-21); 1.8x, where the same work done twice misses.
        compare(goals, analysed ? "ledger of 610100, analysed" : "ledger of 610100", 1.8, [&] {
            reports::LedgerRequest r{"01-2023", "12-2023", "610100", "610100"};
            reports::loadLedger(c, r, 6);
        }, file, kBareAccount);
        // The customers' account's postings come from the months' sales documents and the
        // months' statements and entries (each line looked up in its document), eleven branches
        // merged in the ledger's order where the floor sorts its three: at 1M lines the branches
        // that give rows cost about 95, 180 and 150 ms, their merge some 120 ms more and the
        // ledger's keeping of the rows 60 ms, against the floor's 335 ms (a read of only the
        // lines that settle a sale, along their partial indexes, was no faster); 1.65x and 1.83x
        // analysed. The wanted 2x, where the rows read twice miss; fifteen pairs, the medians of
        // three having flipped (1.97-2.55x).
        qint64 customers = 0;
        compare(goals, analysed ? "ledger of 400000, analysed" : "ledger of 400000", 2, [&] {
            reports::LedgerRequest r{"01-2023", "12-2023", "400000", "400000"};
            customers = reports::loadLedger(c, r, 6).postingCount();
        }, file, kBareCustomers, {}, 15);
        std::printf("  (%lld postings on 400000)\n", static_cast<long long>(customers));
        // Against the year's lines summed per account by the bench itself (the reports bench holds
        // those sums equal to the program's to the cent): the aggregate by hand joins and groups
        // every line, which the program beat by 3x. 1.07-1.13x in the reports bench; 1.5x.
        const benchgoals::YearLineSums lineSums(file);
        goals.ratio(analysed ? "concise profit and loss, analysed" : "concise profit and loss",
                    benchgoals::neighbours(3, [&] {
                        reports::conciseProfitLoss(reports::profitLossSums(c, {QDate(2023, 1, 1), QDate(2023, 12, 1), 0}), 0, 0, 2);
                    }, [&] { return benchgoals::msOf([&] { (void)lineSums("6", "799999999"); }); }),
                    1.5, "line sums");
        // The opening balance and its entry: 1.00-1.11x and 1.06-1.09x at 1M lines (load 11-21);
        // 1.5x and 1.6x, where the same work done twice misses.
        compare(goals, analysed ? "opening balance 2024, analysed" : "opening balance 2024", 1.5,
                [&] { reports::computeBeginBalans(c, 2024); }, file, kBareYear);
        // The opening entry of 2024 from those rows, saved by the miscellaneous journal's posting.
        const auto noEntry = [&] { c.execute(QStringLiteral("DELETE FROM DiversDagboekMaster WHERE Volgnr = 0")); };
        int refused = 0;
        compare(goals, analysed ? "opening balance + entry, analysed" : "opening balance + entry", 1.6, [&] {
            const reports::BeginBalans bb = reports::computeBeginBalans(c, 2024);
            QVector<misc::BeginBalansRij> rows;
            db::Recordset rs = bb.rows;
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                rows.push_back({rs["RekeningenID"], rs["Rekeningnr"].toString(), rs["Omschrijving"].toString(), rs["Saldo"]});
            misc::Entry e;
            e.dagboekenID = 3;
            e.volgnr = QStringLiteral("0");
            e.datum = QStringLiteral("01-01-2024");
            e.boekmaand = QDate(2024, 1, 1);
            misc::AddOpeningLines(e.lines, rows, 2024, 2);
            const misc::SaveResult r = misc::SaveEntry(context(c), e, misc::LookUpJournalIds(c));
            if (r.outcome != misc::Outcome::Saved) {
                ++refused;
                for (const auto& m : r.meldingen)
                    std::printf("  refused: %s\n", qPrintable(m.text));
            }
        }, file, kBareYear, noEntry);
        goals.holds(analysed ? "opening entry saved, analysed" : "opening entry saved", refused == 0,
                    QStringLiteral("%1 of 3 refused").arg(refused));
    }
    return goals.exit();
}
