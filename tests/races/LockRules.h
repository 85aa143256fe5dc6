/*
 * Builds race rules in which two stations compete for something that must stay single or stay in
 * place: a month of the year, a translation, a party and its number, a VAT code. A setup first
 * clears what the previous round left, then the stations act together, and the verdict reads the
 * tables through the fixture's connection. Several races exist in two variants, with a unique key
 * or relation present and with it dropped, so that the second variant rests on the program's own
 * locking. The stations' answers and the stored rows are both used, but where either order is
 * right the rows alone decide.
 */
#pragma once
// Two workstations over the locks every writer of a rule takes.
#include "exchange/tests/Cases.h"
#include "shell/Maintenance.h"
#include "tests/races/Rules.h"
#include "tests/support/OlderDossier.h"
#include "years/Boekjaren.h"

#include <QThread>

namespace races {

// A year shortened to end in November while another workstation books a sale into December:
// the sale is stored and the year keeps the month it names, or the year is shortened and the
// sale refused; neither waits for the other for ever.
inline RaceRule yearShortenedBesideASale(db::Connection& c)
{
    auto b = std::make_shared<salestest::Books>(c);
    return {"a year shortened while a sale is booked into a month it drops",
            [b, &c](int) {
                // The verdict counts all sales, so the previous round's sale has to go. Detail
                // rows go before the masters they belong to.
                c.execute(QStringLiteral("DELETE FROM VerkoopboekDetail"));
                c.execute(QStringLiteral("DELETE FROM VerkoopboekMaster"));
                // December is missing only if the previous round ended with the year shortened.
                // The new row has a new key, which is written back to months[11], since the old
                // one no longer names a month.
                if (count(c, QStringLiteral("SELECT COUNT(*) FROM Boekmaanden WHERE BoekjarenID = ?"), {b->jaar}) < 12)
                    b->months[11].BoekmaandenID = qint32(c.insertReturningKey(
                        QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)"),
                        {b->jaar, db::Value(QDate(2024, 12, 1))}, QStringLiteral("BoekmaandenID")));
            },
            [b](int station, int round, Gate& atOnce) {
                if (station == 0) {
                    // The station works on a connection of its own, so its locks and transaction
                    // are separate from those of the other station and of the fixture.
                    db::Connection own = core::OpenDossier();
                    years::BoekjaarInvoer j;
                    j.BoekjarenID = qint32(b->jaar);
                    j.Boekjaar = QStringLiteral("2024");
                    j.StartBoekmaand = QDate(2024, 1, 1);
                    // The last month is given by its first day: January up to and including
                    // November makes 11 months, and December is the one dropped.
                    j.EindBoekmaand = QDate(2024, 11, 1);
                    j.Startnr_Verkoopfacturen = j.Startnr_Inkoopfacturen = QStringLiteral("1");
                    atOnce();
                    // A little later each round, so that some rounds find the sale holding its month.
                    QThread::msleep(2 * round);
                    // The refusal expected here is the one saying that a sales invoice refers to
                    // the month; it means the sale was stored first.
                    return endOfThrowing(
                        [&] {
                            years::OpslaanBoekjaar(own, j);
                            return true;
                        },
                        QStringLiteral("In gebruik: kan niet verwijderd worden (een verkoopfactuur verwijst ernaar)"));
                }
                // Built before the gate, so the invoice already points at December when the race
                // starts, and the save may find that month gone.
                const sales::VerkoopDocument d = b->invoice(501 + round, 12);
                atOnce();
                return endOfThrowing(
                    [&] {
                        const sales::SaveResult r = b->save(d);
                        return storedOrThrown(r, r.outcome == sales::Outcome::Saved);
                    },
                    QStringLiteral("Deze boekingsmaand behoort niet tot het huidige boekjaar"));
            },
            [b, &c](int, int first, int second) -> std::string {
                const qint64 months = count(c, QStringLiteral("SELECT COUNT(*) FROM Boekmaanden WHERE BoekjarenID = ?"), {b->jaar});
                const qint64 sales = count(c, QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster"));
                // Only two states are consistent: 11 months without a sale, or 12 months with one.
                // 11 with a sale would be an invoice in a month that no longer exists, and 12
                // without one would mean that neither station got its way.
                if (!((months == 11 && sales == 0) || (months == 12 && sales == 1)))
                    return std::to_string(months) + " months and " + std::to_string(sales) + " sales";
                return testsupport::oneStoredOneRefused(first, second);
            }};
}

// The first save of one reminder level's translation on two workstations: both are stored, the
// later over the first, in one row.
inline RaceRule reminderTranslationOnce(db::Connection& c)
{
    // The level and the language are made once for all rounds; a round only removes the
    // translation that joins them.
    const qint64 level = correspondence::saveLevel(c, 0, QStringLiteral("EERSTE"), 0, QStringLiteral("Eerste brief"));
    const qint64 taal = c.insertReturningKey(QStringLiteral("INSERT INTO Talen (Taal) VALUES ('Wedloop')"), {}, QStringLiteral("TalenID"));
    // Round and station are both in the text, so a stored text shows who wrote it and when:
    // station 0 in round 2 types "Vertaling 2 van werkpost 1".
    auto typed = [](int station, int round) { return QStringLiteral("Vertaling %1 van werkpost %2").arg(round).arg(station + 1); };
    return {"a reminder translation saved first on two workstations",
            [level, taal, &c](int) {
                // The race is about the first save, so no row may exist at the start; with one
                // there, the saves would have something to update and could not make a second row.
                c.execute(QStringLiteral("DELETE FROM HerinneringsbrievenTeksten WHERE HerinneringsbrievenID = ? AND TalenID = ?"),
                          {level, taal});
            },
            [level, taal, typed](int station, int round, Gate& atOnce) {
                db::Connection own = core::OpenDossier();
                atOnce();
                return endOfThrowing(
                    [&] {
                        correspondence::saveTranslation(own, level, taal, typed(station, round));
                        return true;
                    },
                    kDeletedMeanwhile);
            },
            [level, taal, typed, &c](int round, int first, int second) -> std::string {
                if (first != testsupport::kStored || second != testsupport::kStored)
                    return "a save was refused";
                // All rows are collected, so a second one shows up in the message. Either station
                // may have written last, but a text left from another round does not pass.
                QStringList texts;
                for (const auto& r : c.query(QStringLiteral("SELECT Tekst FROM HerinneringsbrievenTeksten WHERE HerinneringsbrievenID = ? "
                                                            "AND TalenID = ?"),
                                             {level, taal})
                                         .getRows())
                    texts << r[0].toString();
                if (texts.size() == 1 && (texts[0] == typed(0, round) || texts[0] == typed(1, round)))
                    return {};
                return "stored: " + texts.join(QStringLiteral(" / ")).toStdString();
            }};
}

// A party deleted while another workstation books an invoice onto it: the refusal names the
// party by its number.
template <class Book>
RaceRule partyOfAnInvoice(db::Connection& c, parties::Kind kind, const char* name, const QString& noun, Book book)
{
    // The lambdas below capture by value, which copies the register this reference points to
    // instead of keeping the reference.
    const parties::Register& r = parties::reg(kind);
    // The table has to fit the kind of party. The detail table's name is derived from it on a
    // copy, because replace() changes its string in place: VerkoopboekMaster becomes
    // VerkoopboekDetail.
    const QString master = kind == parties::Kind::Klant ? QStringLiteral("VerkoopboekMaster") : QStringLiteral("InkoopboekMaster");
    // A new number for each round, 7603 in round 3, so a party left over from an earlier round is
    // never in the way. The setup and the expected message both use it.
    auto number = [](int round) { return QString::number(7600 + round); };
    return deletedWhileUsed(
        c, {name, r.table,
            [=](db::Connection& t, int round) {
                // Invoices of earlier rounds are removed, details first, so that a use counted
                // afterwards is this round's.
                t.execute(QStringLiteral("DELETE FROM %1").arg(QString(master).replace(QLatin1String("Master"), QLatin1String("Detail"))));
                t.execute(QStringLiteral("DELETE FROM %1").arg(master));
                return t.insertReturningKey(QStringLiteral("INSERT INTO %1 (Refnr, Naam, Status) VALUES (?, 'Wedloop', 1)").arg(r.table),
                                            {number(round).toInt()});
            },
            [kind](db::Connection& own, qint64 row) { return parties::remove(own, kind, row); },
            [=](db::Connection&, qint64 row, int round) {
                // The wording is checked before the error travels on. For a customer in round 2 it
                // must start with "De klant 7602" and match to the last character.
                try {
                    return book(row, number(round), round);
                } catch (const db::Error& e) {
                    const QString named = QStringLiteral("%1 %2 werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen.")
                                              .arg(noun, number(round));
                    // Another wording is replaced by an error with a different text, so it cannot
                    // count as the expected refusal. It carries the first ten characters of what
                    // was really said.
                    if (e.description() != named)
                        throw db::Error(db::err::Generic, QStringLiteral("niet bij nummer genoemd: ") + e.description().left(10));
                    // A bare throw passes on the original error with its own type and text, which
                    // the caller still has to recognise.
                    throw;
                }
            },
            kDeletedMeanwhile, usesIn(master, r.key)});
}

inline RaceRule customerOfASalesInvoice(db::Connection& c)
{
    auto b = std::make_shared<salestest::Books>(c);
    return partyOfAnInvoice(c, parties::Kind::Klant, "a customer a sales invoice names is not deleted", QStringLiteral("De klant"),
                            [b](qint64 row, const QString& number, int round) {
                                // invoice() gets the customer's key only, so the number that the
                                // refusal must show is set separately. Both belong to the row the
                                // setup has just inserted.
                                sales::VerkoopDocument d = b->invoice(501 + round, 3, row);
                                d.klantRefnr = number;
                                const sales::SaveResult r = b->save(d);
                                return storedOrThrown(r, r.outcome == sales::Outcome::Saved);
                            });
}

inline RaceRule supplierOfAPurchaseInvoice(db::Connection& c)
{
    auto b = std::make_shared<purchasetest::Books>(c);
    return partyOfAnInvoice(c, parties::Kind::Leverancier, "a supplier a purchase invoice names is not deleted",
                            QStringLiteral("De leverancier"), [b](qint64 row, const QString& number, int round) {
                                // Key and number come from the same new supplier here as well; if
                                // they differed, the refusal would name the wrong one and the
                                // check on its wording would fail.
                                purchase::InkoopDocument d = b->invoice(121 + round, 3, row);
                                d.leverancierRefnr = number;
                                const purchase::SaveResult r = b->save(d);
                                return storedOrThrown(r, r.outcome == purchase::Outcome::Saved);
                            });
}

// A customer's save, as a workstation ends it: refused only because the number is taken.
inline int savedCustomer(db::Connection& own, const QString& number, const QString& naam)
{
    // The customer is saved as a new one, with 0 in the place of a key. Only db::Refused is caught
    // here; other errors go on to the caller.
    try {
        parties::save(own, parties::Kind::Klant, {{"Refnr", number}, {"Naam", naam}, {"Status", "1"}}, 0);
        return testsupport::kStored;
    } catch (const db::Refused& e) {
        // The text is compared in full. A refusal for another reason is printed and ends as 3, so
        // it does not pass for a number already taken.
        if (e.description() == QStringLiteral("Nr: een andere klant heeft dit nummer al"))
            return testsupport::kRefused;
        fprintf(stderr, "refused otherwise: %s\n", qPrintable(e.description()));
        return 3;
    }
}

// The import makes a debtor while another workstation saves a customer of that number: one
// customer of the number, and the import books onto the one it finds.
inline RaceRule importedCustomerOnce(db::Connection& c, bool keyMade)
{
    // The key is dropped before the first round and not put back, so the database itself no longer
    // stops a second customer with the same number.
    if (!keyMade)
        testsupport::dropUniqueKeys(c, QStringLiteral("Klanten"));
    const QVector<core::BoekmaandRij> months = testsupport::addPostingYear(c).months;
    // Shared by the setup and both stations, so the folder stays as long as one of them can still
    // use its path.
    auto folder = std::make_shared<testsupport::TempFolder>();
    auto number = [](int round) { return QString::number(7700 + round); };
    return {keyMade ? "a customer number once, made by the import" : "a customer number once, made by the import, before its key",
            [folder, number](int round) {
                // The file holds one customer, 7702 in round 2, the same number the other station
                // is about to save.
                exchangetest::writeFile(folder->file(QStringLiteral("DEBITR.CSV")),
                                        exchangetest::line({{1, number(round)}, {2, QStringLiteral("Ingelezen")}}, 53));
            },
            [folder, months, number](int station, int round, Gate& atOnce) {
                if (station == 1) {
                    db::Connection own = core::OpenDossier();
                    atOnce();
                    // A little later each round, so that some rounds meet the import between
                    // its look at the numbers and its commit.
                    QThread::msleep(2 * round);
                    return savedCustomer(own, number(round), QStringLiteral("Werkpost"));
                }
                // Only customers are imported; with suppliers and sales invoices switched off, the
                // race is about the customer's number alone.
                exchange::ImportSettings s;
                s.folder = folder->path();
                s.klanten = true;
                s.leveranciers = s.verkoopfacturen = false;
                // A log for each round, so that what is printed after a failure belongs to that
                // round.
                const QString log = folder->file(QStringLiteral("ronde%1.log").arg(round));
                atOnce();
                // A customer saved meanwhile is the one the import finds: it is never refused for it.
                if (exchange::ImportVerkoopfacturenFromOrvex(testsupport::postingContext(months), s, log, QDate(2024, 6, 1)).committed)
                    return testsupport::kStored;
                fprintf(stderr, "the import: %s\n", qPrintable(exchangetest::readText(log)));
                return 3;
            },
            [number, &c](int round, int, int) -> std::string {
                // The stations' answers are not looked at, because both orders are right: after
                // the import the save is refused, and after the save the import finds the customer
                // and both succeed. One row of the number is the result either way.
                const qint64 n = count(c, QStringLiteral("SELECT COUNT(*) FROM Klanten WHERE Refnr = ?"), {number(round).toInt()});
                return n == 1 ? "" : std::to_string(n) + " customers of the number";
            }};
}

inline RaceRule importedCustomerOnceWithItsKey(db::Connection& c) { return importedCustomerOnce(c, true); }
inline RaceRule importedCustomerOnceBeforeItsKey(db::Connection& c) { return importedCustomerOnce(c, false); }

// The customers renumbered by 1000 while another workstation saves customer 1005, the number
// customer 5 gets: saved before, it moves with the others to 2005; after, it is refused.
inline RaceRule renumberedBesideACustomerSave(db::Connection& c, bool keyMade)
{
    if (!keyMade)
        testsupport::dropUniqueKeys(c, QStringLiteral("Klanten"));
    // Customer 5 is the one whose new number, 1005, the other station wants. Its key is kept,
    // since its number changes during the race.
    const qint64 vast = c.insertReturningKey(QStringLiteral("INSERT INTO Klanten (Refnr, Naam, Status) VALUES (5, 'Vast', 1)"));
    return {keyMade ? "a customer saved while the customers are renumbered" : "a customer saved while the customers are renumbered, before their key",
            [&c](int) {
                // The saved customer goes first. Lowering 2005 to 1005 while customer 5 still
                // holds 1005 could break the unique key, depending on which row is updated first.
                // After that 1005 goes back to 5; in the first round 5 is not above 1000 and stays
                // as it is.
                c.execute(QStringLiteral("DELETE FROM Klanten WHERE Naam = 'Werkpost'"));
                c.execute(QStringLiteral("UPDATE Klanten SET Refnr = Refnr - 1000 WHERE Refnr > 1000"));
            },
            [](int station, int, Gate& atOnce) {
                db::Connection own = core::OpenDossier();
                atOnce();
                if (station == 1)
                    return savedCustomer(own, QStringLiteral("1005"), QStringLiteral("Werkpost"));
                try {
                    // A returned text is a refusal; an empty optional means the renumbering was
                    // done. It has to succeed in either order, so a refusal and an error both end
                    // as 3, with the reason printed.
                    if (const std::optional<QString> refused = shell::RenumberParties(own, false, 1000)) {
                        fprintf(stderr, "renumbering refused: %s\n", qPrintable(*refused));
                        return 3;
                    }
                    return testsupport::kStored;
                } catch (const db::Error& e) {
                    fprintf(stderr, "renumbering failed: %s\n", qPrintable(e.description()));
                    return 3;
                }
            },
            [vast, &c](int, int, int second) -> std::string {
                // The subtraction gives the number of rows too many: 1005, 1005 and 2005 are 3
                // rows with 2 different numbers, so 1. This catches a save of 1005 that went
                // through after the renumbering.
                if (const qint64 twice = count(c, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT Refnr) FROM Klanten")); twice != 0)
                    return std::to_string(twice) + " numbers held twice";
                // Here count() fetches the number itself, not a number of rows.
                if (count(c, QStringLiteral("SELECT Refnr FROM Klanten WHERE KlantenID = ?"), {vast}) != 1005)
                    return "customer 5 was not renumbered";
                // A save that was stored must have come first and moved along, so exactly one such
                // customer stands at 2005; after a refused save there is none.
                const qint64 saved = count(c, QStringLiteral("SELECT COUNT(*) FROM Klanten WHERE Naam = 'Werkpost' AND Refnr = 2005"));
                return saved == (second == testsupport::kStored ? 1 : 0) ? "" : "the customer saved keeps a number of its own";
            }};
}

inline RaceRule renumberedWithItsKey(db::Connection& c) { return renumberedBesideACustomerSave(c, true); }
inline RaceRule renumberedBeforeItsKey(db::Connection& c) { return renumberedBesideACustomerSave(c, false); }

// The sales VAT code deleted while a rate row of it is saved, on a dossier whose relation from
// the rate rows to their code the update has not made yet: the save's hold alone keeps it.
inline RaceRule vatCodeOfARateRowBeforeItsRelation(db::Connection& c)
{
    // Dropped before the race is built, so that no round runs with the relation in place.
    testsupport::dropRelation(c, QStringLiteral("BTWcodes_VerkoopBTWvoetenPerCode_Verkoop"));
    return vatCodeOfARateRow(c);
}

// The same for a purchase VAT code.
inline RaceRule vatCodeOfAPurchaseRateRow(db::Connection& c, bool relationMade)
{
    if (!relationMade)
        testsupport::dropRelation(c, QStringLiteral("BTWcodes_InkoopBTWvoetenPerCode_Inkoop"));
    // The name tells the two variants apart, so a failure shows whether the relation was there.
    return vatCodeOfARateRowOf(c,
                               relationMade ? "a purchase VAT code a rate row names is not deleted"
                                            : "a purchase VAT code a rate row names is not deleted, before its relation",
                               QStringLiteral("BTWcodes_Inkoop"), QStringLiteral("BTWvoetenPerCode_Inkoop"),
                               [](db::Connection& own, qint64 code, qint64 voet, const QDate& d) {
                                   masterdata::RateRowInkoop r;
                                   r.codeID = code;
                                   r.voetID = voet;
                                   r.geldigheidsdatum = d;
                                   r.omschrijving = QStringLiteral("Wedloop");
                                   // The save and its commit form one transaction, so a hold taken
                                   // on the code while saving lasts until the rate row is stored.
                                   // If the save throws, commit() is not reached.
                                   db::Transaction t(own);      // the window's save
                                   masterdata::saveRateRowInkoop(own, r);
                                   t.commit();
                               });
}

inline RaceRule vatCodeOfAPurchaseRateRowWithItsRelation(db::Connection& c) { return vatCodeOfAPurchaseRateRow(c, true); }
inline RaceRule vatCodeOfAPurchaseRateRowBeforeItsRelation(db::Connection& c) { return vatCodeOfAPurchaseRateRow(c, false); }

inline std::vector<Rule> lockRules()
{
    // Builders change the dossier behind their connection for good: a key or relation that is
    // dropped is not restored here. The variants with and without it are therefore separate
    // entries, and each needs a dossier the other has not touched.
    return {
        {"YearShortenedBesideASale", yearShortenedBesideASale},
        {"ReminderTranslationOnce", reminderTranslationOnce},
        {"CustomerOfASalesInvoice", customerOfASalesInvoice},
        {"SupplierOfAPurchaseInvoice", supplierOfAPurchaseInvoice},
        {"ImportedCustomerOnce", importedCustomerOnceWithItsKey},
        {"ImportedCustomerOnceBeforeItsKey", importedCustomerOnceBeforeItsKey},
        {"RenumberedBesideACustomerSave", renumberedWithItsKey},
        {"RenumberedBesideACustomerSaveBeforeItsKey", renumberedBeforeItsKey},
        {"VatCodeOfARateRowBeforeItsRelation", vatCodeOfARateRowBeforeItsRelation},
        {"VatCodeOfAPurchaseRateRow", vatCodeOfAPurchaseRateRowWithItsRelation},
        {"VatCodeOfAPurchaseRateRowBeforeItsRelation", vatCodeOfAPurchaseRateRowBeforeItsRelation},
    };
}

} // namespace races
