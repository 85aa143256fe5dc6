// A quarter's VAT return over the ledger bench's dossier of 1,000,000 journal lines (two years,
// all eleven kinds, bench/ledger/Generator.h), log file and log book included, beside a bare
// SQLite aggregate of the same lines by box on the same file. Goal: the return at most 4x the
// bare aggregate, each side the fastest of five wall-clock timings (the return writes its log
// and log book, and the wait for the disk counts), the two in turn, each timing at least 50 ms
// of work, with their spread. Its peak memory, each in a process of its own, at most 1.3x that
// of the same return on a dossier of a tenth of the lines (its log past 2 MiB waits in a file),
// and on a server copy of the same books (unless --file-only) at most 1.25x the file dossier's.
// Usage: bench_vatreturn [journal lines, default 1000000] [--file-only]; the dossiers are made
// once and kept (bench/ledger/Generator.h).
#include "bench/ledger/Generator.h"
#include "bench/support/Bare.h"
#include "bench/support/Goals.h"
#include "bench/support/Memory.h"
#include "bench/support/ServerCopy.h"
#include "bench/support/Spread.h"
#include "bench/support/Timing.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "schema/Emit.h"
#include "schema/Model.h"
#include "vat/return/Run.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

using benchgoals::bareExec;

namespace {

vat::RunInput quarter()
{
    vat::RunInput in;
    in.vanMaand = QDate(2024, 1, 1);
    in.totMaand = QDate(2024, 3, 1);
    return in;
}

// The child of the memory goals: one return on the dossier of `connection`, its log in `folder`
// (its documents counted).
int returnMemory(const QString& connection, const QString& folder)
{
    db::Connection c(connection);
    vat::ReturnRun run(quarter(), vat::Aangifte());
    run.execute(c, folder + QStringLiteral("/BTWaangifte.log"));
    return run.facturen().isEmpty() ? 1 : benchgoals::answerPeak(run.facturen().size());
}

// A dossier of `lines` journal lines at `path`.
void books(const QString& path, qint64 lines)
{
    schema::writeSqliteTemplate(schema::dossierModel(), path);
    ledgerbench::generateOrReuse(path, lines, path);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--return-memory")
        return returnMemory(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velora.mdb"));
    const auto [lines, fileOnly] = benchgoals::benchArgs(argc, argv, 1000000);
    books(path, lines);
    std::printf("%lld journal lines\n", static_cast<long long>(lines));
    const QString fileConnection = QStringLiteral("PROVIDER=SQLite; Data Source=") + path + QStringLiteral(";");
    benchgoals::Goals goals;

    // Memory first, before this process's own runs warm the file's pages; each child's log
    // book rows go on its dossier, so the next finds one version more, as a second run would.
    {
        const QString small = dir.filePath(QStringLiteral("Small.mdb"));
        books(small, lines / 10);
        const benchgoals::Peak big = benchgoals::peakOf({QStringLiteral("--return-memory"), fileConnection, dir.path()});
        const benchgoals::Peak little = benchgoals::peakOf(
            {QStringLiteral("--return-memory"), QStringLiteral("PROVIDER=SQLite; Data Source=") + small + QStringLiteral(";"), dir.path()});
        QFile::remove(small);
        benchgoals::peakAtMost(goals, "file VAT return, peak vs a tenth", big, little, 1.3, "a tenth");
        if (!fileOnly)
            benchgoals::onServerCopy(path, QStringLiteral("velora_bench_vatreturn"), {}, [&](const QString& server) {
                const benchgoals::Peak there = benchgoals::peakOf({QStringLiteral("--return-memory"), server, dir.path()});
                benchgoals::peakAtMost(goals, "server VAT return, peak vs file dossier", there, big, 1.25, "file");
            });
    }

    sqlite3* h = nullptr;
    sqlite3_open(path.toUtf8().constData(), &h);
    const auto aggregate = [&] {
        bareExec(h, "SELECT COALESCE(r.Rooster_Factuur, ''), SUM(d.Bedrag) FROM VerkoopboekDetail d JOIN VerkoopboekMaster m "
                    "ON m.VerkoopboekMasterID = d.VerkoopboekMasterID LEFT JOIN Rekeningen r ON r.RekeningenID = d.RekeningenID "
                    "WHERE m.AangiftePeriode >= '2024-01-01' AND m.AangiftePeriode < '2024-04-01' GROUP BY 1");
        bareExec(h, "SELECT COALESCE(r.Rooster_Factuur, ''), SUM(d.Bedrag) FROM InkoopboekDetail d JOIN InkoopboekMaster m "
                    "ON m.InkoopboekMasterID = d.InkoopboekMasterID JOIN Boekmaanden b ON b.BoekmaandenID = m.BoekmaandenID "
                    "LEFT JOIN Rekeningen r ON r.RekeningenID = d.RekeningenID "
                    "WHERE b.Boekmaand >= '2024-01-01' AND b.Boekmaand < '2024-04-01' GROUP BY 1");
    };

    db::Connection c(fileConnection);
    vat::ReturnRun run(quarter(), vat::Aangifte());
    // Each run adds its version of the log book.
    const benchgoals::Beside t = benchgoals::spreadsBeside(
        5, [&] { run.execute(c, dir.filePath(QStringLiteral("BTWaangifte.log"))); }, aggregate, benchgoals::msOf, 50);
    sqlite3_close(h);
    std::printf("log lines %lld, log-book rows %lld\n", qint64(run.logLines().size()), run.logBook().rowCount());
    benchgoals::ratioOf(goals, "quarter's return vs bare aggregate by box", t, 4);
    return goals.exit();
}
