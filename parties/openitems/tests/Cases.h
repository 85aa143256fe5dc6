/*
 * Checks the open-item list, the opening items and the cut-off queries against a real database,
 * with each case function opening its own connection and writing its own books. The list and
 * opening cases compare what the code returns with what is then stored. The cut-off cases fill a
 * CutoffRequest and have AfdrukkenRekeningen3_Recordsource build two queries, one for documents
 * and one for payments. It leaves them in gstrRecordsource and gstrRecordsourceBetalingen, so
 * these must be run before the next call replaces them.
 */
#pragma once
// The cases that run on both engines: the open-item list, the opening items' save and delete,
// and the texts of the open items at a cut-off month.
#include "Books.h"

#include "core/posting/Faults.h"
#include "core/posting/Session.h"
#include "parties/openitems/Cutoff.h"
#include "parties/openitems/OpenItems.h"
#include "parties/openitems/OpeningItems.h"
#include "platform/ui/ScriptedResponder.h"

#include <algorithm>

namespace openitemstest {

using namespace parties::openitems;

// The documents are written in another order than the list must show them, each for one situation:
// unpaid, credit note, overpaid, paid in full, not flagged, opening item and suspense item.
inline void listCases(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    const qint32 a = b.klant(901, QStringLiteral("Alfa")), other = b.klant(902, QStringLiteral("Beta"));
    b.verkoop(a, 10, 100, 3);                                        // no payments
    b.verkoop(a, 5, -50, 3, QStringLiteral("C"));                    // credit note
    const qint32 over = b.verkoop(a, 20, 100, 2);
    b.betaalVerkoop(over, 120, QDate(2024, 2, 20));                  // overpaid
    const qint32 paid = b.verkoop(a, 30, 80, 4);                     // paid in full, still flagged open
    b.betaalVerkoop(paid, 50, QDate(2024, 4, 20));
    // The three payments make 50 + 40 - 10 = 80, exactly the amount of the document. It must still
    // be listed, with a balance of 0, because its open flag is set.
    b.diversVerkoop(paid, 40, QStringLiteral("C"), QDate(2024, 4, 21));
    b.diversVerkoop(paid, 10, QStringLiteral("D"), QDate(2024, 4, 22));
    b.verkoop(a, 40, 70, 3, QStringLiteral("F"), false);            // not flagged open
    b.verkoop(a, 1, 300, 1, QStringLiteral("F"), true, 5);           // opening item (DOSK)
    b.verkoop(a, 7, 25, 3, db::Value::null(), true, 6);              // suspense item, no Soort
    // A document of another customer, which must stay out of the list.
    b.verkoop(other, 11, 999, 3);

    struct Row {
        int factuurnr;
        QString soort;
        double bedrag;
        db::Value betaald;
        double saldo;
    };
    // In order of month, from January to April. The three of March stand as 7, 5 and 10, that is
    // without Soort, "C", "F". Document 40 is missing because it is not flagged open.
    const QVector<Row> expected = {
        {1, "F", 300, db::Value(), 300}, {20, "F", 100, 120.0, -20}, {7, "", 25, db::Value(), 25},
        {5, "C", -50, db::Value(), -50}, {10, "F", 100, db::Value(), 100}, {30, "F", 80, 80.0, 0},
    };
    db::Recordset rs = LoadList(c, Kind::Klant, a);
    // Stops here when the count is wrong, since the loop below moves through the records without
    // testing for the end.
    ASSERT_EQ(rs.recordCount(), expected.size());
    rs.moveFirst();
    for (const Row& e : expected) {
        SCOPED_TRACE(e.factuurnr);
        EXPECT_EQ(rs.value(Factuurnr).toInt(), e.factuurnr);
        EXPECT_EQ(rs.value(Soort).toString(), e.soort);
        EXPECT_DOUBLE_EQ(rs.value(Bedrag).toDouble(), e.bedrag);
        // Checked apart from the amount, because an empty Betaald also converts to 0 and would
        // pass the next comparison.
        EXPECT_EQ(rs.value(Betaald).isNullOrEmpty(), e.betaald.isNullOrEmpty());
        EXPECT_DOUBLE_EQ(rs.value(Betaald).toDouble(), e.betaald.toDouble());
        EXPECT_DOUBLE_EQ(rs.value(Saldo).toDouble(), e.saldo);
        EXPECT_TRUE(rs.value(Te_betalen).isNullOrEmpty());
        EXPECT_EQ(rs.value(Info).toString(), QStringLiteral("doc %1").arg(e.factuurnr));
        rs.moveNext();
    }
    // A party that does not exist gives an empty list and no error.
    EXPECT_EQ(LoadList(c, Kind::Klant, 424242).recordCount(), 0);

    // Suppliers: the bank books a payment with the opposite sign, the list shows it as paid.
    const qint32 lev = b.leverancier(501, QStringLiteral("Gamma"));
    const qint32 inv = b.inkoop(lev, 1, 100, 3);
    // Stored as -100, shown as 100 paid, so the balance becomes 0 and not 200.
    b.betaalInkoop(inv, -100, QDate(2024, 3, 30));
    b.inkoop(lev, 2, 60, 3);
    db::Recordset ls = LoadList(c, Kind::Leverancier, lev);
    ASSERT_EQ(ls.recordCount(), 2);
    ls.moveFirst();
    EXPECT_DOUBLE_EQ(ls.value(Betaald).toDouble(), 100);
    EXPECT_DOUBLE_EQ(ls.value(Saldo).toDouble(), 0);
    EXPECT_EQ(ls.value(MasterID).toInt(), inv);
}

// An opening item as typed, all in text, including the party's key. The date is the due date; the
// document date is not typed but comes from the booking month.
inline OpeningEntry entry(qint32 party, const QString& bedrag, const QString& soort = QStringLiteral("F"), const QString& nr = QStringLiteral("7"))
{
    return {nr, bedrag, QStringLiteral("31-01-2024"), QString::number(party), soort, QStringLiteral("begin")};
}

inline void openingActivation(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    // Read before any books exist, so there is no booking month to open with. The year that
    // follows has its first month blocked.
    EXPECT_EQ(ReadOpeningSetup(c, Kind::Klant).state, Activation::NoMonth);
    Books b(c, true);
    const ActivationResult blocked = ReadOpeningSetup(c, Kind::Klant);
    EXPECT_EQ(blocked.state, Activation::Blocked);
    // Lifts the block, after which the same tables must give a usable setup.
    c.execute(QStringLiteral("UPDATE Boekmaanden SET Afgesloten = 0"));
    const ActivationResult ready = ReadOpeningSetup(c, Kind::Leverancier);
    EXPECT_EQ(ready.state, Activation::Ready);
    // Supplier opening items go to journal 8; those of customers go to journal 5, as the save test
    // checks.
    EXPECT_EQ(ready.setup.dagboekenID, 8);
    EXPECT_EQ(ready.setup.boekmaandenID, b.months[0]);
    EXPECT_EQ(ready.setup.boekmaand, QDate(2024, 1, 1));
    EXPECT_FALSE(ready.setup.boekjaarAfgesloten);
    EXPECT_EQ(ready.setup.typeF, 1);
    EXPECT_EQ(ready.setup.typeC, 2);
}

inline void openingSaveAndDelete(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    const ActivationResult act = ReadOpeningSetup(c, Kind::Klant);
    ASSERT_EQ(act.state, Activation::Ready);
    const OpeningSetup& setup = act.setup;
    // The starting balance of 500 shows that a save adds to what is there and does not overwrite
    // it.
    const qint32 a = b.klant(901, QStringLiteral("Alfa"), {}, 500), other = b.klant(902, QStringLiteral("Beta"));
    // Saves and insists on success without messages. A key of 0 stores a new document; any other
    // key changes the stored one. It returns the key so that later steps can go on with it.
    auto save = [&](const OpeningEntry& e, qint32 key = 0) {
        const OpeningSaveResult r = SaveOpeningItem(b.context(), Kind::Klant, setup, e, key);
        EXPECT_EQ(r.outcome, Outcome::Saved);
        for (const Melding& m : r.meldingen)
            ADD_FAILURE() << m.text.toStdString();
        return r.key;
    };
    // Reads one stored column of a document; for a deleted document the result is null, which the
    // delete steps use.
    auto col = [&](const char* column, qint32 key) {
        return c.scalar(QStringLiteral("SELECT %1 FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?").arg(QLatin1String(column)), {key});
    };

    const qint32 k = save(entry(a, QStringLiteral("1250")));
    EXPECT_DOUBLE_EQ(b.saldo("Klanten", a), 1750);
    EXPECT_TRUE(col("Openstaand", k).toBool());
    // The document date is the first day of the booking month, while the typed 31 January becomes
    // the due date.
    EXPECT_EQ(col("Datum", k).toDate(), QDate(2024, 1, 1));
    EXPECT_EQ(col("Vervaldag", k).toDate(), QDate(2024, 1, 31));
    EXPECT_EQ(col("DagboekenID", k).toInt(), 5);
    EXPECT_EQ(col("BoekmaandenID", k).toInt(), b.months[0]);
    EXPECT_EQ(col("DocumentTypesID", k).toInt(), 1);

    // The balance moves by the change; an unchanged save leaves it; a change of amount in
    // decimals is rounded first.
    struct Step {
        const char* bedrag;
        double saldo;
        double stored;
    };
    // Each step starts from what the last one stored. 1250 again changes nothing; 1000 lowers the
    // balance by 250 to 1500; 100.016 is stored as 100.02 and gives 1500 - 1000 + 100.02 = 600.02.
    const Step steps[] = {{"1250", 1750, 1250}, {"1000", 1500, 1000}, {"100.016", 600.02, 100.02}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.bedrag);
        EXPECT_EQ(save(entry(a, QString::fromLatin1(s.bedrag)), k), k);
        EXPECT_DOUBLE_EQ(b.saldo("Klanten", a), s.saldo);
        EXPECT_DOUBLE_EQ(col("Bedrag", k).toDouble(), s.stored);
    }
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster")).toInt(), 1) << "a stored row is never stored twice";

    // Credit notes keep the sign as typed.
    const qint32 cn = save(entry(a, QStringLiteral("100"), QStringLiteral("C"), QStringLiteral("8")));
    EXPECT_EQ(col("DocumentTypesID", cn).toInt(), 2);
    EXPECT_DOUBLE_EQ(b.saldo("Klanten", a), 700.02);
    // Going from 100 to -100 is a change of -200, so 700.02 becomes 500.02.
    save(entry(a, QStringLiteral("-100"), QStringLiteral("C"), QStringLiteral("8")), cn);
    EXPECT_DOUBLE_EQ(b.saldo("Klanten", a), 500.02);

    // Another party: the stored amount leaves the stored party.
    save(entry(other, QStringLiteral("-100"), QStringLiteral("C"), QStringLiteral("8")), cn);
    EXPECT_DOUBLE_EQ(b.saldo("Klanten", a), 600.02);
    EXPECT_DOUBLE_EQ(b.saldo("Klanten", other), -100);

    // Paid in full: a re-save closes it.
    b.betaalVerkoop(k, 100.02, QDate(2024, 2, 5));
    save(entry(a, QStringLiteral("100.02")), k);
    EXPECT_FALSE(col("Openstaand", k).toBool());
    EXPECT_DOUBLE_EQ(b.saldo("Klanten", a), 600.02);

    // Deleting: refused while payments refer to it, else the stored amount leaves the stored party.
    const OpeningDeleteResult used = DeleteOpeningItem(b.context(), Kind::Klant, setup, k, [] { return true; });
    EXPECT_FALSE(used.deleted());
    ASSERT_EQ(used.meldingen.size(), 1);
    EXPECT_EQ(used.meldingen[0].text, QStringLiteral("In gebruik: kan niet verwijderd worden"));
    EXPECT_EQ(used.meldingen[0].title, QStringLiteral("Verwijderen"));
    EXPECT_TRUE(col("Bedrag", k).toDouble() > 0);
    // Counts the questions: one must be asked, and a no leaves both document and balance alone.
    int asked = 0;
    EXPECT_FALSE(DeleteOpeningItem(b.context(), Kind::Klant, setup, cn, [&] { ++asked; return false; }).deleted());
    EXPECT_EQ(asked, 1);
    EXPECT_DOUBLE_EQ(b.saldo("Klanten", other), -100);
    EXPECT_TRUE(DeleteOpeningItem(b.context(), Kind::Klant, setup, cn, [] { return true; }).deleted());
    EXPECT_DOUBLE_EQ(b.saldo("Klanten", other), 0);
    EXPECT_TRUE(col("Bedrag", cn).isNull());
    // The document is gone by now, and deleting it a second time throws instead of passing
    // quietly.
    EXPECT_THROW(DeleteOpeningItem(b.context(), Kind::Klant, setup, cn, [] { return true; }), db::Error);

    // A closed first year refuses both before any check.
    OpeningSetup closed = setup;
    closed.boekjaarAfgesloten = true;
    // The entry is completely empty, so any check of its fields would add or change a message.
    // Exactly one message shows that the closed year is tested first.
    const OpeningSaveResult r = SaveOpeningItem(b.context(), Kind::Klant, closed, OpeningEntry{}, 0);
    ASSERT_EQ(r.meldingen.size(), 1);
    EXPECT_EQ(r.meldingen[0], (Melding{QStringLiteral("Het eerste boekjaar is reeds afgesloten"), QStringLiteral("Opslaan"),
                                       sales::Icon::Critical}));
    // The question itself counts as a failure here: a closed year must be refused before the user
    // is asked.
    const OpeningDeleteResult dr = DeleteOpeningItem(b.context(), Kind::Klant, closed, k, [] { ADD_FAILURE(); return true; });
    ASSERT_EQ(dr.meldingen.size(), 1);
    EXPECT_EQ(dr.meldingen[0].title, QStringLiteral("Verwijderen"));

    // Suppliers: a document of 100 paid by a bank line of -100 is closed by a re-save.
    const ActivationResult lact = ReadOpeningSetup(c, Kind::Leverancier);
    const qint32 lev = b.leverancier(501, QStringLiteral("Gamma"));
    const OpeningSaveResult ls = SaveOpeningItem(b.context(), Kind::Leverancier, lact.setup, entry(lev, QStringLiteral("100")), 0);
    ASSERT_EQ(ls.outcome, Outcome::Saved);
    EXPECT_DOUBLE_EQ(b.saldo("Leveranciers", lev), 100);
    // The document is positive and its payment negative. The re-save must see them as cancelling
    // out, or the document would look as if 200 were open.
    b.betaalInkoop(ls.key, -100, QDate(2024, 2, 5));
    SaveOpeningItem(b.context(), Kind::Leverancier, lact.setup, entry(lev, QStringLiteral("100")), ls.key);
    EXPECT_FALSE(c.scalar(QStringLiteral("SELECT Openstaand FROM InkoopboekMaster WHERE InkoopboekMasterID = ?"), {ls.key}).toBool());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT DagboekenID FROM InkoopboekMaster WHERE InkoopboekMasterID = ?"), {ls.key}).toInt(), 8);
    EXPECT_DOUBLE_EQ(b.saldo("Leveranciers", lev), 100);
}

// A failure between the document and the balance, or at the commit, leaves neither.
inline void openingAllOrNothing(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    const OpeningSetup setup = ReadOpeningSetup(c, Kind::Klant).setup;
    const qint32 a = b.klant(901, QStringLiteral("Alfa"), {}, 500), other = b.klant(902, QStringLiteral("Beta"));
    const qint32 k = SaveOpeningItem(b.context(), Kind::Klant, setup, entry(a, QStringLiteral("100")), 0).key;
    ASSERT_GT(k, 0);
    // One text that shows a partial write: the number of documents, the sum of their amounts, the
    // sum of their party keys and both balances. A document moved to another party changes the
    // third part even when the amounts agree.
    auto state = [&] {
        return c.scalar(QStringLiteral("SELECT COUNT(*) || ':' || COALESCE(SUM(Bedrag), 0) || ':' || COALESCE(SUM(KlantenID), 0) "
                                       "FROM VerkoopboekMaster")).toString()
            + QStringLiteral("|%1|%2").arg(b.saldo("Klanten", a)).arg(b.saldo("Klanten", other));
    };
    const QString before = state();
    // Each named step is made to fail in turn, so the save breaks off at a different point each
    // time while the expected end state stays the same.
    for (const char* step : {steps::Document, engine::steps::Saldo, engine::steps::Commit}) {
        SCOPED_TRACE(step);
        engine::faults::Scoped armed(QString::fromLatin1(step));
        EXPECT_THROW(SaveOpeningItem(b.context(), Kind::Klant, setup, entry(a, QStringLiteral("300")), 0), db::Error);
        // A re-save that changes amount and party at once, so that a failure falls between changes
        // to the document and to two balances.
        EXPECT_THROW(SaveOpeningItem(b.context(), Kind::Klant, setup, entry(other, QStringLiteral("300")), k), db::Error);
        EXPECT_EQ(state(), before);
    }
    // The same for deleting, which has the removal of the document and the change of the balance
    // as its steps.
    for (const char* step : {steps::Verwijderen, engine::steps::Saldo}) {
        SCOPED_TRACE(step);
        engine::faults::Scoped armed(QString::fromLatin1(step));
        EXPECT_THROW(DeleteOpeningItem(b.context(), Kind::Klant, setup, k, [] { return true; }), db::Error);
        EXPECT_EQ(state(), before);
    }
}

// ---- open items at a cut-off month

struct CutoffBooks {
    // Seven documents around the end of March 2024 that separate three questions: when a document
    // was booked, when it was paid and whether it is flagged open.
    Books b;
    qint32 a = 0, bb = 0;
    explicit CutoffBooks(db::Connection& c) : b(c)
    {
        a = b.klant(901, QStringLiteral("Alfa"));
        bb = b.klant(902, QStringLiteral("Beta"));
        // 101 has 40 open at the end of March but is settled in April, so its flag is off although
        // it belongs in a list at March.
        const qint32 i1 = b.verkoop(a, 101, 100, 3, QStringLiteral("F"), false);
        b.betaalVerkoop(i1, 60, QDate(2024, 3, 20));
        b.betaalVerkoop(i1, 40, QDate(2024, 4, 10));
        // 102 was fully paid before the end of March and counts as settled then.
        const qint32 i2 = b.verkoop(a, 102, 100, 2, QStringLiteral("F"), false);
        b.betaalVerkoop(i2, 100, QDate(2024, 3, 5));
        const qint32 i3 = b.verkoop(a, 103, 100, 3);
        b.betaalVerkoop(i3, 60, QDate(2024, 3, 15));
        b.verkoop(a, 104, 50, 1);
        // 105 is booked in April but has a payment of 20 in March: at March the payment counts and
        // the document does not yet.
        const qint32 i5 = b.verkoop(a, 105, 70, 4);
        b.betaalVerkoop(i5, 20, QDate(2024, 3, 25));
        // 106 is booked and paid after March, yet still flagged open.
        const qint32 i6 = b.verkoop(a, 106, 30, 5);
        b.betaalVerkoop(i6, 30, QDate(2024, 4, 2));
        b.verkoop(bb, 201, 200, 3);
    }
};

// The document numbers of D, sorted, and the payments of P as "number:amount", sorted.
inline QStringList documentsOf(db::Connection& c, const BoundSql& q)
{
    QStringList out;
    db::Recordset rs = c.query(q.sql, q.params);
    // A zero amount is marked with "/0". At March, document 105 appears as "105/0": it is listed
    // for its early payment, while its own amount is not counted yet.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << QStringLiteral("%1%2").arg(rs[QStringLiteral("Factuurnr")].toInt()).arg(rs[QStringLiteral("Bedrag")].toDouble() == 0 ? "/0" : "");
    out.sort();
    return out;
}

// Wraps the payment query to turn its master keys into document numbers. The wrapper adds no
// parameters, so those of the inner query still match its placeholders. A document paid twice
// gives two entries.
inline QStringList paymentsOf(db::Connection& c, const BoundSql& q)
{
    QStringList out;
    db::Recordset rs = c.query(
        QStringLiteral("SELECT V.Factuurnr, P.Betaald FROM (%1) P INNER JOIN VerkoopboekMaster V ON V.VerkoopboekMasterID = P.MasterID").arg(q.sql),
        q.params);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << QStringLiteral("%1:%2").arg(rs.value(0).toInt()).arg(rs.value(1).toDouble());
    out.sort();
    return out;
}

// The request most cases start from: sorted by reference number, with bounds wide enough to take
// in every party of these books. Cases change only what they test.
inline CutoffRequest atMarch()
{
    CutoffRequest r;
    r.dteTotMaand = QDate(2024, 3, 1);
    r.intSortering = 1;
    r.lngVanRefnr = 1;
    r.lngTotRefnr = 999999999;
    return r;
}

inline void cutoffSelections(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    CutoffBooks f(c);
    // The payments dated up to the end of March. The 40 on 101 and the 30 on 106 fall in April and
    // are left out.
    const QStringList payBeforeC = {"101:60", "102:100", "103:60", "105:20"};
    // Here the flag of the document decides and not the date, so the April payment on 106 counts,
    // while those on 101 and 102 do not.
    const QStringList payFlagged = {"103:60", "105:20", "106:30"};
    const QStringList payAll = {"101:40", "101:60", "102:100", "103:60", "105:20", "106:30"};
    struct Case {
        bool open, full, nietbetaald;
        QStringList docs, pays;
    };
    // At the cut-off, 102 drops out of the open list as settled, and 105 stays because 0 - 20 is
    // not zero. nietbetaald changes only the full lists: it removes 105 and 106, booked after
    // March, but keeps their payments in the second query.
    const Case cases[] = {
        {true, false, false, {"101", "103", "104", "105/0", "201"}, payBeforeC},
        {true, false, true, {"101", "103", "104", "105/0", "201"}, payBeforeC},
        {false, false, false, {"101", "102", "103", "104", "105/0", "201"}, payBeforeC},
        {true, true, false, {"103", "104", "105", "106", "201"}, payFlagged},
        {true, true, true, {"103", "104", "201"}, payFlagged},
        {false, true, false, {"101", "102", "103", "104", "105", "106", "201"}, payAll},
        {false, true, true, {"101", "102", "103", "104", "201"}, payAll},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("open %1 full %2 nietbetaald %3").arg(k.open).arg(k.full).arg(k.nietbetaald).toStdString());
        CutoffRequest r = atMarch();
        r.blnOpenstaand = k.open;
        r.blnVolledig = k.full;
        r.blnVolledigNietbetaald = k.nietbetaald;
        AfdrukkenRekeningen3_Recordsource(r, c.dialect(), 2);
        EXPECT_EQ(documentsOf(c, gstrRecordsource), k.docs);
        EXPECT_EQ(paymentsOf(c, gstrRecordsourceBetalingen), k.pays);
        // With nietbetaald the full list does depend on the month, so the number of parameters is
        // checked only without it.
        if (k.full && !k.nietbetaald) {
            EXPECT_TRUE(gstrRecordsource.params.size() == 2 && gstrRecordsourceBetalingen.params.size() == 2)
                << "no date in a full list";
        }
    }

    // Detailed open marks: blank when flagged open, "*" when not.
    CutoffRequest all = atMarch();
    all.blnOpenstaand = false;
    all.blnVolledig = true;
    AfdrukkenRekeningen3_Recordsource(all, c.dialect(), 2);
    db::Recordset rs = c.query(gstrRecordsource.sql, gstrRecordsource.params);
    rs.moveFirst();
    ASSERT_TRUE(rs.find(QStringLiteral("Factuurnr = 101")));
    EXPECT_EQ(rs[QStringLiteral("Openst")].toString(), QStringLiteral("*"));
    // Back to the start, so that finding 103 does not depend on where it stands relative to 101.
    rs.moveFirst();
    ASSERT_TRUE(rs.find(QStringLiteral("Factuurnr = 103")));
    EXPECT_EQ(rs[QStringLiteral("Openst")].toString(), QStringLiteral(" "));

    // Totalled at M: per party the documents booked in M or earlier less the payments before
    // the end of M, and the year opening's sum of them.
    CutoffRequest tot = atMarch();
    tot.intAfdruk = 1;
    AfdrukkenRekeningen3_Recordsource(tot, c.dialect(), 2);
    // Joins the two queries just built into one with the parameters of both, so it must come after
    // the call that fills them.
    const BoundSql u = TotalledUnion(gstrRecordsource, gstrRecordsourceBetalingen);
    db::Recordset per = c.query(QStringLiteral("SELECT Refnr, SUM(Bedrag) - SUM(Betaald) AS Open FROM (%1) T GROUP BY Refnr ORDER BY Refnr").arg(u.sql),
                                u.params);
    ASSERT_EQ(per.recordCount(), 2);
    per.moveFirst();
    // Documents 100 + 100 + 100 + 50 = 350 less payments 60 + 100 + 60 + 20 = 240 leaves 110. The
    // 20 paid on 105 lowers the total although 105 itself is not yet in it.
    EXPECT_DOUBLE_EQ(per.value(1).toDouble(), 110);
    per.moveNext();
    EXPECT_DOUBLE_EQ(per.value(1).toDouble(), 200);

    // One party: only its documents and payments.
    CutoffRequest one = atMarch();
    one.lngKlantenID = f.bb;
    // A group mask that fits no customer here. Document 201 is still found, so a request for one
    // party sets the mask aside.
    one.strGroep1 = QStringLiteral("NIETS");
    AfdrukkenRekeningen3_Recordsource(one, c.dialect(), 2);
    EXPECT_EQ(documentsOf(c, gstrRecordsource), QStringList{"201"});
    EXPECT_TRUE(paymentsOf(c, gstrRecordsourceBetalingen).isEmpty());
}

inline void cutoffBoundsAndMasks(testsupport::Dossier& d)
{
    ui::ScriptedScope script;                       // no box
    db::Connection c = d.connect();
    Books b(c);
    auto group = [&](const QString& code) {
        return insert(c, QStringLiteral("INSERT INTO KlantenGroepen1 (Groep1) VALUES (?)"), {code});
    };
    struct K {
        int refnr;
        const char* naam;
        const char* groep;
    };
    // The first three names begin alike once capitals and spaces are set aside. The fourth differs
    // only at its sixth letter, U after T, and so falls just above a range that ends at "de Smet".
    const K klanten[] = {{11, "de Smet", "AXC"}, {12, "De Smets", "AXCDE"}, {13, "De Smet Jan", "AB"}, {14, "Desmeulemeester", "O'BRIEN"},
                         {15, "Van Dyck & Co", ""}};
    for (const K& k : klanten) {
        // The customer without a group gets NULL and no group record, which tests that an unused
        // mask does not drop it.
        const db::Value g = *k.groep ? db::Value(group(QString::fromUtf8(k.groep))) : db::Value::null();
        const qint32 id = b.klant(k.refnr, QString::fromUtf8(k.naam), {db::Value::null(), db::Value::null(), g});
        b.verkoop(id, k.refnr, 10, 3);
    }
    // Runs one request over all documents, flagged or not, and returns the sorted reference
    // numbers as one text. The sort order keeps its default, under which the name bounds apply.
    auto docs = [&](const std::function<void(CutoffRequest&)>& set) {
        CutoffRequest r;
        r.dteTotMaand = QDate(2024, 3, 1);
        r.blnOpenstaand = false;
        r.blnVolledig = true;
        set(r);
        AfdrukkenRekeningen3_Recordsource(r, c.dialect(), 2);
        SCOPED_TRACE(gstrRecordsource.sql.toStdString() + "\n" + gstrRecordsourceBetalingen.sql.toStdString());
        QStringList out;
        try {
            db::Recordset rs = c.query(gstrRecordsource.sql, gstrRecordsource.params);
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                out << rs[QStringLiteral("Refnr")].toString();
            // The rows are not looked at; running the query shows that the engine accepts the same
            // bounds and masks in the payment text too.
            c.query(gstrRecordsourceBetalingen.sql, gstrRecordsourceBetalingen.params);
        } catch (const db::Error& e) {
            // Recorded as a failure and not thrown on, so the remaining cases still run and the
            // trace shows both texts.
            ADD_FAILURE() << e.description().toStdString();
        }
        out.sort();
        return out.join(QLatin1Char(','));
    };
    struct Case {
        const char* name;
        std::function<void(CutoffRequest&)> set;
        const char* refnrs;
    };
    // A mask fits from the start of the code and ignores case: "a?c" takes AXC and AXCDE, but not
    // AB. One of question marks alone sets no condition, so even AB, shorter than three, and the
    // customer without a group pass.
    const Case cases[] = {
        {"empty name bounds take everyone", [](CutoffRequest&) {}, "11,12,13,14,15"},
        {"upper bound with fifty z", [](CutoffRequest& r) { r.strVanNaam = "de smet"; r.strTotNaam = "de Smet"; }, "11,12,13"},
        {"lower bound stripped", [](CutoffRequest& r) { r.strVanNaam = "Van Dyck & Co"; }, "15"},
        {"mask a?c", [](CutoffRequest& r) { r.strGroep1 = "a?c"; }, "11,12"},
        {"mask of question marks only", [](CutoffRequest& r) { r.strGroep1 = "???"; }, "11,12,13,14,15"},
        {"mask beyond sixteen", [](CutoffRequest& r) { r.strGroep1 = "????????????????X"; }, ""},
        {"LIKE mask with a quote", [](CutoffRequest& r) { r.strGroep1 = "o'b%"; }, "14"},
        {"LIKE mask with the file engine's star", [](CutoffRequest& r) { r.strGroep1 = "AXC*"; }, "11,12"},
        {"quotes and SQL in bounds run nothing",
         [](CutoffRequest& r) { r.intSortering = 2; r.strVanWoonplaats = "'; DELETE FROM Klanten; --"; r.strTotWoonplaats = "' OR 1=1 --"; },
         ""},
        {"SQL in a mask", [](CutoffRequest& r) { r.strGroep2 = "x' OR '1'='1"; }, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(docs(k.set), QString::fromLatin1(k.refnrs));
    }
    // The bound with a DELETE in it was only compared as text, so the customers are all still
    // there.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Klanten")).toInt(), 6) << "the seeded customer and five";

    // Suppliers by town: their own free town text.
    b.inkoop(b.leverancier(1, QStringLiteral("Gentse"), QStringLiteral("Gent")), 1, 10, 3);
    b.inkoop(b.leverancier(2, QStringLiteral("Brugse"), QStringLiteral("Brugge")), 2, 10, 3);
    b.inkoop(b.leverancier(3, QStringLiteral("Antwerpse"), QStringLiteral("Antwerpen")), 3, 10, 3);
    // No month is set, since a full list without nietbetaald does not use one.
    CutoffRequest r;
    r.intKlantOfLeverancier = 1;
    r.blnOpenstaand = false;
    r.blnVolledig = true;
    r.intSortering = 2;
    r.strVanWoonplaats = QStringLiteral("b  ");
    // The upper bound takes in all towns that begin with it: Gent is found although it sorts after
    // "g". Antwerpen lies below the lower bound.
    r.strTotWoonplaats = QStringLiteral("g");
    AfdrukkenRekeningen3_Recordsource(r, c.dialect(), 2);
    SCOPED_TRACE(gstrRecordsource.sql.toStdString() + "\n" + gstrRecordsourceBetalingen.sql.toStdString());
    QStringList found;
    try {
        db::Recordset rs = c.query(gstrRecordsource.sql, gstrRecordsource.params);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            found << rs[QStringLiteral("Naam")].toString();
        c.query(gstrRecordsourceBetalingen.sql, gstrRecordsourceBetalingen.params);
    } catch (const db::Error& e) {
        ADD_FAILURE() << e.description().toStdString();
    }
    found.sort();
    EXPECT_EQ(found, (QStringList{"Brugse", "Gentse"}));
}

// The open test compares at the currency's decimals: 100 paid by 99.999 is settled at two
// decimals, not at three.
inline void cutoffRoundsToTheCurrency(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    const qint32 a = b.klant(901, QStringLiteral("Alfa"));
    const qint32 i = b.verkoop(a, 1, 100, 3);
    b.betaalVerkoop(i, 99.999, QDate(2024, 3, 5));
    CutoffRequest r = atMarch();
    // The difference is 0.001. At two decimals it rounds to 0 and the document leaves the open
    // list; at three it remains.
    for (int decimals : {2, 3}) {
        AfdrukkenRekeningen3_Recordsource(r, c.dialect(), decimals);
        EXPECT_EQ(documentsOf(c, gstrRecordsource).size(), decimals == 2 ? 0 : 1) << decimals;
    }
}

// The totalled list per party ("Refnr:amount/paid/rows") where the booking months' keys are not
// in date order: a year added after a later one. The documents come from the months up to M
// whether or not their keys make one range, and the masks and name range apply either way.
inline void cutoffTotalsAcrossYears(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    // Added after Books has written 2024, so the earlier year gets the later keys. A query that
    // took the months up to a given key would pick the wrong ones.
    const qint32 jaar = insert(c, QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (2023, 0)"));
    QVector<qint32> earlier;                // 2023's months, keyed after 2024's
    for (int m = 1; m <= 12; ++m)
        earlier << insert(c, QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)"),
                          {jaar, db::Value(QDate(2023, m, 1))});
    // Books can only book in 2024, so a document is written there first and then moved. Only its
    // booking month changes and its date stays in 2024, so the totals below show that the booking
    // month decides.
    auto in2023 = [&](const QString& table, qint32 id, int month) {
        c.execute(QStringLiteral("UPDATE %1 SET BoekmaandenID = ? WHERE %1ID = ?").arg(table), {earlier[month - 1], id});
    };
    const qint32 ax = insert(c, QStringLiteral("INSERT INTO KlantenGroepen1 (Groep1) VALUES ('AX')"));
    const qint32 alfa = b.klant(901, QStringLiteral("Alfa"), {db::Value::null(), db::Value::null(), ax});
    const qint32 beta = b.klant(902, QStringLiteral("Beta"));
    const qint32 gamma = b.klant(903, QStringLiteral("Gamma"), {db::Value::null(), db::Value::null(), ax});
    const qint32 d1 = b.verkoop(alfa, 1, 100, 2);
    const qint32 d2 = b.verkoop(alfa, 2, 40, 5);
    const qint32 d3 = b.verkoop(alfa, 3, 70);
    in2023(QStringLiteral("VerkoopboekMaster"), d3, 11);
    const qint32 d4 = b.verkoop(beta, 4, 200, 3);
    in2023(QStringLiteral("VerkoopboekMaster"), b.verkoop(gamma, 5, 30), 12);
    b.betaalVerkoop(d1, 60, QDate(2024, 3, 20));
    b.diversVerkoop(d1, 15, QStringLiteral("C"), QDate(2024, 4, 2));
    b.betaalVerkoop(d3, 65, QDate(2024, 1, 15));
    // Dated in 2023 but booked under December 2024, because only the month number is looked up. It
    // counts at December 2023, so payments go by their date.
    b.diversVerkoop(d3, 5, QStringLiteral("D"), QDate(2023, 12, 20));
    b.betaalVerkoop(d4, 50, QDate(2024, 2, 10));
    // A March payment on a document of May: it counts at March, before its document does.
    b.betaalVerkoop(d2, 10, QDate(2024, 3, 30));
    // A supplier: the bank books a payment negated, a miscellaneous debit pays.
    const qint32 delta = b.leverancier(501, QStringLiteral("Delta"));
    b.inkoop(delta, 11, 80, 2);
    const qint32 i12 = b.inkoop(delta, 12, 25);
    in2023(QStringLiteral("InkoopboekMaster"), i12, 11);
    b.betaalInkoop(i12, -30, QDate(2024, 3, 5));
    // Written out here because the helper for such lines only settles sales documents. A debit of
    // 12 counts as paid for a supplier.
    const qint32 dm = insert(c, QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) VALUES (3, ?, ?, 2)"),
                             {b.months[0], db::Value(QDate(2024, 1, 10))});
    insert(c, QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Bedrag, Debet_Credit, InkoopboekMasterID) VALUES (?, 12, 'D', ?)"),
           {dm, i12});

    struct Case {
        const char* name;
        QDate month;
        std::function<void(CutoffRequest&)> set;
        QStringList expected;
    };
    // Alfa at March 2024: documents 100 + 70 = 170, payments 60 + 65 - 5 + 10 = 130, from 2 + 4 =
    // 6 rows. At December the 40 of May and the April payment of 15 join, giving 210, 145 and 8.
    // At December 2023 only the 70 and the debit of 5 count, so -5 is paid. The supplier has 80 +
    // 25 = 105 against 30 + 12 = 42.
    const Case cases[] = {
        {"no month up to M", QDate(2022, 12, 1), {}, {}},
        {"the later year's keys alone", QDate(2023, 12, 1), {}, {"901:70/-5/2", "903:30/0/1"}},
        {"keys of both years with a gap", QDate(2024, 3, 1), {}, {"901:170/130/6", "902:200/50/2", "903:30/0/1"}},
        {"every key", QDate(2024, 12, 1), {}, {"901:210/145/8", "902:200/50/2", "903:30/0/1"}},
        {"a mask, keys with a gap", QDate(2024, 3, 1), [](CutoffRequest& r) { r.strGroep1 = QStringLiteral("AX"); },
         {"901:170/130/6", "903:30/0/1"}},
        {"a mask, keys in one range", QDate(2024, 12, 1), [](CutoffRequest& r) { r.strGroep1 = QStringLiteral("AX"); },
         {"901:210/145/8", "903:30/0/1"}},
        {"by name", QDate(2024, 3, 1), [](CutoffRequest& r) { r.intSortering = 0; r.strVanNaam = r.strTotNaam = QStringLiteral("beta"); },
         {"902:200/50/2"}},
        {"suppliers", QDate(2024, 3, 1), [](CutoffRequest& r) { r.intKlantOfLeverancier = 1; }, {"501:105/42/4"}},
        {"suppliers, the later year", QDate(2023, 12, 1), [](CutoffRequest& r) { r.intKlantOfLeverancier = 1; }, {"501:25/0/1"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CutoffRequest r = atMarch();
        r.dteTotMaand = k.month;
        // Asks for the totalled form. It must be set before the queries are built, since the union
        // below is made from them.
        r.intAfdruk = 1;
        // Cases without a change of their own hold an empty function, and calling that would
        // throw.
        if (k.set)
            k.set(r);
        AfdrukkenRekeningen3_Recordsource(r, c.dialect(), 2);
        const BoundSql u = TotalledUnion(gstrRecordsource, gstrRecordsourceBetalingen);
        SCOPED_TRACE(u.sql.toStdString());
        QStringList got;
        // The row count is compared as well, because a row that is missing or doubled could leave
        // the sums right, for instance when its amount is 0.
        db::Recordset rs = c.query(QStringLiteral("SELECT Refnr, SUM(Bedrag), SUM(Betaald), COUNT(*) FROM (%1) T GROUP BY Refnr ORDER BY Refnr")
                                       .arg(u.sql),
                                   u.params);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            got << QStringLiteral("%1:%2/%3/%4").arg(rs.value(0).toInt()).arg(rs.value(1).toDouble()).arg(rs.value(2).toDouble()).arg(rs.value(3).toInt());
        EXPECT_EQ(got, k.expected);
    }
}

} // namespace openitemstest
