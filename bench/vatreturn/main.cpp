// A quarter's VAT return over the ledger bench's dossier of 1,000,000 journal lines (two years,
// all eleven kinds, bench/ledger/Generator.h), log file and log book included, beside a bare
// SQLite aggregate of the same lines by box on the same file. Goal: the return at most 4x the
// bare aggregate, each side the fastest of five wall-clock timings (the return writes its log
// and log book, and the wait for the disk counts), the two in turn, each timing at least 50 ms
// of work, with their spread. Usage: bench_vatreturn [journal lines, default 1000000].
#include "bench/ledger/Generator.h"
#include "bench/support/Bare.h"
#include "bench/support/Goals.h"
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

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velora.mdb"));
    schema::writeSqliteTemplate(schema::dossierModel(), path);
    const qint64 lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 1000000;
    ledgerbench::generate(path, lines);
    std::printf("%lld journal lines\n", static_cast<long long>(lines));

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

    db::Connection c(QStringLiteral("PROVIDER=SQLite; Data Source=") + path + QStringLiteral(";"));
    vat::RunInput in;
    in.vanMaand = QDate(2024, 1, 1);
    in.totMaand = QDate(2024, 3, 1);
    vat::ReturnRun run(in, vat::Aangifte());
    // Each run adds its version of the log book.
    const benchgoals::Beside t = benchgoals::spreadsBeside(
        5, [&] { run.execute(c, dir.filePath(QStringLiteral("BTWaangifte.log"))); }, aggregate, benchgoals::msOf, 50);
    sqlite3_close(h);
    std::printf("log lines %lld, log-book rows %lld\n", qint64(run.logLines().size()), qint64(run.logBook().rows().size()));
    benchgoals::Goals goals;
    benchgoals::ratioOf(goals, "quarter's return vs bare aggregate by box", t, 4);
    return goals.exit();
}
