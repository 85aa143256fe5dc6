/*
 * Builds the rules in which one side deletes a row while the other saves something that names it.
 * Each rule hands deletedWhileUsed a function that makes a fresh row per round, a deleting side, a
 * saving side and a lookup of what names the row. Accounts are deleted by a direct call to remove,
 * VAT codes and systems by a click in their own window through codeWindow. On both deleting paths
 * true means the row went and false that it was refused for its single use; a different refusal is
 * thrown as an error. accountRules lists the rules by name, and each is built only when its
 * function is called with a connection.
 */
#pragma once
// Two workstations over accounts and what names them: an account deleted while a journal line
// on it is saved, and a VAT code or system deleted in its window while an account or a supplier
// naming it is saved.
#include "masterdata/FrmBTWcodesNew.h"
#include "masterdata/FrmBTWsysteem_Inkoop.h"
#include "tests/races/AccountUses.h"
#include "tests/races/Rules.h"

#include <QThread>

namespace races {

// How much later one workstation goes in a round: by turns not at all and up to 60 ms, so
// that either one's write comes first in some rounds.
inline unsigned long lateBy(int round) { return (unsigned long)(round % 5) * 15; }

// The account deleted on workstation 0 while workstation 1 books `road` on it.
inline RaceRule accountOfALine(db::Connection& c, const char* name, const char* roadName)
{
    // Shared so that the books live as long as the saving lambda, which books through them and
    // ignores the connection it is handed.
    auto b = std::make_shared<accounts::Books>(c);
    // roadName has to equal the name of an entry in accounts::roads(): the lambdas below
    // dereference this pointer unchecked.
    const accounts::Road* road = nullptr;
    for (const accounts::Road& r : accounts::roads())
        if (QLatin1String(r.name) == QLatin1String(roadName))
            road = &r;
    // The delete goes later in some rounds: the save has written its line by then in some.
    auto late = std::make_shared<int>(0);
    // The deleting lambda gets no round number, so the lambda that makes the account leaves the
    // delay in `late` for it. In round 3 that is 45 ms.
    return deletedWhileUsed(
        c, {name, QStringLiteral("Rekeningen"),
            [road, late](db::Connection& t, int round) {
                *late = lateBy(round);
                return accounts::Books::account(t, QString::number(road->base + round));
            },
            [late](db::Connection& own, qint64 row) {
                QThread::msleep(*late);
                const QString refusal = masterdata::rekeningen::remove(own, row);
                // The space after the 1 matters: it accepts exactly one use, and "is in gebruik:
                // 12 " does not pass for it.
                if (!refusal.isEmpty() && !refusal.contains(QStringLiteral("is in gebruik: 1 ")))
                    throw db::Error(db::err::Generic, refusal);
                return refusal.isEmpty();
            },
            [b, road](db::Connection&, qint64 row, int round) {
                // Books on the same number the account was made with, base + round. A filled
                // result is the text of a failure, so it becomes an error.
                const accounts::Said said = road->use(*b, row, QString::number(road->base + round), [] {});
                if (said)
                    throw db::Error(db::err::Generic, *said);
                return true;
            },
            kDeletedMeanwhile, [](db::Connection& t, qint64 row) { return accounts::naming(t, row); }});
}

// A code deleted by its own window (`Window`, keyed by `table` + "ID"): the click says it is in
// use, or the code is gone.
template <class Window>
std::function<std::function<bool()>(db::Connection&, qint64)> codeWindow(const QString& table)
{
    // Works in two steps: the outer call opens the window and puts it on the row, and the function
    // it returns does only the click. That keeps the opening and searching out of the delete
    // itself. The returned function holds `own` by reference, so the connection must outlive it,
    // while the window and responder are kept alive by their shared pointers.
    return [table](db::Connection& own, qint64 row) -> std::function<bool()> {
        auto user = std::make_shared<SaysYes>();
        ui::setResponder(user);
        auto w = std::make_shared<Window>();
        w->activate();
        const QString key = table + QStringLiteral("ID");
        if (!w->findFromFirst(QStringLiteral("%1 = %2").arg(key).arg(row)))
            throw db::Error(db::err::Generic, "the code is not in its window");
        return [&own, row, user, w, table, key] {
            w->CmdVerwijderen_Click();
            ui::setResponder(nullptr);
            // The outcome is read from the table, not from the messages: no row left means
            // deleted. Only when the row is still there does the last message have to give the
            // reason.
            if (count(own, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, key), {row}) == 0)
                return true;
            if (user->said.isEmpty() || !user->said.last().contains(QStringLiteral(" is in gebruik: 1 ")))
                throw db::Error(db::err::Generic, user->said.join(QStringLiteral(" / ")));
            return false;
        };
    };
}

// A new account of domain `domein` naming the code in `column`, saved as its window saves it.
inline bool saveAccountNaming(db::Connection& own, int nr, const QString& domein, QString masterdata::RekeningFields::*column,
                              qint64 row)
{
    // `column` is a pointer to a member, so one function can fill either BTWcodes_VerkoopID or
    // BTWsysteem_InkoopID. The key goes in as text, like the other fields.
    masterdata::RekeningFields f;
    f.Rekeningnr = QString::number(nr);
    f.Omschrijving = QStringLiteral("Wedloop");
    f.Domein = domein;
    f.*column = QString::number(row);
    masterdata::rekeningen::save(own, f, true, 0);
    return true;
}

inline RaceRule salesVatCodeOfAnAccount(db::Connection& c)
{
    // The direct delete is left empty ({}) because codeWindow, given last, does the deleting. Here
    // the save is the delayed side, unlike in accountOfALine. Round 3 makes code V3, waits 45 ms
    // and saves account 706103.
    return deletedWhileUsed(
        c, {"a sales VAT code an account names is not deleted", QStringLiteral("BTWcodes_Verkoop"),
            [](db::Connection& t, int round) {
                return t.insertReturningKey(QStringLiteral("INSERT INTO BTWcodes_Verkoop (BTWcode) VALUES (?)"), {QStringLiteral("V%1").arg(round)},
                                            QStringLiteral("BTWcodes_VerkoopID"));
            },
            {},
            [](db::Connection& own, qint64 row, int round) {
                QThread::msleep(lateBy(round));
                return saveAccountNaming(own, 706100 + round, QStringLiteral("1"), &masterdata::RekeningFields::BTWcodes_VerkoopID, row);
            },
            kDeletedMeanwhile, usesIn(QStringLiteral("Rekeningen"), QStringLiteral("BTWcodes_VerkoopID")),
            codeWindow<masterdata::FrmBTWcodes_VerkoopNew>(QStringLiteral("BTWcodes_Verkoop"))});
}

inline RaceRule purchaseVatCodeOfASupplier(db::Connection& c)
{
    // Inserted once, when the rule is built, and used again in every round; its key is captured by
    // the lambdas.
    const qint64 supplier = c.insertReturningKey(QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam, Status) VALUES (7600, 'Wedloop', 1)"),
                                                 {}, QStringLiteral("LeveranciersID"));
    return deletedWhileUsed(
        c, {"a purchase VAT code a supplier names is not deleted", QStringLiteral("BTWcodes_Inkoop"),
            [supplier](db::Connection& t, int round) {
                // The supplier may still name the code of the round before, so the link is cleared
                // and each round starts with a supplier that names no purchase code.
                t.execute(QStringLiteral("UPDATE Leveranciers SET BTWcodes_InkoopID = NULL WHERE LeveranciersID = ?"), {supplier});
                return t.insertReturningKey(QStringLiteral("INSERT INTO BTWcodes_Inkoop (BTWcode) VALUES (?)"), {QStringLiteral("I%1").arg(round)},
                                            QStringLiteral("BTWcodes_InkoopID"));
            },
            {},
            [supplier](db::Connection& own, qint64 row, int round) {
                QThread::msleep(lateBy(round));
                // Passes the key of the existing supplier, so Refnr stays 7600 while the name and
                // the code change with the round.
                parties::save(own, parties::Kind::Leverancier,
                              {{"Refnr", "7600"}, {"Naam", QStringLiteral("Wedloop %1").arg(round)}, {"Status", "1"},
                               {"BTWcodes_InkoopID", QString::number(row)}},
                              supplier);
                return true;
            },
            kDeletedMeanwhile, usesIn(QStringLiteral("Leveranciers"), QStringLiteral("BTWcodes_InkoopID")),
            codeWindow<masterdata::FrmBTWcodes_InkoopNew>(QStringLiteral("BTWcodes_Inkoop"))});
}

inline RaceRule purchaseVatSystemOfAnAccount(db::Connection& c)
{
    // Same shape as the sales code rule, with accounts of domain 2 numbered from 606100.
    return deletedWhileUsed(
        c, {"a purchase VAT system an account names is not deleted", QStringLiteral("BTWsysteem_Inkoop"),
            [](db::Connection& t, int round) {
                // The code is the round padded to two digits: round 3 gives "03", round 12 gives
                // "12".
                return t.insertReturningKey(QStringLiteral("INSERT INTO BTWsysteem_Inkoop (BTWsysteemCode) VALUES (?)"),
                                            {QStringLiteral("%1").arg(round, 2, 10, QLatin1Char('0'))}, QStringLiteral("BTWsysteem_InkoopID"));
            },
            {},
            [](db::Connection& own, qint64 row, int round) {
                QThread::msleep(lateBy(round));
                return saveAccountNaming(own, 606100 + round, QStringLiteral("2"), &masterdata::RekeningFields::BTWsysteem_InkoopID, row);
            },
            kDeletedMeanwhile, usesIn(QStringLiteral("Rekeningen"), QStringLiteral("BTWsysteem_InkoopID")),
            codeWindow<masterdata::FrmBTWsysteem_Inkoop>(QStringLiteral("BTWsysteem_Inkoop"))});
}

inline std::vector<Rule> accountRules()
{
    // The last argument of accountOfALine must match a name in accounts::roads() exactly. The VAT
    // rules need no such choice and are listed as plain functions.
    return {
        {"AccountOfASalesLine", [](db::Connection& c) { return accountOfALine(c, "an account a sales line names is not deleted", "SalesLine"); }},
        {"AccountOfAPurchaseLine",
         [](db::Connection& c) { return accountOfALine(c, "an account a purchase line names is not deleted", "PurchaseLine"); }},
        {"AccountOfABankLine", [](db::Connection& c) { return accountOfALine(c, "an account a bank line names is not deleted", "BankLine"); }},
        {"AccountOfAMiscLine",
         [](db::Connection& c) { return accountOfALine(c, "an account a miscellaneous line names is not deleted", "MiscLine"); }},
        {"SalesVatCodeOfAnAccount", salesVatCodeOfAnAccount},
        {"PurchaseVatCodeOfASupplier", purchaseVatCodeOfASupplier},
        {"PurchaseVatSystemOfAnAccount", purchaseVatSystemOfAnAccount},
    };
}

} // namespace races
