// The ledger reports on a dossier of many journal lines over two years and all eleven kinds,
// against bare sqlite3 queries over the same rows in the same run: the trial balance of a year,
// the ledger of one account and the concise profit and loss each within 3x, the opening balance
// within 3x of the bare aggregate of that year; each as built and again after ANALYZE.
// Usage: bench_reports [journal lines, default 1000000]; VELORA_BENCH_KEEP=<file> keeps the dossier.
#include "core/Globals.h"
#include "reports/ledger/BalanceEngine.h"
#include "reports/ledger/Ledger.h"
#include "reports/profitloss/ProfitLoss.h"
#include "reports/yearend/BeginBalans.h"
#include "bench/ledger/Generator.h"
#include "bench/support/Goals.h"
#include "tests/support/DossierFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>
#include <random>
#include <sqlite3.h>

namespace {

using ledgerbench::Bulk;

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

// The figure of a report against its bare query: at most 3x.
void ratio(benchgoals::Goals& goals, const QByteArray& what, double ours, double bareMs)
{
    goals.atMost(what.constData(), ours / bareMs, 3, "x", benchgoals::times(ours, bareMs));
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
        const double bareYear = bare(file, kBareYear);
        ratio(goals, QByteArray("trial balance 2023") + tag, timed([&] {
                         reports::BalanceEngine e;
                         e.mstrVanMaand = "01-2023";
                         e.mstrTotMaand = "12-2023";
                         e.mstrVanRekeningnr = "1";
                         e.mstrTotRekeningnr = "9";
                         e.Initialiseer(c);
                         e.InlezenRekeningen(c);
                     }),
                     bareYear);
        ratio(goals, QByteArray("ledger of 610100") + tag, timed([&] {
                         reports::LedgerRequest r{"01-2023", "12-2023", "610100", "610100"};
                         reports::loadLedger(c, r, 6);
                     }),
                     bare(file, kBareAccount));
        ratio(goals, QByteArray("concise profit and loss") + tag, timed([&] {
                         reports::conciseProfitLoss(reports::profitLossSums(c, {QDate(2023, 1, 1), QDate(2023, 12, 1), 0}), 0, 0, 2);
                     }),
                     bareYear);
        ratio(goals, QByteArray("opening balance 2024") + tag, timed([&] { reports::computeBeginBalans(c, 2024); }), bareYear);
    }
    return goals.exit();
}
