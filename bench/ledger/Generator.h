#pragma once
// The ledger benches' dossier: journal lines over 2023 and 2024 in all eleven posting kinds
// (sales and purchase documents and lines, bank lines settling sales and purchases, bank lines
// on accounts, the bank operations themselves, miscellaneous lines on accounts and settling
// sales and purchases), 1,000 customers and suppliers, 100 cost and 100 revenue accounts with
// their VAT boxes. The postings go through a Writer: bulk SQL for the benches, or the journals'
// posting services in the test that proves both leave the same rows. Each step writes a sales
// and a purchase document, three bank operations (part of the sale, part of the purchase, a
// cost) and a miscellaneous entry settling the rest of the previous step's documents, so every
// document is paid but the last step's.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QString>
#include <QVariant>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <sqlite3.h>

namespace ledgerbench {

struct Bulk {
    sqlite3* db = nullptr;
    explicit Bulk(const QString& file) { sqlite3_open(file.toUtf8().constData(), &db); exec("PRAGMA foreign_keys=OFF"); }
    ~Bulk()
    {
        for (sqlite3_stmt* s : statements)
            sqlite3_finalize(s);
        sqlite3_close(db);
    }
    Bulk(const Bulk&) = delete;
    Bulk& operator=(const Bulk&) = delete;
    void exec(const char* sql)
    {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql, err ? err : "");
            sqlite3_free(err);
        }
    }
    sqlite3_stmt* prep(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        statements.push_back(s);
        return s;
    }
    qint64 run(sqlite3_stmt* s, std::initializer_list<QVariant> vals)
    {
        int i = 1;
        for (const QVariant& v : vals) {
            if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(s, i, v.toDouble());
            else if (v.typeId() == QMetaType::QString) {
                const QByteArray b = v.toString().toUtf8();
                sqlite3_bind_text(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            } else if (v.isNull())
                sqlite3_bind_null(s, i);
            else
                sqlite3_bind_int64(s, i, v.toLongLong());
            ++i;
        }
        if (sqlite3_step(s) != SQLITE_DONE)
            std::fprintf(stderr, "%s: %s\n", sqlite3_sql(s), sqlite3_errmsg(db));
        sqlite3_reset(s);
        return sqlite3_last_insert_rowid(db);
    }
    std::vector<sqlite3_stmt*> statements;
};

// The random choices' seed: the same books on every run.
constexpr unsigned kSeed = 7;

// The file engine's stored True.
constexpr int kTrue = -1;

inline double cents(double x)
{
    return std::round(x * 100) / 100;
}

// The dossier's fixed part, the same for every writer.
struct Base {
    QVector<qint64> years;              // 2023, 2024
    QVector<qint64> months;             // 24 months from January 2023
    QVector<QDate> monthDate;
    QVector<qint64> costs, revenue, klanten, leveranciers;
    qint64 bank = 0;
    static constexpr qint64 kVerkoop = 1, kInkoop = 2, kDivers = 3;
    static constexpr qint64 kKapitaal = 2, kBtwAftrekbaar = 5, kBtwVerschuldigd = 12, kKas = 19;
    int yearOf(int m) const { return monthDate[m].year(); }
};

// A date as the database layer stores it.
inline QString dayText(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// An open year and its twelve open months, for books of one year: the months' keys.
inline QVector<qint64> writeYear(Bulk& b, int year)
{
    const qint64 id = b.run(b.prep("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (?, 0)"), {year});
    auto month = b.prep("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)");
    QVector<qint64> months;
    for (int m = 1; m <= 12; ++m)
        months << b.run(month, {id, dayText(QDate(year, m, 1))});
    return months;
}

inline Base writeBase(Bulk& b)
{
    Base base;
    b.exec("BEGIN");
    auto year = b.prep("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (?, 0)");
    auto month = b.prep("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)");
    for (int y : {2023, 2024}) {
        const qint64 id = b.run(year, {y});
        base.years << id;
        for (int m = 1; m <= 12; ++m) {
            base.monthDate << QDate(y, m, 1);
            base.months << b.run(month, {id, dayText(base.monthDate.back())});
        }
    }
    auto acc = b.prep("INSERT INTO Rekeningen (Rekeningnr, Omschrijving, Domein, Rooster_Factuur, Rooster_Creditnota) "
                      "VALUES (?, ?, 0, ?, ?)");
    for (int i = 0; i < 100; ++i) {
        base.costs << b.run(acc, {QString::number(610100 + i), QStringLiteral("Kost %1").arg(i), QStringLiteral("82"), QStringLiteral("85")});
        base.revenue << b.run(acc, {QString::number(700100 + i), QStringLiteral("Opbrengst %1").arg(i), QStringLiteral("03"),
                                    QStringLiteral("49")});
    }
    auto cust = b.prep("INSERT INTO Klanten (Refnr, Naam, StrippedNaam) VALUES (?, ?, ?)");
    auto supp = b.prep("INSERT INTO Leveranciers (Refnr, Naam, StrippedNaam) VALUES (?, ?, ?)");
    for (int i = 0; i < 1000; ++i) {
        base.klanten << b.run(cust, {100 + i, QStringLiteral("Klant %1").arg(i), QStringLiteral("KLANT%1").arg(i)});
        base.leveranciers << b.run(supp, {100 + i, QStringLiteral("Lev %1").arg(i), QStringLiteral("LEV%1").arg(i)});
    }
    base.bank = b.run(b.prep("INSERT INTO Dagboeken (Code, Omschrijving, RekeningenID) VALUES ('BNK', 'Bank', 18)"), {});
    b.exec("COMMIT");
    return base;
}

// One line of a bank operation or a miscellaneous entry: on an account ("R"), or settling a
// sales ("K") or purchase ("L") document of `party`.
struct Line {
    QString categorie;
    double bedrag = 0;                  // bank: signed; miscellaneous: the debit or credit amount
    QString dc;                         // miscellaneous: "D" or "C"
    qint64 account = 0;
    qint64 party = 0;
    qint64 document = 0;
    bool openAfter = true;              // K/L: the document stays open after this line
};

class Writer {
public:
    virtual ~Writer() = default;
    // Sales and purchase documents of two lines (net amount on `account`, the VAT).
    virtual qint64 sale(int m, qint64 nr, qint64 klant, double total, qint64 account, double net, double vat) = 0;
    virtual qint64 purchase(int m, qint64 nr, qint64 leverancier, double total, qint64 account, double net, double vat) = 0;
    // The opening statement (number 0) of the bank journal's year starting in month `m`.
    virtual void beginsaldo(int m, double amount) = 0;
    // Opens statement `nr` of the bank journal in month `m`; the next operations go on it.
    virtual void statement(int m, qint64 nr) = 0;
    // One operation of one line on the open statement, dated the first of month `m`.
    virtual void operation(int m, const Line& l) = 0;
    virtual void entry(int m, qint64 volgnr, const QVector<Line>& lines) = 0;
    virtual void finish() {}
};

// The postings written by bulk SQL, the rows as the posting services leave them.
class BulkWriter : public Writer {
public:
    BulkWriter(Bulk& b, const Base& base) : b_(b), base_(base)
    {
        vm = b.prep("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Info, Datum, Vervaldag, Bedrag, "
                    "Soort, DocumentTypesID, VoorschotFactuur, AangiftePeriode, Openstaand) VALUES (1, ?, ?, ?, '', ?, ?, ?, 'F', 1, 0, ?, -1)");
        vd = b.prep("INSERT INTO VerkoopboekDetail (VerkoopboekMasterID, RekeningenID, Bedrag, Info) VALUES (?, ?, ?, '')");
        im = b.prep("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, Info, Datum, Vervaldag, Bedrag, "
                    "Soort, DocumentTypesID, Openstaand) VALUES (2, ?, ?, ?, '', ?, ?, ?, 'F', 1, -1)");
        id = b.prep("INSERT INTO InkoopboekDetail (InkoopboekMasterID, RekeningenID, Bedrag) VALUES (?, ?, ?)");
        fm = b.prep("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum, Dagsaldo, Vorig_saldo, Vorige_datum) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?)");
        dagsaldo = b.prep("UPDATE FinancieelMaster SET Dagsaldo = ? WHERE FinancieelMasterID = ?");
        fs = b.prep("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, ?)");
        fdDoc = b.prep("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Categorie, Bedrag, Info, VerkoopboekMasterID, "
                       "InkoopboekMasterID) VALUES (?, ?, ?, ?, '', ?, ?)");
        fdAcc = b.prep("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Categorie, Bedrag, Info, RekeningenID, Openstaand, "
                       "OpnemenBTWaangifte) VALUES (?, ?, 'R', ?, '', ?, -1, 0)");
        dm = b.prep("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) VALUES (3, ?, ?, ?)");
        dd = b.prep("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, Debet_Credit, RekeningenID, "
                    "VerkoopboekMasterID, InkoopboekMasterID, Openstaand, Info) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '')");
        closeSale = b.prep("UPDATE VerkoopboekMaster SET Openstaand = 0 WHERE VerkoopboekMasterID = ?");
        closePurchase = b.prep("UPDATE InkoopboekMaster SET Openstaand = 0 WHERE InkoopboekMasterID = ?");
        klantSaldo = b.prep("UPDATE Klanten SET Saldo = ? WHERE KlantenID = ?");
        levSaldo = b.prep("UPDATE Leveranciers SET Saldo = ? WHERE LeveranciersID = ?");
        b.exec("BEGIN");
    }
    qint64 sale(int m, qint64 nr, qint64 klant, double total, qint64 account, double net, double vat) override
    {
        const QString d = dayText(base_.monthDate[m]);
        const qint64 s = b_.run(vm, {base_.months[m], nr, klant, d, d, total, dayText(base_.monthDate[m])});
        b_.run(vd, {s, account, net});
        b_.run(vd, {s, Base::kBtwVerschuldigd, vat});
        klanten_[klant] += total;
        return s;
    }
    qint64 purchase(int m, qint64 nr, qint64 leverancier, double total, qint64 account, double net, double vat) override
    {
        const QString d = dayText(base_.monthDate[m]);
        const qint64 p = b_.run(im, {base_.months[m], nr, leverancier, d, d, total});
        b_.run(id, {p, account, net});
        b_.run(id, {p, Base::kBtwAftrekbaar, vat});
        leveranciers_[leverancier] += total;
        return p;
    }
    void beginsaldo(int m, double amount) override
    {
        closeStatement();
        saldo_ = cents(amount);
        stmt_ = b_.run(fm, {base_.bank, base_.months[m], 0, dayText(base_.monthDate[m]), saldo_, saldo_, QVariant()});
        stmtMonth_ = m;
    }
    void statement(int m, qint64 nr) override
    {
        // Each statement follows the one before: its balance and date.
        closeStatement();
        stmt_ = b_.run(fm, {base_.bank, base_.months[m], nr, dayText(base_.monthDate[m]), saldo_, saldo_,
                            dayText(base_.monthDate[stmtMonth_])});
        stmtMonth_ = m;
    }
    void operation(int m, const Line& l) override
    {
        const QString d = dayText(base_.monthDate[m]);
        const qint64 o = b_.run(fs, {stmt_, l.bedrag});
        if (l.categorie == QLatin1String("R")) {
            b_.run(fdAcc, {o, d, l.bedrag, l.account});
        } else {
            const bool k = l.categorie == QLatin1String("K");
            b_.run(fdDoc, {o, d, l.categorie, l.bedrag, k ? QVariant(l.document) : QVariant(), k ? QVariant() : QVariant(l.document)});
            settle(l);
            // A receipt lowers what a customer owes; a payment (a negative line) what a supplier is owed.
            (k ? klanten_ : leveranciers_)[l.party] += k ? -l.bedrag : l.bedrag;
        }
        saldo_ = cents(saldo_ + l.bedrag);
    }
    void entry(int m, qint64 volgnr, const QVector<Line>& lines) override
    {
        const qint64 e = b_.run(dm, {base_.months[m], dayText(base_.monthDate[m]), volgnr});
        for (const Line& l : lines) {
            const bool k = l.categorie == QLatin1String("K"), p = l.categorie == QLatin1String("L");
            b_.run(dd, {e, l.categorie, l.bedrag, l.dc, k || p ? QVariant() : QVariant(l.account), k ? QVariant(l.document) : QVariant(),
                        p ? QVariant(l.document) : QVariant(), k || p ? QVariant() : QVariant(kTrue)});
            if (k || p) {
                settle(l);
                // A customer's balance takes the debits, a supplier's the credits.
                const double debit = l.dc == QLatin1String("D") ? l.bedrag : -l.bedrag;
                (k ? klanten_ : leveranciers_)[l.party] += k ? debit : -debit;
            }
        }
    }
    void finish() override
    {
        closeStatement();
        for (auto it = klanten_.cbegin(); it != klanten_.cend(); ++it)
            b_.run(klantSaldo, {cents(it.value()), it.key()});
        for (auto it = leveranciers_.cbegin(); it != leveranciers_.cend(); ++it)
            b_.run(levSaldo, {cents(it.value()), it.key()});
        b_.exec("COMMIT");
    }

private:
    void settle(const Line& l)
    {
        if (!l.openAfter)
            b_.run(l.categorie == QLatin1String("K") ? closeSale : closePurchase, {l.document});
    }
    void closeStatement()
    {
        if (stmt_)
            b_.run(dagsaldo, {saldo_, stmt_});
    }
    Bulk& b_;
    const Base& base_;
    sqlite3_stmt *vm, *vd, *im, *id, *fm, *dagsaldo, *fs, *fdDoc, *fdAcc, *dm, *dd, *closeSale, *closePurchase, *klantSaldo, *levSaldo;
    qint64 stmt_ = 0;
    int stmtMonth_ = 0;
    double saldo_ = 0;
    QHash<qint64, double> klanten_, leveranciers_;
};

// The postings of a dossier of about `lines` journal lines over the first `months` months (24:
// both years; 12: books of one year, 2023, whose year is every line of the tables), through `w`.
// The 2023 result per cost and revenue account is closed into 140000 at the end of that year, so
// that the opening balance of 2024 is an entry that balances.
inline void post(const Base& base, Writer& w, qint64 lines, int months = 24)
{
    std::mt19937 rnd(kSeed);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    qint64 written = 0, nr = 0, uittreksel = 0, ops = 0;
    double bankSaldo = 0;
    int stmtMonth = -1;
    struct Doc {
        qint64 id = 0, party = 0;
        double rest = 0;
    };
    Doc lastSale, lastPurchase;
    QHash<qint64, double> result;       // debit positive
    bool closed = false;
    auto closeYear = [&] {
        closed = true;
        QVector<Line> ls;
        double total = 0;
        QVector<qint64> keys = result.keys();
        std::sort(keys.begin(), keys.end());
        for (qint64 acc : keys) {
            const double bal = cents(result.value(acc));
            if (bal == 0)
                continue;
            total += bal;
            ls.push_back({QStringLiteral("R"), std::abs(bal), bal > 0 ? QStringLiteral("C") : QStringLiteral("D"), acc});
        }
        total = cents(total);
        if (total != 0)
            ls.push_back({QStringLiteral("R"), std::abs(total), total > 0 ? QStringLiteral("D") : QStringLiteral("C"), Base::kKapitaal});
        w.entry(11, ++nr, ls);
    };
    while (written < lines) {
        // Months in order, so that a payment settles a document of its month or before.
        const int m = int(std::min<qint64>(months - 1, written * months / lines));
        if (m >= 12 && !closed)
            closeYear();
        const double a = 10 + pick(100000) / 100.0;
        const double vat = cents(a * 0.21);
        const double total = cents(a + vat);
        const double half = cents(a / 2);
        const qint64 rev = base.revenue[pick(100)], cost1 = base.costs[pick(100)], cost2 = base.costs[pick(100)],
                     cost3 = base.costs[pick(100)];
        const qint64 klant = base.klanten[pick(1000)], leverancier = base.leveranciers[pick(1000)];
        ++nr;
        const Doc s{w.sale(m, nr, klant, total, rev, a, vat), klant, half};
        const Doc p{w.purchase(m, nr, leverancier, total, cost1, a, vat), leverancier, half};
        if (stmtMonth < 0 || base.yearOf(m) != base.yearOf(stmtMonth)) {
            w.beginsaldo(m - m % 12, bankSaldo);
            ops = 0;
        }
        if (ops % 20 == 0 || m != stmtMonth) {
            w.statement(m, ++uittreksel);
            stmtMonth = m;
        }
        ops += 3;
        bankSaldo = cents(bankSaldo + cents(total - half) - cents(total - half) - a);
        w.operation(m, {QStringLiteral("K"), cents(total - half), {}, 0, klant, s.id, true});
        w.operation(m, {QStringLiteral("L"), -cents(total - half), {}, 0, leverancier, p.id, true});
        w.operation(m, {QStringLiteral("R"), -a, {}, cost2});
        // The rest of the previous step's documents (none on the first step), and a cost paid cash.
        QVector<Line> misc{{QStringLiteral("R"), cents(2 * half), QStringLiteral("D"), cost3},
                           {QStringLiteral("R"), cents(2 * half), QStringLiteral("C"), Base::kKas}};
        if (lastSale.id)
            misc << Line{QStringLiteral("K"), lastSale.rest, QStringLiteral("C"), 0, lastSale.party, lastSale.id, false}
                 << Line{QStringLiteral("L"), lastPurchase.rest, QStringLiteral("D"), 0, lastPurchase.party, lastPurchase.id, false};
        w.entry(m, nr, misc);
        lastSale = s;
        lastPurchase = p;
        if (m < 12) {
            result[rev] -= a;
            result[cost1] += a;
            result[cost2] += a;
            result[cost3] += cents(2 * half);
        }
        written += 11;
    }
    if (!closed)
        closeYear();
    w.finish();
}

// Raised whenever `writeBase` or `post` writes other rows: a dossier kept from another version is
// made again.
constexpr int kGeneratorVersion = 2;

// Runs `write` on `b` with the file's indexes dropped, then makes them again, each built from
// sorted keys instead of millions of inserts into the middle of a tree. Nothing reads the file
// before it is whole, so it goes without a journal.
inline void withoutIndexes(Bulk& b, const std::function<void()>& write)
{
    b.exec("PRAGMA journal_mode=OFF");
    b.exec("PRAGMA synchronous=OFF");
    b.exec("PRAGMA cache_size=-262144");
    QVector<QByteArray> indexes;
    {
        sqlite3_stmt* s = b.prep("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL");
        QVector<QByteArray> names;
        while (sqlite3_step(s) == SQLITE_ROW) {
            names << reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            indexes << reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        }
        sqlite3_reset(s);
        for (const QByteArray& n : names)
            b.exec(("DROP INDEX \"" + n + "\"").constData());
    }
    write();
    b.exec("BEGIN");
    for (const QByteArray& sql : indexes)
        b.exec(sql.constData());
    b.exec("COMMIT");
}

// Writes the books into `file`, a copy of the template.
inline void generate(const QString& file, qint64 lines, int months = 24)
{
    Bulk b(file);
    withoutIndexes(b, [&] {
        const Base base = writeBase(b);
        BulkWriter w(b, base);
        post(base, w, lines, months);
    });
}

// The template's layout: a digest of the statements that make its tables and indexes.
inline QByteArray layoutStamp(const QString& templateFile)
{
    sqlite3* db = nullptr;
    QCryptographicHash h(QCryptographicHash::Sha1);
    if (sqlite3_open_v2(templateFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master ORDER BY type, name", -1, &s, nullptr);
        while (s && sqlite3_step(s) == SQLITE_ROW)
            for (int i = 0; i < 3; ++i) {
                h.addData(QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i)));
                h.addData("\n");
            }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return h.result().toHex().left(12);
}

// Where made dossiers are kept between runs: VELORA_BENCH_CACHE names the folder, "none" keeps
// nothing; by default the user's cache folder, outside any source or build tree.
inline QString cacheFolder()
{
    const QString named = qEnvironmentVariable("VELORA_BENCH_CACHE");
    if (named == QLatin1String("none"))
        return {};
    return named.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/velora-bench")
                           : named;
}

// A generator of kept dossiers: its name, seed and version (raised whenever it writes other rows),
// whatever else its rows depend on (empty for most) and what its size counts.
struct Made {
    QString name;
    unsigned seed = 0;
    int version = 0;
    QByteArray also;
    QByteArray counts = "lines";
};

// The books of `size` (`make` writes them into the file it is given, a copy of `templateFile`) in
// `file`. A dossier made once is kept in the cache folder under its stamp, the size, the
// generator's seed and version and the template's layout, and copied from there while all match;
// one of another stamp for the same size is removed and made again. The stamp is written beside it
// last, so a run broken off while making it leaves nothing that looks whole.
inline void keptOrMade(const QString& file, qint64 size, const QString& templateFile, const Made& kind,
                       const std::function<void(const QString& into)>& make)
{
    const QString folder = cacheFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        make(file);
        return;
    }
    const QString stem = QStringLiteral("%1-%2-").arg(kind.name).arg(size);
    const QByteArray layout = layoutStamp(templateFile);
    const QByteArray stamp = QByteArray::number(size) + ' ' + kind.counts + ", seed " + QByteArray::number(kind.seed) + ", generator "
        + QByteArray::number(kind.version) + ", layout " + layout + (kind.also.isEmpty() ? QByteArray() : ", " + kind.also);
    const QString kept = QStringLiteral("%1/%2s%3-g%4-%5.mdb").arg(folder, stem).arg(kind.seed).arg(kind.version).arg(QString::fromLatin1(layout));
    QFile side(kept + QStringLiteral(".stamp"));
    const bool whole = QFile::exists(kept) && side.open(QIODevice::ReadOnly) && side.readAll() == stamp;
    side.close();
    if (!whole) {
        const QDir dir(folder);
        for (const QString& other : dir.entryList({stem + QStringLiteral("*.mdb"), stem + QStringLiteral("*.mdb.stamp")}, QDir::Files))
            QFile::remove(dir.filePath(other));
        const QString part = kept + QStringLiteral(".part%1").arg(QCoreApplication::applicationPid());
        QFile::remove(part);
        if (!QFile::copy(templateFile, part)) {
            make(file);
            return;
        }
        QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner);
        QElapsedTimer t;
        t.start();
        make(part);
        if (!QFile::rename(part, kept) || !side.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QFile::remove(part);
            make(file);
            return;
        }
        side.write(stamp);
        side.close();
        std::printf("(dossier of %lld made in %.0f s, kept as %s)\n", static_cast<long long>(size), t.elapsed() / 1000.0,
                    qPrintable(kept));
    }
    QFile::remove(file);
    if (!QFile::copy(kept, file)) {
        QFile::copy(templateFile, file);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        make(file);
        return;
    }
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    std::printf("(dossier: %s, %s)\n", qPrintable(kept), stamp.constData());
}

// The ledger books of `lines` journal lines in `file` (a copy of `templateFile`), kept as above.
inline void generateOrReuse(const QString& file, qint64 lines, const QString& templateFile)
{
    keptOrMade(file, lines, templateFile, {QStringLiteral("ledger"), kSeed, kGeneratorVersion, {}},
               [lines](const QString& into) { generate(into, lines); });
}

// The same number of lines, all of them in 2023.
inline void generateOneYear(const QString& file, qint64 lines, const QString& templateFile)
{
    keptOrMade(file, lines, templateFile, {QStringLiteral("ledger-one-year"), kSeed, kGeneratorVersion, "2023 alone"},
               [lines](const QString& into) { generate(into, lines, 12); });
}

} // namespace ledgerbench
