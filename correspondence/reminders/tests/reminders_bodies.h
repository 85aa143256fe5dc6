#pragma once
// A reminder run on either engine: the day bounds, suspense items, counter 3, representatives,
// the texts by counter, three runs in a row, and a raise that writes all or nothing.
#include "correspondence/letters/Letters.h"
#include "correspondence/reminders/Reminders.h"
#include "correspondence/selection/PartySelection.h"
#include "correspondence/testing/World.h"
#include "core/posting/Context.h"
#include "core/posting/Faults.h"
#include "platform/db/Error.h"
#include "platform/report/Report.h"
#include "platform/settings/Settings.h"

#include <gtest/gtest.h>

namespace corrtest {

struct ReminderWorld {
    World w;
    QMap<int, qint64> doc;                 // factuurnr -> key
};

// de Vries: nr 1 due today, 2 29 days past due, 3 30 days, 4 60 days, 5 a suspense item due in
// May, 6 at counter 3, 7 paid. Devos (representative REP1): nr 8 at counter 2. Zwart (French): nr 9.
inline ReminderWorld reminderWorld(db::Connection& c)
{
    ReminderWorld r;
    r.w = seed(c);
    const qint64 jaar = put(c, "Boekjaren", {{"Boekjaar", 2026}});
    const qint64 maand = put(c, "Boekmaanden", {{"BoekjarenID", jaar}, {"Boekmaand", QDate(2026, 1, 1)}});
    const QDate today(2026, 3, 31);
    struct D { int nr; qint64 klant; QDate due; int type; int counter; bool open; };
    const D docs[] = {{1, r.w.devries, today, 1, 0, true},
                      {2, r.w.devries, today.addDays(-29), 1, 0, true},
                      {3, r.w.devries, today.addDays(-30), 1, 0, true},
                      {4, r.w.devries, today.addDays(-60), 1, 0, true},
                      {5, r.w.devries, QDate(2026, 5, 1), 3, 0, true},
                      {6, r.w.devries, today.addDays(-90), 1, 3, true},
                      {7, r.w.devries, today.addDays(-90), 1, 0, false},
                      {8, r.w.devos, today.addDays(-90), 1, 2, true},
                      {9, r.w.zwart, today.addDays(-90), 1, 0, true}};
    for (const D& d : docs)
        r.doc[d.nr] = put(c, "VerkoopboekMaster", {{"DagboekenID", 1}, {"BoekmaandenID", maand}, {"Factuurnr", d.nr},
                                                   {"KlantenID", d.klant}, {"Datum", d.due.addDays(-30)}, {"Vervaldag", d.due},
                                                   {"Bedrag", 100.0 * d.nr}, {"Soort", d.type == 3 ? "O" : "F"},
                                                   {"DocumentTypesID", d.type}, {"Openstaand", d.open},
                                                   {"StatusHerinneringsbrief", d.counter}});
    return r;
}

// The reminder world on a file dossier whose folder also holds the settings, for the windows.
class ReminderWorldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        regional();
        settings::setStoreFolder(d.path());
        c = d.connect();
        rw = reminderWorld(c);
    }
    testsupport::FileDossier d;
    db::Connection c;
    ReminderWorld rw;
};

inline qint64 level(db::Connection& c, int counter, const QString& code, const QString& text)
{
    return correspondence::saveLevel(c, 0, code, counter, text);
}

inline QList<qint64> numbers(db::Connection& c, const correspondence::ReminderRequest& q)
{
    const correspondence::QueryText t = correspondence::reminderQuery(
        q, QDate(2026, 3, 31), correspondence::representativeKey(c, q.mstrVertegenwoordiger).value_or(0), c.dialect());
    QList<qint64> out;
    for (db::Recordset rs = c.query(t.sql, t.params); !rs.eof(); rs.moveNext())
        out << rs.value("Factuurnr").toLong();
    std::sort(out.begin(), out.end());
    return out;
}

inline void reminderSelection(testsupport::Dossier& d)
{
    using correspondence::ReminderRequest;
    d.activate();
    regional();
    db::Connection c = d.connect();
    reminderWorld(c);
    auto req = [](const char* groter, const char* kleiner, const char* rep = "") {
        ReminderRequest r;
        r.mstrTotNaam = "Z";
        r.mlngTalenID = 1;
        r.mstrDagenGroterDan = groter;
        r.mstrDagenKleinerDan = kleiner;
        r.mstrVertegenwoordiger = rep;
        return r;
    };
    struct Case { const char* name; ReminderRequest r; QList<qint64> expected; };
    const Case cases[] = {
        {"due up to today", req("", ""), {1, 2, 3, 4, 5, 8}},
        {"at least 30 days", req("30", ""), {3, 4, 5, 8}},
        {"below 60 days", req("", "60"), {1, 2, 3, 5}},
        {"from 30 to below 60", req("30", "60"), {3, 5}},
        {"a representative", req("", "", "rep1"), {8}},
        {"an unknown representative", req("", "", "ONBEKEND"), {1, 2, 3, 4, 5, 8}},
        {"the language", [&] { auto r = req("", ""); r.mlngTalenID = int(c.scalar("SELECT TalenID FROM Talen WHERE Taal = 'Frans'").toLong()); return r; }(),
         {9}},
        {"by number", [&] { auto r = req("", ""); r.mintSortering = 1; r.mlngVanRefnr = 102; r.mlngTotRefnr = 102; return r; }(), {8}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(numbers(c, k.r), k.expected);
    }
    ReminderRequest bad = req("x", "");
    EXPECT_THROW(numbers(c, bad), db::Error);
}

inline QString errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const db::Error& e) {
        return e.description();
    }
    return {};
}

inline qint64 counterOf(db::Connection& c, qint64 id)
{
    return c.scalar("SELECT StatusHerinneringsbrief FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?", {id}).toLong();
}

inline void reminderRuns(testsupport::Dossier& d)
{
    using namespace correspondence;
    d.activate();
    regional();
    db::Connection c = d.connect();
    const ReminderWorld rw = reminderWorld(c);
    ReminderRequest r;
    r.mstrTotNaam = "Z";
    r.mlngTalenID = 1;
    r.mstrDagenGroterDan = "30";
    r.mdblAdministratiekosten = 12.5;
    const QDate today(2026, 3, 31);

    // No text at all, then a counter without its text.
    EXPECT_EQ(errorOf([&] { buildReminders(c, r, today); }), kNoReminderText);
    level(c, 0, "eerste", "Eerste herinnering");
    level(c, 1, "TWEEDE", "Tweede herinnering");
    EXPECT_EQ(errorOf([&] { buildReminders(c, r, today); }), kNoReminderText);       // Devos stands at 2
    EXPECT_EQ(errorOf([&] { level(c, 1, "DUBBEL", "x"); }), "Teller 1 heeft al een herinneringsbrief");
    level(c, 2, "DERDE", "Derde herinnering");
    EXPECT_EQ(errorOf([&] { level(c, 0, "VIERDE", "x"); }), kMaxLevels);
    EXPECT_EQ(c.scalar("SELECT Code FROM Herinneringsbrieven WHERE StatusHerinneringsbrief = 0").toString(), "EERSTE");

    r.mblnBriefhoofding = true;
    EXPECT_EQ(errorOf([&] { buildReminders(c, r, today); }), kNoLetterhead);
    put(c, "Briefhoofding", {{"TalenID", 1}, {"DagboekenID", 1}, {"Dossiernaam", "Bouw NV"}});

    // Three runs in a row: each raises every listed document once, the texts follow the counters.
    const QList<qint64> firstRun{rw.doc[3], rw.doc[4], rw.doc[5], rw.doc[8]};
    ReminderRun run = buildReminders(c, r, today);
    QList<qint64> ids;
    for (const CounterRead& x : run.documents)
        ids << x.id;
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, firstRun);
    QString text = run.report->toPlainText();
    EXPECT_TRUE(text.contains("Bouw NV"));
    EXPECT_TRUE(text.contains("Eerste herinnering"));         // de Vries at 0
    EXPECT_TRUE(text.contains("Derde herinnering"));          // Devos at 2
    EXPECT_FALSE(text.contains("Tweede herinnering"));
    EXPECT_TRUE(text.contains("12,50"));
    EXPECT_TRUE(text.contains("1.212,50"));                   // de Vries: 300 + 400 + 500 and the costs once

    // Two windows built on the same counters raise once: the second writes nothing.
    const ReminderRun second = buildReminders(c, r, today);
    raiseCounters(engine::DossierContext::fromProgramState(), run.documents);
    EXPECT_EQ(errorOf([&] { raiseCounters(engine::DossierContext::fromProgramState(), second.documents); }).isEmpty(), false);
    EXPECT_EQ(counterOf(c, rw.doc[3]), 1);
    EXPECT_EQ(counterOf(c, rw.doc[8]), 3);

    run = buildReminders(c, r, today);
    EXPECT_EQ(run.documents.size(), 3);                        // Devos reached 3
    EXPECT_TRUE(run.report->toPlainText().contains("Tweede herinnering"));
    // A failure in the middle of the raise changes no counter.
    {
        engine::faults::Scoped f(QStringLiteral("StatusHerinneringsbrief"));
        EXPECT_THROW(raiseCounters(engine::DossierContext::fromProgramState(), run.documents), db::Error);
    }
    for (int nr : {3, 4, 5})
        EXPECT_EQ(counterOf(c, rw.doc[nr]), 1);
    raiseCounters(engine::DossierContext::fromProgramState(), run.documents);
    run = buildReminders(c, r, today);
    EXPECT_TRUE(run.report->toPlainText().contains("Derde herinnering"));
    raiseCounters(engine::DossierContext::fromProgramState(), run.documents);
    EXPECT_TRUE(buildReminders(c, r, today).documents.isEmpty());
    EXPECT_EQ(counterOf(c, rw.doc[6]), 3);
    EXPECT_EQ(counterOf(c, rw.doc[1]), 0);
}

// What a letter asks: each document's balance is its amount less every payment booked on it
// (bank, cash and miscellaneous lines, a refund on a credit note included), the amount to pay is
// the letter's balances plus the costs once. A document whose counter is empty is never listed.
// MarkAsPaid hides the amounts and payments but never the balances; headings come in the
// run's language.
inline void reminderBalances(testsupport::Dossier& d)
{
    using namespace correspondence;
    d.activate();
    regional();
    db::Connection c = d.connect();
    ReminderWorld rw = reminderWorld(c);
    const QDate today(2026, 3, 31);
    const qint64 maand = c.scalar("SELECT MIN(BoekmaandenID) FROM Boekmaanden").toLong();
    const qint64 bank = put(c, "Dagboeken", {{"Code", "BNK"}, {"Omschrijving", "Bank"}});
    auto bankLine = [&](qint64 doc, double bedrag) {
        const qint64 m = put(c, "FinancieelMaster", {{"DagboekenID", bank}, {"BoekmaandenID", maand}, {"Uittrekselnr", 1},
                                                    {"Datum", QDate(2026, 1, 20)}});
        const qint64 s = put(c, "FinancieelSubmaster", {{"FinancieelMasterID", m}, {"Bedrag", bedrag}});
        put(c, "FinancieelDetail", {{"FinancieelSubmasterID", s}, {"Datum", QDate(2026, 1, 20)}, {"Bedrag", bedrag},
                                    {"VerkoopboekMasterID", doc}});
    };
    auto miscLine = [&](qint64 doc, double bedrag, const char* side) {
        const qint64 m = put(c, "DiversDagboekMaster", {{"DagboekenID", 3}, {"BoekmaandenID", maand}, {"Datum", QDate(2026, 2, 2)},
                                                       {"Volgnr", 1}});
        put(c, "DiversDagboekDetail", {{"DiversDagboekMasterID", m}, {"Bedrag", bedrag}, {"Debet_Credit", side},
                                       {"VerkoopboekMasterID", doc}});
    };
    // Invoice 4 (400): 150 by bank, 30 by a miscellaneous credit, 10 taken back by a debit.
    bankLine(rw.doc[4], 150);
    miscLine(rw.doc[4], 30, "C");
    miscLine(rw.doc[4], 10, "D");
    auto document = [&](int nr, double bedrag, const char* soort, int type, const db::Value& counter) {
        rw.doc[nr] = put(c, "VerkoopboekMaster", {{"DagboekenID", 1}, {"BoekmaandenID", maand}, {"Factuurnr", nr},
                                                 {"KlantenID", rw.w.devries}, {"Datum", today.addDays(-75)},
                                                 {"Vervaldag", today.addDays(-45)}, {"Bedrag", bedrag}, {"Soort", soort},
                                                 {"DocumentTypesID", type}, {"Openstaand", true},
                                                 {"StatusHerinneringsbrief", counter}});
    };
    // Credit note 10 (-50), of which 20 was paid back to the customer.
    document(10, -50, "C", 2, qint64(0));
    bankLine(rw.doc[10], -20);
    // Invoice 11 stands at no counter at all.
    document(11, 700, "F", 1, db::Value::null());
    level(c, 0, "A", "Eerste herinnering");
    level(c, 2, "C", "Derde herinnering");

    ReminderRequest r;
    r.mstrTotNaam = "Z";
    r.mlngTalenID = 1;
    r.mstrDagenGroterDan = "30";
    r.mdblAdministratiekosten = 12.5;
    ReminderRun run = buildReminders(c, r, today);
    const report::Table& t = run.report->data();
    struct Want { int nr; double betaald, saldo; };
    const Want want[] = {{3, 0, 300}, {4, 170, 230}, {5, 0, 500}, {10, -20, -30}, {8, 0, 800}};
    ASSERT_EQ(t.rows.size(), int(std::size(want)));
    for (const Want& w : want) {
        SCOPED_TRACE(w.nr);
        const auto row = std::find_if(t.rows.begin(), t.rows.end(), [&](const QVector<db::Value>& x) {
            return x[t.column("Factuurnr")].toLong() == w.nr;
        });
        ASSERT_NE(row, t.rows.end());
        EXPECT_DOUBLE_EQ((*row)[t.column("Betaald")].toDouble(), w.betaald);
        EXPECT_DOUBLE_EQ((*row)[t.column("Saldo")].toDouble(), w.saldo);
        EXPECT_DOUBLE_EQ((*row)[t.column("Administratiekosten")].toDouble(), 12.5);
    }
    QString text = run.report->toPlainText();
    // de Vries: 300 + 230 + 500 - 30 = 1000 open, 1150 billed, 150 paid; Devos 800.
    for (const char* shown : {"1.150,00", "1.000,00", "1.012,50", "812,50", "Administratiekosten"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
    EXPECT_FALSE(text.contains("1.212,50")) << text.toStdString();   // the balance without the payments
    EXPECT_FALSE(text.contains("Administratiekosten:"));

    // No costs: the layout's own label, a 0 on every row and the balance alone to pay.
    r.mdblAdministratiekosten = 0;
    run = buildReminders(c, r, today);
    text = run.report->toPlainText();
    EXPECT_TRUE(text.contains("Administratiekosten:"));
    EXPECT_TRUE(text.contains("1.000,00"));
    EXPECT_FALSE(text.contains("1.012,50"));
    for (const QVector<db::Value>& row : run.report->data().rows)
        EXPECT_EQ(row[run.report->data().column("Administratiekosten")].toDouble(), 0.0);

    // MarkAsPaid: the balances stay, the amounts and what was paid go.
    c.execute("UPDATE ParametersOrders_en_Facturatie SET MarkAsPaid = ?", {c.dialect().trueValue()});
    text = buildReminders(c, r, today).report->toPlainText();
    EXPECT_TRUE(text.contains("1.000,00"));
    EXPECT_TRUE(text.contains("230,00"));
    for (const char* hidden : {"1.150,00", "170,00", "Totaal betaald"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(hidden))) << hidden;
    c.execute("UPDATE ParametersOrders_en_Facturatie SET MarkAsPaid = NULL");
    EXPECT_TRUE(buildReminders(c, r, today).report->toPlainText().contains("170,00"));

    // The headings in the run's language, their colon left out.
    const qint64 saldo = c.scalar("SELECT DocumentHoofdingenID FROM DocumentHoofdingen WHERE Code = 'SALDO'").toLong();
    put(c, "DocumentHoofdingenOmschrijvingen", {{"DocumentHoofdingenID", saldo}, {"TalenID", rw.w.frans}, {"Omschrijving", "Solde:"}});
    level(c, 1, "B", "Deuxieme");
    c.execute("UPDATE HerinneringsbrievenTeksten SET TalenID = ? WHERE Tekst = 'Deuxieme'", {rw.w.frans});
    c.execute("INSERT INTO HerinneringsbrievenTeksten (HerinneringsbrievenID, TalenID, Tekst) SELECT HerinneringsbrievenID, ?, "
              "'Premier rappel' FROM Herinneringsbrieven WHERE StatusHerinneringsbrief = 0", {rw.w.frans});
    r.mlngTalenID = qint32(rw.w.frans);
    text = buildReminders(c, r, today).report->toPlainText();
    EXPECT_TRUE(text.contains("Premier rappel"));
    EXPECT_TRUE(text.contains("Solde"));
    EXPECT_FALSE(text.contains("Solde:"));
    EXPECT_EQ(run.report->text("Text13"), "Saldo");
}

// The levels as the editor stores them: the code in capitals, an empty text kept as an empty
// text, a second save of a level keeping its own counter, at most three levels and one level
// per counter; a base save leaves the other languages alone, a delete takes every language.
inline void levelStore(testsupport::Dossier& d)
{
    using namespace correspondence;
    d.activate();
    db::Connection c = d.connect();
    const World w = seed(c);
    auto baseText = [&](qint64 id) {
        return c.scalar("SELECT Tekst FROM HerinneringsbrievenTeksten WHERE HerinneringsbrievenID = ? AND TalenID = 1", {id});
    };
    struct Check { const char* code; const char* counter; QStringList messages; };
    const Check checks[] = {{"A", "0", {}},
                            {"   ", "1", {"Vul documentcode in"}},
                            {" B", "", {"Vul status in"}},
                            {"", "", {"Vul documentcode in", "Vul status in"}}};
    for (const Check& k : checks) {
        SCOPED_TRACE(k.code);
        EXPECT_EQ(levelMessages(QString::fromLatin1(k.code), QString::fromLatin1(k.counter)), k.messages);
    }

    const qint64 a = saveLevel(c, 0, "eerste", 0, QString());
    EXPECT_EQ(c.scalar("SELECT Code FROM Herinneringsbrieven WHERE HerinneringsbrievenID = ?", {a}).toString(), "EERSTE");
    EXPECT_FALSE(baseText(a).isNull());
    EXPECT_EQ(baseText(a).toString(), QString());
    saveTranslation(c, a, w.frans, "Premier rappel");
    // Saved again with its own counter: the counter check leaves the level itself out.
    EXPECT_EQ(saveLevel(c, a, "Eerste", 0, "Eerste herinnering"), a);
    EXPECT_EQ(baseText(a).toString(), "Eerste herinnering");
    EXPECT_EQ(translations(c, w.frans).value(0).tekst.toString(), "Premier rappel");
    const qint64 b = saveLevel(c, 0, "tweede", 1, "Tweede");
    EXPECT_EQ(errorOf([&] { saveLevel(c, b, "TWEEDE", 0, "Tweede"); }), "Teller 0 heeft al een herinneringsbrief");
    EXPECT_EQ(c.scalar("SELECT StatusHerinneringsbrief FROM Herinneringsbrieven WHERE HerinneringsbrievenID = ?", {b}).toLong(), 1);
    saveLevel(c, 0, "derde", 2, "Derde");
    EXPECT_EQ(errorOf([&] { saveLevel(c, 0, "VIERDE", 2, "x"); }), kMaxLevels);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM Herinneringsbrieven").toLong(), 3);

    EXPECT_EQ(deleteLevelQuestion(c, a), "De herinneringsbrief EERSTE (teller 0) wordt verwijderd, met zijn teksten in 2 talen.\r\n"
                                         "Doorgaan (Uitvoeren)");
    deleteLevel(c, a);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM HerinneringsbrievenTeksten WHERE HerinneringsbrievenID = ?", {a}).toLong(), 0);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM HerinneringsbrievenTeksten").toLong(), 2);
    // The deleted level's counter and place are free again.
    const qint64 again = saveLevel(c, 0, "nieuw", 0, "Nieuw");
    QStringList codes;
    for (db::Recordset rs = levelList(c); !rs.eof(); rs.moveNext())
        codes << rs.value("Code").toString() + ":" + rs.value("StatusHerinneringsbrief").toString();
    EXPECT_EQ(codes, (QStringList{"NIEUW:0", "TWEEDE:1", "DERDE:2"}));
    EXPECT_NE(again, a);
}

// Translations: reading a language stores nothing; the first save writes its row.
inline void translationStore(testsupport::Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const qint64 frans = put(c, "Talen", {{"Taal", "Frans"}});
    const qint64 a = correspondence::saveLevel(c, 0, "A", 0, "Eerste");
    correspondence::saveLevel(c, 0, "B", 1, "Tweede");
    auto t = correspondence::translations(c, frans);
    ASSERT_EQ(t.size(), 2);
    EXPECT_TRUE(t[0].tekst.isNull());
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM HerinneringsbrievenTeksten WHERE TalenID = ?", {frans}).toLong(), 0);
    correspondence::saveTranslation(c, a, frans, "Premier rappel");
    correspondence::saveTranslation(c, a, frans, "Premier rappel!");
    t = correspondence::translations(c, frans);
    EXPECT_EQ(t[0].tekst.toString(), "Premier rappel!");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM HerinneringsbrievenTeksten WHERE TalenID = ?", {frans}).toLong(), 1);
    // Saving the level again changes its base text only.
    correspondence::saveLevel(c, a, "a", 0, "Eerste!");
    EXPECT_EQ(correspondence::translations(c, frans)[0].tekst.toString(), "Premier rappel!");
    EXPECT_EQ(c.scalar("SELECT Tekst FROM HerinneringsbrievenTeksten WHERE HerinneringsbrievenID = ? AND TalenID = 1", {a}).toString(),
              "Eerste!");
    correspondence::deleteLevel(c, a);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM HerinneringsbrievenTeksten WHERE HerinneringsbrievenID = ?", {a}).toLong(), 0);
}

// The counter window's save: all changes in one session, a conflict keeps everything.
inline void counterSaves(testsupport::Dossier& d)
{
    using namespace correspondence;
    d.activate();
    regional();
    db::Connection c = d.connect();
    const ReminderWorld rw = reminderWorld(c);
    db::Recordset list = counterList(c, 1);
    QList<qint64> listed;
    for (; !list.eof(); list.moveNext())
        listed << list.value("Factuurnr").toLong();
    EXPECT_EQ(listed, (QList<qint64>{9, 8, 6, 4, 3, 2, 1}));   // no suspense item, no paid one
    const auto ctx = engine::DossierContext::fromProgramState();
    saveCounters(ctx, {{rw.doc[6], qint64(3), 0}, {rw.doc[1], qint64(0), 2}});
    EXPECT_EQ(counterOf(c, rw.doc[6]), 0);
    EXPECT_EQ(counterOf(c, rw.doc[1]), 2);
    // Read as 0 while it stands at 2: nothing of the batch is written.
    EXPECT_FALSE(errorOf([&] { saveCounters(ctx, {{rw.doc[2], qint64(0), 1}, {rw.doc[1], qint64(0), 1}}); }).isEmpty());
    EXPECT_EQ(counterOf(c, rw.doc[2]), 0);
    c.execute("UPDATE VerkoopboekMaster SET Soort = 'C', StatusHerinneringsbrief = 2 WHERE VerkoopboekMasterID = ?", {rw.doc[7]});
    resetCreditNotes(ctx);
    EXPECT_EQ(counterOf(c, rw.doc[7]), 0);
    EXPECT_EQ(counterOf(c, rw.doc[8]), 2);
}

} // namespace corrtest
