// A quarter's VAT return over the ledger bench's dossier of 1,000,000 journal lines (two years,
// all eleven kinds, bench/ledger/Generator.h), log file and log book included, beside a floor
// that does the same work with bare sqlite3 on the same file (Floor below). Goal: the return at
// most 2.2x the floor, the median of nine pairs' ratios of wall-clock times, which of the two
// goes first alternating (both write a log and a log book, and the wait for the disk counts),
// each finding an empty log book. Its peak memory, each in a process of its own, at most 1.3x that
// of the same return on a dossier of a tenth of the lines (its log past 2 MiB waits in a file),
// and on a server copy of the same books (unless --file-only) at most 1.25x the file dossier's.
// Usage: bench_vatreturn [journal lines, default 1000000] [--file-only]; the dossiers are made
// once and kept (bench/ledger/Generator.h).
#include "bench/ledger/Generator.h"
#include "bench/support/Bare.h"
#include "bench/support/Goals.h"
#include "bench/support/Memory.h"
#include "bench/support/ServerCopy.h"
#include "bench/support/Spread.h"
#include "bench/support/Timing.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "schema/Emit.h"
#include "schema/Model.h"
#include "vat/return/Run.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

using benchgoals::bareExec;

namespace {

vat::RunInput quarter()
{
    vat::RunInput in;
    in.vanMaand = QDate(2024, 1, 1);
    in.totMaand = QDate(2024, 3, 1);
    return in;
}

// The child of the memory goals: one return on the dossier of `connection`, its log in `folder`
// (its documents counted).
int returnMemory(const QString& connection, const QString& folder)
{
    db::Connection c(connection);
    vat::ReturnRun run(quarter(), vat::Aangifte());
    run.execute(c, folder + QStringLiteral("/BTWaangifte.log"));
    return run.facturen().isEmpty() ? 1 : benchgoals::answerPeak(run.facturen().size());
}

// The return's work done the cheapest way with bare sqlite3 on a handle of its own, all of it
// what the return must give, not what it happens to do:
// - the small tables the lines refer to, read once per run into arrays by key (the return
//   reads them once per run too): each line then finds its box codes and year without a seek;
// - the quarter's sales and purchase lines with the columns the return reads, along the
//   documents' indexes, the documents visited in the order of their keys (a purchase month's
//   index lists them by journal and supplier: at ten million lines that visit took 2.9 s, in
//   key order 1.0-1.3 s), sorted by the engine into booking month, number, document and line:
//   the log lists them so, no index gives that order, and the return holds one line at a time;
// - one log line per booked line (kind, number, box, amount), about the bytes the return
//   writes, to a file that is synced and renamed into place: the log must be whole on disk;
// - each line's amount rounded into its box;
// - one log-book row per invoice met (a set of keys keeps twins out), inserted in one
//   transaction under the next version of each period, taken under the write lock;
// - the quarter's financial lines, read once along their date.
class Floor {
public:
    Floor(const QString& dossier, const QString& log) : log_(log.toLocal8Bit())
    {
        sqlite3_open(dossier.toUtf8().constData(), &h_);
        sqlite3_busy_timeout(h_, 10000);
    }
    ~Floor() { sqlite3_close(h_); }

    void run();
    // The log book as the dossier was made: no run pays for the rows of the runs before it.
    void clearBook() { bareExec(h_, "DELETE FROM BtwAangifteLogboek"); }
    qint64 logBytes() const { return logBytes_; }
    qint64 bookRows() const { return bookRows_; }

    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

private:
    struct Codes {
        int fact = -1, cred = -1;                  // box slots, -1 none
        bool excluded = false, known = false;
    };
    struct Month {
        int day = 0, year = 0;                     // yyyymmdd of the month, its year
    };
    struct Row {
        int day, year, number, journal;
        auto operator<=>(const Row&) const = default;
    };

    sqlite3_stmt* prepare(const char* sql);
    int slot(const unsigned char* code);
    template <typename T>
    void lookup(const char* sql, std::vector<T>& into, const std::function<void(sqlite3_stmt*, T&)>& fill);
    void line(const char* kind, int number, int box, double amount);
    void lines(const char* sql, bool sales);
    void writeBook();

    sqlite3* h_ = nullptr;
    QByteArray log_;
    FILE* out_ = nullptr;
    std::vector<QByteArray> boxNames_;
    std::vector<double> boxes_;
    std::vector<Codes> accounts_, rates_;
    std::vector<Month> months_;
    std::set<Row> seen_;
    std::vector<Row> rows_;
    qint64 fixed_ = -1;                            // the account whose financial lines all count
    qint64 logBytes_ = 0, bookRows_ = 0;
};

// The row of `key` in a lookup, a row of nothing when there is none.
template <typename T>
T keyed(const std::vector<T>& rows, qint64 key)
{
    return key >= 0 && key < qint64(rows.size()) ? rows[size_t(key)] : T{};
}

// yyyymmdd of a stored date ("2024-01-01"), 0 for none.
int dayOf(const unsigned char* text)
{
    const char* t = reinterpret_cast<const char*>(text);
    return t && std::strlen(t) >= 10 ? std::atoi(t) * 10000 + std::atoi(t + 5) * 100 + std::atoi(t + 8) : 0;
}

sqlite3_stmt* Floor::prepare(const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h_, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n%s\n", sqlite3_errmsg(h_), sql);
        std::exit(1);
    }
    return st;
}

int Floor::slot(const unsigned char* code)
{
    if (!code || !*code)
        return -1;
    const QByteArray name(reinterpret_cast<const char*>(code));
    for (size_t i = 0; i < boxNames_.size(); ++i)
        if (boxNames_[i] == name)
            return int(i);
    boxNames_.push_back(name);
    boxes_.push_back(0);
    return int(boxNames_.size() - 1);
}

template <typename T>
void Floor::lookup(const char* sql, std::vector<T>& into, const std::function<void(sqlite3_stmt*, T&)>& fill)
{
    into.clear();
    sqlite3_stmt* st = prepare(sql);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const qint64 key = sqlite3_column_int64(st, 0);
        if (key < 0 || key > 1000000)
            continue;
        if (qint64(into.size()) <= key)
            into.resize(size_t(key) + 1);
        fill(st, into[size_t(key)]);
    }
    sqlite3_finalize(st);
}

// The line put together by hand: a formatted print a line costs a third of the floor.
void Floor::line(const char* kind, int number, int box, double amount)
{
    boxes_[size_t(box)] += std::nearbyint(amount * 100) / 100;
    char text[128];
    char* at = text;
    auto put = [&](const char* bytes, size_t n) {
        std::memcpy(at, bytes, n);
        at += n;
    };
    put(kind, std::strlen(kind));
    at = std::to_chars(at, text + 32, number).ptr;
    put(" - Rooster: ", 12);
    put(boxNames_[size_t(box)].constData(), size_t(std::min<qsizetype>(boxNames_[size_t(box)].size(), 8)));
    put(" - Bedrag: ", 11);
    char* digits = at;
    at = std::to_chars(at, text + 110, amount, std::chars_format::general, 15).ptr;
    if (char* point = std::find(digits, at, '.'); point != at)
        *point = ',';
    put("\r\n", 2);
    logBytes_ += qint64(std::fwrite(text, 1, size_t(at - text), out_));
}

// The lines of one journal kind (`sql`'s columns: a sale's declaration period, month key,
// document, journal, kind, number, amount, rate key, account key), each document's log-book row
// under its declaration period or else its booking month.
void Floor::lines(const char* sql, bool sales)
{
    sqlite3_stmt* st = prepare(sql);
    sqlite3_bind_text(st, 1, "2024-01-01", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, "2024-04-01", -1, SQLITE_STATIC);
    qint64 doc = -1;
    double total = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const Month m = keyed(months_, sqlite3_column_int64(st, 1));
        const int number = sqlite3_column_int(st, 5);
        const bool invoice = sqlite3_column_bytes(st, 4) == 1 && *sqlite3_column_text(st, 4) == 'F';
        const double bedrag = sqlite3_column_double(st, 6);
        if (sqlite3_column_int64(st, 2) != doc) {
            doc = sqlite3_column_int64(st, 2);
            const Row r{sales ? dayOf(sqlite3_column_text(st, 0)) : m.day, m.year, number, sqlite3_column_int(st, 3)};
            if (seen_.insert(r).second)
                rows_.push_back(r);
        }
        // A sale takes its rate's boxes when it has them; a purchase, as most do, its account's.
        const Codes account = keyed(accounts_, sqlite3_column_int64(st, 8));
        const Codes rate = sales ? keyed(rates_, sqlite3_column_int64(st, 7)) : Codes{};
        const Codes& used = rate.fact >= 0 ? rate : account;
        const int box = invoice ? used.fact : used.cred;
        if (account.known && !account.excluded && box >= 0)
            line(sales ? "Verkoopfactuur: " : "Inkoopfactuur: ", number, box, invoice ? bedrag : -bedrag);
        total += std::abs(bedrag);
    }
    sqlite3_finalize(st);
    logBytes_ += std::fprintf(out_, "%s TOTAAL: %.15g\r\n\r\n", sales ? "Verkoopfacturen" : "Inkoopfacturen", total);
}

// Many rows a statement: each statement reads and writes the table's counter of keys once.
void Floor::writeBook()
{
    constexpr size_t kBatch = 200;
    bareExec(h_, "BEGIN IMMEDIATE");
    sqlite3_stmt* max = prepare("SELECT COALESCE(MAX(Versie), 0) + 1 FROM BtwAangifteLogboek WHERE AangiftePeriode = ?");
    auto insert = [&](size_t rows) {
        QByteArray sql = "INSERT INTO BtwAangifteLogboek (Boekjaar, Factuurnr, AangiftePeriode, Versie, DagboekenID) VALUES (?, ?, ?, ?, ?)";
        for (size_t i = 1; i < rows; ++i)
            sql += ", (?, ?, ?, ?, ?)";
        return prepare(sql.constData());
    };
    sqlite3_stmt* full = insert(kBatch);
    std::map<int, int> versions;
    char days[kBatch][16];
    for (size_t from = 0; from < rows_.size(); from += kBatch) {
        const size_t n = std::min(kBatch, rows_.size() - from);
        sqlite3_stmt* st = n == kBatch ? full : insert(n);
        for (size_t i = 0; i < n; ++i) {
            const Row& r = rows_[from + i];
            char* day = days[i];
            std::snprintf(day, sizeof days[i], "%04d-%02d-%02d", r.day / 10000, r.day / 100 % 100, r.day % 100);
            auto v = versions.find(r.day);
            if (v == versions.end()) {
                sqlite3_bind_text(max, 1, day, -1, SQLITE_STATIC);
                sqlite3_step(max);
                v = versions.emplace(r.day, sqlite3_column_int(max, 0)).first;
                sqlite3_reset(max);
            }
            const int at = int(i) * 5;
            sqlite3_bind_int(st, at + 1, r.year);
            sqlite3_bind_int(st, at + 2, r.number);
            sqlite3_bind_text(st, at + 3, day, -1, SQLITE_STATIC);
            sqlite3_bind_int(st, at + 4, v->second);
            if (r.journal)
                sqlite3_bind_int(st, at + 5, r.journal);
            else
                sqlite3_bind_null(st, at + 5);
        }
        if (sqlite3_step(st) != SQLITE_DONE) {
            std::fprintf(stderr, "log book: %s\n", sqlite3_errmsg(h_));
            std::exit(1);
        }
        sqlite3_reset(st);
        if (st != full)
            sqlite3_finalize(st);
    }
    sqlite3_finalize(max);
    sqlite3_finalize(full);
    bareExec(h_, "COMMIT");
    bookRows_ = qint64(rows_.size());
}

void Floor::run()
{
    const QByteArray aside = log_ + ".new";
    out_ = std::fopen(aside.constData(), "wb");
    logBytes_ = 0;
    boxNames_.clear();
    boxes_.clear();
    seen_.clear();
    rows_.clear();
    lookup<Codes>("SELECT RekeningenID, Rekeningnr, Rooster_Factuur, Rooster_Creditnota FROM Rekeningen", accounts_,
                  [&](sqlite3_stmt* st, Codes& a) {
                      const char* nr = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                      a.known = nr && *nr;
                      if (nr && !std::strcmp(nr, "411100"))
                          fixed_ = sqlite3_column_int64(st, 0);
                      a.excluded = nr && (!std::strcmp(nr, "418000") || !std::strcmp(nr, "288000") || !std::strcmp(nr, "451500"));
                      a.fact = slot(sqlite3_column_text(st, 2));
                      a.cred = a.fact >= 0 ? slot(sqlite3_column_text(st, 3)) : -1;
                  });
    lookup<Codes>("SELECT BTWvoetenPerCode_VerkoopID, Rooster_Factuur, Rooster_Creditnota FROM BTWvoetenPerCode_Verkoop", rates_,
                  [&](sqlite3_stmt* st, Codes& r) {
                      r.fact = slot(sqlite3_column_text(st, 1));
                      r.cred = r.fact >= 0 ? slot(sqlite3_column_text(st, 2)) : -1;
                  });
    lookup<Month>("SELECT b.BoekmaandenID, CAST(strftime('%Y%m%d', b.Boekmaand) AS INTEGER), y.Boekjaar FROM Boekmaanden b "
                  "LEFT JOIN Boekjaren y ON y.BoekjarenID = b.BoekjarenID",
                  months_, [](sqlite3_stmt* st, Month& m) { m = {sqlite3_column_int(st, 1), sqlite3_column_int(st, 2)}; });
    logBytes_ += std::fprintf(out_, "\r\nBTW-aangifte van: 20-12-2026\r\n");
    lines("SELECT m.AangiftePeriode, m.BoekmaandenID, m.VerkoopboekMasterID, m.DagboekenID, m.Soort, m.Factuurnr, d.Bedrag, "
          "d.BTWvoetenPerCode_VerkoopID, d.RekeningenID FROM VerkoopboekMaster m JOIN VerkoopboekDetail d "
          "ON d.VerkoopboekMasterID = m.VerkoopboekMasterID LEFT JOIN Boekmaanden b ON b.BoekmaandenID = m.BoekmaandenID "
          "WHERE m.AangiftePeriode >= ?1 AND m.AangiftePeriode < ?2 AND d.Bedrag <> 0 "
          "ORDER BY b.Boekmaand, m.Factuurnr, m.VerkoopboekMasterID, d.VerkoopboekDetailID",
          true);
    lines("SELECT NULL, m.BoekmaandenID, m.InkoopboekMasterID, m.DagboekenID, m.Soort, m.Factuurnr, d.Bedrag, "
          "d.BTWvoetenPerCode_InkoopID, d.RekeningenID FROM InkoopboekMaster m JOIN InkoopboekDetail d "
          "ON d.InkoopboekMasterID = m.InkoopboekMasterID LEFT JOIN Boekmaanden b ON b.BoekmaandenID = m.BoekmaandenID "
          "WHERE m.InkoopboekMasterID IN (SELECT InkoopboekMasterID FROM InkoopboekMaster WHERE BoekmaandenID IN "
          "(SELECT BoekmaandenID FROM Boekmaanden WHERE Boekmaand >= ?1 AND Boekmaand < ?2)) AND d.Bedrag <> 0 "
          "ORDER BY b.Boekmaand, m.Factuurnr, m.InkoopboekMasterID, d.InkoopboekDetailID",
          false);
    {
        sqlite3_stmt* st = prepare(
            "SELECT d.Datum, d.RekeningenID, d.Bedrag FROM FinancieelDetail d "
            "JOIN FinancieelSubmaster s ON s.FinancieelSubmasterID = d.FinancieelSubmasterID "
            "JOIN FinancieelMaster f ON f.FinancieelMasterID = s.FinancieelMasterID "
            "WHERE d.Datum >= '2024-01-01' AND d.Datum < '2024-04-01' AND d.Bedrag <> 0 AND (d.OpnemenBTWaangifte <> 0 OR d.RekeningenID = ?) "
            "ORDER BY d.Datum, d.FinancieelDetailID");
        sqlite3_bind_int64(st, 1, fixed_);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const double bedrag = sqlite3_column_double(st, 2);
            const Codes a = keyed(accounts_, sqlite3_column_int64(st, 1));
            const int box = bedrag < 0 ? a.fact : a.cred;
            if (a.known && box >= 0)
                line("Financieel dagboek valutadatum: ", 0, box, std::abs(bedrag));
        }
        sqlite3_finalize(st);
    }
    writeBook();
    std::fflush(out_);
    ::fsync(fileno(out_));
    std::fclose(out_);
    std::rename(aside.constData(), log_.constData());
}

// A dossier of `lines` journal lines at `path`.
void books(const QString& path, qint64 lines)
{
    schema::writeSqliteTemplate(schema::dossierModel(), path);
    ledgerbench::generateOrReuse(path, lines, path);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--return-memory")
        return returnMemory(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velora.mdb"));
    const auto [lines, fileOnly] = benchgoals::benchArgs(argc, argv, 1000000);
    books(path, lines);
    std::printf("%lld journal lines\n", static_cast<long long>(lines));
    const QString fileConnection = QStringLiteral("PROVIDER=SQLite; Data Source=") + path + QStringLiteral(";");
    benchgoals::Goals goals;

    // Memory first, before this process's own runs warm the file's pages; each child's log
    // book rows go on its dossier, so the next finds one version more, as a second run would.
    {
        const QString small = dir.filePath(QStringLiteral("Small.mdb"));
        books(small, lines / 10);
        const benchgoals::Peak big = benchgoals::peakOf({QStringLiteral("--return-memory"), fileConnection, dir.path()});
        const benchgoals::Peak little = benchgoals::peakOf(
            {QStringLiteral("--return-memory"), QStringLiteral("PROVIDER=SQLite; Data Source=") + small + QStringLiteral(";"), dir.path()});
        QFile::remove(small);
        benchgoals::peakAtMost(goals, "file VAT return, peak vs a tenth", big, little, 1.3, "a tenth");
        if (!fileOnly)
            benchgoals::onServerCopy(path, QStringLiteral("velora_bench_vatreturn"), {}, [&](const QString& server) {
                const benchgoals::Peak there = benchgoals::peakOf({QStringLiteral("--return-memory"), server, dir.path()});
                benchgoals::peakAtMost(goals, "server VAT return, peak vs file dossier", there, big, 1.25, "file");
            });
    }

    db::Connection c(fileConnection);
    vat::ReturnRun run(quarter(), vat::Aangifte());
    Floor floor(path, dir.filePath(QStringLiteral("Floor.log")));
    const auto ours = [&] { run.execute(c, dir.filePath(QStringLiteral("BTWaangifte.log"))); };
    const auto bare = [&] {
        floor.clearBook();
        const double ms = benchgoals::msOf([&] { floor.run(); });
        floor.clearBook();
        return ms;
    };
    // Once each untimed (the connections' caches, the heap), then in pairs, each run finding
    // an empty log book.
    floor.clearBook();
    ours();
    bare();
    const benchgoals::Ratio r = benchgoals::neighbours(9, ours, bare, [&] { floor.clearBook(); }, benchgoals::PairOrder::Alternating);
    const qint64 logBytes = run.logBytes().size();
    goals.holds("floor's log and log book as the return's",
                floor.bookRows() == run.logBook().rowCount() && std::abs(floor.logBytes() - logBytes) * 50 <= logBytes,
                QStringLiteral("log %1 bytes, floor's %2; log-book rows %3, floor's %4")
                    .arg(logBytes).arg(floor.logBytes()).arg(run.logBook().rowCount()).arg(floor.bookRows()));
    // Both read the same lines in the same order, write the same log and the same log book: 1.37x-
    // 1.51x at 1M lines at load 12-20 (pairs 0.51-2.96x of 9), 1.31x at 10M at load 16 (0.93-
    // 1.75x). 2.2x, about 1.5x that median, leaves the return its own bookkeeping (its values and
    // texts a line, the invoices' spans, the log's spill) and no second pass: the same work done
    // twice is near 3x. A floor that leaves out some of its work misses the goal above.
    goals.ratio("quarter's return vs its floor", r, 2.2, "floor");
    return goals.exit();
}
