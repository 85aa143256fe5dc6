/*
 * Books part payments on the documents that reminderWorld seeds, builds one run through
 * buildReminders and checks its result twice. The keys in the run's document list show what was
 * selected, and the plain text of its report shows the amounts. The payments and the three levels
 * must be stored before the run is built, because the report is checked against them.
 */
#pragma once
// What a reminder asks: each document's balance after its part payments (bank lines, and
// miscellaneous lines on either side), a credit note taking its share off, and the amount to pay
// of each letter with the costs once.
#include "correspondence/reminders/tests/reminders_bodies.h"

namespace corrtest {

// Needs a dossier without reminder levels: it stores three itself, and saveLevel refuses a fourth.
inline void reminderBalances(testsupport::Dossier& d)
{
    using namespace correspondence;
    d.activate();
    regional();
    db::Connection c = d.connect();
    const ReminderWorld rw = reminderWorld(c);
    const qint64 maand = c.scalar("SELECT BoekmaandenID FROM Boekmaanden WHERE Boekmaand = ?", {QDate(2026, 1, 1)}).toLong();
    const QDate today(2026, 3, 31);
    // A negative amount for de Vries, 45 days past due, so it passes the 30-day bound and lowers
    // the total of that customer's letter.
    const qint64 credit = put(c, "VerkoopboekMaster", {{"DagboekenID", 1}, {"BoekmaandenID", maand}, {"Factuurnr", 10},
                                                       {"KlantenID", rw.w.devries}, {"Datum", today.addDays(-75)},
                                                       {"Vervaldag", today.addDays(-45)}, {"Bedrag", -100.0}, {"Soort", "C"},
                                                       {"DocumentTypesID", 2}, {"Openstaand", true}, {"StatusHerinneringsbrief", 0}});
    const qint64 bank = put(c, "Dagboeken", {{"Code", "BNK9"}, {"Omschrijving", "Bank"}});
    const qint64 stmt = put(c, "FinancieelMaster", {{"DagboekenID", bank}, {"BoekmaandenID", maand}, {"Uittrekselnr", 1},
                                                    {"Datum", QDate(2026, 1, 20)}});
    // Every bank payment hangs under the one statement, and its detail row ties the amount to the
    // document.
    auto paidByBank = [&](qint64 doc, double amount) {
        const qint64 sub = put(c, "FinancieelSubmaster", {{"FinancieelMasterID", stmt}, {"Bedrag", amount}});
        put(c, "FinancieelDetail", {{"FinancieelSubmasterID", sub}, {"VerkoopboekMasterID", doc}, {"Bedrag", amount},
                                    {"Datum", QDate(2026, 1, 20)}});
    };
    const qint64 entry = put(c, "DiversDagboekMaster", {{"DagboekenID", 3}, {"BoekmaandenID", maand}, {"Volgnr", 1},
                                                        {"Datum", QDate(2026, 1, 25)}});
    // Side "C" counts as paid and side "D" takes a payment back, so the amount is positive on both
    // sides.
    auto miscLine = [&](qint64 doc, const char* side, double amount) {
        put(c, "DiversDagboekDetail", {{"DiversDagboekMasterID", entry}, {"VerkoopboekMasterID", doc}, {"Debet_Credit", side},
                                       {"Bedrag", amount}});
    };
    paidByBank(rw.doc[3], 120.0);            // 300: 180 left
    paidByBank(rw.doc[4], 50.0);             // 400: 50 + 25,50 - 10 paid, 334,50 left
    miscLine(rw.doc[4], "C", 25.5);
    miscLine(rw.doc[4], "D", 10.0);
    // In a double 800 - 799.99 is not exactly 0.01, so the 0,01 expected below also depends on
    // rounding to cents.
    paidByBank(rw.doc[8], 799.99);           // 800: one cent left
    // The listed documents stand at counters 0 (de Vries) and 2 (Devos); a listed counter without
    // a text makes buildReminders throw.
    level(c, 0, "A", "Eerste herinnering");
    level(c, 1, "B", "Tweede herinnering");
    level(c, 2, "C", "Derde herinnering");

    ReminderRequest r;
    r.mstrTotNaam = "Z";
    r.mlngTalenID = 1;
    // Drops numbers 1 and 2, at 0 and 29 days; suspense item 5 stays although it is due in May.
    r.mstrDagenGroterDan = "30";
    r.mdblAdministratiekosten = 12.5;
    const ReminderRun run = buildReminders(c, r, today);
    QList<qint64> ids;
    for (const CounterRead& x : run.documents)
        ids << x.id;
    // The expected keys rise in insert order, the credit note last, so the run's own order has to
    // be sorted away.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<qint64>{rw.doc[3], rw.doc[4], rw.doc[5], rw.doc[8], credit}));

    // Each document's line (its kind, then its number): amount, paid and balance, in this order.
    const QString text = run.report->toPlainText();
    const QStringList lines = text.split('\n');
    // The number must be the second word, since the amount alone could also match a total; the
    // result is empty when no line fits.
    auto lineOf = [&](const QString& number, const QString& amount) {
        for (const QString& l : lines) {
            const QStringList words = l.simplified().split(' ');
            if (l.contains(amount) && words.size() > 1 && words[1] == number)
                return l.simplified();
        }
        return QString();
    };
    struct Case { const char* nr; const char* bedrag; QStringList betaaldSaldo; };
    const Case cases[] = {
        {"3", "300,00", {"120,00", "180,00"}},
        {"4", "400,00", {"65,50", "334,50"}},
        {"5", "500,00", {"0,00", "500,00"}},
        {"10", "-100,00", {"0,00", "-100,00"}},
        {"8", "800,00", {"799,99", "0,01"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nr);
        const QString l = lineOf(QString::fromLatin1(k.nr), QString::fromLatin1(k.bedrag));
        ASSERT_FALSE(l.isEmpty()) << text.toStdString();
        const qsizetype at = l.indexOf(QString::fromLatin1(k.bedrag));
        // Each search starts past the previous hit, so for number 5 the balance 500,00 has to be a
        // second occurrence. A missing text gives -1 and fails the comparison.
        const qsizetype paid = l.indexOf(k.betaaldSaldo[0], at + 1);
        EXPECT_GT(paid, at) << l.toStdString();
        EXPECT_GT(l.indexOf(k.betaaldSaldo[1], paid + 1), paid) << l.toStdString();
    }
    // The amount to pay: the balances of the letter and the costs once.
    EXPECT_TRUE(text.contains("927,00")) << text.toStdString();       // 180 + 334,50 + 500 - 100 + 12,50
    EXPECT_TRUE(text.contains("12,51")) << text.toStdString();        // Devos: 0,01 + 12,50
    // 300 + 400 + 500 - 100 + 12,50, the total if payments were ignored.
    EXPECT_FALSE(text.contains("1.112,50"));                           // the balances before the payments
}

} // namespace corrtest
