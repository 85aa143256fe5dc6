// How the record set compares with a bare sqlite3 step loop over the same query:
// opening 100,000 rows, Find over all of them, Filter and Sort.
// Goal: opening at most 3x the bare loop; a Find over all rows under 1 ms per 1000 rows.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {

constexpr int kRows = 100000;

double bestOf(int runs, const std::function<void()>& f)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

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

} // namespace

int main()
{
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
    line("open (100,000 rows)", open, bareOpen, open <= 3 * bareOpen ? "ok (goal <= 3x)" : "MISSES goal <= 3x");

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
        char note[64];
        std::snprintf(note, sizeof note, "%.4f ms/1000 rows %s", t * perK, t * perK < 1.0 ? "ok (goal < 1)" : "MISSES goal < 1");
        line(f.label, t, bare, note);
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
    return 0;
}
