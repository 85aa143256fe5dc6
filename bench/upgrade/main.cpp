// The upgrade run over an old dossier of 100,000 customers and 100,000 suppliers, beside
// bare SQLite on the same file. Goals: the first run at most 10x one bare copy of those
// rows; a second run at most 2x one bare update of their stripped names.
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "schema/Emit.h"
#include "schema/Model.h"
#include "schema/upgrade/Steps.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {

constexpr int kRows = 100000;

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
    for (const char* t : {"Klanten", "Leveranciers"}) {
        const QByteArray sql = QByteArray("INSERT INTO ") + t + " (Refnr, Naam, StrippedNaam, Info, eMail) VALUES (?, ?, ?, ?, ?)";
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
        for (int i = 1; i <= kRows; ++i) {
            const QByteArray naam = "Naam " + QByteArray::number(i) + " & Zonen";
            sqlite3_bind_int(st, 1, i);
            sqlite3_bind_text(st, 2, naam.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, "OUD", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 4, "Vaste relatie", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 5, "info@voorbeeld.be", -1, SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }
    bare(h, "COMMIT");
    sqlite3_close(h);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velora.mdb"));
    schema::writeSqliteTemplate(schema::oldestLayout(schema::dossierModel()), path);
    fill(path);
    core::g.gstrConnection = QStringLiteral("PROVIDER=SQLite; Data Source=") + path + QStringLiteral(";");

    sqlite3* h = nullptr;
    sqlite3_open(path.toUtf8().constData(), &h);
    const double copy = msOf([&] {
        bare(h, "BEGIN");
        bare(h, "CREATE TABLE KopieK AS SELECT * FROM Klanten");
        bare(h, "CREATE TABLE KopieL AS SELECT * FROM Leveranciers");
        bare(h, "ROLLBACK");
    });
    const double update = msOf([&] {
        bare(h, "BEGIN");
        bare(h, "UPDATE Klanten SET StrippedNaam = upper(Naam)");
        bare(h, "UPDATE Leveranciers SET StrippedNaam = upper(Naam)");
        bare(h, "ROLLBACK");
    });
    sqlite3_close(h);

    db::Connection c(core::g.gstrConnection);
    upgrade::RunResult first, second;
    const double run1 = msOf([&] { first = upgrade::runSteps(c); });
    const double run2 = msOf([&] { second = upgrade::runSteps(c); });

    std::printf("bare copy of the rows      %9.1f ms\n", copy);
    std::printf("first upgrade run          %9.1f ms  (%.1fx, goal <= 10x)%s\n", run1, run1 / copy,
                first.ok() ? "" : "  FAILED STEPS");
    std::printf("bare stripped-name update  %9.1f ms\n", update);
    std::printf("second upgrade run         %9.1f ms  (%.1fx, goal <= 2x)%s\n", run2, run2 / update,
                second.ok() ? "" : "  FAILED STEPS");
    // Where a first run spends its time, on a fresh copy.
    if (argc > 1 && QByteArray(argv[1]) == "--steps") {
        schema::writeSqliteTemplate(schema::oldestLayout(schema::dossierModel()), path);
        fill(path);
        db::Connection d(core::g.gstrConnection);
        QVector<QPair<double, QString>> times;
        for (const upgrade::Step& st : upgrade::steps())
            if (st.number >= 0)
                times << qMakePair(msOf([&] { try { upgrade::runStep(st.name, d); } catch (...) {} }), st.name);
        std::sort(times.begin(), times.end(), std::greater<>());
        for (int i = 0; i < 12 && i < times.size(); ++i)
            std::printf("  %9.1f ms  %s\n", times[i].first, qPrintable(times[i].second));
    }
    for (const auto& f : first.failures)
        std::printf("  %s: %s\n", qPrintable(f.step), qPrintable(f.message));
    const bool met = first.ok() && second.ok() && run1 <= 10 * copy && run2 <= 2 * update;
    return met ? 0 : 1;
}
