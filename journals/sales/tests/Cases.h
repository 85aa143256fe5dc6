#pragma once
// Cases that must hold on a file dossier and on a server dossier alike.
#include "Books.h"
#include "journals/sales/tests/BlockedMonth.h"
#include "core/posting/Faults.h"
#include "core/posting/Numbering.h"
#include "core/posting/Session.h"
#include "journals/sales/Centralisation.h"
#include "journals/sales/InvoiceList.h"
#include "journals/sales/Numbering.h"

#include "platform/db/Presence.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Workstation.h"

#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <bit>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace salestest {

using testsupport::Dossier;

// A save writes the document, its lines under the storing rules and the customer's balance;
// a change moves the balance by the difference, a change of customer moves the stored amount
// off the stored customer; the open flag follows the payments.
inline void savePostsDocumentLinesAndBalances(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const qint64 eenheid = insert(c, QStringLiteral("INSERT INTO ArtikelsEenheden (Eenheid) VALUES ('st')"));

    sales::VerkoopDocument doc = b.invoice(501);
    doc.lijnen[0].kostenplaatsenID = qint32(b.kost);
    doc.lijnen[0].aantal = 3;
    doc.lijnen[0].eenhedenID = qint32(eenheid);
    doc.lijnen[0].info = QStringLiteral("l'omzet");
    doc.lijnen[1].kostenplaatsenID = qint32(b.kost);      // not a 6 or 7 account: not stored
    doc.lijnen[1].aantal = 0;                             // neither quantity nor unit
    doc.lijnen[1].eenhedenID = qint32(eenheid);
    doc.lijnen.push_back({});                             // nothing in it: dropped
    const qint32 id = b.saved(doc);
    EXPECT_EQ(doc.lijnen.size(), 2);

    db::Recordset m = c.query(QStringLiteral("SELECT Bedrag, Soort, DocumentTypesID, Openstaand, AangiftePeriode, BoekmaandenID, "
                                             "DagboekenID, Factuurnr FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"),
                              {id});
    ASSERT_FALSE(m.eof());
    EXPECT_EQ(m.value(0).toDouble(), 121.0);
    EXPECT_EQ(m.value(1).toString(), QStringLiteral("F"));
    EXPECT_EQ(m.value(2).toLong(), 1);
    EXPECT_TRUE(m.value(3).toBool());
    EXPECT_EQ(m.value(4).toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(m.value(5).toLong(), b.months[2].BoekmaandenID);
    EXPECT_EQ(m.value(6).toLong(), 1);
    EXPECT_EQ(m.value(7).toLong(), 501);
    db::Recordset l = c.query(QStringLiteral("SELECT RekeningenID, BTWvoetenPerCode_VerkoopID, Bedrag, Info, KostenplaatsenID, "
                                             "Aantal, ArtikelsEenhedenID FROM VerkoopboekDetail WHERE VerkoopboekMasterID = ? "
                                             "ORDER BY VerkoopboekDetailID"),
                              {id});
    ASSERT_FALSE(l.eof());
    EXPECT_EQ(l.value(0).toLong(), b.omzet);
    EXPECT_EQ(l.value(1).toLong(), b.rij21);
    EXPECT_EQ(l.value(2).toDouble(), 100.0);
    EXPECT_EQ(l.value(3).toString(), QStringLiteral("l'omzet"));
    EXPECT_EQ(l.value(4).toLong(), b.kost);
    EXPECT_EQ(l.value(5).toDouble(), 3.0);
    EXPECT_EQ(l.value(6).toLong(), eenheid);
    l.moveNext();
    ASSERT_FALSE(l.eof());
    EXPECT_TRUE(l.value(1).isNullOrEmpty());
    EXPECT_EQ(l.value(3).toString(), QString());
    EXPECT_TRUE(l.value(4).isNullOrEmpty());
    EXPECT_TRUE(l.value(5).isNullOrEmpty());
    EXPECT_TRUE(l.value(6).isNullOrEmpty());
    const QString saldo = QStringLiteral("SELECT COALESCE(Saldo, 0) FROM Klanten WHERE KlantenID = ?");
    EXPECT_EQ(num(c, saldo, {b.klantA}), 621.0);

    // 121 -> 141 raises the balance by 20; again unchanged leaves it; lines replaced.
    doc.bedrag = QStringLiteral("141");
    doc.lijnen[0].bedrag = 120;
    b.saved(doc);
    EXPECT_EQ(num(c, saldo, {b.klantA}), 641.0);
    b.saved(doc);
    EXPECT_EQ(num(c, saldo, {b.klantA}), 641.0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekDetail WHERE VerkoopboekMasterID = ?"), {id}).toLong(), 2);

    // Another customer: A loses what was stored, B (no balance yet) gets the new amount.
    doc.klantenID = QString::number(b.klantB);
    doc.bedrag = QStringLiteral("121");
    doc.lijnen[0].bedrag = 100;
    b.saved(doc);
    EXPECT_EQ(num(c, saldo, {b.klantA}), 500.0);
    EXPECT_EQ(num(c, saldo, {b.klantB}), 121.0);

    // Paid in full by a bank line: not open; lowered below the payments: open again.
    const qint64 bank = insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('BNK', 'Bank')"));
    const qint64 fm = insert(c, QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum) "
                                               "VALUES (?, ?, 1, ?)"),
                             {bank, b.months[3].BoekmaandenID, db::Value(QDate(2024, 4, 2))});
    const qint64 op = insert(c, QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, 121)"), {fm});
    insert(c, QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Categorie, Bedrag, VerkoopboekMasterID) "
                             "VALUES (?, ?, 'K', 121, ?)"),
           {op, db::Value(QDate(2024, 4, 2)), id});
    const QString open = QStringLiteral("SELECT Openstaand FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?");
    b.saved(doc);
    EXPECT_FALSE(c.scalar(open, {id}).toBool());
    doc.bedrag = QStringLiteral("110");
    doc.lijnen[1].bedrag = 10;
    b.saved(doc);
    EXPECT_TRUE(c.scalar(open, {id}).toBool());

    // A new document of nothing is not open; an advance invoice without a period has none.
    sales::VerkoopDocument nul = b.invoice(502);
    nul.bedrag = QStringLiteral("0,00");
    nul.lijnen.clear();
    nul.voorschotFactuur = true;
    const qint32 nulID = b.saved(nul);
    EXPECT_FALSE(c.scalar(open, {nulID}).toBool());
    const QString periode = QStringLiteral("SELECT AangiftePeriode FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?");
    EXPECT_TRUE(c.scalar(periode, {nulID}).isNullOrEmpty());
    nul.aangiftePeriode = QStringLiteral("05-2024");
    b.saved(nul);
    EXPECT_EQ(c.scalar(periode, {nulID}).toDate(), QDate(2024, 5, 1));
    nul.aangiftePeriode = QStringLiteral("06-2024");      // a declared period stays
    b.saved(nul);
    EXPECT_EQ(c.scalar(periode, {nulID}).toDate(), QDate(2024, 5, 1));
    nul.voorschotFactuur = false;
    b.saved(nul);
    EXPECT_EQ(c.scalar(periode, {nulID}).toDate(), QDate(2024, 3, 1));
}

// A failure at each named step of a save (new, changed with another customer) and of a
// deletion leaves every row, line, balance and counter as it was, and the document as typed.
inline void eachFailingStepRollsBack(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    sales::VerkoopDocument stored = b.invoice(501);
    const qint32 id = b.saved(stored);
    const State before = stateOf(c, b);

    const char* const saveSteps[] = {engine::steps::Begin, sales::steps::Master, sales::steps::Chronologie,
                                     sales::steps::Lijnen, engine::steps::Saldo, engine::steps::Commit};
    sales::VerkoopDocument change = stored;
    change.klantenID = QString::number(b.klantB);
    change.bedrag = QStringLiteral("242");
    change.lijnen[0].bedrag = 221;
    for (const sales::VerkoopDocument& typed : {b.invoice(502, 4), change}) {
        for (const char* step : saveSteps) {
            SCOPED_TRACE(step);
            sales::VerkoopDocument doc = typed;
            {
                engine::faults::Scoped armed(QString::fromLatin1(step));
                try {
                    sales::SaveDocument(b.context(), doc, b.types);
                    ADD_FAILURE() << "no failure";
                } catch (const db::Error& e) {
                    EXPECT_EQ(e.number(), engine::faults::kInjectedError);
                }
            }
            EXPECT_EQ(stateOf(c, b), before);
            EXPECT_EQ(doc.bedrag, typed.bedrag);
            EXPECT_EQ(doc.klantenID, typed.klantenID);
            EXPECT_EQ(doc.lijnen.size(), typed.lijnen.size());
            EXPECT_EQ(doc.verkoopboekMasterID, typed.verkoopboekMasterID);
            EXPECT_EQ(doc.nieuw, typed.nieuw);
        }
    }
    for (const char* step : {engine::steps::Begin, sales::steps::Verwijderen, engine::steps::Saldo, engine::steps::Commit}) {
        SCOPED_TRACE(step);
        engine::faults::Scoped armed(QString::fromLatin1(step));
        EXPECT_THROW(sales::DeleteDocument(b.context(), id, [] { return true; }), db::Error);
        EXPECT_EQ(stateOf(c, b), before);
    }
    // Unarmed, both go through.
    sales::VerkoopDocument doc = change;
    b.saved(doc);
    EXPECT_TRUE(sales::DeleteDocument(b.context(), id, [] { return true; }).deleted());
    EXPECT_EQ(num(c, QStringLiteral("SELECT COALESCE(Saldo, 0) FROM Klanten WHERE KlantenID = ?"), {b.klantB}), 0.0);
    EXPECT_EQ(num(c, QStringLiteral("SELECT COALESCE(Saldo, 0) FROM Klanten WHERE KlantenID = ?"), {b.klantA}), 500.0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekDetail WHERE VerkoopboekMasterID = ?"), {id}).toLong(), 0);
}

// Numbers ascend with the booking month across the journal's year; a number another
// document carries is refused whatever its month, offering the number the save takes in the
// month's place in the series, which the save then takes.
inline void numbersFollowTheBookingMonths(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    sales::VerkoopDocument feb = b.invoice(5, 2), maart = b.invoice(7, 3);
    b.saved(feb);
    b.saved(maart);
    const State before = stateOf(c, b);
    enum Verdict { Passes, OutOfOrder, Carried };
    struct Case {
        int nr, month;
        Verdict verdict;
        int offered = 0;
    };
    // April takes the counter's 501; February only 6, between its 5 and March's 7.
    const Case cases[] = {{8, 2, OutOfOrder}, {6, 2, Passes}, {6, 4, OutOfOrder}, {7, 4, Carried, 501}, {5, 2, Carried, 6},
                          {4, 2, Passes},     {8, 3, Passes}, {4, 3, OutOfOrder}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.nr << " in month " << k.month);
        sales::VerkoopDocument doc = b.invoice(k.nr, k.month);
        const sales::SaveResult r = b.save(doc);
        if (k.verdict == Passes) {
            EXPECT_EQ(r.outcome, sales::Outcome::Saved);
            EXPECT_TRUE(sales::DeleteDocument(b.context(), r.verkoopboekMasterID, [] { return true; }).deleted());
        } else if (k.verdict == Carried) {
            EXPECT_EQ(r.outcome, sales::Outcome::Refused);
            EXPECT_EQ(r.meldingen, (QVector<sales::Melding>{{sales::NumberCarriedText(k.nr, 2024, k.offered), QStringLiteral("Opslaan"),
                                                             sales::Icon::Critical}}));
            EXPECT_EQ(stateOf(c, b), before);
            sales::VerkoopDocument taken = b.invoice(k.offered, k.month);
            const sales::SaveResult again = b.save(taken);
            EXPECT_EQ(again.outcome, sales::Outcome::Saved) << "the offered number is refused";
            if (again.outcome == sales::Outcome::Saved)
                EXPECT_TRUE(sales::DeleteDocument(b.context(), again.verkoopboekMasterID, [] { return true; }).deleted());
        } else {
            EXPECT_EQ(r.outcome, sales::Outcome::Refused);
            EXPECT_EQ(r.meldingen, (QVector<sales::Melding>{{QStringLiteral("Chronologische volgorde wordt niet gerespecteerd"),
                                                             QStringLiteral("Boekingsmaand"), sales::Icon::Critical}}));
        }
        c.execute(QStringLiteral("DELETE FROM VrijeNummers"));
        c.execute(QStringLiteral("UPDATE Boekjaren SET Actueelnr_Verkoopfacturen = 501"));
        EXPECT_EQ(stateOf(c, b), before);
    }
    // A changed document is held to the same order: March's 7 moved to April as 4.
    maart.boekmaand = QStringLiteral("04-2024");
    maart.factuurnr = QStringLiteral("4");
    EXPECT_EQ(b.save(maart).outcome, sales::Outcome::Refused);
    EXPECT_EQ(stateOf(c, b), before);
}

// The numbers journal 1 carries, in the order of their booking months: a series out of order
// shows as one.
inline QVector<qint64> firstJournalSeries(db::Connection& c)
{
    QVector<qint64> out;
    for (const auto& r : c.query(QStringLiteral("SELECT Factuurnr FROM VerkoopboekMaster M INNER JOIN Boekmaanden BM ON "
                                                "M.BoekmaandenID = BM.BoekmaandenID WHERE DagboekenID = 1 ORDER BY BM.Boekmaand, Factuurnr"))
                             .getRows())
        out << r[0].toLong();
    return out;
}

// A number the journal carries in another year is no duplicate in this one.
inline void numbersOfAnotherYearAreNoDuplicates(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const qint64 vorig = insert(c, QStringLiteral("INSERT INTO Boekjaren (Boekjaar) VALUES (2023)"));
    const qint64 maand = insert(c, QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand) VALUES (?, ?)"),
                                {vorig, db::Value(QDate(2023, 3, 1))});
    for (const qint64 journal : {qint64(1), b.vd2})
        c.execute(QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Bedrag, Soort) "
                                 "VALUES (?, ?, 503, ?, 121, 'F')"),
                  {journal, maand, b.klantB});
    for (const qint64 journal : {qint64(1), b.vd2}) {
        SCOPED_TRACE(testing::Message() << "journal " << journal);
        sales::VerkoopDocument doc = b.invoice(503);
        doc.dagboekenID = qint32(journal);
        b.saved(doc);
    }
}

// A workstation holding a number from "Nieuw" that types another one is offered its own
// number, whether the typed one is held by another workstation or carried by its document,
// and saving with it keeps the series in order: the other workstation's 501 in March, its own
// 502 in April, nothing held or waiting after.
inline void refusalOffersTheNumberHeld(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const engine::DossierContext ctx = b.context();
    testsupport::Workstation other([&](testsupport::Workstation::Side& side) {
        const qint32 nr = sales::ProposeNumber(ctx, 1);
        side.tell(nr);
        if (!side.waitForGo())
            return 3;
        sales::VerkoopDocument v = b.invoice(nr, 3);
        v.genomenFactuurnr = nr;
        return b.save(v).outcome == sales::Outcome::Saved ? 0 : 2;
    });
    ASSERT_TRUE(other.go());
    ASSERT_EQ(other.heard(), 501);
    const qint32 mine = sales::ProposeNumber(ctx, 1);
    ASSERT_EQ(mine, 502);
    const State voor = stateOf(c, b);
    sales::VerkoopDocument typed = b.invoice(501, 4);
    typed.genomenFactuurnr = mine;
    EXPECT_EQ(b.save(typed).meldingen,
              (QVector<sales::Melding>{{sales::NumberHeldText(501, 502), QStringLiteral("Opslaan"), sales::Icon::Critical}}));
    EXPECT_EQ(stateOf(c, b), voor);
    ASSERT_TRUE(other.go());
    EXPECT_EQ(other.result(), 0);
    EXPECT_EQ(b.save(typed).meldingen,
              (QVector<sales::Melding>{{sales::NumberCarriedText(501, 2024, 502), QStringLiteral("Opslaan"), sales::Icon::Critical}}));
    typed.factuurnr = QString::number(mine);
    b.saved(typed);
    EXPECT_EQ(firstJournalSeries(c), (QVector<qint64>{501, 502}));
    EXPECT_EQ(sales::CurrentCounter(ctx), 503);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM GehoudenNummers")).toLong(), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VrijeNummers")).toLong(), 0);
}

// The numbers a counter's pending documents hold, lowest first, with their holders.
inline QVector<QPair<qint64, qint64>> heldNumbers(db::Connection& c, const QString& teller)
{
    QVector<QPair<qint64, qint64>> out;
    for (const auto& r : c.query(QStringLiteral("SELECT Factuurnr, Houder FROM GehoudenNummers WHERE Teller = ? ORDER BY Factuurnr"),
                                 {teller})
                             .getRows())
        out.push_back({r[0].toLong(), r[1].toLong()});
    return out;
}

// Until the holders of every number held but `alive`'s are known to be gone: the server ends a
// killed process's session a moment after the process.
inline void untilHoldersGone(db::Connection& c, qint64 alive = 0)
{
    for (const auto& r : c.query(QStringLiteral("SELECT DISTINCT Houder FROM GehoudenNummers WHERE Houder <> ?"), {alive}).getRows()) {
        int i = 0;
        for (; i < 500 && db::PresenceHeld(c, qint32(r[0].toLong())); ++i)
            QThread::msleep(10);
        EXPECT_LT(i, 500) << "holder " << r[0].toLong() << " still held";
    }
}

// The numbers of journal 1 come from the counter; a give-back lowers it when the number is
// the last one taken, and otherwise keeps the number for the next new document; other
// journals propose their latest number plus 1 and refuse one already carried.
inline void numbering(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const engine::DossierContext ctx = b.context();
    EXPECT_EQ(sales::ProposeNumber(ctx, 1), 501);
    EXPECT_EQ(sales::CurrentCounter(ctx), 502);
    EXPECT_TRUE(sales::GiveBackNumber(ctx, 1, 501));
    EXPECT_EQ(sales::CurrentCounter(ctx), 501);
    EXPECT_EQ(sales::ProposeNumber(ctx, 1), 501);
    EXPECT_EQ(sales::ProposeNumber(ctx, 1), 502);       // another window
    EXPECT_TRUE(sales::GiveBackNumber(ctx, 1, 501));    // 502 is held: 501 waits
    EXPECT_EQ(sales::CurrentCounter(ctx), 503);
    EXPECT_EQ(sales::ProposeNumber(ctx, 1), 501);       // given again first
    EXPECT_EQ(sales::ProposeNumber(ctx, 1), 503);
    EXPECT_TRUE(sales::GiveBackNumber(ctx, 1, 501));
    EXPECT_TRUE(sales::GiveBackNumber(ctx, 1, 501));    // twice: still once
    EXPECT_TRUE(sales::GiveBackNumber(ctx, 1, 503));    // the last: the counter goes back
    EXPECT_EQ(sales::CurrentCounter(ctx), 503);         // 502 is still held
    EXPECT_TRUE(sales::GiveBackNumber(ctx, 1, 502));    // and over the waiting 501 too
    EXPECT_EQ(sales::CurrentCounter(ctx), 501);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VrijeNummers")).toLong(), 0);
    EXPECT_FALSE(sales::GiveBackNumber(ctx, 1, 501));   // not taken: nothing to give
    EXPECT_EQ(sales::ProposeNumber(ctx, 1), 501);
    EXPECT_EQ(sales::ProposeNumber(ctx, 1), 502);
    EXPECT_TRUE(sales::GiveBackNumber(ctx, 1, 501));
    sales::SetNextNumber(ctx, 500, false);
    EXPECT_EQ(sales::ProposeNumber(ctx, 1), 500);       // the menu's number, not the waiting 501
    EXPECT_EQ(sales::ProposeNumber(ctx, 1), 501);
    EXPECT_EQ(sales::ProposeNumber(ctx, 1), 503);       // 502 is still held: passed over
    // The menu while the document holding 503 is pending: it takes 510, and 503 goes back
    // (the last one taken: the counter, set to 511 after it, forgets it).
    sales::SetNextNumber(ctx, 510, true, 503);
    EXPECT_EQ(sales::CurrentCounter(ctx), 511);
    EXPECT_EQ(heldNumbers(c, QStringLiteral("Actueelnr_Verkoopfacturen")).size(), 4);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Factuurnr FROM GehoudenNummers WHERE Factuurnr IN (503, 510)")).toLong(), 510);
    EXPECT_TRUE(sales::GiveBackNumber(ctx, 1, 510));
    EXPECT_EQ(sales::CurrentCounter(ctx), 510);
    sales::SetNextNumber(ctx, 500, false);
    EXPECT_EQ(sales::CurrentCounter(ctx), 500);
    sales::SetNextNumber(ctx, 500, true);
    EXPECT_EQ(sales::CurrentCounter(ctx), 501);
    // A number typed by hand ahead of the counter is not given again.
    sales::VerkoopDocument vooruit = b.invoice(501);
    b.saved(vooruit);
    EXPECT_EQ(sales::ProposeNumber(ctx, 1), 503);       // 501 is carried, 502 held
    // Journal 1 alike: a number typed by hand that a saved document carries is refused, and the
    // counter's next number offered.
    {
        const State voor = stateOf(c, b);
        sales::VerkoopDocument nogmaals = b.invoice(501);
        const sales::Melding eenmaal{sales::NumberCarriedText(501, 2024, 504), QStringLiteral("Opslaan"), sales::Icon::Critical};
        EXPECT_EQ(b.save(nogmaals).meldingen, QVector<sales::Melding>{eenmaal});
        EXPECT_EQ(stateOf(c, b), voor);
    }

    const qint32 vd2 = qint32(b.vd2);
    EXPECT_EQ(sales::ProposeNumber(ctx, vd2), 1);
    sales::VerkoopDocument maart = b.invoice(17, 3), feb = b.invoice(3, 2);
    maart.dagboekenID = feb.dagboekenID = vd2;
    b.saved(maart);
    b.saved(feb);
    EXPECT_EQ(sales::ProposeNumber(ctx, vd2), 18);
    EXPECT_EQ(sales::CurrentCounter(ctx), 504);
    EXPECT_FALSE(sales::GiveBackNumber(ctx, vd2, 18));

    const State before = stateOf(c, b);
    sales::VerkoopDocument dubbel = b.invoice(17, 3);
    dubbel.dagboekenID = vd2;
    const sales::Melding bestaat{sales::NumberCarriedText(17, 2024, 18), QStringLiteral("Opslaan"), sales::Icon::Critical};
    EXPECT_EQ(b.save(dubbel).meldingen, QVector<sales::Melding>{bestaat});
    // Changed onto a carried number: February takes a number below March's 17.
    feb.factuurnr = QStringLiteral("17");
    EXPECT_EQ(b.save(feb).meldingen,
              (QVector<sales::Melding>{{sales::NumberCarriedText(17, 2024, 1), QStringLiteral("Opslaan"), sales::Icon::Critical}}));
    EXPECT_EQ(stateOf(c, b), before);
    b.saved(maart);                                     // its own number is no duplicate
    dubbel.dagboekenID = 1;                             // another journal may carry it
    b.saved(dubbel);
}

// A dossier whose layout has no free numbers yet gives back only the last number taken; a
// list that is there but cannot be read stops the numbering instead of being passed over.
inline void numberingWithoutFreeNumbers(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const engine::DossierContext ctx = b.context();
    c.execute(QStringLiteral("ALTER TABLE VrijeNummers RENAME COLUMN Factuurnr TO Nummer"));
    EXPECT_THROW(sales::ProposeNumber(ctx, 1), db::Error);
    EXPECT_THROW(sales::SetNextNumber(ctx, 510, false), db::Error);
    EXPECT_EQ(sales::CurrentCounter(ctx), 501);         // neither took effect

    c.execute(QStringLiteral("DROP TABLE VrijeNummers"));
    EXPECT_EQ(sales::ProposeNumber(ctx, 1), 501);
    EXPECT_EQ(sales::ProposeNumber(ctx, 1), 502);
    EXPECT_FALSE(sales::GiveBackNumber(ctx, 1, 501));   // 502 is held: 501 has nowhere to wait
    EXPECT_TRUE(sales::GiveBackNumber(ctx, 1, 502));
    EXPECT_EQ(sales::CurrentCounter(ctx), 502);
    EXPECT_EQ(sales::ProposeNumber(ctx, 1), 502);
    sales::SetNextNumber(ctx, 510, true);
    EXPECT_EQ(sales::CurrentCounter(ctx), 511);
}

// Two workstations each take numbers of journal 1 and give them back or save their documents,
// in every order the steps can come in: no number is carried twice, and every number below
// the counter is carried or waits for the next new document, which takes the waiting ones
// first; so no give-back leaves a gap.
inline void numberingInterleavings(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const engine::DossierContext ctx = b.context();
    // Workstation 0 takes two documents before it ends either; workstation 1 takes one.
    // A step is a take (-1) or the end of the session's n-th document (n).
    const QVector<QVector<int>> scripts = {{-1, -1, 0, 1}, {-1, 0}};
    QVector<QVector<int>> orders;       // which workstation moves at each step
    std::function<void(QVector<int>, int, int)> interleave = [&](QVector<int> at, int a, int bb) {
        if (a == scripts[0].size() && bb == scripts[1].size()) {
            orders << at;
            return;
        }
        if (a < scripts[0].size())
            interleave(at + QVector<int>{0}, a + 1, bb);
        if (bb < scripts[1].size())
            interleave(at + QVector<int>{1}, a, bb + 1);
    };
    interleave({}, 0, 0);
    ASSERT_EQ(orders.size(), 15);
    int runs = 0;
    for (const QVector<int>& order : orders)
        for (int saves = 0; saves < 8; ++saves) {     // each of the three documents saved or given back
            c.execute(QStringLiteral("DELETE FROM VerkoopboekMaster"));
            c.execute(QStringLiteral("DELETE FROM VrijeNummers"));
            c.execute(QStringLiteral("DELETE FROM GehoudenNummers"));
            c.execute(QStringLiteral("UPDATE Boekjaren SET Actueelnr_Verkoopfacturen = 501"));
            QVector<qint32> held[2];
            int next[2] = {0, 0};
            QString trace;
            for (const int w : order) {
                const int step = scripts[w][next[w]++];
                if (step < 0) {
                    held[w] << sales::ProposeNumber(ctx, 1);
                    trace += QStringLiteral(" %1:take %2").arg(w).arg(held[w].last());
                    continue;
                }
                const int doc = w == 0 ? step : 2;
                const qint32 nr = held[w][step];
                if (saves & (1 << doc)) {
                    sales::VerkoopDocument v = b.invoice(nr);
                    b.saved(v);
                    trace += QStringLiteral(" %1:save %2").arg(w).arg(nr);
                } else {
                    EXPECT_TRUE(sales::GiveBackNumber(ctx, 1, nr)) << trace.toStdString();
                    trace += QStringLiteral(" %1:give back %2").arg(w).arg(nr);
                }
            }
            SCOPED_TRACE(trace.toStdString());
            QVector<qint64> carried, waiting;
            for (const auto& r : c.query(QStringLiteral("SELECT Factuurnr FROM VerkoopboekMaster ORDER BY Factuurnr")).getRows())
                carried << r[0].toLong();
            for (const auto& r : c.query(QStringLiteral("SELECT Factuurnr FROM VrijeNummers ORDER BY Factuurnr")).getRows())
                waiting << r[0].toLong();
            const qint64 counter = sales::CurrentCounter(ctx);
            QVector<qint64> all = carried + waiting;
            std::sort(all.begin(), all.end());
            QVector<qint64> range;
            for (qint64 k = 501; k < counter; ++k)
                range << k;
            EXPECT_EQ(all, range);                          // no gap and no number twice
            EXPECT_EQ(carried.size(), std::popcount(unsigned(saves)));
            for (const qint64 k : waiting)                  // the waiting ones come first
                EXPECT_EQ(sales::ProposeNumber(ctx, 1), k);
            EXPECT_EQ(sales::ProposeNumber(ctx, 1), counter);
            ++runs;
        }
    EXPECT_EQ(runs, 120);
}

// Two connections post invoices at once in journal 1 and in another "VD" journal, some of
// them abandoned: no number is shared, journal 1's only holes are the numbers given back that
// wait for the next new document, and the balance holds every saved invoice.
inline void numberingRace(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    constexpr int kPerWorker = 12;
    std::exception_ptr failed[2];
    QVector<qint32> abandoned[2];
    auto worker = [&](int w) {
        try {
            const engine::DossierContext ctx = b.context();
            for (int i = 0; i < kPerWorker; ++i) {
                const qint32 journal = i % 2 ? qint32(b.vd2) : 1;
                qint32 nr = sales::ProposeNumber(ctx, journal);
                if (journal == 1 && i % 4 == 2) {
                    if (!sales::GiveBackNumber(ctx, 1, nr))
                        abandoned[w].push_back(nr);     // would be lost: must not happen
                    continue;
                }
                for (;;) {
                    sales::VerkoopDocument doc = b.invoice(nr);
                    doc.dagboekenID = journal;
                    const sales::SaveResult r = sales::SaveDocument(ctx, doc, b.types);
                    if (r.outcome == sales::Outcome::Saved)
                        break;
                    if (!r.meldingen.value(0).text.startsWith(QStringLiteral("Factuurnr %1 bestaat reeds").arg(nr)))
                        throw db::Error(db::err::Generic, r.meldingen.value(0).text);
                    nr = sales::ProposeNumber(ctx, journal);
                }
            }
        } catch (...) {
            failed[w] = std::current_exception();
        }
    };
    std::thread one(worker, 0), two(worker, 1);
    one.join();
    two.join();
    for (auto& f : failed)
        if (f)
            std::rethrow_exception(f);

    for (const qint64 journal : {qint64(1), b.vd2}) {
        SCOPED_TRACE(journal);
        db::Recordset rs = c.query(QStringLiteral("SELECT Factuurnr FROM VerkoopboekMaster WHERE DagboekenID = ?"), {journal});
        QSet<qint64> numbers;
        int n = 0;
        for (; !rs.eof(); rs.moveNext(), ++n)
            numbers.insert(rs.value(0).toLong());
        EXPECT_EQ(numbers.size(), n);
        if (journal == 1) {
            const qint64 counter = c.scalar(QStringLiteral("SELECT Actueelnr_Verkoopfacturen FROM Boekjaren WHERE BoekjarenID = ?"),
                                            {b.jaar})
                                       .toLong();
            QSet<qint64> holes;
            for (qint64 k = 501; k < counter; ++k)
                if (!numbers.contains(k))
                    holes.insert(k);
            for (const auto& a : abandoned)
                EXPECT_TRUE(a.isEmpty());
            QSet<qint64> waiting;
            for (const auto& r : c.query(QStringLiteral("SELECT Factuurnr FROM VrijeNummers")).getRows())
                waiting.insert(r[0].toLong());
            EXPECT_EQ(holes, waiting);
        } else {
            EXPECT_EQ(n, 2 * kPerWorker / 2);
        }
    }
    const qint64 saved = c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster")).toLong();
    EXPECT_EQ(num(c, QStringLiteral("SELECT Saldo FROM Klanten WHERE KlantenID = ?"), {b.klantA}), 500.0 + 121.0 * double(saved));
}

// Workstations killed while their new invoices hold numbers, before their saves or in the
// middle of them, lose no number: the next start names the numbers as waiting, the next
// "Nieuw" gives them again, and the year's series runs without a gap. A number a live
// workstation holds, and one a save carries, stay where they are; a workstation killed while
// it takes a number changes nothing.
inline void killedHoldersLoseNoNumber(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const engine::DossierContext ctx = b.context();
    const engine::NumberedJournal inkoop = engine::NumberedJournal::purchases();
    const QString verkoop = QStringLiteral("Actueelnr_Verkoopfacturen");
    enum class End { Killed, KilledInSave, Saved };
    struct Case {
        const char* name;
        bool purchase;
        qint32 number;                      // the number it takes
        End end;
    };
    const Case cases[] = {
        {"killed before its save", false, 501, End::Killed},
        {"killed in its save, after the number was claimed", false, 502, End::KilledInSave},
        {"saved", false, 503, End::Saved},
        {"a purchase, killed before its save", true, 1, End::Killed},
    };
    // All take their numbers, each in a process of its own, while the others live; then they
    // end. Each is forked before anything is held here.
    std::vector<std::unique_ptr<testsupport::Workstation>> stations;
    for (const Case& k : cases) {
        stations.push_back(std::make_unique<testsupport::Workstation>([&](testsupport::Workstation::Side& side) {
            const qint32 nr = k.purchase ? engine::ProposeNumber(ctx, inkoop, 2) : sales::ProposeNumber(ctx, 1);
            side.tell(nr);
            if (!side.waitForGo())
                return 3;
            if (k.end == End::Killed)
                std::raise(SIGKILL);
            if (k.end == End::KilledInSave)
                engine::faults::arm(QString::fromLatin1(sales::steps::Lijnen), engine::faults::Action::Kill);
            sales::VerkoopDocument v = b.invoice(nr);
            return b.save(v).outcome == sales::Outcome::Saved ? 0 : 2;
        }));
        ASSERT_TRUE(stations.back()->go());
        EXPECT_EQ(stations.back()->heard(), k.number) << k.name;
    }
    // This workstation holds the next number of each counter, and lives.
    EXPECT_EQ(sales::ProposeNumber(ctx, 1), 504);
    EXPECT_EQ(engine::ProposeNumber(ctx, inkoop, 2), 2);
    const qint64 mine = heldNumbers(c, verkoop).last().second;
    for (size_t i = 0; i < stations.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_TRUE(stations[i]->go());
        if (cases[i].end == End::Saved)
            EXPECT_EQ(stations[i]->result(), 0);
        else
            EXPECT_EQ(stations[i]->killedBy(), SIGKILL) << "ended with " << stations[i]->result();
    }
    // One killed while it takes a number (the dead ones' numbers given back in its
    // transaction) leaves them as they were.
    {
        testsupport::Workstation w([&] {
            engine::faults::arm(QString::fromLatin1(engine::steps::NummerGenomen), engine::faults::Action::Kill);
            sales::ProposeNumber(ctx, 1);
            return 2;
        });
        ASSERT_TRUE(w.go());
        EXPECT_EQ(w.killedBy(), SIGKILL);
    }
    // The dead ones still hold theirs: the save killed in the middle rolled its claim back.
    EXPECT_EQ(heldNumbers(c, verkoop).size(), 3);
    untilHoldersGone(c, mine);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster WHERE Factuurnr <> 503")).toLong(), 0);

    // The next start names them.
    const QVector<engine::WaitingNumbers> waiting = engine::CollectWaitingNumbers(ctx.connectionString);
    EXPECT_EQ(waiting, (QVector<engine::WaitingNumbers>{{2024, engine::Counter::Verkoopfacturen, {501, 502}},
                                                        {2024, engine::Counter::Inkoopfacturen, {1}}}));
    EXPECT_EQ(engine::WaitingNumbersText(waiting),
              QStringLiteral("Deze factuurnummers werden genomen maar niet bewaard; \"Nieuw\" geeft ze eerst opnieuw in een "
                             "boekmaand waarin ze chronologisch passen:\nVerkoopfacturen 2024: 501, 502\nInkoopfacturen 2024: 1"));
    EXPECT_EQ(heldNumbers(c, verkoop), (QVector<QPair<qint64, qint64>>{{504, mine}}));
    EXPECT_EQ(sales::CurrentCounter(ctx), 505);

    // A month after the one that carries 503 cannot carry them in order: it gets the counter's.
    EXPECT_EQ(sales::ProposeNumber(ctx, 1, QDate(2024, 4, 1)), 505);
    EXPECT_TRUE(sales::GiveBackNumber(ctx, 1, 505));
    // The next new invoices of March take them first, and the series is whole.
    for (const qint32 nr : {501, 502}) {
        EXPECT_EQ(sales::ProposeNumber(ctx, 1, QDate(2024, 3, 1)), nr);
        sales::VerkoopDocument v = b.invoice(nr);
        b.saved(v);
    }
    sales::VerkoopDocument last = b.invoice(504);
    b.saved(last);
    EXPECT_EQ(engine::ProposeNumber(ctx, inkoop, 2), 1);
    EXPECT_EQ(firstJournalSeries(c), (QVector<qint64>{501, 502, 503, 504}));
    EXPECT_EQ(sales::CurrentCounter(ctx), 505);
    EXPECT_TRUE(heldNumbers(c, verkoop).isEmpty());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VrijeNummers")).toLong(), 0);
    EXPECT_TRUE(engine::CollectWaitingNumbers(ctx.connectionString).isEmpty());
    EXPECT_EQ(num(c, QStringLiteral("SELECT Saldo FROM Klanten WHERE KlantenID = ?"), {b.klantA}), 500.0 + 4 * 121.0);
}

// A month whose place in the series holds no free number (February 1 or 501, April 2 or 502, a
// new March document): the refusal of a carried number offers none and says why, in journal 1
// and in another journal alike; the number above the place is refused for the month's order,
// and so is every other, nothing being written.
inline void aFullPlaceOffersNoNumber(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const QString volgorde = QStringLiteral("Chronologische volgorde wordt niet gerespecteerd");
    for (const qint32 journal : {qint32(b.vd2), qint32(1)}) {
        SCOPED_TRACE(journal);
        const qint32 first = journal == 1 ? 501 : 1;
        sales::VerkoopDocument feb = b.invoice(first, 2), apr = b.invoice(first + 1, 4);
        feb.dagboekenID = apr.dagboekenID = journal;
        b.saved(feb);
        b.saved(apr);
        const State before = stateOf(c, b);
        sales::VerkoopDocument maart = b.invoice(first, 3);
        maart.dagboekenID = journal;
        const sales::SaveResult r = b.save(maart);
        EXPECT_EQ(r.outcome, sales::Outcome::Refused);
        EXPECT_EQ(r.meldingen, (QVector<sales::Melding>{{sales::NumberCarriedText(first, 2024, engine::Offer::none(first, first + 1)),
                                                         QStringLiteral("Opslaan"), sales::Icon::Critical}}));
        EXPECT_TRUE(r.meldingen.value(0).text.endsWith(
            QStringLiteral("; in deze boekingsmaand is geen nummer meer vrij: de chronologische volgorde vraagt een nummer hoger dan %1 "
                           "(het hoogste van deze en de vorige maanden) en lager dan %2 (het laagste van de volgende maanden)")
                .arg(first)
                .arg(first + 1)))
            << r.meldingen.value(0).text.toStdString();
        for (const qint32 nr : {first + 2, first + 3}) {
            maart.factuurnr = QString::number(nr);
            EXPECT_EQ(b.save(maart).meldingen, (QVector<sales::Melding>{{volgorde, QStringLiteral("Boekingsmaand"), sales::Icon::Critical}}));
        }
        EXPECT_EQ(stateOf(c, b), before);
    }
}

// How a workstation holding a number loses its presence.
// An idle-session limit of the server is no loss: the presence session is exempt from it.
enum class Lost { SideFileDeleted, SideFileCopied, SideFileLinked, SessionEnded, ServerRestarted, IdleSessionLimit };

inline QString sideFileOf(const QString& connectionString)
{
    return db::ConnectionString::parse(connectionString).value(QStringLiteral("DATA SOURCE")) + QStringLiteral("-sessies");
}

// Workstation A holds 501 from "Nieuw" in a process of its own when its presence is lost.
// A side file deleted, copied over or replaced by a link says nothing of A: B's "Nieuw" takes
// 502, and B's save of 501 typed by hand is refused while A lives. A server session that
// ended is A gone: B takes 501, and A's save of it is refused, naming the next free number,
// which A then takes. A server that ends idle sessions leaves A's presence alone. On a file
// dossier a workstation killed after its side file was lost gives its 503 back. Either way
// every number of journal 1 is stored once, the series whole, nothing held or waiting.
inline void presenceLost(Dossier& d, Lost how)
{
    d.activate();
    std::optional<db::Connection> c(d.connect());
    const Books b(*c);
    const engine::DossierContext ctx = b.context();
    const bool server = how == Lost::SessionEnded || how == Lost::ServerRestarted;
    const QString database =
        c->dialect().isServer() ? c->scalar(QStringLiteral("SELECT current_database()")).toString() : QString();
    if (how == Lost::IdleSessionLimit)
        c->execute(QStringLiteral("ALTER DATABASE \"%1\" SET idle_session_timeout = '1s'").arg(database));
    // A tells the number it took, then how its save went: 0 saved as taken, else the refusal's
    // kind (1 held by another, 2 carried) times 1000 plus the number it saved in the end.
    testsupport::Workstation a([&](testsupport::Workstation::Side& side) {
        qint32 nr = sales::ProposeNumber(ctx, 1);
        side.tell(nr);
        if (!side.waitForGo())
            return 3;
        int refused = 0;
        for (int round = 0; round < 2; ++round) {
            sales::VerkoopDocument v = b.invoice(nr);
            v.genomenFactuurnr = nr;
            const sales::SaveResult r = b.save(v);
            if (r.outcome == sales::Outcome::Saved) {
                side.tell(refused ? refused * 1000 + nr : 0);
                return 0;
            }
            const QString why = r.meldingen.value(0).text;
            refused = why.startsWith(QStringLiteral("Factuurnr %1 is genomen").arg(nr))       ? 1
                : why.startsWith(QStringLiteral("Factuurnr %1 bestaat reeds").arg(nr)) ? 2
                : why == sales::NumberLostText(nr, nr + 1, server)                     ? 4
                                                                                        : 9;
            fprintf(stderr, "%s\n", qPrintable(why));
            nr = sales::ProposeNumber(ctx, 1);
        }
        side.tell(-1);
        return 2;
    });
    ASSERT_TRUE(a.go());
    ASSERT_EQ(a.heard(), 501);
    const QString side = sideFileOf(ctx.connectionString);
    QTemporaryDir elsewhere;
    const QString target = elsewhere.path() + QStringLiteral("/sessies");
    // What the side file's name holds is lost; a restore or a sync tool puts the same bytes in
    // another file.
    auto loseSideFile = [&] {
        if (how == Lost::SideFileCopied) {
            EXPECT_TRUE(QFile::copy(side, side + QStringLiteral(".kopie")));
            EXPECT_EQ(::rename(QFile::encodeName(side + QStringLiteral(".kopie")).constData(), QFile::encodeName(side).constData()), 0);
            return;
        }
        EXPECT_TRUE(QFile::remove(side));
        if (how == Lost::SideFileLinked)
            EXPECT_TRUE(QFile::link(target, side));
    };
    switch (how) {
    case Lost::SideFileDeleted:
    case Lost::SideFileCopied:
    case Lost::SideFileLinked:
        loseSideFile();
        break;
    case Lost::SessionEnded: {
        const qint64 houder = c->scalar(QStringLiteral("SELECT Houder FROM GehoudenNummers")).toLong();
        ASSERT_TRUE(c->scalar(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_locks WHERE locktype = 'advisory' AND "
                                             "objid = ? AND granted"),
                              {houder})
                        .toBool());
        break;
    }
    case Lost::ServerRestarted:
        c.reset();
        testsupport::restartPgServer();
        c.emplace(d.connect());
        break;
    case Lost::IdleSessionLimit:
        // Every session of the dossier idle past the limit, this one's own as well.
        QThread::msleep(2500);
        c.emplace(d.connect());
        c->execute(QStringLiteral("ALTER DATABASE \"%1\" RESET idle_session_timeout").arg(database));
        break;
    }
    if (server) {
        // The server lets go of an ended session's locks a moment after it.
        const qint64 houder = c->scalar(QStringLiteral("SELECT Houder FROM GehoudenNummers")).toLong();
        for (int i = 0; i < 400 && db::PresenceHeld(*c, qint32(houder)); ++i)
            QThread::msleep(10);
    }
    const qint32 mine = sales::ProposeNumber(ctx, 1);
    if (server) {
        EXPECT_EQ(mine, 501) << "the ended session's number is given again";
    } else {
        EXPECT_EQ(mine, 502) << "a holder that cannot be judged, or whose presence stays, is taken for alive";
        if (!c->dialect().isServer()) {
            EXPECT_FALSE(QFileInfo(side).isSymLink());
            EXPECT_FALSE(QFileInfo::exists(target)) << "the link was followed";
        }
        const State voor = stateOf(*c, b);
        sales::VerkoopDocument typed = b.invoice(501);
        const sales::Melding held{sales::NumberHeldText(501, 503), QStringLiteral("Opslaan"), sales::Icon::Critical};
        EXPECT_EQ(b.save(typed).meldingen, QVector<sales::Melding>{held});
        EXPECT_EQ(stateOf(*c, b), voor);
    }
    ASSERT_TRUE(a.go());
    EXPECT_EQ(a.heard(), server ? 4502 : 0) << "the number given away while A was not connected is said to be so";
    EXPECT_EQ(a.result(), 0);
    sales::VerkoopDocument v = b.invoice(mine);
    b.saved(v);
    QVector<qint64> expected{501, 502};
    if (!server && how != Lost::IdleSessionLimit) {
        // A holder killed after its side file was lost is judged in the file it locked in: it
        // is certainly gone, and its number comes back.
        testsupport::Workstation killed([&](testsupport::Workstation::Side& w) {
            w.tell(sales::ProposeNumber(ctx, 1));
            w.waitForGo();
            std::raise(SIGKILL);
            return 0;
        });
        ASSERT_TRUE(killed.go());
        EXPECT_EQ(killed.heard(), 503);
        loseSideFile();
        ASSERT_TRUE(killed.go());
        EXPECT_EQ(killed.killedBy(), SIGKILL);
        EXPECT_EQ(sales::ProposeNumber(ctx, 1), 503);
        sales::VerkoopDocument last = b.invoice(503);
        b.saved(last);
        expected << 503;
    }

    EXPECT_EQ(firstJournalSeries(*c), expected);
    EXPECT_EQ(sales::CurrentCounter(ctx), 501 + expected.size());
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM GehoudenNummers")).toLong(), 0);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM VrijeNummers")).toLong(), 0);
    EXPECT_EQ(num(*c, QStringLiteral("SELECT Saldo FROM Klanten WHERE KlantenID = ?"), {b.klantA}), 500.0 + 121.0 * expected.size());
}

// Another workstation takes a waiting number and is held inside its transaction while this
// one asks for a number: this one waits for it and takes the next waiting number, never the
// same one; and once the other has ended, the number it held comes back.
inline void waitingNumberTakenWhileAnotherTakesOne(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const engine::DossierContext ctx = b.context();
    for (int i = 0; i < 4; ++i)
        sales::ProposeNumber(ctx, 1);                   // 501 to 504
    ASSERT_TRUE(sales::GiveBackNumber(ctx, 1, 501));
    ASSERT_TRUE(sales::GiveBackNumber(ctx, 1, 503));   // 501 and 503 wait; 502 and 504 are held

    // The other workstation, in a process of its own, started before anything is locked.
    testsupport::Workstation other([&] { return sales::ProposeNumber(ctx, 1) - 500; });
    engine::faults::arm(QString::fromLatin1(engine::steps::NummerGenomen), engine::faults::Action::Hold);
    qint32 here = 0;
    std::thread first([&] { here = sales::ProposeNumber(ctx, 1); });
    const bool held = engine::faults::waitForHold(10000);
    EXPECT_TRUE(held) << "the first take did not come to its commit";
    ASSERT_TRUE(other.go());
    testsupport::untilASessionWaits(c);
    engine::faults::disarm();
    first.join();
    ASSERT_TRUE(held);
    EXPECT_EQ(here, 501);
    EXPECT_EQ(other.result(), 3) << "the other workstation took " << 500 + other.result();
    EXPECT_EQ(sales::CurrentCounter(ctx), 505);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VrijeNummers")).toLong(), 0);
    // The other workstation has ended without saving: its 503 is given first.
    untilHoldersGone(c, heldNumbers(c, QStringLiteral("Actueelnr_Verkoopfacturen")).value(0).second);
    EXPECT_EQ(sales::ProposeNumber(ctx, 1), 503);
    EXPECT_EQ(sales::ProposeNumber(ctx, 1), 505);
}

// The deletion's refusals, its confirmation and the balance from the stored row.
inline void deletion(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const QString saldo = QStringLiteral("SELECT COALESCE(Saldo, 0) FROM Klanten WHERE KlantenID = ?");
    const auto yes = [] { return true; };
    const QString verwijderen = QStringLiteral("Verwijderen");

    sales::VerkoopDocument doc = b.invoice(501);
    const qint32 id = b.saved(doc);
    EXPECT_EQ(num(c, saldo, {b.klantA}), 621.0);
    int asked = 0;
    EXPECT_FALSE(sales::DeleteDocument(b.context(), id, [&] { ++asked; return false; }).deleted());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(num(c, saldo, {b.klantA}), 621.0);

    // Paid by a miscellaneous line: in use.
    const qint64 dm = insert(c, QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) "
                                               "VALUES (3, ?, ?, 1)"),
                             {b.months[3].BoekmaandenID, db::Value(QDate(2024, 4, 1))});
    const qint64 dl = insert(c, QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, "
                                               "Debet_Credit, VerkoopboekMasterID) VALUES (?, 'K', 121, 'C', ?)"),
                             {dm, id});
    const sales::DeleteResult inUse = sales::DeleteDocument(b.context(), id, yes);
    EXPECT_EQ(inUse.meldingen, (QVector<sales::Melding>{{QStringLiteral("In gebruik: kan niet verwijderd worden"), verwijderen,
                                                         sales::Icon::Critical}}));
    c.execute(QStringLiteral("DELETE FROM DiversDagboekDetail WHERE DiversDagboekDetailID = ?"), {dl});

    // The stored customer and amount count, whatever the window shows now.
    EXPECT_TRUE(sales::DeleteDocument(b.context(), id, yes).deleted());
    EXPECT_EQ(num(c, saldo, {b.klantA}), 500.0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {id}).toLong(), 0);

    sales::VerkoopDocument credit = b.invoice(502, 3, b.klantB);
    credit.bedrag = QStringLiteral("-50");
    credit.soort = QStringLiteral("C");
    credit.lijnen = {b.line(b.omzet, QStringLiteral("700900"), -50)};
    const qint32 creditID = b.saved(credit);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT DocumentTypesID FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {creditID})
                  .toLong(),
              2);
    EXPECT_EQ(num(c, saldo, {b.klantB}), -50.0);
    EXPECT_TRUE(sales::DeleteDocument(b.context(), creditID, yes).deleted());
    EXPECT_EQ(num(c, saldo, {b.klantB}), 0.0);

    // A declared advance invoice, a blocked month, a closed year.
    sales::VerkoopDocument voorschot = b.invoice(503);
    voorschot.voorschotFactuur = true;
    voorschot.aangiftePeriode = QStringLiteral("03-2024");
    const qint32 vID = b.saved(voorschot);
    EXPECT_EQ(sales::DeleteDocument(b.context(), vID, yes).meldingen,
              (QVector<sales::Melding>{{QStringLiteral("Deze factuur kan niet verwijderd worden, enkel gewijzigd worden (voorschotfactuur)"),
                                        verwijderen, sales::Icon::Critical}}));
    c.execute(QStringLiteral("UPDATE VerkoopboekMaster SET BoekmaandenID = ? WHERE VerkoopboekMasterID = ?"),
              {b.months[0].BoekmaandenID, vID});
    const sales::DeleteResult blocked = sales::DeleteDocument(b.context(), vID, yes);
    ASSERT_EQ(blocked.meldingen.size(), 1);
    EXPECT_EQ(blocked.meldingen[0].text, QStringLiteral("Deze boekingsmaand is reeds afgesloten"));
    EXPECT_EQ(blocked.meldingen[0].icon, sales::Icon::Critical);
    // A stored month that is no month of the current year: the month check's critical box.
    engine::DossierContext otherYear = b.context();
    otherYear.boekmaanden.clear();
    EXPECT_EQ(sales::DeleteDocument(otherYear, vID, yes).meldingen,
              (QVector<sales::Melding>{{QStringLiteral("Deze boekingsmaand behoort niet tot het huidige boekjaar"),
                                        QStringLiteral("ActiveBoekmaand"), sales::Icon::Critical}}));
    engine::DossierContext closed = b.context();
    closed.boekjaarAfgesloten = true;
    EXPECT_EQ(sales::DeleteDocument(closed, vID, yes).meldingen,
              (QVector<sales::Melding>{{QStringLiteral("Het huidig boekjaar is reeds afgesloten"), verwijderen, sales::Icon::Critical}}));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {vID}).toLong(), 1);
}


// A change takes its document out of its stored month only when that month is open.
inline void blockedMonthKeepsItsDocuments(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    salestest::blockedMonthKeepsItsDocuments<Books, State>(c, b, "Verkoopboek", 501, [&] { return stateOf(c, b); });
}


// The centralisation per code: invoice and credit-note columns, lines without a rate row left
// out, months over two years, number bounds within the current year, other journals apart.
inline void centralisation(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const qint64 jaar25 = insert(c, QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten, Actueelnr_Verkoopfacturen, "
                                                   "Actueelnr_Inkoopfacturen) VALUES (2025, 0, 1, 1)"));
    const qint64 jan25 = insert(c, QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)"),
                                {jaar25, db::Value(QDate(2025, 1, 1))});
    const qint64 voet6 = insert(c, QStringLiteral("INSERT INTO BTWvoeten (BTWvoet) VALUES (6)"));
    const qint64 code6 = insert(c, QStringLiteral("INSERT INTO BTWcodes_Verkoop (BTWcode) VALUES ('T6')"));
    const qint64 rij6 = insert(c, QStringLiteral("INSERT INTO BTWvoetenPerCode_Verkoop (BTWcodes_VerkoopID, BTWvoetenID, "
                                                 "Geldigheidsdatum) VALUES (?, ?, ?)"),
                               {code6, voet6, db::Value(QDate(2020, 1, 1))});
    const qint32 vd2 = qint32(b.vd2);
    auto doc = [&](qint64 journal, qint64 maand, int nr, const char* soort, QVector<std::pair<double, qint64>> lines) {
        const qint64 id = insert(c, QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, "
                                                   "Bedrag, Soort) VALUES (?, ?, ?, ?, 0, ?)"),
                                 {journal, maand, nr, b.klantA, soort});
        for (const auto& [bedrag, rij] : lines)
            insert(c, QStringLiteral("INSERT INTO VerkoopboekDetail (VerkoopboekMasterID, RekeningenID, BTWvoetenPerCode_VerkoopID, "
                                     "Bedrag) VALUES (?, ?, ?, ?)"),
                   {id, b.omzet, rij ? db::Value(rij) : db::Value::null(), bedrag});
    };
    doc(vd2, b.months[10].BoekmaandenID, 1, "F", {{100, b.rij21}, {21, 0}, {10.005, b.rij21}});
    doc(vd2, b.months[11].BoekmaandenID, 2, "C", {{-50, b.rij21}, {-12.5, rij6}});
    doc(vd2, jan25, 1, "F", {{200, rij6}});
    doc(1, b.months[10].BoekmaandenID, 9, "F", {{999, b.rij21}});

    using T = sales::CodeTotaal;
    auto months = [&](QDate van, QDate tot) {
        sales::CentralisatieSelectie s;
        s.dagboekenID = vd2;
        s.vanMaand = van;
        s.totMaand = tot;
        return s;
    };
    auto numbers = [&](std::optional<qint32> van, std::optional<qint32> tot) {
        sales::CentralisatieSelectie s;
        s.dagboekenID = vd2;
        s.perMaand = false;
        s.boekjaar = 2024;
        s.vanFactuurnr = van;
        s.totFactuurnr = tot;
        return s;
    };
    struct Case {
        const char* name;
        sales::CentralisatieSelectie sel;
        QVector<T> totals;
    };
    const Case cases[] = {
        {"November", months(QDate(2024, 11, 1), QDate(2024, 11, 1)), {{"T21", 110.0, 0}, {"", 110.0, 0}}},
        {"December to January", months(QDate(2024, 12, 1), QDate(2025, 1, 1)),
         {{"T21", 0, -50}, {"T6", 200, -12.5}, {"", 200, -62.5}}},
        {"every number", numbers({}, {}), {{"T21", 110.0, -50}, {"T6", 0, -12.5}, {"", 110.0, -62.5}}},
        {"from 2", numbers(2, {}), {{"T21", 0, -50}, {"T6", 0, -12.5}, {"", 0, -62.5}}},
        {"up to 1", numbers({}, 1), {{"T21", 110.0, 0}, {"", 110.0, 0}}},
        {"nothing", numbers(3, 9), {{"", 0, 0}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(sales::CentralisationTotals(c, k.sel, 2), k.totals);
    }
}

// The invoice list read in pages gives the whole list in its order; the recall list holds the
// customer's documents of every year and journal but the suspense journal, those without a
// month last; the place of a Belgian and a foreign customer; the search by number.
inline void invoiceList(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const qint64 be = insert(c, QStringLiteral("INSERT INTO Landen (LandCode, Naam) VALUES ('B', 'Belgie')"));
    const qint64 nl = insert(c, QStringLiteral("INSERT INTO Landen (LandCode, Naam) VALUES ('NL', 'Nederland')"));
    const qint64 gent = insert(c, QStringLiteral("INSERT INTO Gemeenten (Postnr, Gemeente) VALUES ('9000', 'Gent')"));
    c.execute(QStringLiteral("UPDATE Klanten SET LandenID = ?, GemeentenID = ?, Woonplaats = 'x' WHERE KlantenID = ?"), {be, gent, b.klantA});
    c.execute(QStringLiteral("UPDATE Klanten SET LandenID = ?, Woonplaats = 'Breda' WHERE KlantenID = ?"), {nl, b.klantB});
    const qint64 jaar23 = insert(c, QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten, Actueelnr_Verkoopfacturen, "
                                                   "Actueelnr_Inkoopfacturen) VALUES (2023, 0, 1, 1)"));
    const qint64 dec23 = insert(c, QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)"),
                                {jaar23, db::Value(QDate(2023, 12, 1))});
    auto doc = [&](qint64 journal, const db::Value& maand, int nr, const db::Value& klant) {
        return qint32(insert(c, QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Bedrag, "
                                               "Soort) VALUES (?, ?, ?, ?, 10, 'F')"),
                             {journal, maand, nr, klant}));
    };
    auto month = [&](int m) { return db::Value(qint64(b.months[m - 1].BoekmaandenID)); };
    const qint32 m2a = doc(1, month(2), 3, b.klantA), m2b = doc(1, month(2), 4, b.klantB), m3a = doc(1, month(3), 5, b.klantA);
    const qint32 m3dup = doc(1, month(3), 5, b.klantB), m5 = doc(1, month(5), 9, b.klantA), m4 = doc(1, month(4), 6, b.klantA);
    const qint32 other = doc(b.vd2, month(3), 1, b.klantA), old = doc(1, dec23, 80, b.klantA);
    doc(6, month(3), 1, b.klantA);                      // the suspense journal's: never recalled
    const qint32 noMonth = doc(4, db::Value::null(), 2, b.klantA);
    const qint32 noCustomer = doc(1, month(1), 1, db::Value::null());

    auto ids = [&](const sales::Query& q, QVector<sales::ListKey>* keys = nullptr) {
        QVector<qint32> out;
        db::Recordset rs = c.query(q.sql, q.params);
        EXPECT_EQ(rs.fieldCount(), 23);
        for (; !rs.eof(); rs.moveNext()) {
            out << qint32(rs.value(0).toLong());
            if (keys)
                *keys << sales::ListKey{rs.value(2).toDate(), qint32(rs.value(3).toLong()), qint32(rs.value(0).toLong())};
        }
        return out;
    };
    sales::ListSelectie journal;
    journal.dagboekenID = 1;
    journal.boekjaar = 2024;
    const QVector<qint32> whole{m5, m4, m3dup, m3a, m2b, m2a, noCustomer};
    EXPECT_EQ(ids(sales::InvoiceListQuery(c.dialect(), journal)), whole);
    QVector<qint32> paged;
    std::optional<sales::ListKey> after;
    for (int page = 0; page < 5; ++page) {
        QVector<sales::ListKey> keys;
        paged += ids(sales::InvoiceListQuery(c.dialect(), journal, after, 4), &keys);
        if (keys.isEmpty())
            break;
        after = keys.last();
    }
    EXPECT_EQ(paged, whole);
    // The window reads the list month by month; its pages give the same list.
    const sales::DocumentPage page = sales::PagedDocumentList(sales::InvoiceListTables(c.dialect()), journal.selectie(), b.months,
                                                              sales::QueriesOn(c));
    QVector<qint32> byMonth;
    QVector<db::Value> lastRow;
    for (int i = 0; i < 10; ++i) {
        db::Recordset rs = page(lastRow.isEmpty() ? nullptr : &lastRow, 3);
        if (rs.recordCount() == 0)
            break;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            byMonth << qint32(rs.value(0).toLong());
            lastRow = {rs.value(0), rs.value(1), rs.value(2), rs.value(3)};
        }
    }
    EXPECT_EQ(byMonth, whole);

    sales::ListSelectie recall;
    recall.klantenID = qint32(b.klantA);
    recall.dagboekenID_DWRK = 6;
    EXPECT_EQ(ids(sales::InvoiceListQuery(c.dialect(), recall)), (QVector<qint32>{m5, m4, m3a, other, m2a, old, noMonth}));

    const sales::Query all = sales::InvoiceListQuery(c.dialect(), journal);
    db::Recordset places = c.query(all.sql, all.params);
    QMap<qint64, QString> woonpl;
    for (; !places.eof(); places.moveNext()) {
        woonpl[places.value(4).toLong()] = places.value(9).toString();
        // A document naming no customer is listed with empty customer columns.
        if (places.value(0).toLong() == noCustomer) {
            for (int col : {5, 6, 7, 8, 9, 10}) {
                EXPECT_TRUE(places.value(col).isNullOrEmpty()) << col;
            }
        }
    }
    EXPECT_EQ(woonpl[b.klantA], QStringLiteral("9000  Gent"));
    EXPECT_EQ(woonpl[b.klantB], QStringLiteral("Breda"));

    auto found = [&](qint32 nr) {
        const sales::Query q = sales::FindByNumberQuery(journal, nr);
        const db::Value v = c.scalar(q.sql, q.params);
        return v.isNullOrEmpty() ? 0 : qint32(v.toLong());
    };
    EXPECT_EQ(found(5), m3dup);
    EXPECT_EQ(found(3), m2a);
    EXPECT_EQ(found(80), 0);

    sales::VerkoopDocument doc2 = b.invoice(501);
    doc2.dagboekenID = qint32(b.vd2);
    const qint32 id = b.saved(doc2);
    const sales::Query lines = sales::LineSetQuery(id);
    db::Recordset rs = c.query(lines.sql, lines.params);
    EXPECT_EQ(rs.fieldCount(), 15);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("700900"));
    EXPECT_EQ(rs.value(7).toString(), QStringLiteral("T21"));
    EXPECT_EQ(rs.value(8).toDouble(), 100.0);
    const sales::Query none = sales::LineSetQuery(0);
    EXPECT_TRUE(c.query(none.sql, none.params).eof());
}

} // namespace salestest
