/*
 * Holds test bodies that take a dossier, so a test program can run the same checks on each engine.
 * Most bodies connect, build a Books on that connection, post through the receipts functions and
 * then read the tables back with their own queries. stateOf gives a before-and-after picture for
 * cases that must change nothing, and expectBooksAgree recomputes balances and open flags to
 * compare them with the stored ones. Payments and suspense items are inserted directly, so a test
 * that depends on flags or balances has to bring them up to date itself.
 */
#pragma once
// Daily receipts on a test dossier, the same on both engines: year 2024 with its months (May
// blocked), sales codes at 21 % and 6 % and one valid only from July, the template's daily
// customer (KlantenID 1) and journal "DDO", and a bank journal for the payments.
#include "core/Globals.h"
#include "core/PartyBalances.h"
#include "core/Payments.h"
#include "core/posting/Faults.h"
#include "core/posting/Session.h"
#include "journals/receipts/Matching.h"
#include "journals/printouts/Build.h"
#include "journals/receipts/FrmAfpuntenDagontvangsten.h"
#include "journals/receipts/Posting.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/Format.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/PostingYear.h"
#include "tests/support/Workstation.h"

#include <QDate>
#include <QMap>
#include <cmath>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace receiptstest {

// The key is asked for right after the insert on the same connection; another insert in between
// would change the answer.
inline qint64 ins(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    c.execute(sql, p);
    return c.lastInsertId();
}

inline double num(db::Connection& c, const QString& sql, const db::Params& p = {}) { return c.scalar(sql, p).toDouble(); }

// Keys in the test dossier: the customer the days are posted on by default, and the revenue
// account that reads back as 700000.
constexpr qint32 kKlant = 1, kVerkopen = 25;

// The master data a test needs, together with the keys it was given. The rij fields are rate rows,
// which is what a stored line refers to; the code fields are the VAT codes above them.
struct Books {
    QVector<core::BoekmaandRij> months;
    qint64 code21 = 0, code6 = 0, codeJuli = 0, rij21 = 0, rij6 = 0, rij6Juli = 0, bank = 0, otherKlant = 0;
    receipts::Journal journal;

    // Every call inserts the year, the rates and the codes anew, so the test bodies build one
    // Books for their dossier. FindJournal only reads: the journal and the customer setting must
    // already be in the dossier.
    explicit Books(db::Connection& c)
    {
        months = testsupport::addPostingYear(c, 5).months;
        const qint64 v21 = ins(c, QStringLiteral("INSERT INTO BTWvoeten (BTWvoet) VALUES (21)"));
        const qint64 v6 = ins(c, QStringLiteral("INSERT INTO BTWvoeten (BTWvoet) VALUES (6)"));
        auto code = [&](const char* name) {
            return ins(c, QStringLiteral("INSERT INTO BTWcodes_Verkoop (BTWcode) VALUES (?)"), {QString::fromLatin1(name)});
        };
        auto row = [&](qint64 code, qint64 voet, const QDate& from) {
            return ins(c, QStringLiteral("INSERT INTO BTWvoetenPerCode_Verkoop (BTWcodes_VerkoopID, BTWvoetenID, Geldigheidsdatum) "
                                         "VALUES (?, ?, ?)"),
                       {code, voet, db::Value(from)});
        };
        code21 = code("X21");
        code6 = code("X06");
        codeJuli = code("XJL");
        rij21 = row(code21, v21, QDate(2020, 1, 1));
        rij6 = row(code6, v6, QDate(2020, 1, 1));
        // The same code now has two rate rows, so a date before 1 July and one after it lead to
        // different rates for that code.
        rij6Juli = row(code6, v21, QDate(2024, 7, 1));   // the 6 % code at 21 % from July
        row(codeJuli, v6, QDate(2024, 7, 1));
        bank = ins(c, QStringLiteral("INSERT INTO Dagboeken (Code, RekeningenID) VALUES ('BNK', 18)"));
        otherKlant = ins(c, QStringLiteral("INSERT INTO Klanten (Refnr, Naam) VALUES (902, 'Andere klant')"));
        journal = receipts::FindJournal(c);
    }

    engine::DossierContext context() const { return testsupport::postingContext(months); }

    // Builds a line with both the typed amount and its net, in two decimals. Passing no amount
    // leaves both empty, which SaveDay writes as 0. The VAT code's key stays 0, as nothing in a
    // save reads it.
    receipts::DayLine line(qint64 rateRow, double rate, std::optional<double> incl) const
    {
        receipts::DayLine l;
        l.rekeningenID = kVerkopen;
        l.rekeningnr = QStringLiteral("700000");
        l.rateRowID = qint32(rateRow);
        l.rate = rate;
        l.inclusief = incl;
        if (incl)
            l.bedrag = receipts::NetAmount(*incl, rate, 2);
        return l;
    }

    // The key 0 makes it a new day, and the booking month is taken from the date. A test that
    // changes a stored day sets verkoopboekMasterID afterwards.
    receipts::Day day(const QDate& d, const QString& total, QVector<receipts::DayLine> lines) const
    {
        return {0, d, total, QDate(d.year(), d.month(), 1), lines};
    }

    // A bank payment line of `amount` on document `doc`, on a statement of `datum`.
    void pay(db::Connection& c, qint64 doc, double amount, const QDate& datum, qint32 klant = kKlant) const
    {
        (void)klant;
        // Statement, operation and detail are all needed, because the matching finds an item's
        // date by joining from the detail up to the statement. months starts at January, so March
        // is index 2. These inserts leave the document's open flag and the customer's balance as
        // they were.
        const qint64 st = ins(c, QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum) "
                                                "VALUES (?, ?, 1, ?)"),
                              {bank, months[datum.month() - 1].BoekmaandenID, db::Value(datum)});
        const qint64 op = ins(c, QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, ?)"), {st, amount});
        ins(c, QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Categorie, Bedrag, Datum, VerkoopboekMasterID, "
                              "Openstaand) VALUES (?, 'K', ?, ?, ?, ?)"),
            {op, amount, db::Value(datum), doc, c.dialect().trueValue()});
    }
};

// Everything a posting of a day may change.
inline QString stateOf(db::Connection& c)
{
    // Five aggregates in one string: the number of documents, their amounts and flags, their
    // lines, the balance of customer 1 and the open flags of the payment lines. One string
    // comparison then covers the tables that a save or a delete writes.
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster")).toLong())
        .arg(num(c, QStringLiteral("SELECT COALESCE(SUM(Bedrag), 0) + COALESCE(SUM(Openstaand), 0) FROM VerkoopboekMaster")))
        .arg(num(c, QStringLiteral("SELECT COUNT(*) + COALESCE(SUM(Bedrag), 0) FROM VerkoopboekDetail")))
        .arg(num(c, QStringLiteral("SELECT COALESCE(Saldo, 0) FROM Klanten WHERE KlantenID = 1")))
        .arg(num(c, QStringLiteral("SELECT COALESCE(SUM(Openstaand), 0) FROM FinancieelDetail")));
}

inline double saldo(db::Connection& c) { return num(c, QStringLiteral("SELECT COALESCE(Saldo, 0) FROM Klanten WHERE KlantenID = 1")); }

// A day posted: net line, VAT line, day number, balance; a second entry of the day beside it.
inline void postsADay(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    const Books b(c);
    const double before = saldo(c);
    // 121 at 21 % must become a net line of 100 and a VAT line of 21. The first of January also
    // gives the day number a known value.
    const receipts::SaveResult r = receipts::SaveDay(b.context(), b.journal, b.day(QDate(2024, 1, 1), "121", {b.line(b.rij21, 21, 121)}));
    ASSERT_TRUE(r.saved);
    db::Recordset m = c.query(QStringLiteral("SELECT Factuurnr, KlantenID, DagboekenID, Soort, Bedrag, AangiftePeriode, BoekmaandenID "
                                             "FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"),
                              {r.verkoopboekMasterID});
    EXPECT_EQ(m.value(0).toLong(), 45292);
    EXPECT_EQ(m.value(1).toLong(), kKlant);
    EXPECT_EQ(m.value(2).toLong(), b.journal.dagboekenID);
    EXPECT_EQ(m.value(3).toString(), QStringLiteral("F"));
    EXPECT_EQ(m.value(4).toDouble(), 121);
    EXPECT_EQ(m.value(5).toDate(), QDate(2024, 1, 1));
    EXPECT_EQ(m.value(6).toLong(), b.months[0].BoekmaandenID);
    db::Recordset l = c.query(QStringLiteral("SELECT VerkoopboekDetail.BTWvoetenPerCode_VerkoopID, VerkoopboekDetail.Bedrag, Rekeningnr FROM "
                                             "VerkoopboekDetail INNER JOIN Rekeningen ON Rekeningen.RekeningenID = VerkoopboekDetail.RekeningenID "
                                             "WHERE VerkoopboekMasterID = ? ORDER BY VerkoopboekDetailID"),
                              {r.verkoopboekMasterID});
    ASSERT_EQ(l.recordCount(), 2);
    EXPECT_EQ(l.value(0).toLong(), b.rij21);
    EXPECT_EQ(l.value(1).toDouble(), 100);
    l.moveNext();
    // The missing rate row marks the VAT line; the revenue line before it carries one.
    EXPECT_TRUE(l.value(0).isNull());
    EXPECT_EQ(l.value(1).toDouble(), 21);
    // The VAT account for an account length of 6, the length this dossier uses.
    EXPECT_EQ(l.value(2).toString(), QStringLiteral("451000"));
    EXPECT_DOUBLE_EQ(saldo(c), before + 121);

    // Stored lines come back without the VAT line, their amount including VAT rebuilt.
    const QVector<receipts::DayLine> shown = receipts::StoredLines(c, r.verkoopboekMasterID, 6, 2);
    ASSERT_EQ(shown.size(), 1);
    // Rebuilt from the stored net: 100 at 21 % is 121 again.
    EXPECT_EQ(*shown[0].inclusief, 121);

    // A second entry of the same date is a document of its own. Its number is the same day number,
    // so Factuurnr does not identify a single document.
    const receipts::SaveResult again = receipts::SaveDay(b.context(), b.journal, b.day(QDate(2024, 1, 1), "10", {b.line(b.rij21, 21, 10)}));
    ASSERT_TRUE(again.saved);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster WHERE Factuurnr = 45292")).toLong(), 2);
}

// A stored day changed and changed back: the balance follows the difference, the open flags
// of the day and of its payment lines follow the payments.
inline void changesADay(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    const Books b(c);
    const double before = saldo(c);
    receipts::Day day = b.day(QDate(2024, 3, 4), "1000", {b.line(b.rij21, 21, 1000)});
    const receipts::SaveResult first = receipts::SaveDay(b.context(), b.journal, day);
    ASSERT_TRUE(first.saved);
    day.verkoopboekMasterID = first.verkoopboekMasterID;
    // The payment equals the total, but the document still says open: the flag is worked out again
    // at the next save of the day.
    b.pay(c, day.verkoopboekMasterID, 1000, QDate(2024, 3, 5));
    // Gives document flag and payment flag as "1/1" or "0/0". Comparing with 0 hides how an engine
    // stores true.
    auto open = [&] {
        return QStringLiteral("%1/%2")
            .arg(c.scalar(QStringLiteral("SELECT Openstaand FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {day.verkoopboekMasterID})
                     .toLong() != 0)
            .arg(c.scalar(QStringLiteral("SELECT Openstaand FROM FinancieelDetail WHERE VerkoopboekMasterID = ?"), {day.verkoopboekMasterID})
                     .toLong() != 0);
    };
    // The new total exceeds the 1000 paid, so both flags must say open. The balance rises by the
    // 200 difference and not by another 1200.
    day.bedrag = QStringLiteral("1200");
    day.lines = {b.line(b.rij21, 21, 1200)};
    ASSERT_TRUE(receipts::SaveDay(b.context(), b.journal, day).saved);
    EXPECT_DOUBLE_EQ(saldo(c), before + 1200);
    EXPECT_EQ(open(), QStringLiteral("1/1"));
    // One net line and one VAT line: the old pair has been replaced, not added to.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekDetail WHERE VerkoopboekMasterID = ?"), {day.verkoopboekMasterID})
                  .toLong(),
              2);
    // The total equals the payment again, so document and payment line both close.
    day.bedrag = QStringLiteral("1000");
    day.lines = {b.line(b.rij21, 21, 1000)};
    ASSERT_TRUE(receipts::SaveDay(b.context(), b.journal, day).saved);
    EXPECT_DOUBLE_EQ(saldo(c), before + 1000);
    EXPECT_EQ(open(), QStringLiteral("0/0"));

    // Paid: refused, nothing changed; without its payment it goes with its lines.
    const QString paid = stateOf(c);
    // The refusal comes as an exception here, where a refused save returns messages.
    EXPECT_THROW(receipts::DeleteDay(b.context(), b.journal, day.verkoopboekMasterID), db::Error);
    EXPECT_EQ(stateOf(c), paid);
    c.execute(QStringLiteral("DELETE FROM FinancieelDetail WHERE VerkoopboekMasterID = ?"), {day.verkoopboekMasterID});
    receipts::DeleteDay(b.context(), b.journal, day.verkoopboekMasterID);
    EXPECT_DOUBLE_EQ(saldo(c), before);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekDetail WHERE VerkoopboekMasterID = ?"), {day.verkoopboekMasterID})
                  .toLong(),
              0);
}

// Another workstation closes the year, then blocks March, after this one read its year: a new
// day, a changed day and a deletion in March are each refused at the save, naming the year or
// month, and nothing changes.
inline void closedOnAnotherWorkstation(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    const Books b(c);
    // Taken once, before the closings, and used for every attempt. It keeps saying that year and
    // month are open, so the early checks in SaveDay pass and the refusal has to come from the
    // check inside the session.
    const engine::DossierContext ctx = b.context();
    receipts::Day stored = b.day(QDate(2024, 3, 4), "242", {b.line(b.rij21, 21, 242)});
    const receipts::SaveResult first = receipts::SaveDay(ctx, b.journal, stored);
    ASSERT_TRUE(first.saved);
    stored.verkoopboekMasterID = first.verkoopboekMasterID;
    // A statement that closes something and the message it must lead to. %1 takes the engine's
    // literal for true; question marks, if present, take the bounds of March.
    struct Closing {
        const char* name;
        const char* sql;
        QString says;
    };
    const Closing closings[] = {
        {"the year closed", "UPDATE Boekjaren SET Afgesloten = %1",
         QStringLiteral("Boekjaar 2024 werd intussen op een andere werkpost afgesloten; er werd niets opgeslagen.")},
        {"March blocked", "UPDATE Boekmaanden SET Afgesloten = %1 WHERE Boekmaand >= ? AND Boekmaand < ?",
         QStringLiteral("Boekingsmaand 03-2024 werd intussen op een andere werkpost afgesloten; er werd niets opgeslagen.")},
    };
    for (const Closing& k : closings) {
        SCOPED_TRACE(k.name);
        // The closing runs on a connection of its own, as it would from another machine, and must
        // have finished before this side tries to save.
        testsupport::Workstation other([&] {
            db::Connection o(core::g.gstrConnection);
            const QString sql = QString::fromLatin1(k.sql).arg(o.dialect().trueLiteral());
            // Only the month statement has parameters. They form a half-open range, from 1 March
            // up to but not including 1 April.
            if (sql.contains(QLatin1Char('?')))
                o.execute(sql, {db::Value(QDate(2024, 3, 1)), db::Value(QDate(2024, 4, 1))});
            else
                o.execute(sql);
            return 0;
        });
        ASSERT_TRUE(other.go());
        ASSERT_EQ(other.result(), 0);
        // Read after the closing, so a later difference can only come from the refused save or
        // delete.
        const QString before = stateOf(c);
        receipts::Day fresh = b.day(QDate(2024, 3, 6), "60.5", {b.line(b.rij21, 21, 60.5)});
        // A copy that keeps the stored key, so the loop tries an insert with fresh and an update
        // with changed.
        receipts::Day changed = stored;
        changed.bedrag = QStringLiteral("363");
        changed.lines = {b.line(b.rij21, 21, 363)};
        for (const receipts::Day* day : {&fresh, &changed}) {
            const receipts::SaveResult r = receipts::SaveDay(ctx, b.journal, *day);
            EXPECT_FALSE(r.saved);
            EXPECT_EQ(r.messages.value(0).text, k.says);
            EXPECT_EQ(stateOf(c), before);
        }
        // DeleteDay throws where SaveDay returns a message, but the text must be the same.
        // Reaching ADD_FAILURE means that the delete went through.
        try {
            receipts::DeleteDay(ctx, b.journal, stored.verkoopboekMasterID);
            ADD_FAILURE() << "deleted";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.description(), k.says);
        }
        EXPECT_EQ(stateOf(c), before);
        // Both are opened again, whichever was closed, so that the next closing is the only reason
        // for its refusal.
        c.execute(QStringLiteral("UPDATE Boekjaren SET Afgesloten = 0"));
        c.execute(QStringLiteral("UPDATE Boekmaanden SET Afgesloten = 0 WHERE Boekmaand = ?"), {db::Value(QDate(2024, 3, 1))});
    }
}

// What the save refuses, each with nothing written.
inline void refusals(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    const Books b(c);
    const QString before = stateOf(c);
    // Keeps its amount of 50 and loses only the rate row; the same line without an amount would be
    // accepted.
    receipts::DayLine noRate = b.line(b.rij21, 21, 50);
    noRate.rateRowID.reset();
    receipts::DayLine noAccount = b.line(b.rij21, 21, 50);
    noAccount.rekeningenID = 0;
    // ctx is optional and changes the context before the save, for refusals that do not come from
    // the day itself.
    struct Case {
        const char* name;
        receipts::Day day;
        std::function<void(engine::DossierContext&)> ctx;
        receipts::Message expected;
    };
    // Each day is valid but for one thing, so the first message names that thing. May is the
    // blocked month of Books. With an account length of 8 the VAT account becomes 45100000, which
    // this dossier lacks; 50 at 21 % has a net of 41.32 and so needs it. The numbers at the end
    // are the icons: 1 information, 3 exclamation, 4 critical.
    const Case cases[] = {
        {"closed year", b.day(QDate(2024, 3, 1), "50", {b.line(b.rij21, 21, 50)}), [](auto& x) { x.boekjaarAfgesloten = true; },
         {"Het huidig boekjaar is reeds afgesloten", "Opslaan", 4}},
        {"blocked month", b.day(QDate(2024, 5, 2), "50", {b.line(b.rij21, 21, 50)}), {},
         {"Deze boekingsmaand is reeds afgesloten", "ActieveBoekmaand", 4}},
        {"no amount", b.day(QDate(2024, 3, 1), "x", {b.line(b.rij21, 21, 50)}), {}, {"Bedrag: niet leeg en numerisch", "Opslaan", 1}},
        {"no lines", b.day(QDate(2024, 3, 1), "50", {}), {},
         {"Definieer eerst de tegenboekingen via Parameters !", "Dagontvangsten", 3}},
        {"line without account", b.day(QDate(2024, 3, 1), "50", {noAccount}), {}, {"Niet gedefinieerd", "Rekeningnummer", 1}},
        {"line without rate", b.day(QDate(2024, 3, 1), "50", {noRate}), {},
         {"Geen BTW-tarief geldig op 01-03-2024 voor rekening 700000", "Opslaan", 1}},
        {"difference", b.day(QDate(2024, 3, 1), "60", {b.line(b.rij21, 21, 50)}), {}, {"Er is nog een verschil van:10,00", "Tegenboeking", 1}},
        {"no VAT account", b.day(QDate(2024, 3, 1), "50", {b.line(b.rij21, 21, 50)}), [](auto& x) { x.lengteRekeningnr = 8; },
         {"Niet gedefinieerd", "Rekeningnummer", 4}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine::DossierContext ctx = b.context();
        // An empty std::function must not be called, and most cases have none.
        if (k.ctx)
            k.ctx(ctx);
        const receipts::SaveResult r = receipts::SaveDay(ctx, b.journal, k.day);
        EXPECT_FALSE(r.saved);
        // An assertion that stops the test, because first() on an empty vector is not allowed.
        ASSERT_FALSE(r.messages.isEmpty());
        EXPECT_EQ(r.messages.first(), k.expected) << r.messages.first().text.toStdString();
        EXPECT_EQ(stateOf(c), before);
    }
}

// A failure at any step of a change or a delete leaves the day, its lines, the balance and the
// open flags as they were.
inline void faultsLeaveNothing(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    const Books b(c);
    receipts::Day day = b.day(QDate(2024, 3, 4), "1000", {b.line(b.rij21, 21, 1000)});
    const receipts::SaveResult first = receipts::SaveDay(b.context(), b.journal, day);
    ASSERT_TRUE(first.saved);
    day.verkoopboekMasterID = first.verkoopboekMasterID;
    b.pay(c, day.verkoopboekMasterID, 1000, QDate(2024, 3, 5));
    // Saving the paid day once more closes the document and its payment line. The change to 1200
    // below would open them again, so a rollback that forgot the flags would show.
    ASSERT_TRUE(receipts::SaveDay(b.context(), b.journal, day).saved);
    const QString before = stateOf(c);
    day.bedrag = QStringLiteral("1200");
    day.lines = {b.line(b.rij21, 21, 1200)};
    // The names follow the order in which SaveDay passes them, from the master to the commit, so
    // each round fails with one more part already written.
    for (const char* step : {receipts::steps::Master, receipts::steps::Lines, receipts::steps::VatLine, receipts::steps::Payments,
                             engine::steps::Saldo, engine::steps::Commit}) {
        SCOPED_TRACE(step);
        // The fault is armed for this round only and ends with the scope.
        engine::faults::Scoped armed{QString::fromLatin1(step)};
        EXPECT_THROW(receipts::SaveDay(b.context(), b.journal, day), db::Error);
        EXPECT_EQ(stateOf(c), before);
    }
    // DeleteDay refuses a paid day before its first step, so the payments must go for the faults
    // to be reached. That changes the flags, hence the new picture of the state.
    c.execute(QStringLiteral("DELETE FROM FinancieelDetail"));
    const QString unpaid = stateOf(c);
    for (const char* step : {receipts::steps::Lines, receipts::steps::Delete, engine::steps::Saldo, engine::steps::Commit}) {
        SCOPED_TRACE(step);
        engine::faults::Scoped armed{QString::fromLatin1(step)};
        EXPECT_THROW(receipts::DeleteDay(b.context(), b.journal, day.verkoopboekMasterID), db::Error);
        EXPECT_EQ(stateOf(c), unpaid);
    }
}

// Suspense items of the daily customer on one date against its invoice of that date.
inline void expectBooksAgree(db::Connection& c);

// Each case builds an invoice and suspense items from nothing, runs the matching, and checks the
// invoice, the items left over, the moved payments and the balance. Every case runs with the
// invoice entered first and entered last, since the keys decide the order in which documents are
// read.
inline void matching(testsupport::Dossier& d)
{
    struct Case {
        const char* name;
        double invoice;
        QVector<double> items;
        bool closed;
        int itemsLeft;
        double paidDirect = 0;              // paid on the invoice itself by the bank
        int nextDay = 0;                    // the first items' statements are of the next day
        bool secondInvoice = false;         // another open invoice of the customer on the day
        double byMiscLine = 0;              // of the first item, paid by a miscellaneous line
    };
    // With 30 paid on the invoice itself, 70 is open and the item of 70 fits. In the case of two
    // items, the 60 moves to the next day: the 40 left does not cover 100, and the 60 has no
    // invoice on its date. With the miscellaneous line, 60 from the bank and 40 from that line
    // make up the item's 100.
    const Case cases[] = {
        {"60 + 40", 100, {60, 40}, true, 0},
        {"40 + 60", 100, {40, 60}, true, 0},
        {"100 + 50", 100, {100, 50}, true, 1},
        {"50 + 100", 100, {50, 100}, true, 1},
        {"a cent apart", 100, {99.99}, false, 1},
        {"30 paid on the invoice, 70 on an item", 100, {70}, true, 0, 30},
        {"paid on the invoice, no items", 100, {}, true, 0, 100},
        {"the item's statement is of the next day", 100, {100}, false, 1, 0, 1},
        {"one of two items of the next day", 100, {60, 40}, false, 2, 0, 1},
        {"two open invoices on the day", 100, {100}, false, 1, 0, 0, true},
        {"an item paid partly by a miscellaneous line", 100, {100}, true, 0, 0, 0, false, 40},
    };
    db::Connection c = d.connect();
    const Books b(c);
    const int t = c.dialect().trueValue();
    for (const Case& k : cases) {
        // The result must not depend on whether the invoice or the items have the lower keys.
        for (bool invoiceFirst : {true, false}) {
            SCOPED_TRACE(std::string(k.name) + (invoiceFirst ? " invoice first" : " invoice last"));
            // Rows that refer to others go first: payment details before their statements, and
            // both kinds of payment line before the sales documents they name.
            c.execute(QStringLiteral("DELETE FROM FinancieelDetail"));
            c.execute(QStringLiteral("DELETE FROM FinancieelSubmaster"));
            c.execute(QStringLiteral("DELETE FROM FinancieelMaster"));
            c.execute(QStringLiteral("DELETE FROM DiversDagboekDetail"));
            c.execute(QStringLiteral("DELETE FROM DiversDagboekMaster"));
            c.execute(QStringLiteral("DELETE FROM VerkoopboekDetail"));
            c.execute(QStringLiteral("DELETE FROM VerkoopboekMaster"));
            const QDate day(2024, 3, 8);
            // The invoice is inserted without lines of its own, as the matching reads only the
            // master and its payments.
            auto invoice = [&] {
                const qint64 id = ins(c, QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, KlantenID, Datum, Bedrag, Soort, "
                                                        "Openstaand) VALUES (4, 1, ?, ?, 'F', ?)"),
                                      {db::Value(day), k.invoice, t});
                if (k.paidDirect != 0)
                    b.pay(c, id, k.paidDirect, day);
                return id;
            };
            qint64 miscLine = 0;
            // An item has amount 0 in journal 6; what it is worth is the sum of the payments on
            // it. The statement's date is passed separately, because the redate has to bring the
            // item to that date.
            auto item = [&](double amount, qint64 klant, const QDate& paid, double misc) {
                // Dated otherwise until the run gives it its statement's date.
                const qint64 id = ins(c, QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, KlantenID, Datum, Bedrag, Soort, "
                                                        "Openstaand) VALUES (6, ?, ?, 0, 'F', ?)"),
                                      {klant, db::Value(QDate(2024, 3, 1)), t});
                // The bank pays what the miscellaneous line does not: 100 with 40 by that line
                // leaves 60 on the statement.
                b.pay(c, id, amount - misc, paid);
                if (misc != 0) {
                    // Dated 20 March on purpose: the redate looks at statements only, so the item
                    // must still land on the statement's date of 8 March.
                    const qint64 entry = ins(c, QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) "
                                                               "VALUES (3, ?, ?, 1)"),
                                             {b.months[2].BoekmaandenID, db::Value(QDate(2024, 3, 20))});
                    miscLine = ins(c, QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Bedrag, Debet_Credit, "
                                                     "VerkoopboekMasterID) VALUES (?, ?, 'C', ?)"),
                                   {entry, misc, id});
                }
                return id;
            };
            QVector<qint64> invoices;
            auto invoicesOfTheDay = [&] {
                invoices << invoice();
                if (k.secondInvoice)
                    invoices << invoice();
            };
            if (invoiceFirst)
                invoicesOfTheDay();
            // The first nextDay items are paid a day later, and only the first item gets the
            // miscellaneous line, so a single miscLine key is enough.
            for (int i = 0; i < k.items.size(); ++i)
                item(k.items[i], kKlant, i < k.nextDay ? day.addDays(1) : day, i == 0 ? k.byMiscLine : 0);
            if (!invoiceFirst)
                invoicesOfTheDay();
            // Same day and same amount as the invoice in most cases, but of another customer:
            // without the filter on the customer it could be matched or redated.
            const qint64 foreign = item(100, b.otherKlant, day, 0);
            // The rows above went in without a posting, so the stored balances are recomputed
            // first; otherwise the comparison after the run would start from stale figures.
            c.beginTrans();
            core::RecomputePartyBalances(c);
            c.commitTrans();
            const double before = saldo(c);
            receipts::MatchSuspenseItems(b.context(), kKlant);
            const qint64 inv = invoices.first();
            EXPECT_EQ(c.scalar(QStringLiteral("SELECT Openstaand FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {inv}).toLong() == 0,
                      k.closed);
            // A matched item is deleted, so the count shows how many stayed. With 100 and 50
            // against 100, one is left.
            EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster WHERE DagboekenID = 6 AND KlantenID = 1")).toLong(),
                      k.itemsLeft);
            // Neither of two open invoices on the date may be closed; the first is covered by the
            // check of k.closed above.
            if (k.secondInvoice) {
                EXPECT_NE(c.scalar(QStringLiteral("SELECT Openstaand FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {invoices.last()})
                              .toLong(),
                          0);
            }
            if (k.closed) {
                // The bank lines that are now on the invoice, both moved and direct. The part paid
                // by a miscellaneous line is in another table: 100 less 40 leaves 60 here.
                EXPECT_DOUBLE_EQ(num(c, QStringLiteral("SELECT SUM(Bedrag) FROM FinancieelDetail WHERE VerkoopboekMasterID = ?"), {inv}),
                                 k.invoice - k.byMiscLine);
                if (miscLine != 0) {
                    // The miscellaneous line must follow its item to the invoice, or it would name
                    // a document that no longer exists.
                    EXPECT_EQ(c.scalar(QStringLiteral("SELECT VerkoopboekMasterID FROM DiversDagboekDetail WHERE DiversDagboekDetailID = ?"),
                                       {miscLine})
                                  .toLong(),
                              inv);
                }
            }
            // Another customer's suspense item keeps its date and stays.
            EXPECT_EQ(c.scalar(QStringLiteral("SELECT Datum FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {foreign}).toDate(),
                      QDate(2024, 3, 1));
            // Moving payments between a customer's documents leaves the balance where it was.
            EXPECT_DOUBLE_EQ(saldo(c), before);
            expectBooksAgree(c);
        }
    }
}

// Every customer's stored balance against its recomputation, and every document's open flag
// against its payments (suspense items carry no amount of their own).
inline void expectBooksAgree(db::Connection& c)
{
    // Every customer's balance as text in two decimals, so that the lists compare exactly and a
    // failure shows the customer.
    auto balances = [&] {
        QStringList out;
        for (db::Recordset rs = c.query(QStringLiteral("SELECT KlantenID, COALESCE(Saldo, 0) FROM Klanten ORDER BY KlantenID")); !rs.eof();
             rs.moveNext())
            out << QStringLiteral("K%1 %2").arg(rs.value(0).toLong()).arg(rs.value(1).toDouble(), 0, 'f', 2);
        return out;
    };
    const QStringList stored = balances();
    // The recomputation writes balances, so it is read inside a transaction and rolled back. The
    // check leaves the dossier as it found it.
    c.beginTrans();
    core::RecomputePartyBalances(c);
    const QStringList fresh = balances();
    c.rollbackTrans();
    EXPECT_EQ(stored, fresh);
    for (db::Recordset rs = c.query(QStringLiteral("SELECT VerkoopboekMasterID, Bedrag, Openstaand FROM VerkoopboekMaster WHERE DagboekenID <> 6"));
         !rs.eof(); rs.moveNext()) {
        const double paid = core::SumBetalingen_Verkoop(c, qint32(rs.value(0).toLong()), 0);
        // Open must mean that paid and amount differ, in either direction. Both are compared in
        // whole cents, so a small error in a double does not count as a difference.
        EXPECT_EQ(rs.value(2).toLong() != 0, std::round(paid * 100) != std::round(rs.value(1).toDouble() * 100))
            << "document " << rs.value(0).toLong() << " paid " << paid;
    }
}

// A line as it is in the table, compared field by field with what a case expects.
struct StoredLine {
    QString rekeningnr;
    std::optional<qint64> rateRow;          // none: the VAT line
    double bedrag = 0;
    bool operator==(const StoredLine&) const = default;
};

// GoogleTest finds this function through the namespace of the type and prints account, rate row
// and amount instead of raw bytes.
inline void PrintTo(const StoredLine& l, std::ostream* os)
{
    *os << l.rekeningnr.toStdString() << "/" << (l.rateRow ? std::to_string(*l.rateRow) : std::string("-")) << "/" << l.bedrag;
}

// Unlike receipts::StoredLines it returns the VAT line too and leaves the amounts as stored. They
// are rounded to cents so that == against the literals in the cases holds.
inline QVector<StoredLine> storedLines(db::Connection& c, qint64 doc)
{
    QVector<StoredLine> out;
    for (db::Recordset rs = c.query(QStringLiteral("SELECT Rekeningen.Rekeningnr, VerkoopboekDetail.BTWvoetenPerCode_VerkoopID, "
                                                   "VerkoopboekDetail.Bedrag FROM VerkoopboekDetail INNER JOIN Rekeningen ON "
                                                   "Rekeningen.RekeningenID = VerkoopboekDetail.RekeningenID WHERE VerkoopboekMasterID = ? "
                                                   "ORDER BY VerkoopboekDetailID"),
                                    {doc});
         !rs.eof(); rs.moveNext())
        out.push_back({rs.value(0).toString(), rs.value(1).isNull() ? std::nullopt : std::optional<qint64>(rs.value(1).toLong()),
                       std::round(rs.value(2).toDouble() * 100) / 100});
    return out;
}

// The day's total including VAT split into a net line per line at its rate, in the lines'
// order, and one VAT line for the rest of the total on the VAT account; the customer's balance
// rises by the total.
inline void splitsADay(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    const Books b(c);
    // A rate of 0 % is a real rate row. Its lines are saved with that row and give no VAT, whereas
    // a line without a rate row is refused once it has an amount.
    const qint64 v0 = ins(c, QStringLiteral("INSERT INTO BTWvoeten (BTWvoet) VALUES (0)"));
    const qint64 code0 = ins(c, QStringLiteral("INSERT INTO BTWcodes_Verkoop (BTWcode) VALUES ('X00')"));
    const qint64 rij0 = ins(c, QStringLiteral("INSERT INTO BTWvoetenPerCode_Verkoop (BTWcodes_VerkoopID, BTWvoetenID, Geldigheidsdatum) "
                                              "VALUES (?, ?, ?)"),
                            {code0, v0, db::Value(QDate(2020, 1, 1))});
    // Another account of group 451 is revenue like any other, not the VAT line.
    const qint64 other451 = c.scalar(QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = '451500'")).toLong();
    ASSERT_NE(other451, 0);
    // Puts a prepared line on another account; key and number are changed together so that the
    // line stays consistent.
    auto on = [&](receipts::DayLine l, qint64 account, const char* nr) {
        l.rekeningenID = qint32(account);
        l.rekeningnr = QString::fromLatin1(nr);
        return l;
    };
    const QString vat = QStringLiteral("451000"), rev = QStringLiteral("700000");
    // The input of one day, the rows it must leave in the table and the number of lines
    // StoredLines gives back, which is without the VAT line.
    struct Case {
        const char* name;
        QString total;
        QVector<receipts::DayLine> lines;
        QVector<StoredLine> stored;
        int shown;                          // lines the window shows again
    };
    // In the first case 605 at 21 % gives 500 and 395 at 0 % stays 395, so 1000 less 895 leaves
    // 105 VAT. In the cents case the nets 82.64, 94.34 and 0.06 make 177.04, and 200.07 less that
    // is 23.03. Three times 1.00 gives 2.49 net and so 0.51 VAT, where VAT on the whole 3.00 would
    // be 0.52.
    const Case cases[] = {
        {"21 % and 0 %", "1000", {b.line(b.rij21, 21, 605), b.line(rij0, 0, 395)},
         {{rev, b.rij21, 500}, {rev, rij0, 395}, {vat, std::nullopt, 105}}, 2},
        {"all at 0 %: no VAT line", "400", {b.line(rij0, 0, 250), b.line(rij0, 0, 150)}, {{rev, rij0, 250}, {rev, rij0, 150}}, 2},
        {"cents at 21 % and 6 %", "200,07", {b.line(b.rij21, 21, 100), b.line(b.rij6, 6, 100), b.line(b.rij21, 21, 0.07)},
         {{rev, b.rij21, 82.64}, {rev, b.rij6, 94.34}, {rev, b.rij21, 0.06}, {vat, std::nullopt, 23.03}}, 3},
        {"the VAT line is the rest after the rounded net amounts", "3", {b.line(b.rij21, 21, 1), b.line(b.rij21, 21, 1), b.line(b.rij21, 21, 1)},
         {{rev, b.rij21, 0.83}, {rev, b.rij21, 0.83}, {rev, b.rij21, 0.83}, {vat, std::nullopt, 0.51}}, 3},
        {"a line left empty is written as 0", "121", {b.line(b.rij21, 21, 121), b.line(b.rij6, 6, std::nullopt)},
         {{rev, b.rij21, 100}, {rev, b.rij6, 0}, {vat, std::nullopt, 21}}, 2},
        {"a negative day", "-121", {b.line(b.rij21, 21, -121)}, {{rev, b.rij21, -100}, {vat, std::nullopt, -21}}, 1},
        {"another 451 account", "50", {on(b.line(rij0, 0, 50), other451, "451500")}, {{QStringLiteral("451500"), rij0, 50}}, 1},
    };
    // Every case gets its own date from 1 March on, an open month, so the documents also differ in
    // day number.
    int day = 1;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const double before = saldo(c);
        const receipts::SaveResult r = receipts::SaveDay(b.context(), b.journal, b.day(QDate(2024, 3, day++), k.total, k.lines));
        ASSERT_TRUE(r.saved) << (r.messages.isEmpty() ? std::string() : r.messages.first().text.toStdString());
        const double total = ui::parseNumber(k.total).value_or(0);
        db::Recordset m = c.query(QStringLiteral("SELECT Bedrag, Soort, Openstaand FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"),
                                  {r.verkoopboekMasterID});
        EXPECT_DOUBLE_EQ(m.value(0).toDouble(), total);
        EXPECT_EQ(m.value(1).toString(), QStringLiteral("F"));
        // A new day has no payments and is stored as open, the negative day included.
        EXPECT_NE(m.value(2).toLong(), 0);
        EXPECT_EQ(storedLines(c, r.verkoopboekMasterID), k.stored);
        // Compared with a tolerance, since the balance runs up over all cases, amounts with cents
        // among them.
        EXPECT_NEAR(saldo(c), before + total, 0.001);
        EXPECT_EQ(receipts::StoredLines(c, r.verkoopboekMasterID, 6, 2).size(), k.shown);
    }
    expectBooksAgree(c);
}

// The days are posted on the daily-receipts customer of the global settings, whoever has key 1,
// and matched on that customer only.
inline void theDailyCustomer(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    const Books b(c);
    // Changed after Books was built, so b.journal still names customer 1. The test has to use the
    // journal looked up below.
    c.execute(QStringLiteral("UPDATE ParametersBoekhouding SET KlantenID_Dagontvangsten = ? WHERE ParametersBoekhoudingID = 1"),
              {b.otherKlant});
    // Looked up again on a separate connection that lives only for the call, so the setting is
    // read from the database and not from what Books holds.
    const receipts::Journal j = [&] {
        db::Connection own(core::g.gstrConnection);
        return receipts::FindJournal(own);
    }();
    ASSERT_EQ(j.klantenID, b.otherKlant);
    auto balanceOf = [&](qint64 k) { return num(c, QStringLiteral("SELECT COALESCE(Saldo, 0) FROM Klanten WHERE KlantenID = ?"), {k}); };
    // Both balances are kept, to show that the day raises the one and leaves the other alone.
    const double first = balanceOf(kKlant), other = balanceOf(b.otherKlant);
    const QDate day(2024, 3, 8);
    const receipts::SaveResult r = receipts::SaveDay(b.context(), j, b.day(day, "121", {b.line(b.rij21, 21, 121)}));
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT KlantenID FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {r.verkoopboekMasterID})
                  .toLong(),
              b.otherKlant);
    EXPECT_DOUBLE_EQ(balanceOf(b.otherKlant), other + 121);
    EXPECT_DOUBLE_EQ(balanceOf(kKlant), first);

    // A suspense item of each customer pays 121 on the day: only the daily customer's is matched.
    const int t = c.dialect().trueValue();
    // Dated on the day itself and paid by a statement of that day, so the customer is the only
    // difference between the two items.
    auto item = [&](qint64 klant) {
        const qint64 id = ins(c, QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, KlantenID, Datum, Bedrag, Soort, Openstaand) "
                                                "VALUES (6, ?, ?, 0, 'F', ?)"),
                              {klant, db::Value(day), t});
        b.pay(c, id, 121, day);
        return id;
    };
    const qint64 mine = item(b.otherKlant), foreign = item(kKlant);
    ui::ScriptedScope script;
    // The expected message has to be registered before the click, because the window shows it
    // during CmdOK_Click.
    script->expectMessage(ui::Answer::OK, QStringLiteral("Uitgevoerd"));
    receipts::FrmAfpuntenDagontvangsten w;
    w.CmdOK_Click();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Openstaand FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {r.verkoopboekMasterID})
                  .toLong(),
              0);
    // The daily customer's item is used up and deleted, while the equal item of customer 1 must
    // still be there.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {mine}).toLong(), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {foreign}).toLong(), 1);

    // A save followed by a delete must bring the balance back on the same customer, leaving only
    // the 121 of the first day.
    receipts::SaveResult again = receipts::SaveDay(b.context(), j, b.day(QDate(2024, 3, 9), "50", {b.line(b.rij21, 21, 50)}));
    ASSERT_TRUE(again.saved);
    receipts::DeleteDay(b.context(), j, again.verkoopboekMasterID);
    EXPECT_DOUBLE_EQ(balanceOf(b.otherKlant), other + 121);
    EXPECT_DOUBLE_EQ(balanceOf(kKlant), first);
}

// The daily-receipts printout and centralisation read the days from the sales tables with the
// sales journal's signs: the totals debit the journal's own account, the net and VAT lines
// credit theirs, debit equals credit, and every account's sum equals a direct sum.
inline void centralisedDays(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    const Books b(c);
    // Two days in March and one in April. The April day must stay out of the centralisation of
    // March but appear in the print over both months.
    for (auto [day, total, incl] : {std::tuple{QDate(2024, 3, 4), "1000", 1000.0}, std::tuple{QDate(2024, 3, 5), "121", 121.0},
                                    std::tuple{QDate(2024, 4, 2), "60,50", 60.5}})
        ASSERT_TRUE(receipts::SaveDay(b.context(), b.journal, b.day(day, QString::fromLatin1(total), {b.line(b.rij21, 21, incl)})).saved);
    // A negative day in March: -12.10 at 21 % is -10 net and -2.10 VAT. It shows on which side
    // negative amounts end up.
    ASSERT_TRUE(receipts::SaveDay(b.context(), b.journal,
                                  {0, QDate(2024, 3, 6), QStringLiteral("-12,10"), QDate(2024, 3, 1), {b.line(b.rij21, 21, -12.1)}})
                    .saved);
    // The printouts take the dossier name, the month format and the year from these globals, so
    // they are set before the build.
    core::g.gstrDossiernaam = QStringLiteral("Winkel BV");
    core::g.gstrMaandFormaat = QStringLiteral("MM-yyyy");
    core::g.gintBoekjaar = 2024;
    const printouts::JournalInputs march{2, b.journal.dagboekenID, 0, QDate(2024, 3, 1), QDate(2024, 3, 1), {}, {}};
    const auto r = printouts::BuildJournalCentralisation(c, march);
    const report::Table& t = r->data();
    QMap<QString, double> net;
    double debet = 0, credit = 0;
    // Debit less credit is added up per account, so the check does not depend on how many rows the
    // report uses for one account.
    for (const auto& row : t.rows) {
        net[row[t.column("Rekeningnr")].toString()] += row[t.column("Debet")].toDouble() - row[t.column("Credit")].toDouble();
        debet += row[t.column("Debet")].toDouble();
        credit += row[t.column("Credit")].toDouble();
    }
    // Rounded to cents, because the maps are compared exactly.
    for (auto& v : net)
        v = std::round(v * 100) / 100;
    const QString own =
        c.scalar(QStringLiteral("SELECT Rekeningen.Rekeningnr FROM Dagboeken LEFT JOIN Rekeningen ON Rekeningen.RekeningenID = "
                                "Dagboeken.RekeningenID WHERE Dagboeken.DagboekenID = ?"),
                 {b.journal.dagboekenID})
            .toString();
    // 1000 + 121 - 12.10 on the journal's account; the nets 826.45 + 100 - 10 and VAT 173.55 + 21 - 2.10.
    EXPECT_EQ(net, (QMap<QString, double>{{own, 1108.9}, {QStringLiteral("700000"), -916.45}, {QStringLiteral("451000"), -192.45}}));
    EXPECT_NEAR(debet, credit, 0.001);
    // The negative day counts as a positive amount on the opposite side: its net of 10 and VAT of
    // 2.10 are debited, and its total of 12.10 is credited to the journal's account. That makes
    // 1133.10 on each side.
    EXPECT_NEAR(debet, 1000 + 121 + 12.1, 0.001);
    const QString text = r->toPlainText();
    for (const char* s : {"Centralisatie dagontvangsten", "Winkel BV", "Van maand:", "03-2024"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();

    // This print runs from March to April. 4 March 2024 is day 45355 and 2 April is 45384, and
    // each number appears twice because each day has two lines.
    const auto p = printouts::BuildJournalPrint(c, {2, b.journal.dagboekenID, 0, QDate(2024, 3, 1), QDate(2024, 4, 1), {}, {}});
    QStringList numbers;
    for (const auto& row : p->data().rows)
        numbers << row[p->data().column("Factuurnr")].toString();
    // Day numbers in month and number order, each day with its net line and its VAT line.
    EXPECT_EQ(numbers, (QStringList{"45355", "45355", "45356", "45356", "45357", "45357", "45384", "45384"}));
    EXPECT_TRUE(p->toPlainText().contains(QStringLiteral("Dagontvangsten")));
}

} // namespace receiptstest
