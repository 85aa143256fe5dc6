#pragma once
// Daily receipts on a test dossier, the same on both engines: year 2024 with its months (May
// blocked), sales codes at 21 % and 6 % and one valid only from July, the template's daily
// customer (KlantenID 1) and journal "DDO", and a bank journal for the payments.
#include "core/Globals.h"
#include "core/posting/Faults.h"
#include "core/posting/Session.h"
#include "journals/receipts/Matching.h"
#include "journals/receipts/Posting.h"
#include "platform/db/Connection.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/PostingYear.h"

#include <QDate>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace receiptstest {

inline qint64 ins(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    c.execute(sql, p);
    return c.lastInsertId();
}

inline double num(db::Connection& c, const QString& sql, const db::Params& p = {}) { return c.scalar(sql, p).toDouble(); }

constexpr qint32 kKlant = 1, kVerkopen = 25;

struct Books {
    QVector<core::BoekmaandRij> months;
    qint64 code21 = 0, code6 = 0, codeJuli = 0, rij21 = 0, rij6 = 0, rij6Juli = 0, bank = 0, otherKlant = 0;
    receipts::Journal journal;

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
        rij6Juli = row(code6, v21, QDate(2024, 7, 1));   // the 6 % code at 21 % from July
        row(codeJuli, v6, QDate(2024, 7, 1));
        bank = ins(c, QStringLiteral("INSERT INTO Dagboeken (Code, RekeningenID) VALUES ('BNK', 18)"));
        otherKlant = ins(c, QStringLiteral("INSERT INTO Klanten (Refnr, Naam) VALUES (902, 'Andere klant')"));
        journal = receipts::FindJournal(c);
    }

    engine::DossierContext context() const { return testsupport::postingContext(months); }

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

    receipts::Day day(const QDate& d, const QString& total, QVector<receipts::DayLine> lines) const
    {
        return {0, d, total, QDate(d.year(), d.month(), 1), lines};
    }

    // A bank payment line of `amount` on document `doc`, on a statement of `datum`.
    void pay(db::Connection& c, qint64 doc, double amount, const QDate& datum, qint32 klant = kKlant) const
    {
        (void)klant;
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
    EXPECT_TRUE(l.value(0).isNull());
    EXPECT_EQ(l.value(1).toDouble(), 21);
    EXPECT_EQ(l.value(2).toString(), QStringLiteral("451000"));
    EXPECT_DOUBLE_EQ(saldo(c), before + 121);

    // Stored lines come back without the VAT line, their amount including VAT rebuilt.
    const QVector<receipts::DayLine> shown = receipts::StoredLines(c, r.verkoopboekMasterID, 6, 2);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(*shown[0].inclusief, 121);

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
    b.pay(c, day.verkoopboekMasterID, 1000, QDate(2024, 3, 5));
    auto open = [&] {
        return QStringLiteral("%1/%2")
            .arg(c.scalar(QStringLiteral("SELECT Openstaand FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {day.verkoopboekMasterID})
                     .toLong() != 0)
            .arg(c.scalar(QStringLiteral("SELECT Openstaand FROM FinancieelDetail WHERE VerkoopboekMasterID = ?"), {day.verkoopboekMasterID})
                     .toLong() != 0);
    };
    day.bedrag = QStringLiteral("1200");
    day.lines = {b.line(b.rij21, 21, 1200)};
    ASSERT_TRUE(receipts::SaveDay(b.context(), b.journal, day).saved);
    EXPECT_DOUBLE_EQ(saldo(c), before + 1200);
    EXPECT_EQ(open(), QStringLiteral("1/1"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekDetail WHERE VerkoopboekMasterID = ?"), {day.verkoopboekMasterID})
                  .toLong(),
              2);
    day.bedrag = QStringLiteral("1000");
    day.lines = {b.line(b.rij21, 21, 1000)};
    ASSERT_TRUE(receipts::SaveDay(b.context(), b.journal, day).saved);
    EXPECT_DOUBLE_EQ(saldo(c), before + 1000);
    EXPECT_EQ(open(), QStringLiteral("0/0"));

    // Paid: refused, nothing changed; without its payment it goes with its lines.
    const QString paid = stateOf(c);
    EXPECT_THROW(receipts::DeleteDay(b.context(), b.journal, day.verkoopboekMasterID), db::Error);
    EXPECT_EQ(stateOf(c), paid);
    c.execute(QStringLiteral("DELETE FROM FinancieelDetail WHERE VerkoopboekMasterID = ?"), {day.verkoopboekMasterID});
    receipts::DeleteDay(b.context(), b.journal, day.verkoopboekMasterID);
    EXPECT_DOUBLE_EQ(saldo(c), before);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekDetail WHERE VerkoopboekMasterID = ?"), {day.verkoopboekMasterID})
                  .toLong(),
              0);
}

// What the save refuses, each with nothing written.
inline void refusals(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    const Books b(c);
    const QString before = stateOf(c);
    receipts::DayLine noRate = b.line(b.rij21, 21, 50);
    noRate.rateRowID.reset();
    receipts::DayLine noAccount = b.line(b.rij21, 21, 50);
    noAccount.rekeningenID = 0;
    struct Case {
        const char* name;
        receipts::Day day;
        std::function<void(engine::DossierContext&)> ctx;
        receipts::Message expected;
    };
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
        if (k.ctx)
            k.ctx(ctx);
        const receipts::SaveResult r = receipts::SaveDay(ctx, b.journal, k.day);
        EXPECT_FALSE(r.saved);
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
    ASSERT_TRUE(receipts::SaveDay(b.context(), b.journal, day).saved);
    const QString before = stateOf(c);
    day.bedrag = QStringLiteral("1200");
    day.lines = {b.line(b.rij21, 21, 1200)};
    for (const char* step : {receipts::steps::Master, receipts::steps::Lines, receipts::steps::VatLine, receipts::steps::Payments,
                             engine::steps::Saldo, engine::steps::Commit}) {
        SCOPED_TRACE(step);
        engine::faults::Scoped armed{QString::fromLatin1(step)};
        EXPECT_THROW(receipts::SaveDay(b.context(), b.journal, day), db::Error);
        EXPECT_EQ(stateOf(c), before);
    }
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
inline void matching(testsupport::Dossier& d)
{
    struct Case {
        const char* name;
        double invoice;
        QVector<double> items;
        bool closed;
        int itemsLeft;
    };
    const Case cases[] = {
        {"60 + 40", 100, {60, 40}, true, 0},
        {"40 + 60", 100, {40, 60}, true, 0},
        {"100 + 50", 100, {100, 50}, true, 1},
        {"50 + 100", 100, {50, 100}, true, 1},
        {"a cent apart", 100, {99.99}, false, 1},
    };
    db::Connection c = d.connect();
    const Books b(c);
    const int t = c.dialect().trueValue();
    for (const Case& k : cases) {
        for (bool invoiceFirst : {true, false}) {
            SCOPED_TRACE(std::string(k.name) + (invoiceFirst ? " invoice first" : " invoice last"));
            c.execute(QStringLiteral("DELETE FROM FinancieelDetail"));
            c.execute(QStringLiteral("DELETE FROM FinancieelSubmaster"));
            c.execute(QStringLiteral("DELETE FROM FinancieelMaster"));
            c.execute(QStringLiteral("DELETE FROM VerkoopboekDetail"));
            c.execute(QStringLiteral("DELETE FROM VerkoopboekMaster"));
            const QDate day(2024, 3, 8);
            auto invoice = [&] {
                return ins(c, QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, KlantenID, Datum, Bedrag, Soort, Openstaand) "
                                             "VALUES (4, 1, ?, ?, 'F', ?)"),
                           {db::Value(day), k.invoice, t});
            };
            auto item = [&](double amount, qint64 klant) {
                // Dated otherwise until the run gives it its statement's date.
                const qint64 id = ins(c, QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, KlantenID, Datum, Bedrag, Soort, "
                                                        "Openstaand) VALUES (6, ?, ?, 0, 'F', ?)"),
                                      {klant, db::Value(QDate(2024, 3, 1)), t});
                b.pay(c, id, amount, day);
                return id;
            };
            qint64 inv = 0;
            if (invoiceFirst)
                inv = invoice();
            for (double a : k.items)
                item(a, kKlant);
            if (!invoiceFirst)
                inv = invoice();
            const qint64 foreign = item(100, b.otherKlant);
            receipts::MatchSuspenseItems(b.context(), kKlant);
            EXPECT_EQ(c.scalar(QStringLiteral("SELECT Openstaand FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {inv}).toLong() == 0,
                      k.closed);
            EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster WHERE DagboekenID = 6 AND KlantenID = 1")).toLong(),
                      k.itemsLeft);
            if (k.closed) {
                EXPECT_DOUBLE_EQ(num(c, QStringLiteral("SELECT SUM(Bedrag) FROM FinancieelDetail WHERE VerkoopboekMasterID = ?"), {inv}),
                                 k.invoice);
            }
            // Another customer's suspense item keeps its date and stays.
            EXPECT_EQ(c.scalar(QStringLiteral("SELECT Datum FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {foreign}).toDate(),
                      QDate(2024, 3, 1));
        }
    }
}

} // namespace receiptstest
