// The monthly turnovers of a year on a dossier of many journal lines, against the bare
// SUM ... GROUP BY per account and month over the same lines in the same run (goal: within
// 2.1x); as built and again after ANALYZE. With the customer turnover list (goal: within 1.5x of
// its bare sum read in the list's join order). Each figure the median of five paired ratios of
// the thread's processor time, the two in turn, each timing at least 50 ms of work, with the
// spreads. Usage: bench_analyses [journal lines, default 1000000];
// the dossier is made once and kept (bench/ledger/Generator.h).
#include "bench/ledger/Generator.h"
#include "bench/support/Goals.h"
#include "bench/support/Spread.h"
#include "bench/support/Timing.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "reports/analysis/Turnovers.h"
#include "reports/ledger/PostingQuery.h"
#include "tests/support/DossierFixture.h"

#if __has_include("Turnover.h")
#include "Turnover.h"
#define VELORA_BENCH_TURNOVER 1
#endif

#include <QApplication>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace {

// On a handle opened once, as the program's connection is.
void bare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    double sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        sum += sqlite3_column_double(st, 2);
    sqlite3_finalize(st);
}

// The lines the monthly turnovers read: sales and purchase lines, the general-account lines of
// bank and miscellaneous entries, of the year's months, summed per account and month.
const char* kBareMonths =
    "SELECT RekeningenID, Boekmaand, SUM(Bedrag) FROM (SELECT L.RekeningenID, B.Boekmaand, L.Bedrag FROM VerkoopboekDetail L "
    "JOIN VerkoopboekMaster M ON M.VerkoopboekMasterID = L.VerkoopboekMasterID JOIN Boekmaanden B ON B.BoekmaandenID = "
    "M.BoekmaandenID WHERE B.Boekmaand BETWEEN '2023-01-01' AND '2023-12-01' UNION ALL SELECT L.RekeningenID, B.Boekmaand, "
    "L.Bedrag FROM InkoopboekDetail L JOIN InkoopboekMaster M ON M.InkoopboekMasterID = L.InkoopboekMasterID JOIN Boekmaanden B "
    "ON B.BoekmaandenID = M.BoekmaandenID WHERE B.Boekmaand BETWEEN '2023-01-01' AND '2023-12-01' UNION ALL SELECT "
    "L.RekeningenID, B.Boekmaand, L.Bedrag FROM FinancieelDetail L JOIN FinancieelSubmaster S ON S.FinancieelSubmasterID = "
    "L.FinancieelSubmasterID JOIN FinancieelMaster F ON F.FinancieelMasterID = S.FinancieelMasterID JOIN Boekmaanden B ON "
    "B.BoekmaandenID = F.BoekmaandenID WHERE L.RekeningenID IS NOT NULL AND B.Boekmaand BETWEEN '2023-01-01' AND '2023-12-01' "
    "UNION ALL SELECT L.RekeningenID, B.Boekmaand, L.Bedrag FROM DiversDagboekDetail L JOIN DiversDagboekMaster D ON "
    "D.DiversDagboekMasterID = L.DiversDagboekMasterID JOIN Boekmaanden B ON B.BoekmaandenID = D.BoekmaandenID WHERE "
    "L.RekeningenID IS NOT NULL AND B.Boekmaand BETWEEN '2023-01-01' AND '2023-12-01') GROUP BY RekeningenID, Boekmaand";

} // namespace

int main(int argc, char** argv)
{
    benchgoals::runOffscreen();
    QApplication app(argc, argv);
    benchgoals::Goals goals;
    const qint64 lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 1000000;
    testsupport::FileDossier d;
    core::g.gintLengteRekeningnr = 6;
    core::g.gintBoekjaar = 2023;
    const QString file = d.file("Velora.mdb");
    ledgerbench::generateOrReuse(file, lines, testsupport::templatePath());
    std::printf("%lld journal lines\n", static_cast<long long>(lines));
    const reports::analysis::TurnoverRanges ranges =
        reports::analysis::paddedRanges(reports::analysis::defaultRanges(6), 6);
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            ledgerbench::Bulk b(file);
            b.exec("ANALYZE");
            b.exec("PRAGMA optimize");
            std::printf("after ANALYZE\n");
        }
        db::Connection c(core::g.gstrConnection);
        sqlite3* opened = nullptr;
        sqlite3_open_v2(file.toUtf8().constData(), &opened, SQLITE_OPEN_READONLY, nullptr);
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> h(opened, sqlite3_close);
        double omzet = 0;
        const benchgoals::Beside t = benchgoals::spreadsBeside(
            5,
            [&] {
                // the lowest year: no previous year, so exactly the bare query's lines are read
                const reports::analysis::MonthTurnovers m = reports::analysis::computeMonthTurnovers(c, 2023, ranges, 6);
                omzet = m.months.rows.isEmpty() ? 0 : m.months.rows[0][1].toDouble();
            },
            [&] { bare(h.get(), kBareMonths); }, benchgoals::cpuMsOf, 50);
        // The same lines summed per account and month on either side: 1.43x at 1M lines at load
        // 13 (1.37-1.57x at load 35, 1.15-1.24x at 10M); 2.1x, where the same work done twice
        // misses.
        benchgoals::ratioOf(goals, pass == 1 ? "monthly turnovers 2023, analysed" : "monthly turnovers 2023", t, 2.1);
        std::printf("  turnover 01-2023 %.2f\n", omzet);
#ifdef VELORA_BENCH_TURNOVER
        benchTurnoverList(goals, c, 2023, pass == 1 ? "turnover list 2023, analysed" : "turnover list 2023");
#endif
    }
    return goals.exit();
}
