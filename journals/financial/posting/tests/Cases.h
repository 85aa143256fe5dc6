/*
 * Posts, changes and deletes bank operations in a dossier and compares what its tables hold with
 * what the posting rules ask. A case activates the dossier, connects, builds its Books and then
 * goes through the financial functions, using save() and request() as shortcuts for the usual
 * input. Whole-table snapshots show that an undo or a rollback left nothing behind, while
 * balances, open flags and the suspense counter are checked one by one. Amounts such as 1000 and
 * 371 are starting balances of the Books, so a case needs books without earlier postings. Two
 * cases fork child processes to test a kill and simultaneous saves.
 */
#pragma once
// Cases that must hold on a file dossier and on a server dossier alike.
#include "Books.h"
#include "core/posting/Faults.h"
#include "core/posting/Session.h"
#include "journals/financial/posting/Matching.h"
#include "tests/support/OlderRows.h"

#include <QSet>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace banktest {

using financial::Regels;
using testsupport::Dossier;

// Posts v and hands back the keys that the later steps need. A refused save is reported with its
// first message, or with an empty text when there is none, but the caller goes on with the result.
inline financial::SaveResult save(const Books& b, const financial::Verrichting& v)
{
    financial::SaveResult r = financial::SaveOperation(b.context(), b.opzet, v);
    // This has to be an EXPECT: gtest's ASSERT macros return without a value and so compile only
    // in functions that return void.
    EXPECT_TRUE(r.saved()) << (r.meldingen.isEmpty() ? QString() : r.meldingen.first().text).toStdString();
    return r;
}

// Builds a request for the bank journal, March 2024, statement number 1. With sub filled it serves
// DeleteOperation(); DeleteStatement() gets 0 there. The number of operations is the caller's word
// and is not counted here.
inline financial::DeleteRequest request(const Books& b, qint32 master, qint32 sub, int operations)
{
    financial::DeleteRequest r;
    r.dagboekenID = b.bank;
    r.financieelMasterID = master;
    r.financieelSubmasterID = sub;
    r.boekmaand = QDate(2024, 3, 1);
    // The months count from 0, so index 2 is March and agrees with the first of the month set
    // above.
    r.boekmaandenID = b.months[2].BoekmaandenID;
    r.uittrekselnr = QStringLiteral("1");
    r.operations = operations;
    return r;
}

// Each kind of operation has its effects; deleting it, alone or with its statement, gives
// every table back as it was.
inline void saveAndDeleteCases(Dossier& d)
{
    // Each round measures the books before it starts, saves two operations on a new statement,
    // checks the effects, deletes the first operation alone and then the statement with what is
    // left. As the snapshot has to come back the same, a round also leaves clean books for the
    // next one.
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    // The delete functions take a callback that answers yes or no; this one agrees, so a delete
    // does not stop there.
    const auto yes = [] { return true; };
    struct Case {
        const char* name;
        QString bedrag;
        Regels regels;
        // Changes against the balance before the save. The signs differ by party: a customer line
        // of 100 lowers the customer balance by 100, a supplier line of -60 changes the supplier
        // balance by -60.
        double klantDelta, leverancierDelta;
        QVector<qint32> closedSales, closedPurchases;   // closed by the save
        int advances;
    };
    // The lines of a case add up to its bank amount. For the discount line that is 100 - 5 = 95,
    // yet the customer balance falls by the full 100 and the invoice closes. For the customer and
    // supplier advance it is 10 - 25 = -15, with one suspense document on each side.
    const Case cases[] = {
        {"full payment", "100", {b.K(b.f100, 100, false)}, -100, 0, {b.f100}, {}, 0},
        {"partial payment", "40", {b.K(b.f200, 40, true)}, -40, 0, {}, {}, 0},
        {"double payment", "300", {b.K(b.f100, 100, false), b.K(b.f200, 200, false)}, -300, 0, {b.f100, b.f200}, {}, 0},
        {"credit note", "50", {b.K(b.f100, 100, false), b.K(b.c50, -50, false)}, -50, 0, {b.f100, b.c50}, {}, 0},
        {"supplier lines", "-180", {b.L(b.p60, -60, false), b.L(b.p120, -120, false)}, 0, -180, {}, {b.p60, b.p120}, 0},
        {"two advances", "70", {b.K(std::nullopt, 30, true, "eerste"), b.K(std::nullopt, 40, true, "tweede")}, -70, 0, {}, {}, 2},
        {"customer and supplier advance", "-15", {b.K(std::nullopt, 10, true), b.L(std::nullopt, -25, true, "lev")}, -10, -25, {}, {}, 2},
        {"discount line", "95", {b.K(b.f100, 100, false), b.Rk(b.opzet.r657.id, -5)}, -100, 0, {b.f100}, {}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Taken inside the loop, so a round that leaves something behind is not hidden by a
        // snapshot from before all rounds.
        const QStringList before = snapshot(c);
        const double ks = klantSaldo(c, b), ls = leverancierSaldo(c, b);
        const qint64 nr = counter(c);
        // A second operation on its own statement, so the first can be deleted alone.
        financial::Verrichting v = b.operation(k.bedrag, k.regels, 0, 0);
        v.datum = QStringLiteral("20-03-2024");
        v.uittrekselnr = QStringLiteral("2");
        const financial::SaveResult first = save(b, v);
        // The 0 asks for a new operation, and the key of the first save puts it on that same
        // statement. Its single line goes to account 757, so it moves the bank balance by 1 and
        // leaves customers, suppliers and suspense documents alone.
        const financial::SaveResult second = save(b, b.operation(QStringLiteral("1"), {b.Rk(b.opzet.r757.id, 1)}, 0, first.financieelMasterID));
        EXPECT_DOUBLE_EQ(klantSaldo(c, b), ks + k.klantDelta);
        EXPECT_DOUBLE_EQ(leverancierSaldo(c, b), ls + k.leverancierDelta);
        // Only documents that the save must close are listed. That the partial payment of 40
        // leaves f200 open is not looked at here.
        for (qint32 id : k.closedSales)
            EXPECT_FALSE(open(c, "VerkoopboekMaster", id));
        for (qint32 id : k.closedPurchases)
            EXPECT_FALSE(open(c, "InkoopboekMaster", id));
        // An advance takes one number from the counter, so two advances move it by 2 and a plain
        // payment leaves it where it was.
        EXPECT_EQ(counter(c), nr + k.advances);
        EXPECT_EQ(suspenseDocs(c, b), k.advances);
        if (k.advances) {
            // Each suspense document takes its own line's info, customer or supplier.
            for (const financial::Regel& r : financial::LoadLines(c, first.financieelSubmasterID)) {
                // A customer advance has its document in the sales table, a supplier advance in
                // the purchase table. The optional key for that side must be filled, as it is read
                // without a test.
                const QString t = r.categorie == QLatin1String("K") ? QStringLiteral("VerkoopboekMaster") : QStringLiteral("InkoopboekMaster");
                const qint32 doc = r.categorie == QLatin1String("K") ? *r.verkoopboekMasterID : *r.inkoopboekMasterID;
                // The key column is named after its table plus ID, so one argument fills both
                // places of the query.
                EXPECT_EQ(c.scalar(QStringLiteral("SELECT Info FROM %1 WHERE %1ID = ?").arg(t), {doc}).toString(), r.info);
            }
        }
        expectChainExact(c, b);
        // The new statement carries on from 1000. With the full payment the closing balance is
        // 1000 + 100 + 1 = 1101, the last 1 coming from the second operation.
        EXPECT_DOUBLE_EQ(num(c, QStringLiteral("SELECT Dagsaldo FROM FinancieelMaster WHERE FinancieelMasterID = ?"),
                             {first.financieelMasterID}),
                         1000 + k.bedrag.toDouble() + 1);

        // The statement holds two operations at this point, hence the 2. An ASSERT, because the
        // checks below mean nothing if the operation is still there.
        ASSERT_TRUE(financial::DeleteOperation(b.context(), b.opzet, request(b, first.financieelMasterID, first.financieelSubmasterID, 2), yes)
                        .deleted());
        // The party balances must already be back here, while the second operation still stands,
        // because that one touches no party.
        EXPECT_DOUBLE_EQ(klantSaldo(c, b), ks);
        EXPECT_DOUBLE_EQ(leverancierSaldo(c, b), ls);
        EXPECT_EQ(suspenseDocs(c, b), 0);
        expectChainExact(c, b);
        // One operation is left, and with 0 as its operation key the request is for the statement
        // as a whole.
        ASSERT_TRUE(financial::DeleteStatement(b.context(), b.opzet, request(b, first.financieelMasterID, 0, 1), yes).deleted());
        QStringList after = snapshot(c);
        // Only the suspense counter keeps its numbers.
        after.removeIf([](const QString& s) { return s.startsWith(QLatin1String("ParametersBoekhouding")); });
        // The same rows are taken out of both lists; otherwise a case with advances would differ
        // by the numbers it used up.
        QStringList expected = before;
        expected.removeIf([](const QString& s) { return s.startsWith(QLatin1String("ParametersBoekhouding")); });
        EXPECT_EQ(after, expected);
        Q_UNUSED(second);
    }
}

// A statement deleted with all its operations: invoices reopened, balances back, its advance's
// suspense document gone, the later statements rechained.
inline void statementDeleteUndoesAll(Dossier& d)
{
    // Puts two operations on the existing statement and one on a later statement, then deletes the
    // existing one. The later statement shows whether the chain of balances was worked out again.
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const auto yes = [] { return true; };
    const QStringList before = snapshot(c);
    const qint64 nr = counter(c);
    save(b, b.operation(QStringLiteral("100"), {b.K(b.f100, 100, false)}));
    save(b, b.operation(QStringLiteral("150"), {b.K(b.f200, 120, true), b.K(std::nullopt, 30, true)}));
    // The two zeros ask for a new operation on a new statement. Its April date puts it after the
    // statement that will be deleted.
    financial::Verrichting later = b.operation(QStringLiteral("-60"), {b.L(b.p60, -60, false)}, 0, 0);
    later.datum = QStringLiteral("15-04-2024");
    later.boekmaand = QDate(2024, 4, 1);
    later.uittrekselnr = QStringLiteral("2");
    const qint32 s2 = save(b, later).financieelMasterID;
    // The chain before the delete: 1000 + 100 + 150 = 1250 on the first statement, then 1250 - 60
    // = 1190 on the later one.
    EXPECT_DOUBLE_EQ(num(c, QStringLiteral("SELECT Dagsaldo FROM FinancieelMaster WHERE FinancieelMasterID = ?"), {s2}), 1190);

    financial::DeleteRequest r = request(b, b.s1, 0, 2);
    // The later statement follows the one to be deleted, and the request has to say so itself;
    // request() leaves this field at its default.
    r.newerStatementExists = true;
    ASSERT_TRUE(financial::DeleteStatement(b.context(), b.opzet, r, yes).deleted());
    EXPECT_TRUE(open(c, "VerkoopboekMaster", b.f100));
    // 371 is the customer balance before any posting, so the payments of 100 and 120 and the
    // advance of 30 are all given back.
    EXPECT_DOUBLE_EQ(klantSaldo(c, b), 371);
    EXPECT_EQ(suspenseDocs(c, b), 0);
    // The one advance used a number, and that number is not handed out again although its document
    // is gone.
    EXPECT_EQ(counter(c), nr + 1);
    // Without the deleted 250 the later statement starts from 1000 again and closes at 1000 - 60 =
    // 940.
    EXPECT_DOUBLE_EQ(num(c, QStringLiteral("SELECT Vorig_saldo FROM FinancieelMaster WHERE FinancieelMasterID = ?"), {s2}), 1000);
    EXPECT_DOUBLE_EQ(num(c, QStringLiteral("SELECT Dagsaldo FROM FinancieelMaster WHERE FinancieelMasterID = ?"), {s2}), 940);
    expectChainExact(c, b);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancieelSubmaster WHERE FinancieelMasterID = ?"), {b.s1}).toLong(), 0);
    Q_UNUSED(before);
}

// Save A, change to B, back to A: every balance and flag as after A; the advance keeps its
// suspense document while its line stays, and none is left over when it goes.
inline void symmetry(Dossier& d)
{
    // Each round saves A, changes the same operation to B and back to A by passing its key again,
    // and compares the end with the state after the first save. The round then deletes the
    // operation, since the next one expects books without suspense documents.
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    struct Case {
        const char* name;
        QString bedragA;
        Regels a;
        QString bedragB;
        Regels b;
    };
    // The pairs cross the borders where an undo may go wrong: closed to open, customer to
    // supplier, advance to invoice, and advance to plain account. Only the fourth pair has an
    // advance in both A and B.
    const Case cases[] = {
        {"paid to partly paid", "100", {b.K(b.f100, 100, false)}, "60", {b.K(b.f100, 60, true)}},
        {"invoice to supplier", "200", {b.K(b.f200, 200, false)}, "-120", {b.L(b.p120, -120, false)}},
        {"advance to invoice", "80", {b.K(std::nullopt, 80, true)}, "80", {b.K(b.f100, 80, true)}},
        {"advance kept beside a change", "130", {b.K(std::nullopt, 30, true), b.K(b.f100, 100, false)}, "90",
         {b.K(std::nullopt, 30, true), b.Rk(b.opzet.r757.id, 60)}},
        {"supplier advance to account", "-40", {b.L(std::nullopt, -40, true)}, "-40", {b.Rk(b.opzet.r657.id, -40)}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const financial::SaveResult first = save(b, b.operation(k.bedragA, k.a));
        const QStringList afterA = snapshot(c);
        // Lines made by hand have no document yet, so an advance among them would look new to the
        // save. This copies the stored document keys into them, as a reloaded window would have
        // them.
        auto reload = [&](Regels regels) {
            // The lines as the window holds them after a reload: their stored documents.
            const Regels stored = financial::LoadLines(c, first.financieelSubmasterID);
            // Lines are paired by position, up to the end of the shorter list. In the fourth case
            // the advance of 30 is first in A and in B and gets its document key. Going back from
            // invoice to advance, the stored line has a document with a kind, so nothing is copied
            // and a new suspense document is made.
            for (int i = 0; i < regels.size() && i < stored.size(); ++i)
                if (regels[i].isAdvance() && stored[i].categorie == regels[i].categorie && stored[i].soort.isEmpty()) {
                    regels[i].verkoopboekMasterID = stored[i].verkoopboekMasterID;
                    regels[i].inkoopboekMasterID = stored[i].inkoopboekMasterID;
                }
            return regels;
        };
        // Reads the open state of six documents in a fixed order, so two results can be compared
        // place by place.
        auto flags = [&] {
            QVector<bool> out;
            for (qint32 id : {b.f100, b.f200, b.c50, b.voorschot})
                out << open(c, "VerkoopboekMaster", id);
            for (qint32 id : {b.p60, b.p120})
                out << open(c, "InkoopboekMaster", id);
            return out;
        };
        // Gives the keys and not a number of rows, so that a document replaced by another one
        // under a new key is noticed. No case here has more than one suspense document at a time,
        // so the order of the rows plays no part.
        auto suspenseIDs = [&] {
            QStringList out;
            db::Recordset rs = c.query(QStringLiteral("SELECT VerkoopboekMasterID FROM VerkoopboekMaster WHERE DagboekenID = ? UNION ALL "
                                                      "SELECT InkoopboekMasterID FROM InkoopboekMaster WHERE DagboekenID = ?"),
                                       {b.opzet.dwrk, b.opzet.dwrl});
            for (; !rs.eof(); rs.moveNext())
                out << rs.value(0).toString();
            return out;
        };
        const QVector<bool> flagsA = flags();
        const QStringList suspenseAfterA = suspenseIDs();
        // With the operation key filled the save rewrites the stored operation instead of adding
        // one. That is why the lines go through reload() first.
        save(b, b.operation(k.bedragB, reload(k.b), first.financieelSubmasterID));
        expectChainExact(c, b);
        // Asked of the lines as written in the case, not of the reloaded copy. It is true for the
        // fourth case only; in the others B has no advance and no suspense document may remain.
        const bool advanceStays = std::any_of(k.b.begin(), k.b.end(), [](const financial::Regel& r) { return r.isAdvance(); });
        // The advance that stayed keeps its document; one that went leaves none behind.
        EXPECT_EQ(suspenseIDs(), advanceStays ? suspenseAfterA : QStringList());
        save(b, b.operation(k.bedragA, reload(k.a), first.financieelSubmasterID));
        expectChainExact(c, b);
        QStringList now = snapshot(c);
        // Lines get new keys at every save and the counter keeps given numbers; all else is A.
        auto stable = [](QStringList l) {
            // The invoice tables are left out as well, because an advance that went and came back
            // may stand on another document. flags() and suspenseIDs() look at those tables
            // instead.
            l.removeIf([](const QString& s) {
                return s.startsWith(QLatin1String("FinancieelDetail")) || s.startsWith(QLatin1String("ParametersBoekhouding"))
                    || s.startsWith(QLatin1String("VerkoopboekMaster")) || s.startsWith(QLatin1String("InkoopboekMaster"));
            });
            return l;
        };
        EXPECT_EQ(stable(now), stable(afterA));
        EXPECT_EQ(flags(), flagsA);
        // The same key is asked for only when the advance was there all along. For an advance that
        // was made anew just the number of documents must agree, which is checked next.
        if (advanceStays) {
            EXPECT_EQ(suspenseIDs(), suspenseAfterA);
        }
        EXPECT_EQ(suspenseIDs().size(), suspenseAfterA.size());
        // Clean up for the next case.
        financial::DeleteRequest r = request(b, b.s1, first.financieelSubmasterID, 2);
        ASSERT_TRUE(financial::DeleteOperation(b.context(), b.opzet, r, [] { return true; }).deleted());
        EXPECT_EQ(suspenseDocs(c, b), 0);
    }
}

// A failure at each named step of the save of a changed operation, of an operation delete
// and of a statement delete leaves every touched table as it was.
inline void eachFailingStepRollsBack(Dossier& d)
{
    // Stores an operation that touches every kind of table, then runs each action once per step
    // with a fault armed at that step. Every run has to end in the injected error and leave the
    // snapshot unchanged, so all runs start from the same books.
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const auto yes = [] { return true; };
    // A stored operation with every kind of effect, its R line matched with another line.
    const financial::SaveResult stored = save(b, b.operation(QStringLiteral("226"),
        {b.K(b.f100, 100, false), b.K(b.voorschot, 121, false), b.K(std::nullopt, 10, true), b.L(std::nullopt, -10, true),
         b.Rk(b.opzet.r657.id, 5)}));
    // The opposite of the R line above, so the two add up to 0 and can be matched with each other.
    const financial::SaveResult other = save(b, b.operation(QStringLiteral("-5"), {b.Rk(b.opzet.r657.id, -5)}));
    {
        // The matching is written straight into the tables: one master, a detail row for each
        // line, and both lines marked as no longer open. Each operation has exactly one R line, so
        // the query for its key finds one row.
        const qint32 m = insert(c, QStringLiteral("INSERT INTO AfpuntenMaster (RekeningenID) VALUES (?)"), {b.opzet.r657.id});
        for (qint32 sub : {stored.financieelSubmasterID, other.financieelSubmasterID}) {
            const qint32 line = qint32(c.scalar(QStringLiteral("SELECT FinancieelDetailID FROM FinancieelDetail WHERE FinancieelSubmasterID = ? "
                                                               "AND Categorie = 'R'"), {sub}).toLong());
            c.execute(QStringLiteral("INSERT INTO AfpuntenDetail (AfpuntenMasterID, FinancieelDetailID) VALUES (?, ?)"), {m, line});
            c.execute(QStringLiteral("UPDATE FinancieelDetail SET Openstaand = 0 WHERE FinancieelDetailID = ?"), {line});
        }
    }
    // Dropping the last two lines takes away the supplier advance and the matched R line. What
    // stays is 100 + 121 + 10 = 231, and with the new 200 and 7 the amount becomes 438. One save
    // thus keeps an advance, removes one and adds one.
    Regels changed = financial::LoadLines(c, stored.financieelSubmasterID);
    changed.removeLast();
    changed.removeLast();
    changed << b.K(b.f200, 200, false) << b.K(std::nullopt, 7, true);
    financial::Verrichting v = b.operation(QStringLiteral("438"), changed, stored.financieelSubmasterID);
    v.datum = QStringLiteral("11-03-2024");     // a changed date too
    // The advance invoice gets its period again from the save under test.
    c.execute(QStringLiteral("UPDATE VerkoopboekMaster SET AangiftePeriode = NULL WHERE VerkoopboekMasterID = ?"), {b.voorschot});
    // Taken after the VAT period was emptied, so a failed save has to leave it empty too.
    const QStringList before = snapshot(c);
    using namespace financial::steps;
    namespace es = engine::steps;
    // The names decide where the fault strikes. A name that an action does not pass makes the run
    // reach its end and fails the case, whereas a step missing from the list simply goes untested.
    const QVector<const char*> deleteSteps{es::Begin, Undo, Afpunten, es::Saldo, es::Openstaand, Verwijderen, OudeRegels,
                                           WachtrekeningOpruimen, es::HerrekenSaldi, es::Commit};
    struct Action {
        const char* name;
        // The lambdas hold references to v, b and the stored keys. They can be run again and again
        // because each failed run must leave the books as they were.
        std::function<void()> run;
        QVector<const char*> steps;     // every step this posting passes
    };
    const Action actions[] = {
        {"save", [&] { financial::SaveOperation(b.context(), b.opzet, v); },
         {es::Begin, Uittreksel, Verrichting, Undo, Afpunten, OudeRegels, Tegenboekingen, Wachtrekening, Aangifteperiode,
          WachtrekeningOpruimen, es::Saldo, es::Openstaand, es::HerrekenSaldi, es::Commit}},
        {"operation delete", [&] { financial::DeleteOperation(b.context(), b.opzet, request(b, b.s1, stored.financieelSubmasterID, 2), yes); },
         deleteSteps},
        // The newest statement: nothing after it to rechain.
        {"statement delete", [&] { financial::DeleteStatement(b.context(), b.opzet, request(b, b.s1, 0, 2), yes); },
         {es::Begin, Undo, Afpunten, es::Saldo, es::Openstaand, Verwijderen, OudeRegels, WachtrekeningOpruimen, es::Commit}},
    };
    for (const Action& a : actions)
        for (const char* step : a.steps) {
            SCOPED_TRACE(std::string(a.name) + " at " + step);
            // The fault lasts until the end of this round, so the next step arms its own and the
            // save after the loops runs without one.
            engine::faults::Scoped armed(QString::fromLatin1(step));
            try {
                a.run();
                // Reached when nothing was thrown, which covers both a step that was not passed
                // and a posting that was refused with a message.
                ADD_FAILURE() << "went through";
            } catch (const db::Error& e) {
                // The number tells the injected fault from a real database error, which would
                // otherwise pass as a good rollback.
                EXPECT_EQ(e.number(), engine::faults::kInjectedError);
            }
            // An ASSERT, because later rounds compare with the same snapshot and would all fail
            // after one that left something behind.
            ASSERT_EQ(snapshot(c), before);
        }
    // The matching is dissolved by the save that rewrites the line, and the advance invoice
    // got its VAT period from the first save.
    ASSERT_TRUE(financial::SaveOperation(b.context(), b.opzet, v).saved());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM AfpuntenMaster")).toLong(), 0);
    // This line belongs to the operation that was not changed. It opens again because the line it
    // was matched with has been rewritten.
    EXPECT_TRUE(c.scalar(QStringLiteral("SELECT Openstaand FROM FinancieelDetail WHERE FinancieelSubmasterID = ?"),
                         {other.financieelSubmasterID}).toBool());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT AangiftePeriode FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {b.voorschot}).toDate(),
              QDate(2024, 3, 1));
    EXPECT_EQ(suspenseDocs(c, b), 2);           // the customer advance stayed, the supplier one went, one new
    expectChainExact(c, b);
}

// A save killed inside its transaction leaves nothing: no half operation, no suspense document.
inline void killedSaveLeavesNothing(Dossier& d)
{
    // A thrown error gives the code a chance to roll back; a killed process gets none. The save
    // therefore runs in a child that is killed at the named step, and the parent looks at what the
    // dossier holds afterwards.
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const QStringList before = snapshot(c);
    for (const char* step : {financial::steps::Tegenboekingen, engine::steps::HerrekenSaldi, engine::steps::Commit}) {
        SCOPED_TRACE(step);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::faults::arm(QString::fromLatin1(step), engine::faults::Action::Kill);
            // Nothing thrown may leave this block, or the child would carry on in the test
            // framework as a second copy of the test run.
            try {
                financial::SaveOperation(b.context(), b.opzet,
                                         b.operation(QStringLiteral("130"), {b.K(b.f100, 100, false), b.K(std::nullopt, 30, true)}));
            } catch (...) {
            }
            // Reached only if the kill did not come. The parent then sees a normal exit and fails.
            // _exit() skips the exit handlers and buffered output that the child inherited from
            // the parent.
            _exit(3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Another signal, from a crash for instance, would also end the child but would say
        // nothing about the step.
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        // A new connection reads what is stored in the dossier, independent of anything the older
        // connection may still hold.
        db::Connection reopened = d.connect();
        EXPECT_EQ(snapshot(reopened), before);
    }
    // The same posting must work after the three kills, so none of them may leave a lock in the
    // way. Its single advance accounts for the only suspense document.
    save(b, b.operation(QStringLiteral("130"), {b.K(b.f100, 100, false), b.K(std::nullopt, 30, true)}));
    EXPECT_EQ(suspenseDocs(c, b), 1);
}

// Two processes posting operations with advances into one journal at once.
inline void concurrentPostings(Dossier& d)
{
    // Two children each post twelve operations of 10 + 5 = 15 on the same statement. The totals
    // afterwards show whether an update was lost or a number was given out twice.
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    constexpr int kPerProcess = 12;
    const qint64 nr = counter(c);
    pid_t children[2];
    // By reference, so the process ids stay in the array for the wait below. Both children are
    // started before the parent waits, otherwise they would run one after the other.
    for (pid_t& child : children) {
        child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failures = 0;
            // An error is counted and the loop goes on, so the other postings still take place. At
            // most 12 failures can be counted, which fits in the 8 bits of an exit status.
            for (int i = 0; i < kPerProcess; ++i) {
                try {
                    const auto r = financial::SaveOperation(
                        b.context(), b.opzet, b.operation(QStringLiteral("15"), {b.K(std::nullopt, 10, true), b.Rk(b.opzet.r757.id, 5)}));
                    failures += r.saved() ? 0 : 1;
                } catch (...) {
                    ++failures;
                }
            }
            // Leaving here also keeps the first child from going round the loop and forking a
            // child of its own.
            _exit(failures);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    // Without a statement key the operations land on the existing statement, so all 24 must be
    // found there.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancieelSubmaster WHERE FinancieelMasterID = ?"), {b.s1}).toLong(), 2 * kPerProcess);
    EXPECT_EQ(counter(c), nr + 2 * kPerProcess);
    // Counts different invoice numbers: if both processes had read the same counter value, there
    // would be fewer than 24.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(DISTINCT Factuurnr) FROM VerkoopboekMaster WHERE DagboekenID = ?"), {b.opzet.dwrk}).toLong(),
              2 * kPerProcess);
    // 24 advances of 10 bring the customer from 371 to 131, and 24 operations of 15 bring the
    // statement from 1000 to 1360. A balance overwritten by the other process would show as a
    // smaller change.
    EXPECT_DOUBLE_EQ(klantSaldo(c, b), 371 - 2 * kPerProcess * 10);
    EXPECT_DOUBLE_EQ(num(c, QStringLiteral("SELECT Dagsaldo FROM FinancieelMaster WHERE FinancieelMasterID = ?"), {b.s1}),
                     1000 + 2 * kPerProcess * 15);
    expectChainExact(c, b);
}

// The opening balance: added when the journal has no statement, else the oldest statement
// changes and the chain follows in the same transaction.
inline void openingBalance(Dossier& d)
{
    // Tries the journal that already has statements first, then one without, and ends with a
    // failure halfway through the recalculation.
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    save(b, b.operation(QStringLiteral("100"), {b.K(b.f100, 100, false)}));
    // 500.125 can be held exactly in a double, so the expected 500.12 shows how the half cent is
    // treated and is no accident of binary fractions. The next statement follows with 500.12 + 100
    // = 600.12.
    financial::SaveBeginsaldo(b.context(), b.bank, b.months[0].BoekmaandenID, QDate(2024, 1, 1), 500.125);
    EXPECT_DOUBLE_EQ(num(c, QStringLiteral("SELECT Dagsaldo FROM FinancieelMaster WHERE FinancieelMasterID = ?"), {b.s0}), 500.12);
    EXPECT_DOUBLE_EQ(num(c, QStringLiteral("SELECT Dagsaldo FROM FinancieelMaster WHERE FinancieelMasterID = ?"), {b.s1}), 600.12);
    expectChainExact(c, b);
    // A journal without any statement, so the same call now has to add one. It gets number 0 and
    // the given date, and 75 as both its previous and its closing balance.
    const qint32 kas = insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('KAS', 'Kas')"));
    financial::SaveBeginsaldo(b.context(), kas, b.months[0].BoekmaandenID, QDate(2024, 1, 1), 75);
    db::Recordset rs = c.query(QStringLiteral("SELECT Uittrekselnr, Datum, Dagsaldo, Vorig_saldo FROM FinancieelMaster WHERE DagboekenID = ?"), {kas});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(0).toLong(), 0);
    EXPECT_EQ(rs.value(1).toDate(), QDate(2024, 1, 1));
    EXPECT_EQ(rs.value(2).toDouble(), 75);
    EXPECT_EQ(rs.value(3).toDouble(), 75);
    {
        // The fault strikes at the recalculation of the chain. The block ends its life, and the
        // check below shows that the new opening balance of 1 did not stay without its chain.
        engine::faults::Scoped armed(QString::fromLatin1(engine::steps::HerrekenSaldi));
        EXPECT_THROW(financial::SaveBeginsaldo(b.context(), b.bank, b.months[0].BoekmaandenID, QDate(2024, 1, 1), 1), db::Error);
    }
    EXPECT_DOUBLE_EQ(num(c, QStringLiteral("SELECT Dagsaldo FROM FinancieelMaster WHERE FinancieelMasterID = ?"), {b.s0}), 500.12);
}

// What the undo of stored lines does at its edges: a matching goes as a whole, with the lines
// of other operations and of the miscellaneous journal in it, once however many of the undone
// lines took part; a line marked matched without a matching changes nothing; only a document
// of a suspense journal without a kind and of amount 0, that no other line refers to, goes
// with its line; an empty balance counts as 0.
inline void undoEdges(Dossier& d)
{
    // Builds matchings and suspense documents by hand, including states that a normal posting
    // would not give, then deletes or rewrites operations and counts what is left.
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const auto yes = [] { return true; };
    // The stored value for true is asked of the dialect, since the same case runs on a file and on
    // a server dossier.
    const int t = c.dialect().trueValue();
    const qint32 r657 = b.opzet.r657.id;
    // Asks for the keys each time instead of keeping them, because a rewritten operation has new
    // lines under new keys. Taking the first element needs an operation with at least one R line.
    auto rLine = [&](qint32 sub) {
        db::Recordset rs = c.query(QStringLiteral("SELECT FinancieelDetailID FROM FinancieelDetail WHERE FinancieelSubmasterID = ? AND "
                                                  "Categorie = 'R' ORDER BY FinancieelDetailID"), {sub});
        QVector<qint32> out;
        for (; !rs.eof(); rs.moveNext())
            out << qint32(rs.value(0).toLong());
        return out;
    };
    auto isOpenLine = [&](const char* table, qint32 id) {
        return c.scalar(QStringLiteral("SELECT Openstaand FROM %1 WHERE %1ID = ?").arg(QLatin1String(table)), {id}).toBool();
    };
    auto count = [&](const QString& sql) { return c.scalar(sql).toLong(); };

    // A: 5 on 657 matched with B's -3 and two miscellaneous lines of -1. C: +2 and -2 on 657,
    // matched together. D: a line marked matched that no matching holds.
    const qint32 a = save(b, b.operation(QStringLiteral("-5"), {b.Rk(r657, -5)})).financieelSubmasterID;
    const qint32 bb = save(b, b.operation(QStringLiteral("3"), {b.Rk(r657, 3)})).financieelSubmasterID;
    const qint32 cc = save(b, b.operation(QStringLiteral("0"), {b.Rk(r657, 2), b.Rk(r657, -2)})).financieelSubmasterID;
    const qint32 dd = save(b, b.operation(QStringLiteral("-1"), {b.Rk(r657, -1)})).financieelSubmasterID;
    const qint32 dm = insert(c, QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) VALUES (3, ?, ?, 1)"),
                             {b.months[2].BoekmaandenID, db::Value(QDate(2024, 3, 12))});
    QVector<qint32> misc;
    for (int i = 0; i < 2; ++i)
        misc << insert(c, QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, Debet_Credit, RekeningenID, "
                                         "Openstaand) VALUES (?, 'R', 1, 'C', ?, 0)"), {dm, r657});
    // Writes a matching straight into the tables and gives its key. Bank lines are closed here;
    // the miscellaneous lines were already inserted as closed.
    auto match = [&](const QVector<qint32>& bank, const QVector<qint32>& diverse) {
        const qint32 m = insert(c, QStringLiteral("INSERT INTO AfpuntenMaster (RekeningenID) VALUES (?)"), {r657});
        for (qint32 l : bank) {
            c.execute(QStringLiteral("INSERT INTO AfpuntenDetail (AfpuntenMasterID, FinancieelDetailID) VALUES (?, ?)"), {m, l});
            c.execute(QStringLiteral("UPDATE FinancieelDetail SET Openstaand = 0 WHERE FinancieelDetailID = ?"), {l});
        }
        for (qint32 l : diverse)
            c.execute(QStringLiteral("INSERT INTO AfpuntenDetail (AfpuntenMasterID, DiversDagboekDetailID) VALUES (?, ?)"), {m, l});
        return m;
    };
    match({rLine(a)[0], rLine(bb)[0]}, misc);
    const qint32 mc = match(rLine(cc), {});
    // Closes the line without any row in AfpuntenDetail, so an undo that looks for its matching
    // finds none.
    c.execute(QStringLiteral("UPDATE FinancieelDetail SET Openstaand = 0 WHERE FinancieelDetailID = ?"), {rLine(dd)[0]});
    // Four rows for the first matching and two for the second; the loose line adds none.
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AfpuntenDetail")), 6);

    // Only one of the four matched lines belongs to this operation, yet the other bank line and
    // both miscellaneous lines have to open. The second matching, with its two rows, must not be
    // touched.
    ASSERT_TRUE(financial::DeleteOperation(b.context(), b.opzet, request(b, b.s1, a, 4), yes).deleted());
    EXPECT_TRUE(isOpenLine("FinancieelDetail", rLine(bb)[0]));
    for (qint32 l : misc)
        EXPECT_TRUE(isOpenLine("DiversDagboekDetail", l));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AfpuntenMaster")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AfpuntenDetail")), 2);
    // Both lines of C are in one matching: it goes once and the rewrite goes through.
    save(b, b.operation(QStringLiteral("0"), financial::LoadLines(c, cc), cc));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AfpuntenMaster")), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM AfpuntenMaster WHERE AfpuntenMasterID = ?"), {mc}).toLong(), 0);
    // The operation is saved with its own stored lines. Although there is no matching to dissolve,
    // the save must succeed, and the rewritten line is open again.
    save(b, b.operation(QStringLiteral("-1"), financial::LoadLines(c, dd), dd));
    EXPECT_TRUE(isOpenLine("FinancieelDetail", rLine(dd)[0]));

    // Documents that look like suspense items but are not, and a suspense item a
    // miscellaneous line also pays: all stay when the lines that pay them go.
    const QString vk = QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Datum, Bedrag, Soort, "
                                      "DocumentTypesID, Openstaand) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const db::Value jan(QDate(2024, 1, 5));
    // Each of these three documents fails exactly one condition for being cleaned up: this one has
    // an amount, the next has a kind, and the third stands in another journal.
    const qint32 withAmount = insert(c, vk, {b.opzet.dwrk, b.months[0].BoekmaandenID, 901, b.klant, jan, 5.0, db::Value::null(), b.opzet.typeW, t});
    const qint32 withKind = insert(c, vk, {b.opzet.dwrk, b.months[0].BoekmaandenID, 902, b.klant, jan, 0.0, "F", b.opzet.typeW, t});
    const qint32 otherJournal = insert(c, vk, {1, b.months[0].BoekmaandenID, 903, b.klant, jan, 0.0, db::Value::null(), b.opzet.typeW, t});
    const qint32 advance = save(b, b.operation(QStringLiteral("7"), {b.K(std::nullopt, 7, true)})).financieelSubmasterID;
    // A new advance has its suspense document after the save, so the optional key is filled.
    const qint32 suspense = *financial::LoadLines(c, advance)[0].verkoopboekMasterID;
    // The extra line refers to the suspense document from the miscellaneous journal. That
    // reference alone must keep the document when the bank line goes.
    insert(c, QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, Debet_Credit, VerkoopboekMasterID) "
                             "VALUES (?, 'K', 0, 'C', ?)"), {dm, suspense});
    // Lines of amount 0 are enough to link the three documents to an operation without moving any
    // balance.
    const qint32 e = save(b, b.operation(QStringLiteral("0"), {b.K(withAmount, 0, true), b.K(withKind, 0, true), b.K(otherJournal, 0, true)}))
                         .financieelSubmasterID;
    for (qint32 op : {e, advance})
        ASSERT_TRUE(financial::DeleteOperation(b.context(), b.opzet, request(b, b.s1, op, 4), yes).deleted());
    for (qint32 id : {withAmount, withKind, otherJournal, suspense})
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {id}).toLong(), 1) << id;
    expectChainExact(c, b);

    // An empty balance counts as 0, on the way in and on the way back.
    const qint32 leeg = insert(c, QStringLiteral("INSERT INTO Klanten (Refnr, Naam) VALUES (502, 'Leeg')"));
    // The line is built for the usual customer and then moved to the new one, whose row was
    // inserted without a balance.
    financial::Regel line = b.K(std::nullopt, 250, true);
    line.id = leeg;
    const qint32 f = save(b, b.operation(QStringLiteral("250"), {line})).financieelSubmasterID;
    EXPECT_DOUBLE_EQ(num(c, QStringLiteral("SELECT Saldo FROM Klanten WHERE KlantenID = ?"), {leeg}), -250);
    // Emptied again, so the way back also starts from nothing: 0 + 250 gives 250. The amount is
    // added to an empty balance counted as 0, and the earlier -250 plays no part.
    c.execute(QStringLiteral("UPDATE Klanten SET Saldo = NULL WHERE KlantenID = ?"), {leeg});
    ASSERT_TRUE(financial::DeleteOperation(b.context(), b.opzet, request(b, b.s1, f, 4), yes).deleted());
    EXPECT_DOUBLE_EQ(num(c, QStringLiteral("SELECT Saldo FROM Klanten WHERE KlantenID = ?"), {leeg}), 250);
    expectChainExact(c, b);
}

// The stored lines read back with their parties, documents, accounts and cost centres: as
// they stand now, also when a document, a cost centre or the open state changed since.
inline void linesReadBack(Dossier& d)
{
    // Saves one operation with a line for each situation, changes the data those lines refer to,
    // and reads the lines again. The second reading tells which fields come from the line itself
    // and which from the rows it points to.
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const qint32 land = insert(c, QStringLiteral("INSERT INTO Landen (LandCode, Naam) VALUES ('B', 'Belgie')"));
    const qint32 gem = insert(c, QStringLiteral("INSERT INTO Gemeenten (Postnr, Gemeente) VALUES ('2000', 'Antwerpen')"));
    // The customer gets both a municipality and a free text, and the municipality must win. The
    // supplier gets a text only, which must then be shown.
    c.execute(QStringLiteral("UPDATE Klanten SET LandenID = ?, GemeentenID = ?, Woonplaats = 'elders' WHERE KlantenID = ?"), {land, gem, b.klant});
    c.execute(QStringLiteral("UPDATE Leveranciers SET Woonplaats = 'Lille' WHERE LeveranciersID = ?"), {b.leverancier});
    const qint32 zero = insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('012000', 'Met nul')"));
    const qint32 kp = insert(c, QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES ('WEG', 'Weg')"));
    // A purchase document made to be removed later. It is a real row at first, since the save has
    // to post a line on it.
    const qint32 gone = insert(c, QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, Datum, "
                                                 "Bedrag, Soort, DocumentTypesID, Openstaand) VALUES (2, ?, 9, ?, ?, 30, 'F', 1, ?)"),
                               {b.months[0].BoekmaandenID, b.leverancier, db::Value(QDate(2024, 1, 5)), c.dialect().trueValue()});
    financial::Regel r = b.Rk(b.opzet.r657.id, -5);
    r.opnemenBTWaangifte = true;
    financial::Regel lead = b.Rk(zero, 2);
    lead.kostenplaatsenID = kp;
    // The lines add up to 40 - 60 - 5 + 2 - 30 = -53, the bank amount given.
    const financial::SaveResult s = save(b, b.operation(QStringLiteral("-53"),
        {b.K(b.f100, 40, true, QStringLiteral("deel")), b.L(b.p60, -60, false), r, lead, b.L(gone, -30, false, QStringLiteral("weg"))}));
    // A row with an unknown category, put straight into the table. It must be read as a line with
    // an empty category instead of being skipped, and its amount of 0 leaves the sum alone.
    c.execute(QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Categorie, Bedrag, Info) VALUES (?, 'X', 0, 'x')"),
              {s.financieelSubmasterID});
    // 40 of the 100 is paid, so the invoice is still open at this first reading.
    EXPECT_TRUE(financial::LoadLines(c, s.financieelSubmasterID)[0].openstaand);
    // Since then: another payment settled f100, the cost centre and the purchase document went
    // (as an older dossier without enforced references may hold them).
    save(b, b.operation(QStringLiteral("60"), {b.K(b.f100, 60, false)}));
    // The stored lines still refer to both rows, so the deletes are done with the references
    // between the tables switched off.
    testsupport::withoutRelations(c, [&] {
        c.execute(QStringLiteral("DELETE FROM Kostenplaatsen WHERE KostenplaatsenID = ?"), {kp});
        c.execute(QStringLiteral("DELETE FROM InkoopboekMaster WHERE InkoopboekMasterID = ?"), {gone});
    });
    const financial::Regels lines = financial::LoadLines(c, s.financieelSubmasterID);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0].categorie, "K");
    EXPECT_EQ(lines[0].id, b.klant);
    EXPECT_EQ(lines[0].woonplaats, "2000  Antwerpen");
    EXPECT_EQ(lines[0].soort, "F");
    EXPECT_EQ(lines[0].factuurnr, "1");
    EXPECT_FALSE(lines[0].openstaand);           // the document's flag now, not the line's
    EXPECT_EQ(lines[0].info, "deel");
    // The amount of the invoice itself, not the 40 that this line pays on it.
    EXPECT_EQ(lines[0].factuurBedrag.value_or(0), 100);
    EXPECT_EQ(lines[1].woonplaats, "Lille");
    EXPECT_FALSE(lines[1].openstaand);
    EXPECT_EQ(lines[1].bedrag, -60);
    EXPECT_EQ(lines[2].categorie, "R");
    EXPECT_EQ(lines[2].nr, "657000");
    EXPECT_TRUE(lines[2].opnemenBTWaangifte);
    // An account line has no document to take the state from, so here it is the flag of the line.
    EXPECT_TRUE(lines[2].openstaand);
    EXPECT_EQ(lines[3].nr, "12000");             // an account number as a number
    EXPECT_EQ(lines[3].id, zero);
    // With the cost centre gone, the key is emptied along with the code, so the line does not
    // carry a key that leads nowhere. The purchase line below does keep its document key.
    EXPECT_FALSE(lines[3].kostenplaatsenID);
    EXPECT_TRUE(lines[3].kostenplaatsCode.isEmpty());
    // A line whose document is gone keeps its own fields and its document key, nothing else.
    EXPECT_EQ(lines[4].categorie, "L");
    EXPECT_EQ(lines[4].inkoopboekMasterID, gone);
    EXPECT_EQ(lines[4].id, 0);
    EXPECT_TRUE(lines[4].nr.isEmpty() && lines[4].naam.isEmpty() && lines[4].woonplaats.isEmpty());
    EXPECT_TRUE(lines[4].soort.isEmpty() && lines[4].factuurnr.isEmpty());
    EXPECT_FALSE(lines[4].factuurBedrag);
    EXPECT_EQ(lines[4].bedrag, -30);
    EXPECT_EQ(lines[4].info, "weg");
    EXPECT_EQ(lines[5].categorie, "");
    EXPECT_EQ(lines[5].info, "x");
    // The sum uses the amounts of the lines, so the line without its document still counts for -30
    // and the total remains -53.
    EXPECT_EQ(financial::SumTegenboekingen(lines), -53);
}

} // namespace banktest

namespace banktest {

// Suspense items matched with an invoice, and open lines of an account matched together.
inline void matching(Dossier& d)
{
    // The first half ticks documents of one customer and matches suspense items with an invoice.
    // The second half matches open lines of a general account, then dissolves that matching by
    // rewriting a bank operation.
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    using financial::OpenDocument;
    // Two advances of 60 and 40, one through a miscellaneous line.
    const financial::SaveResult adv = save(b, b.operation(QStringLiteral("60"), {b.K(std::nullopt, 60, true)}));
    const qint32 s60 = *financial::LoadLines(c, adv.financieelSubmasterID)[0].verkoopboekMasterID;
    const financial::SaveResult adv2 = save(b, b.operation(QStringLiteral("40"), {b.K(std::nullopt, 40, true)}));
    const qint32 s40 = *financial::LoadLines(c, adv2.financieelSubmasterID)[0].verkoopboekMasterID;
    const qint32 dm = insert(c, QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) VALUES (?, ?, ?, 1)"),
                             {b.bank, b.months[2].BoekmaandenID, db::Value(QDate(2024, 3, 12))});
    // A second line on the suspense document of 40, this time from the miscellaneous journal. When
    // the document goes, this line must be moved to the invoice as well.
    const qint32 misc = insert(c, QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, Debet_Credit, "
                                                 "VerkoopboekMasterID) VALUES (?, 'K', 0, 'C', ?)"), {dm, s40});
    // An empty kind stands for a suspense item, which has no amount of its own but a paid part.
    // Leaving out the last argument means that no share was typed in.
    auto item = [](qint32 id, const char* soort, double bedrag, double betaald, std::optional<double> te = std::nullopt) {
        OpenDocument o;
        o.soort = QString::fromLatin1(soort);
        o.masterID = id;
        o.bedrag = bedrag;
        o.betaald = betaald;
        o.teBetalen = te;
        return o;
    };
    const QStringList before = snapshot(c);
    struct Refusal {
        const char* name;
        QVector<OpenDocument> ticked;
        QString text;
    };
    // The third case leaves 100.01 - 60 - 40 = 0.01, and one cent is enough to refuse. In the
    // fourth the shares 30 and -30 do cancel out, but a suspense item can't be split. The first
    // two share a message, as two invoices are as wrong as none.
    const Refusal refusals[] = {
        {"two invoices", {item(b.f100, "F", 100, 0), item(b.f200, "F", 200, 0), item(s60, "", 0, 60)},
         "Duid 1 factuur aan om één (of verschillende) wachtrekening(en) af te punten"},
        {"only suspense items", {item(s60, "", 0, 60), item(s40, "", 0, 40)},
         "Duid 1 factuur aan om één (of verschillende) wachtrekening(en) af te punten"},
        {"balance off by a cent", {item(b.f100, "F", 100.01, 0), item(s60, "", 0, 60), item(s40, "", 0, 40)},
         "Saldo van af te punten factuur en wachtrekening(en) moet NUL zijn"},
        {"a share of a suspense item", {item(b.f100, "F", 100, 0, 30), item(s60, "", 0, 60, -30)},
         "Een wachtrekening wordt steeds volledig afgepunt: laat Te betalen leeg"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        const financial::MatchResult m = financial::MatchSuspense(b.context(), financial::Partij::Klant, r.ticked);
        EXPECT_FALSE(m.done);
        ASSERT_EQ(m.meldingen.size(), 1);
        EXPECT_EQ(m.meldingen[0].text, r.text);
        // A refusal must come before anything is written, so the tables are compared after each
        // one.
        EXPECT_EQ(snapshot(c), before);
    }
    const double saldo = klantSaldo(c, b);
    // The invoice stands between the suspense items, so the order of ticking does not matter. Its
    // 100.004 leaves a difference of 0.004, less than a cent, which must pass where 100.01 did
    // not.
    const financial::MatchResult m = financial::MatchSuspense(
        b.context(), financial::Partij::Klant, {item(s60, "", 0, 60), item(b.f100, "F", 100.004, 0), item(s40, "", 0, 40)});
    EXPECT_TRUE(m.done);
    EXPECT_EQ(m.meldingen.value(0).text, "Afpunten uitgevoerd");
    EXPECT_FALSE(open(c, "VerkoopboekMaster", b.f100));
    EXPECT_EQ(suspenseDocs(c, b), 0);
    // The bank line of the advance now points to the invoice, and so does the miscellaneous line
    // below. The suspense documents could not go while lines still referred to them.
    EXPECT_EQ(financial::LoadLines(c, adv.financieelSubmasterID)[0].verkoopboekMasterID, b.f100);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT VerkoopboekMasterID FROM DiversDagboekDetail WHERE DiversDagboekDetailID = ?"), {misc}).toLong(),
              b.f100);
    // The advances lowered the customer balance when they were saved, so matching them must not
    // lower it a second time.
    EXPECT_DOUBLE_EQ(klantSaldo(c, b), saldo);

    // General account 657: a bank line of 5, a miscellaneous debit of 5, one of another year.
    const financial::SaveResult r = save(b, b.operation(QStringLiteral("105"), {b.K(b.f200, 100, true), b.Rk(b.opzet.r657.id, 5)}));
    const qint32 dd = insert(c, QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, Debet_Credit, "
                                               "RekeningenID, Openstaand) VALUES (?, 'R', 5, 'D', ?, ?)"),
                             {dm, b.opzet.r657.id, c.dialect().trueValue()});
    const QVector<financial::OpenLine> lines = financial::OpenLines(c, b.opzet.r657.id, 2024);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].dagboek, "BNK");
    EXPECT_EQ(lines[0].bedrag, 5);
    // The miscellaneous line is listed under this code although its master row carries the key of
    // the bank journal. Its debit of 5 comes back as -5, so the two lines add up to 0.
    EXPECT_EQ(lines[1].dagboek, "DD00");
    EXPECT_EQ(lines[1].bedrag, -5);
    EXPECT_EQ(lines[1].diversDagboekDetailID, dd);
    // The same account asked for another year gives nothing, so the year really limits the choice.
    EXPECT_TRUE(financial::OpenLines(c, b.opzet.r657.id, 2023).isEmpty());
    const QStringList beforeKies = snapshot(c);
    // Neither an empty choice nor a single line of 5 makes a matching, and both refusals must
    // leave the tables as they were.
    EXPECT_FALSE(financial::RecordMatching(b.context(), b.opzet.r657.id, {}).done);
    EXPECT_FALSE(financial::RecordMatching(b.context(), b.opzet.r657.id, {lines[0]}).done);
    EXPECT_EQ(snapshot(c), beforeKies);
    EXPECT_TRUE(financial::RecordMatching(b.context(), b.opzet.r657.id, lines).done);
    EXPECT_TRUE(financial::OpenLines(c, b.opzet.r657.id, 2024).isEmpty());
    // One row for each matched line, the bank line and the miscellaneous one.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM AfpuntenDetail")).toLong(), 2);
    // Rewriting the bank operation dissolves the matching: both lines open again.
    Regels again = financial::LoadLines(c, r.financieelSubmasterID);
    // The lines are saved back unchanged, and still the matching has to go, because the stored
    // bank line is replaced by a new one. The miscellaneous line would otherwise stay closed
    // against a line that no longer exists.
    save(b, b.operation(QStringLiteral("105"), again, r.financieelSubmasterID));
    EXPECT_EQ(financial::OpenLines(c, b.opzet.r657.id, 2024).size(), 2);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM AfpuntenMaster")).toLong(), 0);
}

} // namespace banktest
