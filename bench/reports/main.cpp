// The ledger reports on a dossier of many journal lines over two years and all eleven kinds,
// against bare sqlite3 queries over the same rows in the same run: the trial balance of a year,
// the ledger of one account and the concise profit and loss each within 3x, the opening balance
// within 3x of the bare aggregate of that year; each as built and again after ANALYZE.
// Usage: bench_reports [journal lines, default 1000000]. Run offscreen.
#include "core/Globals.h"
#include "reports/ledger/BalanceEngine.h"
#include "reports/ledger/Ledger.h"
#include "reports/profitloss/ProfitLoss.h"
#include "reports/yearend/BeginBalans.h"
#include "tests/support/DossierFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>
#include <random>
#include <sqlite3.h>

namespace {

struct Bulk {
    sqlite3* db = nullptr;
    explicit Bulk(const QString& file) { sqlite3_open(file.toUtf8().constData(), &db); exec("PRAGMA foreign_keys=OFF"); }
    ~Bulk() { sqlite3_close(db); }
    void exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3_stmt* prep(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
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
        sqlite3_step(s);
        sqlite3_reset(s);
        return sqlite3_last_insert_rowid(db);
    }
};

void generate(const QString& file, qint64 lines)
{
    Bulk b(file);
    b.exec("BEGIN");
    std::mt19937 rnd(7);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    QVector<qint64> months;
    auto year = b.prep("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (?, 0)");
    auto month = b.prep("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)");
    QVector<QString> monthText;
    for (int y : {2023, 2024}) {
        const qint64 id = b.run(year, {y});
        for (int m = 1; m <= 12; ++m) {
            monthText << QDate(y, m, 1).toString("yyyy-MM-dd");
            months << b.run(month, {id, monthText.back()});
        }
    }
    auto acc = b.prep("INSERT INTO Rekeningen (Rekeningnr, Omschrijving, Domein) VALUES (?, ?, 0)");
    QVector<qint64> costs, revenue;
    for (int i = 0; i < 100; ++i) {
        costs << b.run(acc, {QString::number(610100 + i), QStringLiteral("Kost %1").arg(i)});
        revenue << b.run(acc, {QString::number(700100 + i), QStringLiteral("Opbrengst %1").arg(i)});
    }
    auto cust = b.prep("INSERT INTO Klanten (Refnr, Naam, StrippedNaam) VALUES (?, ?, ?)");
    auto supp = b.prep("INSERT INTO Leveranciers (Refnr, Naam, StrippedNaam) VALUES (?, ?, ?)");
    QVector<qint64> klanten, leveranciers;
    for (int i = 0; i < 1000; ++i) {
        klanten << b.run(cust, {100 + i, QStringLiteral("Klant %1").arg(i), QStringLiteral("KLANT%1").arg(i)});
        leveranciers << b.run(supp, {100 + i, QStringLiteral("Lev %1").arg(i), QStringLiteral("LEV%1").arg(i)});
    }
    const qint64 bank = b.run(b.prep("INSERT INTO Dagboeken (Code, Omschrijving, RekeningenID) VALUES ('BNK', 'Bank', 18)"), {});
    auto vm = b.prep("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Datum, Bedrag, Soort, Openstaand) VALUES (1, ?, ?, ?, ?, ?, 'F', 0)");
    auto vd = b.prep("INSERT INTO VerkoopboekDetail (VerkoopboekMasterID, RekeningenID, Bedrag) VALUES (?, ?, ?)");
    auto im = b.prep("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, Datum, Bedrag, Soort, Openstaand) VALUES (2, ?, ?, ?, ?, ?, 'F', 0)");
    auto id = b.prep("INSERT INTO InkoopboekDetail (InkoopboekMasterID, RekeningenID, Bedrag) VALUES (?, ?, ?)");
    auto fm = b.prep("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum, Dagsaldo) VALUES (?, ?, ?, ?, 0)");
    auto fs = b.prep("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, ?)");
    auto fd = b.prep("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Categorie, Bedrag, RekeningenID, VerkoopboekMasterID, InkoopboekMasterID, Openstaand) VALUES (?, ?, ?, ?, ?, ?, ?, 0)");
    auto dm = b.prep("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) VALUES (3, ?, ?, ?)");
    auto dd = b.prep("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, Debet_Credit, RekeningenID, VerkoopboekMasterID, InkoopboekMasterID, Openstaand) VALUES (?, ?, ?, ?, ?, ?, ?, 0)");
    qint64 written = 0, nr = 0;
    QVector<qint64> sales, purchases;
    qint64 stmt = 0;
    while (written < lines) {
        const int m = pick(24);
        const QString d = monthText[m];
        const double a = 10 + pick(100000) / 100.0;
        const qint64 s = b.run(vm, {months[m], ++nr, klanten[pick(1000)], d, a * 1.21});
        b.run(vd, {s, revenue[pick(100)], a});
        b.run(vd, {s, 12, a * 0.21});
        sales << s;
        const qint64 p = b.run(im, {months[m], nr, leveranciers[pick(1000)], d, a * 1.21});
        b.run(id, {p, costs[pick(100)], a});
        b.run(id, {p, 5, a * 0.21});
        purchases << p;
        if (nr % 20 == 1)
            stmt = b.run(fm, {bank, months[m], nr, d});
        const qint64 o1 = b.run(fs, {stmt, a * 1.21});
        b.run(fd, {o1, d, "K", a * 1.21, QVariant(), sales[pick(int(sales.size()))], QVariant()});
        const qint64 o2 = b.run(fs, {stmt, -a * 1.21});
        b.run(fd, {o2, d, "L", -a * 1.21, QVariant(), QVariant(), purchases[pick(int(purchases.size()))]});
        const qint64 o3 = b.run(fs, {stmt, -a});
        b.run(fd, {o3, d, "R", -a, costs[pick(100)], QVariant(), QVariant()});
        const qint64 e = b.run(dm, {months[m], d, nr});
        b.run(dd, {e, "R", a, "D", costs[pick(100)], QVariant(), QVariant()});
        b.run(dd, {e, "K", a / 2, "C", QVariant(), sales[pick(int(sales.size()))], QVariant()});
        b.run(dd, {e, "L", a / 2, "C", QVariant(), QVariant(), purchases[pick(int(purchases.size()))]});
        written += 10;
    }
    b.exec("COMMIT");
}

double bare(const QString& file, const char* sql)
{
    QElapsedTimer t;
    t.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    double sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        sum += sqlite3_column_double(st, sqlite3_column_count(st) - 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return t.nsecsElapsed() / 1e6;
}

double timed(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// Every line of a year, summed per account: what the trial balance cannot beat.
const char* kBareYear =
    "SELECT RekeningenID, SUM(Bedrag) FROM (SELECT L.RekeningenID, L.Bedrag FROM VerkoopboekDetail L JOIN VerkoopboekMaster M "
    "ON M.VerkoopboekMasterID = L.VerkoopboekMasterID JOIN Boekmaanden B ON B.BoekmaandenID = M.BoekmaandenID WHERE B.Boekmaand "
    "BETWEEN '2023-01-01' AND '2023-12-01' UNION ALL SELECT L.RekeningenID, L.Bedrag FROM InkoopboekDetail L JOIN InkoopboekMaster M "
    "ON M.InkoopboekMasterID = L.InkoopboekMasterID JOIN Boekmaanden B ON B.BoekmaandenID = M.BoekmaandenID WHERE B.Boekmaand "
    "BETWEEN '2023-01-01' AND '2023-12-01' UNION ALL SELECT L.RekeningenID, L.Bedrag FROM FinancieelDetail L JOIN FinancieelSubmaster S "
    "ON S.FinancieelSubmasterID = L.FinancieelSubmasterID JOIN FinancieelMaster F ON F.FinancieelMasterID = S.FinancieelMasterID "
    "JOIN Boekmaanden B ON B.BoekmaandenID = F.BoekmaandenID WHERE B.Boekmaand BETWEEN '2023-01-01' AND '2023-12-01' UNION ALL "
    "SELECT L.RekeningenID, L.Bedrag FROM DiversDagboekDetail L JOIN DiversDagboekMaster D ON D.DiversDagboekMasterID = "
    "L.DiversDagboekMasterID JOIN Boekmaanden B ON B.BoekmaandenID = D.BoekmaandenID WHERE B.Boekmaand BETWEEN '2023-01-01' AND "
    "'2023-12-01') GROUP BY RekeningenID";
const char* kBareAccount =
    "SELECT L.FinancieelDetailID, F.Datum, L.Bedrag FROM FinancieelDetail L JOIN FinancieelSubmaster S ON S.FinancieelSubmasterID = "
    "L.FinancieelSubmasterID JOIN FinancieelMaster F ON F.FinancieelMasterID = S.FinancieelMasterID JOIN Boekmaanden B ON "
    "B.BoekmaandenID = F.BoekmaandenID WHERE L.RekeningenID = (SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = '610100') "
    "AND B.Boekmaand BETWEEN '2023-01-01' AND '2023-12-01' ORDER BY F.Datum";

bool report(const char* what, double ours, double bareMs)
{
    const bool ok = ours <= 3 * bareMs;
    std::printf("%-28s %9.1f ms   bare %9.1f ms   %5.2fx  %s\n", what, ours, bareMs, ours / bareMs, ok ? "ok" : "TOO SLOW");
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const qint64 lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 1000000;
    testsupport::FileDossier d;
    core::g.gintLengteRekeningnr = 6;
    core::g.gintBoekjaar = 2024;
    const QString file = d.file("Velora.mdb");
    generate(file, lines);
    std::printf("%lld journal lines\n", static_cast<long long>(lines));
    bool ok = true;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            Bulk b(file);
            b.exec("ANALYZE");
            b.exec("PRAGMA optimize");
            std::printf("after ANALYZE\n");
        }
        db::Connection c(core::g.gstrConnection);
        if (qEnvironmentVariableIsSet("VELORA_BENCH_PLAN")) {
            reports::BalanceEngine e;
            e.mstrVanMaand = "01-2023";
            e.mstrTotMaand = "12-2023";
            e.mstrVanRekeningnr = "1";
            e.mstrTotRekeningnr = "9";
            e.Initialiseer(c);
            db::Recordset plan = c.query("EXPLAIN QUERY PLAN " + e.mstrRecordsetSource.sql, e.mstrRecordsetSource.params);
            for (; !plan.eof(); plan.moveNext())
                std::printf("  %s\n", qPrintable(plan.value(3).toString()));
        }
        const double bareYear = bare(file, kBareYear);
        ok &= report("trial balance 2023", timed([&] {
                         reports::BalanceEngine e;
                         e.mstrVanMaand = "01-2023";
                         e.mstrTotMaand = "12-2023";
                         e.mstrVanRekeningnr = "1";
                         e.mstrTotRekeningnr = "9";
                         e.Initialiseer(c);
                         e.InlezenRekeningen(c);
                     }),
                     bareYear);
        ok &= report("ledger of 610100", timed([&] {
                         reports::LedgerRequest r{"01-2023", "12-2023", "610100", "610100"};
                         reports::loadLedger(c, r, 6);
                     }),
                     bare(file, kBareAccount));
        ok &= report("concise profit and loss", timed([&] {
                         reports::conciseProfitLoss(reports::profitLossRows(c, {QDate(2023, 1, 1), QDate(2023, 12, 1), 0}), 0, 0, 2);
                     }),
                     bareYear);
        ok &= report("opening balance 2024", timed([&] { reports::computeBeginBalans(c, 2024); }), bareYear);
    }
    return ok ? 0 : 1;
}
