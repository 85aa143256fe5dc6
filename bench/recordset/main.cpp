// How the record set compares with a bare sqlite3 step loop over the same query:
// opening 100,000 rows, Find over all of them, Filter and Sort; then look-ups by bookmark and of a
// grid's rows in sets of 10,000 and 1,000,000 rows against a bare scan of the bookmarks.
// Goal: opening at most 2.6x the bare loop; a Find over all rows under 1 ms per 1000 rows, within
// its goal of the same test in a plain loop over the rows in their own types, and finding the
// loop's row (the bare loop of the same test in SQL printed beside it); a look-up by bookmark
// independent of the set's size: from 10,000 to 1,000,000 rows it grows no more than its goal
// (the memory caches' share, which a bare read of a row among as many shows), where anything
// that scans grows 100x; one that reads no row (hasBookmark, a grid's rowOf) at most 2x. Each
// goal about 1.5x its figure, where the same work done twice misses.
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

// The rows as a plain program would hold them, each column in its own type: what a Find's test
// over rows in memory costs at the least.
struct TypedRow {
    qint64 id;
    QString omschrijving;
    double bedrag;
    QDate datum;
    int afgesloten;
};

std::vector<TypedRow> typedRows(sqlite3* h)
{
    std::vector<TypedRow> rows;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT BoekingenID, Omschrijving, Bedrag, Datum, Afgesloten FROM Boekingen", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        rows.push_back({sqlite3_column_int64(st, 0), QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))),
                        sqlite3_column_double(st, 2),
                        QDate::fromString(QString::fromLatin1(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))).left(10),
                                          Qt::ISODate),
                        sqlite3_column_int(st, 4)});
    sqlite3_finalize(st);
    return rows;
}

// Each time the fastest of five timings of the thread's processor time, its spread beside it.
benchgoals::Beside timed(const std::function<void()>& ours, const std::function<void()>& bare)
{
    return benchgoals::spreadsBeside(5, ours, bare, benchgoals::cpuMsOf, 20);
}

void line(const char* what, const benchgoals::Beside& t, const char* note = "")
{
    std::printf("%-34s %7.2fx  %s, bare loop %s %s\n", what, t.bare.min > 0 ? t.ours.min / t.bare.min : 0.0,
                qPrintable(benchgoals::spreadText(t.ours)), qPrintable(benchgoals::spreadText(t.bare)), note);
}

// A sorted in-memory set of `rows` rows, a grid model over it, 10,000 random bookmarks, and as
// many bare rows as the set, each its own small block on the heap as a record set's row is: a
// bare read of one value of a random one is what any look-up pays in the memory caches once
// the set no longer fits them.
struct LookupSet {
    static constexpr int kLookups = 10000;
    db::Recordset rs{{{"Nr", db::FieldType::Long}, {"Naam", db::FieldType::Text}}};
    ui::RecordsetModel model;
    std::vector<db::Bookmark> marks;
    std::vector<db::Bookmark> order;
    std::vector<std::vector<qint64>> bareRows;
    qint64 sink = 0;

    explicit LookupSet(int rows)
    {
        for (int i = 0; i < rows; ++i) {
            rs.addNew();
            rs.setValue(0, qint64((i * 7919LL) % rows));
            rs.setValue(1, QStringLiteral("rij"));
            rs.update();
        }
        rs.setSort(QStringLiteral("Nr DESC"));
        model.setRecordset(rs, {{"Nr", "Nr"}, {"Naam", "Naam"}});
        std::mt19937 rnd(7);
        std::uniform_int_distribution<int> pick(0, rows - 1);
        marks.resize(kLookups);
        for (db::Bookmark& b : marks)
            b = pick(rnd);
        const QVector<db::Bookmark> shown = rs.bookmarks();
        order.assign(shown.begin(), shown.end());
        bareRows.reserve(size_t(rows));
        for (int i = 0; i < rows; ++i)
            bareRows.push_back({qint64(i), 1});
    }
    // One pass of the 10,000 look-ups of a kind.
    std::function<void()> pass(const QByteArray& kind)
    {
        if (kind == "setBookmark")
            return [this] {
                for (db::Bookmark b : marks)
                    rs.setBookmark(b);
            };
        if (kind == "hasBookmark")
            return [this] {
                for (db::Bookmark b : marks)
                    sink += rs.hasBookmark(b);
            };
        if (kind == "model rowOf")
            return [this] {
                for (db::Bookmark b : marks)
                    sink += model.rowOf(b);
            };
        if (kind == "model row data")
            return [this] {
                for (db::Bookmark b : marks)
                    sink += model.data(model.index(model.rowOf(b), 0), Qt::DisplayRole).toString().size();
            };
        return [this] {
            for (db::Bookmark b : marks)
                sink += bareRows[size_t(b)][0];
        };
    }
    // The bare scan is what a look-up without an index costs; a few hundred are enough to time it.
    static constexpr int kScans = 200;
    std::function<void()> scans()
    {
        return [this] {
            for (int i = 0; i < kScans; ++i)
                sink += std::find(order.begin(), order.end(), marks[size_t(i)]) - order.begin();
        };
    }
};

// A kind of look-up on the large set and on the small one, timed in turn, per look-up: each
// timing repeats the pass of 10,000 until it lasts 50 ms (one pass lasts well under a
// millisecond at 10,000 rows, which is the scheduler's noise rather than the code's).
benchgoals::Beside perLookup(LookupSet& large, LookupSet& small, const QByteArray& kind)
{
    benchgoals::Beside t = benchgoals::spreadsBeside(7, large.pass(kind), small.pass(kind), benchgoals::cpuMsOf, 50);
    return t.scaled(1.0 / LookupSet::kLookups);
}

// A look-up by bookmark reads a few tables at the bookmark's place: its work does not grow with
// the set. What grows is the memory's share: at 1,000,000 rows each read misses the caches,
// which a bare read of one value of a random row among as many shows (printed: 11-19x at load
// 11-14). setBookmark reads the row's place and the row: 9.3-10.0x; a grid's row data, whose
// model's text and index are made at any size, 2.7-2.9x. Goals 14x and 4.3x, where a look-up
// made twice at 1,000,000 rows misses; one that scans grows 100x (printed), one that searches
// (log n reads, each a miss) far more as well. (The goal was once 3x the bare read's growth in
// the same run: a goal that moved with the machine's load.)
void lookupLine(benchgoals::Goals& goals, const char* what, LookupSet& large, LookupSet& small, double limit)
{
    benchgoals::ratioOf(goals, QByteArray(what) + ", 1,000,000 vs 10,000 rows", perLookup(large, small, what), limit, "at 10,000");
}

void comparison(const char* what, const char* note, const benchgoals::Beside& t)
{
    std::printf("%-44s %12.2fx  (%s: %s, at 10,000 %s)\n", what, t.ours.min / t.bare.min, note,
                qPrintable(benchgoals::spreadText(t.ours)), qPrintable(benchgoals::spreadText(t.bare)));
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

    const benchgoals::Beside open = timed([&] { rs = c.query(QString::fromLatin1(all)); }, [&] { bareLoop(h, all); });
    line("open (100,000 rows)", open);

    const double perK = 1000.0 / kRows;
    struct FindCase {
        const char* label;
        const char* criterion;
        const char* where;
        std::function<bool(const TypedRow&)> test;
        double goal;
    };
    // A Find tests each row in memory with its criterion, its values decoded already. Beside the
    // same test in a plain loop over the rows in their own types (the cheapest way; the engine
    // stepping over the table with the test in SQL, still printed, was a floor the Find beat by
    // 2x for a number and a date), at load 17-20: a text compare 1.80-1.86x, a number 12-20x and
    // a date and a flag 20-26x (the criterion's values compared as the record set's, where the
    // loop compares a double or a date), a LIKE 1.46-1.64x (the pattern's match per row); each
    // goal about 1.5x, where a second pass over the rows misses.
    const QDate limit(2030, 1, 1);
    const FindCase finds[] = {
        {"Find text (last row)", "Omschrijving = 'boeking nummer 99999'", "Omschrijving = 'boeking nummer 99999'",
         [](const TypedRow& r) { return r.omschrijving.compare(QLatin1String("boeking nummer 99999"), Qt::CaseInsensitive) == 0; }, 2.8},
        {"Find number (none)", "Bedrag > 1000000", "Bedrag > 1000000", [](const TypedRow& r) { return r.bedrag > 1000000; }, 29},
        {"Find LIKE (none)", "Omschrijving LIKE '*xyz*'", "Omschrijving LIKE '%xyz%'",
         [](const TypedRow& r) { return r.omschrijving.contains(QLatin1String("xyz"), Qt::CaseInsensitive); }, 2.4},
        {"Find date and flag (none)", "Datum > #2030-01-01# AND Afgesloten = -1", "Datum > '2030-01-01' AND Afgesloten = -1",
         [&limit](const TypedRow& r) { return r.datum > limit && r.afgesloten == -1; }, 39},
    };
    const std::vector<TypedRow> typed = typedRows(h);
    for (const FindCase& f : finds) {
        const QString crit = QString::fromLatin1(f.criterion);
        const QByteArray sql = QByteArray("SELECT * FROM Boekingen WHERE ") + f.where;
        line(f.label, timed([&] {
            rs.moveFirst();
            rs.find(crit);
        }, [&] { bareLoop(h, sql.constData()); }));
        qint64 found = -1;
        const benchgoals::Beside t = timed([&] {
            rs.moveFirst();
            rs.find(crit);
        }, [&] {
            found = -1;
            for (const TypedRow& r : typed)
                if (f.test(r)) {
                    found = r.id;
                    break;
                }
        });
        rs.moveFirst();
        rs.find(crit);
        const qint64 ours = rs.eof() ? -1 : rs["BoekingenID"].toLong();
        goals.holds(QByteArray(f.label) + " finds the plain loop's row", ours == found,
                    QStringLiteral("row %1, plain loop %2").arg(ours).arg(found));
        benchgoals::belowMs(goals, QByteArray(f.label) + ", per 1000 rows", t.ours.scaled(perK), 1);
        benchgoals::ratioOf(goals, QByteArray(f.label) + " vs plain loop", t, f.goal, "plain loop");
    }

    const benchgoals::Beside filter = timed([&] { rs.setFilter(QStringLiteral("Bedrag >= 500 AND Omschrijving LIKE '*5*'")); },
                                            [&] { bareLoop(h, "SELECT * FROM Boekingen WHERE Bedrag >= 500 AND Omschrijving LIKE '%5%'"); });
    char note[64];
    std::snprintf(note, sizeof note, "%d rows", rs.recordCount());
    line("Filter", filter, note);
    rs.setFilter(QString());

    line("Sort text DESC", timed([&] {
        rs.setSort(QString());
        rs.setSort(QStringLiteral("Omschrijving DESC"));
    }, [&] { bareLoop(h, "SELECT * FROM Boekingen ORDER BY Omschrijving DESC"); }));
    line("Sort two keys", timed([&] {
        rs.setSort(QString());
        rs.setSort(QStringLiteral("Rekeningnr, Bedrag DESC"));
    }, [&] { bareLoop(h, "SELECT * FROM Boekingen ORDER BY Rekeningnr, Bedrag DESC"); }));

    sqlite3_close(h);

    std::printf("\n");
    LookupSet small(10000);
    LookupSet large(1000000);
    const benchgoals::Beside rowRead = perLookup(large, small, "bare row read");
    comparison("bare read of a row", "the memory's share, for comparison", rowRead);
    const benchgoals::Beside scan = benchgoals::spreadsBeside(3, large.scans(), small.scans(), benchgoals::cpuMsOf, 50);
    comparison("bare scan of the bookmarks", "no index, for comparison",
               {scan.ours.scaled(1.0 / LookupSet::kScans), scan.bare.scaled(1.0 / LookupSet::kScans)});
    // The set keeps a copy of every value where the bare loop only touches it: a copy and its
    // allocation for each read, 1.74x at load 14 (ratios 1.32-1.90x); 2.6x, where the rows read
    // twice miss.
    benchgoals::ratioOf(goals, "open (100,000 rows) vs bare loop", open, 2.6, "bare loop");
    lookupLine(goals, "setBookmark", large, small, 14);
    lookupLine(goals, "model row data", large, small, 4.3);
    // These read no row, only the slot of the bookmark in the set's arrays of positions (a few
    // bytes a row, which at 1,000,000 rows still mostly sit in the caches: 1.59x and 1.28x at load
    // 14): 2x for the caches' share, where a look-up made twice misses, a search of the bookmarks
    // grows with their log and its misses, a scan 100x.
    for (const char* kind : {"hasBookmark", "model rowOf"})
        benchgoals::ratioOf(goals, QByteArray(kind) + ", 1,000,000 vs 10,000 rows", perLookup(large, small, kind), 2, "at 10,000");
    if (small.sink + large.sink == 42)
        std::printf(" ");
    return goals.exit();
}
