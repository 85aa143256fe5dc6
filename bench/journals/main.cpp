// The sales journal window opened over a journal with 100,000 invoices in the current year and
// over one with 100, in one run; the purchase journal window the same way. The list is read in
// keyset pages, so the size of the journal does not count: the big journal's window within 1.5x
// of the small one's, and the small one's, which reads fewer rows, within 1.2x of the big one's.
#include "bench/support/Goals.h"
#include "bench/support/Spread.h"
#include "core/Globals.h"
#include "journals/purchase/FrmInkoopboek.h"
#include "journals/sales/FrmVerkoopboek.h"
#include "platform/db/Connection.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/DossierFixture.h"

#include <QApplication>
#include <cstdio>
#include <functional>

namespace {

qint64 insert(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    c.execute(sql, p);
    return c.scalar(QStringLiteral("SELECT last_insert_rowid()")).toLong();
}

// One opening of a journal window over `dagboekenID`, the rows it loaded through `rows`.
template <class Window, class Setup>
std::function<void()> opening(Setup setup, int* rows)
{
    return [setup, rows] {
        Window w;
        setup(w);
        w.activate();
        *rows = w.master->loadedRows();
    };
}

std::function<void()> openWindow(qint32 dagboekenID, const QString& code, int* rows)
{
    return opening<sales::FrmVerkoopboek>([=](sales::FrmVerkoopboek& w) {
        w.gs_DagboekenID(dagboekenID);
        w.gs_DagboekenCode(code);
    }, rows);
}

std::function<void()> openPurchaseWindow(qint32 dagboekenID, const QString& code, int* rows)
{
    return opening<purchase::FrmInkoopboek>([=](purchase::FrmInkoopboek& w) {
        w.gs_DagboekenID = dagboekenID;
        w.gs_DagboekenCode = code;
    }, rows);
}

// A journal of 100,000 documents opens on one keyset page of 200 rows, one of 100 on its whole
// list; the rest of the opening is the same: 1.00-1.01x either way at load 17. So the big one
// within 1.5x of the small, where opening it twice misses (its 200 rows beside the small one's
// 100 cost little beside the window's making), and the small one no slower than the big (fewer
// rows; 1.2x for the noise).
// Opening lasts some tens of ms: seven pairs of timings of the thread's processor time, each at
// least 100 ms of openings, the big and the small journal in turn; the median of the pairs'
// ratios counts, which a load that comes and goes does not move as it moves a fastest timing.
void journalGoals(benchgoals::Goals& goals, const char* what, const std::function<void()>& big, const std::function<void()>& small,
                  const int (&rows)[2])
{
    const benchgoals::Beside t = benchgoals::spreadsBeside(7, big, small, benchgoals::cpuMsOf, 100);
    std::printf("  %s: %d rows loaded from the big journal, %d from the small one\n", what, rows[0], rows[1]);
    benchgoals::ratioOf(goals, QByteArray("ratio ") + what, t, 1.5, "at 100");
    benchgoals::ratioOf(goals, QByteArray("small ") + what + " journal vs big", benchgoals::inverted(t), 1.2, "at 100,000");
}

} // namespace

int main(int argc, char** argv)
{
    benchgoals::runOffscreen();
    QApplication app(argc, argv);
    benchgoals::Goals goals;
    testsupport::FileDossier dossier;
    ui::ScriptedScope script(false);
    db::Connection c = dossier.connect();
    const qint64 jaar = insert(c, QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten, Actueelnr_Verkoopfacturen) "
                                                 "VALUES (2024, 0, 1)"));
    QVector<core::BoekmaandRij> months;
    for (int m = 1; m <= 12; ++m)
        months.push_back({2024, qint32(insert(c, QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) "
                                                               "VALUES (?, ?, 0)"),
                                             {jaar, QDate(2024, m, 1)})),
                          QDate(2024, m, 1), false});
    const qint64 klant = insert(c, QStringLiteral("INSERT INTO Klanten (Refnr, Naam) VALUES (31, 'Klant')"));
    const qint64 big = insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('VD8', 'Groot')"));
    const qint64 small = insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('VD9', 'Klein')"));
    c.execute(QStringLiteral("BEGIN"));
    auto fill = [&](qint64 journal, int n) {
        for (int i = 1; i <= n; ++i)
            c.execute(QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Datum, "
                                     "Bedrag, Soort) VALUES (?, ?, ?, ?, ?, 121, 'F')"),
                      {journal, months[(i - 1) * 12 / n].BoekmaandenID, i, klant, QDate(2024, (i - 1) * 12 / n + 1, 10)});
    };
    fill(big, 100000);
    fill(small, 100);
    c.execute(QStringLiteral("COMMIT"));
    core::g.gintBoekjaar = 2024;
    core::g.garrBoekmaanden = months;
    core::g.gdteDatum = QDate(2024, 6, 1);

    int rows[2] = {0, 0};
    journalGoals(goals, "sales", openWindow(qint32(big), QStringLiteral("VD8"), &rows[0]),
                 openWindow(qint32(small), QStringLiteral("VD9"), &rows[1]), rows);

    // The purchase journal window the same way.
    const qint64 lev = insert(c, QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam) VALUES (1, 'Leverancier')"));
    const qint64 bigP = insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('ID8', 'Groot')"));
    const qint64 smallP = insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('ID9', 'Klein')"));
    c.execute(QStringLiteral("BEGIN"));
    auto fillP = [&](qint64 journal, int n) {
        for (int i = 1; i <= n; ++i)
            c.execute(QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, Datum, "
                                     "Bedrag, Soort) VALUES (?, ?, ?, ?, ?, 121, 'F')"),
                      {journal, months[(i - 1) * 12 / n].BoekmaandenID, i, lev, QDate(2024, (i - 1) * 12 / n + 1, 10)});
    };
    fillP(bigP, 100000);
    fillP(smallP, 100);
    c.execute(QStringLiteral("COMMIT"));
    journalGoals(goals, "purchase", openPurchaseWindow(qint32(bigP), QStringLiteral("ID8"), &rows[0]),
                 openPurchaseWindow(qint32(smallP), QStringLiteral("ID9"), &rows[1]), rows);
    return goals.exit();
}
