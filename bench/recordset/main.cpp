// How the record set compares with a bare sqlite3 step loop over the same query:
// opening 100,000 rows, Find over all of them, Filter and Sort; then look-ups by bookmark and of a
// grid's rows in sets of 10,000 and 1,000,000 rows against a bare scan of the bookmarks.
// Goal: opening at most 3x the bare loop; a Find over all rows under 1 ms per 1000 rows; a look-up
// by bookmark independent of the set's size. A set 100x larger misses the memory caches, so the
// goal is 1,000,000 rows at most 20x 10,000, where anything that scans grows 100x or more.
#include "bench/support/Goals.h"
#include "bench/support/Timing.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/RecordsetModel.h"

#include <QDir>
#include <algorithm>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>
#include <sqlite3.h>

namespace {

constexpr int kRows = 100000;

using benchgoals::bestOf;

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

void line(const char* what, double layer, double bare, const char* note = "")
{
    std::printf("%-34s %10.2f ms %10.2f ms %7.2fx %s\n", what, layer, bare, bare > 0 ? layer / bare : 0.0, note);
}

struct Lookups {
    double setBookmark;     // ns per look-up
    double hasBookmark;
    double rowOf;
    double modelData;
    double bareScan;
};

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

    Lookups out{};
    qint64 sink = 0;
    out.setBookmark = bestOf(3, [&] {
        for (db::Bookmark b : marks)
            rs.setBookmark(b);
    }) * 1e6 / kLookups;
    out.hasBookmark = bestOf(3, [&] {
        for (db::Bookmark b : marks)
            sink += rs.hasBookmark(b);
    }) * 1e6 / kLookups;
    out.rowOf = bestOf(3, [&] {
        for (db::Bookmark b : marks)
            sink += model.rowOf(b);
    }) * 1e6 / kLookups;
    out.modelData = bestOf(3, [&] {
        for (db::Bookmark b : marks)
            sink += model.data(model.index(model.rowOf(b), 0), Qt::DisplayRole).toString().size();
    }) * 1e6 / kLookups;
    // The bare scan is what a look-up without an index costs; a few hundred are enough to time it.
    const int scans = 200;
    out.bareScan = bestOf(1, [&] {
        for (int i = 0; i < scans; ++i)
            sink += std::find(order.begin(), order.end(), marks[size_t(i)]) - order.begin();
    }) * 1e6 / scans;
    if (sink == 42)
        std::printf(" ");
    return out;
}

void lookupLine(benchgoals::Goals& goals, const char* what, double small, double large)
{
    goals.atMost(QByteArray(what) + ", 1,000,000 vs 10,000 rows", small > 0 ? large / small : 0.0, 20, "x",
                 QStringLiteral("%1 ns, %2 ns").arg(large, 0, 'f', 1).arg(small, 0, 'f', 1));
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
    std::printf("%-34s %13s %13s %8s\n", "", "record set", "bare loop", "ratio");

    // Warm the page cache for both readers.
    bareLoop(h, all);
    db::Recordset rs = c.query(QString::fromLatin1(all));

    const int runs = 5;
    const double bareOpen = bestOf(runs, [&] { bareLoop(h, all); });
    const double open = bestOf(runs, [&] { rs = c.query(QString::fromLatin1(all)); });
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
        const double t = bestOf(runs, [&] {
            rs.moveFirst();
            rs.find(crit);
        });
        const QByteArray sql = QByteArray("SELECT * FROM Boekingen WHERE ") + f.where;
        const double bare = bestOf(runs, [&] { bareLoop(h, sql.constData()); });
        line(f.label, t, bare);
        goals.below(QByteArray(f.label) + ", per 1000 rows", t * perK, 1, " ms");
    }

    const double filter = bestOf(runs, [&] {
        rs.setFilter(QStringLiteral("Bedrag >= 500 AND Omschrijving LIKE '*5*'"));
    });
    const double bareFilter = bestOf(runs, [&] {
        bareLoop(h, "SELECT * FROM Boekingen WHERE Bedrag >= 500 AND Omschrijving LIKE '%5%'");
    });
    char note[64];
    std::snprintf(note, sizeof note, "%d rows", rs.recordCount());
    line("Filter", filter, bareFilter, note);
    rs.setFilter(QString());

    const double sortText = bestOf(3, [&] {
        rs.setSort(QString());
        rs.setSort(QStringLiteral("Omschrijving DESC"));
    });
    const double bareSortText = bestOf(3, [&] { bareLoop(h, "SELECT * FROM Boekingen ORDER BY Omschrijving DESC"); });
    line("Sort text DESC", sortText, bareSortText);
    const double sortMulti = bestOf(3, [&] {
        rs.setSort(QString());
        rs.setSort(QStringLiteral("Rekeningnr, Bedrag DESC"));
    });
    const double bareSortMulti = bestOf(3, [&] { bareLoop(h, "SELECT * FROM Boekingen ORDER BY Rekeningnr, Bedrag DESC"); });
    line("Sort two keys", sortMulti, bareSortMulti);

    sqlite3_close(h);

    std::printf("\n%-34s %13s %13s %8s\n", "look-up (per call)", "10,000 rows", "1,000,000", "ratio");
    const Lookups small = lookups(10000);
    const Lookups large = lookups(1000000);
    std::printf("%-34s %10.1f ns %10.1f ns %7.2fx (no index, for comparison)\n", "bare scan of the bookmarks",
                small.bareScan, large.bareScan, small.bareScan > 0 ? large.bareScan / small.bareScan : 0.0);
    std::printf("\n");
    goals.ratio("open (100,000 rows) vs bare loop", open, bareOpen, 3, "bare loop");
    lookupLine(goals, "setBookmark", small.setBookmark, large.setBookmark);
    lookupLine(goals, "hasBookmark", small.hasBookmark, large.hasBookmark);
    lookupLine(goals, "model rowOf", small.rowOf, large.rowOf);
    lookupLine(goals, "model row data", small.modelData, large.modelData);
    return goals.exit();
}
