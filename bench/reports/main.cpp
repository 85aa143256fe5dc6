// The ledger reports on a dossier of many journal lines over two years and all eleven kinds,
// against bare sqlite3 queries over the same rows in the same run: the trial balance of a year
// (its per-account sums equal to the cent to the one by hand) within 2x of a plain read of that
// year's lines' account and amount, the ledger of one account within 2x of a read of its lines in
// the four journals that have lines (as many as its postings), the concise profit and loss within
// 1.5x of the year's lines summed per account by the bench itself (the same sums to the cent),
// the opening balance within 1.5x of the bare aggregate of that year; each as built and again
// after ANALYZE. Each figure the median
// of five paired ratios of the thread's processor time, the two in turn, each timing at least
// 50 ms of work, with the spreads.
// Usage: bench_reports [journal lines, default 1000000]; the dossier is made once and kept.
#include "core/Globals.h"
#include "reports/ledger/BalanceEngine.h"
#include "reports/ledger/Ledger.h"
#include "reports/profitloss/ProfitLoss.h"
#include "reports/yearend/BeginBalans.h"
#include "bench/ledger/Baselines.h"
#include "bench/ledger/Generator.h"
#include "bench/support/Goals.h"
#include "bench/support/Spread.h"
#include "bench/support/Timing.h"
#include "bench/support/YearLines.h"
#include "tests/support/DossierFixture.h"

#include <QApplication>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <sqlite3.h>

namespace {

using ledgerbench::Bulk;

// The rows of `sql` on `db`, its last column added up on the way. The handle is opened once, as
// the program's connection is: opening it and reading the schema on every run is no part of a
// floor (at 100k lines it was most of the ledger of one account's).
qint64 bare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    double sum = 0;
    qint64 rows = 0;
    for (; sqlite3_step(st) == SQLITE_ROW; ++rows)
        sum += sqlite3_column_double(st, sqlite3_column_count(st) - 1);
    sqlite3_finalize(st);
    return rows;
}

// The lines of 2023 on `db`: its parents' key ranges, and the lines read over them.
qint64 yearLines(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, ledgerbench::kYearParents, -1, &st, nullptr);
    qint64 range[8] = {};
    if (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < 8; ++i)
            range[i] = sqlite3_column_int64(st, i);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, ledgerbench::kReadYearLines, -1, &st, nullptr);
    for (int i = 0; i < 8; ++i)
        sqlite3_bind_int64(st, i + 1, range[i]);
    double sum = 0;
    qint64 rows = 0;
    for (; sqlite3_step(st) == SQLITE_ROW; ++rows)
        sum += sqlite3_column_double(st, 1);
    sqlite3_finalize(st);
    return sum == 0.5 ? 0 : rows;
}

benchgoals::Beside timed(const std::function<void()>& ours, sqlite3* db, const char* bareSql)
{
    return benchgoals::spreadsBeside(5, ours, [&] { bare(db, bareSql); }, benchgoals::cpuMsOf, 50);
}

// The cost account's lines of its year in every journal that has lines, each with its parents'
// month and date, in the ledger's order: the postings the ledger of the account reads. Its bank
// lines alone are a third of them: a floor of a third of the work, hidden at 1M lines by the
// opening of the handle.
const char* kBareAccountLines =
    "SELECT L.VerkoopboekDetailID AS ID, B.Boekmaand AS Boekmaand, M.Datum AS Datum, L.Bedrag AS Bedrag FROM VerkoopboekDetail L "
    "JOIN VerkoopboekMaster M ON M.VerkoopboekMasterID = L.VerkoopboekMasterID JOIN Boekmaanden B ON B.BoekmaandenID = "
    "M.BoekmaandenID WHERE L.RekeningenID = (SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = '610100') AND B.Boekmaand "
    "BETWEEN '2023-01-01' AND '2023-12-01' UNION ALL "
    "SELECT L.InkoopboekDetailID, B.Boekmaand, M.Datum, L.Bedrag FROM InkoopboekDetail L JOIN InkoopboekMaster M ON "
    "M.InkoopboekMasterID = L.InkoopboekMasterID JOIN Boekmaanden B ON B.BoekmaandenID = M.BoekmaandenID WHERE L.RekeningenID = "
    "(SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = '610100') AND B.Boekmaand BETWEEN '2023-01-01' AND '2023-12-01' UNION ALL "
    "SELECT L.FinancieelDetailID, B.Boekmaand, F.Datum, L.Bedrag FROM FinancieelDetail L JOIN FinancieelSubmaster S ON "
    "S.FinancieelSubmasterID = L.FinancieelSubmasterID JOIN FinancieelMaster F ON F.FinancieelMasterID = S.FinancieelMasterID JOIN "
    "Boekmaanden B ON B.BoekmaandenID = F.BoekmaandenID WHERE L.RekeningenID = (SELECT RekeningenID FROM Rekeningen WHERE "
    "Rekeningnr = '610100') AND B.Boekmaand BETWEEN '2023-01-01' AND '2023-12-01' UNION ALL "
    "SELECT L.DiversDagboekDetailID, B.Boekmaand, D.Datum, L.Bedrag FROM DiversDagboekDetail L JOIN DiversDagboekMaster D ON "
    "D.DiversDagboekMasterID = L.DiversDagboekMasterID JOIN Boekmaanden B ON B.BoekmaandenID = D.BoekmaandenID WHERE L.RekeningenID = "
    "(SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = '610100') AND B.Boekmaand BETWEEN '2023-01-01' AND '2023-12-01' "
    "ORDER BY 2, 3, 1";

} // namespace

int main(int argc, char** argv)
{
    benchgoals::runOffscreen();
    QApplication app(argc, argv);
    benchgoals::Goals goals;
    const qint64 lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 1000000;
    testsupport::FileDossier d;
    core::g.gintLengteRekeningnr = 6;
    core::g.gintBoekjaar = 2024;
    const QString file = d.file("Velora.mdb");
    ledgerbench::generateOrReuse(file, lines, testsupport::templatePath());
    std::printf("%lld journal lines\n", static_cast<long long>(lines));
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            Bulk b(file);
            b.exec("ANALYZE");
            b.exec("PRAGMA optimize");
            std::printf("after ANALYZE\n");
        }
        const char* tag = pass == 1 ? ", analysed" : "";
        db::Connection c(core::g.gstrConnection);
        sqlite3* opened = nullptr;
        sqlite3_open_v2(file.toUtf8().constData(), &opened, SQLITE_OPEN_READONLY, nullptr);
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> h(opened, sqlite3_close);
        const char* year = ledgerbench::kBareYear;
        reports::BalanceEngine balance = ledgerbench::trialBalance(c);
        const int differ = ledgerbench::differingAccounts(c, balance, QString::fromLatin1(ledgerbench::kBareTrialBalance));
        goals.holds(QByteArray("trial balance 2023 equals the one by hand") + tag, differ == 0,
                    QStringLiteral("%1 accounts, %2 differ").arg(balance.RsTmp.recordCount()).arg(differ));
        // Against a plain read of the year's lines' account and amount (bare, on a handle of its
        // own, the year's parents' key ranges found first; against both years' lines it was
        // 1.14-1.40x, which a trial balance reading both years would pass): the trial balance reads
        // them with their parents' keys, the documents' and operations' own rows, and turns each
        // value into the program's; the ledger bench's same figure 1.35-1.41x at 1M and 10M lines
        // (load 5-35). 2x, about 1.5x, where reading both years' lines for one misses.
        {
            qint64 rows = 0;
            benchgoals::ratioOf(goals, QByteArray("trial balance 2023 vs read of its year's lines") + tag,
                                benchgoals::spreadsBeside(5, [&] { ledgerbench::trialBalance(c); }, [&] { rows = yearLines(h.get()); },
                                                          benchgoals::cpuMsOf, 50),
                                2, "read of lines");
            if (pass == 0)
                goals.holds("read of 2023's lines = its lines", rows == c.scalar(QString::fromLatin1(ledgerbench::kCountYearLines)).toLong(),
                            QStringLiteral("%1 lines").arg(rows));
        }
        // Against a read of all its lines: 1.40x at 1M and 1.47x at 10M lines at load 15-30; 2x,
        // where the same work done twice misses.
        int postings = 0;
        benchgoals::ratioOf(goals, QByteArray("ledger of 610100") + tag, timed([&] {
                                reports::LedgerRequest r{"01-2023", "12-2023", "610100", "610100"};
                                postings = reports::loadLedger(c, r, 6).postingCount();
                            }, h.get(), kBareAccountLines),
                            2);
        const qint64 floorRows = bare(h.get(), kBareAccountLines);
        goals.holds(QByteArray("ledger of 610100 reads its floor's lines") + tag, postings == floorRows,
                    QStringLiteral("%1 postings, floor %2 lines").arg(postings).arg(floorRows));
        // Against the year's lines of classes 6 and 7 summed per account by the bench itself (the
        // same sums to the cent; the engine's join and grouping of every line of the year was a
        // floor the program beat by 2.2x): 1.03-1.05x at 1M lines at load 12-15; 1.5x, where the
        // same work done twice misses.
        const benchgoals::YearLineSums lineSums(file);
        const reports::ProfitLossRequest plYear{QDate(2023, 1, 1), QDate(2023, 12, 1), 0};
        {
            const std::vector<benchgoals::AccountTotal> floorSums = lineSums("6", "799999999");
            const db::Recordset rows = reports::profitLossSums(c, plYear);
            const int differ = benchgoals::differingTotals(rows, floorSums);
            goals.holds(QByteArray("concise profit and loss sums as its floor's") + tag, differ == 0 && !floorSums.empty(),
                        QStringLiteral("%1 accounts, floor %2, %3 differ").arg(rows.recordCount()).arg(floorSums.size()).arg(differ));
        }
        benchgoals::ratioOf(goals, QByteArray("concise profit and loss") + tag,
                            benchgoals::spreadsBeside(
                                5, [&] { reports::conciseProfitLoss(reports::profitLossSums(c, plYear), 0, 0, 2); },
                                [&] { (void)lineSums("6", "799999999"); }, benchgoals::cpuMsOf, 50),
                            1.5, "line sums");
        // The same aggregate as its floor: 0.96-1.05x at 1M and 10M lines (load 7-24); 1.5x, where
        // the same work done twice misses.
        benchgoals::ratioOf(goals, QByteArray("opening balance 2024") + tag,
                            timed([&] { reports::computeBeginBalans(c, 2024); }, h.get(), year), 1.5);
    }
    return goals.exit();
}
