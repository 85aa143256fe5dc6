// The ledger reports on a dossier of many journal lines over two years and all eleven kinds,
// against bare sqlite3 queries over the same rows in the same run: the trial balance of a year,
// the ledger of one account and the concise profit and loss each within 3x, the opening balance
// within 3x of the bare aggregate of that year; each as built and again after ANALYZE.
// Usage: bench_reports [journal lines, default 1000000]. Run offscreen.
#include "core/Globals.h"
#include "reports/ledger/BalanceEngine.h"
#include "reports/ledger/Ledger.h"
#include "reports/profitloss/ProfitLoss.h"
#include "reports/yearend/BeginBalans.h"
#include "bench/ledger/Generator.h"
#include "tests/support/DossierFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>
#include <random>
#include <sqlite3.h>

namespace {

using ledgerbench::Bulk;
using ledgerbench::generate;

double bare(const QString& file, const char* sql)
{
    QElapsedTimer t;
    t.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    double sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        sum += sqlite3_column_double(st, sqlite3_column_count(st) - 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return t.nsecsElapsed() / 1e6;
}

double timed(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// Every line of a year, summed per account: what the trial balance cannot beat.
const char* kBareYear =
    "SELECT RekeningenID, SUM(Bedrag) FROM (SELECT L.RekeningenID, L.Bedrag FROM VerkoopboekDetail L JOIN VerkoopboekMaster M "
    "ON M.VerkoopboekMasterID = L.VerkoopboekMasterID JOIN Boekmaanden B ON B.BoekmaandenID = M.BoekmaandenID WHERE B.Boekmaand "
    "BETWEEN '2023-01-01' AND '2023-12-01' UNION ALL SELECT L.RekeningenID, L.Bedrag FROM InkoopboekDetail L JOIN InkoopboekMaster M "
    "ON M.InkoopboekMasterID = L.InkoopboekMasterID JOIN Boekmaanden B ON B.BoekmaandenID = M.BoekmaandenID WHERE B.Boekmaand "
    "BETWEEN '2023-01-01' AND '2023-12-01' UNION ALL SELECT L.RekeningenID, L.Bedrag FROM FinancieelDetail L JOIN FinancieelSubmaster S "
    "ON S.FinancieelSubmasterID = L.FinancieelSubmasterID JOIN FinancieelMaster F ON F.FinancieelMasterID = S.FinancieelMasterID "
    "JOIN Boekmaanden B ON B.BoekmaandenID = F.BoekmaandenID WHERE B.Boekmaand BETWEEN '2023-01-01' AND '2023-12-01' UNION ALL "
    "SELECT L.RekeningenID, L.Bedrag FROM DiversDagboekDetail L JOIN DiversDagboekMaster D ON D.DiversDagboekMasterID = "
    "L.DiversDagboekMasterID JOIN Boekmaanden B ON B.BoekmaandenID = D.BoekmaandenID WHERE B.Boekmaand BETWEEN '2023-01-01' AND "
    "'2023-12-01') GROUP BY RekeningenID";
const char* kBareAccount =
    "SELECT L.FinancieelDetailID, F.Datum, L.Bedrag FROM FinancieelDetail L JOIN FinancieelSubmaster S ON S.FinancieelSubmasterID = "
    "L.FinancieelSubmasterID JOIN FinancieelMaster F ON F.FinancieelMasterID = S.FinancieelMasterID JOIN Boekmaanden B ON "
    "B.BoekmaandenID = F.BoekmaandenID WHERE L.RekeningenID = (SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = '610100') "
    "AND B.Boekmaand BETWEEN '2023-01-01' AND '2023-12-01' ORDER BY F.Datum";

bool report(const char* what, double ours, double bareMs)
{
    const bool ok = ours <= 3 * bareMs;
    std::printf("%-28s %9.1f ms   bare %9.1f ms   %5.2fx  %s\n", what, ours, bareMs, ours / bareMs, ok ? "ok" : "TOO SLOW");
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const qint64 lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 1000000;
    testsupport::FileDossier d;
    core::g.gintLengteRekeningnr = 6;
    core::g.gintBoekjaar = 2024;
    const QString file = d.file("Velora.mdb");
    generate(file, lines);
    std::printf("%lld journal lines\n", static_cast<long long>(lines));
    bool ok = true;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            Bulk b(file);
            b.exec("ANALYZE");
            b.exec("PRAGMA optimize");
            std::printf("after ANALYZE\n");
        }
        db::Connection c(core::g.gstrConnection);
        if (qEnvironmentVariableIsSet("VELORA_BENCH_PLAN")) {
            reports::BalanceEngine e;
            e.mstrVanMaand = "01-2023";
            e.mstrTotMaand = "12-2023";
            e.mstrVanRekeningnr = "1";
            e.mstrTotRekeningnr = "9";
            e.Initialiseer(c);
            db::Recordset plan = c.query("EXPLAIN QUERY PLAN " + e.mstrRecordsetSource.sql, e.mstrRecordsetSource.params);
            for (; !plan.eof(); plan.moveNext())
                std::printf("  %s\n", qPrintable(plan.value(3).toString()));
        }
        const double bareYear = bare(file, kBareYear);
        ok &= report("trial balance 2023", timed([&] {
                         reports::BalanceEngine e;
                         e.mstrVanMaand = "01-2023";
                         e.mstrTotMaand = "12-2023";
                         e.mstrVanRekeningnr = "1";
                         e.mstrTotRekeningnr = "9";
                         e.Initialiseer(c);
                         e.InlezenRekeningen(c);
                     }),
                     bareYear);
        ok &= report("ledger of 610100", timed([&] {
                         reports::LedgerRequest r{"01-2023", "12-2023", "610100", "610100"};
                         reports::loadLedger(c, r, 6);
                     }),
                     bare(file, kBareAccount));
        ok &= report("concise profit and loss", timed([&] {
                         reports::conciseProfitLoss(reports::profitLossSums(c, {QDate(2023, 1, 1), QDate(2023, 12, 1), 0}), 0, 0, 2);
                     }),
                     bareYear);
        ok &= report("opening balance 2024", timed([&] { reports::computeBeginBalans(c, 2024); }), bareYear);
    }
    return ok ? 0 : 1;
}
