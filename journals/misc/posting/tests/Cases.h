/*
 * Runs the save, the delete and the line queries against a real dossier, one scenario per
 * function. Each scenario activates the dossier it is given, connects, builds Books in it, acts
 * through the posting functions and compares the result with fixed figures, largely read back with
 * SQL. Row counts, suspense numbers and balances are absolute, so a scenario needs a dossier that
 * no other has written to. Where a loop deletes its entry or reads the state first, the next round
 * depends on it.
 */
#pragma once
// Cases that must hold on a file dossier and on a server dossier alike.
#include "Books.h"
#include "core/Payments.h"
#include "core/posting/Faults.h"
#include "core/posting/Session.h"
#include "journals/misc/posting/Filling.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace misctest {

using testsupport::Dossier;
using misc::f::Credit;
using misc::f::Debet;

inline QString firstText(const misc::SaveResult& r)
{
    return r.meldingen.isEmpty() ? QString() : r.meldingen.first().text;
}

// The hard rule: a generated table of entries, each stored balanced or refused whole; one
// query over all lines then finds no unbalanced entry.
inline void everyStoredEntryBalances(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    // A fixed seed gives the same table on each run, so a failure can be repeated. The
    // multiplication wraps at 32 bits, which is defined for unsigned numbers, and the upper 16
    // bits supply a result from 0 to n - 1; n should not pass 65536.
    quint32 seed = 12345;
    auto rnd = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(n));
    };
    int saved = 0, refused = 0;
    for (int i = 0; i < 40; ++i) {
        QVector<L> lines;
        const int kind = i % 4;
        if (kind == 0) {                    // thirds: three rounded thirds against the whole
            // Rounded per line, three thirds come to 3 x 33.33 = 99.99. Rounds 0, 8, 16, 24 and 32
            // credit 99.99 and balance; rounds 4, 12, 20, 28 and 36 credit 100.00 and are 0.01
            // off.
            const double third = 100.0 / 3;
            lines = {{'R', b.kosten, 0, third, 0, "610900", b.kp}, {'R', b.kosten, 0, third, 0, "610900", b.kp},
                     {'R', b.kosten, 0, third, 0, "610900", b.kp}, {'R', b.omzet, 0, 0, i % 8 ? 100.0 : 99.99, "700900"}};
        } else if (kind == 1) {             // halves: 0.125 goes to 0.12 and 0.375 to 0.38
            // The debits come to 0.12 + 0.38 = 0.50. The credit is 0.50 too, except in rounds 9,
            // 21 and 33, where i is a multiple of 3 and 0.51 leaves a difference of 0.01.
            lines = {{'R', b.diversen, 0, 0.125, 0, "499900"}, {'R', b.diversen, 0, 0.375, 0, "499900"},
                     {'R', b.omzet, 0, 0, i % 3 ? 0.5 : 0.51, "700900"}};
        } else if (kind == 2) {             // mixed customer, supplier and account lines
            // x runs from 10.00 to 99.99. An even number of cents splits evenly; with 10.01 both
            // halves are 5.005 and round the same way, to 10.00 or 10.02 together, so they cannot
            // match x. Rounds 10 and 30 add a cent to the last credit. The outcomes are therefore
            // counted, not predicted per round.
            const double x = 10 + rnd(9000) / 100.0;
            lines = {{'K', b.klantA, 0, x, 0}, {'L', b.levA, 0, 0, x / 2}, {'R', b.omzet, 0, 0, x - x / 2 + (i % 5 ? 0 : 0.01), "700900"}};
        } else {                            // opening rows with float noise in Saldo
            // This kind fills its lines through AddOpeningLines and does its own save. 0.1 + 0.2
            // is a little above 0.3 in a double, and the 1e-12 and 1e-9 of the other rows also
            // vanish at 2 decimals, so 0.30 stands against 0.30.
            misc::Entry e = b.entry({}, 3, QStringLiteral("%1").arg(100 + i));
            misc::AddOpeningLines(e.lines,
                                  {{qint64(b.diversen), "499900", "D", 0.1 + 0.2}, {qint64(b.omzet), "700900", "O", -(0.3 + 1e-12)},
                                   {qint64(b.kosten), "610900", "K", i % 2 ? 1e-9 : 0.004}},
                                  2024, 2);
            const misc::SaveResult r = b.save(e);
            (r.outcome == misc::Outcome::Saved ? saved : refused)++;
            continue;
        }
        misc::Entry e = b.entry(lines, 3, QString::number(100 + i));
        const misc::SaveResult r = b.save(e);
        (r.outcome == misc::Outcome::Saved ? saved : refused)++;
        // The one reason for a refusal in these rounds is the balance, so the difference must be
        // offered for display. A refusal by another check would fail here.
        if (r.outcome == misc::Outcome::Refused) {
            EXPECT_TRUE(r.toonVerschil) << i;
        }
    }
    // Both outcomes must really occur: a table that saved nothing would pass the queries below,
    // and one that refused nothing would not try the balance check.
    EXPECT_GT(saved, 10);
    EXPECT_GT(refused, 3);
    EXPECT_EQ(unbalancedEntries(c), 0);
    // Every stored amount carries no more than the dossier's decimals.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM DiversDagboekDetail WHERE ABS(Bedrag * 100 - ROUND(Bedrag * 100)) > 1e-6"))
                  .toLong(),
              0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM DiversDagboekMaster")).toLong(), saved);
}

// Save, reversal and delete: documents, balances, suspense documents and matchings.
// An entry taken away since the window listed it: deleted elsewhere, or purged by the closing
// of its year on another workstation while this one still sees the year open.
inline void deleteOfAnEntryTakenAway(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    auto stored = [&](const char* volgnr) {
        misc::Entry e = b.entry({{'R', b.diversen, 0, 7, 0, "499900"}, {'R', b.omzet, 0, 0, 7, "700900"}}, 3, QString::fromLatin1(volgnr));
        return b.saved(e, c);
    };
    auto takeAway = [&](qint32 id) {
        // Lines go before the header they refer to. The SQL leaves party balances alone, which
        // fits because the entries stored here have account lines only.
        c.execute(QStringLiteral("DELETE FROM DiversDagboekDetail WHERE DiversDagboekMasterID = ?"), {id});
        c.execute(QStringLiteral("DELETE FROM DiversDagboekMaster WHERE DiversDagboekMasterID = ?"), {id});
    };
    // Both entries are saved before the first case, since the second case closes the year in the
    // table and that stays so for the rest of the function.
    const qint32 deleted = stored("4"), purged = stored("5");
    struct Case { qint32 id; bool closeYear; const char* text; };
    const Case cases[] = {{deleted, false, "Deze verrichting bestaat niet meer"},
                          {purged, true, "Deze verrichting werd verwijderd door de afsluiting van boekjaar 2024"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        takeAway(k.id);
        // Just the Boekjaren row changes; the context given to the delete still has the year open.
        // The second message can therefore come only from what the delete finds in the database.
        if (k.closeYear)
            c.execute(QStringLiteral("UPDATE Boekjaren SET Afgesloten = %1 WHERE Boekjaar = 2024").arg(c.dialect().trueLiteral()));
        const misc::DeleteResult r = b.remove(k.id);
        EXPECT_FALSE(r.deleted());
        EXPECT_TRUE(r.verdwenen);
        ASSERT_EQ(r.meldingen.size(), 1);
        EXPECT_EQ(r.meldingen[0].text, QString::fromLatin1(k.text));
        EXPECT_EQ(r.meldingen[0].title, QStringLiteral("Verwijderen"));
    }
}

inline void saveReversalAndDelete(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const int t = c.dialect().trueValue();
    // The table name also gives the key column: "Klanten" is read by KlantenID. An empty balance
    // reads as 0.
    auto saldo = [&](const char* table, qint64 id) {
        return num(c, QStringLiteral("SELECT COALESCE(Saldo, 0) FROM %1 WHERE %1ID = ?").arg(QLatin1String(table)), {id});
    };
    auto open = [&](const char* table, qint64 id) {
        return c.scalar(QStringLiteral("SELECT Openstaand FROM %1 WHERE %1ID = ?").arg(QLatin1String(table)), {id}).toBool();
    };

    // A customer line settling the invoice (121, 21 paid at the bank) and a supplier line
    // paying the purchase invoice.
    misc::Entry e = b.entry({{'K', b.klantA, b.factuur, 0, 100}, {'L', b.levA, b.aankoop, 121, 0}, {'R', b.diversen, 0, 0, 21, "499900"}});
    const qint32 id = b.saved(e, c);
    // 21 at the bank and 100 here make 121, so the sales invoice closes; the supplier debit of 121
    // closes the purchase invoice.
    EXPECT_FALSE(open("VerkoopboekMaster", b.factuur));
    EXPECT_FALSE(open("InkoopboekMaster", b.aankoop));
    // A customer credit lowers the balance, 500 - 100 = 400, and a supplier debit does too: -100 -
    // 121 = -221.
    EXPECT_DOUBLE_EQ(saldo("Klanten", b.klantA), 400.0);
    EXPECT_DOUBLE_EQ(saldo("Leveranciers", b.levA), -221.0);
    // Customer and supplier lines keep the column's default, which reads as not open.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM DiversDagboekDetail WHERE Categorie <> 'R' AND Openstaand <> 0")).toLong(), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM DiversDagboekDetail WHERE Categorie = 'R' AND Openstaand <> 0")).toLong(), 1);

    // A changed customer amount moves the balance by the difference only, and the invoice is open again.
    e.lines.moveFirst();
    // 90 here and 31 on the last line keep the credit side at the 121 of the debit line, so the
    // change passes the balance check.
    e.lines.setValue(Credit, 90.0);
    e.lines.update();
    e.lines.moveLast();
    e.lines.setValue(Credit, 31.0);
    e.lines.update();
    ASSERT_EQ(b.save(e).outcome, misc::Outcome::Saved);
    // 500 - 90 = 410: the stored 100 is taken back and the new 90 booked. The invoice now has 21 +
    // 90 = 111 of its 121 paid.
    EXPECT_DOUBLE_EQ(saldo("Klanten", b.klantA), 410.0);
    EXPECT_TRUE(open("VerkoopboekMaster", b.factuur));
    e.lines = misc::Rs(c, id);

    // A matched account line: the reversal opens every line of the matching and dissolves it.
    const qint64 rLine = c.scalar(QStringLiteral("SELECT DiversDagboekDetailID FROM DiversDagboekDetail WHERE DiversDagboekMasterID = ? "
                                                 "AND Categorie = 'R'"),
                                  {id})
                             .toLong();
    // The matching is written by hand: one detail for the entry's account line, one for a bank
    // line, and both lines set to closed. The bank line is not part of this entry, so the checks
    // after the save show that the reversal reaches beyond the entry's own lines.
    const qint64 match = insert(c, QStringLiteral("INSERT INTO AfpuntenMaster (RekeningenID) VALUES (?)"), {b.diversen});
    c.execute(QStringLiteral("INSERT INTO AfpuntenDetail (AfpuntenMasterID, DiversDagboekDetailID) VALUES (?, ?)"), {match, rLine});
    c.execute(QStringLiteral("INSERT INTO AfpuntenDetail (AfpuntenMasterID, FinancieelDetailID) VALUES (?, ?)"), {match, b.bankLijn});
    c.execute(QStringLiteral("UPDATE DiversDagboekDetail SET Openstaand = 0 WHERE DiversDagboekDetailID = ?"), {rLine});
    c.execute(QStringLiteral("UPDATE FinancieelDetail SET Openstaand = 0 WHERE FinancieelDetailID = ?"), {b.bankLijn});
    e.lines = misc::Rs(c, id);
    ASSERT_EQ(b.save(e).outcome, misc::Outcome::Saved);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM AfpuntenMaster")).toLong(), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM AfpuntenDetail")).toLong(), 0);
    EXPECT_TRUE(c.scalar(QStringLiteral("SELECT Openstaand FROM FinancieelDetail WHERE FinancieelDetailID = ?"), {b.bankLijn}).toBool());
    // A changed entry deletes its stored lines and writes new ones, so even an untouched line gets
    // a new key. A line key read before a save must not be used after it.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM DiversDagboekDetail WHERE DiversDagboekDetailID = ?"), {rLine}).toLong(), 0);

    // Advances: two lines get consecutive suspense numbers from the one counter; an advance of 0 makes none.
    misc::Entry adv = b.entry({{'K', b.klantB, 0, 0, 30}, {'L', b.levA, 0, 0, 20}, {'K', b.klantB, 0, 0, 0},
                               {'R', b.diversen, 0, 50, 0, "499900"}},
                              4, QStringLiteral("2"));
    const qint32 advID = b.saved(adv, c);
    db::Recordset w = c.query(QStringLiteral("SELECT Factuurnr, Bedrag, Openstaand, DocumentTypesID, Soort FROM VerkoopboekMaster "
                                             "WHERE DagboekenID = ? ORDER BY Factuurnr"),
                              {b.ids.dagboekenID_DWRK});
    // Two customer lines settle no document, yet there is one suspense document, for the 30. It is
    // stored with amount 0, open and without a Soort.
    ASSERT_EQ(w.recordCount(), 1);
    EXPECT_EQ(w.value(0).toLong(), 1);
    EXPECT_EQ(w.value(1).toDouble(), 0.0);
    EXPECT_TRUE(w.value(2).toBool());
    EXPECT_EQ(w.value(3).toLong(), b.ids.documentTypesID_W);
    EXPECT_TRUE(w.value(4).isNull());
    // The supplier's document took 2 after the customer's 1, so both suspense journals draw on the
    // same counter.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Factuurnr FROM InkoopboekMaster WHERE DagboekenID = ?"), {b.ids.dagboekenID_DWRL}).toLong(), 2);
    EXPECT_DOUBLE_EQ(saldo("Klanten", b.klantB), -30.0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM DiversDagboekDetail WHERE DiversDagboekMasterID = ?"), {advID}).toLong(), 3);
    // Saving it again makes no second suspense document.
    ASSERT_EQ(b.save(adv).outcome, misc::Outcome::Saved);
    // saved() has reloaded adv, so its lines now refer to their suspense documents and no longer
    // count as new advances. Neither the number of documents nor the counter moves.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster WHERE DagboekenID = ?"), {b.ids.dagboekenID_DWRK}).toLong(), 1);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Nr_wachtrekening FROM ParametersBoekhouding WHERE ParametersBoekhoudingID = 1")).toLong(), 2);

    // A suspense document a bank line also uses stays when the entry goes; the other goes.
    const qint64 suspK = c.scalar(QStringLiteral("SELECT VerkoopboekMasterID FROM VerkoopboekMaster WHERE DagboekenID = ?"),
                                  {b.ids.dagboekenID_DWRK})
                             .toLong();
    // The extra bank line hangs under the same parent row as the existing bank payment. It is
    // plain SQL and leaves the customer's balance alone, so the delete must bring that balance to
    // 0, not to -5.
    const qint64 fs = c.scalar(QStringLiteral("SELECT FinancieelSubmasterID FROM FinancieelDetail WHERE FinancieelDetailID = ?"),
                               {b.bankLijn})
                          .toLong();
    c.execute(QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, VerkoopboekMasterID, Bedrag) VALUES (?, ?, 5)"),
              {fs, suspK});
    ASSERT_TRUE(b.remove(advID).deleted());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {suspK}).toLong(), 1);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM InkoopboekMaster WHERE DagboekenID = ?"), {b.ids.dagboekenID_DWRL}).toLong(), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM DiversDagboekDetail WHERE DiversDagboekMasterID = ?"), {advID}).toLong(), 0);
    EXPECT_DOUBLE_EQ(saldo("Klanten", b.klantB), 0.0);

    // Deleting the first entry reopens what it closed and takes its lines out of the balances.
    e.lines = misc::Rs(c, id);
    e.lines.moveFirst();
    e.lines.setValue(Credit, 100.0);
    e.lines.update();
    e.lines.moveLast();
    e.lines.setValue(Credit, 21.0);
    e.lines.update();
    ASSERT_EQ(b.save(e).outcome, misc::Outcome::Saved);
    EXPECT_FALSE(open("VerkoopboekMaster", b.factuur));
    ASSERT_TRUE(b.remove(id).deleted());
    EXPECT_TRUE(open("VerkoopboekMaster", b.factuur));
    EXPECT_TRUE(open("InkoopboekMaster", b.aankoop));
    EXPECT_DOUBLE_EQ(saldo("Klanten", b.klantA), 500.0);
    EXPECT_DOUBLE_EQ(saldo("Leveranciers", b.levA), -100.0);
    EXPECT_DOUBLE_EQ(core::SumBetalingen_Verkoop(c, qint32(b.factuur), 0), 21.0);

    // An entry of a blocked month is neither changed nor deleted; a new one may go there.
    misc::Entry jan = b.entry({{'R', b.diversen, 0, 5, 0, "499900"}, {'R', b.omzet, 0, 0, 5, "700900"}}, 1, QStringLiteral("3"));
    const misc::SaveResult nj = b.save(jan);
    ASSERT_EQ(nj.outcome, misc::Outcome::Saved);
    const misc::DeleteResult dj = b.remove(nj.masterID);
    EXPECT_FALSE(dj.deleted());
    ASSERT_EQ(dj.meldingen.size(), 1);
    EXPECT_EQ(dj.meldingen[0].text, QStringLiteral("Deze boekingsmaand is reeds afgesloten"));
    // The new date lies in February, which is open, but the entry is stored in January. The stored
    // month must be checked as well, or a change could take an entry out of a closed period.
    misc::Entry moved = b.entry({{'R', b.diversen, 0, 6, 0, "499900"}, {'R', b.omzet, 0, 0, 6, "700900"}}, 2, QStringLiteral("3"));
    moved.nieuw = false;
    moved.masterID = nj.masterID;
    const misc::SaveResult mj = b.save(moved);
    EXPECT_EQ(mj.outcome, misc::Outcome::Refused);
    // value(1) returns an empty message when the list is shorter, so a missing second message
    // fails the comparison without a crash.
    EXPECT_EQ(mj.meldingen.value(1).text, QStringLiteral("In een afgesloten periode kunnen enkel nieuwe boekingen gebeuren"));
    EXPECT_EQ(unbalancedEntries(c), 0);
    (void)t;
}

// Save A, change to B, back to A: every balance, open flag and suspense document as after A.
inline void changesAreSymmetric(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    struct Case {
        const char* name;
        QVector<L> a, bLines;
    };
    const QVector<Case> cases = {
        {"invoice settled, then partly", {{'K', b.klantA, b.factuur, 0, 100}, {'R', b.diversen, 0, 100, 0, "499900"}},
         {{'K', b.klantA, b.factuur, 0, 60}, {'R', b.diversen, 0, 60, 0, "499900"}}},
        {"customer to supplier", {{'K', b.klantA, b.voorschot, 0, 100}, {'R', b.diversen, 0, 100, 0, "499900"}},
         {{'L', b.levA, b.aankoop, 121, 0}, {'R', b.diversen, 0, 0, 121, "499900"}}},
        {"advance, then none", {{'K', b.klantB, 0, 0, 40}, {'R', b.diversen, 0, 40, 0, "499900"}},
         {{'R', b.kosten, 0, 40, 0, "610900"}, {'R', b.diversen, 0, 0, 40, "499900"}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        misc::Entry e = b.entry(k.a);
        const qint32 id = b.saved(e, c);
        // Read after the first save of A, so the text holds A's open flags and balances; the way
        // through B and back must leave no trace in it.
        const QString afterA = stateOf(c);
        // Takes the key of the stored entry but has lines built from scratch. They carry no stored
        // line keys, so the reversal must work from the rows in the database and not from the
        // entry passed in.
        misc::Entry changed = b.entry(k.bLines);
        changed.nieuw = false;
        changed.masterID = id;
        ASSERT_EQ(b.save(changed).outcome, misc::Outcome::Saved);
        // Back to A, with A's lines as they are stored now.
        misc::Entry back = b.entry({});
        back.nieuw = false;
        back.masterID = id;
        for (const L& l : k.a)
            addLine(back.lines, l);
        ASSERT_EQ(b.save(back).outcome, misc::Outcome::Saved);
        // A's advance took suspense number 1 and its return takes 2, as numbers are not given
        // back. stateOf() includes the counter, so the whole text cannot match in this case.
        if (QString(k.name) == QLatin1String("advance, then none")) {
            // The suspense document of A went with B; A's advance makes a new one.
            EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster WHERE DagboekenID = ?"),
                               {b.ids.dagboekenID_DWRK})
                          .toLong(),
                      1);
        } else {
            EXPECT_EQ(stateOf(c), afterA);
        }
        // The next case books with the same number and may settle the same documents, so this
        // entry must be gone first.
        ASSERT_TRUE(b.remove(id).deleted());
    }
}

// A failure at each named step of a save (new and changed) and a delete leaves every table as before.
inline void eachFailingStepRollsBack(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    // A second entry cannot pay the documents the stored one settled: it pays what is still
    // open of another invoice, and the cash account takes the supplier's place.
    auto lines = [&](bool second = false) {
        // Both variants balance at 121: credits of 100, 10 and 11 against the supplier or the cash
        // account. The 100 pays the advance invoice in full in the first variant and the rest of
        // the ordinary invoice in the second.
        const L debit = second ? L('R', b.kas, 0, 121, 0, QStringLiteral("570900")) : L('L', b.levA, b.aankoop, 121, 0);
        return QVector<L>{{'K', b.klantA, second ? b.factuur : b.voorschot, 0, 100}, {'K', b.klantB, 0, 0, 10}, debit,
                          {'R', b.diversen, 0, 0, 11, "499900"}};
    };
    misc::Entry stored = b.entry(lines());
    const qint32 id = b.saved(stored, c);
    // The account line is last in the list and so has the highest key. Matching it gives the
    // reversal something to dissolve, so a rollback that missed the matching tables would show in
    // their counts.
    const qint64 rLine = c.scalar(QStringLiteral("SELECT MAX(DiversDagboekDetailID) FROM DiversDagboekDetail")).toLong();
    const qint64 match = insert(c, QStringLiteral("INSERT INTO AfpuntenMaster (RekeningenID) VALUES (?)"), {b.diversen});
    c.execute(QStringLiteral("INSERT INTO AfpuntenDetail (AfpuntenMasterID, DiversDagboekDetailID) VALUES (?, ?)"), {match, rLine});
    c.execute(QStringLiteral("UPDATE DiversDagboekDetail SET Openstaand = 0 WHERE DiversDagboekDetailID = ?"), {rLine});
    const QString before = stateOf(c);
    const char* saveSteps[] = {engine::steps::Begin, misc::steps::Master, misc::steps::Undo, engine::steps::Openstaand,
                               engine::steps::Saldo, misc::steps::LijnenWeg, misc::steps::Lijnen, misc::steps::Wachtrekening,
                               misc::steps::Aangifte, misc::steps::UndoWachtrekening, misc::steps::Balans, engine::steps::Commit};
    for (const bool nieuw : {true, false}) {
        for (const char* step : saveSteps) {
            SCOPED_TRACE(std::string(step) + (nieuw ? " new" : " changed"));
            // Number 5 differs from the stored 1, so a header change that survived the rollback
            // would show in the sum of Volgnr.
            misc::Entry e = b.entry(lines(nieuw), 3, QStringLiteral("5"));
            if (!nieuw) {
                e.nieuw = false;
                e.masterID = id;
            }
            engine::faults::Scoped fault(QString::fromLatin1(step));
            const bool passes = nieuw && (QLatin1String(step) == QLatin1String(misc::steps::Undo)
                                          || QLatin1String(step) == QLatin1String(misc::steps::LijnenWeg));
            if (passes) {
                // A new entry reverses nothing: it does not pass these steps.
                const misc::SaveResult r = b.save(e);
                EXPECT_EQ(r.outcome, misc::Outcome::Saved);
                // The new entry did not meet the armed step. A delete does pass the reversal step,
                // so the fault has to be lifted before the clean-up.
                engine::faults::disarm();
                EXPECT_TRUE(b.remove(r.masterID).deleted());
                // Suspense numbers are not given back.
                c.execute(QStringLiteral("UPDATE ParametersBoekhouding SET Nr_wachtrekening = Nr_wachtrekening - 1"));
                // The advance of 10 used one suspense number. With the counter set back by one,
                // saving and deleting must cancel out.
                EXPECT_EQ(stateOf(c), before);
                continue;
            }
            try {
                b.save(e);
                // Reached when the save does not pass a listed step, for instance after a step was
                // renamed or removed.
                ADD_FAILURE() << "no failure";
            } catch (const db::Error& err) {
                // Makes sure that the injected failure came through, and not some other database
                // error that happens to roll back too.
                EXPECT_EQ(err.number(), engine::faults::kInjectedError);
            }
            EXPECT_EQ(stateOf(c), before);
        }
    }
    const char* deleteSteps[] = {engine::steps::Begin, misc::steps::Undo, engine::steps::Openstaand, engine::steps::Saldo,
                                 misc::steps::Verwijderen, misc::steps::UndoWachtrekening, engine::steps::Commit};
    for (const char* step : deleteSteps) {
        SCOPED_TRACE(step);
        engine::faults::Scoped fault(QString::fromLatin1(step));
        EXPECT_THROW(b.remove(id), db::Error);
        EXPECT_EQ(stateOf(c), before);
    }
}

// Two processes saving new entries into one journal at once: no number stored twice, the
// suspense counter and the balances exact.
inline void concurrentSavesKeepNumbersApart(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    constexpr int perChild = 15;
    pid_t kids[2];
    // The children save through a context and leave c alone: a database connection opened before a
    // fork must not be used on both sides of it.
    for (pid_t& k : kids) {
        k = fork();
        ASSERT_GE(k, 0);
        if (k == 0) {
            // The exit status is the child's report, because assertions recorded in a child do not
            // reach the parent. It counts the saves that did not go through, at most 15, and 99
            // stands for an exception.
            int bad = 0;
            try {
                for (int i = 0; i < perChild; ++i) {
                    // Both windows propose the number they saw when "Nieuw" was clicked.
                    misc::Entry e = b.entry({{'K', b.klantB, 0, 0, 1}, {'R', b.diversen, 0, 1, 0, "499900"}}, 3, QStringLiteral("1"));
                    // Equal to volgnr, this marks the number as proposed, so the save may replace
                    // it. Without it the 1 would count as typed and be stored 30 times.
                    e.voorgesteld = QStringLiteral("1");
                    if (b.save(e).outcome != misc::Outcome::Saved)
                        ++bad;
                }
            } catch (...) {
                bad = 99;
            }
            // _exit ends the child without destructors or exit handlers, which would otherwise act
            // on the connection and the test run inherited from the parent.
            _exit(bad);
        }
    }
    for (pid_t k : kids) {
        int status = 0;
        waitpid(k, &status, 0);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    // 30 entries, 30 different numbers and a highest number of 30: the series runs from 1 to 30
    // without a gap.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM DiversDagboekMaster")).toLong(), 2 * perChild);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(DISTINCT Volgnr) FROM DiversDagboekMaster")).toLong(), 2 * perChild);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT MAX(Volgnr) FROM DiversDagboekMaster")).toLong(), 2 * perChild);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Nr_wachtrekening FROM ParametersBoekhouding WHERE ParametersBoekhoudingID = 1")).toLong(),
              2 * perChild);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(DISTINCT Factuurnr) FROM VerkoopboekMaster WHERE DagboekenID = ?"),
                       {b.ids.dagboekenID_DWRK})
                  .toLong(),
              2 * perChild);
    // Each credit of 1 lowers the balance, to -30 in total. If two saves worked from the same old
    // balance, one credit would be lost and the result would end above -30.
    EXPECT_DOUBLE_EQ(num(c, QStringLiteral("SELECT Saldo FROM Klanten WHERE KlantenID = ?"), {b.klantB}), -2.0 * perChild);
}

// The line query gives every kind of stored line its fields; the payment queries agree with it.
inline void lineQueryAndPaymentQueriesAgree(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    misc::Entry e = b.entry({{'K', b.klantA, b.factuur, 0, 100, {}, 0, "klant"}, {'L', b.levA, b.aankoop, 121, 0},
                             {'R', b.kosten, 0, 0, 21, "610900", b.kp, "kosten"}});
    const qint32 id = b.saved(e, c);
    db::Recordset rs = misc::Rs(c, id);
    ASSERT_EQ(rs.recordCount(), 3);
    rs.moveFirst();
    EXPECT_EQ(rs.value(misc::f::Categorie).toString(), QStringLiteral("K"));
    EXPECT_EQ(rs.value(misc::f::ID).toLong(), b.klantA);
    EXPECT_EQ(rs.value(misc::f::Nr).toString(), QStringLiteral("901"));
    // The municipality wins over the residence text stored with the customer, "niet gebruikt". The
    // supplier below has no municipality and shows its own text.
    EXPECT_EQ(rs.value(misc::f::Woonplaats).toString(), QStringLiteral("9000  Gent"));
    EXPECT_EQ(rs.value(misc::f::Soort).toString(), QStringLiteral("F"));
    EXPECT_EQ(rs.value(misc::f::Factuurnr).toString(), QStringLiteral("501"));
    EXPECT_DOUBLE_EQ(rs.value(Credit).toDouble(), 100.0);
    EXPECT_TRUE(misc::emptyOrNull(rs.value(Debet)));
    EXPECT_DOUBLE_EQ(rs.value(misc::f::FactuurBedrag).toDouble(), 121.0);
    EXPECT_FALSE(rs.value(misc::f::Openstaand).toBool());
    EXPECT_EQ(rs.value(misc::f::Info).toString(), QStringLiteral("klant"));
    rs.moveNext();
    EXPECT_EQ(rs.value(misc::f::Categorie).toString(), QStringLiteral("L"));
    EXPECT_EQ(rs.value(misc::f::Woonplaats).toString(), QStringLiteral("Lille"));
    EXPECT_DOUBLE_EQ(rs.value(Debet).toDouble(), 121.0);
    EXPECT_EQ(rs.value(misc::f::InkoopboekMasterID).toLong(), b.aankoop);
    rs.moveNext();
    EXPECT_EQ(rs.value(misc::f::Nr).toString(), QStringLiteral("610900"));
    EXPECT_EQ(rs.value(misc::f::Naam).toString(), QStringLiteral("Kosten test"));
    EXPECT_EQ(rs.value(misc::f::KostenplaatsCode).toString(), QStringLiteral("ABC"));
    EXPECT_TRUE(rs.value(misc::f::Openstaand).toBool());
    EXPECT_LT(rs.value(misc::f::DiversDagboekDetailID).toLong() - 2, 100000);

    // A stored "C" customer line is a payment; a "D" supplier line is a payment.
    EXPECT_DOUBLE_EQ(num(c, QStringLiteral("SELECT SUM(Bedrag) FROM sp_KlantenRekening_Credit WHERE VerkoopboekMasterID = ?"),
                         {b.factuur}),
                     121.0);
    EXPECT_DOUBLE_EQ(num(c, QStringLiteral("SELECT SUM(Bedrag) FROM sp_LeveranciersRekening_Debet WHERE InkoopboekMasterID = ?"),
                         {b.aankoop}),
                     121.0);
    // 21 at the bank plus 100 in this entry. The purchase side counts payments as negative, so 121
    // paid reads as -121, while the query above gives the same line as positive.
    EXPECT_DOUBLE_EQ(core::SumBetalingen_Verkoop(c, qint32(b.factuur), 0), 121.0);
    EXPECT_DOUBLE_EQ(core::SumBetalingen_Inkoop(c, qint32(b.aankoop), 0), -121.0);
    // The default of the stored flag reads as not open on both engines.
    c.execute(QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, Debet_Credit) "
                             "VALUES (?, 'K', 0, 'C')"),
              {id});
    // The insert left Openstaand out, so this reads the column's default. An empty field and a
    // stored false both pass, as either means not open.
    const db::Value dflt = c.scalar(QStringLiteral("SELECT Openstaand FROM DiversDagboekDetail WHERE DiversDagboekDetailID = ?"),
                                    {c.lastInsertId()});
    EXPECT_TRUE(dflt.isNull() || !dflt.toBool());
}

// The save's checks, in order, with their messages.
inline void saveChecks(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    misc::Entry jan = b.entry({{'R', b.diversen, 0, 5, 0, "499900"}, {'R', b.omzet, 0, 0, 5, "700900"}}, 1);
    const qint32 janID = b.saved(jan, c);
    const QVector<L> balanced = {{'R', b.diversen, 0, 100, 0, "499900"}, {'R', b.omzet, 0, 0, 100, "700900"}};
    const QString closedPeriod = QStringLiteral("In een afgesloten periode kunnen enkel nieuwe boekingen gebeuren");
    struct Row {
        const char* name;
        QVector<L> lines;
        // Alters the entry and the row's copy of the context just before the save; an empty
        // function leaves both as built.
        std::function<void(misc::Entry&, engine::DossierContext&)> setup;
        QStringList texts;                  // expected messages; empty: saved
        QStringList titles = {};
    };
    const QVector<Row> rows = {
        {"closed year", balanced, [](misc::Entry&, engine::DossierContext& x) { x.boekjaarAfgesloten = true; },
         {"Het huidig boekjaar is reeds afgesloten"}, {"Opslaan"}},
        {"new entry in a closed month", balanced, [](misc::Entry& e, engine::DossierContext&) { e.datum = "20-01-2024"; }, {}},
        {"changed entry in a closed month", balanced,
         [&](misc::Entry& e, engine::DossierContext&) {
             e.datum = "20-01-2024";
             e.nieuw = false;
             e.masterID = janID;
         },
         {"Deze boekingsmaand is reeds afgesloten", closedPeriod}, {"ActieveBoekmaand", "Opslaan"}},
        {"changed entry moved out of a closed month", balanced,
         [&](misc::Entry& e, engine::DossierContext&) {
             // The date stays at 15 March, an open month, so here it is the stored January that
             // gets the change refused.
             e.nieuw = false;
             e.masterID = janID;
         },
         {"Deze boekingsmaand is reeds afgesloten", closedPeriod}},
        {"month outside the year", balanced, [](misc::Entry& e, engine::DossierContext&) { e.datum = "20-12-2023"; },
         {"Deze boekingsmaand behoort niet tot het huidige boekjaar", closedPeriod}, {"ActiveBoekmaand", "Opslaan"}},
        {"number abc", balanced, [](misc::Entry& e, engine::DossierContext&) { e.volgnr = "abc"; }, {"Volgnr: niet leeg en numerisch"}},
        {"number -1", balanced, [](misc::Entry& e, engine::DossierContext&) { e.volgnr = "-1"; }, {"Volgnr: >= 0"}},
        {"number 0", balanced, [](misc::Entry& e, engine::DossierContext&) { e.volgnr = "0"; }, {}},
        {"impossible date", balanced,
         [](misc::Entry& e, engine::DossierContext&) {
             e.datum = "31-02-2024";
             // With the month given, none has to be derived from the bad date, and the date check
             // is what refuses.
             e.boekmaand = QDate(2024, 2, 1);
         },
         {"Datum uittreksel: geen datumveld"}},
        // No date to take a month from: the date is what the user is told, not a closed period.
        {"no date, no month shown", balanced, [](misc::Entry& e, engine::DossierContext&) { e.datum = ""; },
         {"Datum uittreksel: geen datumveld"}, {"Opslaan"}},
        {"an impossible date, no month shown", balanced, [](misc::Entry& e, engine::DossierContext&) { e.datum = "31-02-2024"; },
         {"Datum uittreksel: geen datumveld"}},
        {"number and date both bad", balanced,
         [](misc::Entry& e, engine::DossierContext&) {
             e.volgnr = "";
             e.datum = "xx";
             e.boekmaand = QDate(2024, 2, 1);
         },
         {"Volgnr: niet leeg en numerisch", "Datum uittreksel: geen datumveld"}},
        {"cost centre missing", {{'R', b.kosten, 0, 10, 0, "610900"}, {'R', b.omzet, 0, 0, 10, "700900", b.kp}},
         [](misc::Entry&, engine::DossierContext& x) { x.kostenplaatsRequired = true; }, {"Vul kostenplaats in"}},
        {"cost centre given, class 4 and customer lines need none",
         {{'R', b.kosten, 0, 10, 0, "610900", b.kp}, {'R', b.diversen, 0, 0, 5, "499900"}, {'K', b.klantB, 0, 0, 5}},
         [](misc::Entry&, engine::DossierContext& x) { x.kostenplaatsRequired = true; }, {}},
        {"unbalanced by 0.01", {{'R', b.diversen, 0, 100.01, 0, "499900"}, {'R', b.omzet, 0, 0, 100, "700900"}}, {},
         {"Totaal debet NIET gelijk aan totaal credit"}, {"Opslaan"}},
        {"100.004 against 100", {{'R', b.diversen, 0, 100.004, 0, "499900"}, {'R', b.omzet, 0, 0, 100, "700900"}}, {}, {}},
        {"debit and credit on one line", {{'R', b.diversen, 0, 100, 50, "499900"}, {'R', b.omzet, 0, 0, 50, "700900"}}, {},
         {" Enkel Debet of Credit mag ingevuld worden"}},
        {"negative amounts", {{'R', b.diversen, 0, -5, 10, "499900"}, {'R', b.omzet, 0, 15, 0, "700900"}}, {},
         {" Enkel Debet of Credit mag ingevuld worden", "Geen negatieve bedragen"}},
        {"an amount on no account", {{'R', 0, 0, 100, 0}, {'R', b.omzet, 0, 0, 100, "700900"}}, {}, {"Niet gedefinieerd"},
         {"Rekeningnummer"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Read afresh for each row, because the entry saved in the closed month cannot be deleted
        // and stays for the rows after it.
        const QString before = stateOf(c);
        misc::Entry e = b.entry(r.lines, 3, QStringLiteral("7"));
        engine::DossierContext ctx = b.context();
        // Calling an empty std::function throws, so rows without a setup are passed over.
        if (r.setup)
            r.setup(e, ctx);
        // Calls SaveEntry directly, since b.save() builds its own context and would ignore what
        // setup changed.
        const misc::SaveResult res = misc::SaveEntry(ctx, e, b.ids);
        QStringList texts, titles;
        for (const auto& m : res.meldingen) {
            texts << m.text;
            titles << m.title;
        }
        EXPECT_EQ(texts, r.texts);
        if (!r.titles.isEmpty()) {
            EXPECT_EQ(titles, r.titles);
        }
        if (r.texts.isEmpty()) {
            EXPECT_EQ(res.outcome, misc::Outcome::Saved);
            ASSERT_TRUE(b.remove(res.masterID).deleted() || QString(r.name).contains("closed month"));
        } else {
            EXPECT_EQ(res.outcome, misc::Outcome::Refused);
            EXPECT_EQ(stateOf(c), before);
        }
    }
    // The unbalanced entry reports its difference for TxtVerschil.
    misc::Entry u = b.entry({{'R', b.diversen, 0, 100.01, 0, "499900"}, {'R', b.omzet, 0, 0, 100, "700900"}});
    const misc::SaveResult ur = b.save(u);
    EXPECT_TRUE(ur.toonVerschil);
    EXPECT_TRUE(ur.focusLijnen);
    EXPECT_EQ(misc::amountText(ur.verschil), QStringLiteral("0.01").replace('.', core::g.gblnDecimaleKomma ? ',' : '.'));
}

// A proposed number is taken afresh in the save; a typed one is kept; a second opening entry
// in the year is refused in any miscellaneous journal.
inline void numbersOfNewEntries(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const QVector<L> lines = {{'R', b.diversen, 0, 1, 0, "499900"}, {'R', b.omzet, 0, 0, 1, "700900"}};
    auto numberOf = [&](qint32 id) {
        return c.scalar(QStringLiteral("SELECT Volgnr FROM DiversDagboekMaster WHERE DiversDagboekMasterID = ?"), {id}).toLong();
    };
    misc::Entry a = b.entry(lines, 3, "1");
    a.voorgesteld = "1";
    misc::Entry second = b.entry(lines, 3, "1");
    // Both entries come with the proposal 1, as from two windows that saw the same list. The first
    // stores 1; the second finds its proposal taken and gets 2.
    second.voorgesteld = "1";
    EXPECT_EQ(numberOf(b.save(a).masterID), 1);
    EXPECT_EQ(numberOf(b.save(second).masterID), 2);
    // voorgesteld stays empty, so the 2 counts as typed and is stored although the journal already
    // has a 2.
    misc::Entry typed = b.entry(lines, 3, "2");
    EXPECT_EQ(numberOf(b.save(typed).masterID), 2);
    misc::Entry opening = b.entry(lines, 3, "0");
    ASSERT_EQ(b.save(opening).outcome, misc::Outcome::Saved);
    misc::Entry other = b.entry(lines, 3, "0");
    // Another journal, same year: number 0 is the opening entry, and one per year is allowed
    // across the miscellaneous journals.
    other.dagboekenID = qint32(b.dd2);
    const misc::SaveResult r = b.save(other);
    EXPECT_EQ(r.outcome, misc::Outcome::Refused);
    EXPECT_EQ(firstText(r), QStringLiteral("Er bestaat al een beginbalans in één van de diverse dagboeken"));
    EXPECT_TRUE(misc::OpeningEntryExists(c, 2024));
    EXPECT_FALSE(misc::OpeningEntryExists(c, 2023));
    // The list proposes the highest number plus 1, the opening entry counting like any other.
    db::Recordset list = misc::EntryList(c, Books::dd, 2024, false);
    // Stored are 1, 2, 2 and 0, so the proposal is 2 + 1 = 3. The refused opening entry left the
    // second journal empty, and its first proposal is 1.
    EXPECT_EQ(misc::ProposedNumber(list), 3);
    EXPECT_EQ(misc::ProposedNumber(misc::EntryList(c, qint32(b.dd2), 2024, false)), 1);
}

// The open flag of a settling line: from the document's other payments and this line; the
// line's own stored row is left out of the miscellaneous payments only.
inline void openFlagOfSettlingLines(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    // A supplier payment of 21 at the bank, stored negative.
    const qint64 fs = c.scalar(QStringLiteral("SELECT FinancieelSubmasterID FROM FinancieelDetail")).toLong();
    // With this -21 the purchase invoice stands as the sales invoice does: 121 with 21 paid, so a
    // debit of 100 completes it.
    c.execute(QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, InkoopboekMasterID, Bedrag) VALUES (?, ?, -21)"),
              {fs, b.aankoop});
    struct Row {
        const char* name;
        L line;
        qint64 storedID;
        bool open;
    };
    // For the invoices, 21 + 100 = 121 is settled and 21 + 90 = 111 is still open. An advance has
    // no document to compare with, so its own amount decides.
    const QVector<Row> rows = {
        {"customer credit 100 completes 21 paid", {'K', b.klantA, b.factuur, 0, 100}, 0, false},
        {"customer credit 90 leaves it open", {'K', b.klantA, b.factuur, 0, 90}, 0, true},
        {"supplier debit 100 completes -21 paid", {'L', b.levA, b.aankoop, 100, 0}, 0, false},
        {"an advance of 0 is not open", {'K', b.klantB, 0, 0, 0}, 0, false},
        {"an advance is open", {'K', b.klantB, 0, 0, 5}, 0, true},
        // A bank line that happens to carry the line's key still counts as a payment.
        {"bank line with the line's key counts", {'K', b.klantA, b.factuur, 0, 100}, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        db::Recordset rs = misc::NewLineSet();
        addLine(rs, r.line);
        rs.moveFirst();
        // addLine() does not fill in the document's total, which the open flag is worked out
        // against.
        if (r.line.doc)
            rs.setValue(misc::f::FactuurBedrag, 121.0);
        // The line takes the key of the 21 bank line. If leaving out the line's own row also
        // reached the bank table, just 100 of 121 would count as paid and the line would come out
        // open.
        if (QString(r.name).startsWith("bank line"))
            rs.setValue(misc::f::DiversDagboekDetailID, db::Value(b.bankLijn));
        rs.update();
        misc::SetOpenstaand(c, rs, 2);
        rs.moveFirst();
        EXPECT_EQ(rs.value(misc::f::Openstaand).toBool(), r.open);
    }
}

// Copying an earlier entry with and without its amounts: new lines, the original payments
// still counting for their documents.
inline void copiedLines(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    misc::Entry e = b.entry({{'K', b.klantA, b.factuur, 0, 100}, {'R', b.kosten, 0, 100, 0, "610900", b.kp, "huur"}});
    const qint32 id = b.saved(e, c);
    for (const bool amounts : {true, false}) {
        SCOPED_TRACE(amounts);
        db::Recordset copy = misc::CopyLines(c, id, amounts);
        ASSERT_EQ(copy.recordCount(), 2);
        EXPECT_EQ(copy.absolutePosition(), 1);
        // A copied line must have no stored key. With the original's key, the original payment
        // would be taken for the line's own row and left out of the payments.
        for (const db::Bookmark bm : copy.bookmarks())
            EXPECT_TRUE(misc::emptyOrNull(copy.valueAt(bm, misc::f::DiversDagboekDetailID)));
        copy.moveLast();
        EXPECT_EQ(copy.value(misc::f::Info).toString(), QStringLiteral("huur"));
        EXPECT_EQ(copy.value(misc::f::KostenplaatsenID).toLong(), b.kp);
        EXPECT_EQ(copy.value(Debet).isNull(), !amounts);
        // The copied customer line is a new payment beside the original's: with its amount it
        // overpays the invoice, without it the invoice stays paid by the original.
        misc::SetOpenstaand(c, copy, 2);
        copy.moveFirst();
        // With the amount, 21 + 100 + 100 = 221 is not 121 and the flag reads open; without it, 21
        // + 100 = 121 and the flag reads closed. An overpaid document is thus open as well.
        EXPECT_EQ(copy.value(misc::f::Openstaand).toBool(), amounts);
    }
}

// The searches of the entry list, the list in picker mode and the journals to switch to.
inline void entryListSearchesAndJournals(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const QVector<L> lines = {{'R', b.diversen, 0, 1, 0, "499900"}, {'R', b.omzet, 0, 0, 1, "700900"}};
    // The number doubles as the month: entries 3, 5 and 9 are dated the 15th of March, May and
    // September.
    for (const int nr : {3, 5, 9}) {
        misc::Entry e = b.entry(lines, nr, QString::number(nr));
        ASSERT_EQ(b.save(e).outcome, misc::Outcome::Saved);
    }
    db::Recordset list = misc::EntryList(c, Books::dd, 2024, false);
    // No entry has number 6, and the search stops at 5. For 1, below the stored numbers, it ends
    // on 9, and for 1 June on the entry of 15 May.
    misc::SearchFromFirst(list, *misc::NumberCriterion("6"));
    EXPECT_EQ(list.value("Volgnr").toLong(), 5);
    misc::SearchFromFirst(list, *misc::NumberCriterion("1"));
    EXPECT_EQ(list.value("Volgnr").toLong(), 9);
    misc::SearchFromFirst(list, *misc::DateCriterion("01062024"));
    EXPECT_EQ(list.value("Volgnr").toLong(), 5);
    // Picker mode: every year, latest date first.
    c.execute(QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) VALUES (3, ?, ?, 40)"),
              {b.maand23, db::Value(QDate(2023, 12, 5))});
    db::Recordset all = misc::EntryList(c, Books::dd, 2024, true);
    // Three entries of 2024 and the one inserted for 2023. That one has the highest number and
    // still comes last, so the order follows the date.
    EXPECT_EQ(all.recordCount(), 4);
    all.moveLast();
    EXPECT_EQ(all.value("Volgnr").toLong(), 40);
    db::Recordset journals = misc::MiscJournals(c);
    QStringList codes;
    for (journals.moveFirst(); !journals.eof(); journals.moveNext())
        codes << journals.value("Code").toString();
    EXPECT_EQ(codes, QStringList({"DD", "DD2"}));
    EXPECT_TRUE(b.ids.complete());
}

// An advance invoice that an entry settles takes the entry's month as its declaration period,
// once, and only while that month is open; the save goes through in every case.
inline void advanceInvoicePeriods(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    auto period = [&](qint64 doc) {
        return c.scalar(QStringLiteral("SELECT AangiftePeriode FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {doc}).toDate();
    };
    const misc::Melding closed{QStringLiteral("Deze boekmaand is reeds afgesloten"), QStringLiteral("Aangifteperiode voorschotfactuur"),
                               misc::Icon::Critical};
    struct Row {
        const char* name;
        qint64 doc;
        int month;                          // of the entry
        QDate before, after;
        QVector<misc::Melding> warnings;
    };
    const QVector<Row> rows = {
        {"advance invoice, open month", b.voorschot, 3, {}, QDate(2024, 3, 1), {}},
        {"advance invoice, a new entry in the blocked month", b.voorschot, 1, {}, {}, {closed}},
        {"advance invoice with a period already", b.voorschot, 4, QDate(2024, 2, 1), QDate(2024, 2, 1), {}},
        {"invoice that is no advance", b.factuur, 3, {}, {}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Three rows use the same advance invoice, so its period is set to what the row needs
        // before the save.
        c.execute(QStringLiteral("UPDATE VerkoopboekMaster SET AangiftePeriode = ? WHERE VerkoopboekMasterID = ?"),
                  {r.before.isValid() ? db::Value(r.before) : db::Value::null(), r.doc});
        misc::Entry e = b.entry({{'K', b.klantA, r.doc, 0, 50}, {'R', b.diversen, 0, 50, 0, "499900"}}, r.month);
        // save() instead of saved(), which would report the expected warning as a failure.
        const misc::SaveResult res = b.save(e);
        ASSERT_EQ(res.outcome, misc::Outcome::Saved);
        EXPECT_EQ(res.meldingen, r.warnings);
        // The period is the first of the entry's month: an entry dated 15-03-2024 gives 1 March
        // 2024.
        EXPECT_EQ(period(r.doc), r.after);
        ASSERT_TRUE(b.remove(res.masterID).deleted() || r.month == 1);
        // The blocked month refuses the delete, so the January entry stays stored. Its lines are
        // removed by SQL instead, or its 50 would still count as a payment in later rows.
        if (r.month == 1)
            c.execute(QStringLiteral("DELETE FROM DiversDagboekDetail WHERE DiversDagboekMasterID = ?"), {res.masterID});
    }
}

// The delete takes each line out of its party's balance: a customer debit lowers it, a
// supplier credit lowers it, a supplier debit raises it; a balance left empty counts as 0.
inline void deleteReversesBalances(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    auto saldo = [&](const char* table, qint64 id) {
        return c.scalar(QStringLiteral("SELECT Saldo FROM %1 WHERE %1ID = ?").arg(QLatin1String(table)), {id});
    };
    // Debits of 100 + 30 equal credits of 50 + 80. The supplier has a line on each side, so one
    // delete must reverse both directions.
    misc::Entry e = b.entry({{'K', b.klantB, 0, 100, 0}, {'L', b.levA, 0, 0, 50}, {'L', b.levA, b.aankoop, 30, 0},
                             {'R', b.diversen, 0, 0, 80, "499900"}});
    const qint32 id = b.saved(e, c);
    EXPECT_DOUBLE_EQ(saldo("Klanten", b.klantB).toDouble(), 100.0);
    // A supplier credit raises the balance and a debit lowers it: -100 + 50 - 30 = -80. The delete
    // goes the other way, -80 - 50 + 30 = -100.
    EXPECT_DOUBLE_EQ(saldo("Leveranciers", b.levA).toDouble(), -80.0);
    // Emptied between the save and the delete: taking out the debit of 100 must then give 0 - 100
    // = -100. In SQL an empty field minus 100 would stay empty, so the delete has to read it as 0.
    c.execute(QStringLiteral("UPDATE Klanten SET Saldo = NULL WHERE KlantenID = ?"), {b.klantB});
    ASSERT_TRUE(b.remove(id).deleted());
    EXPECT_DOUBLE_EQ(saldo("Klanten", b.klantB).toDouble(), -100.0);
    EXPECT_DOUBLE_EQ(saldo("Leveranciers", b.levA).toDouble(), -100.0);
    EXPECT_TRUE(c.scalar(QStringLiteral("SELECT Openstaand FROM InkoopboekMaster WHERE InkoopboekMasterID = ?"), {b.aankoop}).toBool());
}

} // namespace misctest
