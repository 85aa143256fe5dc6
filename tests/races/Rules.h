/*
 * Sets up races between two workstations on one dossier and judges after each round whether the
 * stored data still obeys a rule. Each maker returns a RaceRule: a name, a preparation given the
 * round, a workstation's part given its station (0 or 1), and a check whose empty text means the
 * rule held. A workstation calls the gate just before the work that has to meet the other's.
 * Makers that set a delete against a use end in deletedWhileUsed, and rules() lists the makers by
 * id. Lambdas that keep the maker's connection hold it by reference, so it must outlive the rule.
 */
#pragma once
// The rules over several rows that two workstations saving at one moment could break, each with
// what the test prepares, what each workstation does and how a round that broke it shows.
#include "articles/ArtikelStore.h"
#include "articles/CodeTables.h"
#include "articles/QuantumRijen.h"
#include "core/Connections.h"
#include "core/posting/Session.h"
#include "correspondence/letters/Letters.h"
#include "correspondence/reminders/Reminders.h"
#include "journals/misc/posting/Posting.h"
#include "journals/misc/posting/tests/Books.h"
#include "journals/purchase/tests/Books.h"
#include "journals/sales/Intrastat.h"
#include "journals/sales/JournalChoice.h"
#include "journals/sales/tests/Books.h"
#include "masterdata/BTW.h"
#include "masterdata/FrmRekeningSubgroepen.h"
#include "masterdata/Gemeenten.h"
#include "masterdata/Landen.h"
#include "masterdata/Rekeningen.h"
#include "parties/Registers.h"
#include "parties/customers/Facturatie.h"
#include "platform/db/Connection.h"
#include "platform/db/RowLock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedResponder.h"
#include "reports/yearend/YearClosing.h"
#include "schema/sidedb/SideDatabases.h"
#include "schema/upgrade/Steps.h"
#include "tests/support/Race.h"
#include "vat/Commands.h"
#include "vat/listings/Intrastat.h"
#include "vat/return/Run.h"

#include <QDir>
#include <QString>
#include <QThread>
#include <QVector>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace races {

using testsupport::Gate;
using testsupport::RaceRule;

// Holds a maker instead of a finished RaceRule, so listing the rules writes nothing; the dossier
// is first touched when make is called with its connection.
struct Rule {
    const char* id;                                         // the test's name
    std::function<RaceRule(db::Connection&)> make;          // sets the dossier up, once
};

// Meant for COUNT queries, which give one row even when nothing matches, so an empty table reads
// as 0.
inline qint64 count(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    return c.scalar(sql, p).toLong();
}

// A workstation's end: stored, refused with `refusal` among its messages, or what else it said.
inline int endOf(bool stored, const QStringList& said, const QString& refusal)
{
    // A stored save ends here whatever it said, so messages that come with a successful save do
    // not count against it.
    if (stored)
        return testsupport::kStored;
    // One matching message is enough, and a part of its text will do, so the refusal may stand
    // among others or inside a longer sentence.
    for (const QString& s : said)
        if (s.contains(refusal))
            return testsupport::kRefused;
    // A refusal for another reason is neither of the two ends a race may have. The number returned
    // cannot say why, so the messages go to stderr.
    fprintf(stderr, "refused otherwise: %s\n", qPrintable(said.join(QStringLiteral(" / "))));
    return 3;
}

// A workstation's end when its refusal is thrown: stored when `work` returns true, refused when
// it returns false or throws a db::Error saying `refusal`.
inline int endOfThrowing(const std::function<bool()>& work, const QString& refusal)
{
    // Only db::Error is judged here; an exception of another type leaves the function and the
    // workstation's part with it.
    try {
        // A false from the work counts as the refusal without a text to compare, so the work may
        // return it for the expected refusal alone.
        return work() ? testsupport::kStored : testsupport::kRefused;
    } catch (const db::Error& e) {
        // The thrown description takes the same road as a save's messages: with the expected text
        // in it the end is kRefused, otherwise it is printed and gives 3.
        return endOf(false, {e.description()}, refusal);
    }
}

// Reduces the messages to their texts, the form endOf searches and the advance in supplierInUse
// joins into one error.
inline QStringList texts(const misc::SaveResult& r)
{
    QStringList out;
    for (const misc::Melding& m : r.meldingen)
        out << m.text;
    return out;
}

// An article the workstations save, stock 10.
inline articles::ArtikelInvoer article(const QString& voorraad)
{
    // The code, description, status and cumul are the same in each call, so two saves of the
    // article differ just in the stock given and in what the caller adds afterwards.
    articles::ArtikelInvoer in;
    in.artikelcode = QStringLiteral("RACE");
    in.omschrijving = QStringLiteral("Wedloop");
    in.voorraad = voorraad;
    in.status = QStringLiteral("1");
    in.cumul = QStringLiteral("1");
    return in;
}

// Saves the article through SaveArtikel with nieuw left at its default, where shownArticle sets it
// to false for a later save. The key returned is what the rules keep for all their rounds.
inline qint32 newArticle(db::Connection& c)
{
    articles::ArtikelOpslag how;
    how.werkdatum = QDate(2024, 1, 1);
    return articles::SaveArtikel(c, article(QStringLiteral("10")), {}, how);
}

// The article as the window shows it after a load, stock 10.
inline articles::ArtikelOpslag shownArticle(db::Connection& c, qint32 id)
{
    // Plays the state of a window opened earlier: an existing article, by its key, with the stock
    // it had on screen.
    articles::ArtikelOpslag how;
    how.nieuw = false;
    how.artikelsID = id;
    // The key of the description row is read from the dossier, so the save changes the description
    // that newArticle stored.
    how.omschrijvingenID = c.scalar(QStringLiteral("SELECT ArtikelsOmschrijvingenID FROM ArtikelsOmschrijvingen WHERE ArtikelsID = ?"), {id});
    how.werkdatum = QDate(2024, 1, 1);
    // The shown stock is the fixed text 10 and is not read back. It stays 10 even when the other
    // workstation has already written, which is what lets SaveArtikel notice a stock that moved. A
    // rule using this must therefore bring the stored stock to 10 before the round.
    how.shown = {QStringLiteral("10"), QString(), QString()};
    return how;
}

// The part of the refusal that each use of a deleted row is expected to contain; endOf looks for
// it anywhere in the message. A save that words this refusal differently ends as refused
// otherwise.
const QString kDeletedMeanwhile = QStringLiteral("werd intussen op een andere werkpost verwijderd");

// The year's opening entry (number 0), saved into two miscellaneous journals at once.
inline RaceRule openingEntryOnce(db::Connection& c)
{
    // Shared because std::function copies its lambdas: the copies all point to the one Books,
    // which lives as long as the rule does.
    auto b = std::make_shared<misctest::Books>(c);
    return {"one opening entry per year",
            [b, &c](int) {
                // Detail rows go before the master rows they belong to. After both deletes the
                // round starts without an opening entry, so the count in the check is of this
                // round alone.
                c.execute(QStringLiteral("DELETE FROM DiversDagboekDetail"));
                c.execute(QStringLiteral("DELETE FROM DiversDagboekMaster"));
            },
            [b](int station, int round, Gate& atOnce) {
                // The amount tells the entries apart: in round 2 station 0 books 120 and station 1
                // books 121. It stands once on each side of the entry, so the two lines balance
                // and the entry cannot be refused for a difference.
                const double amount = 100 + 10 * round + station;
                misc::Entry e = b->entry({misctest::L('R', b->kosten, 0, amount, 0, QStringLiteral("610900")),
                                          misctest::L('R', b->omzet, 0, 0, amount, QStringLiteral("700900"))},
                                         3, QStringLiteral("0"));
                // The two entries go to different journals on purpose. A number that is unique
                // within one journal would not stop the second one; the rule holds for the year,
                // across journals.
                e.dagboekenID = station == 0 ? misctest::Books::dd : qint32(b->dd2);
                // The entry is complete before the gate, so what runs at one moment is the save
                // itself.
                atOnce();
                const misc::SaveResult r = b->save(e);
                return endOf(r.outcome == misc::Outcome::Saved, texts(r), QStringLiteral("Er bestaat al een beginbalans"));
            },
            [&c](int, int first, int second) -> std::string {
                // The stored rows are counted before the ends are compared, since two opening
                // entries, or none, say more about the failure than two ends that do not fit.
                const qint64 n = count(c, QStringLiteral("SELECT COUNT(*) FROM DiversDagboekMaster WHERE Volgnr = 0"));
                if (n != 1)
                    return std::to_string(n) + " opening entries";
                return testsupport::oneStoredOneRefused(first, second);
            }};
}

// The stock typed on two workstations over the same shown stock: one is refused.
inline RaceRule typedStockOverAMovedOne(db::Connection& c)
{
    // One article serves all rounds; the preparation puts its stock back to 10, the value
    // shownArticle claims to have seen.
    const qint32 id = newArticle(c);
    // Gives each workstation and round its own stock: in round 3 station 0 types 36 and station 1
    // types 37. With rounds from 0 the lowest is 30, so a typed stock cannot be mistaken for the
    // 10 that stood before.
    auto typed = [](int station, int round) { return 30 + 2 * round + station; };
    return {"a typed stock refused when the stored one moved",
            [id, &c](int) { c.execute(QStringLiteral("UPDATE Artikels SET Voorraad = 10 WHERE ArtikelsID = ?"), {id}); },
            [id, typed](int station, int round, Gate& atOnce) {
                db::Connection own = core::OpenDossier();
                // Taken before the gate, so both workstations hold the stock of 10 as shown before
                // either of them saves.
                const articles::ArtikelOpslag how = shownArticle(own, id);
                atOnce();
                return endOfThrowing(
                    [&] {
                        articles::SaveArtikel(own, article(QString::number(typed(station, round))), {}, how);
                        return true;
                    },
                    QStringLiteral("De voorraad werd intussen gewijzigd"));
            },
            [id, typed, &c](int round, int first, int second) -> std::string {
                // The ends come first here, because the comparison below needs exactly one stored
                // save to know whose stock to expect.
                if (const std::string why = testsupport::oneStoredOneRefused(first, second); !why.empty())
                    return why;
                const double stock = c.scalar(QStringLiteral("SELECT Voorraad FROM Artikels WHERE ArtikelsID = ?"), {id}).toDouble();
                // The winner's typed stock is worked out again from the round: if station 1 stored
                // in round 3, the article must hold 37. Finding 36 would mean that the save
                // reported as refused was written after all.
                const int kept = typed(first == testsupport::kStored ? 0 : 1, round);
                return stock == kept ? "" : "stock " + std::to_string(stock) + ", the stored save typed " + std::to_string(kept);
            }};
}

// A new reminder level for counter 2 on two workstations: levels 0 and 1 stand (even rounds,
// the fourth level is refused) or only level 0 (odd rounds, the counter taken is refused).
inline RaceRule reminderLevelOncePerCounter(db::Connection& c)
{
    return {"one reminder level per counter, at most 3",
            [&c](int round) {
                // The texts go before the levels they belong to, and the levels are then built up
                // again, so a round does not inherit the third level of the one before.
                c.execute(QStringLiteral("DELETE FROM HerinneringsbrievenTeksten"));
                c.execute(QStringLiteral("DELETE FROM Herinneringsbrieven"));
                correspondence::saveLevel(c, 0, QStringLiteral("EERSTE"), 0, QStringLiteral("Eerste"));
                // Even rounds leave room for one more level of the three, odd rounds for two. In
                // an odd round the loser would still fit within the maximum, so only the counter
                // already taken can refuse it.
                if (round % 2 == 0)
                    correspondence::saveLevel(c, 0, QStringLiteral("TWEEDE"), 1, QStringLiteral("Tweede"));
            },
            [](int station, int, Gate& atOnce) {
                db::Connection own = core::OpenDossier();
                atOnce();
                // The expected text is a stem that fits both the singular and the plural of the
                // word, so one comparison covers the refusal of a fourth level and that of a
                // counter already taken.
                return endOfThrowing(
                    [&] {
                        // The codes differ, DERDE0 and DERDE1, so that a refusal comes from the
                        // counter 2 or the maximum and not from two levels with the same code.
                        correspondence::saveLevel(own, 0, QStringLiteral("DERDE%1").arg(station), 2, QStringLiteral("Derde"));
                        return true;
                    },
                    QStringLiteral("herinneringsbrie"));
            },
            [&c](int round, int first, int second) -> std::string {
                // In round 4 two levels stood and one was added, so 3 are expected; in round 5 one
                // stood and 2 are expected. In both, exactly one level may have counter 2.
                const qint64 levels = count(c, QStringLiteral("SELECT COUNT(*) FROM Herinneringsbrieven"));
                const qint64 third = count(c, QStringLiteral("SELECT COUNT(*) FROM Herinneringsbrieven WHERE StatusHerinneringsbrief = 2"));
                if (third != 1 || levels != (round % 2 == 0 ? 3 : 2))
                    return std::to_string(levels) + " levels, " + std::to_string(third) + " for counter 2";
                return testsupport::oneStoredOneRefused(first, second);
            }};
}

// A row deleted on workstation 0 while workstation 1 stores a use of it: the row stays, or no
// use of it was stored.
struct InUse {
    // The pointer is passed on to the RaceRule as it is; the makers give string literals, which
    // last for the whole run.
    const char* name;
    QString table;                                                          // the row's table; its key is table + "ID"
    // Runs on the maker's connection before the workstations start. It returns a row that is not
    // yet used, and also clears what an earlier round stored where that would get in the way.
    std::function<qint64(db::Connection&, int round)> prepare;             // the row to delete
    std::function<bool(db::Connection&, qint64 row)> remove;               // false: in use
    std::function<bool(db::Connection&, qint64 row, int round)> use;       // throws when refused
    // Compared as a part of the thrown description, through endOfThrowing.
    QString refused;                                                        // what the use's refusal says
    std::function<qint64(db::Connection&, qint64 row)> uses;               // stored uses of the row
    // Instead of remove, a delete made in a window: the window stands open on the row before
    // the workstations go, and the click it returns deletes (false: in use).
    std::function<std::function<bool()>(db::Connection&, qint64 row)> window = {};
};

// Station 0 deletes and station 1 uses the same row. If the use is stored first, the delete has to
// find it and return false; if the delete comes first, the use has to throw its refusal. The InUse
// is copied into the lambdas, so the caller may pass a temporary.
inline RaceRule deletedWhileUsed(db::Connection& c, const InUse& u)
{
    // The one value the parts share: the preparation writes the round's key into it, and both
    // workstations and the check read it. It must not change while the workstations run.
    auto row = std::make_shared<qint64>(0);
    const QString key = u.table + QStringLiteral("ID");
    return {u.name,
            [u, row, &c](int round) { *row = u.prepare(c, round); },
            [u, row](int station, int round, Gate& atOnce) {
                db::Connection own = core::OpenDossier();
                // The window loads its rows before the gate, so at the click it still shows the
                // row whatever the other workstation has done. The click may use this connection
                // by reference, since it is called before the connection goes out of scope.
                if (station == 0 && u.window) {
                    const std::function<bool()> click = u.window(own, *row);
                    atOnce();
                    return click() ? testsupport::kStored : testsupport::kRefused;
                }
                atOnce();
                // The delete's false is taken as the expected refusal without a text to compare.
                // An exception from it is not caught here, unlike one from the use.
                if (station == 0)
                    return u.remove(own, *row) ? testsupport::kStored : testsupport::kRefused;
                // A little later each round: a use of one statement is over before a delete has
                // counted, and only a later start meets it inside the delete's transaction.
                QThread::usleep(unsigned(250 * round));
                // The use gets its reason judged as well: a throw counts as refused only when it
                // contains the text in `refused`.
                return endOfThrowing([&] { return u.use(own, *row, round); }, u.refused);
            },
            [u, row, key, &c](int, int first, int second) -> std::string {
                // The table and key names are put into the statement, as names cannot be bound;
                // the row's key goes in as a parameter.
                const bool there = count(c, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(u.table, key), {*row}) > 0;
                const qint64 uses = u.uses(c, *row);
                // The rule itself, before the ends: a row that is gone while something still names
                // it. A row that stays with its use, or goes without one, passes on to the
                // comparison of the ends.
                if (!there && uses > 0)
                    return "deleted with " + std::to_string(uses) + " uses stored";
                return testsupport::oneStoredOneRefused(first, second);
            }};
}

inline RaceRule warehouseInUse(db::Connection& c)
{
    // One article for all rounds; each round it is to be given that round's new warehouse.
    const qint32 id = newArticle(c);
    return deletedWhileUsed(
        c, {"a warehouse in use is not deleted", QStringLiteral("Magazijnen"),
            [id](db::Connection& t, int round) {
                // Takes the article out of the previous round's warehouse, so each round starts
                // from an article without one.
                t.execute(QStringLiteral("UPDATE Artikels SET MagazijnenID = NULL WHERE ArtikelsID = ?"), {id});
                // The code carries the round, M0, M1 and so on, because a warehouse whose delete
                // was refused is still there in the next round.
                return t.insertReturningKey(QStringLiteral("INSERT INTO Magazijnen (Code, Omschrijving) VALUES (?, 'Wedloop')"),
                                            {QStringLiteral("M%1").arg(round)});
            },
            [](db::Connection& own, qint64 row) {
                // Both callbacks get a connection handed to them and must work on that one, so
                // that the judgement and the delete belong to the same operation.
                return db::deleteUnlessInUse(
                    own, QStringLiteral("Magazijnen"), QStringLiteral("MagazijnenID"), row,
                    [row](db::Connection& o) { return articles::MagazijnInGebruik(o, row); },
                    [row](db::Connection& o) { o.execute(QStringLiteral("DELETE FROM Magazijnen WHERE MagazijnenID = ?"), {row}); });
            },
            [id](db::Connection& own, qint64 row, int) {
                // The stock typed equals the stock shown, 10, so the rule about a moved stock
                // cannot refuse this save; the warehouse is what it turns on.
                articles::ArtikelInvoer in = article(QStringLiteral("10"));
                in.magazijnenID = row;
                articles::SaveArtikel(own, in, {}, shownArticle(own, id));
                return true;
            },
            kDeletedMeanwhile,
            [](db::Connection& t, qint64 row) { return count(t, QStringLiteral("SELECT COUNT(*) FROM Artikels WHERE MagazijnenID = ?"), {row}); }});
}

// The discount group window's delete.
inline bool removeDiscountGroup(db::Connection& own, qint64 row)
{
    // Shared by the rules that use a discount group in a price grid and in a customer's
    // administration, so both are tested against the same judgement and the same delete.
    return db::deleteUnlessInUse(
        own, QStringLiteral("KortingsGroepen"), QStringLiteral("KortingsGroepenID"), row,
        [row](db::Connection& o) { return articles::KortingsgroepInGebruik(o, row); },
        [row](db::Connection& o) { articles::DeleteKortingsgroep(o, row); });
}

inline RaceRule discountGroupInUse(db::Connection& c)
{
    // The article whose price grid names the round's group.
    const qint32 id = newArticle(c);
    return deletedWhileUsed(
        c, {"a discount group in use is not deleted", QStringLiteral("KortingsGroepen"),
            [](db::Connection& t, int round) {
                // Empties the grids, so no price line of an earlier round is left beside the new
                // group.
                t.execute(QStringLiteral("DELETE FROM ArtikelsQuantumPrijzen"));
                return t.insertReturningKey(QStringLiteral("INSERT INTO KortingsGroepen (Code, Omschrijving) VALUES (?, 'Wedloop')"),
                                            {QStringLiteral("K%1").arg(round)});
            },
            removeDiscountGroup,
            [id](db::Connection& own, qint64 row, int round) {
                // One line is enough to use the group. Its first two values stay empty and its
                // price follows the round: 14 in round 4.
                articles::SaveQuantumRijen(own, articles::QuantumTabel::prijzen(), id, row,
                                           {{db::Value(), db::Value(), 10.0 + round}});
                return true;
            },
            kDeletedMeanwhile,
            [](db::Connection& t, qint64 row) {
                // Counts price lines of the group for any article, since one is enough to make the
                // group used.
                return count(t, QStringLiteral("SELECT COUNT(*) FROM ArtikelsQuantumPrijzen WHERE KortingsgroepenID = ?"), {row});
            }});
}

// A discount group deleted while another workstation saves a customer's administration naming it.
inline RaceRule discountGroupOfACustomer(db::Connection& c)
{
    // The customer is made once and stays; what each round makes anew is the group.
    const qint64 klant = c.insertReturningKey(QStringLiteral("INSERT INTO Klanten (Refnr, Naam) VALUES (7300, 'Wedloop')"));
    return deletedWhileUsed(
        c, {"a discount group a customer names is not deleted", QStringLiteral("KortingsGroepen"),
            [klant](db::Connection& t, int round) {
                // Without its administration row the customer names no group when the round
                // starts.
                t.execute(QStringLiteral("DELETE FROM KlantenAdministratie WHERE KlantenID = ?"), {klant});
                return t.insertReturningKey(QStringLiteral("INSERT INTO KortingsGroepen (Code, Omschrijving) VALUES (?, 'Klant')"),
                                            {QStringLiteral("KK%1").arg(round)});
            },
            removeDiscountGroup,
            [klant](db::Connection& own, qint64 row, int) {
                // Everything but the discount group keeps its default, so the group is the one
                // thing this save can be refused for by a delete.
                parties::Facturatie f;
                f.administratie.kortingsgroepenID = row;
                parties::saveFacturatie(own, klant, f);
                return true;
            },
            kDeletedMeanwhile,
            [](db::Connection& t, qint64 row) {
                return count(t, QStringLiteral("SELECT COUNT(*) FROM KlantenAdministratie WHERE KortingsgroepenID = ?"), {row});
            }});
}

// A supplier deleted while another workstation books an advance to it in a miscellaneous journal.
inline RaceRule supplierInUse(db::Connection& c)
{
    // Kept for its accounts and for saving the entry; the supplier itself is made by each round's
    // preparation.
    auto b = std::make_shared<misctest::Books>(c);
    return deletedWhileUsed(
        c, {"a supplier in use is not deleted", QStringLiteral("Leveranciers"),
            [](db::Connection& t, int round) {
                // Removes the advances booked in earlier rounds, lines first, so that each round
                // books into empty journals.
                t.execute(QStringLiteral("DELETE FROM DiversDagboekDetail"));
                t.execute(QStringLiteral("DELETE FROM DiversDagboekMaster"));
                // The reference number 700 + round returns as text in the entry's supplier line,
                // so both places have to change together.
                return t.insertReturningKey(QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam, Saldo) VALUES (?, 'Wedloop', 0)"),
                                            {700 + round});
            },
            [](db::Connection& own, qint64 row) { return parties::remove(own, parties::Kind::Leverancier, row); },
            [b](db::Connection&, qint64 row, int round) {
                // The supplier's line and the cash line carry the same amount on opposite sides,
                // so the entry balances: 53 on each in round 3.
                const double amount = 50 + round;
                misc::Entry e = b->entry({misctest::L('L', row, 0, amount, 0, QString::number(700 + round)),
                                          misctest::L('R', b->kas, 0, 0, amount, QStringLiteral("570900"))});
                const misc::SaveResult r = b->save(e);
                // This save reports a refusal in its result instead of throwing it. The messages
                // are joined into a db::Error because that is what endOfThrowing judges.
                if (r.outcome != misc::Outcome::Saved)
                    throw db::Error(db::err::Generic, texts(r).join(QStringLiteral(" / ")));
                return true;
            },
            kDeletedMeanwhile,
            [](db::Connection& t, qint64 row) {
                // The advance is recognised by a row in InkoopboekMaster that names the supplier,
                // not by the lines of the miscellaneous journal.
                return count(t, QStringLiteral("SELECT COUNT(*) FROM InkoopboekMaster WHERE LeveranciersID = ?"), {row});
            }});
}

// A code row deleted by its window, the use judged under the row's lock.
inline std::function<bool(db::Connection&, qint64)> codeWindowDelete(const QString& table,
                                                                     std::function<bool(db::Connection&, qint64)> inUse,
                                                                     std::function<void(db::Connection&, qint64)> remove = {})
{
    // The key column follows from the table's name, so this helper fits only tables whose key is
    // the name with ID behind it.
    const QString key = table + QStringLiteral("ID");
    // Copies its captures, because the function returned is called long after the arguments here
    // are gone. The lambdas inside may refer to them, as they serve this one call.
    return [=](db::Connection& own, qint64 row) {
        return db::deleteUnlessInUse(
            own, table, key, row, [&](db::Connection& o) { return inUse(o, row); },
            [&](db::Connection& o) {
                // Without a `remove` the row alone is deleted by its key. The VAT rate rules pass
                // one, so that the delete runs through the function masterdata has for such a row.
                if (remove)
                    remove(o, row);
                else
                    o.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, key), {row});
            });
    };
}

// The uses of a row: the rows of `table` whose `column` names it.
inline std::function<qint64(db::Connection&, qint64)> usesIn(const QString& table, const QString& column)
{
    // Gives back a function so it can stand directly as the `uses` of an InUse. groupOfASupplier
    // also calls it as the judgement of whether the group is in use.
    return [=](db::Connection& t, qint64 row) { return count(t, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column), {row}); };
}

// A code a party names (a country, a municipality, a group), deleted by its window while
// another workstation saves the party: `insert` makes the round's code row from its code.
struct PartyCode {
    // Passed on as the rule's name, so like that one it must outlive the rule; the callers give
    // literals.
    const char* name;
    parties::Kind kind;
    QString table;                                                  // its key (table + "ID") is the party's column
    // Must have exactly one parameter, since codeOfAParty binds just the round's code, W0, W1 and
    // so on.
    QString insert;
    std::function<bool(db::Connection&, qint64 row)> inUse;         // the window's judgement
};

// Serves customers and suppliers alike: the register gives the party's table and key, and the
// code's table gives the column in which the party names it.
inline RaceRule codeOfAParty(db::Connection& c, const PartyCode& p)
{
    // Although this is a reference, the lambdas below capture by value and so keep their own copy
    // of the register; the same goes for the PartyCode, which callers pass as a temporary.
    const parties::Register& r = parties::reg(p.kind);
    const QString column = p.table + QStringLiteral("ID");
    // Made once, with a fixed reference number that the save below has to repeat.
    const qint64 party = c.insertReturningKey(QStringLiteral("INSERT INTO %1 (Refnr, Naam, Status) VALUES (7400, 'Wedloop', 1)").arg(r.table));
    return deletedWhileUsed(
        c, {p.name, p.table,
            [=](db::Connection& t, int round) {
                // Clears the code the party kept from the round before, so it names none until
                // this round's use is stored.
                t.execute(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %3 = ?").arg(r.table, column, r.key), {party});
                return t.insertReturningKey(p.insert, {QStringLiteral("W%1").arg(round)});
            },
            codeWindowDelete(p.table, p.inUse),
            [=](db::Connection& own, qint64 row, int round) {
                // The fields go in as text, as typed. The name changes with the round, and the
                // party's key at the end makes this a save of the existing party.
                parties::save(own, p.kind,
                              {{"Refnr", "7400"}, {"Naam", QStringLiteral("Wedloop %1").arg(round)}, {"Status", "1"},
                               {column, QString::number(row)}},
                              party);
                return true;
            },
            kDeletedMeanwhile, usesIn(r.table, column)});
}

inline RaceRule countryOfACustomer(db::Connection& c)
{
    // LandenInGebruik gives a number of uses, and the delete needs a yes or no, hence the
    // comparison with 0.
    return codeOfAParty(c, {"a country a customer names is not deleted", parties::Kind::Klant, QStringLiteral("Landen"),
                            QStringLiteral("INSERT INTO Landen (LandCode, Naam) VALUES (?, 'Wedloop')"),
                            [](db::Connection& o, qint64 row) { return masterdata::LandenInGebruik(o, row) > 0; }});
}

inline RaceRule municipalityOfASupplier(db::Connection& c)
{
    // The same race on the supplier's side, so the save of the other kind of party is tried too.
    return codeOfAParty(c, {"a municipality a supplier names is not deleted", parties::Kind::Leverancier, QStringLiteral("Gemeenten"),
                            QStringLiteral("INSERT INTO Gemeenten (Postnr, Gemeente) VALUES (?, 'Wedloop')"),
                            [](db::Connection& o, qint64 row) { return masterdata::GemeentenInGebruik(o, row) > 0; }});
}

inline RaceRule groupOfASupplier(db::Connection& c)
{
    // The round's code goes into Groep1, and the supplier's column is LeveranciersGroepen1ID,
    // formed from the table's name.
    return codeOfAParty(c, {"a supplier group a supplier names is not deleted", parties::Kind::Leverancier,
                            QStringLiteral("LeveranciersGroepen1"),
                            QStringLiteral("INSERT INTO LeveranciersGroepen1 (Groep1, Omschrijving) VALUES (?, 'Wedloop')"),
                            [](db::Connection& o, qint64 row) {
                                // The judgement counts the suppliers that name the group, on the
                                // connection it is handed, with the same query as the check
                                // afterwards.
                                return usesIn(QStringLiteral("Leveranciers"), QStringLiteral("LeveranciersGroepen1ID"))(o, row) > 0;
                            }});
}

// A document's save as a workstation's end: refused saves throw what they said.
template <class Result>
bool storedOrThrown(const Result& r, bool saved)
{
    // The caller decides what saved means, because the sales and purchase results each have an
    // outcome type of their own; the template needs only their messages.
    if (saved)
        return true;
    // All messages are joined, so the expected refusal is found wherever it stands among them.
    QStringList said;
    for (const auto& m : r.meldingen)
        said << m.text;
    throw db::Error(db::err::Generic, said.join(QStringLiteral(" / ")));
}

// A sales VAT rate row deleted by its window while another workstation saves an invoice whose
// line names it.
inline RaceRule vatRateOfASalesLine(db::Connection& c)
{
    // Supplies the invoice, the save and rij21, the rate row that each round copies.
    auto b = std::make_shared<salestest::Books>(c);
    // The invoice is saved once here; the rounds save it again with another rate on its first
    // line. It is shared so that the workstation's part still has it after this function returns.
    auto doc = std::make_shared<sales::VerkoopDocument>(b->invoice(501));
    b->saved(*doc);
    return deletedWhileUsed(
        c, {"a sales VAT rate a line names is not deleted", QStringLiteral("BTWvoetenPerCode_Verkoop"),
            [b](db::Connection& t, int) {
                // Copies the code, rate, date and account of rij21 into a new row, so an invoice
                // line can take it in place of the original.
                const qint64 row = t.insertReturningKey(
                    QStringLiteral("INSERT INTO BTWvoetenPerCode_Verkoop (BTWcodes_VerkoopID, BTWvoetenID, Geldigheidsdatum, RekeningenID) "
                                   "SELECT BTWcodes_VerkoopID, BTWvoetenID, Geldigheidsdatum, RekeningenID FROM BTWvoetenPerCode_Verkoop "
                                   "WHERE BTWvoetenPerCode_VerkoopID = ?"),
                    {b->rij21}, QStringLiteral("BTWvoetenPerCode_VerkoopID"));
                // The new rate row gets a description in its own table as well, so a delete has
                // more to remove than the rate row itself.
                t.execute(QStringLiteral("INSERT INTO BTWOmschrijvingen_Verkoop (BTWvoetenPerCode_VerkoopID, TalenID, Omschrijving) "
                                         "VALUES (?, 1, 'Wedloop')"),
                          {row});
                // Puts the lines that name a rate back on rij21, so the invoice lets go of the
                // previous round's row. Lines without a rate stay without one.
                t.execute(QStringLiteral("UPDATE VerkoopboekDetail SET BTWvoetenPerCode_VerkoopID = ? WHERE BTWvoetenPerCode_VerkoopID IS NOT NULL"),
                          {b->rij21});
                return row;
            },
            codeWindowDelete(QStringLiteral("BTWvoetenPerCode_Verkoop"),
                             [](db::Connection& o, qint64 row) {
                                 // Judged by the invoice lines alone, the same table and column
                                 // that the check counts.
                                 return masterdata::CountUses(o, QStringLiteral("VerkoopboekDetail"),
                                                              QStringLiteral("BTWvoetenPerCode_VerkoopID"), row) > 0;
                             },
                             [](db::Connection& o, qint64 row) { masterdata::deleteRateRowVerkoop(o, row); }),
            [b, doc](db::Connection&, qint64 row, int) {
                // Works on a copy, so the shared document keeps its original rate for the next
                // round.
                sales::VerkoopDocument d = *doc;
                d.lijnen[0].btwvoetenPerCodeID = qint32(row);
                const sales::SaveResult r = b->save(d);
                return storedOrThrown(r, r.outcome == sales::Outcome::Saved);
            },
            kDeletedMeanwhile, usesIn(QStringLiteral("VerkoopboekDetail"), QStringLiteral("BTWvoetenPerCode_VerkoopID"))});
}

// The same on a purchase invoice's line.
inline RaceRule vatRateOfAPurchaseLine(db::Connection& c)
{
    // Runs as the sales rule does, but with purchase books, tables and save.
    auto b = std::make_shared<purchasetest::Books>(c);
    auto doc = std::make_shared<purchase::InkoopDocument>(b->invoice(121));
    b->saved(*doc);
    return deletedWhileUsed(
        c, {"a purchase VAT rate a line names is not deleted", QStringLiteral("BTWvoetenPerCode_Inkoop"),
            [b](db::Connection& t, int) {
                // A purchase rate row holds its description itself, so the copy sets it to Wedloop
                // and needs no second insert. The grids and both VAT accounts come from rij21.
                const qint64 row = t.insertReturningKey(
                    QStringLiteral("INSERT INTO BTWvoetenPerCode_Inkoop (BTWsysteem_InkoopID, BTWcodes_InkoopID, BTWvoetenID, Omschrijving, "
                                   "Geldigheidsdatum, Rooster_Factuur, Rooster_Creditnota, RekeningenID_Verschuldigde_BTW, "
                                   "RekeningenID_Aftrekbare_BTW) SELECT BTWsysteem_InkoopID, BTWcodes_InkoopID, BTWvoetenID, 'Wedloop', "
                                   "Geldigheidsdatum, Rooster_Factuur, Rooster_Creditnota, RekeningenID_Verschuldigde_BTW, "
                                   "RekeningenID_Aftrekbare_BTW FROM BTWvoetenPerCode_Inkoop WHERE BTWvoetenPerCode_InkoopID = ?"),
                    {b->rij21}, QStringLiteral("BTWvoetenPerCode_InkoopID"));
                // Brings the invoice lines back to rij21 before the round, as they may still name
                // the row of the last one.
                t.execute(QStringLiteral("UPDATE InkoopboekDetail SET BTWvoetenPerCode_InkoopID = ? WHERE BTWvoetenPerCode_InkoopID IS NOT NULL"),
                          {b->rij21});
                return row;
            },
            codeWindowDelete(QStringLiteral("BTWvoetenPerCode_Inkoop"),
                             [](db::Connection& o, qint64 row) {
                                 return masterdata::CountUses(o, QStringLiteral("InkoopboekDetail"),
                                                              QStringLiteral("BTWvoetenPerCode_InkoopID"), row) > 0;
                             },
                             [](db::Connection& o, qint64 row) { masterdata::deleteRateRowInkoop(o, row); }),
            [b, doc](db::Connection&, qint64 row, int) {
                // Changes the rate on the first line of a copy; the stored invoice and the shared
                // document are the same for each round.
                purchase::InkoopDocument d = *doc;
                d.lijnen[0].btwvoetenPerCodeID = qint32(row);
                const purchase::SaveResult r = b->save(d);
                return storedOrThrown(r, r.outcome == purchase::Outcome::Saved);
            },
            kDeletedMeanwhile, usesIn(QStringLiteral("InkoopboekDetail"), QStringLiteral("BTWvoetenPerCode_InkoopID"))});
}

// A VAT code of `codes` deleted by its window while another workstation saves a rate row of it
// (of `rates`) through `save`, given the code, a rate and the row's date.
inline RaceRule vatCodeOfARateRowOf(db::Connection& c, const char* name, const QString& codes, const QString& rates,
                                    std::function<void(db::Connection&, qint64 code, qint64 voet, const QDate&)> save)
{
    // One rate of 17 serves all rounds; only the code is made anew.
    const qint64 voet = c.insertReturningKey(QStringLiteral("INSERT INTO BTWvoeten (BTWvoet) VALUES (17)"));
    // Used twice: as the key of the code's table and as the column in the rate rows that names the
    // code.
    const QString key = codes + QStringLiteral("ID");
    return deletedWhileUsed(
        c, {name, codes,
            [codes, key](db::Connection& t, int round) {
                // Each round has its own code, which no rate row names yet, so nothing has to be
                // cleared first.
                return t.insertReturningKey(QStringLiteral("INSERT INTO %1 (BTWcode) VALUES (?)").arg(codes), {QStringLiteral("W%1").arg(round)},
                                            key);
            },
            codeWindowDelete(codes,
                             [rates, key](db::Connection& o, qint64 row) { return masterdata::CountUses(o, rates, key, row) > 0; }),
            [voet, save](db::Connection& own, qint64 row, int round) {
                // The date moves on by the round: round 4 saves a row valid from 5 January 2024.
                // The day is 1 + round within January, so the date is a valid one up to round 30.
                save(own, row, voet, QDate(2024, 1, 1 + round));
                return true;
            },
            kDeletedMeanwhile, usesIn(rates, key)});
}

// A sales VAT code deleted by its window while another workstation saves a rate row of it.
inline RaceRule vatCodeOfARateRow(db::Connection& c)
{
    // Fills in the sales tables and turns the plain arguments into the row that saveRateRowVerkoop
    // takes.
    return vatCodeOfARateRowOf(c, "a VAT code a rate row names is not deleted", QStringLiteral("BTWcodes_Verkoop"),
                               QStringLiteral("BTWvoetenPerCode_Verkoop"), [](db::Connection& own, qint64 code, qint64 voet, const QDate& d) {
                                   masterdata::RateRowVerkoop r;
                                   r.codeID = code;
                                   r.voetID = voet;
                                   r.geldigheidsdatum = d;
                                   r.omschrijving = QStringLiteral("Wedloop");
                                   masterdata::saveRateRowVerkoop(own, r);
                               });
}

// A customer deleted while another workstation saves a letter to it.
inline RaceRule customerOfALetter(db::Connection& c)
{
    return deletedWhileUsed(
        c, {"a customer a letter names is not deleted", QStringLiteral("Klanten"),
            [](db::Connection& t, int round) {
                // Letters of earlier rounds go first, so no customer made before is still held by
                // one.
                t.execute(QStringLiteral("DELETE FROM Brieven"));
                return t.insertReturningKey(QStringLiteral("INSERT INTO Klanten (Refnr, Naam, Status) VALUES (?, 'Wedloop', 1)"), {7500 + round});
            },
            [](db::Connection& own, qint64 row) { return parties::remove(own, parties::Kind::Klant, row); },
            [](db::Connection& own, qint64 row, int round) {
                // The letter's code follows the round, and the round's customer is its addressee;
                // storing it is what makes the customer used.
                correspondence::saveLetter(own, 0, QStringLiteral("W%1").arg(round), correspondence::Addressee::Klant, row,
                                           QStringLiteral("Beste klant"));
                return true;
            },
            kDeletedMeanwhile, usesIn(QStringLiteral("Brieven"), QStringLiteral("KlantenID"))});
}

// A sales journal deleted while another workstation books an invoice into it.
inline RaceRule salesJournalInUse(db::Connection& c)
{
    // Builds and saves the invoices; the journal they go into is replaced by the round's own.
    auto b = std::make_shared<salestest::Books>(c);
    return deletedWhileUsed(
        c, {"a sales journal in use is not deleted", QStringLiteral("Dagboeken"),
            [](db::Connection& t, int round) {
                // A new journal each round, VD600, VD601 and so on, so the count of invoices in it
                // starts at 0 without clearing anything.
                return t.insertReturningKey(QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES (?, 'Wedloop')"),
                                            {QStringLiteral("VD%1").arg(600 + round)}, QStringLiteral("DagboekenID"));
            },
            [](db::Connection&, qint64 row) {
                // Works from the dossier's connection string and not from the workstation's own
                // connection. The callback answers at once with true, so nothing waits for a user
                // between the judgement and the delete.
                return sales::DeleteJournal(core::g.gstrConnection, sales::JournalKind::sales(), qint32(row), [] { return true; })
                    .deleted();
            },
            [b](db::Connection&, qint64 row, int) {
                // The invoice is like any other of these books except for its journal, so a delete
                // of that journal is what should make the save fail.
                sales::VerkoopDocument d = b->invoice(1);
                d.dagboekenID = qint32(row);
                const sales::SaveResult r = b->save(d);
                return storedOrThrown(r, r.outcome == sales::Outcome::Saved);
            },
            kDeletedMeanwhile, usesIn(QStringLiteral("VerkoopboekMaster"), QStringLiteral("DagboekenID"))});
}

// The user at a workstation's window: every question answered with Yes, every box read.
class SaysYes : public ui::Responder {
public:
    // Keeps the texts in the order they were shown; the subgroup rule reads the last one to learn
    // why its delete did not happen.
    QStringList said;
    ui::Answer message(const ui::MsgBoxRequest& r) override
    {
        said << r.text;
        // A box with other buttons than Yes and No is answered with OK.
        return r.buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::OK;
    }
    // Input boxes, file dialogs and print dialogs are answered as if cancelled: no value, no file
    // and no print.
    std::optional<QString> input(const ui::InputBoxRequest&) override { return std::nullopt; }
    std::optional<QString> file(const ui::FileDialogRequest&) override { return std::nullopt; }
    bool print(const ui::PrintDialogRequest&) override { return false; }
};

// An account subgroup deleted in its window while another workstation saves an account in it.
inline RaceRule accountSubgroupInUse(db::Connection& c)
{
    // The delete is given as a window, so `remove` is left empty; deletedWhileUsed does not reach
    // it when a window is set.
    return deletedWhileUsed(
        c, {"an account subgroup in use is not deleted", QStringLiteral("RekeningSubgroepen"),
            [](db::Connection& t, int round) {
                // The subgroup is 900 + round, a new one each time, so at most one account can be
                // in it: the one this round saves.
                return t.insertReturningKey(QStringLiteral("INSERT INTO RekeningSubgroepen (Subgroep, Omschrijving) VALUES (?, 'Wedloop')"),
                                            {QString::number(900 + round)}, QStringLiteral("RekeningSubgroepenID"));
            },
            {},
            [](db::Connection& own, qint64 row, int round) {
                // A new account each round, 619004 in round 4, as the accounts stored in earlier
                // rounds remain.
                masterdata::RekeningFields f;
                f.Rekeningnr = QString::number(619000 + round);
                f.Omschrijving = QStringLiteral("Wedloop");
                f.Domein = QStringLiteral("0");
                f.RekeningSubgroepenID = QString::number(row);
                masterdata::rekeningen::save(own, f, true, 0);
                return true;
            },
            kDeletedMeanwhile, usesIn(QStringLiteral("Rekeningen"), QStringLiteral("RekeningSubgroepenID")),
            [](db::Connection& own, qint64 row) -> std::function<bool()> {
                // The responder is set before the window is made, so a box the window shows while
                // opening finds an answer too.
                auto user = std::make_shared<SaysYes>();
                ui::setResponder(user);
                auto w = std::make_shared<masterdata::FrmRekeningSubgroepen>();
                w->activate();
                // Puts the window on the round's row, since the button deletes the row it stands
                // on. Not finding it ends the workstation's part with an error and not with a
                // refusal.
                if (!w->findFromFirst(QStringLiteral("RekeningSubgroepenID = %1").arg(row)))
                    throw db::Error(db::err::Generic, "the subgroup is not in its window");
                // Holds the window and the responder by shared pointer, because both must live
                // until the click; the connection is held by reference and belongs to the caller.
                return [&own, row, user, w] {
                    w->CmdVerwijderen_Click();
                    ui::setResponder(nullptr);
                    // The button's handler returns nothing used here, so the outcome is read from
                    // the table: a row that is gone was deleted.
                    if (count(own, QStringLiteral("SELECT COUNT(*) FROM RekeningSubgroepen WHERE RekeningSubgroepenID = ?"), {row}) == 0)
                        return true;
                    // A row that is still there counts as refused only if the last box said that 1
                    // account uses it. No box, or another text, is thrown with all that was said.
                    if (user->said.isEmpty()
                        || !user->said.last().startsWith(QStringLiteral("Deze subgroep wordt nog gebruikt door 1 rekening(en)")))
                        throw db::Error(db::err::Generic, user->said.join(QStringLiteral(" / ")));
                    return false;
                };
            }});
}

// Two workstations each give a purchase invoice their own Intrastat lines: the stored lines
// are one save's.
inline RaceRule intrastatLinesOneSave(db::Connection& c)
{
    // The invoice is made once; only its Intrastat lines are emptied and written again.
    const qint64 doc = c.insertReturningKey(QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, Factuurnr, Bedrag) VALUES (2, 91, 100)"));
    // The saves differ in number and in reference: station 0 writes A-0 and A-1, station 1 writes
    // B-0, B-1 and B-2. In round 4 the values are 104 and 204.
    auto lines = [](int station, int round) {
        QVector<sales::IntrastatLijn> out;
        for (int i = 0; i < 2 + station; ++i) {
            sales::IntrastatLijn l;
            l.goederencode = QStringLiteral("8471%1").arg(i);
            l.partnerland = QStringLiteral("NL");
            l.factuurwaarde = 100 * (station + 1) + round;
            l.referentienr = QStringLiteral("%1-%2").arg(station ? 'B' : 'A').arg(i);
            out << l;
        }
        return out;
    };
    return {"an invoice's Intrastat lines are one save's",
            [&c](int) { c.execute(QStringLiteral("DELETE FROM Aankomst")); },
            [doc, lines](int station, int round, Gate& atOnce) {
                atOnce();
                // Neither save is refused in this race, so both end as stored; the rule lies in
                // what remains in the table.
                sales::WriteIntrastat(core::g.gstrConnection, sales::IntrastatKind::aankomst(), qint32(doc), lines(station, round));
                return testsupport::kStored;
            },
            [doc, &c](int, int, int) -> std::string {
                const qint64 a = count(c, QStringLiteral("SELECT COUNT(*) FROM Aankomst WHERE InkoopboekMasterID = ? AND Referentienr LIKE 'A%'"), {doc});
                const qint64 b = count(c, QStringLiteral("SELECT COUNT(*) FROM Aankomst WHERE InkoopboekMasterID = ? AND Referentienr LIKE 'B%'"), {doc});
                // Two A lines alone or three B lines alone are one whole save. Two and three
                // together would be a mixture, and none at all a loss of both.
                if ((a == 2 && b == 0) || (a == 0 && b == 3))
                    return {};
                return std::to_string(a) + " lines of the first save and " + std::to_string(b) + " of the second";
            }};
}

// Two workstations save an article's price grid of one discount group: three prices on one,
// two on the other; the stored grid is one of them.
inline RaceRule priceGridOneSave(db::Connection& c)
{
    // The article and the group stay the same through the rounds, so both workstations write the
    // same grid.
    const qint32 id = newArticle(c);
    const qint64 group = c.insertReturningKey(QStringLiteral("INSERT INTO KortingsGroepen (Code, Omschrijving) VALUES ('KG', 'Groep')"));
    // The grids differ in length and in prices: in round 2 they are 12, 9, 8 and 7, 8. Lines from
    // both, or a part of one, equal neither.
    auto grid = [](int station, int round) {
        return station == 0 ? QVector<double>{10.0 + round, 9, 8} : QVector<double>{7, 6.0 + round};
    };
    return {"an article's price grid is one save's",
            [&c](int) { c.execute(QStringLiteral("DELETE FROM ArtikelsQuantumPrijzen")); },
            [id, group, grid](int station, int round, Gate& atOnce) {
                db::Connection own = core::OpenDossier();
                // The lines are built before the gate, which leaves just the save to run against
                // the other one.
                QVector<articles::QuantumRij> rows;
                for (const double p : grid(station, round))
                    rows.push_back({db::Value(), db::Value(), p});
                atOnce();
                articles::SaveQuantumRijen(own, articles::QuantumTabel::prijzen(), id, group, rows);
                return testsupport::kStored;
            },
            [id, grid, &c](int round, int, int) -> std::string {
                // Read in the order of the keys, because the comparison with a grid looks at the
                // order as well as at the prices.
                QVector<double> stored;
                for (const auto& r : c.query(QStringLiteral("SELECT Verkoopprijs FROM ArtikelsQuantumPrijzen WHERE ArtikelsID = ? "
                                                            "ORDER BY ArtikelsQuantumPrijzenID"),
                                             {id})
                                         .getRows())
                    stored << r[0].toDouble();
                if (stored == grid(0, round) || stored == grid(1, round))
                    return {};
                QStringList shown;
                for (const double p : stored)
                    shown << QString::number(p);
                return "stored prices " + shown.join(QStringLiteral(", ")).toStdString();
            }};
}

// Two runs of the VAT return of one period, each having met the period long before its
// write: each run's invoices are logged under a version of their own.
inline RaceRule vatReturnVersion(db::Connection& c)
{
    const QDate period(2024, 3, 1);
    return {"the VAT return's version",
            [&c, period](int) {
                // The log starts with one invoice at version 1, so the period already has a
                // version before either run writes.
                c.execute(QStringLiteral("DELETE FROM BtwAangifteLogboek"));
                c.execute(QStringLiteral("INSERT INTO BtwAangifteLogboek (Boekjaar, Factuurnr, AangiftePeriode, Versie, DagboekenID) "
                                         "VALUES (2024, 1, ?, 1, 1)"),
                          {period});
            },
            [period](int station, int round, Gate& atOnce) {
                db::Connection own = core::OpenDossier();
                // Collects its invoices before the gate and writes them after it, so anything it
                // would learn about the period while logging is old by then.
                vat::LogBook book;
                // The thousands of the invoice number tell the runs apart: in round 3 station 0
                // logs 1031 and 1032, station 1 logs 2031 and 2032. This holds for rounds below
                // 100.
                for (int i = 1; i <= 2; ++i)
                    book.log(period, 2024, 1000 * (station + 1) + 10 * round + i, 1);
                atOnce();
                book.write(own);
                return testsupport::kStored;
            },
            [&c](int, int, int) -> std::string {
                // The prepared version and one for each run make three; two runs that took the
                // same number would leave two.
                const qint64 versions = count(c, QStringLiteral("SELECT COUNT(DISTINCT Versie) FROM BtwAangifteLogboek"));
                // Dividing whole numbers by 1000 gives the run: 1 becomes 0, 1031 becomes 1 and
                // 2031 becomes 2. A run counted here has its invoices spread over more than one
                // version.
                const qint64 mixed = count(c, QStringLiteral("SELECT COUNT(*) FROM (SELECT Factuurnr / 1000 AS Run FROM BtwAangifteLogboek "
                                                             "GROUP BY Factuurnr / 1000 HAVING COUNT(DISTINCT Versie) > 1) m"));
                return versions == 3 && mixed == 0 ? "" : std::to_string(versions) + " versions for three runs";
            }};
}

// The year 2023 closed on two workstations that each found it open when they asked.
inline RaceRule yearClosedOnce(db::Connection& c)
{
    auto b = std::make_shared<misctest::Books>(c);
    // Each round opens all years again, since the winner of the round before has closed 2023.
    return {"a year closed once",
            [&c](int) { c.execute(QStringLiteral("UPDATE Boekjaren SET Afgesloten = 0")); },
            [b](int, int, Gate& atOnce) {
                {
                    // The connection lives just in this block, so it is closed before the gate and
                    // the closing does not run beside it.
                    db::Connection own = core::OpenDossier();
                    const db::Value closed = own.scalar(QStringLiteral("SELECT Afgesloten FROM Boekjaren WHERE Boekjaar = 2023"));
                    // A missing year counts as refused, like one that is already closed.
                    if (closed.isNullOrEmpty() || closed.toBool())
                        return testsupport::kRefused;
                }
                atOnce();
                // The session is made after the gate, so both workstations start their closing
                // with the answer from before it, that the year is open.
                engine::PostingSession s(b->context());
                return reports::AfsluitenBoekjaar(s, 2023, QDate(2023, 12, 1)) ? testsupport::kStored : testsupport::kRefused;
            },
            [](int, int first, int second) { return testsupport::oneStoredOneRefused(first, second); }};
}

// The side databases missing from a data folder, made by two workstations at one moment, each
// by one of the roads that make them: the update's steps, the menu's creation items, and the
// Intrastat export with the VAT menu's item. Both are told the files stand; each file is whole
// and nothing made is left beside them.
inline RaceRule sideDatabasesMadeAtOnce(db::Connection&)
{
    // A shared pointer to the list, as the folders themselves cannot be copied along with the
    // lambdas. The folders are kept until the rule goes, and the last one is the current round's.
    auto folders = std::make_shared<std::vector<std::unique_ptr<testsupport::TempFolder>>>();
    return {"side databases made at one moment",
            [folders](int) {
                folders->push_back(std::make_unique<testsupport::TempFolder>());
                // Both workstations read these globals, so they are set here, before either
                // starts. A new folder each round means that the files are missing again.
                core::g.gstrPath = folders->back()->path();
                core::g.gstrDossierMap.clear();
            },
            [](int station, int round, Gate& atOnce) {
                db::Connection own = core::OpenDossier();
                // Both by the same road in three rounds of six, by two roads in the others.
                const int road = (round % 3 + station * (round / 3 % 2)) % 3;
                ui::ScriptedScope s(false);
                // The OK answers are lined up before the gate, so a menu item's box does not wait
                // for a user.
                for (int i = 0; i < 2; ++i)
                    s->expectMessage(ui::Answer::OK);
                QStringList told;
                atOnce();
                // Rounds 0 to 2 put both workstations on road 0, 1 and 2 in turn. In rounds 3 to 5
                // station 1 is one road further: 0 against 1, 1 against 2, and 2 against 0.
                if (road == 0) {
                    for (const upgrade::StepFailure& f : upgrade::runSteps(own, 54, 56).failures)
                        told << f.message;
                } else {
                    // The export goes to Intrastat.mdb in the dossier folder, so this road leads
                    // to that file without its menu item.
                    if (road == 2)
                        vat::listings::ExportIdep(own, sidedb::DossierFolder() + QStringLiteral("/Intrastat.mdb"), QDate(2024, 1, 1),
                                                  QDate(2024, 1, 1));
                    vat::IntervatCreatie();
                    if (road == 1)
                        vat::IntrastatCreatie();
                    // The menu items report through message boxes, so a failure is recognised as a
                    // box that does not begin with Uitgevoerd.
                    for (const ui::MsgBoxRequest& m : s->messages())
                        if (!m.text.startsWith(QStringLiteral("Uitgevoerd")))
                            told << m.text;
                }
                if (told.isEmpty())
                    return testsupport::kStored;
                fprintf(stderr, "road %d told: %s\n", road, qPrintable(told.join(QStringLiteral(" / "))));
                return testsupport::kRefused;
            },
            [folders](int, int first, int second) -> std::string {
                // Unlike most races here this one has no loser: a workstation that finds a file
                // already made by the other must also be told that all went well.
                if (first != testsupport::kStored || second != testsupport::kStored)
                    return "a workstation was told the files were not made";
                const QString folder = folders->back()->path();
                // The files to expect come from the models themselves, so a model added to the
                // Intervat list is checked without a change here.
                QVector<const sidedb::FileModel*> models = sidedb::intervatModels();
                models << &sidedb::intrastatModel();
                QStringList want;
                for (const sidedb::FileModel* m : models) {
                    // An empty difference means that the file matches its model; the first one
                    // that does not is reported by name.
                    if (const QString d = sidedb::Difference(folder + QLatin1Char('/') + m->fileName, *m); !d.isEmpty())
                        return m->fileName.toStdString() + ": " + d.toStdString();
                    want << m->fileName;
                }
                // Hidden and system entries are listed too, so a temporary or lock file left
                // behind shows up.
                QStringList there = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
                // Both lists are sorted because they come in different orders; after that a
                // missing file and an extra one both make them unequal.
                there.sort();
                want.sort();
                return there == want ? "" : "the folder holds " + there.join(QStringLiteral(", ")).toStdString();
            }};
}

// Declared ahead because rules() calls them. As they are inline, each translation unit that uses
// rules() must also contain their definitions.
inline std::vector<Rule> accountRules();
inline std::vector<Rule> journalLineRules();
inline std::vector<Rule> registerRules();
inline std::vector<Rule> lockRules();
inline std::vector<Rule> numberingRules();
inline std::vector<Rule> codeRules();

// Returns a new list at each call. Adding a rule means writing its maker and naming it here; a
// maker that is not listed is not run through this list.
inline std::vector<Rule> rules()
{
    std::vector<Rule> all{
        {"OpeningEntry", openingEntryOnce},
        {"TypedStock", typedStockOverAMovedOne},
        {"ReminderLevel", reminderLevelOncePerCounter},
        {"WarehouseInUse", warehouseInUse},
        {"DiscountGroupInUse", discountGroupInUse},
        {"DiscountGroupOfACustomer", discountGroupOfACustomer},
        {"SupplierInUse", supplierInUse},
        {"IntrastatLines", intrastatLinesOneSave},
        {"PriceGrid", priceGridOneSave},
        {"VatReturnVersion", vatReturnVersion},
        {"YearClosedOnce", yearClosedOnce},
        {"CountryOfACustomer", countryOfACustomer},
        {"MunicipalityOfASupplier", municipalityOfASupplier},
        {"GroupOfASupplier", groupOfASupplier},
        {"VatRateOfASalesLine", vatRateOfASalesLine},
        {"VatRateOfAPurchaseLine", vatRateOfAPurchaseLine},
        {"VatCodeOfARateRow", vatCodeOfARateRow},
        {"CustomerOfALetter", customerOfALetter},
        {"SalesJournalInUse", salesJournalInUse},
        {"AccountSubgroupInUse", accountSubgroupInUse},
        {"SideDatabasesMadeAtOnce", sideDatabasesMadeAtOnce},
    };
    // The further groups are called in this order and appended behind the rules above, keeping the
    // order within each group.
    for (const auto& more : {accountRules(), journalLineRules(), registerRules(), lockRules(), numberingRules(), codeRules()})
        all.insert(all.end(), more.begin(), more.end());
    return all;
}

} // namespace races
