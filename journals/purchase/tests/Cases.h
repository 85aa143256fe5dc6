#pragma once
// Cases that must hold on a file dossier and on a server dossier alike.
#include "Books.h"
#include "journals/sales/tests/BlockedMonth.h"
#include "core/posting/Faults.h"
#include "core/posting/Numbering.h"
#include "core/posting/Session.h"
#include "journals/purchase/InvoiceList.h"
#include "journals/purchase/Vat.h"
#include "journals/sales/Numbering.h"

#include <QSet>
#include <thread>

namespace purchasetest {

using testsupport::Dossier;
using purchase::Icon;
using purchase::Melding;

inline const QString kSaldo = QStringLiteral("SELECT COALESCE(Saldo, 0) FROM Leveranciers WHERE LeveranciersID = ?");
inline const QString kOpen = QStringLiteral("SELECT Openstaand FROM InkoopboekMaster WHERE InkoopboekMasterID = ?");

inline qint64 payByBank(db::Connection& c, const Books& b, qint32 id, double bedrag)
{
    const qint64 bank = insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('BNK', 'Bank')"));
    const qint64 fm = insert(c, QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum) "
                                               "VALUES (?, ?, 1, ?)"),
                             {bank, b.months[3].BoekmaandenID, db::Value(QDate(2024, 4, 2))});
    const qint64 op = insert(c, QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, ?)"), {fm, bedrag});
    return insert(c, QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Categorie, Bedrag, InkoopboekMasterID) "
                                    "VALUES (?, ?, 'L', ?, ?)"),
                  {op, db::Value(QDate(2024, 4, 2)), bedrag, id});
}

// A save writes the document, its lines under the storing rules and the supplier's balance;
// a change moves the balance by the difference, a change of supplier moves the stored amount
// off the stored supplier; the open flag follows the payments negated.
inline void savePostsDocumentLinesAndBalances(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const qint64 eenheid = insert(c, QStringLiteral("INSERT INTO ArtikelsEenheden (Eenheid) VALUES ('st')"));

    purchase::InkoopDocument doc = b.invoice(120);
    doc.info = QStringLiteral("REF-'7");
    doc.lijnen[0].bedrag = 100.004;                       // stored rounded
    doc.lijnen[1].bedrag = 20.996;
    doc.lijnen[0].kostenplaatsenID = qint32(b.kost);
    doc.lijnen[0].aantal = 3;
    doc.lijnen[0].eenhedenID = qint32(eenheid);
    doc.lijnen[0].info = QStringLiteral("l'aankoop");
    doc.lijnen[1].kostenplaatsenID = qint32(b.kost);      // not a 6 or 7 account: not stored
    doc.lijnen.push_back({});                             // nothing in it: dropped
    const qint32 id = b.saved(doc);
    ASSERT_EQ(doc.lijnen.size(), 2);

    db::Recordset m = c.query(QStringLiteral("SELECT Bedrag, Soort, DocumentTypesID, Openstaand, BoekmaandenID, DagboekenID, "
                                             "Factuurnr, Info, StatusOverschrijving FROM InkoopboekMaster WHERE InkoopboekMasterID = ?"),
                              {id});
    ASSERT_FALSE(m.eof());
    EXPECT_EQ(m.value(0).toDouble(), 121.0);
    EXPECT_EQ(m.value(1).toString(), QStringLiteral("F"));
    EXPECT_EQ(m.value(2).toLong(), 1);
    EXPECT_TRUE(m.value(3).toBool());
    EXPECT_EQ(m.value(4).toLong(), b.months[2].BoekmaandenID);
    EXPECT_EQ(m.value(5).toLong(), 2);
    EXPECT_EQ(m.value(6).toLong(), 120);
    EXPECT_EQ(m.value(7).toString(), QStringLiteral("REF-'7"));
    EXPECT_EQ(m.value(8).toLong(), 0);
    const purchase::InkoopLijn& net = doc.lijnen[0];
    EXPECT_EQ(net.bedrag, 100.0);
    EXPECT_EQ(net.kostenplaatsenID, qint32(b.kost));
    EXPECT_EQ(net.aantal, 3.0);
    EXPECT_EQ(net.eenheid, QStringLiteral("st"));
    EXPECT_EQ(net.btwcode, QStringLiteral("3"));
    EXPECT_EQ(doc.lijnen[1].bedrag, 21.0);
    EXPECT_FALSE(doc.lijnen[1].kostenplaatsenID);
    EXPECT_EQ(num(c, kSaldo, {b.levA}), 621.0);

    // 121 -> 141 raises the balance by 20; again unchanged leaves it. The lines keep their
    // keys; a cleared quantity clears quantity and unit.
    const qint32 key0 = *doc.lijnen[0].inkoopboekDetailID, key1 = *doc.lijnen[1].inkoopboekDetailID;
    doc.bedrag = QStringLiteral("141");
    doc.lijnen[0].bedrag = 120;
    doc.lijnen[0].aantal.reset();
    b.saved(doc);
    EXPECT_EQ(num(c, kSaldo, {b.levA}), 641.0);
    b.saved(doc);
    EXPECT_EQ(num(c, kSaldo, {b.levA}), 641.0);
    ASSERT_EQ(doc.lijnen.size(), 2);
    EXPECT_EQ(doc.lijnen[0].inkoopboekDetailID, key0);
    EXPECT_EQ(doc.lijnen[1].inkoopboekDetailID, key1);
    EXPECT_FALSE(doc.lijnen[0].aantal);
    EXPECT_FALSE(doc.lijnen[0].eenhedenID);

    // Another supplier: A loses what was stored, B (no balance yet) gets the new amount.
    doc.leveranciersID = QString::number(b.levB);
    doc.bedrag = QStringLiteral("121");
    doc.lijnen[0].bedrag = 100;
    b.saved(doc);
    EXPECT_EQ(num(c, kSaldo, {b.levA}), 500.0);
    EXPECT_EQ(num(c, kSaldo, {b.levB}), 121.0);

    // Paid in full by a bank line (-121): not open; raised above the payments: open again.
    payByBank(c, b, id, -121);
    b.saved(doc);
    EXPECT_FALSE(c.scalar(kOpen, {id}).toBool());
    doc.bedrag = QStringLiteral("150");
    doc.lijnen[1].bedrag = 50;
    b.saved(doc);
    EXPECT_TRUE(c.scalar(kOpen, {id}).toBool());

    // A credit note; a new document of nothing is not open.
    purchase::InkoopDocument credit = b.invoice(121);
    credit.bedrag = QStringLiteral("-121");
    credit.soort = QStringLiteral("C");
    credit.lijnen[0].bedrag = -100;
    credit.lijnen[1].bedrag = -21;
    const qint32 creditID = b.saved(credit);
    EXPECT_EQ(count(c, QStringLiteral("SELECT DocumentTypesID FROM InkoopboekMaster WHERE InkoopboekMasterID = ?"), {creditID}), 2);
    EXPECT_EQ(num(c, kSaldo, {b.levA}), 379.0);
    purchase::InkoopDocument nul = b.invoice(122);
    nul.bedrag = QStringLiteral("0");
    nul.lijnen.clear();
    EXPECT_FALSE(c.scalar(kOpen, {b.saved(nul)}).toBool());
}

// The open flag of a stored document against its payments (negative for an invoice's), on a
// second save that sets its final amount.
inline void openFlagFollowsThePayments(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const qint64 bank = insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('BNK', 'Bank')"));
    const qint64 fm = insert(c, QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum) "
                                               "VALUES (?, ?, 1, ?)"),
                             {bank, b.months[3].BoekmaandenID, db::Value(QDate(2024, 4, 2))});
    struct Case {
        const char* name;
        double first, last;
        QVector<double> payments;
        bool open;
    };
    const Case cases[] = {
        {"paid in full", 100, 100, {-100}, false},
        {"paid in part", 100, 100, {-60}, true},
        {"in two parts", 100, 100, {-60, -40}, false},
        {"lowered to what was paid", 100, 60, {-60}, false},
        {"raised above what was paid", 100, 150, {-100}, true},
        {"paid more than it is", 100, 100, {-120}, true},
        {"a credit note refunded", -50, -50, {50}, false},
        {"a credit note paid the wrong way", -50, -50, {-50}, true},
        {"nothing, nothing paid", 0, 0, {}, false},
    };
    int nr = 200;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto document = [&](double bedrag) {
            purchase::InkoopDocument doc = b.invoice(nr);
            doc.bedrag = QString::number(bedrag);
            doc.soort = bedrag < 0 ? QStringLiteral("C") : QStringLiteral("F");
            doc.lijnen = {b.line(b.aankoop, QStringLiteral("604000"), bedrag)};
            return doc;
        };
        purchase::InkoopDocument doc = document(k.first);
        const qint32 id = b.saved(doc);
        for (const double p : k.payments) {
            const qint64 op = insert(c, QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, ?)"), {fm, p});
            insert(c, QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Categorie, Bedrag, InkoopboekMasterID) "
                                     "VALUES (?, ?, 'L', ?, ?)"),
                   {op, db::Value(QDate(2024, 4, 2)), p, id});
        }
        purchase::InkoopDocument again = document(k.last);
        again.inkoopboekMasterID = id;
        again.nieuw = false;
        again.lijnen[0].inkoopboekDetailID = doc.lijnen[0].inkoopboekDetailID;
        b.saved(again);
        EXPECT_EQ(c.scalar(kOpen, {id}).toBool(), k.open);
        ++nr;
    }
}

// Investments hang on line keys: a class-2 line gets one (its amount, the current year); the
// tab's own data on a kept line survive a save; a line moved off class 2 loses it and a
// removed line takes it along; stored quantity lines are left alone.
inline void investmentsAndQuantitiesSurvive(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    purchase::InkoopDocument doc = b.invoice(120);
    doc.bedrag = QStringLiteral("1121");
    doc.lijnen.push_back(b.line(b.investering, QStringLiteral("288000"), 1000));
    const qint32 id = b.saved(doc);
    const QString inv = QStringLiteral("SELECT InvesteringenID, Aanschafwaarde, Aanschafboekjaar, Omschrijving, AantalJaar "
                                       "FROM Investeringen WHERE InkoopboekDetailID = ?");
    const qint32 lineKey = *doc.lijnen[2].inkoopboekDetailID;
    qint64 invID = 0;
    {
        db::Recordset rs = c.query(inv, {lineKey});
        ASSERT_FALSE(rs.eof());
        invID = rs.value(0).toLong();
        EXPECT_EQ(rs.value(1).toDouble(), 1000.0);
        EXPECT_EQ(rs.value(2).toLong(), 2024);
    }
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM Investeringen")), 1);

    // What the investments tab wrote, and a quantity line, stay through a save.
    c.execute(QStringLiteral("UPDATE Investeringen SET Omschrijving = 'Machine', AantalJaar = 5 WHERE InvesteringenID = ?"), {invID});
    insert(c, QStringLiteral("INSERT INTO Afschrijvingen (InvesteringenID, Boekjaar, Boekwaarde, Afschrijvingswaarde, Restwaarde) VALUES (?, 2024, 1000, 200, 800)"), {invID});
    insert(c, QStringLiteral("INSERT INTO InkoopAantallen (InkoopboekMasterID, Aantal, Gewicht) VALUES (?, 2, 3)"), {id});
    doc.lijnen = purchase::LoadLines(c, id);
    doc.lijnen[2].bedrag = 900;
    doc.bedrag = QStringLiteral("1021");
    b.saved(doc);
    {
        db::Recordset rs = c.query(inv, {lineKey});
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.value(0).toLong(), invID);
        EXPECT_EQ(rs.value(1).toDouble(), 900.0);
        EXPECT_EQ(rs.value(3).toString(), QStringLiteral("Machine"));
        EXPECT_EQ(rs.value(4).toLong(), 5);
    }
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM Afschrijvingen WHERE InvesteringenID = ?"), {invID}), 1);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopAantallen WHERE InkoopboekMasterID = ?"), {id}), 1);

    // Off class 2: the investment goes; back on: a new one.
    doc.lijnen[2].rekeningenID = qint32(b.diensten);
    doc.lijnen[2].rekeningnr = QStringLiteral("610000");
    b.saved(doc);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM Investeringen")), 0);
    doc.lijnen[2].rekeningenID = qint32(b.investering);
    doc.lijnen[2].rekeningnr = QStringLiteral("288000");
    b.saved(doc);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM Investeringen WHERE InkoopboekDetailID = ?"), {lineKey}), 1);

    // A removed line takes its investment along; the other lines keep their keys.
    const qint32 keep = *doc.lijnen[0].inkoopboekDetailID;
    doc.lijnen.removeLast();
    doc.bedrag = QStringLiteral("121");
    b.saved(doc);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM Investeringen")), 0);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopboekDetail WHERE InkoopboekMasterID = ?"), {id}), 2);
    EXPECT_EQ(doc.lijnen[0].inkoopboekDetailID, keep);

    // A deleted document leaves no lines, quantities or investments.
    doc.lijnen.push_back(b.line(b.investering, QStringLiteral("288000"), 0));
    b.saved(doc);
    EXPECT_TRUE(purchase::DeleteDocument(b.context(), id, [] { return true; }).deleted());
    for (const char* t : {"InkoopboekDetail", "InkoopAantallen", "Investeringen"})
        EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t))), 0) << t;
}

// A failure at each named step of a save (new, changed with another supplier), in a
// registered step, and of a deletion leaves every row, balance and counter as it was, and
// the document as typed.
inline void eachFailingStepRollsBack(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    purchase::InkoopDocument stored = b.invoice(120);
    stored.bedrag = QStringLiteral("1121");
    stored.lijnen.push_back(b.line(b.investering, QStringLiteral("288000"), 1000));
    const qint32 id = b.saved(stored);
    const State before = stateOf(c, b);

    // A later register's step writes a quantity line on the posting's connection.
    const QVector<purchase::PostingStep> extra{
        {"Aantallen", [](engine::PostingSession& s, qint32 masterID) {
             s.connection().execute(QStringLiteral("INSERT INTO InkoopAantallen (InkoopboekMasterID, Aantal) VALUES (?, 1)"), {masterID});
         }}};
    const char* const saveSteps[] = {engine::steps::Begin,          purchase::steps::Master, purchase::steps::Chronologie,
                                     purchase::steps::Lijnen,       purchase::steps::Investeringen, engine::steps::Saldo,
                                     "Aantallen",                   engine::steps::Commit};
    purchase::InkoopDocument change = stored;
    change.leveranciersID = QString::number(b.levB);
    change.bedrag = QStringLiteral("1242");
    change.lijnen[0].bedrag = 221;
    change.lijnen.removeAt(1);
    change.lijnen.push_back(b.line(b.btw411, QStringLiteral("411000"), 21));
    for (const purchase::InkoopDocument& typed : {b.invoice(121, 4), change}) {
        for (const char* step : saveSteps) {
            SCOPED_TRACE(step);
            purchase::InkoopDocument doc = typed;
            {
                engine::faults::Scoped armed(QString::fromLatin1(step));
                try {
                    purchase::SaveDocument(b.context(), doc, b.types, extra);
                    ADD_FAILURE() << "no failure";
                } catch (const db::Error& e) {
                    EXPECT_EQ(e.number(), engine::faults::kInjectedError);
                }
            }
            EXPECT_EQ(stateOf(c, b), before);
            EXPECT_EQ(doc.bedrag, typed.bedrag);
            EXPECT_EQ(doc.lijnen.size(), typed.lijnen.size());
            EXPECT_EQ(doc.nieuw, typed.nieuw);
        }
    }
    // The registered step really ran inside: without a fault it is kept.
    purchase::InkoopDocument again = stored;
    EXPECT_EQ(b.save(again, extra).outcome, purchase::Outcome::Saved);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopAantallen WHERE InkoopboekMasterID = ?"), {id}), 1);
    const State saved = stateOf(c, b);
    for (const char* step : {engine::steps::Begin, "Aantallen", purchase::steps::Verwijderen, engine::steps::Saldo, engine::steps::Commit}) {
        SCOPED_TRACE(step);
        engine::faults::Scoped armed(QString::fromLatin1(step));
        EXPECT_THROW(purchase::DeleteDocument(b.context(), id, [] { return true; }, extra), db::Error);
        EXPECT_EQ(stateOf(c, b), saved);
    }
}

// Numbers ascend with the booking month across the journal's year; a number another document
// of journal 2 carries is refused whatever its month, the counter's next number offered; a
// refusal stores nothing.
inline void numbersFollowTheBookingMonths(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    for (int nr : {1, 2, 3}) {
        purchase::InkoopDocument feb = b.invoice(nr, 2);
        b.saved(feb);
    }
    purchase::InkoopDocument vier = b.invoice(4, 3), vijf = b.invoice(5, 3);
    b.saved(vier);
    b.saved(vijf);
    const State before = stateOf(c, b);
    enum Verdict { Passes, OutOfOrder, Carried };
    struct Case {
        int nr, month;
        Verdict verdict;
        engine::Offer offered = 120;
    };
    // February's place, between its 3 and March's 4, holds no number: none is offered.
    const engine::Offer none = engine::Offer::none(3, 4);
    const Case cases[] = {{6, 2, OutOfOrder}, {3, 3, Carried}, {3, 4, Carried},       {5, 4, Carried},      {9, 12, Passes},
                          {6, 3, Passes},     {1, 2, Carried, none}, {4, 2, Carried, none}, {2, 3, Carried}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.nr << " in month " << k.month);
        const purchase::SaveResult r = b.save(b.invoice(k.nr, k.month));
        if (k.verdict == Passes) {
            EXPECT_EQ(r.outcome, purchase::Outcome::Saved);
            EXPECT_TRUE(purchase::DeleteDocument(b.context(), r.inkoopboekMasterID, [] { return true; }).deleted());
        } else if (k.verdict == Carried) {
            EXPECT_EQ(r.meldingen, (QVector<Melding>{{sales::NumberCarriedText(k.nr, 2024, k.offered), QStringLiteral("Opslaan"),
                                                      Icon::Critical}}));
            if (k.offered.number) {
                const purchase::SaveResult taken = b.save(b.invoice(*k.offered.number, k.month));
                EXPECT_EQ(taken.outcome, purchase::Outcome::Saved) << "the offered number is refused";
                EXPECT_TRUE(purchase::DeleteDocument(b.context(), taken.inkoopboekMasterID, [] { return true; }).deleted());
                c.execute(QStringLiteral("DELETE FROM VrijeNummers"));
                c.execute(QStringLiteral("UPDATE Boekjaren SET Actueelnr_Inkoopfacturen = 120"));
            }
        } else {
            EXPECT_EQ(r.meldingen, (QVector<Melding>{{QStringLiteral("Chronologische volgorde wordt niet gerespecteerd"),
                                                      QStringLiteral("Boekingsmaand"), Icon::Critical}}));
        }
        EXPECT_EQ(stateOf(c, b), before);
    }
    // A stored document moved to a later month under a smaller number, and a supplier change
    // that is refused, change nothing.
    vier.boekmaand = QStringLiteral("06-2024");
    vier.leveranciersID = QString::number(b.levB);
    EXPECT_EQ(b.save(vier).outcome, purchase::Outcome::Refused);
    EXPECT_EQ(stateOf(c, b), before);
}

// Journal 2 numbers from its counter; a give-back lowers it when the number is the last one
// taken and otherwise keeps it for the next new document; other journals propose their
// latest number plus 1 and refuse one carried.
inline void numbering(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const engine::DossierContext ctx = b.context();
    const engine::NumberedJournal kind = engine::NumberedJournal::purchases();
    EXPECT_EQ(engine::ProposeNumber(ctx, kind, 2), 120);
    EXPECT_EQ(engine::CurrentCounter(ctx, kind), 121);
    EXPECT_TRUE(engine::GiveBackNumber(ctx, kind, 2, 120));
    EXPECT_EQ(engine::ProposeNumber(ctx, kind, 2), 120);
    EXPECT_EQ(engine::ProposeNumber(ctx, kind, 2), 121);          // another window
    EXPECT_TRUE(engine::GiveBackNumber(ctx, kind, 2, 120));       // 121 is held: 120 waits
    EXPECT_EQ(engine::CurrentCounter(ctx, kind), 122);
    EXPECT_EQ(engine::ProposeNumber(ctx, kind, 2), 120);
    EXPECT_EQ(engine::ProposeNumber(ctx, kind, 2), 122);
    engine::SetNextNumber(ctx, kind, 500, true);
    EXPECT_EQ(engine::CurrentCounter(ctx, kind), 501);
    EXPECT_EQ(count(c, QStringLiteral("SELECT Actueelnr_Verkoopfacturen FROM Boekjaren WHERE BoekjarenID = ?"), {b.jaar}), 1);

    const qint32 id2 = qint32(b.id2);
    EXPECT_EQ(engine::ProposeNumber(ctx, kind, id2), 1);
    purchase::InkoopDocument juli = b.invoice(7, 7, 0, id2);
    b.saved(juli);
    b.saved(juli);                                                // its own number is no duplicate
    insert(c, QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, Bedrag, Soort) "
                             "VALUES (?, ?, 9, ?, 0, 'F')"),
           {id2, b.months[2].BoekmaandenID, b.levB});
    EXPECT_EQ(engine::ProposeNumber(ctx, kind, id2), 8);          // the latest month's number
    EXPECT_FALSE(engine::GiveBackNumber(ctx, kind, id2, 8));

    const State before = stateOf(c, b);
    // What "Nieuw" gives: the latest month's 7 plus 1, not the highest number's 9 plus 1.
    const Melding bestaat{sales::NumberCarriedText(7, 2024, 8), QStringLiteral("Opslaan"), Icon::Critical};
    EXPECT_EQ(b.save(b.invoice(7, 8, 0, id2)).meldingen, QVector<Melding>{bestaat});
    EXPECT_EQ(stateOf(c, b), before);
    // Journal 2, numbered from the counter, is held to it too: 130 typed twice is stored once,
    // and the counter's next number is offered.
    purchase::InkoopDocument twice1 = b.invoice(130), twice2 = b.invoice(130);
    b.saved(twice1);
    const State once = stateOf(c, b);
    const Melding tweemaal{sales::NumberCarriedText(130, 2024, 501), QStringLiteral("Opslaan"), Icon::Critical};
    EXPECT_EQ(b.save(twice2).meldingen, QVector<Melding>{tweemaal});
    EXPECT_EQ(stateOf(c, b), once);
    // A document holding a number from "Nieuw" is offered that number, not the counter's.
    const qint32 mine = engine::ProposeNumber(ctx, kind, 2);
    EXPECT_EQ(engine::ProposeNumber(ctx, kind, 2), mine + 1);     // another window's
    twice2.genomenFactuurnr = mine;
    const Melding eigen{sales::NumberCarriedText(130, 2024, mine), QStringLiteral("Opslaan"), Icon::Critical};
    EXPECT_EQ(b.save(twice2).meldingen, QVector<Melding>{eigen});
    twice2.factuurnr = QString::number(mine);
    b.saved(twice2);
}

// Two connections post invoices at once in journal 2 and in another "ID" journal, some of
// them abandoned: no number is shared outside journal 2's own, journal 2's only holes are the
// numbers given back that wait for the next new document, and the balance holds every saved
// invoice.
inline void numberingRace(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const engine::NumberedJournal kind = engine::NumberedJournal::purchases();
    constexpr int kPerWorker = 12;
    std::exception_ptr failed[2];
    QVector<qint32> abandoned[2];
    auto worker = [&](int w) {
        try {
            const engine::DossierContext ctx = b.context();
            for (int i = 0; i < kPerWorker; ++i) {
                const qint32 journal = i % 2 ? qint32(b.id2) : 2;
                qint32 nr = engine::ProposeNumber(ctx, kind, journal);
                if (journal == 2 && i % 4 == 2) {
                    if (!engine::GiveBackNumber(ctx, kind, 2, nr))
                        abandoned[w].push_back(nr);
                    continue;
                }
                for (;;) {
                    purchase::InkoopDocument doc = b.invoice(nr, 3, 0, journal);
                    const purchase::SaveResult r = purchase::SaveDocument(ctx, doc, b.types);
                    if (r.outcome == purchase::Outcome::Saved)
                        break;
                    if (!r.meldingen.value(0).text.startsWith(QStringLiteral("Factuurnr %1 bestaat reeds").arg(nr)))
                        throw db::Error(db::err::Generic, r.meldingen.value(0).text);
                    nr = engine::ProposeNumber(ctx, kind, journal);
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

    for (const qint64 journal : {qint64(2), b.id2}) {
        SCOPED_TRACE(journal);
        db::Recordset rs = c.query(QStringLiteral("SELECT Factuurnr FROM InkoopboekMaster WHERE DagboekenID = ?"), {journal});
        QSet<qint64> numbers;
        int n = 0;
        for (; !rs.eof(); rs.moveNext(), ++n)
            numbers.insert(rs.value(0).toLong());
        EXPECT_EQ(numbers.size(), n);
        if (journal == 2) {
            const qint64 counter = count(c, QStringLiteral("SELECT Actueelnr_Inkoopfacturen FROM Boekjaren WHERE BoekjarenID = ?"), {b.jaar});
            QSet<qint64> holes, waiting;
            for (qint64 k = 120; k < counter; ++k)
                if (!numbers.contains(k))
                    holes.insert(k);
            for (const auto& a : abandoned)
                EXPECT_TRUE(a.isEmpty());                         // a number given back is never lost
            for (const auto& r : c.query(QStringLiteral("SELECT Factuurnr FROM VrijeNummers")).getRows())
                waiting.insert(r[0].toLong());
            EXPECT_EQ(holes, waiting);
        } else {
            EXPECT_EQ(n, kPerWorker);
        }
    }
    const qint64 saved = count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopboekMaster"));
    EXPECT_EQ(num(c, kSaldo, {b.levA}), 500.0 + 121.0 * double(saved));
}

// The deletion's refusals, its confirmation and the balance from the stored row.
inline void deletion(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const auto yes = [] { return true; };
    const QString verwijderen = QStringLiteral("Verwijderen");

    purchase::InkoopDocument doc = b.invoice(120);
    doc.bedrag = QStringLiteral("1210");
    doc.lijnen[0].bedrag = 1000;
    doc.lijnen[1].bedrag = 210;
    const qint32 id = b.saved(doc);
    EXPECT_EQ(num(c, kSaldo, {b.levA}), 1710.0);
    int asked = 0;
    EXPECT_FALSE(purchase::DeleteDocument(b.context(), id, [&] { ++asked; return false; }).deleted());
    EXPECT_EQ(asked, 1);

    // Paid by a bank line or a miscellaneous line: in use.
    const qint64 bankLine = payByBank(c, b, id, -1210);
    const Melding inUse{QStringLiteral("In gebruik: kan niet verwijderd worden"), verwijderen, Icon::Critical};
    EXPECT_EQ(purchase::DeleteDocument(b.context(), id, yes).meldingen, QVector<Melding>{inUse});
    c.execute(QStringLiteral("DELETE FROM FinancieelDetail WHERE FinancieelDetailID = ?"), {bankLine});
    const qint64 dm = insert(c, QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) "
                                               "VALUES (3, ?, ?, 1)"),
                             {b.months[3].BoekmaandenID, db::Value(QDate(2024, 4, 1))});
    const qint64 dl = insert(c, QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, "
                                               "Debet_Credit, InkoopboekMasterID) VALUES (?, 'L', 1210, 'D', ?)"),
                             {dm, id});
    EXPECT_EQ(purchase::DeleteDocument(b.context(), id, yes).meldingen, QVector<Melding>{inUse});
    c.execute(QStringLiteral("DELETE FROM DiversDagboekDetail WHERE DiversDagboekDetailID = ?"), {dl});

    // The stored supplier and amount count, whatever the window shows now.
    EXPECT_TRUE(purchase::DeleteDocument(b.context(), id, yes).deleted());
    EXPECT_EQ(num(c, kSaldo, {b.levA}), 500.0);

    purchase::InkoopDocument credit = b.invoice(121, 3, b.levB);
    credit.bedrag = QStringLiteral("-121");
    credit.soort = QStringLiteral("C");
    credit.lijnen[0].bedrag = -100;
    credit.lijnen[1].bedrag = -21;
    const qint32 creditID = b.saved(credit);
    EXPECT_EQ(num(c, kSaldo, {b.levB}), -121.0);
    EXPECT_TRUE(purchase::DeleteDocument(b.context(), creditID, yes).deleted());
    EXPECT_EQ(num(c, kSaldo, {b.levB}), 0.0);

    // A blocked month, a closed year.
    purchase::InkoopDocument blocked = b.invoice(122);
    const qint32 bID = b.saved(blocked);
    c.execute(QStringLiteral("UPDATE InkoopboekMaster SET BoekmaandenID = ? WHERE InkoopboekMasterID = ?"), {b.months[0].BoekmaandenID, bID});
    const purchase::DeleteResult r = purchase::DeleteDocument(b.context(), bID, yes);
    ASSERT_EQ(r.meldingen.size(), 1);
    EXPECT_EQ(r.meldingen[0].text, QStringLiteral("Deze boekingsmaand is reeds afgesloten"));
    engine::DossierContext closed = b.context();
    closed.boekjaarAfgesloten = true;
    EXPECT_EQ(purchase::DeleteDocument(closed, bID, yes).meldingen,
              (QVector<Melding>{{QStringLiteral("Het huidig boekjaar is reeds afgesloten"), verwijderen, Icon::Critical}}));
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopboekMaster WHERE InkoopboekMasterID = ?"), {bID}), 1);
}

// A change takes its document out of its stored month only when that month is open.
inline void blockedMonthKeepsItsDocuments(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    salestest::blockedMonthKeepsItsDocuments<Books, State>(c, b, "Inkoopboek", 120, [&] { return stateOf(c, b); });
}

// The list read in keyset pages gives the whole list in its order; the recall list holds the
// supplier's documents of every journal and year but the suspense journal's; the search finds
// the first number at most the one asked; the reference count leaves the shown one out.
inline void invoiceList(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const qint64 jaar23 = insert(c, QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten, Actueelnr_Inkoopfacturen) VALUES (2023, 0, 1)"));
    const qint64 dec23 = insert(c, QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)"),
                                {jaar23, db::Value(QDate(2023, 12, 1))});
    auto doc = [&](qint64 journal, qint64 maand, int nr, qint64 lev, const char* info = "") {
        return qint32(insert(c, QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, "
                                               "Bedrag, Soort, Info) VALUES (?, ?, ?, ?, 10, 'F', ?)"),
                             {journal, maand, nr, lev, QString::fromLatin1(info)}));
    };
    auto month = [&](int m) { return qint64(b.months[m - 1].BoekmaandenID); };
    const qint32 a = doc(2, month(2), 10, b.levA, "R1"), bb = doc(2, month(2), 11, b.levB), e = doc(2, month(3), 13, b.levA, "r1");
    const qint32 f = doc(2, month(3), 11, b.levA), other = doc(b.id2, month(3), 1, b.levA), old = doc(2, dec23, 80, b.levA);
    doc(7, month(3), 1, b.levA);                                  // the suspense journal's: never recalled
    auto ids = [&](const purchase::Query& q, QVector<purchase::ListKey>* keys = nullptr) {
        QVector<qint32> out;
        db::Recordset rs = c.query(q.sql, q.params);
        EXPECT_EQ(rs.fieldCount(), 29);
        for (; !rs.eof(); rs.moveNext()) {
            out << qint32(rs.value(0).toLong());
            if (keys)
                *keys << purchase::ListKey{rs.value(2).toDate(), qint32(rs.value(3).toLong()), qint32(rs.value(0).toLong())};
        }
        return out;
    };
    purchase::ListSelectie journal;
    journal.dagboekenID = 2;
    journal.boekjaar = 2024;
    const QVector<qint32> whole{e, f, bb, a};
    EXPECT_EQ(ids(purchase::InvoiceListQuery(c.dialect(), journal)), whole);
    QVector<qint32> paged;
    std::optional<purchase::ListKey> after;
    for (int page = 0; page < 4; ++page) {
        QVector<purchase::ListKey> keys;
        paged += ids(purchase::InvoiceListQuery(c.dialect(), journal, after, 3), &keys);
        if (keys.isEmpty())
            break;
        after = keys.last();
    }
    EXPECT_EQ(paged, whole);
    // The window reads the list month by month; its pages give the same list.
    const sales::DocumentPage page = sales::PagedDocumentList(purchase::InvoiceListTables(c.dialect()), journal.selectie(), b.months,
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
    purchase::ListSelectie recall;
    recall.leveranciersID = qint32(b.levA);
    recall.dagboekenID_DWRL = 7;
    EXPECT_EQ(ids(purchase::InvoiceListQuery(c.dialect(), recall)), (QVector<qint32>{e, f, other, a, old}));

    auto found = [&](qint32 nr) {
        const purchase::Query q = purchase::FindAtMostQuery(journal, nr);
        const db::Value v = c.scalar(q.sql, q.params);
        return v.isNullOrEmpty() ? 0 : qint32(v.toLong());
    };
    EXPECT_EQ(found(12), f);
    EXPECT_EQ(found(13), e);
    EXPECT_EQ(found(10), a);
    EXPECT_EQ(found(0), 0);
    auto same = [&](qint64 lev, const char* info, qint32 except) {
        const purchase::Query q = purchase::SameReferenceQuery(c.dialect(), qint32(lev), QString::fromLatin1(info), except);
        return c.scalar(q.sql, q.params).toLong();
    };
    EXPECT_EQ(same(b.levA, "R1", e), 1);
    EXPECT_EQ(same(b.levA, "r1", 0), 2);
    EXPECT_EQ(same(b.levB, "R1", 0), 0);
    EXPECT_EQ(same(0, "R1", 0), 2);
}

} // namespace purchasetest
