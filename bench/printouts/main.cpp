// The bank and miscellaneous journal printouts on 100,000 lines of each, in one run: each
// printout's query through the program's record set against a bare sqlite3 step loop over
// the same statement, each centralisation against a bare SUM ... GROUP BY over the same
// lines (selected through the same joins and range), each within its goal (beside it), and laying out all printout lines at most
// 12x the time of a tenth of them: laying out is linear in the lines, 10x, page by page, each page
// laid out again from its mark and only 2 MiB of the rows kept, the rest in a file; 12x is that
// with the margin of a larger file and a busy machine, where a step that grows with the lines
// before it is 100x. The queries are timed on the dossier as built and after ANALYZE. Each figure
// is the median of the ratios of paired timings, the two sides in turn, with their spreads.
// The bank and miscellaneous printouts' peak memory, every page laid out, within its goal above that
// of a bare read of the same statement in a process of the same kind (benchgoals::heldAtMost), and
// the year's at most 1.25x
// January's (a printout keeps 2 MiB of its rows and one page, the rest waits in a file: flat
// with the books but for those 2 MiB and the pages' marks), on the file dossier and (unless
// --file-only) on a server dossier of the same books.
// With the account printouts of Accounts.h when it is there.
// Usage: bench_printouts [lines per journal, default 100000] [sales documents of the account printouts] [--file-only];
// the dossiers are made once and kept (bench/ledger/Generator.h, VELORA_BENCH_CACHE).
// bench_printouts --books N [--jobs K] [--kinds a,b] [--file-only]: every journal printout's (or
// those named) peak on the ledger bench's books of N lines against a tenth of them instead
// (Books.h), K children at a time (4).
#include "Books.h"
#include "bench/ledger/Generator.h"
#include "bench/support/Bare.h"
#include "bench/support/Goals.h"
#include "bench/support/Memory.h"
#include "bench/support/ServerCopy.h"
#include "bench/support/Spread.h"
#include "bench/support/Timing.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "journals/printouts/Build.h"
#include "journals/printouts/Queries.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "tests/support/DossierFixture.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#if __has_include("Accounts.h")
#include "Accounts.h"
#endif

namespace {

// The thread's processor time: the wall clock of a shared machine also counts the time other
// processes held the processor.
using benchgoals::cpuMsOf;

// A handle for the bare reads; the caller finalises what it prepares.
struct Bulk {
    sqlite3* db = nullptr;
    explicit Bulk(const QString& file) { sqlite3_open(file.toUtf8().constData(), &db); }
    ~Bulk() { sqlite3_close(db); }
    void exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3_stmt* prep(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        return s;
    }
};

// The books: `lines` bank lines on accounts, 50 to a statement, and as many miscellaneous lines,
// two to an entry, over 2024.
void generate(const QString& file, int lines)
{
    ledgerbench::Bulk b(file);
    ledgerbench::withoutIndexes(b, [&] {
        b.exec("BEGIN");
        const QVector<qint64> months = ledgerbench::writeYear(b, 2024);
        const qint64 bank = b.run(b.prep("INSERT INTO Dagboeken (Code, RekeningenID) VALUES ('BNK', 18)"), {});
        auto st = b.prep("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum, Dagsaldo) VALUES (?, ?, ?, ?, 0)");
        auto op = b.prep("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, ?)");
        auto ln = b.prep("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Categorie, Bedrag, Datum, RekeningenID, Info, Openstaand) "
                         "VALUES (?, 'R', ?, ?, ?, 'lijn', 0)");
        auto entry = b.prep("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) VALUES (3, ?, ?, ?)");
        auto misc = b.prep("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Debet_Credit, Bedrag, RekeningenID) "
                           "VALUES (?, 'R', ?, ?, ?)");
        const int accounts[] = {21, 25, 12, 5};
        qint64 s = 0, e = 0;
        for (int i = 0; i < lines; ++i) {
            const QDate d = QDate(2024, 1, 1).addDays(int(qint64(i) * 360 / lines));
            const QString dt = d.toString("yyyy-MM-dd");
            if (i % 50 == 0)
                s = b.run(st, {bank, months[d.month() - 1], i / 50, dt});
            const double amount = (i % 7) * 10.0 + 1;
            const qint64 o = b.run(op, {s, amount});
            b.run(ln, {o, amount, dt, accounts[i % 4]});
            if (i % 2 == 0)
                e = b.run(entry, {months[d.month() - 1], dt, i / 2 + 1});
            b.run(misc, {e, QString(i % 2 ? "C" : "D"), amount, accounts[i % 4]});
        }
        b.exec("COMMIT");
    });
}

qint32 bankJournal(db::Connection& c)
{
    return qint32(c.scalar(QStringLiteral("SELECT DagboekenID FROM Dagboeken WHERE Code = 'BNK'")).toLong());
}

// The queries' and the layout's times: seven pairs of timings of the thread's processor time,
// each at least 50 ms of work, with their spread; the two sides of a ratio timed in turn.
benchgoals::Beside timedBeside(const std::function<void()>& ours, const std::function<void()>& bare)
{
    return benchgoals::spreadsBeside(7, ours, bare, cpuMsOf, 50);
}

// A bare step loop over a statement with bound values, reading every column.
void bare(Bulk& b, const printouts::Query& q)
{
    sqlite3_stmt* s = b.prep(q.sql.toUtf8().constData());
    int i = 1;
    for (const db::Value& v : q.params) {
        const QByteArray t = v.toString().toUtf8();
        if (v.type() == db::Value::Type::Int)
            sqlite3_bind_int64(s, i, v.toLong());
        else
            sqlite3_bind_text(s, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        ++i;
    }
    while (sqlite3_step(s) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            (void)sqlite3_column_value(s, c);
    sqlite3_finalize(s);
}

// With VELORA_BENCH_PLANS set: the plan of a query as the program's connection and as a bare
// handle see it, to tell a slow plan from a slow reading of the rows.
void plans(const QString& file, db::Connection& c, const char* what, const printouts::Query& q)
{
    if (qEnvironmentVariableIsEmpty("VELORA_BENCH_PLANS"))
        return;
    std::printf("plan of %s (program):\n", what);
    for (db::Recordset rs = c.query(QStringLiteral("EXPLAIN QUERY PLAN ") + q.sql, q.params); !rs.eof(); rs.moveNext())
        std::printf("  %s\n", rs.value(3).toString().toUtf8().constData());
    Bulk b(file);
    std::printf("plan of %s (bare):\n", what);
    sqlite3_stmt* s = b.prep(("EXPLAIN QUERY PLAN " + q.sql).toUtf8().constData());
    while (sqlite3_step(s) == SQLITE_ROW)
        std::printf("  %s\n", reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
    sqlite3_finalize(s);
}

// The journal printouts whose memory is measured: the bank journal's of the year and the
// miscellaneous journal's by month.
printouts::Query printoutQuery(db::Connection& c, const QByteArray& kind)
{
    if (kind == "bank")
        return printouts::FinancialPrintQuery(c.dialect(), {bankJournal(c), QDate(2024, 1, 1), QDate(2024, 12, 31)});
    printouts::JournalRange months;
    months.dagboekenID = 3;
    months.vanMaand = QDate(2024, 1, 1);
    months.totMaand = QDate(2024, 12, 1);
    return printouts::MiscPrintQuery(c.dialect(), months);
}

// A child of the memory goals: the printout built and every page laid out (its pages counted).
int printMemory(const QString& connection, const QByteArray& kind)
{
    db::Connection c(connection);
    // "-month": January alone.
    const bool month = kind.endsWith("-month");
    const std::shared_ptr<report::Report> r =
        kind.startsWith("bank")
            ? printouts::BuildFinancialPrint(c, {bankJournal(c), QDate(2024, 1, 1), month ? QDate(2024, 1, 31) : QDate(2024, 12, 31)})
            : printouts::BuildMiscPrint(c, {3, 0, QDate(2024, 1, 1), month ? QDate(2024, 1, 1) : QDate(2024, 12, 1)});
    const report::Document pages = r->render();
    qint64 items = 0;
    pages.forEachPage([&](int, const report::Page& p) { items += p.items.size(); });
    return items > 0 ? benchgoals::answerPeak(pages.pageCount()) : 1;
}

// The floor: the same statement's rows read and dropped on a bare handle, in a process like the
// printout's (its rows counted).
int bareMemory(const QString& connection, const QByteArray& kind)
{
    printouts::Query q;
    {
        db::Connection c(connection);
        q = printoutQuery(c, kind);
    }
    const qint64 rows = benchgoals::bareRead(connection, q.sql, q.params);
    return rows > 0 ? benchgoals::answerPeak(rows) : 1;
}

// Each journal printout's peak memory against its floor's, on the dossier of `connection`.
void printoutMemory(benchgoals::Goals& goals, const QByteArray& engine, const QString& connection)
{
    // Beyond the bare read: the bank printout 6.7 MiB on the file and 7.4 MiB on the server, the
    // miscellaneous one 5.1-5.6 and 6.7-6.9 MiB (load 5-30); with its rows kept twice the file's
    // 8.6 and 7.0 MiB.
    const bool server = engine == "server";
    for (const char* kind : {"bank", "misc"}) {
        const bool bank = QByteArray(kind) == "bank";
        const double limit = bank ? (server ? 8.8 : 8.0) : (server ? 8.2 : 6.8);
        const benchgoals::Peak print = benchgoals::peakOf({QStringLiteral("--print-memory"), connection, QLatin1String(kind)});
        const benchgoals::Peak floor = benchgoals::peakOf({QStringLiteral("--bare-memory"), connection, QLatin1String(kind)});
        const QByteArray what = engine + (QByteArray(kind) == "bank" ? " bank printout" : " miscellaneous printout");
        benchgoals::heldAtMost(goals, what + ", held beyond bare", print, floor, limit, "bare read");
        const benchgoals::Peak month =
            benchgoals::peakOf({QStringLiteral("--print-memory"), connection, QLatin1String(kind) + QStringLiteral("-month")});
        benchgoals::peakAtMost(goals, what + ", year vs January", print, month, 1.25, "January");
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchgoals::runOffscreen();
    QApplication app(argc, argv);
    core::g.gstrMaandFormaat = QStringLiteral("MM-yyyy");
    core::g.gstrDatumFormaat = QStringLiteral("dd-MM-yyyy");
    core::g.gintBoekjaar = 2024;
#if __has_include("Accounts.h")
    if (argc == 4 && (QByteArray(argv[1]) == "--account-memory" || QByteArray(argv[1]) == "--account-bare"))
        return accountsbench::printoutMemory(QString::fromLocal8Bit(argv[2]), argv[3], QByteArray(argv[1]) == "--account-bare");
#endif
    if (argc == 4 && QByteArray(argv[1]) == "--book-memory")
        return booksbench::printoutPeak(QString::fromLocal8Bit(argv[2]), argv[3]);
    if (argc > 2 && QByteArray(argv[1]) == "--books") {
        int jobs = 4;
        bool fileOnly = false;
        QStringList kinds;
        for (int i = 3; i < argc; ++i) {
            fileOnly = fileOnly || QByteArray(argv[i]) == "--file-only";
            if (QByteArray(argv[i]) == "--jobs" && i + 1 < argc)
                jobs = std::atoi(argv[i + 1]);
            if (QByteArray(argv[i]) == "--kinds" && i + 1 < argc)
                kinds = QString::fromLocal8Bit(argv[i + 1]).split(QLatin1Char(','), Qt::SkipEmptyParts);
        }
        return booksbench::run(QByteArray(argv[2]).toLongLong(), fileOnly, jobs, kinds);
    }
    if (argc == 4 && (QByteArray(argv[1]) == "--print-memory" || QByteArray(argv[1]) == "--bare-memory"))
        return QByteArray(argv[1]) == "--print-memory" ? printMemory(QString::fromLocal8Bit(argv[2]), argv[3])
                                                      : bareMemory(QString::fromLocal8Bit(argv[2]), argv[3]);
    benchgoals::Goals goals;
    const int lines = argc > 1 && argv[1][0] != '-' ? std::atoi(argv[1]) : 100000;
    bool fileOnly = false;
    for (int i = 1; i < argc; ++i)
        fileOnly = fileOnly || QByteArray(argv[i]) == "--file-only";
    testsupport::FileDossier dossier;
    const QString file = dossier.file(QStringLiteral("Velora.mdb"));
    ledgerbench::keptOrMade(file, lines, testsupport::templatePath(), {QStringLiteral("printouts"), 0, 1, {}},
                            [lines](const QString& into) { generate(into, lines); });
    std::printf("%d lines per journal\n", lines);
    printoutMemory(goals, "file", core::FileConnectionString(file));
    if (!fileOnly) {
        testsupport::ServerDossier s(QStringLiteral("velora_bench_printouts"), false);
        {
            db::Connection pg(s.connectionString());
            benchgoals::copyToServer(file, pg);
        }
        printoutMemory(goals, "server", s.connectionString());
        db::Connection::closeIdle();
    }
    db::Connection c = dossier.connect();
    const db::Dialect d = c.dialect();
    const printouts::DateRange year{bankJournal(c), QDate(2024, 1, 1), QDate(2024, 12, 31)};
    printouts::JournalRange months;
    months.dagboekenID = 3;
    months.vanMaand = QDate(2024, 1, 1);
    months.totMaand = QDate(2024, 12, 1);

    struct Case {
        const char* name;
        printouts::Query q;
        printouts::Query baseline;
        double goal;
    };
    // The centralisations' baselines sum the same rows, selected through the same joins and
    // range (statements of the journal in the days, entries of the journal in the months), and
    // group them as the centralisation does, a line that settles a document on its journal's
    // account; only the accounts' numbers and texts are left out.
    const printouts::Query bankSum{
        QStringLiteral("SELECT CASE FinancieelDetail.Categorie WHEN 'K' THEN JV.RekeningenID WHEN 'L' THEN JI.RekeningenID ELSE"
                       " FinancieelDetail.RekeningenID END, FinancieelMaster.Datum, SUM(FinancieelDetail.Bedrag) FROM FinancieelMaster"
                       " INNER JOIN FinancieelSubmaster ON FinancieelMaster.FinancieelMasterID = FinancieelSubmaster.FinancieelMasterID"
                       " INNER JOIN FinancieelDetail ON FinancieelSubmaster.FinancieelSubmasterID = FinancieelDetail.FinancieelSubmasterID"
                       " LEFT JOIN VerkoopboekMaster MV ON MV.VerkoopboekMasterID = FinancieelDetail.VerkoopboekMasterID"
                       " LEFT JOIN Dagboeken JV ON JV.DagboekenID = MV.DagboekenID"
                       " LEFT JOIN InkoopboekMaster MI ON MI.InkoopboekMasterID = FinancieelDetail.InkoopboekMasterID"
                       " LEFT JOIN Dagboeken JI ON JI.DagboekenID = MI.DagboekenID"
                       " WHERE FinancieelMaster.DagboekenID = ? AND FinancieelMaster.Datum >= ? AND FinancieelMaster.Datum < ?"
                       " GROUP BY 1, FinancieelMaster.Datum UNION ALL"
                       " SELECT FinancieelMaster.DagboekenID, FinancieelMaster.Datum, SUM(FinancieelSubmaster.Bedrag) FROM FinancieelMaster"
                       " INNER JOIN FinancieelSubmaster ON FinancieelMaster.FinancieelMasterID = FinancieelSubmaster.FinancieelMasterID"
                       " WHERE FinancieelMaster.DagboekenID = ? AND FinancieelMaster.Datum >= ? AND FinancieelMaster.Datum < ?"
                       " GROUP BY FinancieelMaster.DagboekenID, FinancieelMaster.Datum"),
        {bankJournal(c), QStringLiteral("2024-01-01"), QStringLiteral("2025-01-01"), bankJournal(c), QStringLiteral("2024-01-01"),
         QStringLiteral("2025-01-01")}};
    const printouts::Query miscSum{
        QStringLiteral("SELECT CASE DiversDagboekDetail.Categorie WHEN 'K' THEN JV.RekeningenID WHEN 'L' THEN JI.RekeningenID ELSE"
                       " DiversDagboekDetail.RekeningenID END, Boekmaanden.Boekmaand, SUM(DiversDagboekDetail.Bedrag) FROM DiversDagboekMaster"
                       " INNER JOIN DiversDagboekDetail ON DiversDagboekMaster.DiversDagboekMasterID = DiversDagboekDetail.DiversDagboekMasterID"
                       " INNER JOIN Boekmaanden ON DiversDagboekMaster.BoekmaandenID = Boekmaanden.BoekmaandenID"
                       " LEFT JOIN VerkoopboekMaster MV ON MV.VerkoopboekMasterID = DiversDagboekDetail.VerkoopboekMasterID"
                       " LEFT JOIN Dagboeken JV ON JV.DagboekenID = MV.DagboekenID"
                       " LEFT JOIN InkoopboekMaster MI ON MI.InkoopboekMasterID = DiversDagboekDetail.InkoopboekMasterID"
                       " LEFT JOIN Dagboeken JI ON JI.DagboekenID = MI.DagboekenID"
                       " WHERE DiversDagboekMaster.DagboekenID = ? AND Boekmaanden.Boekmaand >= ? AND Boekmaanden.Boekmaand < ?"
                       " GROUP BY 1, Boekmaanden.Boekmaand"),
        {3, QStringLiteral("2024-01-01"), QStringLiteral("2025-01-01")}};
    // The record set keeps a copy of every value where the bare loop only touches it: the queries
    // 1.42x / 1.46x analysed (bank) and 1.32x / 1.49x (miscellaneous), the centralisations 1.59x /
    // 1.47x and 1.40x / 1.55x at load 7-9 (pairs 1.06-1.88x); each goal about 1.5x the higher,
    // where the rows read twice miss.
    const Case cases[] = {
        {"bank printout query", printouts::FinancialPrintQuery(d, year), printouts::FinancialPrintQuery(d, year), 2.2},
        {"miscellaneous printout query", printouts::MiscPrintQuery(d, months), printouts::MiscPrintQuery(d, months), 2.2},
        {"bank centralisation", printouts::FinancialCentralisationQuery(d, year), bankSum, 2.4},
        {"miscellaneous centralisation", printouts::MiscCentralisationQuery(d, months), miscSum, 2.3},
    };
    // As the dossier is built, and again once ANALYZE has given the planner its statistics.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1)
            Bulk(file).exec("ANALYZE");
        std::printf("-- %s\n", pass == 0 ? "as built" : "after ANALYZE");
        db::Connection run = dossier.connect();
        for (const Case& k : cases) {
            plans(file, run, k.name, k.q);
            Bulk b(file);
            const benchgoals::Beside t = timedBeside([&] { db::Recordset rs = run.query(k.q.sql, k.q.params); },
                                                     [&] { bare(b, k.baseline); });
            benchgoals::ratioOf(goals, QByteArray(k.name) + (pass == 1 ? ", analysed" : ""), t, k.goal);
        }
    }

    // Laying out: all lines of the miscellaneous printout and a tenth of them.
    auto layout = [&](int n) {
        printouts::MiscInputs in{3, 1, {}, {}, 1, n / 2};
        std::shared_ptr<report::Report> r = printouts::BuildMiscPrint(c, in);
        return [r] {
            const report::Document d = r->render();
            d.forEachPage([](int, const report::Page&) {});
        };
    };
    benchgoals::ratioOf(goals, "layout of all lines vs a tenth", timedBeside(layout(lines), layout(lines / 10)), 12, "a tenth");
#if __has_include("Accounts.h")
    // Second argument: sales documents of the account printouts, default 100,000.
    benchAccountPrintouts(goals, argc > 2 && argv[2][0] != '-' ? std::atoi(argv[2]) : 100000, fileOnly);
#endif
    if (!fileOnly)
        testsupport::stopPgServer();
    return goals.exit();
}
