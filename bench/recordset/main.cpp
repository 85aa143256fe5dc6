// How the record set compares with a bare sqlite3 step loop over the same query:
// opening 100,000 rows, Find, Filter and Sort; then look-ups by bookmark and of a grid's rows in
// sets of 10,000 and 1,000,000 rows.
// Goals: opening at most 2.6x the bare loop; a Find over the last 2,000 rows (which sit in the
// processor's caches, so that the figure is the test's own work and not the memory's), within its
// goal per 1000 rows and of the same test in a plain loop over the rows in their own types, and
// finding the loop's row (the same Finds over all 100,000 rows printed beside them, and the bare
// loop of the same test in SQL); a look-up by bookmark at 1,000,000 rows within its goal of bare
// reads of the same random places: the row's place and the row (for a grid's row data the place,
// and the value and its text read from the set's own rows), or for one that reads no row
// (hasBookmark, a grid's rowOf) the place alone. Each goal from its figures (its reason beside
// it), where the same work done twice misses.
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
#include <utility>
#include <vector>
#include <sqlite3.h>

namespace {

constexpr int kRows = 100000;
// A look-up at 1,000,000 rows against the bare reads of the same places (lookupAgainstBareRead),
// fastest against fastest. setBookmark, its 10,000 rows in the last cache: 1.84-2.99x in ten runs
// on one machine (its floor 10 or 20 ns as the machine gives it), 1.72-2.15x in three on another;
// 3.2x, where setBookmark made twice gives 3.88-4.87x. A grid's row data over 200,000 rows, past
// the caches, read beside its value read from the same rows: 0.96-1.14x in fifteen runs; 1.6x,
// where the row data read twice gives 2.09-2.16x.
constexpr double kSetBookmarkGoal = 3.2, kRowDataGoal = 1.6;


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
    static constexpr int kWideLookups = 200000;   // their rows some 60 MB, past the last cache
    db::Recordset rs{{{"Nr", db::FieldType::Long}, {"Naam", db::FieldType::Text}}};
    ui::RecordsetModel model;
    std::vector<db::Bookmark> marks, wideMarks;
    std::vector<db::Bookmark> order;
    std::vector<int> placeOf;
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
        wideMarks.resize(rows > kLookups ? kWideLookups : 0);
        for (db::Bookmark& b : wideMarks)
            b = pick(rnd);
        const QVector<db::Bookmark> shown = rs.bookmarks();
        order.assign(shown.begin(), shown.end());
        placeOf.assign(size_t(rows), 0);
        for (size_t i = 0; i < order.size(); ++i)
            placeOf[size_t(order[i])] = int(i);
        bareRows.reserve(size_t(rows));
        for (int i = 0; i < rows; ++i)
            bareRows.push_back({qint64(i), 1});
    }
    // One pass of the look-ups of a kind, the 10,000 or those given.
    std::function<void()> pass(const QByteArray& kind, const std::vector<db::Bookmark>* over = nullptr)
    {
        const std::vector<db::Bookmark>* m = over ? over : &marks;
        if (kind == "setBookmark")
            return [this, m] {
                for (db::Bookmark b : *m)
                    rs.setBookmark(b);
            };
        if (kind == "hasBookmark")
            return [this, m] {
                for (db::Bookmark b : *m)
                    sink += rs.hasBookmark(b);
            };
        if (kind == "model rowOf")
            return [this, m] {
                for (db::Bookmark b : *m)
                    sink += model.rowOf(b);
            };
        if (kind == "model row data")
            return [this, m] {
                for (db::Bookmark b : *m)
                    sink += model.data(model.index(model.rowOf(b), 0), Qt::DisplayRole).toString().size();
            };
        // The reads of a look-up the cheapest way: the bookmark's place in the shown order, the row
        // at that place, its value (and that value's text).
        if (kind == "bare place")
            return [this, m] {
                for (db::Bookmark b : *m)
                    sink += placeOf[size_t(b)];
            };
        if (kind == "bare place and row")
            return [this, m] {
                for (db::Bookmark b : *m)
                    sink += bareRows[size_t(order[size_t(placeOf[size_t(b)])])][0];
            };
        if (kind == "bare place, the set's row and text")
            return [this, m] {
                for (db::Bookmark b : *m)
                    sink += QString::number(rs.valueAt(order[size_t(placeOf[size_t(b)])], 0).toLong()).size();
            };
        return [this, m] {
            for (db::Bookmark b : *m)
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
// the set, but at 1,000,000 rows each of its reads misses the caches, and how much that costs
// against a set of 10,000 that sits in them is the machine's (setBookmark's growth 3.9-18x of
// seven pairs in one run, a grid's row data 2.8x under load and 7x quiet). Each is set beside
// bare reads of the same random places. setBookmark reads the row's place and the row, beside a
// bare read of a random row among as many, each a block of its own on the heap. A grid's row
// data reads the row's place, the row and its value's text, beside the place and the text of the
// value read from the set's own rows: a bare copy of them, a quarter of their memory, fitted the
// last cache in some runs and not in others (its fastest 120 ns to 1 us), and its 10,000 rows
// fit it on one core and not on another (the row data's own fastest 225 ns or 1.2 us); over
// 200,000 rows both miss it alike.
// Fastest against fastest: processes streaming through memory beside a run slow its timings for
// as long as they run (setBookmark's pairs 1.77-3.24x, their median 2.98x, in one run beside a
// server's work, where its fastest was the 60 ns of every other run).
void lookupAgainstBareRead(benchgoals::Goals& goals, const char* what, LookupSet& large, const char* floor, double limit,
                           bool wide = false)
{
    const std::vector<db::Bookmark>* marks = wide ? &large.wideMarks : &large.marks;
    const benchgoals::Beside t = benchgoals::spreadsBeside(9, large.pass(what, marks), large.pass(floor, marks), benchgoals::cpuMsOf, 50)
                                     .scaled(1.0 / double(marks->size()));
    benchgoals::ratioOf(goals, QByteArray(what) + " at 1,000,000 rows vs " + floor, benchgoals::Beside{t.ours, t.bare, {}}, limit, floor);
}

// A figure printed, not judged: the median of the pairs' ratios where there are pairs.
void comparison(const char* what, const char* note, const benchgoals::Beside& t, const char* bareName = "at 10,000")
{
    const double figure = t.ratios.empty() ? t.ours.min / t.bare.min : benchgoals::median(t.ratios);
    std::printf("%-44s %12.2fx  (%s: %s, %s %s)\n", what, figure, note, qPrintable(benchgoals::spreadText(t.ours)), bareName,
                qPrintable(benchgoals::spreadText(t.bare)));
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

    struct FindCase {
        const char* label;
        const char* criterion;
        const char* where;
        std::function<bool(const TypedRow&)> test;
        double perThousandMs, goal;
    };
    // A Find tests each row in memory with its criterion, its values decoded already, beside the
    // same test in a plain loop over the rows in their own types (the cheapest way; the engine
    // stepping over the table with the test in SQL, still printed, was a floor the Find beat by
    // 2x for a number and a date). Over 100,000 rows (some 30 MB of the set's values against 10 MB
    // of the loop's) the figure is the memory's: one binary on one machine gave a text compare
    // 1.85x alone and 2.97x beside three processes streaming through memory, a date and a flag 30x
    // and 41x (another machine, quiet: 3.15x and 47x). Over the last 2,000 rows, which stay in a
    // core's own cache, the same runs gave 1.16-1.22x, 9.6-10.3x, 1.37-1.43x and 9.7-12.6x, and
    // three more 1.12-1.19x, 8.1-8.3x, 1.34-1.41x and 11.2-12.4x: a text compare about 1.2x, a
    // number 9x and a date and a flag 12x (the criterion's values compared as the record set's,
    // where the loop compares a double or a date), a LIKE 1.4x (the pattern's match per row). Each
    // goal about 1.5x that, per 1000 rows (60-90 us, 15-24 us, 110-210 us, 24-43 us for the 2,000
    // at load 7-13) and against the loop, where a second pass misses; but a LIKE, 1.00-1.19x on a
    // second machine, 1.9x: there its second pass gave 1.99-2.20x.
    const QDate limit(2030, 1, 1);
    const FindCase finds[] = {
        {"Find text (last row)", "Omschrijving = 'boeking nummer 99999'", "Omschrijving = 'boeking nummer 99999'",
         [](const TypedRow& r) { return r.omschrijving.compare(QLatin1String("boeking nummer 99999"), Qt::CaseInsensitive) == 0; }, 0.14,
         1.8},
        {"Find number (none)", "Bedrag > 1000000", "Bedrag > 1000000", [](const TypedRow& r) { return r.bedrag > 1000000; }, 0.036, 13},
        {"Find LIKE (none)", "Omschrijving LIKE '*xyz*'", "Omschrijving LIKE '%xyz%'",
         [](const TypedRow& r) { return r.omschrijving.contains(QLatin1String("xyz"), Qt::CaseInsensitive); }, 0.32, 1.9},
        {"Find date and flag (none)", "Datum > #2030-01-01# AND Afgesloten = -1", "Datum > '2030-01-01' AND Afgesloten = -1",
         [&limit](const TypedRow& r) { return r.datum > limit && r.afgesloten == -1; }, 0.065, 19},
    };
    const std::vector<TypedRow> typed = typedRows(h);
    // The last rows, opened and typed as the whole.
    constexpr int kFindRows = 2000;
    db::Recordset last = c.query(QStringLiteral("SELECT * FROM Boekingen WHERE BoekingenID > %1").arg(kRows - kFindRows));
    const std::vector<TypedRow> lastTyped(typed.end() - kFindRows, typed.end());
    // Nine pairs, each timing at least 50 ms of Finds.
    const auto findBeside = [](db::Recordset& set, const QString& crit, const std::vector<TypedRow>& rows, const FindCase& f,
                               qint64& found) {
        return benchgoals::spreadsBeside(9, [&] {
            set.moveFirst();
            set.find(crit);
        }, [&] {
            found = -1;
            for (const TypedRow& r : rows)
                if (f.test(r)) {
                    found = r.id;
                    break;
                }
        }, benchgoals::cpuMsOf, 50);
    };
    for (const FindCase& f : finds) {
        const QString crit = QString::fromLatin1(f.criterion);
        const QByteArray sql = QByteArray("SELECT * FROM Boekingen WHERE ") + f.where;
        line(f.label, timed([&] {
            rs.moveFirst();
            rs.find(crit);
        }, [&] { bareLoop(h, sql.constData()); }));
        qint64 found = -1;
        const benchgoals::Beside all = findBeside(rs, crit, typed, f, found);
        comparison((QByteArray(f.label) + ", 100,000 rows vs plain loop").constData(), "the memory's, not judged", all, "plain loop");
        const benchgoals::Beside t = findBeside(last, crit, lastTyped, f, found);
        last.moveFirst();
        last.find(crit);
        const qint64 ours = last.eof() ? -1 : last["BoekingenID"].toLong();
        goals.holds(QByteArray(f.label) + " finds the plain loop's row", ours == found,
                    QStringLiteral("row %1, plain loop %2").arg(ours).arg(found));
        benchgoals::belowMs(goals, QByteArray(f.label) + ", per 1000 rows", t.ours.scaled(1000.0 / kFindRows), f.perThousandMs);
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
    for (const char* kind : {"setBookmark", "model row data"})
        comparison((QByteArray(kind) + ", 1,000,000 vs 10,000 rows").constData(), "the caches', not judged", perLookup(large, small, kind));
    lookupAgainstBareRead(goals, "setBookmark", large, "bare place and row", kSetBookmarkGoal);
    lookupAgainstBareRead(goals, "model row data", large, "bare place, the set's row and text", kRowDataGoal, true);
    // These read no row, only the slot of the bookmark in the set's arrays of positions, beside
    // the bare read of the same slot, which the processor overlaps from one bookmark to the next
    // (their growth from 10,000 rows, 1.28-1.59x at load 14-32 and 2.17x at load 41, printed):
    // 4.95x and 2.08x at load 32 (pairs 4.81-5.68x, 2.00-2.25x), 4.09-5.73x and 1.35-1.98x in
    // three more runs, the calls' own work; 7.5x and
    // 3.2x, where a look-up made twice misses, and so does a search of the bookmarks (log n
    // reads, each a miss) or a scan.
    for (const auto& [kind, limit] : {std::pair{"hasBookmark", 7.5}, std::pair{"model rowOf", 3.2}}) {
        comparison((QByteArray(kind) + ", 1,000,000 vs 10,000 rows").constData(), "the caches', not judged", perLookup(large, small, kind));
        lookupAgainstBareRead(goals, kind, large, "bare place", limit);
    }
    if (small.sink + large.sink == 42)
        std::printf(" ");
    return goals.exit();
}
