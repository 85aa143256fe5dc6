// The open purchase documents of a payment run on the dossier of bench/ledger/Generator.h (one
// purchase document in 25 left open and half paid, suppliers in Belgian towns of the shipped
// postcodes and abroad, 10,000 lines of earlier SEPA orders on paid and on open documents), on
// a file dossier and on a server dossier holding the same purchase documents, payments and
// orders. Each against a written floor, the selection written with left joins from the
// documents and read bare (sqlite3, libpq), the median of seven paired ratios with their spread:
// - at 1M lines, SEPA step 2's list within its goal of its floor ("sepa selection"), and the
//   domestic run's selection with the fill of its scratch table and the read of its list within
//   its goal of the floor of its selection ("domestic selection"), the goals in kGoals;
// - both selections give the rows the nested right joins they replace gave, value for value,
//   and the scratch table holds what the row-by-row fill stored from them;
// - on the file dossier the earlier orders' lines are looked up by index, not scanned.
// Usage: bench_payments [journal lines, default 1000000] [--file-only].
// The dossier is made once and kept (bench/ledger/Generator.h, VELORA_BENCH_CACHE).
#include "bench/ledger/Generator.h"
#include "bench/support/Bare.h"
#include "bench/support/Goals.h"
#include "bench/support/LedgerBench.h"
#include "bench/support/ServerCopy.h"
#include "bench/support/Timing.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "payments/domestic/Run.h"
#include "payments/sepa/Orders.h"
#include "payments/tests/support/RightJoins.h"
#include "tests/support/DossierFixture.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {


constexpr int kRuns = 7;
constexpr int kEarlierLines = 10000;

// The goals at 1M lines, each about 1.5x the median its figure had (beside it), so that the same
// work done twice misses it; why above each.
constexpr benchgoals::FixedGoal kGoals[] = {
    // The selection is the floor's statement read into the list: about 1.0x.
    {"file sepa selection", 1.5, "1.00x"},
    // The floor's selection, the scratch table filled from it and its list read: about 1.0x.
    {"file domestic selection", 1.5, "1.02x"},
    // The server's plan of either is the same joins: about 1.1x.
    {"server sepa selection", 1.6, "1.06x"},
    {"server domestic selection", 1.7, "1.11x"},
};

// The floors, written out: the selections with their joins from the documents outward.
const char* const kJoins =
    " FROM InkoopboekMaster"
    " LEFT JOIN (SELECT InkoopboekMasterID AS BetaaldID, Sum(Bedrag) AS Betaald FROM sp_LeveranciersRekening_Debet"
    " GROUP BY InkoopboekMasterID) P ON P.BetaaldID = InkoopboekMaster.InkoopboekMasterID"
    " LEFT JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = InkoopboekMaster.BoekmaandenID"
    " LEFT JOIN Leveranciers ON Leveranciers.LeveranciersID = InkoopboekMaster.LeveranciersID"
    " LEFT JOIN Landen ON Landen.LandenID = Leveranciers.LandenID"
    " LEFT JOIN Gemeenten ON Gemeenten.GemeentenID = Leveranciers.GemeentenID"
    " WHERE InkoopboekMaster.Openstaand <> 0"
    " AND COALESCE(InkoopboekMaster.DagboekenID, 0) NOT IN (SELECT DagboekenID FROM Dagboeken WHERE Code = 'DWRL')";
// The SEPA selection leaves out the documents an order line holds; the domestic one lists them.
const char* const kNotHeld =
    " AND NOT EXISTS (SELECT 1 FROM CTPaymentInstructionInformation H WHERE H.GrootboekRekeningId = InkoopboekMaster.InkoopboekMasterID)";

QString sepaFloor(const QString& trueLiteral)
{
    return QStringLiteral(
               "SELECT Leveranciers.Refnr, Leveranciers.Naam, Leveranciers.StrippedNaam, InkoopboekMaster.InkoopboekMasterID, "
               "InkoopboekMaster.Soort, Boekmaanden.Boekmaand, InkoopboekMaster.Factuurnr, InkoopboekMaster.Datum, "
               "InkoopboekMaster.Vervaldag, InkoopboekMaster.Info, COALESCE(InkoopboekMaster.StatusOverschrijving, 0), "
               "Leveranciers.ISOcode, Leveranciers.BTWnr, Leveranciers.IBAN, Leveranciers.BIC, Leveranciers.Adres, Landen.LandCode, "
               "LTRIM(CASE WHEN Landen.LandCode = 'B' THEN COALESCE(Gemeenten.Postnr, '') || '  ' || COALESCE(Gemeenten.Gemeente, '') "
               "ELSE COALESCE(Landen.LandCode, '') || ' ' || COALESCE(Leveranciers.Woonplaats, '') END), InkoopboekMaster.Bedrag, "
               "P.Betaald, InkoopboekMaster.Bedrag - COALESCE(P.Betaald, 0), "
               "CASE WHEN InkoopboekMaster.Selecteer <> 0 THEN %1 ELSE 0 END")
               .arg(trueLiteral)
        + QLatin1String(kJoins) + QLatin1String(kNotHeld)
        + QStringLiteral(" ORDER BY Leveranciers.StrippedNaam, Leveranciers.Refnr, Boekmaanden.Boekmaand, InkoopboekMaster.Factuurnr, "
                         "InkoopboekMaster.InkoopboekMasterID");
}

QString domesticFloor()
{
    return QStringLiteral(
               "SELECT Leveranciers.LeveranciersID, Leveranciers.Refnr, Leveranciers.Naam, Leveranciers.StrippedNaam, "
               "InkoopboekMaster.InkoopboekMasterID, InkoopboekMaster.Soort, InkoopboekMaster.Factuurnr, InkoopboekMaster.Datum, "
               "InkoopboekMaster.Vervaldag, InkoopboekMaster.Bedrag, Leveranciers.Banknr, InkoopboekMaster.Info, "
               "COALESCE(InkoopboekMaster.StatusOverschrijving, 0), P.Betaald, Boekmaanden.Boekmaand")
        + QLatin1String(kJoins)
        + QStringLiteral(" ORDER BY Leveranciers.StrippedNaam, Leveranciers.Refnr, Boekmaanden.Boekmaand, InkoopboekMaster.Factuurnr, "
                         "InkoopboekMaster.InkoopboekMasterID");
}

// A floor read bare on a handle of its own, opened once: every column of every row fetched as
// text.
using Bare = std::function<void(const QString& sql)>;

// `ours` and the floor in pairs, which goes first alternating (the second finds the pages the
// first read): the median of the pairs' ratios, which a load that comes and goes moves by a pair.
// The goal `limit` holds at 1M lines; on smaller books the scratch table's making, which does not
// grow with them, weighs more, and the figure is only shown.
void judge(benchgoals::Goals& goals, const QByteArray& what, bool goal, double limit, const std::function<void()>& ours,
           const std::function<void()>& floor)
{
    const benchgoals::Ratio r = benchgoals::neighbours(kRuns, ours, [&] { return benchgoals::msOf(floor); }, {},
                                                       benchgoals::PairOrder::Alternating);
    if (goal) {
        goals.ratio(what, r, limit, "floor");
        return;
    }
    std::printf("%-44s %11.2fx  %-16s %s   %s, ratios %.2f-%.2fx of %d\n", what.constData(), r.ratio, "goal at 1M lines", "shown",
                qPrintable(benchgoals::times(r.ours, r.bare, "floor")), r.lowest, r.highest, r.runs);
    std::fflush(stdout);
}

// The payment runs' part of the books, on the generated dossier: one purchase document in 25
// open again without its settling entry, the suppliers' addresses and bank data, and the
// earlier orders' lines, first on open documents (which then leave the selection), then on
// paid ones.
void paymentBooks(const QString& file)
{
    ledgerbench::Bulk b(file);
    b.exec("BEGIN");
    b.exec("UPDATE InkoopboekMaster SET Openstaand = -1 WHERE InkoopboekMasterID % 25 = 0");
    b.exec("DELETE FROM DiversDagboekDetail WHERE InkoopboekMasterID % 25 = 0");
    b.exec("UPDATE Leveranciers SET LandenID = CASE WHEN LeveranciersID % 5 = 0 THEN 3 ELSE 1 END, "
           "GemeentenID = CASE WHEN LeveranciersID % 5 = 0 THEN NULL ELSE (SELECT Min(GemeentenID) FROM Gemeenten) + "
           "(LeveranciersID * 7) % (SELECT Count(*) FROM Gemeenten) END, "
           "Woonplaats = CASE WHEN LeveranciersID % 5 = 0 THEN '80331 Muenchen' END, Adres = 'Straat ' || LeveranciersID, "
           "ISOcode = 'BE', BTWnr = '0123.456.789', Banknr = '735-0123456-60  ', IBAN = 'BE73735012345660', BIC = 'KREDBEBB'");
    b.exec("INSERT INTO Briefhoofding (Dossiernaam, Adres, Woonplaats, TalenID) VALUES ('Bakkerij Peeters', 'Kerkstraat 1', "
           "'BE 2000 Antwerpen', 1)");
    b.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) INSERT INTO CTGroupHeader "
           "(Naam, IBAN, BIC, Info) SELECT 'Bakkerij Peeters', 'BE68539007547034', 'BBRUBEBB', 'Week ' || i FROM n");
    const char* line = "INSERT INTO CTPaymentInstructionInformation (CTGroupHeaderId, Naam, IBAN, BIC, InstructionPriority, Info, "
                       "Bedrag, GrootboekRekeningId) SELECT (SELECT Min(CTGroupHeaderId) FROM CTGroupHeader) + InkoopboekMasterID % 100, "
                       "'Lev', 'BE73735012345660', 'KREDBEBB', 0, 'Factuur ' || Factuurnr, Bedrag, InkoopboekMasterID FROM InkoopboekMaster ";
    b.exec((QByteArray(line) + "WHERE Openstaand <> 0 AND InkoopboekMasterID % 250 = 0").constData());
    b.exec((QByteArray(line) + "WHERE Openstaand = 0 ORDER BY InkoopboekMasterID LIMIT " + QByteArray::number(kEarlierLines)
            + " - (SELECT Count(*) FROM CTPaymentInstructionInformation)").constData());
    b.exec("COMMIT");
}

// What the selection reads, copied to the server dossier, keys kept; the sales side and the
// purchase lines, which it never reads, stay behind.
QStringList paymentTables()
{
    return {"Boekjaren", "Boekmaanden", "Dagboeken", "Leveranciers", "Briefhoofding", "InkoopboekMaster", "FinancieelMaster",
            "FinancieelSubmaster", "FinancieelDetail", "DiversDagboekMaster", "DiversDagboekDetail", "CTGroupHeader",
            "CTPaymentInstructionInformation"};
}

// The goals on the dossier core::g points at; `bare` reads a floor.
void measure(benchgoals::Goals& goals, const QByteArray& engine, const Bare& bare, qint64 lines)
{
    db::Connection c(core::g.gstrConnection);
    const db::Dialect d = c.dialect();
    const qint64 order = [&] {
        c.execute(QStringLiteral("INSERT INTO CTGroupHeader (Naam, IBAN, BIC, Info) VALUES ('x', '', '', 'bench')"));
        return c.scalar(QStringLiteral("SELECT Max(CTGroupHeaderId) FROM CTGroupHeader")).toLong();
    }();
    std::printf("%s: %lld open purchase documents, %lld earlier SEPA instruction lines\n", engine.constData(),
                c.scalar(QStringLiteral("SELECT Count(*) FROM InkoopboekMaster WHERE Openstaand <> 0")).toLong(),
                c.scalar(QStringLiteral("SELECT Count(*) FROM CTPaymentInstructionInformation")).toLong());
    std::fflush(stdout);

    db::Params sp;
    const QString sepaSql = sepa::SelectionSql(d, c, order, sp) + sepa::SortClause(sepa::Sort::Naam);
    db::Params dp;
    const QString domSql = domestic::SelectionSql(d, std::nullopt, std::nullopt, dp);

    // Rows: the program's against the right joins it replaced, and the floors' count against the
    // program's. The right joins take minutes on the file dossier (10 s at 100k lines, 2 min at 1M,
    // growing with the lines): compared there up to 1M lines, on the server at every size.
    const bool compare = d.isServer() || lines <= 1000000;
    if (!compare)
        std::printf("%s: the rows of the right joins left out at %lld lines (about %lld min)\n", engine.constData(),
                    static_cast<long long>(lines), static_cast<long long>(lines / 1000000 * 4));
    QString before;
    const QString after = paytest::rowsText(c, sepaSql, sp);
    const qint64 rows = after.count(QLatin1Char('\n'));
    if (compare) {
        const double beforeMs = benchgoals::msOf([&] { before = paytest::rowsText(c, paytest::withRightJoins(sepaSql), sp); });
        goals.holds(engine + " sepa rows as with right joins", after == before,
                    QStringLiteral("%1 rows; right joins %2 ms").arg(rows).arg(beforeMs, 0, 'f', 0));
    }
    goals.holds(engine + " sepa floor rows", c.query(sepaFloor(d.trueLiteral())).recordCount() == rows);
    QString filled;
    {
        auto run = domestic::Run::select(false, std::nullopt, std::nullopt);
        filled = paytest::scratchRows(*run);
    }
    if (compare) {
        const double domBeforeMs =
            benchgoals::msOf([&] { before = paytest::filledAsBefore(c, paytest::withRightJoins(domSql), dp, db::Value()); });
        goals.holds(engine + " domestic rows as with right joins", filled == before,
                    QStringLiteral("%1 rows; right joins %2 ms").arg(filled.count(QLatin1Char('\n'))).arg(domBeforeMs, 0, 'f', 0));
    }
    goals.holds(engine + " domestic floor rows", c.query(domesticFloor()).recordCount() == filled.count(QLatin1Char('\n')));
    if (!d.isServer()) {
        QStringList plan;
        for (const auto& r : c.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sepaSql, sp).getRows())
            if (r.last().toString().contains(QLatin1String("CTPaymentInstructionInformation")))
                plan << r.last().toString();
        goals.holds(engine + " earlier order lines by index", !plan.isEmpty() && plan.join(' ').contains(QLatin1String("INDEX")),
                    plan.join(QStringLiteral("; ")));
    }

    const QString sepaBare = sepaFloor(d.trueLiteral()), domBare = domesticFloor();
    const bool timeGoals = lines >= 1000000;
    judge(goals, engine + " sepa selection", timeGoals, benchgoals::fixedGoal(kGoals, engine + " sepa selection"), [&] { (void)sepa::LoadSelection(c, order, sepa::Sort::Naam); },
          [&] { bare(sepaBare); });
    judge(goals, engine + " domestic selection", timeGoals, benchgoals::fixedGoal(kGoals, engine + " domestic selection"),
          [&] {
              auto run = domestic::Run::select(false, std::nullopt, std::nullopt);
              (void)run->rows(domestic::Sort::Naam);
          },
          [&] { bare(domBare); });
}

} // namespace

int main(int argc, char** argv)
{
    return benchgoals::ledgerBenchMain(
        argc, argv, QStringLiteral("velora_bench_payments"), paymentTables(), paymentBooks,
        [](benchgoals::Goals& goals, const QString& file, qint64 lines) {
            measure(goals, "file", benchgoals::bareReader(core::FileConnectionString(file)), lines);
        },
        [](benchgoals::Goals& goals, const QString& server, qint64 lines) {
            measure(goals, "server", benchgoals::bareReader(server), lines);
        });
}
