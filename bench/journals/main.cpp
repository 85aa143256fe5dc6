// The sales journal window opened over a journal with 100,000 invoices in the current year and
// over one with 100, in one run; the purchase journal window the same way. Goals: ratio sales
// <= 2 and ratio purchase <= 2 (the list is read in keyset pages, so the size of the journal
// does not count).
#include "bench/support/Goals.h"
#include "core/Globals.h"
#include "journals/purchase/FrmInkoopboek.h"
#include "journals/sales/FrmVerkoopboek.h"
#include "platform/db/Connection.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/DossierFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

qint64 insert(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    c.execute(sql, p);
    return c.scalar(QStringLiteral("SELECT last_insert_rowid()")).toLong();
}

double openWindow(qint32 dagboekenID, const QString& code)
{
    QElapsedTimer t;
    t.start();
    sales::FrmVerkoopboek w;
    w.gs_DagboekenID(dagboekenID);
    w.gs_DagboekenCode(code);
    w.activate();
    const double ms = t.nsecsElapsed() / 1e6;
    std::printf("  %s: %d rows loaded\n", qPrintable(code), w.master->loadedRows());
    return ms;
}

double openPurchaseWindow(qint32 dagboekenID, const QString& code)
{
    QElapsedTimer t;
    t.start();
    purchase::FrmInkoopboek w;
    w.gs_DagboekenID = dagboekenID;
    w.gs_DagboekenCode = code;
    w.activate();
    const double ms = t.nsecsElapsed() / 1e6;
    std::printf("  %s: %d rows loaded\n", qPrintable(code), w.master->loadedRows());
    return ms;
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
    const qint64 klant = insert(c, QStringLiteral("INSERT INTO Klanten (Refnr, Naam) VALUES (1, 'Klant')"));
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

    openWindow(qint32(small), QStringLiteral("VD9"));     // warm-up
    const double b = openWindow(qint32(big), QStringLiteral("VD8"));
    const double s = openWindow(qint32(small), QStringLiteral("VD9"));
    goals.ratio("ratio sales", b, s, 2, "at 100");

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
    openPurchaseWindow(qint32(smallP), QStringLiteral("ID9"));
    const double bp = openPurchaseWindow(qint32(bigP), QStringLiteral("ID8"));
    const double sp = openPurchaseWindow(qint32(smallP), QStringLiteral("ID9"));
    goals.ratio("ratio purchase", bp, sp, 2, "at 100");
    return goals.exit();
}
