// The purchase journal window with its side tabs (quantities, history, arrivals) over a journal
// of 100,000 invoices and one of 100, each invoice with three lines in every side table.
// Goals: ratio purchase <= 1.5 (the list is read in keyset pages: a page of 200 rows against a
// list of 100, 0.99x at load 16), and moving to the next invoice within 1.8x a bare keyed select
// of its three side sets (the window reads those and shows them: 1.22x at load 16); each where
// the same work done twice misses. Each time is the fastest of several, with its
// spread.
#include "bench/support/Goals.h"
#include "bench/support/Spread.h"
#include "core/Globals.h"
#include "journals/purchase/FrmInkoopboek.h"
#include "journals/registers/Tabs.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/DossierFixture.h"

#include <QApplication>
#include <cstdio>
#include <functional>

namespace {

qint64 insert(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    c.execute(sql, p);
    return c.lastInsertId();
}

// The fastest of seven timings of the thread's processor time, each at least 100 ms of work,
// the two sides of a ratio in turn, with their spread: an opening or a move lasts some ms, the
// scheduler's noise on one alone.
benchgoals::Beside timedBeside(const std::function<void()>& ours, const std::function<void()>& bare)
{
    return benchgoals::spreadsBeside(7, ours, bare, benchgoals::cpuMsOf, 100);
}

std::function<void()> openWindow(qint32 dagboekenID, const QString& code)
{
    return [=] {
        purchase::FrmInkoopboek w;
        w.gs_DagboekenID = dagboekenID;
        w.gs_DagboekenCode = code;
        w.activate();
    };
}

// 50 moves to the next invoice, on a window over the journal.
class NextInvoice {
public:
    static constexpr int kMoves = 50;
    NextInvoice(qint32 dagboekenID, const QString& code)
    {
        w_.gs_DagboekenID = dagboekenID;
        w_.gs_DagboekenCode = code;
        w_.activate();
    }
    void operator()()
    {
        for (int i = 1; i <= kMoves; ++i)
            w_.moveToRow(i);
    }

private:
    purchase::FrmInkoopboek w_;
};

} // namespace

int main(int argc, char** argv)
{
    benchgoals::runOffscreen();
    QApplication app(argc, argv);
    testsupport::FileDossier dossier;
    ui::ScriptedScope script(false);
    registers::RegisterPurchaseTabs();
    core::g.gblnInkoopboekHistoriek = true;
    db::Connection c = dossier.connect();
    const qint64 jaar = insert(c, QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (2024, 0)"));
    QVector<core::BoekmaandRij> months;
    for (int m = 1; m <= 12; ++m)
        months.push_back({2024, qint32(insert(c, QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)"),
                                             {jaar, QDate(2024, m, 1)})),
                          QDate(2024, m, 1), false});
    const qint64 lev = insert(c, QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam) VALUES (1, 'Leverancier')"));
    const qint64 art = insert(c, QStringLiteral("INSERT INTO Artikels (Artikelcode, StrippedArtikelcode) VALUES ('A', 'A')"));
    const qint64 code = insert(c, QStringLiteral("INSERT INTO AantallenCodes (Code, Omschrijving) VALUES ('KG', 'Kilogram')"));
    const qint64 big = insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('ID8', 'Groot')"));
    const qint64 small = insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('ID9', 'Klein')"));
    c.execute(QStringLiteral("BEGIN"));
    auto fill = [&](qint64 journal, int n) {
        for (int i = 1; i <= n; ++i) {
            const qint64 id = insert(c, QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, "
                                                       "Datum, Bedrag, Soort) VALUES (?, ?, ?, ?, ?, 121, 'F')"),
                                     {journal, months[(i - 1) * 12 / n].BoekmaandenID, i, lev, QDate(2024, (i - 1) * 12 / n + 1, 10)});
            for (int k = 0; k < 3; ++k) {
                c.execute(QStringLiteral("INSERT INTO InkoopAantallen (InkoopboekMasterID, Aantal, Gewicht, AantallenCodesID) VALUES (?, 1, 2, ?)"),
                          {id, code});
                c.execute(QStringLiteral("INSERT INTO InkoopboekHistoriek (InkoopboekMasterID, ArtikelsID, Omschrijving, Aantal, Bedrag, Totaal) "
                                         "VALUES (?, ?, 'regel', 1, 2, 2)"),
                          {id, art});
                c.execute(QStringLiteral("INSERT INTO Aankomst (InkoopboekMasterID, Goederencode, AardTransactie, Partnerland, Vervoerswijze, "
                                         "Factuurwaarde, Valuta, Gewest) VALUES (?, '84713000', 1, 'NL', 3, 10, 'EUR', '1')"),
                          {id});
            }
        }
    };
    fill(big, 100000);
    fill(small, 100);
    c.execute(QStringLiteral("COMMIT"));
    core::g.gintBoekjaar = 2024;
    core::g.garrBoekmaanden = months;
    core::g.gdteDatum = QDate(2024, 6, 1);

    // The bare keyed select of the three side sets of one invoice, 50 invoices a call.
    const int rounds = NextInvoice::kMoves;
    auto bare = [&] {
        for (int i = 1; i <= rounds; ++i) {
            db::Connection k(core::g.gstrConnection);
            for (const char* table : {"InkoopAantallen", "InkoopboekHistoriek", "Aankomst"})
                k.query(QStringLiteral("SELECT * FROM %1 WHERE InkoopboekMasterID = ?").arg(QLatin1String(table)), {i});
        }
    };
    NextInvoice next(qint32(big), QStringLiteral("ID8"));
    const benchgoals::Beside moves = timedBeside([&] { next(); }, bare);
    benchgoals::Goals goals;
    benchgoals::ratioOf(goals, "ratio purchase", timedBeside(openWindow(qint32(big), QStringLiteral("ID8")),
                                                             openWindow(qint32(small), QStringLiteral("ID9"))),
                        1.5, "at 100");
    benchgoals::ratioOf(goals, "ratio next", moves.scaled(1.0 / rounds), 1.8,
                        "bare side sets");
    return goals.exit();
}
