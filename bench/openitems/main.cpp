// The open items at 100,000 sales invoices (or the first argument's) of 100 customers, one
// invoice in a hundred paid, against bare sqlite3 loops over hand-written queries in the same run, each
// figure the median of nine paired ratios of the thread's processor time, the two in turn (the speed
// of a shared machine drifts), each timing at least 50 ms of work, with their spread.
// Goals: the dialog's list of one customer at most 2.7x the bare loop ("ratio dialog": 1.58-1.74x
// at 1M and 10M invoices at load 8-32, 1.78-1.88x at the default 100,000 at load 2-4, where its few
// milliseconds of a customer's 1,000 rows spread to 2.4x beside other work; about 1.5x the
// median at the default size); the open amount at the cut-off equal to a hand-written sum
// and at most 2x it as the totalled cut-off list's rows summed ("ratio cutoff (totalled list,
// summed)", 1.29-1.36x), 1.8x as the year opening reads it ("ratio cutoff (year opening's
// sum)", 1.10-1.54x); each where the same work done twice misses.
// Usage: bench_openitems [sales invoices, default 100000]; the dossier is made once and kept
// (bench/ledger/Generator.h, VELORA_BENCH_CACHE); VELORA_BENCH_KEEP=<file> keeps a copy of it in
// <file>.openitems.
#include "bench/ledger/Generator.h"
#include "bench/support/Goals.h"
#include "bench/support/ServerCopy.h"
#include "bench/support/Spread.h"
#include "bench/support/Timing.h"
#include "core/Globals.h"
#include "parties/openitems/Cutoff.h"
#include "parties/openitems/OpenItems.h"
#include "reports/yearend/BeginBalans.h"
#include "tests/support/DossierFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <functional>
#include <memory>
#include <sqlite3.h>

using namespace parties::openitems;

namespace {

// A floor's statement stepped through on `db`, a handle opened once as the program's connection
// is: the opening and the schema's read are no part of a floor.
void bare(sqlite3* db, const char* sql, qint64 bind, double* sum = nullptr)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (bind)
        sqlite3_bind_int64(st, 1, bind);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        if (sum)
            *sum = sqlite3_column_double(st, 0);
    }
    sqlite3_finalize(st);
}

benchgoals::Beside timed(const std::function<void()>& ours, const std::function<void()>& bare)
{
    return benchgoals::spreadsBeside(9, ours, bare, benchgoals::cpuMsOf, 50);
}

// The books: `invoices` sales invoices of 100 customers over 2024, one in a hundred paid 40 on
// one bank statement.
void generate(const QString& file, qint64 invoices)
{
    ledgerbench::Bulk b(file);
    ledgerbench::withoutIndexes(b, [&] {
        b.exec("BEGIN");
        const QVector<qint64> months = ledgerbench::writeYear(b, 2024);
        const qint64 bank = b.run(b.prep("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('BNK', 'Bank')"), {});
        auto klant = b.prep("INSERT INTO Klanten (Refnr, Naam, StrippedNaam) VALUES (?, ?, ?)");
        QVector<qint64> klanten;
        for (int k = 0; k < 100; ++k)
            klanten << b.run(klant, {1000 + k, QStringLiteral("Klant %1").arg(k), QStringLiteral("KLANT%1").arg(k)});
        const QString paidOn = ledgerbench::dayText(QDate(2024, 6, 30));
        const qint64 fm = b.run(b.prep("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum) VALUES (?, ?, 1, ?)"),
                                {bank, months[5], paidOn});
        const qint64 fs = b.run(b.prep("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, 0)"), {fm});
        auto doc = b.prep("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Datum, Bedrag, Soort, Openstaand) "
                          "VALUES (1, ?, ?, ?, ?, ?, 'F', -1)");
        auto pay = b.prep("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Bedrag, VerkoopboekMasterID) VALUES (?, ?, 40, ?)");
        QStringList days;
        for (int m = 1; m <= 12; ++m)
            days << ledgerbench::dayText(QDate(2024, m, 5));
        for (qint64 i = 0; i < invoices; ++i) {
            const qint64 id = b.run(doc, {months[i % 12], i + 1, klanten[i % 100], days[i % 12], 100.0 + double(i % 7)});
            if (i % 100 == 0)
                b.run(pay, {fs, paidOn, id});
        }
        b.exec("COMMIT");
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    core::resetGlobals();
    const qint64 invoices = benchgoals::benchArgs(argc, argv, 100000).lines;
    testsupport::FileDossier d;
    const QString file = d.file(QStringLiteral("Velora.mdb"));
    ledgerbench::keptOrMade(file, invoices, testsupport::templatePath(), {QStringLiteral("openitems"), 0, 1, {}, "invoices"},
                            [invoices](const QString& into) { generate(into, invoices); });
    db::Connection c = d.connect();
    sqlite3* opened = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &opened, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> h(opened, sqlite3_close);
    std::printf("%lld sales invoices\n", static_cast<long long>(invoices));
    const qint64 one = c.scalar(QStringLiteral("SELECT KlantenID FROM Klanten WHERE Refnr = 1000")).toLong();
    const QString keep = qEnvironmentVariable("VELORA_BENCH_KEEP");
    if (!keep.isEmpty()) {
        const QString mine = keep + QStringLiteral(".openitems");
        QFile::remove(mine);
        if (QFile::copy(file, mine))
            std::printf("(the dossier kept in %s)\n", qPrintable(mine));
    }
    benchgoals::Goals goals;

    // The dialog's list of one customer.
    int listed = 0;
    const benchgoals::Beside dialog = timed([&] { listed = LoadList(c, Kind::Klant, qint32(one)).recordCount(); }, [&] {
        bare(h.get(),
             "SELECT B.Boekmaand, M.Soort, M.Factuurnr, M.Datum, M.Bedrag, M.VerkoopboekMasterID, M.Info, "
             "(SELECT SUM(F.Bedrag) FROM FinancieelDetail F WHERE F.VerkoopboekMasterID = M.VerkoopboekMasterID) "
             "FROM VerkoopboekMaster M LEFT JOIN Boekmaanden B ON B.BoekmaandenID = M.BoekmaandenID "
             "WHERE M.KlantenID = ? AND M.Openstaand = -1 ORDER BY B.Boekmaand, M.Soort, M.Factuurnr",
             one);
    });
    std::printf("  (list: %d rows)\n", listed);
    benchgoals::ratioOf(goals, "ratio dialog", dialog, 2.7, "bare loop");

    // The open amount at the last month: the amounts of the documents of the months up to it whose
    // customer's number is in the range, less their payments on statements up to it, each through
    // its month or statement and its customer as both readings must go (a sum of each table
    // alone, without the month and the customer, was a third of the work: 3.4-3.7x at 1M).
    const char* handSql =
        "SELECT (SELECT SUM(M.Bedrag) FROM Boekmaanden B CROSS JOIN VerkoopboekMaster M ON M.BoekmaandenID = B.BoekmaandenID "
        "CROSS JOIN Klanten K ON K.KlantenID = M.KlantenID WHERE B.Boekmaand <= '2024-12-01' AND K.Refnr BETWEEN 1 AND 999999999) - "
        "(SELECT SUM(F.Bedrag) FROM FinancieelMaster FM CROSS JOIN FinancieelSubmaster S ON S.FinancieelMasterID = FM.FinancieelMasterID "
        "CROSS JOIN FinancieelDetail F ON F.FinancieelSubmasterID = S.FinancieelSubmasterID CROSS JOIN VerkoopboekMaster M ON "
        "M.VerkoopboekMasterID = F.VerkoopboekMasterID CROSS JOIN Klanten K ON K.KlantenID = M.KlantenID WHERE FM.Datum < '2025-01-01' "
        "AND K.Refnr BETWEEN 1 AND 999999999)";
    double handSum = 0;
    const auto hand = [&] { bare(h.get(), handSql, 0, &handSum); };

    // The totalled cut-off list's rows (a row per document and per payment), summed.
    CutoffRequest r;
    r.dteTotMaand = QDate(2024, 12, 1);
    r.intAfdruk = 1;
    r.intSortering = 1;
    r.lngVanRefnr = 1;
    r.lngTotRefnr = 999999999;
    double summed = 0;
    const benchgoals::Beside list = timed(
        [&] {
            AfdrukkenRekeningen3_Recordsource(r, c.dialect(), 2);
            const BoundSql u = TotalledUnion(gstrRecordsource, gstrRecordsourceBetalingen);
            summed = c.scalar(QStringLiteral("SELECT SUM(Bedrag) - SUM(Betaald) FROM (%1) T").arg(u.sql), u.params).toDouble();
        },
        hand);
    benchgoals::ratioOf(goals, "ratio cutoff (totalled list, summed)", list, 2, "hand-written");
    goals.holds("cut-off list's open amount = hand-written sum", summed == handSum,
                QStringLiteral("%1 against %2").arg(summed, 0, 'f', 2).arg(handSum, 0, 'f', 2));

    // The same amount as the year opening reads it.
    double open = 0;
    const benchgoals::Beside opening = timed([&] { open = reports::openItemsAt(c, QDate(2024, 12, 1), 0); }, hand);
    benchgoals::ratioOf(goals, "ratio cutoff (year opening's sum)", opening, 1.8, "hand-written");
    goals.holds("year opening's open amount = hand-written sum", open == handSum,
                QStringLiteral("%1 against %2").arg(open, 0, 'f', 2).arg(handSum, 0, 'f', 2));
    return goals.exit();
}
