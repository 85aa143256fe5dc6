/*
 * Lets two stations do conflicting work on the same rows and then checks in the database what was
 * left. Each rule function makes its fixture and returns a `RaceRule`: a title, an optional step
 * that prepares a round, the action of a station and a check that gives an empty string when all
 * is well. Stations do their preparation before `atOnce()`, so that the contested work starts
 * together; where one removes a row, a marker file then makes the other wait until the removal is
 * under way. The lambdas share their state through shared pointers and, in many rules, a reference
 * to the connection, which must outlive the rule. `codeRules()` lists the functions by name.
 */
#pragma once
// Two workstations over the code tables' rules, the payment message of an order, an
// investment's schedule, and the rows one workstation changes or deletes while another removes
// them.
#include "tests/races/Rules.h"

#include "core/SideConnection.h"
#include "core/posting/Faults.h"
#include "journals/investments/Register.h"
#include "masterdata/FrmGN8.h"
#include "masterdata/tests/btw_support.h"
#include "payments/sepa/tests/Cases.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QThread>
#include <atomic>
#include <thread>

namespace races {

// ---- One row of a code per date, a goods code once ---------------------------------------

// A rate row of one code and one date typed into the rate window on two workstations and
// saved at one moment: one is stored, the other refused with the window's box.
inline RaceRule rateRowOncePerDate(db::Connection& c, const vattest::RateRowWindow& w)
{
    // The code is added once for the whole rule. Its table and key column come from `w`, which the
    // lambdas copy, so one function serves both the sales and the purchase window.
    const QString code = QStringLiteral("WD");
    const qint64 codeID = c.insertReturningKey(QStringLiteral("INSERT INTO %1 (BTWcode, Voorkeur) VALUES (?, 0)").arg(w.codeTable), {code},
                                               w.codeTable + QStringLiteral("ID"));
    // Dates lie a week apart: round 0 is 1 January 2031, round 2 is 15 January. Rounds therefore
    // can't clash with each other, and no step to clean up between them is needed.
    auto date = [](int round) { return QDate(2031, 1, 1).addDays(7 * round); };
    return {w.sales ? "one sales rate row of a code per date" : "one purchase rate row of a code per date",
            {},
            [w, code, date](int station, int round, Gate& atOnce) {
                // The responder is in place before the window opens, and it gathers the texts that
                // the outcome is judged by.
                auto user = std::make_shared<SaysYes>();
                ui::setResponder(user);
                std::unique_ptr<masterdata::FrmBTWvoetenPerCodeBase> f(w.make());
                f->activate();
                f->CmdNieuw_Click();
                // The stations type different rates, 21 and 6, on the same code and date, so the
                // two rows clash on code and date and not because they are equal. If a field
                // doesn't take its value, the throw stops the station before it races with a
                // half-filled window.
                if (!vattest::typeAndLeave(w.code(*f), code) || !vattest::typeAndLeave(w.rate(*f), station == 0 ? "21" : "6")
                    || !vattest::typeAndLeave(w.account(*f), QStringLiteral("451")))
                    throw db::Error(db::err::Generic, user->said.join(QStringLiteral(" / ")));
                w.omschrijving(*f)->setText(QStringLiteral("Werkpost %1").arg(station + 1));
                f->TxtGeldigheidsdatum->setText(date(round).toString(QStringLiteral("dd-MM-yyyy")));
                // Typing is done by now; only the save falls within the race.
                atOnce();
                const bool saved = f->CmdOpslaan_Click();
                ui::setResponder(nullptr);
                // A refusal has to carry the text about the double date, so that a save that
                // failed for another reason isn't taken for the expected one.
                return endOf(saved, user->said, masterdata::kDubbeleGeldigheidsdatum);
            },
            [w, codeID, date, &c](int round, int first, int second) -> std::string {
                // The rows are counted apart from what the windows answered: two stored rows break
                // the rule even if one station was told no.
                const qint64 n = count(c, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2ID = ? AND Geldigheidsdatum = ?").arg(w.rowsTable, w.codeTable),
                                       {codeID, db::Value(date(round))});
                if (n != 1)
                    return std::to_string(n) + " rate rows of the code on one date";
                return testsupport::oneStoredOneRefused(first, second);
            }};
}

// Relies on the order of `rateRowWindows()`: sales at 0, purchase at 1.
inline RaceRule salesRateRowOncePerDate(db::Connection& c) { return rateRowOncePerDate(c, vattest::rateRowWindows()[0]); }
inline RaceRule purchaseRateRowOncePerDate(db::Connection& c) { return rateRowOncePerDate(c, vattest::rateRowWindows()[1]); }

// A new goods code typed on two workstations and saved at one moment: one row of the code.
// Before its key: a goods-code file made by an older version, whose table has none.
inline RaceRule goodsCodeOnce(db::Connection&, bool keyMade)
{
    // Both lambdas hold the folder, the check too although it doesn't read it, so the file stays
    // for as long as either can run. The global must point to it before a window or a connection
    // uses the goods codes.
    auto folder = std::make_shared<testsupport::TempFolder>();
    core::g.gstrConnectionGN8 = core::SideConnectionString(folder->file(QStringLiteral("GN8.mdb")));
    // This table has no primary key and no unique index, so the database itself wouldn't refuse a
    // second row of a code. The connection closes at the end of the block, before the stations
    // start.
    if (!keyMade) {
        db::Connection g(core::g.gstrConnectionGN8);
        g.executeScript(QStringLiteral("CREATE TABLE GN8 (Code TEXT(10) COLLATE NOCASE, Omschrijving TEXT COLLATE NOCASE, "
                                       "Eenheid TEXT(30) COLLATE NOCASE)"));
    }
    // Round 5 gives 84713005. The check expects the prefix 8471, which holds up to round 6999, or
    // 84719999.
    auto code = [](int round) { return QString::number(84713000 + round); };
    return {keyMade ? "a goods code once" : "a goods code once, before its key",
            {},
            [folder, code](int station, int round, Gate& atOnce) {
                auto user = std::make_shared<SaysYes>();
                ui::setResponder(user);
                masterdata::FrmGN8 f;
                f.activate();
                f.CmdNieuw_Click();
                f.TxtCode->setText(code(round));
                // The description tells the stations apart, while the code is the same for both.
                f.TxtOmschrijving->setPlainText(QStringLiteral("Werkpost %1").arg(station + 1));
                atOnce();
                const bool saved = f.CmdOpslaan_Click();
                ui::setResponder(nullptr);
                return endOf(saved, user->said, QStringLiteral("Code %1 bestaat reeds").arg(code(round)));
            },
            [folder, code](int round, int first, int second) -> std::string {
                db::Connection g(core::g.gstrConnectionGN8);
                const qint64 n = count(g, QStringLiteral("SELECT COUNT(*) FROM GN8 WHERE Code = ?"), {code(round)});
                // The rule itself only types codes that begin with 8471, so any other row was left
                // behind by a save. It is counted over the whole table, whatever the round.
                const qint64 parked = count(g, QStringLiteral("SELECT COUNT(*) FROM GN8 WHERE Code NOT LIKE '8471%'"));
                if (n != 1 || parked != 0)
                    return std::to_string(n) + " rows of the code, " + std::to_string(parked) + " under a stand-in";
                return testsupport::oneStoredOneRefused(first, second);
            }};
}

// These two fix the flag, so that the functions fit the list in `codeRules()`, which passes only a
// connection.
inline RaceRule goodsCodeOnceWithItsKey(db::Connection& c) { return goodsCodeOnce(c, true); }
inline RaceRule goodsCodeOnceBeforeItsKey(db::Connection& c) { return goodsCodeOnce(c, false); }

// ---- The SEPA message ----------------------------------------------------------------------

// One order's message written on two workstations at one moment, each into a folder of its
// own: every file written carries the identification the order keeps, and a workstation that
// lost is told so and leaves no file.
inline RaceRule sepaMessageOnce(db::Connection& c)
{
    // One complete order serves all rounds; the preparing step makes it unwritten again.
    const qint64 order = sepatest::completeOrder(c);
    auto folders = std::make_shared<std::vector<std::unique_ptr<testsupport::TempFolder>>>();
    // Week 51 is the ISO week of 17 December 2026, the date given to the write below. Change the
    // two together.
    const QString name = QStringLiteral("CreditTransferWeek 51.xml");
    return {"the SEPA message's identification once",
            [order, folders, &c](int) {
                // Without this reset a later round would start with the identification of the
                // round before.
                c.execute(QStringLiteral("UPDATE CTGroupHeader SET MsgId = NULL, MsgAangemaakt = NULL WHERE CTGroupHeaderId = ?"), {order});
                // New folders for each round, so a file of an earlier round can't be taken for one
                // of this round.
                folders->clear();
                for (int i = 0; i < 2; ++i)
                    folders->push_back(std::make_unique<testsupport::TempFolder>());
            },
            [order, folders](int station, int round, Gate& atOnce) {
                // The connection is opened before the gate, so the time this takes doesn't pull
                // the stations apart.
                db::Connection own = core::OpenDossier();
                const QString folder = (*folders)[station]->path();
                atOnce();
                return endOfThrowing(
                    [&] {
                        // The times differ by ten minutes: in round 7 the stations write at
                        // 09:00:07 and 09:10:07. The round is used as seconds, and QTime takes 0
                        // to 59 there, so rounds must stay below 60.
                        sepa::WritePain001(own, order, folder, QDateTime(QDate(2026, 12, 17), QTime(9, 10 * station, round)));
                        return true;
                    },
                    QStringLiteral("De opdracht werd intussen geschreven; start stap 5 opnieuw"));
            },
            [order, folders, name, &c](int, int first, int second) -> std::string {
                const QString kept = c.scalar(QStringLiteral("SELECT MsgId FROM CTGroupHeader WHERE CTGroupHeaderId = ?"), {order}).toString();
                // Whoever won, the order must have kept an identification; the files are compared
                // with it.
                if (kept.isEmpty())
                    return "the order keeps no identification";
                // The index is the station's number, which is also the index of its folder.
                const int ends[] = {first, second};
                for (int i = 0; i < 2; ++i) {
                    const QDir folder((*folders)[i]->path());
                    const QStringList there = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
                    // Hidden files are listed as well, so a half-written or temporary file counts
                    // as left behind.
                    if (ends[i] == testsupport::kRefused) {
                        if (!there.isEmpty())
                            return "a refused workstation left " + there.join(QStringLiteral(", ")).toStdString();
                        continue;
                    }
                    QFile f(folder.filePath(name));
                    // A station that reports success must have exactly one file, under the
                    // expected name.
                    if (there != QStringList{name} || !f.open(QIODevice::ReadOnly))
                        return "a stored workstation's folder holds " + there.join(QStringLiteral(", ")).toStdString();
                    // If the order keeps A, a file that carries B fails, even if its own station
                    // reported success.
                    if (!f.readAll().contains(("<MsgId>" + kept + "</MsgId>").toUtf8()))
                        return "a file written carries another identification than the order's " + kept.toStdString();
                }
                return {};
            }};
}

// ---- The investment's schedule -------------------------------------------------------------

inline engine::DossierContext investmentContext()
{
    // Carries no booking months; the investment saves and deletes here get just the dossier, the
    // decimals and the year.
    engine::DossierContext ctx;
    ctx.connectionString = core::g.gstrConnection;
    ctx.decimals = 2;
    ctx.boekjaar = 2025;
    return ctx;
}

// Halves go to the even digit: 0.125 becomes 0.12.
inline core::Money euro(double x) { return core::Money::fromDouble(x, 2, core::RoundPolicy::HalfEven); }

// The schedule a workstation stores: three rows on the first, five on the second, of its own values.
inline investments::Schedule scheduleOf(int station, int round)
{
    // Depends on nothing but station and round, so the check can work out again what a station
    // stored. Station 1 in round 2 has for k = 1 a book value of 2000 + 10 + 2 = 2012, a
    // depreciation of 201 and a rest of 1811.
    investments::Schedule s;
    // The lengths differ on purpose: a mix of the two saves shows in the number of rows as well as
    // in the values.
    for (int k = 0; k < (station == 0 ? 3 : 5); ++k) {
        const double book = 1000.0 * (station + 1) + 10 * k + round;
        s.push_back({2024 + k, euro(book), euro(100.0 * (station + 1) + k), euro(book - 100.0 * (station + 1) - k)});
    }
    return s;
}

// The years, 3 or 5, must equal the number of rows `scheduleOf` gives the same station. The
// purchase invoice keys are null because this investment isn't tied to an invoice.
inline investments::Investment investmentOf(qint64 id, qint64 rekening, int station)
{
    investments::Investment inv;
    inv.investeringenID = qint32(id);
    inv.inkoopboekMasterID = inv.inkoopboekDetailID = db::Value::null();
    inv.rekeningenID = rekening;
    inv.omschrijving = QStringLiteral("Werkpost %1").arg(station + 1);
    inv.aanschafwaarde = 1000.0 * (station + 1);
    inv.aanschafboekjaar = 2024;
    inv.aantalJaar = station == 0 ? 3 : 5;
    inv.percentage = db::Value::null();
    return inv;
}

// An investment with a schedule of four rows.
inline qint64 storedInvestment(db::Connection& t, qint64 rekening)
{
    const qint64 id = t.insertReturningKey(QStringLiteral("INSERT INTO Investeringen (RekeningenID, Omschrijving, Aanschafwaarde, "
                                                          "Aanschafboekjaar, Methode, AantalJaar, ProRata) VALUES (?, 'Vooraf', 500, 2024, 0, 4, 0)"),
                                           {rekening}, QStringLiteral("InvesteringenID"));
    // 500 is written off at 125 a year: the rests are 375, 250, 125 and 0, and each is the next
    // row's book value.
    for (int k = 0; k < 4; ++k)
        t.execute(QStringLiteral("INSERT INTO Afschrijvingen (InvesteringenID, Boekjaar, Boekwaarde, Afschrijvingswaarde, Restwaarde) "
                                 "VALUES (?, ?, ?, 125, ?)"),
                  {id, 2024 + k, 500 - 125 * k, 375 - 125 * k});
    return id;
}

// One investment's schedule stored on two workstations at one moment: the stored schedule is
// one save's.
inline RaceRule investmentScheduleOneSave(db::Connection& c)
{
    const qint64 rekening = c.insertReturningKey(QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('210900', 'Wedloop')"));
    const qint64 id = storedInvestment(c, rekening);
    return {"the investment schedule is one save's",
            [id, &c](int) {
                // Puts back the four rows from before. They match neither station's schedule, so a
                // round in which nothing was stored fails the check. The investment's own row is
                // left as the last round stored it.
                c.execute(QStringLiteral("DELETE FROM Afschrijvingen WHERE InvesteringenID = ?"), {id});
                for (int k = 0; k < 4; ++k)
                    c.execute(QStringLiteral("INSERT INTO Afschrijvingen (InvesteringenID, Boekjaar, Boekwaarde, Afschrijvingswaarde, "
                                             "Restwaarde) VALUES (?, ?, ?, 125, ?)"),
                              {id, 2024 + k, 500 - 125 * k, 375 - 125 * k});
            },
            [id, rekening](int station, int round, Gate& atOnce) {
                // Both values are ready before the gate, so that the sessions open close together.
                const investments::Investment inv = investmentOf(id, rekening, station);
                const investments::Schedule rows = scheduleOf(station, round);
                atOnce();
                engine::PostingSession s(investmentContext());
                // Nothing is caught here: neither station is expected to be refused, so an
                // exception leaves the action instead of counting as a refusal.
                investments::StoreInvestment(s, inv, rows);
                s.commit();
                return testsupport::kStored;
            },
            [id, &c](int round, int, int) -> std::string {
                QStringList stored;
                // Sorted by year and then key, so rows of two saves for one year come out side by
                // side and in a fixed order.
                c.forEachRow(QStringLiteral("SELECT Boekjaar, Boekwaarde, Afschrijvingswaarde FROM Afschrijvingen WHERE InvesteringenID = ? "
                                            "ORDER BY Boekjaar, AfschrijvingenID"),
                             {id}, [&](const db::RowView& r) {
                                 stored << QStringLiteral("%1:%2/%3").arg(r.value(0).toInt()).arg(r.value(1).toDouble()).arg(r.value(2).toDouble());
                             });
                // Either station may have been the last, so both schedules are accepted, but only
                // whole. Station 0 in round 0 begins with 2024:1000/100. Both sides are formatted
                // alike, which makes comparing the texts enough.
                for (int station = 0; station < 2; ++station) {
                    QStringList want;
                    for (const investments::ScheduleRow& r : scheduleOf(station, round))
                        want << QStringLiteral("%1:%2/%3").arg(r.boekjaar).arg(r.boekwaarde.toDouble()).arg(r.afschrijvingswaarde.toDouble());
                    if (stored == want)
                        return {};
                }
                return "stored schedule " + stored.join(QStringLiteral(", ")).toStdString();
            }};
}

// ---- A row removed by another workstation --------------------------------------------------

// The removing workstation's posting, held at its commit once it has done its work until the
// other workstation has been told (`marker` made) and a moment more, so that the other meets
// the removal in flight (or just after it).
inline void heldAtCommit(const QString& marker, const std::function<void()>& work)
{
    // Ends the helper's loop when the work finishes or throws without reaching its commit;
    // otherwise the join would wait forever.
    std::atomic<bool> done{false};
    // Must be armed before the work starts, or the commit could pass before the hold exists.
    engine::faults::arm(QString::fromLatin1(engine::steps::Commit), engine::faults::Action::Hold);
    std::thread release([&] {
        while (!done.load())
            if (engine::faults::waitForHold(20)) {
                // The marker is made only once the commit is held, so the other station sets out
                // while the removal is still open.
                QFile(marker).open(QIODevice::WriteOnly);
                // Gives the other station 150 ms to run into the open removal.
                QThread::msleep(150);
                break;
            }
        // Reached on both ways out of the loop: it lets a held commit go on, and clears the hold
        // if no commit came.
        engine::faults::disarm();
    });
    try {
        work();
    } catch (...) {
        // The helper must be joined before the exception goes on: destroying a std::thread that is
        // still joinable ends the program.
        done = true;
        release.join();
        throw;
    }
    done = true;
    release.join();
}

// Until the removing workstation says its removal is made.
inline void waitForRemoval(const QString& marker)
{
    // The wait is limited to 10000 steps of 1 ms, some ten seconds. If the marker never comes, the
    // station goes on and the check judges the outcome, so the test doesn't hang.
    for (int i = 0; i < 10000 && !QFileInfo::exists(marker); ++i)
        QThread::msleep(1);
}

// An investment deleted on one workstation while the other saves it: the save is refused and
// leaves no schedule rows of it.
inline RaceRule investmentSavedWhileDeleted(db::Connection& c)
{
    const qint64 rekening = c.insertReturningKey(QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('210900', 'Wedloop')"));
    // Shared because the preparing step stores a new investment for each round, the last one
    // having been deleted, and the other lambdas need its key.
    auto id = std::make_shared<qint64>(0);
    auto folder = std::make_shared<testsupport::TempFolder>();
    // The name differs per round, weg0, weg1 and so on. A marker left from an earlier round would
    // otherwise end the wait at once.
    auto marker = [folder](int round) { return folder->file(QStringLiteral("weg%1").arg(round)); };
    return {"an investment saved while another workstation deletes it",
            [id, rekening, &c](int) { *id = storedInvestment(c, rekening); },
            [id, rekening, marker](int station, int round, Gate& atOnce) {
                atOnce();
                if (station == 0) {
                    // The session is made and committed inside the work, since it is that commit
                    // which is held.
                    heldAtCommit(marker(round), [&] {
                        engine::PostingSession s(investmentContext());
                        investments::DeleteInvestment(s, qint32(*id));
                        s.commit();
                    });
                    // Reached only when the delete was committed; a failure would have been thrown
                    // on by `heldAtCommit`.
                    return testsupport::kStored;
                }
                waitForRemoval(marker(round));
                return endOfThrowing(
                    [&] {
                        // The session opens after the wait, so the save starts with the delete at
                        // its commit.
                        engine::PostingSession s(investmentContext());
                        investments::StoreInvestment(s, investmentOf(*id, rekening, station), scheduleOf(station, round));
                        s.commit();
                        return true;
                    },
                    QStringLiteral("de investering bestaat niet meer"));
            },
            [id, &c](int, int first, int second) -> std::string {
                // Schedule rows are counted apart from the investment: a save that wrote them
                // after the delete would leave rows without an owner.
                const qint64 left = count(c, QStringLiteral("SELECT COUNT(*) FROM Investeringen WHERE InvesteringenID = ?"), {*id});
                const qint64 rows = count(c, QStringLiteral("SELECT COUNT(*) FROM Afschrijvingen WHERE InvesteringenID = ?"), {*id});
                if (left != 0 || rows != 0)
                    return std::to_string(left) + " investment and " + std::to_string(rows) + " schedule rows left";
                // The winner is fixed here: the delete was under way first, so station 0 must
                // succeed and station 1 must be refused.
                if (first != testsupport::kStored || second != testsupport::kRefused)
                    return "the save of the removed investment was not refused";
                return {};
            }};
}

inline QStringList texts(const misc::DeleteResult& r)
{
    QStringList out;
    for (const misc::Melding& m : r.meldingen)
        out << m.text;
    return out;
}

// A miscellaneous entry that pays a customer's invoice, deleted on two workstations, the second
// while the first's delete is in flight: that one is told the entry is gone, and the customer's
// balance and the invoice are taken back once.
inline RaceRule miscEntryDeletedTwice(db::Connection& c)
{
    // Shared by the lambdas, as the rule they belong to lives on after this function returns.
    auto b = std::make_shared<misctest::Books>(c);
    auto entry = std::make_shared<qint32>(0);
    auto saldo = std::make_shared<double>(0);
    auto folder = std::make_shared<testsupport::TempFolder>();
    auto marker = [folder](int round) { return folder->file(QStringLiteral("weg%1").arg(round)); };
    // Read through the rule's own connection, before the entry is saved and again in the check, so
    // both figures come from the same place.
    auto balance = [b, &c] { return c.scalar(QStringLiteral("SELECT Saldo FROM Klanten WHERE KlantenID = ?"), {b->klantA}).toDouble(); };
    return {"a miscellaneous entry deleted on two workstations",
            [b, entry, saldo, balance, &c](int round) {
                *saldo = balance();
                // The two lines carry the same amount on opposite sides, 32 each in round 2. The
                // balance is noted before this entry is saved, so it is the figure to which the
                // delete must return.
                misc::Entry e = b->entry({misctest::L('K', b->klantA, b->factuur, 0, 30 + round),
                                          misctest::L('R', b->kas, 0, 30 + round, 0, QStringLiteral("570900"))},
                                         3, QString::number(round + 1));
                *entry = b->saved(e, c);
            },
            [b, entry, marker](int station, int round, Gate& atOnce) {
                atOnce();
                // Filled through a reference inside the held work. That work runs on this same
                // thread, so the result is complete when `heldAtCommit` returns.
                misc::DeleteResult r;
                if (station == 0)
                    heldAtCommit(marker(round), [&] { r = b->remove(*entry); });
                else {
                    waitForRemoval(marker(round));
                    r = b->remove(*entry);
                }
                // The delete answers with messages and not with a throw, so its outcome goes
                // through `endOf`, unlike the investment's save.
                return endOf(r.deleted(), texts(r), QStringLiteral("Deze verrichting bestaat niet meer"));
            },
            [b, entry, saldo, balance, &c](int, int first, int second) -> std::string {
                const qint64 left = count(c, QStringLiteral("SELECT COUNT(*) FROM DiversDagboekMaster WHERE DiversDagboekMasterID = ?"), {*entry});
                if (left != 0)
                    return "the entry is still there";
                // A delete that took the payment back twice would leave the balance 30 + round
                // off, 32 in round 2.
                if (const double now = balance(); now != *saldo)
                    return "the customer's balance is " + std::to_string(now) + " instead of " + std::to_string(*saldo);
                if (first != testsupport::kStored || second != testsupport::kRefused)
                    return "the second delete was not told the entry is gone";
                return {};
            }};
}

// A customer saved on one workstation while another removes it: the save is told so and
// stores nothing.
inline RaceRule customerSavedWhileRemoved(db::Connection& c)
{
    (void)c;
    // Renewed in each round, since the removal takes the customer away.
    auto id = std::make_shared<qint64>(0);
    auto folder = std::make_shared<testsupport::TempFolder>();
    auto marker = [folder](int round) { return folder->file(QStringLiteral("weg%1").arg(round)); };
    // A number of its own per round, 7800 + round, lets the check look for this round's customer
    // by number too.
    auto number = [](int round) { return QString::number(7800 + round); };
    return {"a customer saved while another workstation removes it",
            [id, number, &c](int round) {
                *id = c.insertReturningKey(QStringLiteral("INSERT INTO Klanten (Refnr, Naam, Status) VALUES (?, 'Wedloop', 1)"),
                                           {number(round).toInt()});
            },
            [id, marker, number](int station, int round, Gate& atOnce) {
                // Each station works on its own connection, opened before the gate; the removal's
                // transaction belongs to the connection of station 0 alone.
                db::Connection own = core::OpenDossier();
                atOnce();
                if (station == 0) {
                    // The removal's transaction kept open a moment past its work, as a slow commit.
                    db::Transaction slow(own);
                    // The removal runs inside the outer transaction, and the marker is made before
                    // that one commits. The other station therefore starts its save while the
                    // removal is still open.
                    const bool removed = parties::remove(own, parties::Kind::Klant, *id);
                    QFile(marker(round)).open(QIODevice::WriteOnly);
                    QThread::msleep(150);
                    slow.commit();
                    // A removal that found nothing to remove counts as refused, which makes the
                    // check fail.
                    return removed ? testsupport::kStored : testsupport::kRefused;
                }
                waitForRemoval(marker(round));
                return endOfThrowing(
                    [&] {
                        // Sends the key of the removed customer along with the same number, so it
                        // asks for a change of that row, not for a new customer.
                        parties::save(own, parties::Kind::Klant, {{"Refnr", number(round)}, {"Naam", "Werkpost"}, {"Status", "1"}}, *id);
                        return true;
                    },
                    QStringLiteral("De klant bestaat niet meer"));
            },
            [id, number, &c](int round, int first, int second) -> std::string {
                // Searched by number as well as by key, so a save that brought the customer back
                // under a new key is found too.
                const qint64 left = count(c, QStringLiteral("SELECT COUNT(*) FROM Klanten WHERE KlantenID = ? OR Refnr = ?"),
                                          {*id, number(round).toInt()});
                if (left != 0)
                    return std::to_string(left) + " customers left";
                // Both ends are fixed: the removal has to succeed and the save has to be refused,
                // in that order of stations.
                if (first != testsupport::kStored || second != testsupport::kRefused)
                    return "the save of the removed customer was not refused";
                return {};
            }};
}

// Pairs names with functions and calls none of them: a rule's fixture is made only when its
// function is given a connection. A new rule takes part once it is added here.
inline std::vector<Rule> codeRules()
{
    return {
        {"SalesRateRowOncePerDate", salesRateRowOncePerDate},
        {"PurchaseRateRowOncePerDate", purchaseRateRowOncePerDate},
        {"GoodsCodeOnce", goodsCodeOnceWithItsKey},
        {"GoodsCodeOnceBeforeItsKey", goodsCodeOnceBeforeItsKey},
        {"SepaMessageOnce", sepaMessageOnce},
        {"InvestmentScheduleOneSave", investmentScheduleOneSave},
        {"InvestmentSavedWhileDeleted", investmentSavedWhileDeleted},
        {"MiscEntryDeletedTwice", miscEntryDeletedTwice},
        {"CustomerSavedWhileRemoved", customerSavedWhileRemoved},
    };
}

} // namespace races
