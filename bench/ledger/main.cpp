// The general ledger on the 1,000,000-line dossier of Generator.h (two years, all eleven
// kinds), against bare sqlite3 queries over the same rows in the same run, as the median of
// three ratios of neighbouring runs, as built and again after ANALYZE and PRAGMA optimize:
// - the trial balance of 2023 at most 1x the bare aggregate of the year's lines per account,
//   its figures equal to the sums of the posting rules' branches;
// - the ledger of one cost account at most 3x the bare query of its rows, the ledger of the
//   customers' account at most 2x the bare query of its postings' rows;
// - the concise profit and loss, the opening balance of 2024, and that balance with the save of
//   its opening entry (which the miscellaneous journal's posting refuses unless the figures
//   balance) each at most 3x the bare aggregate;
// - the general ledger of every account over both years: the peak memory of a process that
//   loads it at most 3x that of the same on a dossier of a tenth of the lines.
// Usage: bench_ledger [journal lines, default 1000000]. VELORA_BENCH_KEEP=<file> keeps the
// generated dossiers (<file> and <file>.small) for the next run.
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
#include "bench/support/Goals.h"
#include "bench/support/Timing.h"
#include "tests/support/DossierFixture.h"

#include <QApplication>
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
             const char* bareSql, const std::function<void()>& before = {})
{
    return goals.ratio(what, benchgoals::neighbours(3, ours, [&] { return bareOnce(file, bareSql); }, before), limit);
}

// The trial balance's debit and credit of every account against the sums of the posting rules'
// branches, added up per account: the number of accounts that differ by a cent or more.
int differingAccounts(db::Connection& c, reports::BalanceEngine& e)
{
    QMap<QString, std::pair<double, double>> branches, listed;
    db::Recordset rs = c.query(e.mstrRecordsetSource.sql, e.mstrRecordsetSource.params);
    for (; !rs.eof(); rs.moveNext()) {
        auto& s = branches[rs["Rekeningnr"].toString()];
        s.first += rs["Debet"].toDouble();
        s.second += rs["Credit"].toDouble();
    }
    for (e.RsTmp.moveFirst(); !e.RsTmp.eof(); e.RsTmp.moveNext())
        listed[e.RsTmp["Rekeningnr"].toString()] = {e.RsTmp["Debet"].toDouble(), e.RsTmp["Credit"].toDouble()};
    int differ = 0;
    for (auto it = branches.begin(); it != branches.end(); ++it) {
        const auto l = listed.value(it.key(), {0.0, 0.0});
        if (std::abs(l.first - it->first) >= 0.005 || std::abs(l.second - it->second) >= 0.005)
            ++differ;
    }
    for (auto it = listed.begin(); it != listed.end(); ++it)
        if (!branches.contains(it.key()))
            ++differ;
    return differ;
}

// The child's part of the memory goal: the general ledger of every account over both years, and
// the process's peak resident memory (VmHWM, KiB) with it, printed as "<postings> <KiB>".
int ledgerMemory(const QString& file)
{
    db::Connection c(QStringLiteral("PROVIDER=SQLite; Data Source=%1;").arg(file));
    reports::LedgerRequest r{"01-2023", "12-2024", "1", "9"};
    const reports::LedgerData d = reports::loadLedger(c, r, 6);
    QFile status(QStringLiteral("/proc/self/status"));
    qint64 kib = -1;
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& l : status.readAll().split('\n'))
            if (l.startsWith("VmHWM:"))
                kib = l.mid(6).trimmed().split(' ').value(0).toLongLong();
    std::printf("%lld %lld\n", static_cast<long long>(d.postings.size()), static_cast<long long>(kib));
    return kib > 0 ? 0 : 1;
}

// The peak memory of a process of this bench loading the general ledger of `file`, in KiB;
// its postings through `postings`.
qint64 peakOfLedger(const QString& file, qint64& postings)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--ledger-memory"), file});
    p.waitForFinished(-1);
    const QList<QByteArray> out = p.readAllStandardOutput().trimmed().split(' ');
    postings = out.value(0).toLongLong();
    return p.exitCode() == 0 ? out.value(1).toLongLong() : -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--ledger-memory") {
        QCoreApplication app(argc, argv);
        return ledgerMemory(QString::fromLocal8Bit(argv[2]));
    }
    benchgoals::runOffscreen();
    QApplication app(argc, argv);
    benchgoals::Goals goals;
    const qint64 lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 1000000;
    testsupport::FileDossier d;
    core::g.gintLengteRekeningnr = 6;
    core::g.gintBoekjaar = 2024;
    const QString file = d.file("Velora.mdb");
    const QString keep = qEnvironmentVariable("VELORA_BENCH_KEEP");
    ledgerbench::generateOrReuse(file, lines, testsupport::templatePath(), keep);
    core::g.garrBoekmaanden = context(*std::make_unique<db::Connection>(core::g.gstrConnection)).boekmaanden;
    std::printf("%lld journal lines\n", static_cast<long long>(lines));

    // Memory first, before this process's own runs warm the file's pages.
    {
        const QString small = d.file("Small.mdb");
        testsupport::copyTemplate(small);
        ledgerbench::generateOrReuse(small, lines / 10, testsupport::templatePath(), keep.isEmpty() ? keep : keep + ".small");
        qint64 bigPostings = 0, smallPostings = 0;
        const qint64 big = peakOfLedger(file, bigPostings);
        const qint64 little = peakOfLedger(small, smallPostings);
        QFile::remove(small);
        goals.holds("general ledger loaded in a process of its own", big > 0 && little > 0);
        if (big > 0 && little > 0)
            goals.atMost("general ledger, peak memory vs a tenth", double(big) / double(little), 3, "x",
                         QStringLiteral("%1 MiB for %2 postings, %3 MiB for %4")
                             .arg(big / 1024.0, 0, 'f', 1).arg(bigPostings).arg(little / 1024.0, 0, 'f', 1).arg(smallPostings));
    }

    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            Bulk b(file);
            b.exec("ANALYZE");
            b.exec("PRAGMA optimize");
            std::printf("after ANALYZE\n");
        }
        const bool analysed = pass == 1;
        db::Connection c(core::g.gstrConnection);
        compare(goals, analysed ? "trial balance 2023, analysed" : "trial balance 2023", 1, [&] { trialBalance(c); }, file, kBareYear);
        {
            reports::BalanceEngine e = trialBalance(c);
            const int differ = differingAccounts(c, e);
            goals.holds(analysed ? "trial balance = branch sums, analysed" : "trial balance = branch sums", differ == 0,
                        QStringLiteral("%1 accounts, %2 differ").arg(e.RsTmp.recordCount()).arg(differ));
        }
        compare(goals, analysed ? "ledger of 610100, analysed" : "ledger of 610100", 3, [&] {
            reports::LedgerRequest r{"01-2023", "12-2023", "610100", "610100"};
            reports::loadLedger(c, r, 6);
        }, file, kBareAccount);
        qint64 customers = 0;
        compare(goals, analysed ? "ledger of 400000, analysed" : "ledger of 400000", 2, [&] {
            reports::LedgerRequest r{"01-2023", "12-2023", "400000", "400000"};
            customers = reports::loadLedger(c, r, 6).postings.size();
        }, file, kBareCustomers);
        std::printf("  (%lld postings on 400000)\n", static_cast<long long>(customers));
        compare(goals, analysed ? "concise profit and loss, analysed" : "concise profit and loss", 3, [&] {
            reports::conciseProfitLoss(reports::profitLossSums(c, {QDate(2023, 1, 1), QDate(2023, 12, 1), 0}), 0, 0, 2);
        }, file, kBareYear);
        compare(goals, analysed ? "opening balance 2024, analysed" : "opening balance 2024", 3,
                [&] { reports::computeBeginBalans(c, 2024); }, file, kBareYear);
        // The opening entry of 2024 from those rows, saved by the miscellaneous journal's posting.
        const auto noEntry = [&] { c.execute(QStringLiteral("DELETE FROM DiversDagboekMaster WHERE Volgnr = 0")); };
        int refused = 0;
        compare(goals, analysed ? "opening balance + entry, analysed" : "opening balance + entry", 3, [&] {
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
