// SEPA step 2's list and the domestic run's selection with its fill of the scratch table over
// 100,000 open purchase documents of 200 suppliers, one in ten partly paid, against a bare
// sqlite3 loop over the same selection text in the same run. Goal: each at most three times
// the bare loop ("ratio sepa", "ratio domestic").
#include "bench/support/Goals.h"
#include "core/Globals.h"
#include "payments/domestic/Run.h"
#include "payments/sepa/Orders.h"
#include "tests/support/DossierFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <sqlite3.h>

namespace {

// The statement read to its end with every column fetched, as a list would.
double bare(const QString& file, const QString& sql)
{
    QElapsedTimer t;
    t.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            (void)sqlite3_column_text(st, i);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    std::printf("bare rows %d\n", rows);
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    core::resetGlobals();
    testsupport::FileDossier d;
    const QString file = d.file(QStringLiteral("Velora.mdb"));
    db::Connection c = d.connect();
    {
        db::Transaction t(c);
        c.execute(QStringLiteral("INSERT INTO Boekjaren (BoekjarenID, Boekjaar) VALUES (1, 2026)"));
        c.execute(QStringLiteral("INSERT INTO Boekmaanden (BoekmaandenID, BoekjarenID, Boekmaand) VALUES (1, 1, ?)"), {QDate(2026, 1, 1)});
        c.execute(QStringLiteral("INSERT INTO Dagboeken (DagboekenID, Code) VALUES (20, 'BNK')"));
        c.execute(QStringLiteral("INSERT INTO FinancieelMaster (FinancieelMasterID, DagboekenID, BoekmaandenID, Datum) VALUES (1, 20, 1, ?)"),
                  {QDate(2026, 2, 1)});
        for (int s = 1; s <= 200; ++s)
            c.execute(QStringLiteral("INSERT INTO Leveranciers (LeveranciersID, Refnr, Naam, StrippedNaam, LandenID, Banknr, IBAN, BIC) "
                                     "VALUES (?, ?, ?, ?, 1, '735-0123456-60', 'BE73735012345660', 'KREDBEBB')"),
                      {s, s, QStringLiteral("Leverancier %1").arg(s), QStringLiteral("LEVERANCIER%1").arg(s)});
        for (int i = 1; i <= 100000; ++i) {
            c.execute(QStringLiteral("INSERT INTO InkoopboekMaster (InkoopboekMasterID, DagboekenID, BoekmaandenID, Factuurnr, "
                                     "LeveranciersID, Datum, Vervaldag, Info, Bedrag, Soort, Openstaand, StatusOverschrijving) "
                                     "VALUES (?, 2, 1, ?, ?, ?, ?, ?, ?, 'F', -1, 0)"),
                      {i, i, 1 + i % 200, QDate(2026, 1, 1).addDays(i % 300), QDate(2026, 2, 1).addDays(i % 300),
                       QStringLiteral("REF %1").arg(i), 100.0 + i % 50});
            if (i % 10 == 0) {
                c.execute(QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelSubmasterID, FinancieelMasterID, Bedrag) VALUES (?, 1, 10)"), {i});
                c.execute(QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Bedrag, InkoopboekMasterID) VALUES (?, ?, -10, ?)"),
                          {i, QDate(2026, 2, 1), i});
            }
        }
        t.commit();
    }
    const qint64 order = [&] {
        c.execute(QStringLiteral("INSERT INTO CTGroupHeader (Naam, IBAN, BIC, Info) VALUES ('x', '', '', 'bench')"));
        return c.scalar(QStringLiteral("SELECT Max(CTGroupHeaderId) FROM CTGroupHeader")).toLong();
    }();

    db::Params p;
    const QString sepaSql = sepa::SelectionSql(c.dialect(), c, order, p) + sepa::SortClause(sepa::Sort::Naam);
    const double bareSepa = bare(file, sepaSql);
    QElapsedTimer t;
    t.start();
    const auto docs = sepa::LoadSelection(c, order, sepa::Sort::Naam);
    const double sepaMs = t.nsecsElapsed() / 1e6;

    db::Params q;
    const QString domSql = domestic::SelectionSql(c.dialect(), std::nullopt, std::nullopt, q);
    const double bareDom = bare(file, domSql);
    t.restart();
    auto run = domestic::Run::select(false, std::nullopt, std::nullopt);
    const auto rows = run->rows(domestic::Sort::Naam);
    const double domMs = t.nsecsElapsed() / 1e6;

    std::printf("sepa %lld rows %.1f ms, bare %.1f ms\n", qint64(docs.size()), sepaMs, bareSepa);
    std::printf("domestic %lld rows %.1f ms, bare %.1f ms\n", qint64(rows.size()), domMs, bareDom);
    benchgoals::Goals goals;
    goals.atMost("ratio sepa", sepaMs / bareSepa, 3, "x", benchgoals::times(sepaMs, bareSepa));
    goals.atMost("ratio domestic", domMs / bareDom, 3, "x", benchgoals::times(domMs, bareDom));
    return goals.exit();
}
