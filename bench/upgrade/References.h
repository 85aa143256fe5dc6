#pragma once
// The step that makes the layout's references (UpdateReferenties) on the generated ledger of
// `lines` journal lines (bench/ledger/Generator.h: made from the current template and kept), as an
// older dossier has it: the step's relations dropped, one sales line in a hundred naming cost
// centre 0 (the program's old "none") and ten bank lines a cost centre that is not there.
//
// - "reference step vs bare check" (at most 1.5x): the step's run (as the update runs it: one
//   transaction, its page cache) beside SQLite's own check of every relation of the dossier as
//   generated (PRAGMA foreign_key_check, bare, on a file of the same size): every row of the
//   books read once with a look-up of each key it names, which the step cannot do with less. The
//   step writes every table's new relations into its definition at once, has SQLite check each
//   table once, writes the rows holding a 0 and takes back the relation their rows still break;
//   medians of 1.17-1.33x at 1M lines (load 3-8), 1.20-1.29x at 10M (one run each). Reading a
//   table twice misses.
// - "killed reference step": runs killed at random moments leave the dossier as it was (the
//   relations absent, the 0s there, the file whole), and the next run ends as an uninterrupted one.
// On the server (unless --file-only): the same books copied; "server reference step vs bare
// add" (at most 1.5x): the step beside bare ALTER TABLE ... ADD CONSTRAINT of the same relations
// on the same rows without 0s, the server's own check of each: the step makes each relation so
// and reads again only a table whose rows break one (here the sales lines, for their 0s);
// 0.85-1.24x at 1M lines.
#include "bench/ledger/Generator.h"
#include "bench/support/Bare.h"
#include "bench/support/Goals.h"
#include "bench/support/ServerCopy.h"
#include "bench/support/Timing.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/schema/Ddl.h"
#include "platform/schema/Editor.h"
#include "schema/Model.h"
#include "schema/upgrade/Steps.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/OlderDossier.h"

#include <QFile>
#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace referencebench {

using benchgoals::msOf;

constexpr double kStepGoal = 1.5;
constexpr double kServerGoal = 1.5;
constexpr int kKills = 3;

inline bool isStepRelation(const schema::Relation& r) { return r.createdBy == QLatin1String("UpdateReferenties"); }

// The generated books as an older dossier holds them.
inline void makeOlder(db::Connection& c)
{
    testsupport::dropReferenceRelations(c);
    c.execute(QStringLiteral("UPDATE VerkoopboekDetail SET KostenplaatsenID = 0 WHERE VerkoopboekDetailID % 100 = 0"));
    c.execute(QStringLiteral("UPDATE FinancieelDetail SET KostenplaatsenID = 987654 WHERE FinancieelDetailID IN "
                             "(SELECT FinancieelDetailID FROM FinancieelDetail ORDER BY FinancieelDetailID LIMIT 10)"));
}

// What a run leaves: the step's relations made, the 0s and the missing cost centres, the notes.
struct State {
    QStringList relations;
    qint64 zeros = 0, missing = 0;
    QStringList notes;
    bool operator==(const State& o) const { return relations == o.relations && zeros == o.zeros && missing == o.missing; }
};

inline State stateOf(db::Connection& c)
{
    State s;
    if (c.provider() == db::Provider::SQLite) {
        schema::Editor ed(c);
        for (const schema::Relation& r : ed.relations())
            for (const schema::Relation& m : schema::dossierModel().relations)
                if (isStepRelation(m) && schema::sameName(m.name, r.name))
                    s.relations << m.name;
    } else {
        for (const auto& r : c.query(QStringLiteral("SELECT conname FROM pg_constraint WHERE contype = 'f'")).getRows())
            for (const schema::Relation& m : schema::dossierModel().relations)
                if (isStepRelation(m) && schema::sameName(m.name, r[0].toString()))
                    s.relations << m.name;
    }
    s.relations.sort();
    s.zeros = c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekDetail WHERE KostenplaatsenID = 0")).toLong();
    s.missing = c.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancieelDetail WHERE KostenplaatsenID = 987654")).toLong();
    return s;
}

inline QString stateText(const State& s)
{
    return QStringLiteral("%1 relations, %2 zeros, %3 missing").arg(s.relations.size()).arg(s.zeros).arg(s.missing);
}

// The step as the update runs it; its notes.
inline QStringList runStep(const QString& connection)
{
    db::Connection c(connection);
    const upgrade::RunResult r = upgrade::runSteps(c, 109, 109);
    QStringList out = r.notes;
    for (const upgrade::StepFailure& f : r.failures)
        out << QStringLiteral("FAILED %1: %2").arg(f.step, f.message);
    return out;
}

inline QString fileString(const QString& file) { return QStringLiteral("PROVIDER=SQLite; Data Source=%1;").arg(file); }

inline double bareCheck(const QString& file)
{
    return msOf([&] {
        sqlite3* h = nullptr;
        sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        benchgoals::bareExec(h, "PRAGMA foreign_key_check");
        sqlite3_close(h);
    });
}

inline void warm(const QString& file)
{
    QFile f(file);
    if (f.open(QIODevice::ReadOnly))
        while (!f.read(1 << 20).isEmpty()) {
        }
}

inline void onFile(benchgoals::Goals& goals, const QString& generated, const QString& folder, qint64 lines)
{
    const QString older = folder + QStringLiteral("/older.mdb"), work = folder + QStringLiteral("/Velora.mdb");
    QFile::remove(older);
    QFile::copy(generated, older);
    {
        db::Connection c(fileString(older));
        makeOlder(c);
    }
    const State before = [&] {
        db::Connection c(fileString(older));
        return stateOf(c);
    }();
    auto fresh = [&] {
        QFile::remove(work);
        QFile::copy(older, work);
        QFile::setPermissions(work, QFile::ReadOwner | QFile::WriteOwner);
        warm(work);
    };
    // The step beside the bare check, in turn.
    const int rounds = lines > 2000000 ? 1 : 3;
    std::vector<double> ratios, steps, bares;
    State after;
    QStringList notes;
    for (int i = 0; i < rounds; ++i) {
        fresh();
        warm(generated);
        bares.push_back(bareCheck(generated));
        steps.push_back(msOf([&] { notes = runStep(fileString(work)); }));
        ratios.push_back(steps.back() / bares.back());
        db::Connection c(fileString(work));
        after = stateOf(c);
    }
    goals.ratio("reference step vs bare check", {benchgoals::median(ratios), benchgoals::median(steps), benchgoals::median(bares),
                                                 *std::min_element(ratios.begin(), ratios.end()),
                                                 *std::max_element(ratios.begin(), ratios.end()), rounds},
                kStepGoal, "bare check");
    goals.holds("reference step: 0s none, missing kept, named",
                after.zeros == 0 && after.missing == 10 && before.zeros > 0 && notes.size() == 1 && notes.first().contains("987654")
                    && after.relations.size() + 1 == before.relations.size() + [] {
                           int n = 0;
                           for (const schema::Relation& r : schema::dossierModel().relations)
                               n += isStepRelation(r);
                           return n;
                       }(),
                QStringLiteral("before %1, after %2; %3").arg(stateText(before), stateText(after), notes.join(QStringLiteral(" | ")).left(300)));

    // Killed at random moments of the run, then run again.
    std::mt19937 random(lines);
    int killed = 0, sound = 0;
    for (int i = 0; i < kKills; ++i) {
        fresh();
        const qint64 delay = std::uniform_int_distribution<qint64>(0, qint64(benchgoals::median(steps) * 900))(random);
        const pid_t child = fork();
        if (child == 0) {
            runStep(fileString(work));
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        killed += WIFSIGNALED(status);
        db::Connection c(fileString(work));
        const bool whole = c.scalar(QStringLiteral("PRAGMA quick_check")).toString() == QLatin1String("ok");
        const State left = stateOf(c);
        c.close();
        const QStringList again = runStep(fileString(work));
        db::Connection d(fileString(work));
        const State done = stateOf(d);
        const bool ok = whole && (left == before || !WIFSIGNALED(status)) && done == after && again == notes;
        sound += ok;
        std::printf("  kill after %.0f ms: %s; left %s; again %s\n", delay / 1000.0, WIFSIGNALED(status) ? "killed" : "had ended",
                    qPrintable(stateText(left)), qPrintable(stateText(done)));
    }
    goals.holds("killed reference step", sound == kKills && killed > 0,
                QStringLiteral("%1 of %2 killed, %3 sound").arg(killed).arg(kKills).arg(sound));
}

// On a server copy: the step beside bare ADD CONSTRAINT of the same relations.
inline void onServer(benchgoals::Goals& goals, const QString& server)
{
    QVector<schema::Relation> rels;
    for (const schema::Relation& r : schema::dossierModel().relations)
        if (isStepRelation(r))
            rels << r;
    db::Connection c(server);
    testsupport::dropReferenceRelations(c);
    c.execute(QStringLiteral("VACUUM ANALYZE"));
    const double bare = msOf([&] {
        PGconn* pg = benchgoals::bareConnect(server);
        PQclear(PQexec(pg, "BEGIN"));
        for (const schema::Relation& r : rels) {
            PGresult* res = PQexec(pg, schema::addRelationSql(r).toUtf8().constData());
            if (PQresultStatus(res) != PGRES_COMMAND_OK)
                std::fprintf(stderr, "%s\n", PQerrorMessage(pg));
            PQclear(res);
        }
        PQclear(PQexec(pg, "COMMIT"));
        PQfinish(pg);
    });
    testsupport::dropReferenceRelations(c);
    c.execute(QStringLiteral("UPDATE VerkoopboekDetail SET KostenplaatsenID = 0 WHERE VerkoopboekDetailID % 100 = 0"));
    c.execute(QStringLiteral("VACUUM ANALYZE"));
    QStringList notes;
    const double step = msOf([&] { notes = runStep(server); });
    const State after = stateOf(c);
    goals.ratio("server reference step vs bare add", step, bare, kServerGoal, "bare add",
                QStringLiteral(", %1").arg(stateText(after)));
    goals.holds("server reference step: every relation made", after.relations.size() == rels.size() && after.zeros == 0 && notes.isEmpty(),
                notes.join(QStringLiteral(" | ")).left(300));
}

// The step on the ledger of `lines` lines; on the server too unless `fileOnly`.
inline void run(benchgoals::Goals& goals, qint64 lines, bool fileOnly)
{
    testsupport::FileDossier d;
    const QString generated = d.file(QStringLiteral("generated.mdb"));
    ledgerbench::generateOrReuse(generated, lines, testsupport::templatePath());
    std::printf("reference step on %lld journal lines\n", static_cast<long long>(lines));
    onFile(goals, generated, d.path(), lines);
    if (!fileOnly)
        benchgoals::onServerCopy(generated, QStringLiteral("bench_references"), {},
                                 [&](const QString& server) { onServer(goals, server); });
}

} // namespace referencebench
