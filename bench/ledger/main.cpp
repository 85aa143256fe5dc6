// The general ledger on the 1,000,000-line dossier of Generator.h (two years, all eleven
// kinds), against bare sqlite3 queries over the same rows in the same run: the trial balance of
// a year, the ledger of one account and the concise profit and loss each within 3x; the opening
// balance of 2024 plus the save of its opening entry in one transaction within 3x of the bare
// aggregate of 2023; each as built and again after ANALYZE and PRAGMA optimize, as the median
// of three ratios of neighbouring runs.
// Usage: bench_ledger [journal lines, default 1000000]. Run offscreen. VELORA_BENCH_PLAN prints the
// trial balance's plan; VELORA_BENCH_KEEP=<file> keeps a copy of the generated dossier.
#include "core/Globals.h"
#include "reports/ledger/BalanceEngine.h"
#include "reports/ledger/Ledger.h"
#include "reports/profitloss/ProfitLoss.h"
#include "reports/yearend/BeginBalans.h"
#include "core/posting/Context.h"
#include "journals/misc/posting/Filling.h"
#include "journals/misc/posting/Posting.h"
#include "bench/ledger/Generator.h"
#include "tests/support/DossierFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace {

using ledgerbench::Bulk;
using ledgerbench::generate;

// One run of a bare query on a connection of its own.
double bareOnce(const QString& file, const char* sql)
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
// The account's postings of the year in every line table, by date: the rows the ledger shows.
const char* kBareAccount =
    "SELECT ID, Datum, Bedrag FROM (SELECT L.InkoopboekDetailID AS ID, M.Datum AS Datum, L.Bedrag AS Bedrag FROM InkoopboekDetail L "
    "JOIN InkoopboekMaster M ON M.InkoopboekMasterID = L.InkoopboekMasterID JOIN Boekmaanden B ON B.BoekmaandenID = M.BoekmaandenID "
    "WHERE L.RekeningenID = (SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = '610100') AND B.Boekmaand BETWEEN '2023-01-01' "
    "AND '2023-12-01' UNION ALL SELECT L.FinancieelDetailID, F.Datum, L.Bedrag FROM FinancieelDetail L JOIN FinancieelSubmaster S "
    "ON S.FinancieelSubmasterID = L.FinancieelSubmasterID JOIN FinancieelMaster F ON F.FinancieelMasterID = S.FinancieelMasterID "
    "JOIN Boekmaanden B ON B.BoekmaandenID = F.BoekmaandenID WHERE L.RekeningenID = (SELECT RekeningenID FROM Rekeningen WHERE "
    "Rekeningnr = '610100') AND B.Boekmaand BETWEEN '2023-01-01' AND '2023-12-01' UNION ALL SELECT L.DiversDagboekDetailID, D.Datum, "
    "L.Bedrag FROM DiversDagboekDetail L JOIN DiversDagboekMaster D ON D.DiversDagboekMasterID = L.DiversDagboekMasterID JOIN "
    "Boekmaanden B ON B.BoekmaandenID = D.BoekmaandenID WHERE L.RekeningenID = (SELECT RekeningenID FROM Rekeningen WHERE "
    "Rekeningnr = '610100') AND B.Boekmaand BETWEEN '2023-01-01' AND '2023-12-01') ORDER BY Datum";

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

double msOf(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// Three runs of ours, each right beside a run of the bare query, `before` untimed ahead of each:
// the speed of a shared machine drifts, so each ratio compares neighbours, and the median of
// the three counts.
bool report(const char* what, const std::function<void()>& ours, const QString& file, const char* bareSql,
            const std::function<void()>& before = {})
{
    std::vector<double> mine, bares, ratios;
    for (int i = 0; i < 3; ++i) {
        if (before)
            before();
        mine.push_back(msOf(ours));
        bares.push_back(bareOnce(file, bareSql));
        ratios.push_back(mine.back() / bares.back());
    }
    for (auto* v : {&mine, &bares, &ratios})
        std::sort(v->begin(), v->end());
    const bool ok = ratios[1] <= 3;
    std::printf("%-28s %9.1f ms   bare %9.1f ms   %5.2fx  %s\n", what, mine[1], bares[1], ratios[1], ok ? "ok" : "TOO SLOW");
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
    // A copy of the generated dossier, for looking at plans by hand.
    if (qEnvironmentVariableIsSet("VELORA_BENCH_KEEP"))
        QFile::copy(file, qEnvironmentVariable("VELORA_BENCH_KEEP"));
    core::g.garrBoekmaanden = context(*std::make_unique<db::Connection>(core::g.gstrConnection)).boekmaanden;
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
        ok &= report("trial balance 2023", [&] {
                         reports::BalanceEngine e;
                         e.mstrVanMaand = "01-2023";
                         e.mstrTotMaand = "12-2023";
                         e.mstrVanRekeningnr = "1";
                         e.mstrTotRekeningnr = "9";
                         e.Initialiseer(c);
                         e.InlezenRekeningen(c);
                     }, file, kBareYear);
        ok &= report("ledger of 610100", [&] {
                         reports::LedgerRequest r{"01-2023", "12-2023", "610100", "610100"};
                         reports::loadLedger(c, r, 6);
                     }, file, kBareAccount);
        ok &= report("concise profit and loss", [&] {
                         reports::conciseProfitLoss(reports::profitLossSums(c, {QDate(2023, 1, 1), QDate(2023, 12, 1), 0}), 0, 0, 2);
                     }, file, kBareYear);
        ok &= report("opening balance 2024", [&] { reports::computeBeginBalans(c, 2024); }, file, kBareYear);
        // The opening entry of 2024 from those rows, saved by the miscellaneous journal's posting.
        const auto noEntry = [&] { c.execute(QStringLiteral("DELETE FROM DiversDagboekMaster WHERE Volgnr = 0")); };
        ok &= report("opening balance + entry", [&] {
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
                             double sum = 0;
                             for (const auto& x : rows)
                                 sum += x.Saldo.toDouble();
                             for (const auto& m : r.meldingen)
                                 std::printf("refused: %s (rows add up to %.2f)\n", qPrintable(m.text), sum);
                             if (qEnvironmentVariableIsSet("VELORA_BENCH_PLAN"))
                                 for (const auto& x : rows)
                                     std::printf("  %s %.2f\n", qPrintable(x.Rekeningnr), x.Saldo.toDouble());
                         }
                     }, file, kBareYear, noEntry);
    }
    return ok ? 0 : 1;
}
