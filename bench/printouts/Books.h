#pragma once
// Every journal printout of 2023 on the ledger bench's books (bench/ledger/Generator.h: two
// years, all eleven posting kinds) of `lines` lines and of a tenth of them, every page laid out,
// each in a process of its own: its peak at most 1.3x the same printout's on the tenth. A printout
// keeps 2 MiB of its rows, one page and a bounded number of page marks, the rest waits in a file,
// so its memory does not grow with the books; 1.3x is that with the margin of a process of some
// 40 MiB. On the file dossiers and (unless --file-only) on server copies of both. The children
// run side by side, `jobs` at a time: a peak is the child's own.
#include "bench/ledger/Generator.h"
#include "bench/support/Goals.h"
#include "bench/support/Memory.h"
#include "bench/support/ServerCopy.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "journals/printouts/Build.h"
#include "journals/printouts/Payments.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "tests/support/DossierFixture.h"

#include <QDate>
#include <QStringList>
#include <QVector>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>

namespace booksbench {

// The printouts measured, by the name a child is given.
struct Printout {
    const char* kind;
    const char* name;
    std::function<std::shared_ptr<report::Report>(db::Connection&)> build;
};

inline qint32 bankOf(db::Connection& c)
{
    return qint32(c.scalar(QStringLiteral("SELECT DagboekenID FROM Dagboeken WHERE Code = 'BNK'")).toLong());
}

// The books' journals: sales 1, purchases 2, miscellaneous 3, the bank by its code.
inline const QVector<Printout>& printoutsOf2023()
{
    using namespace printouts;
    static const QDate from(2023, 1, 1), toMonth(2023, 12, 1), toDay(2023, 12, 31);
    static const QVector<Printout> all = {
        {"sales", "sales journal printout", [](db::Connection& c) { return BuildJournalPrint(c, {0, 1, 0, from, toMonth}); }},
        {"sales-numbers", "sales journal printout by number",
         [](db::Connection& c) { return BuildJournalPrint(c, {0, 1, 1, {}, {}, QString(), QString()}); }},
        {"purchases", "purchase journal printout", [](db::Connection& c) { return BuildJournalPrint(c, {1, 2, 0, from, toMonth}); }},
        {"bank", "bank journal printout", [](db::Connection& c) { return BuildFinancialPrint(c, {bankOf(c), from, toDay}); }},
        {"bank-landscape", "bank journal printout in landscape",
         [](db::Connection& c) { return BuildFinancialPrint(c, {bankOf(c), from, toDay, true}); }},
        {"misc", "miscellaneous journal printout", [](db::Connection& c) { return BuildMiscPrint(c, {3, 0, from, toMonth}); }},
        {"misc-numbers", "miscellaneous journal printout by number",
         [](db::Connection& c) { return BuildMiscPrint(c, {3, 1, {}, {}, 1, std::numeric_limits<qint32>::max()}); }},
        {"sales-centralisation", "sales centralisation",
         [](db::Connection& c) { return BuildJournalCentralisation(c, {0, 1, 0, from, toMonth}); }},
        {"purchases-centralisation", "purchase centralisation",
         [](db::Connection& c) { return BuildJournalCentralisation(c, {1, 2, 0, from, toMonth}); }},
        {"bank-centralisation", "bank centralisation with net amounts",
         [](db::Connection& c) { return BuildFinancialCentralisation(c, {bankOf(c), from, toDay, false, true}); }},
        {"misc-centralisation", "miscellaneous centralisation",
         [](db::Connection& c) { return BuildMiscCentralisation(c, {3, 0, from, toMonth}); }},
        {"sales-payments", "sales invoices with their payments",
         [](db::Connection& c) { return BuildPaymentReport(c, {0, 1, false, 0, from, toMonth}, 2023); }},
        {"purchases-payments", "purchase invoices with their payments",
         [](db::Connection& c) { return BuildPaymentReport(c, {1, 2, false, 0, from, toMonth}, 2023); }},
    };
    return all;
}

// A child: printout `kind` of 2023 built and every page laid out; its pages counted.
inline int printoutPeak(const QString& connection, const QByteArray& kind)
{
    core::g.gintBoekjaar = 2023;
    db::Connection c(connection);
    for (const Printout& p : printoutsOf2023())
        if (kind == p.kind) {
            const std::shared_ptr<report::Report> r = p.build(c);
            if (!r)
                return 1;
            const report::Document pages = r->render();
            qint64 items = 0;
            pages.forEachPage([&](int, const report::Page& page) { items += page.items.size(); });
            return items > 0 ? benchgoals::answerPeak(pages.pageCount()) : 1;
        }
    return 1;
}

// The printouts of `kinds` (every one when empty).
inline QVector<Printout> chosen(const QStringList& kinds)
{
    QVector<Printout> out;
    for (const Printout& p : printoutsOf2023())
        if (kinds.isEmpty() || kinds.contains(QLatin1String(p.kind)))
            out.push_back(p);
    return out;
}

// Each printout's peak on the books of `big` against the same on `small`, the children `jobs` at a time.
inline void peaksAgainstTenth(benchgoals::Goals& goals, const QByteArray& engine, const QVector<Printout>& measured, const QString& big,
                              const QString& small, int jobs)
{
    QVector<QStringList> args;
    for (const Printout& p : measured)
        for (const QString& on : {big, small})
            args.push_back({QStringLiteral("--book-memory"), on, QLatin1String(p.kind)});
    const QVector<benchgoals::Peak> peaks = benchgoals::peaksOf(args, jobs);
    for (int i = 0; i < measured.size(); ++i)
        benchgoals::peakAtMost(goals, engine + ' ' + measured[i].name + ", peak vs a tenth", peaks[2 * i], peaks[2 * i + 1], 1.3, "a tenth");
}

// bench_printouts --books N [--file-only] [--jobs K] [--kinds a,b]: the run above on the kept
// ledger dossiers of N and N/10 lines, of the printouts `kinds` names (every one when empty).
inline int run(qint64 lines, bool fileOnly, int jobs, const QStringList& kinds)
{
    const QVector<Printout> measured = chosen(kinds);
    benchgoals::Goals goals;
    testsupport::FileDossier d;
    const QString file = d.file(QStringLiteral("Velora.mdb")), small = d.file(QStringLiteral("Small.mdb"));
    ledgerbench::generateOrReuse(file, lines, testsupport::templatePath());
    testsupport::copyTemplate(small);
    ledgerbench::generateOrReuse(small, lines / 10, testsupport::templatePath());
    std::printf("%lld journal lines against %lld, %d children side by side\n", static_cast<long long>(lines),
                static_cast<long long>(lines / 10), jobs);
    peaksAgainstTenth(goals, "file", measured, core::FileConnectionString(file), core::FileConnectionString(small), jobs);
    if (!fileOnly) {
        testsupport::ServerDossier s(QStringLiteral("velora_bench_books"), false);
        testsupport::ServerDossier tenth(QStringLiteral("velora_bench_books_tenth"), false);
        {
            db::Connection pg(s.connectionString());
            const double ms = benchgoals::msOf([&] { benchgoals::copyToServer(file, pg); });
            db::Connection pgTenth(tenth.connectionString());
            const double tenthMs = benchgoals::msOf([&] { benchgoals::copyToServer(small, pgTenth); });
            std::printf("server dossiers copied in %.0f ms and %.0f ms\n", ms, tenthMs);
        }
        peaksAgainstTenth(goals, "server", measured, s.connectionString(), tenth.connectionString(), jobs);
        db::Connection::closeIdle();
        testsupport::stopPgServer();
    }
    return goals.exit();
}

} // namespace booksbench
