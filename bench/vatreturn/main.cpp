// A quarter's VAT return over a dossier of 1,000,000 sales and purchase lines, log file and
// log book included, beside a bare SQLite aggregate of the same lines by box on the same
// file. Goal: the return at most 4x the bare aggregate.
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "schema/Emit.h"
#include "schema/Model.h"
#include "vat/return/Run.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {

constexpr int kLines = 1000000;
constexpr int kLinesPerDocument = 4;

double msOf(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

void bare(sqlite3* h, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, err);
        std::exit(1);
    }
}

void fill(const QString& path)
{
    sqlite3* h = nullptr;
    sqlite3_open(path.toUtf8().constData(), &h);
    bare(h, "BEGIN");
    bare(h, "INSERT INTO Boekjaren (BoekjarenID, Boekjaar) VALUES (900, 2024)");
    for (int m = 1; m <= 12; ++m) {
        const QByteArray sql = "INSERT INTO Boekmaanden (BoekmaandenID, BoekjarenID, Boekmaand) VALUES (" + QByteArray::number(900 + m)
                               + ", 900, '2024-" + QByteArray(m < 10 ? "0" : "") + QByteArray::number(m) + "-01')";
        bare(h, sql.constData());
    }
    bare(h, "INSERT INTO Dagboeken (DagboekenID, Code) VALUES (900, 'VD1'), (901, 'ID1')");
    bare(h, "INSERT INTO Rekeningen (RekeningenID, Rekeningnr, Rooster_Factuur, Rooster_Creditnota) VALUES "
            "(9001, '700900', '03', '49'), (9002, '451900', '54', '64'), (9003, '604900', '82', '85'), (9004, '411900', '59', '63')");
    sqlite3_stmt* sm = nullptr;
    sqlite3_stmt* sd = nullptr;
    sqlite3_stmt* pm = nullptr;
    sqlite3_stmt* pd = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO VerkoopboekMaster (VerkoopboekMasterID, DagboekenID, BoekmaandenID, Factuurnr, Soort, "
                          "AangiftePeriode) VALUES (?, 900, ?, ?, 'F', ?)", -1, &sm, nullptr);
    sqlite3_prepare_v2(h, "INSERT INTO VerkoopboekDetail (VerkoopboekMasterID, RekeningenID, Bedrag) VALUES (?, ?, ?)", -1, &sd, nullptr);
    sqlite3_prepare_v2(h, "INSERT INTO InkoopboekMaster (InkoopboekMasterID, DagboekenID, BoekmaandenID, Factuurnr, Soort) "
                          "VALUES (?, 901, ?, ?, 'F')", -1, &pm, nullptr);
    sqlite3_prepare_v2(h, "INSERT INTO InkoopboekDetail (InkoopboekMasterID, RekeningenID, Bedrag) VALUES (?, ?, ?)", -1, &pd, nullptr);
    const int documents = kLines / kLinesPerDocument / 2;
    for (int i = 1; i <= documents; ++i) {
        const int month = 1 + (i * 12) / (documents + 1);
        const QByteArray periode = "2024-" + QByteArray(month < 10 ? "0" : "") + QByteArray::number(month) + "-01";
        sqlite3_bind_int(sm, 1, i);
        sqlite3_bind_int(sm, 2, 900 + month);
        sqlite3_bind_int(sm, 3, i);
        sqlite3_bind_text(sm, 4, periode.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(sm);
        sqlite3_reset(sm);
        sqlite3_bind_int(pm, 1, i);
        sqlite3_bind_int(pm, 2, 900 + month);
        sqlite3_bind_int(pm, 3, i);
        sqlite3_step(pm);
        sqlite3_reset(pm);
        for (int l = 0; l < kLinesPerDocument; ++l) {
            sqlite3_bind_int(sd, 1, i);
            sqlite3_bind_int(sd, 2, l % 2 ? 9002 : 9001);
            sqlite3_bind_double(sd, 3, l % 2 ? 21.0 : 100.0 + l);
            sqlite3_step(sd);
            sqlite3_reset(sd);
            sqlite3_bind_int(pd, 1, i);
            sqlite3_bind_int(pd, 2, l % 2 ? 9004 : 9003);
            sqlite3_bind_double(pd, 3, l % 2 ? 21.0 : 100.0 + l);
            sqlite3_step(pd);
            sqlite3_reset(pd);
        }
    }
    for (sqlite3_stmt* s : {sm, sd, pm, pd})
        sqlite3_finalize(s);
    bare(h, "COMMIT");
    sqlite3_close(h);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velora.mdb"));
    schema::writeSqliteTemplate(schema::dossierModel(), path);
    fill(path);

    sqlite3* h = nullptr;
    sqlite3_open(path.toUtf8().constData(), &h);
    const double aggregate = msOf([&] {
        bare(h, "SELECT COALESCE(r.Rooster_Factuur, ''), SUM(d.Bedrag) FROM VerkoopboekDetail d JOIN VerkoopboekMaster m "
                "ON m.VerkoopboekMasterID = d.VerkoopboekMasterID LEFT JOIN Rekeningen r ON r.RekeningenID = d.RekeningenID "
                "WHERE m.AangiftePeriode >= '2024-01-01' AND m.AangiftePeriode < '2024-04-01' GROUP BY 1");
        bare(h, "SELECT COALESCE(r.Rooster_Factuur, ''), SUM(d.Bedrag) FROM InkoopboekDetail d JOIN InkoopboekMaster m "
                "ON m.InkoopboekMasterID = d.InkoopboekMasterID JOIN Boekmaanden b ON b.BoekmaandenID = m.BoekmaandenID "
                "LEFT JOIN Rekeningen r ON r.RekeningenID = d.RekeningenID "
                "WHERE b.Boekmaand >= '2024-01-01' AND b.Boekmaand < '2024-04-01' GROUP BY 1");
    });
    sqlite3_close(h);

    db::Connection c(QStringLiteral("PROVIDER=SQLite; Data Source=") + path + QStringLiteral(";"));
    vat::RunInput in;
    in.vanMaand = QDate(2024, 1, 1);
    in.totMaand = QDate(2024, 3, 1);
    vat::ReturnRun run(in, vat::Aangifte());
    const double ret = msOf([&] { run.execute(c, dir.filePath(QStringLiteral("BTWaangifte.log"))); });
    std::printf("bare aggregate by box       %9.1f ms\n", aggregate);
    std::printf("quarter's return            %9.1f ms  (%.1fx, goal <= 4x)%s\n", ret, ret / aggregate,
                ret <= 4 * aggregate ? "" : "  OVER");
    std::printf("log lines %lld, log-book rows %lld\n", qint64(run.logLines().size()), qint64(run.logBook().rows().size()));
    return 0;
}
