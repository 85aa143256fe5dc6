/*
 * Builds the race rules for lines, matchings and payment orders: what to prepare for a round, what
 * two stations do at the same moment, and how the database is judged afterwards. A verdict is a
 * text, and an empty one means that the rule held. Keys made by the setup reach the stations and
 * the verdict through shared pointers, because the builder has returned long before the first
 * round runs. Each rule passes through balancesKept, which measures the balances once when the
 * rule is built and again after a round. The fixture must therefore be complete before that call.
 */
#pragma once
// Two workstations over what journal lines and statements name.
#include "core/Balances.h"
#include "core/PartyBalances.h"
#include "journals/financial/posting/Matching.h"
#include "journals/financial/posting/tests/Books.h"
#include "masterdata/Kostenplaatsen.h"
#include "payments/sepa/Orders.h"
#include "tests/races/Rules.h"

#include <QMap>
#include <cmath>

namespace races {

// Every party's balance and every statement's balances that differ from a recomputation from
// the stored documents and lines (taken back), with the difference. A race's verdict compares
// it with the fixture's own, which sets some balances by hand.
inline QStringList offTheRecomputation(db::Connection& c)
{
    // The letter keeps the four sets apart in one map: customer 3 becomes K3 and supplier 3 L3,
    // while V3 and D3 are the two balances of statement 3. COALESCE makes an empty balance equal
    // to 0, so a recomputation that turns NULL into 0 is no difference.
    static const char* const reads[] = {"SELECT 'K', KlantenID, COALESCE(Saldo, 0) FROM Klanten",
                                        "SELECT 'L', LeveranciersID, COALESCE(Saldo, 0) FROM Leveranciers",
                                        "SELECT 'V', FinancieelMasterID, COALESCE(Vorig_saldo, 0) FROM FinancieelMaster",
                                        "SELECT 'D', FinancieelMasterID, COALESCE(Dagsaldo, 0) FROM FinancieelMaster"};
    auto read = [&c] {
        QMap<QString, double> out;
        for (const char* q : reads)
            for (const QVector<db::Value>& row : c.query(QString::fromLatin1(q)).getRows())
                out.insert(row[0].toString() + row[1].toString(), row[2].toDouble());
        return out;
    };
    const QMap<QString, double> stored = read();
    // The recomputation writes over the stored balances, so it runs in a transaction that is
    // rolled back. The second read has to come before the rollback; after it, the stored values
    // would be compared with themselves and nothing would ever differ.
    c.beginTrans();
    core::RecomputePartyBalances(c);
    for (const QVector<db::Value>& j : c.query(QStringLiteral("SELECT DISTINCT DagboekenID FROM FinancieelMaster")).getRows())
        core::HerrekenSaldi(c, 0, qint32(j[0].toLong()), 2024, 2);
    const QMap<QString, double> recomputed = read();
    c.rollbackTrans();
    QStringList off;
    // QMap walks its keys in sorted order, so the same differences give the same list each time
    // and two lists can be compared with ==. Half a cent of tolerance absorbs rounding of doubles.
    // A stored 121.00 for L3 against a recomputed 0 gives "L3 121.00".
    for (auto it = stored.begin(); it != stored.end(); ++it)
        if (std::abs(it.value() - recomputed.value(it.key())) > 0.005)
            off << it.key() + QStringLiteral(" ") + QString::number(it.value() - recomputed.value(it.key()), 'f', 2);
    return off;
}

// The verdict of `rule`, and after it the balances as far from their recomputation as the
// fixture left them.
inline RaceRule balancesKept(db::Connection& c, RaceRule rule)
{
    // Measured while the rule is built, before a round has run. The later comparison is on
    // equality, so a difference that grows, shrinks or disappears is reported: if the fixture
    // leaves "K1 50.00", then "K1 60.00" fails, and so does an empty list.
    const QStringList fixture = offTheRecomputation(c);
    // The capture copies the old verdict before the new one is assigned, so `held` is the rule's
    // own check and not this lambda calling itself. The connection is held by reference and must
    // outlive the rule.
    rule.broken = [held = rule.broken, fixture, &c](int round, int first, int second) -> std::string {
        // The rule's own complaint goes first, since balances that are off are often just its
        // consequence.
        if (const std::string why = held(round, first, second); !why.empty())
            return why;
        const QStringList now = offTheRecomputation(c);
        return now == fixture ? "" : "balances off their recomputation: " + now.join(QStringLiteral(", ")).toStdString();
    };
    return rule;
}

// A cost centre deleted by its window while another workstation saves a line naming it, on
// each road that writes a line's cost centre.
enum class CostCentreRoad { Bank, Misc, Sales, Purchase };

// The road decides two things only: how a line naming the cost centre is stored, and in which
// table that line stands. The setup, the delete and the verdict are shared by the four roads.
inline RaceRule costCentreOfALine(db::Connection& c, CostCentreRoad road)
{
    // Both stay empty until the switch fills them. A road added to the enum needs a case that sets
    // the two, since calling an empty std::function throws.
    std::function<bool(db::Connection&, qint64 row, int round)> use;
    QString lines;
    switch (road) {
    case CostCentreRoad::Bank: {
        auto b = std::make_shared<banktest::Books>(c);
        lines = QStringLiteral("FinancieelDetail");
        // The same figure goes to the operation and to its single line, 5 in round 0 and 6 in
        // round 1, so they agree and the rounds can be told apart.
        use = [b](db::Connection&, qint64 row, int round) {
            financial::Regel r = b->Rk(b->opzet.r657.id, 5 + round);
            r.kostenplaatsenID = qint32(row);
            const financial::SaveResult s = financial::SaveOperation(b->context(), b->opzet, b->operation(QString::number(5 + round), {r}));
            return storedOrThrown(s, s.saved());
        };
        break;
    }
    case CostCentreRoad::Misc: {
        auto b = std::make_shared<misctest::Books>(c);
        lines = QStringLiteral("DiversDagboekDetail");
        use = [b](db::Connection&, qint64 row, int round) {
            // The two lines carry the same amount in opposite columns, so the entry balances:
            // round 2 books 7 against 7 under number 3. Only the first line names the cost centre.
            const double amount = 5 + round;
            misc::Entry e = b->entry({misctest::L('R', b->kosten, 0, amount, 0, QStringLiteral("610900"), row),
                                      misctest::L('R', b->kas, 0, 0, amount, QStringLiteral("570900"))},
                                     3, QString::number(round + 1));
            const misc::SaveResult s = b->save(e);
            return storedOrThrown(s, s.outcome == misc::Outcome::Saved);
        };
        break;
    }
    case CostCentreRoad::Sales: {
        auto b = std::make_shared<salestest::Books>(c);
        // Made once, while the rule is built. The rounds change a copy, so none of them starts
        // from the cost centre an earlier round put in the line. It relies on invoice() giving at
        // least one line.
        auto doc = std::make_shared<sales::VerkoopDocument>(b->invoice(501));
        b->saved(*doc);
        lines = QStringLiteral("VerkoopboekDetail");
        use = [b, doc](db::Connection&, qint64 row, int) {
            sales::VerkoopDocument d = *doc;
            d.lijnen[0].kostenplaatsenID = qint32(row);
            const sales::SaveResult s = b->save(d);
            return storedOrThrown(s, s.outcome == sales::Outcome::Saved);
        };
        break;
    }
    case CostCentreRoad::Purchase: {
        auto b = std::make_shared<purchasetest::Books>(c);
        auto doc = std::make_shared<purchase::InkoopDocument>(b->invoice(121));
        b->saved(*doc);
        lines = QStringLiteral("InkoopboekDetail");
        use = [b, doc](db::Connection&, qint64 row, int) {
            // A copy here too: the shared document keeps its first state, and only this round's
            // cost centre is written into the line.
            purchase::InkoopDocument d = *doc;
            d.lijnen[0].kostenplaatsenID = qint32(row);
            const purchase::SaveResult s = b->save(d);
            return storedOrThrown(s, s.outcome == purchase::Outcome::Saved);
        };
        break;
    }
    }
    // The key returned by the setup is the `row` that both the delete and the use work on. The
    // delete asks KostenplaatsenInGebruik on its own connection, and a count above 0 means the
    // cost centre is in use.
    const InUse rule{"a cost centre a line names is not deleted", QStringLiteral("Kostenplaatsen"),
                     [lines](db::Connection& t, int round) {
                         // Lines of earlier rounds let go of their cost centres first, so a use
                         // found in this round can only be of this round's row. The table name is
                         // put in with arg() because SQL cannot bind a table name as a parameter.
                         t.execute(QStringLiteral("UPDATE %1 SET KostenplaatsenID = NULL").arg(lines));
                         return t.insertReturningKey(QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) "
                                                                    "VALUES (?, 'Wedloop')"),
                                                     {QStringLiteral("W%1").arg(round)});
                     },
                     codeWindowDelete(QStringLiteral("Kostenplaatsen"),
                                      [](db::Connection& o, qint64 row) { return masterdata::KostenplaatsenInGebruik(o, row) > 0; }),
                     use, kDeletedMeanwhile, usesIn(lines, QStringLiteral("KostenplaatsenID"))};
    // The books and their documents are stored by now, so the baseline taken by balancesKept
    // includes them.
    return balancesKept(c, deletedWhileUsed(c, rule));
}

// A purchase document deleted in its journal while another workstation stores it in a SEPA
// order. The delete looks, inside its transaction, whether an order line names the document:
// a line stored after that look names a document deleted before it.
inline RaceRule paymentOrderOfADocument(db::Connection& c)
{
    // The delete succeeds in both cases, so the two usual answers are reused to tell the verdict
    // what the delete saw: no order line yet, or one already there.
    constexpr int kDeletedFirst = testsupport::kStored;
    constexpr int kDeletedAfterTheOrder = testsupport::kRefused;
    auto b = std::make_shared<purchasetest::Books>(c);
    struct Round {
        qint64 order = 0, doc = 0;
    };
    // Filled by the setup and only read while the stations run, so it needs no lock. Each station
    // copies it before the gate.
    auto now = std::make_shared<Round>();
    return balancesKept(c, {"a SEPA order line never names a document deleted before it",
            [b, now, &c](int round) {
                now->order = c.insertReturningKey(QStringLiteral("INSERT INTO CTGroupHeader (Naam, IBAN, BIC) VALUES ('Wedloop', '', '')"), {},
                                                  QStringLiteral("CTGroupHeaderId"));
                now->doc = c.insertReturningKey(
                    QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, Datum, Bedrag, "
                                   "Soort, DocumentTypesID, Openstaand) VALUES (2, ?, ?, ?, ?, 121, 'F', 1, ?)"),
                    {b->months[2].BoekmaandenID, 900 + round, b->levA, db::Value(QDate(2024, 3, 15)), c.dialect().trueValue()});
                // The document is inserted straight into its table, past the posting code, so its
                // 121 is added to the supplier's balance by hand. The balances agree afterwards
                // only if the delete takes the same 121 off again.
                c.execute(QStringLiteral("UPDATE Leveranciers SET Saldo = COALESCE(Saldo, 0) + 121 WHERE LeveranciersID = ?"), {b->levA});
            },
            [b, now](int station, int round, Gate& atOnce) {
                const Round r = *now;
                if (station == 0) {
                    bool sawLine = false;
                    // This step runs inside the delete and reads through the session's connection,
                    // so it sees what the delete itself sees. Order lines keep the document's key
                    // in GrootboekRekeningId, which is why the verdict searches that column for
                    // now->doc too.
                    const purchase::PostingStep look{"Wedloop", [&sawLine](engine::PostingSession& s, qint32 id) {
                                                         sawLine = count(s.connection(),
                                                                         QStringLiteral("SELECT COUNT(*) FROM CTPaymentInstructionInformation "
                                                                                        "WHERE GrootboekRekeningId = ?"),
                                                                         {id}) > 0;
                                                     }};
                    // The gate comes after all preparation, directly before the raced call; work
                    // placed behind it would pull the two stations apart.
                    atOnce();
                    const sales::DeleteResult d = purchase::DeleteDocument(b->context(), qint32(r.doc), [] { return true; }, {look});
                    // A delete that does not go through ends as 3 instead of either answer; the
                    // verdict notices it by the document still being there.
                    if (!d.deleted())
                        return 3;
                    return sawLine ? kDeletedAfterTheOrder : kDeletedFirst;
                }
                // Filled from the values the setup used, not read back from the database, so the
                // selection is the same whether or not the document has been deleted meanwhile.
                sepa::OpenDocument d;
                d.inkoopboekMasterID = r.doc;
                d.factuurnr = 900 + round;
                d.naam = QStringLiteral("Leverancier A");
                d.soort = QStringLiteral("F");
                d.bedrag = d.saldo = 121;
                atOnce();
                return endOfThrowing(
                    [&] {
                        sepa::StoreSelection(r.order, {d});
                        return true;
                    },
                    kDeletedMeanwhile);
            },
            [now, &c](int, int first, int second) -> std::string {
                const qint64 lines =
                    count(c, QStringLiteral("SELECT COUNT(*) FROM CTPaymentInstructionInformation WHERE GrootboekRekeningId = ?"), {now->doc});
                // The document must be gone whichever station was first. After that the order
                // decides: a stored order needs a delete that saw its line, and exactly 1 line; a
                // refused order needs 0 lines.
                if (count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopboekMaster WHERE InkoopboekMasterID = ?"), {now->doc}) != 0)
                    return "the document was not deleted";
                if (second == testsupport::kStored && first == kDeletedFirst)
                    return "the order stored a line for a document deleted before it";
                return lines == (second == testsupport::kStored ? 1 : 0) ? "" : std::to_string(lines) + " order lines";
            }});
}

// A bank line and a miscellaneous line matched on one workstation while the other deletes one
// of them (the bank operation in even rounds, the entry in odd ones): the matching is refused,
// or it goes with the line and the other line is open again.
inline RaceRule matchingOfALine(db::Connection& c)
{
    auto b = std::make_shared<banktest::Books>(c);
    const misc::JournalIds ids = misc::LookUpJournalIds(c);
    // An operation on another account that no round deletes; the rounds remove only what they made
    // themselves.
    financial::SaveOperation(b->context(), b->opzet, b->operation(QStringLiteral("1"), {b->Rk(b->opzet.r758.id, 1)}));
    struct Round {
        qint32 operation = 0, entry = 0;
        QVector<financial::OpenLine> lines;
    };
    auto now = std::make_shared<Round>();
    return balancesKept(c, {"a matching never names a line deleted",
            [b, ids, now, &c](int round) {
                // The amount identifies the round. Lines that survive earlier rounds stay open on
                // the same account, so round 3 looks for 13 and passes over 10, 11 and 12. These
                // are whole numbers, which a double holds exactly, so == is reliable below.
                const double x = 10 + round;
                now->operation = financial::SaveOperation(b->context(), b->opzet, b->operation(QString::number(x), {b->Rk(b->opzet.r657.id, x)}))
                                     .financieelSubmasterID;
                misc::Entry e;
                e.dagboekenID = misctest::Books::dd;
                e.volgnr = QString::number(round + 1);
                e.datum = QStringLiteral("15-03-2024");
                misctest::addLine(e.lines, misctest::L('R', b->opzet.r657.id, 0, x, 0, QStringLiteral("657000")));
                misctest::addLine(e.lines, misctest::L('R', b->opzet.r580.id, 0, 0, x, QStringLiteral("580000")));
                now->entry = misc::SaveEntry(b->context(), e, ids).masterID;
                now->lines.clear();
                // Read before the race, while both lines still exist. The verdict takes the bank
                // line from position 0 and the miscellaneous line from position 1, so it depends
                // on finding both, in that order.
                for (const financial::OpenLine& l : financial::OpenLines(c, b->opzet.r657.id, 2024))
                    if (std::abs(l.bedrag) == x)
                        now->lines << l;
            },
            [b, ids, now](int station, int round, Gate& atOnce) {
                const Round r = *now;
                if (station == 1) {
                    atOnce();
                    // The request still holds the lines as they were before the race, even if one
                    // has been deleted since; RecordMatching has to find that out itself.
                    const financial::MatchResult m = financial::RecordMatching(b->context(), b->opzet.r657.id, r.lines);
                    QStringList said;
                    for (const financial::Melding& x : m.meldingen)
                        said << x.text;
                    return endOf(m.done, said, QStringLiteral("Intussen verwijderd op een andere werkpost"));
                }
                atOnce();
                if (round % 2 == 0) {
                    financial::DeleteRequest q;
                    q.dagboekenID = b->bank;
                    q.financieelMasterID = b->s1;
                    q.financieelSubmasterID = r.operation;
                    // The month is given by date and by key, and the two must agree: months counts
                    // from 0, so index 2 is March.
                    q.boekmaand = QDate(2024, 3, 1);
                    q.boekmaandenID = b->months[2].BoekmaandenID;
                    q.uittrekselnr = QStringLiteral("1");
                    q.operations = 2;
                    return financial::DeleteOperation(b->context(), b->opzet, q, [] { return true; }).deleted() ? testsupport::kStored : 3;
                }
                return misc::DeleteEntry(b->context(), r.entry, ids, [] { return true; }).deleted() ? testsupport::kStored : 3;
            },
            [now, &c](int, int first, int) -> std::string {
                // The delete must succeed in each round. The matching's own answer is ignored,
                // because refused or undone it has to leave the same state behind.
                if (first != testsupport::kStored)
                    return "the line was not deleted";
                // A row is dangling when neither of its two columns finds a line. An empty column
                // matches nothing, so a row that names one existing line is not counted.
                const qint64 dangling = count(c, QStringLiteral("SELECT COUNT(*) FROM AfpuntenDetail A WHERE NOT EXISTS (SELECT 1 FROM "
                                                                "FinancieelDetail F WHERE F.FinancieelDetailID = A.FinancieelDetailID) "
                                                                "AND NOT EXISTS (SELECT 1 FROM DiversDagboekDetail D "
                                                                "WHERE D.DiversDagboekDetailID = A.DiversDagboekDetailID)"));
                if (dangling > 0)
                    return std::to_string(dangling) + " matched lines name a line that is gone";
                // Each round deletes one of the two lines, so no matching at all may be left, not
                // even one from an earlier round.
                if (count(c, QStringLiteral("SELECT COUNT(*) FROM AfpuntenMaster")) != 0)
                    return "a matching stands without one of its lines";
                // The deleted line finds no row and adds 0, the survivor adds 1 if it is open. A
                // sum of 0 means the survivor is still marked as matched.
                const qint64 open = count(c, QStringLiteral("SELECT COUNT(*) FROM FinancieelDetail WHERE FinancieelDetailID = ? AND ")
                                                 + c.dialect().isTrue(QStringLiteral("Openstaand")),
                                          {now->lines[0].financieelDetailID})
                                    + count(c, QStringLiteral("SELECT COUNT(*) FROM DiversDagboekDetail WHERE DiversDagboekDetailID = ? AND ")
                                                   + c.dialect().isTrue(QStringLiteral("Openstaand")),
                                            {now->lines[1].diversDagboekDetailID});
                return open == 1 ? "" : std::to_string(open) + " of the two lines open";
            }});
}

inline std::vector<Rule> journalLineRules()
{
    // Nothing is built here: a builder runs only when it is called with a connection. The cost
    // centre entries need a lambda to fix the road, since a builder takes the connection alone.
    return {
        {"CostCentreOfABankLine", [](db::Connection& c) { return costCentreOfALine(c, CostCentreRoad::Bank); }},
        {"CostCentreOfAMiscellaneousLine", [](db::Connection& c) { return costCentreOfALine(c, CostCentreRoad::Misc); }},
        {"CostCentreOfASalesLine", [](db::Connection& c) { return costCentreOfALine(c, CostCentreRoad::Sales); }},
        {"CostCentreOfAPurchaseLine", [](db::Connection& c) { return costCentreOfALine(c, CostCentreRoad::Purchase); }},
        {"PaymentOrderOfADocument", paymentOrderOfADocument},
        {"MatchingOfALine", matchingOfALine},
    };
}

} // namespace races
