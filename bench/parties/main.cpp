// The registers at 100,000 customers and suppliers, against a bare sqlite3 loop over the same
// list query in the same run. Goals: opening a window at most 2.7 times the bare loop, a save
// with its reload 2.7 times a bare write of one row and the bare loop (the median of five
// paired ratios, the two timed in turn, which goes first alternating, each timing at least 50 ms
// of work), each about 1.5x its figure, where the same work done twice misses; moving the grid
// to the last row at 100,000 rows at most 1.5x the move in a list of 1,000 (a window of the same
// register filtered, the two in pairs); the grid's widget count the same at 1,000 and 100,000 rows. Of the thread's processor
// time, but the save's of the wall clock, as its wait for the disk counts.
#include "bench/support/Goals.h"
#include "bench/support/Spread.h"
#include "core/Checks.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "exchange/Import.h"
#include "parties/Registers.h"
#include "parties/customers/FrmKlanten.h"
#include "parties/suppliers/FrmLeveranciers.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/PostingYear.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <sqlite3.h>

namespace {

qint64 bareLoop(const QString& file, const QString& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
    qint64 bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0, n = sqlite3_column_count(st); i < n; ++i)
            bytes += sqlite3_column_bytes(st, i) + (sqlite3_column_text(st, i) ? 1 : 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return bytes;
}

void fill(parties::Kind k, int rows)
{
    db::Connection c = core::OpenDossier();
    const auto& r = parties::reg(k);
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM %1 WHERE Refnr >= 1000").arg(r.table));
    for (int i = 0; i < rows; ++i) {
        const QString naam = QStringLiteral("Partij %1 bvba").arg(i, 6, 10, QLatin1Char('0'));
        c.execute(QStringLiteral("INSERT INTO %1 (Refnr, Naam, StrippedNaam, Adres, Info, Status, TalenID) VALUES (?, ?, ?, ?, ?, 1, 1)")
                      .arg(r.table),
                  {qint64(1000 + i), naam, core::StrippedStr(naam), QStringLiteral("Straat %1").arg(i), QStringLiteral("info %1").arg(i)});
    }
    t.commit();
}

// The same save by the simplest statements: one row's address written in a transaction of its
// own, committed as the program's connection commits (rollback journal, full sync).
void bareWrite(const QString& file, const QString& table, int edit)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, QStringLiteral("UPDATE %1 SET Adres = ? WHERE Refnr = 1000").arg(table).toUtf8().constData(), -1, &st, nullptr);
    const QByteArray adres = "Kaal " + QByteArray::number(edit);
    sqlite3_bind_text(st, 1, adres.constData(), -1, SQLITE_STATIC);
    if (sqlite3_step(st) != SQLITE_DONE || sqlite3_changes(db) != 1) {
        std::fprintf(stderr, "bare write: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

int gridWidgets(QTableView* v) { return v->findChildren<QWidget*>().size(); }

struct Result { benchgoals::Beside open, save, last; int widgets, smallListRows = 0; };

std::unique_ptr<parties::PartyForm> form(parties::Kind k)
{
    if (k == parties::Kind::Klant)
        return std::make_unique<parties::FrmKlanten>();
    return std::make_unique<parties::FrmLeveranciers>();
}

// With `pairedMove`, the move to the last row is timed beside the same move in a second window
// whose list the filter keeps to the first 1,000 parties, in pairs.
Result run(parties::Kind k, const QString& file, int rows, bool pairedMove)
{
    fill(k, rows);
    Result res{};
    const QString sql = parties::listSql(k, parties::kSortNaam, {});
    std::printf("  (bare loop read %lld bytes)\n", static_cast<long long>(bareLoop(file, sql)));
    const auto bare = [&] { bareLoop(file, sql); };
    const auto timed = [&](const std::function<void()>& ours, benchgoals::Clock clock = benchgoals::cpuMsOf) {
        return benchgoals::spreadsBeside(5, ours, bare, clock, 50);
    };
    QElapsedTimer t;
    t.start();
    {
        db::Connection c = core::OpenDossier();
        parties::LoadedList l = parties::loadList(c, k, parties::kSortNaam, {}, {});
        std::printf("  (the list into a record set: %.1f ms)\n", t.nsecsElapsed() / 1e6);

    }
    res.open = timed([&] { form(k)->activate(); });
    std::unique_ptr<parties::PartyForm> f = form(k);
    f->activate();
    int edit = 0;
    // each save a different address, so every one writes; beside it the same write and read bare
    int bareEdit = 0;
    res.save = benchgoals::spreadsBeside(5, [&] {
        f->field(QStringLiteral("TxtAdres"))->setText(QStringLiteral("Gewijzigd %1").arg(++edit));
        f->CmdOpslaan_Click();
    }, [&] {
        bareWrite(file, parties::reg(k).table, ++bareEdit);
        bareLoop(file, sql);
    }, benchgoals::msOf, 50);
    // a move to the last row from the first: a move onto the row the grid is on does nothing
    if (pairedMove) {
        std::unique_ptr<parties::PartyForm> small = form(k);
        small->activate();
        small->mstrFilter = {QStringLiteral("Refnr >= ? AND Refnr < ?"), {qint64(1000), qint64(2000)}};
        small->RefreshList();
        res.smallListRows = small->list().recordCount();
        const auto toLast = [](parties::PartyForm& w) {
            return [&w] {
                w.selectRow(0);
                w.selectRow(w.list().recordCount() - 1);
            };
        };
        res.last = benchgoals::spreadsBeside(5, toLast(*f), toLast(*small), benchgoals::cpuMsOf, 50);
    }
    res.widgets = gridWidgets(f->DataGrid1);
    return res;
}

// The import of `n` new suppliers from the invoicing program's creditors file, in the one
// transaction of the run; the time of the import alone, in ms. The suppliers are gone again
// afterwards.
double importSuppliers(const engine::DossierContext& ctx, int n)
{
    QTemporaryDir folder;
    {
        QFile f(folder.filePath(QStringLiteral("CREDIT.CSV")));
        if (!f.open(QIODevice::WriteOnly))
            std::exit(1);
        QByteArray b;
        for (int i = 0; i < n; ++i) {
            QByteArray l = QByteArray::number(500000 + i) + ",\"Leverancier " + QByteArray::number(i) + " nv\",\"Straat "
                + QByteArray::number(i % 500) + "\",,9000,Gent";
            for (int field = 7; field <= 51; ++field)
                l += field == 50 ? ",BE0" + QByteArray::number(400000000 + i) : QByteArray(",");
            b += l + "\r\n";
        }
        f.write(b);
    }
    exchange::ImportSettings settings;
    settings.folder = folder.path();
    settings.leveranciers = true;
    settings.verkoopfacturen = false;
    exchange::ImportOutcome out;
    const double ms = benchgoals::msOf([&] {
        out = exchange::ImportVerkoopfacturenFromOrvex(ctx, settings, folder.filePath(QStringLiteral("import.log")), QDate(2024, 6, 1));
    });
    if (!out.committed || out.leveranciers != n) {
        std::fprintf(stderr, "import of %d suppliers: %d imported, %d bad lines\n", n, out.leveranciers, out.badLines);
        std::exit(1);
    }
    db::Connection c = core::OpenDossier();
    c.execute(QStringLiteral("DELETE FROM Leveranciers WHERE Refnr >= 500000"));
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    benchgoals::runOffscreen();
    QApplication app(argc, argv);
    benchgoals::Goals goals;
    ui::ScriptedScope script(false);
    testsupport::FileDossier dossier;
    const QString file = core::DossierDatabasePath();
    for (parties::Kind k : {parties::Kind::Klant, parties::Kind::Leverancier}) {
        const char* name = k == parties::Kind::Klant ? "klanten" : "leveranciers";
        const Result small = run(k, file, 1000, false);
        // a smaller register for a profiler run: VELORA_BENCH_ROWS=10000
        const int rows = qEnvironmentVariableIsSet("VELORA_BENCH_ROWS") ? qEnvironmentVariableIntValue("VELORA_BENCH_ROWS") : 100000;
        const Result big = run(k, file, rows, true);
        const QByteArray n(name);
        // The window's list made from the rows the bare loop reads: 1.69-1.81x, a save with its
        // reload 1.76-1.82x (load 11-14); 2.7x.
        benchgoals::ratioOf(goals, n + ", open", big.open, 2.7);
        benchgoals::ratioOf(goals, n + ", save and reload", big.save, 2.7);
        // The move reads the grid's page at the last row: the same at any size but for the caches
        // of a list a hundred times as long. Timed in pairs beside a window of the same register
        // whose filter keeps 1,000 parties (fastest against fastest of two registers made one
        // after the other it was 0.87-0.96x, once 1.84x at load 9): 1.04-1.05x at load 15; 1.5x,
        // where a move made twice misses and one that reads the list up to the row grows 100x.
        goals.holds(n + ", the filtered list holds 1,000", big.smallListRows == 1000, QStringLiteral("%1 rows").arg(big.smallListRows));
        benchgoals::ratioOf(goals, n + ", to the last row, 100,000 vs 1,000", big.last, 1.5, "at 1,000");
        goals.holds(n + ", grid widgets equal at 1000 and 100000", small.widgets == big.widgets,
                    QStringLiteral("%1 and %2").arg(small.widgets).arg(big.widgets));
    }
    // The import of suppliers: each line a look-up of its number, its town and country, an
    // insert and an update, whatever the lines before it; ten times the lines at most 12x the
    // time (linear, with the margin of a larger file in the caches), where a look-up that reads
    // the suppliers imported so far makes it 100x. Seven pairs, the median of their ratios: of
    // three, 9.24x in one run and 11.80x in the next (pairs 8.68-13.06x).
    {
        db::Connection c = core::OpenDossier();
        c.execute(QStringLiteral("INSERT INTO Gemeenten (Postnr, Gemeente) VALUES ('9000', 'Gent')"));
        const engine::DossierContext ctx = testsupport::postingContext(testsupport::addPostingYear(c).months);
        const int many = qEnvironmentVariableIsSet("VELORA_BENCH_IMPORT") ? qEnvironmentVariableIntValue("VELORA_BENCH_IMPORT") : 100000;
        const benchgoals::Ratio r = benchgoals::neighbours(7, [&] { importSuppliers(ctx, many); },
                                                           [&] { return importSuppliers(ctx, many / 10); }, {},
                                                           benchgoals::PairOrder::Alternating);
        goals.ratio("import of " + QByteArray::number(many) + " suppliers vs a tenth", r, 12, "a tenth");
    }
    return goals.exit();
}
