// The upgrade run over an old dossier of 100,000 customers and 100,000 suppliers, beside
// bare SQLite on the same file. Goals: the first run at most 10x one bare copy of those
// rows; a second run at most 2x one bare update of their stripped names. Each round writes a
// fresh dossier in its own data folder (the side databases come there too) and times each
// run right beside its bare counterpart; the median of three rounds' ratios counts, as the
// speed of a shared machine drifts; and no step may fail. No window: the steps report to
// their caller.
// Usage: bench_upgrade [--steps] (--steps: where a first run spends its time, once more).
#include "bench/support/Bare.h"
#include "bench/support/Goals.h"
#include "bench/support/Timing.h"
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
#include <vector>

namespace {

using benchgoals::bareExec;
using benchgoals::median;
using benchgoals::msOf;

constexpr int kRows = 100000;
constexpr int kRounds = 3;
constexpr double kFirstGoal = 10;
constexpr double kSecondGoal = 2;

void fill(const QString& path)
{
    sqlite3* h = nullptr;
    sqlite3_open(path.toUtf8().constData(), &h);
    bareExec(h, "BEGIN");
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
    bareExec(h, "COMMIT");
    sqlite3_close(h);
}

double bareOnce(const QString& path, const char* a, const char* b)
{
    sqlite3* h = nullptr;
    sqlite3_open(path.toUtf8().constData(), &h);
    const double ms = msOf([&] {
        bareExec(h, "BEGIN");
        bareExec(h, a);
        bareExec(h, b);
        bareExec(h, "ROLLBACK");
    });
    sqlite3_close(h);
    return ms;
}

// A fresh old dossier in a data folder of its own; the folder lives as long as the result.
struct Dossier {
    QTemporaryDir dir;
    QString path;
    Dossier()
    {
        path = dir.filePath(QStringLiteral("Velora.mdb"));
        schema::writeSqliteTemplate(schema::oldestLayout(schema::dossierModel()), path);
        fill(path);
        core::g.gblnSQL = false;
        core::g.gstrPath = dir.path();
        core::g.gstrDossierMap.clear();
        core::g.gstrConnection = QStringLiteral("PROVIDER=SQLite; Data Source=") + path + QStringLiteral(";");
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<double> copies, firsts, updates, seconds, firstRatios, secondRatios;
    QVector<upgrade::StepFailure> failures;
    for (int round = 0; round < kRounds; ++round) {
        Dossier d;
        copies.push_back(bareOnce(d.path, "CREATE TABLE KopieK AS SELECT * FROM Klanten",
                                  "CREATE TABLE KopieL AS SELECT * FROM Leveranciers"));
        db::Connection c(core::g.gstrConnection);
        upgrade::RunResult first, second;
        firsts.push_back(msOf([&] { first = upgrade::runSteps(c); }));
        updates.push_back(bareOnce(d.path, "UPDATE Klanten SET StrippedNaam = upper(Naam)",
                                   "UPDATE Leveranciers SET StrippedNaam = upper(Naam)"));
        seconds.push_back(msOf([&] { second = upgrade::runSteps(c); }));
        firstRatios.push_back(firsts.back() / copies.back());
        secondRatios.push_back(seconds.back() / updates.back());
        failures << first.failures << second.failures;
    }
    std::printf("%d customers and %d suppliers; medians of %d rounds\n", kRows, kRows, kRounds);
    benchgoals::Goals goals;
    goals.ratio("first upgrade run vs bare copy", {median(firstRatios), median(firsts), median(copies)}, kFirstGoal, "bare copy");
    goals.ratio("second upgrade run vs bare update", {median(secondRatios), median(seconds), median(updates)}, kSecondGoal,
                "bare update");
    goals.holds("no step failed", failures.isEmpty(), QStringLiteral("%1 failed").arg(failures.size()));
    for (const auto& f : failures)
        std::printf("  %s: %s\n", qPrintable(f.step), qPrintable(f.message));

    if (argc > 1 && QByteArray(argv[1]) == "--steps") {
        Dossier d;
        db::Connection c(core::g.gstrConnection);
        QVector<QPair<double, QString>> times;
        // Inside one transaction and with the page cache of the run.
        c.execute(QStringLiteral("PRAGMA cache_size = -262144"));
        c.beginTrans();
        for (const upgrade::Step& st : upgrade::steps())
            if (st.number >= 0)
                times << qMakePair(msOf([&] { try { upgrade::runStep(st.name, c); } catch (...) {} }), st.name);
        times << qMakePair(msOf([&] { c.commitTrans(); }), QStringLiteral("(commit)"));
        std::sort(times.begin(), times.end(), std::greater<>());
        for (int i = 0; i < 15 && i < times.size(); ++i)
            std::printf("  %9.1f ms  %s\n", times[i].first, qPrintable(times[i].second));
    }
    return goals.exit();
}
