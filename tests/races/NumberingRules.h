/*
 * Builds the rules of a two-workstation race test, each a name with three steps: a set-up for the
 * round, the work of station 0 and station 1, and a check of what the database holds afterwards.
 * The work gets its input ready as far as it can, passes the gate and then posts, ending as stored
 * or refused. The check gets both ends and returns what is wrong, or nothing when the round held.
 * Steps share state through shared pointers copied into the lambdas, while the connection is
 * captured by reference and must outlive the rule. numberingRules gathers the builders under their
 * names.
 */
#pragma once
// Two workstations over the numbers and counters the postings take, and over paid documents
// deleted while a payment of them is booked.
#include "tests/races/Rules.h"

#include "exchange/tests/Cases.h"
#include "journals/financial/posting/Posting.h"
#include "journals/purchase/Posting.h"
#include "journals/receipts/Posting.h"
#include "parties/openitems/OpeningItems.h"
#include "journals/financial/posting/tests/Books.h"
#include "tests/support/OlderDossier.h"
#include "tests/support/PostingYear.h"

#include <QThread>

namespace races {

// A workstation's end when nothing may refuse it: stored, or what it threw.
inline int storedUnlessThrown(const std::function<void()>& work)
{
    // Just db::Error is turned into an end; another kind of exception leaves the function. The
    // reason goes to stderr, because the returned number can't carry it and the check would report
    // no more than that a workstation failed.
    try {
        work();
        return testsupport::kStored;
    } catch (const db::Error& e) {
        fprintf(stderr, "threw: %s\n", qPrintable(e.description()));
        return 3;
    }
}

// ---- Reminder counters -------------------------------------------------------------------

const QString kCounterChanged = QStringLiteral("De teller van een document werd intussen gewijzigd");

// Filled once by reminderBooks and then only read, so both stations can share it; a and b are the
// keys of the two invoices.
struct ReminderBooks {
    QVector<core::BoekmaandRij> months;
    qint64 a = 0, b = 0;
};

// Two open invoices whose counters each round starts at 1.
inline std::shared_ptr<ReminderBooks> reminderBooks(db::Connection& c)
{
    auto r = std::make_shared<ReminderBooks>();
    // The posting year and both invoices are made once for the rule, not once a round; the rounds
    // only put the counters back. The months count from zero, so months[2] goes with the March
    // date below.
    r->months = testsupport::addPostingYear(c).months;
    const qint64 klant = c.insertReturningKey(QStringLiteral("INSERT INTO Klanten (Refnr, Naam) VALUES (7800, 'Wedloop')"));
    // The two invoices differ in their number alone. The open flag is bound through the dialect,
    // since databases don't agree on how a true value is stored.
    auto doc = [&](int nr) {
        return c.insertReturningKey(QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, "
                                                   "DocumentTypesID, Datum, Bedrag, Soort, Openstaand) VALUES (1, ?, ?, ?, 1, ?, 121, 'F', ?)"),
                                    {r->months[2].BoekmaandenID, nr, klant, db::Value(QDate(2024, 3, 5)), c.dialect().trueValue()});
    };
    r->a = doc(81);
    r->b = doc(82);
    return r;
}

inline qint64 counterOf(db::Connection& c, qint64 doc)
{
    // count is used here to fetch a stored value, not a number of rows: the key picks one invoice
    // and the single number that comes back is its counter.
    return count(c, QStringLiteral("SELECT StatusHerinneringsbrief FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {doc});
}

// Two reminder runs that read the same counters raise them at one moment: one run raises both
// once, the other is refused and raises neither.
inline RaceRule remindersRaisedOnce(db::Connection& c)
{
    auto r = reminderBooks(c);
    // The set-up has no WHERE and so resets each row of the table. It undoes the round before,
    // which left both counters at 2, and makes the reading of 1 that the stations pass true again.
    return {"the reminder counters raised once by two runs",
            [r, &c](int) { c.execute(QStringLiteral("UPDATE VerkoopboekMaster SET StatusHerinneringsbrief = 1")); },
            [r](int, int, Gate& atOnce) {
                // Each station makes its own context before the gate, so the time this takes
                // doesn't pull the two runs apart.
                const engine::DossierContext ctx = testsupport::postingContext(r->months);
                atOnce();
                return endOfThrowing(
                    [&] {
                        // Each pair is an invoice and the counter as the run read it. Both
                        // stations pass 1, so once one run has stored 2 the other's reading is out
                        // of date, and the whole run must be refused, not just one invoice.
                        correspondence::raiseCounters(ctx, {{r->a, 1}, {r->b, 1}});
                        return true;
                    },
                    kCounterChanged);
            },
            [r, &c](int, int first, int second) -> std::string {
                const qint64 a = counterOf(c, r->a), b = counterOf(c, r->b);
                // From 1, a single run gives 2 and 2. If both runs had counted, a counter would
                // stand at 3; a run stored by half would leave 2 and 1. The rows are looked at
                // before the ends, so a wrong counter is reported even when the ends look right.
                if (a != 2 || b != 2)
                    return "counters " + std::to_string(a) + " and " + std::to_string(b) + " after one run";
                return testsupport::oneStoredOneRefused(first, second);
            }};
}

// A run raises both counters while the status window stores a counter it typed over the same
// reading: the run's counters stand, or the typed one with the other left as it was.
inline RaceRule reminderCounterTypedBesideARun(db::Connection& c)
{
    auto r = reminderBooks(c);
    return {"a reminder counter typed while a run raises it",
            [r, &c](int) { c.execute(QStringLiteral("UPDATE VerkoopboekMaster SET StatusHerinneringsbrief = 1")); },
            [r](int station, int, Gate& atOnce) {
                const engine::DossierContext ctx = testsupport::postingContext(r->months);
                atOnce();
                return endOfThrowing(
                    [&] {
                        // Station 0 raises both counters and station 1 types 3 over the reading 1
                        // of the second invoice only. They meet on that one row, which leaves the
                        // first invoice to show whether a refused run took its other raise back.
                        if (station == 0)
                            correspondence::raiseCounters(ctx, {{r->a, 1}, {r->b, 1}});
                        else
                            correspondence::saveCounters(ctx, {{r->b, db::Value(qint64(1)), 3}});
                        return true;
                    },
                    kCounterChanged);
            },
            [r, &c](int, int first, int second) -> std::string {
                // This comes first because the next step takes the winner from the first end
                // alone, which is only sound once exactly one station is known to have stored.
                if (const std::string why = testsupport::oneStoredOneRefused(first, second); !why.empty())
                    return why;
                const qint64 a = counterOf(c, r->a), b = counterOf(c, r->b);
                const bool run = first == testsupport::kStored;
                // If the run won, the counters are 2 and 2; if the typed one won, they are 1 and
                // 3. A result of 2 and 3 fails both ways: the run would have kept its raise of the
                // first invoice although the second was refused.
                if (run ? (a == 2 && b == 2) : (a == 1 && b == 3))
                    return {};
                return std::string(run ? "the run" : "the typed counter") + " stored, counters " + std::to_string(a) + " and "
                    + std::to_string(b);
            }};
}

// ---- Numbers of the miscellaneous and bank journals --------------------------------------

// Two new entries of one journal saved with the number "Nieuw" proposed to both: each gets a
// number of its own, the next ones after the stored entries.
inline RaceRule proposedMiscNumber(db::Connection& c)
{
    auto b = std::make_shared<misctest::Books>(c);
    return {"the proposed miscellaneous number taken once",
            [b, &c](int round) {
                // Detail rows go before the entries they belong to, so that a relation between the
                // tables can't stop the delete. Emptying both tables lets the check compare the
                // full list of numbers.
                c.execute(QStringLiteral("DELETE FROM DiversDagboekDetail"));
                c.execute(QStringLiteral("DELETE FROM DiversDagboekMaster"));
                // One stored entry fixes the next number: in round 0 it holds 4, so both stations
                // propose 5, and the numbers must end as 4, 5 and 6.
                c.execute(QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) VALUES (?, ?, ?, ?)"),
                          {misctest::Books::dd, b->months[2].BoekmaandenID, db::Value(QDate(2024, 3, 2)), 4 + round});
            },
            [b](int station, int round, Gate& atOnce) {
                // The amount differs by station and round, for instance 120 and 121 in round 2, so
                // the two entries are never the same posting twice.
                const double amount = 100 + 10 * round + station;
                misc::Entry e = b->entry({misctest::L('R', b->kosten, 0, amount, 0, QStringLiteral("610900")),
                                          misctest::L('R', b->omzet, 0, 0, amount, QStringLiteral("700900"))},
                                         3, QString::number(5 + round));
                // Number and proposal are made equal, which marks the number as proposed and not
                // typed. That is what allows the save to move on to the next free number instead
                // of refusing a taken one.
                e.voorgesteld = e.volgnr;
                atOnce();
                const misc::SaveResult r = b->save(e);
                if (r.outcome == misc::Outcome::Saved)
                    return testsupport::kStored;
                // No refusal is expected here, so its texts are printed and the end is one that
                // the check doesn't accept.
                fprintf(stderr, "refused: %s\n", qPrintable(texts(r).join(QStringLiteral(" / "))));
                return 3;
            },
            [&c](int round, int first, int second) -> std::string {
                if (first != testsupport::kStored || second != testsupport::kStored)
                    return "a save was refused";
                QList<qint64> numbers;
                for (const auto& row : c.query(QStringLiteral("SELECT Volgnr FROM DiversDagboekMaster WHERE DagboekenID = ? "
                                                              "ORDER BY Volgnr"),
                                               {misctest::Books::dd})
                                           .getRows())
                    numbers << row[0].toLong();
                // The list is sorted by the query and compared whole. In round 0 a number given
                // twice would show as 4, 5, 5 and a skipped one as 4, 5, 7; both fail.
                if (numbers == QList<qint64>{4 + round, 5 + round, 6 + round})
                    return {};
                QStringList shown;
                for (const qint64 n : numbers)
                    shown << QString::number(n);
                return "numbers " + shown.join(QStringLiteral(", ")).toStdString();
            }};
}

// A bank journal's opening balance given on two workstations at one moment: one statement 0,
// holding one of the two balances.
inline RaceRule openingBalanceOnce(db::Connection& c)
{
    const QVector<core::BoekmaandRij> months = testsupport::addPostingYear(c).months;
    const qint32 bank = qint32(c.insertReturningKey(QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving, RekeningenID) "
                                                                   "VALUES ('BNK9', 'Wedloop', 18)")));
    // Each station has its own balance, 310 and 311 in round 1, so the check can tell whose was
    // kept. These are whole numbers, which a double holds exactly, so the check may compare them
    // without a tolerance.
    auto amount = [](int station, int round) { return 300.0 + 10 * round + station; };
    return {"statement 0 of a bank journal once",
            [bank, &c](int) { c.execute(QStringLiteral("DELETE FROM FinancieelMaster WHERE DagboekenID = ?"), {bank}); },
            [months, bank, amount](int station, int round, Gate& atOnce) {
                const engine::DossierContext ctx = testsupport::postingContext(months);
                atOnce();
                // Both stations must end as stored: the later one has to get along with the
                // statement the earlier one made, not fail on it.
                return storedUnlessThrown(
                    [&] { financial::SaveBeginsaldo(ctx, bank, months[0].BoekmaandenID, QDate(2024, 1, 1), amount(station, round)); });
            },
            [bank, amount, &c](int round, int first, int second) -> std::string {
                if (first != testsupport::kStored || second != testsupport::kStored)
                    return "a workstation failed";
                const auto rows = c.query(QStringLiteral("SELECT Uittrekselnr, Dagsaldo, Vorig_saldo FROM FinancieelMaster WHERE DagboekenID = ?"),
                                          {bank})
                                      .getRows();
                // Two rows would mean that both stations made a statement 0, and none that neither
                // balance was kept.
                if (rows.size() != 1)
                    return std::to_string(rows.size()) + " statements";
                const double saldo = rows[0][1].toDouble();
                // The closing and previous balance must be equal and match one station's amount in
                // full. In round 1, 310 beside 311 would be a mix of the two saves and fails.
                if (rows[0][0].toLong() != 0 || rows[0][2].toDouble() != saldo || (saldo != amount(0, round) && saldo != amount(1, round)))
                    return "statement " + rows[0][0].toString().toStdString() + " holds " + std::to_string(saldo);
                return {};
            }};
}

// ---- The import's invoice numbers -----------------------------------------------------------

// The import books an invoice of journal VD while another workstation saves a sales invoice of
// that number: one invoice of the number, the other refused in its own words.
inline RaceRule importedInvoiceNumberBesideASale(db::Connection& c)
{
    auto b = std::make_shared<salestest::Books>(c);
    auto folder = std::make_shared<testsupport::TempFolder>();
    // Each round has a number of its own, 501, 502 and so on. Nothing deletes the invoices of
    // earlier rounds, so a repeated number would be refused before any race took place.
    auto number = [](int round) { return 501 + round; };
    return {"an invoice number of the import and of a sales save once",
            [folder, number](int round) {
                const QString nr = QString::number(number(round));
                // The file is written anew for the round with the same number the sale will use.
                // Its amounts agree: 100.00 and 21.00 on the second line make the 121.00 of the
                // first, so the number is what the import should stumble over.
                exchangetest::writeFile(folder->file(QStringLiteral("fmuta6.csv")),
                                        exchangetest::line({{1, "0"}, {2, "V"}, {6, nr}, {7, "x"}, {8, "150324"}, {10, "901"},
                                                            {13, "121.00"}, {19, "140424"}},
                                                           30)
                                            + exchangetest::line({{1, "1"}, {2, "V"}, {9, "700000"}, {13, "100.00"}, {21, "3"}, {22, "21.00"}},
                                                                 30));
            },
            [b, folder, number](int station, int round, Gate& atOnce) {
                // Station 1 saves the sale and station 0 runs the import. The invoice is built
                // before the gate, and the wait after it grows from nothing in round 0 to 10 ms in
                // round 5.
                if (station == 1) {
                    const sales::VerkoopDocument d = b->invoice(number(round));
                    atOnce();
                    // A little later each round, so that some rounds meet the import inside its session.
                    QThread::msleep(2 * round);
                    return endOfThrowing(
                        [&] {
                            // The save reports a refusal in its result, while endOfThrowing looks
                            // at what was thrown; storedOrThrown bridges the two, so the refusal's
                            // text can be compared with the expected one.
                            const sales::SaveResult r = b->save(d);
                            return storedOrThrown(r, r.outcome == sales::Outcome::Saved);
                        },
                        QStringLiteral("Factuurnr %1 bestaat reeds in dit dagboek in boekjaar 2024").arg(number(round)));
                }
                exchange::ImportSettings s;
                s.folder = folder->path();
                // One log a round, because a refused import is judged by the text of its log and a
                // line of an earlier round must not be taken for this one's.
                const QString log = folder->file(QStringLiteral("ronde%1.log").arg(round));
                atOnce();
                if (exchange::ImportVerkoopfacturenFromOrvex(b->context(), s, log, QDate(2024, 6, 1)).committed)
                    return testsupport::kStored;
                // The import words its refusal differently from the sales save, so each station is
                // held to its own message with the round's number in it.
                return endOf(false, {exchangetest::readText(log)},
                             QStringLiteral("Factuurnr %1 bestaat al in het verkoopdagboek \"VD\" van 2024").arg(number(round)));
            },
            [number, &c](int round, int first, int second) -> std::string {
                const qint64 n = count(c, QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster WHERE DagboekenID = 1 AND Factuurnr = ?"),
                                       {number(round)});
                // The rows decide first: two invoices mean the number was given twice, none that
                // each station gave way to the other.
                if (n != 1)
                    return std::to_string(n) + " invoices of the number";
                return testsupport::oneStoredOneRefused(first, second);
            }};
}

// ---- Paid documents deleted ----------------------------------------------------------------

const QString kInUse = QStringLiteral("In gebruik: kan niet verwijderd worden");

// A delete's end from what it said: refused only in the rule's words.
template <class Result>
int deleteEnd(const Result& r)
{
    // A template because the sales, purchase and opening item deletes return their own result
    // types; each needs only deleted() and a list of meldingen with a text.
    if (r.deleted())
        return testsupport::kStored;
    QStringList said;
    for (const auto& m : r.meldingen)
        said << m.text;
    return endOf(false, said, kInUse);
}

// A document deleted on workstation 0 while workstation 1 books a payment of it: the document
// stays with its payment, or it is gone and no payment names it.
struct PaidDelete {
    // The struct is copied into the lambdas but these two pointers are not followed, so they must
    // point at string literals or other text that outlives the rule.
    const char* name;
    // Read only when the rule is built with relationMade false.
    const char* relation;                                                      // dropped for the dossier before it
    QString table;                                                              // the document's table; its key is table + "ID"
    std::function<qint32(banktest::Books&, db::Connection&, int round)> prepare;  // the document
    std::function<int(banktest::Books&, qint32 doc, const std::function<void()>& atOnce)> remove;   // calls atOnce itself
    std::function<bool(banktest::Books&, qint32 doc, int round)> pay;             // throws when refused
    QString refused;                                                            // what the payment's refusal says
};

// Turns one PaidDelete into a rule. With relationMade false the relation is dropped from the
// dossier first, so the database can't refuse through it and the posting code has to keep document
// and payment together by itself.
inline RaceRule paidDocumentDeleted(db::Connection& c, const PaidDelete& p, bool relationMade)
{
    if (!relationMade)
        testsupport::dropRelation(c, QString::fromLatin1(p.relation));
    auto b = std::make_shared<banktest::Books>(c);
    // A shared cell, since the document's key is only known once the round's set-up has run. The
    // set-up writes it; both stations and the check then read the same key through their copies of
    // the pointer.
    auto doc = std::make_shared<qint32>(0);
    const std::string name = std::string(p.name) + (relationMade ? "" : ", before its relation");
    return {name,
            [p, b, doc, &c](int round) { *doc = p.prepare(*b, c, round); },
            [p, b, doc](int station, int round, Gate& atOnce) {
                // The delete gets the gate as a callback and passes it where its own work calls
                // for it. The pause sits in that callback, so in round 3 the delete goes on 1200
                // microseconds after the gate.
                if (station == 0)
                    return p.remove(*b, *doc, [&atOnce, round] {
                        atOnce();
                        // A little later each round, so that some rounds meet the payment inside its session.
                        QThread::usleep(400 * round);
                    });
                atOnce();
                return endOfThrowing([&] { return p.pay(*b, *doc, round); }, p.refused);
            },
            [p, doc, &c](int, int first, int second) -> std::string {
                // The key has the same name in the document's table and in both detail tables:
                // VerkoopboekMaster gives VerkoopboekMasterID, which finds the document as well as
                // its payments.
                const QString key = p.table + QStringLiteral("ID");
                const bool there = count(c, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(p.table, key), {*doc}) > 0;
                // Both detail tables are counted, so one check serves payments by bank and by
                // miscellaneous entry.
                const qint64 payments = count(c, QStringLiteral("SELECT COUNT(*) FROM FinancieelDetail WHERE %1 = ?").arg(key), {*doc})
                    + count(c, QStringLiteral("SELECT COUNT(*) FROM DiversDagboekDetail WHERE %1 = ?").arg(key), {*doc});
                if (!there && payments > 0)
                    return "deleted with " + std::to_string(payments) + " payments stored";
                // The document must still be there exactly when the delete was refused. This
                // catches a delete that reports success but leaves the row, and one that reports a
                // refusal after removing it.
                if (there != (first == testsupport::kRefused))
                    return there ? "the delete was told it deleted" : "the delete was refused and the document is gone";
                return testsupport::oneStoredOneRefused(first, second);
            }};
}

// The delete of a journal window: its question is answered as both workstations go.
inline std::function<int(banktest::Books&, qint32, const std::function<void()>&)> windowDelete(bool sales)
{
    return [sales](banktest::Books& b, qint32 doc, const std::function<void()>& atOnce) {
        // The answer is always yes. Passing the gate inside the question means that whatever the
        // delete read before asking may be out of date when it goes on, as with a user who takes
        // time to answer.
        const auto confirm = [&] {
            atOnce();
            return true;
        };
        // The bool named sales doesn't hide the namespace: a name followed by :: is looked up
        // among namespaces and types only.
        return deleteEnd(sales ? sales::DeleteDocument(b.context(), doc, confirm)
                               : purchase::DeleteDocument(b.context(), doc, confirm, {}));
    };
}

inline bool bankPays(banktest::Books& b, const financial::Regel& line)
{
    // The operation's total is the line's own amount written with two decimals, 60.5 as 60.50, so
    // this single line accounts for all of it.
    const financial::SaveResult r =
        financial::SaveOperation(b.context(), b.opzet, b.operation(QString::number(line.bedrag, 'f', 2), {line}));
    return storedOrThrown(r, r.saved());
}

// All the payments here, by bank or by miscellaneous entry, must be refused with this text when
// the delete came first.
const QString kDocumentGone = QStringLiteral("bestaat niet meer");

// An open invoice of March, as its journal stored it.
inline qint32 openInvoice(banktest::Books& b, db::Connection& t, bool sales, int nr, double bedrag)
{
    // One statement serves both journals: the flag picks the table, the party column, the journal
    // key and the party together. These four choices must stay in step, or an invoice would land
    // in one table with the other's party.
    return qint32(t.insertReturningKey(
        QStringLiteral("INSERT INTO %1 (DagboekenID, BoekmaandenID, Factuurnr, %2, Datum, Bedrag, Soort, DocumentTypesID, Openstaand) "
                       "VALUES (?, ?, ?, ?, ?, ?, 'F', 1, ?)")
            .arg(sales ? QStringLiteral("VerkoopboekMaster") : QStringLiteral("InkoopboekMaster"),
                 sales ? QStringLiteral("KlantenID") : QStringLiteral("LeveranciersID")),
        {sales ? 1 : 2, b.months[2].BoekmaandenID, nr, sales ? b.klant : b.leverancier, db::Value(QDate(2024, 3, 5)), bedrag,
         t.dialect().trueValue()}));
}

inline RaceRule paidSalesInvoiceDeleted(db::Connection& c)
{
    // The amount is worked out twice, in the set-up and in the payment, and the two must stay
    // equal: round 2 makes invoice 103 of 62.50 and pays 62.50. The number changes each round
    // because a document whose delete was refused stays behind.
    return paidDocumentDeleted(
        c, {"a sales invoice deleted while the bank pays it", "", QStringLiteral("VerkoopboekMaster"),
            [](banktest::Books& b, db::Connection& t, int round) { return openInvoice(b, t, true, 101 + round, 60.5 + round); },
            windowDelete(true), [](banktest::Books& b, qint32 doc, int round) { return bankPays(b, b.K(doc, 60.5 + round, false)); },
            kDocumentGone},
        true);
}

inline RaceRule paidPurchaseInvoiceDeleted(db::Connection& c, bool relationMade)
{
    return paidDocumentDeleted(
        c, {"a purchase invoice deleted while the bank pays it", "InkoopboekMasterFinancieelDetail", QStringLiteral("InkoopboekMaster"),
            [](banktest::Books& b, db::Connection& t, int round) { return openInvoice(b, t, false, 201 + round, 70.5 + round); },
            windowDelete(false), [](banktest::Books& b, qint32 doc, int round) { return bankPays(b, b.L(doc, 70.5 + round, false)); },
            kDocumentGone},
        relationMade);
}

// A customer's opening item deleted in its window while the bank pays it.
inline RaceRule paidOpeningItemDeleted(db::Connection& c)
{
    using namespace parties::openitems;
    return paidDocumentDeleted(
        c, {"a customer's opening item deleted while the bank pays it", "", QStringLiteral("VerkoopboekMaster"),
            [](banktest::Books& b, db::Connection& t, int round) {
                // The window's entry takes text, so the amount is formatted here while the payment
                // below uses the number. Round 1 saves item 302 with 81.50 and pays 81.5.
                const OpeningEntry e{QString::number(301 + round), QString::number(80.5 + round, 'f', 2), QStringLiteral("15-01-2024"),
                                     QString::number(b.klant), QStringLiteral("F"), QString()};
                const OpeningSaveResult r = SaveOpeningItem(b.context(), Kind::Klant, ReadOpeningSetup(t, Kind::Klant).setup, e, 0);
                // A failed expectation is recorded but doesn't stop the round.
                EXPECT_EQ(r.outcome, sales::Outcome::Saved);
                return r.key;
            },
            [](banktest::Books& b, qint32 doc, const std::function<void()>& atOnce) {
                // The station opens its own connection instead of sharing the one of the set-up
                // and check, and reads the opening setup before the gate, which is only passed in
                // the question.
                db::Connection own = core::OpenDossier();
                const OpeningSetup setup = ReadOpeningSetup(own, Kind::Klant).setup;
                return deleteEnd(DeleteOpeningItem(b.context(), Kind::Klant, setup, doc, [&] {
                    atOnce();
                    return true;
                }));
            },
            [](banktest::Books& b, qint32 doc, int round) { return bankPays(b, b.K(doc, 80.5 + round, false)); }, kDocumentGone},
        true);
}

// A day's receipts deleted while a miscellaneous entry pays it.
inline RaceRule paidReceiptsDayDeleted(db::Connection& c, bool relationMade)
{
    return paidDocumentDeleted(
        c, {"a day's receipts deleted while a miscellaneous entry pays it", "VerkoopboekMasterDiversDagboekDetail",
            QStringLiteral("VerkoopboekMaster"),
            [](banktest::Books& b, db::Connection& t, int round) {
                const receipts::Journal j = receipts::FindJournal(t);
                // Each round takes the next day of March, starting at the 1st, because the day
                // also gives the document its number. Round 30 is the last with a valid date; the
                // month stored beside it is March as well.
                const QDate day(2024, 3, 1 + round);
                return qint32(t.insertReturningKey(
                    QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, DocumentTypesID, "
                                   "Datum, Bedrag, Soort, Openstaand) VALUES (?, ?, ?, ?, ?, ?, ?, 'F', ?)"),
                    {j.dagboekenID, b.months[2].BoekmaandenID, receipts::DayNumber(day), j.klantenID, j.documentTypesID_F,
                     db::Value(day), 40.0 + round, t.dialect().trueValue()}));
            },
            [](banktest::Books& b, qint32 doc, const std::function<void()>& atOnce) {
                db::Connection own = core::OpenDossier();
                const receipts::Journal j = receipts::FindJournal(own);
                // This delete asks no question, so the gate is passed directly before it, once the
                // journal has been looked up.
                atOnce();
                // DeleteDay reports a refusal by throwing, and with its own text, so its end isn't
                // taken through deleteEnd.
                return endOfThrowing(
                    [&] {
                        receipts::DeleteDay(b.context(), j, doc);
                        return true;
                    },
                    receipts::kBetaald);
            },
            [](banktest::Books& b, qint32 doc, int round) {
                // The payment runs after the gate, so opening this connection and finding the
                // journal are part of the race and put its save a little later.
                db::Connection own = core::OpenDossier();
                const qint32 klant = receipts::FindJournal(own).klantenID;
                const double amount = 40.0 + round;
                misc::Entry e;
                e.dagboekenID = misctest::Books::dd;
                // Entries of rounds that the payment won are kept, so the number rises with the
                // round to stay free.
                e.volgnr = QString::number(round + 1);
                e.datum = QStringLiteral("15-03-2024");
                // The first line names the document being deleted; the second carries the same
                // amount on the opposite side, so the entry balances.
                misctest::addLine(e.lines, misctest::L('K', klant, doc, 0, amount));
                misctest::addLine(e.lines, misctest::L('R', 18, 0, amount, 0, QStringLiteral("550000")));
                const misc::SaveResult r = misc::SaveEntry(b.context(), e, misc::LookUpJournalIds(own));
                return storedOrThrown(r, r.outcome == misc::Outcome::Saved);
            },
            kDocumentGone},
        relationMade);
}

// The builders run only when called with a connection, and some change the dossier itself, by
// dropping a relation or adding a posting year. Those that need a second argument are wrapped in a
// lambda, which gives the purchase invoice and the day's receipts one rule with their relation and
// one without.
inline std::vector<Rule> numberingRules()
{
    return {
        {"ReminderCountersRaisedOnce", remindersRaisedOnce},
        {"ReminderCounterTypedBesideARun", reminderCounterTypedBesideARun},
        {"ProposedMiscellaneousNumber", proposedMiscNumber},
        {"OpeningBalanceOnce", openingBalanceOnce},
        {"ImportedInvoiceNumberBesideASale", importedInvoiceNumberBesideASale},
        {"PaidSalesInvoiceDeleted", paidSalesInvoiceDeleted},
        {"PaidPurchaseInvoiceDeleted", [](db::Connection& c) { return paidPurchaseInvoiceDeleted(c, true); }},
        {"PaidPurchaseInvoiceDeletedBeforeItsRelation", [](db::Connection& c) { return paidPurchaseInvoiceDeleted(c, false); }},
        {"PaidOpeningItemDeleted", paidOpeningItemDeleted},
        {"PaidReceiptsDayDeleted", [](db::Connection& c) { return paidReceiptsDayDeleted(c, true); }},
        {"PaidReceiptsDayDeletedBeforeItsRelation", [](db::Connection& c) { return paidReceiptsDayDeleted(c, false); }},
    };
}

} // namespace races
