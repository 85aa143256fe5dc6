// How the record set compares with a bare sqlite3 step loop over the same query:
// opening 100,000 rows, Find over all of them, Filter and Sort; then look-ups by bookmark and of a
// grid's rows in sets of 10,000 and 1,000,000 rows against a bare scan of the bookmarks.
// Goal: opening at most 3x the bare loop; a Find over all rows under 1 ms per 1000 rows; a look-up
// by bookmark independent of the set's size: at 1,000,000 rows it grows from 10,000 at most 3x
// what a bare read of a row among as many grows (the memory caches' share), where anything that
// scans grows 100x.
#include "bench/support/Goals.h"
#include "bench/support/Spread.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/RecordsetModel.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>
#include <sqlite3.h>

namespace {

constexpr int kRows = 100000;


// The bare loop: step through the query and touch every column, as any reader must.
qint64 bareLoop(sqlite3* h, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "prepare: %s\n", sqlite3_errmsg(h));
        std::exit(1);
    }
    qint64 sum = 0;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: sum += sqlite3_column_int64(st, i); break;
            case SQLITE_FLOAT: sum += qint64(sqlite3_column_double(st, i)); break;
            case SQLITE_TEXT: sum += sqlite3_column_bytes(st, i) + (sqlite3_column_text(st, i) ? 1 : 0); break;
            default: break;
            }
        }
    }
    sqlite3_finalize(st);
    return sum;
}

// Each time the fastest of five timings of the thread's processor time, its spread beside it.
benchgoals::Spread timed(const std::function<void()>& f)
{
    return benchgoals::spreadOf(5, f, benchgoals::cpuMsOf, 20);
}

void line(const char* what, const benchgoals::Spread& layer, const benchgoals::Spread& bare, const char* note = "")
{
    std::printf("%-34s %7.2fx  %s, bare loop %s %s\n", what, bare.min > 0 ? layer.min / bare.min : 0.0,
                qPrintable(benchgoals::spreadText(layer)), qPrintable(benchgoals::spreadText(bare)), note);
}

// Per look-up times (ms), and a bare read of one value of a random row among as many: what any
// look-up pays in the memory caches once the set no longer fits them.
struct Lookups {
    benchgoals::Spread setBookmark;
    benchgoals::Spread hasBookmark;
    benchgoals::Spread rowOf;
    benchgoals::Spread modelData;
    benchgoals::Spread rowRead;
    benchgoals::Spread bareScan;
};

// 10,000 look-ups as one call, repeated until a timing lasts 50 ms: a single pass lasts well
// under a millisecond at 10,000 rows, which is the scheduler's noise rather than the code's.
benchgoals::Spread perLookup(const std::function<void()>& pass, int lookups)
{
    return benchgoals::spreadOf(7, pass, benchgoals::cpuMsOf, 50).scaled(1.0 / lookups);
}

// A sorted in-memory set of `rows` rows, a grid model over it, and 10,000 random bookmarks.
Lookups lookups(int rows)
{
    db::Recordset rs({{"Nr", db::FieldType::Long}, {"Naam", db::FieldType::Text}});
    for (int i = 0; i < rows; ++i) {
        rs.addNew();
        rs.setValue(0, qint64((i * 7919LL) % rows));
        rs.setValue(1, QStringLiteral("rij"));
        rs.update();
    }
    rs.setSort(QStringLiteral("Nr DESC"));
    ui::RecordsetModel model;
    model.setRecordset(rs, {{"Nr", "Nr"}, {"Naam", "Naam"}});

    constexpr int kLookups = 10000;
    std::mt19937 rnd(7);
    std::uniform_int_distribution<int> pick(0, rows - 1);
    std::vector<db::Bookmark> marks(kLookups);
    for (db::Bookmark& b : marks)
        b = pick(rnd);
    const QVector<db::Bookmark> shown = rs.bookmarks();
    const std::vector<db::Bookmark> order(shown.begin(), shown.end());
    // As many rows as the set, each its own small block on the heap as a record set's row is.
    std::vector<std::vector<qint64>> bareRows;
    bareRows.reserve(size_t(rows));
    for (int i = 0; i < rows; ++i)
        bareRows.push_back({qint64(i), 1});

    Lookups out{};
    qint64 sink = 0;
    out.setBookmark = perLookup([&] {
        for (db::Bookmark b : marks)
            rs.setBookmark(b);
    }, kLookups);
    out.hasBookmark = perLookup([&] {
        for (db::Bookmark b : marks)
            sink += rs.hasBookmark(b);
    }, kLookups);
    out.rowOf = perLookup([&] {
        for (db::Bookmark b : marks)
            sink += model.rowOf(b);
    }, kLookups);
    out.modelData = perLookup([&] {
        for (db::Bookmark b : marks)
            sink += model.data(model.index(model.rowOf(b), 0), Qt::DisplayRole).toString().size();
    }, kLookups);
    out.rowRead = perLookup([&] {
        for (db::Bookmark b : marks)
            sink += bareRows[size_t(b)][0];
    }, kLookups);
    // The bare scan is what a look-up without an index costs; a few hundred are enough to time it.
    const int scans = 200;
    out.bareScan = benchgoals::spreadOf(3, [&] {
        for (int i = 0; i < scans; ++i)
            sink += std::find(order.begin(), order.end(), marks[size_t(i)]) - order.begin();
    }, benchgoals::cpuMsOf, 50).scaled(1.0 / scans);
    if (sink == 42)
        std::printf(" ");
    return out;
}

// A look-up by bookmark reads a few tables at the bookmark's place: its work does not grow with
// the set. What grows is the memory's share: at 1,000,000 rows each read misses the caches,
// which a bare read of one value of a random row among as many shows, timed in the same run
// (10x or so, more on a loaded machine). A look-up reads two or three such places where the bare
// read reads one, so its growth stays within 3x the bare read's; one that scans grows 100x
// (printed), and one that searches (log n reads, each a miss) far more than 3x as well.
void lookupLine(benchgoals::Goals& goals, const char* what, const benchgoals::Spread& small, const benchgoals::Spread& large,
                double rowReadGrowth)
{
    benchgoals::ratioOf(goals, QByteArray(what) + ", 1,000,000 vs 10,000 rows", large, small, std::round(30 * rowReadGrowth) / 10,
                        "at 10,000");
}

} // namespace

int main()
{
    benchgoals::Goals goals;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.mdb"));
    const QString cs = QStringLiteral("PROVIDER=SQLite; Data Source=%1;").arg(file);
    db::Connection c(cs);
    c.executeScript(QStringLiteral("CREATE TABLE Boekingen (BoekingenID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                   "Rekeningnr TEXT(10) COLLATE NOCASE, Omschrijving TEXT(50) COLLATE NOCASE, "
                                   "Bedrag DOUBLE, Datum DATE, Afgesloten BOOLEAN NOT NULL DEFAULT 0)"));
    {
        QElapsedTimer t;
        t.start();
        db::Transaction tr(c);
        for (int i = 0; i < kRows; ++i)
            c.execute(QStringLiteral("INSERT INTO Boekingen (Rekeningnr, Omschrijving, Bedrag, Datum, Afgesloten) VALUES (?, ?, ?, ?, ?)"),
                      {QString::number(400000 + (i * 7919) % 200000), QStringLiteral("Boeking nummer %1").arg(i),
                       double((i * 37) % 100000) / 100.0, QDate(2020, 1, 1).addDays(i % 1500), (i % 3) == 0});
        tr.commit();
        std::printf("built %d rows in %.0f ms (%s)\n\n", kRows, t.nsecsElapsed() / 1e6, qPrintable(QDir::toNativeSeparators(file)));
    }

    sqlite3* h = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    const char* all = "SELECT * FROM Boekingen";

    // Warm the page cache for both readers.
    bareLoop(h, all);
    db::Recordset rs = c.query(QString::fromLatin1(all));

    const benchgoals::Spread bareOpen = timed([&] { bareLoop(h, all); });
    const benchgoals::Spread open = timed([&] { rs = c.query(QString::fromLatin1(all)); });
    line("open (100,000 rows)", open, bareOpen);

    const double perK = 1000.0 / kRows;
    struct FindCase {
        const char* label;
        const char* criterion;
        const char* where;
    };
    const FindCase finds[] = {
        {"Find text (last row)", "Omschrijving = 'boeking nummer 99999'", "Omschrijving = 'boeking nummer 99999'"},
        {"Find number (none)", "Bedrag > 1000000", "Bedrag > 1000000"},
        {"Find LIKE (none)", "Omschrijving LIKE '*xyz*'", "Omschrijving LIKE '%xyz%'"},
        {"Find date and flag (none)", "Datum > #2030-01-01# AND Afgesloten = -1", "Datum > '2030-01-01' AND Afgesloten = -1"},
    };
    for (const FindCase& f : finds) {
        const QString crit = QString::fromLatin1(f.criterion);
        const benchgoals::Spread t = timed([&] {
            rs.moveFirst();
            rs.find(crit);
        });
        const QByteArray sql = QByteArray("SELECT * FROM Boekingen WHERE ") + f.where;
        const benchgoals::Spread bare = timed([&] { bareLoop(h, sql.constData()); });
        line(f.label, t, bare);
        benchgoals::belowMs(goals, QByteArray(f.label) + ", per 1000 rows", t.scaled(perK), 1);
    }

    const benchgoals::Spread filter = timed([&] {
        rs.setFilter(QStringLiteral("Bedrag >= 500 AND Omschrijving LIKE '*5*'"));
    });
    const benchgoals::Spread bareFilter = timed([&] {
        bareLoop(h, "SELECT * FROM Boekingen WHERE Bedrag >= 500 AND Omschrijving LIKE '%5%'");
    });
    char note[64];
    std::snprintf(note, sizeof note, "%d rows", rs.recordCount());
    line("Filter", filter, bareFilter, note);
    rs.setFilter(QString());

    const benchgoals::Spread sortText = timed([&] {
        rs.setSort(QString());
        rs.setSort(QStringLiteral("Omschrijving DESC"));
    });
    const benchgoals::Spread bareSortText = timed([&] { bareLoop(h, "SELECT * FROM Boekingen ORDER BY Omschrijving DESC"); });
    line("Sort text DESC", sortText, bareSortText);
    const benchgoals::Spread sortMulti = timed([&] {
        rs.setSort(QString());
        rs.setSort(QStringLiteral("Rekeningnr, Bedrag DESC"));
    });
    const benchgoals::Spread bareSortMulti = timed([&] { bareLoop(h, "SELECT * FROM Boekingen ORDER BY Rekeningnr, Bedrag DESC"); });
    line("Sort two keys", sortMulti, bareSortMulti);

    sqlite3_close(h);

    std::printf("\n");
    const Lookups small = lookups(10000);
    const Lookups large = lookups(1000000);
    std::printf("%-44s %12.2fx  (the memory's share, for comparison: %s, at 10,000 %s)\n", "bare read of a row",
                large.rowRead.min / small.rowRead.min, qPrintable(benchgoals::spreadText(large.rowRead)),
                qPrintable(benchgoals::spreadText(small.rowRead)));
    std::printf("%-44s %12.2fx  (no index, for comparison: %s, at 10,000 %s)\n", "bare scan of the bookmarks",
                large.bareScan.min / small.bareScan.min, qPrintable(benchgoals::spreadText(large.bareScan)),
                qPrintable(benchgoals::spreadText(small.bareScan)));
    // The set keeps a copy of every value where the bare loop only touches it: a copy and its
    // allocation for each read, 3x.
    benchgoals::ratioOf(goals, "open (100,000 rows) vs bare loop", open, bareOpen, 3, "bare loop");
    const double rowRead = large.rowRead.min / small.rowRead.min;
    lookupLine(goals, "setBookmark", small.setBookmark, large.setBookmark, rowRead);
    lookupLine(goals, "hasBookmark", small.hasBookmark, large.hasBookmark, rowRead);
    lookupLine(goals, "model rowOf", small.rowOf, large.rowOf, rowRead);
    lookupLine(goals, "model row data", small.modelData, large.modelData, rowRead);
    return goals.exit();
}
