// The password gates: three tries with their messages, Cancel, an empty stored password,
// B and C, the stored form, and the wait after each failed round.
#include "Fixture.h"

#include "dossiers/FrmPaswoorden.h"
#include "dossiers/Passwords.h"
#include "platform/db/Recordset.h"
#include "platform/settings/Settings.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

using namespace dossiertest;

namespace {

const QString kMiss2 = QStringLiteral("Foutief paswoord; Er volgt nu een 2e poging.");
const QString kMiss3 = QStringLiteral("Foutief paswoord; Er volgt nu een 3e poging.");

struct GateCase {
    const char* name;
    QVector<std::optional<QString>> entries;   // what each prompt gets
    bool result;
    QStringList messages;                      // the miss messages, in order
};

void runGate(const std::function<bool()>& gate, const GateCase& c)
{
    ui::ScriptedScope s;
    for (const auto& e : c.entries) {
        s->expectModal(answer(e));
    }
    for (const QString& m : c.messages)
        s->expectMessage(ui::Answer::OK, m);
    EXPECT_EQ(gate(), c.result) << c.name;
    ASSERT_EQ(s->messages().size(), c.messages.size()) << c.name;
    for (int i = 0; i < c.messages.size(); ++i) {
        EXPECT_EQ(s->messages()[i].text, c.messages[i]) << c.name;
        EXPECT_EQ(s->messages()[i].title, QStringLiteral("Toegang")) << c.name;
        EXPECT_EQ(s->messages()[i].icon, ui::Icon::Critical) << c.name;
    }
    EXPECT_EQ(s->modalCount(), c.entries.size()) << c.name;
}

} // namespace

TEST(Gates, ThreeTriesCancelAndCase)
{
    DataFolder d;
    {
        db::Connection c = d.connect();
        dossiers::StorePaswoord(c, QStringLiteral("PaswoordA"), QStringLiteral("Geheim"));
    }
    const std::optional<QString> cancel;
    const GateCase cases[] = {
        {"right at once", {QStringLiteral("Geheim")}, true, {}},
        {"right at the second try", {QStringLiteral("x"), QStringLiteral("Geheim")}, true, {kMiss2}},
        {"right at the third try", {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("Geheim")}, true, {kMiss2, kMiss3}},
        {"three misses", {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}, false, {kMiss2, kMiss3}},
        {"letter case counts", {QStringLiteral("geheim"), QStringLiteral("GEHEIM"), QStringLiteral("Geheim ")}, false,
         {kMiss2, kMiss3}},
        {"cancel at once", {cancel}, false, {}},
        {"cancel after a miss", {QStringLiteral("x"), cancel}, false, {kMiss2}},
        {"an empty entry is a miss", {QString(), QStringLiteral("Geheim")}, true, {kMiss2}},
    };
    for (const GateCase& c : cases) {
        dossiers::WisMissers(core::g.gstrConnection, {QStringLiteral("PaswoordA")});   // no wait from the case before
        runGate(dossiers::gPaswoordA, c);
    }
}

TEST(Gates, EmptyStoredPasswordOpensAtOnce)
{
    DataFolder d;
    db::Connection c = d.connect();
    for (const QString& stored : {QString(), QStringLiteral("")}) {
        setStored(c, QStringLiteral("PaswoordA"), stored);
        setStored(c, QStringLiteral("PaswoordB"), stored);
        setStored(c, QStringLiteral("PaswoordC"), stored);
        ui::ScriptedScope s;                  // any prompt or box would fail the test
        EXPECT_TRUE(dossiers::gPaswoordA());
        EXPECT_TRUE(dossiers::gPaswoordB());
        EXPECT_TRUE(dossiers::gPaswoordBC());
        EXPECT_TRUE(dossiers::gPaswoordArtikels());
        EXPECT_TRUE(dossiers::gPaswoordFacturatie());
    }
    // Blanks are a password: only the same blanks pass.
    dossiers::StorePaswoord(c, QStringLiteral("PaswoordA"), QStringLiteral("  "));
    runGate(dossiers::gPaswoordA, {"blanks", {QString(), QStringLiteral("  ")}, true, {kMiss2}});
}

// A layout from before a password's column (an older dossier, before its update) has that
// password not set; without a Dossier row the gate still refuses with its error.
TEST(Gates, APasswordColumnTheLayoutLacksIsNotSet)
{
    DataFolder d;
    db::Connection c = d.connect();
    dossiers::StorePaswoord(c, QStringLiteral("PaswoordB"), QStringLiteral("Bee"));
    dossiers::StorePaswoord(c, QStringLiteral("PaswoordArtikels"), QStringLiteral("Art"));
    runGate(dossiers::gPaswoordArtikels, {"column there", {QStringLiteral("Art")}, true, {}});
    c.execute(QStringLiteral("ALTER TABLE Dossier DROP COLUMN PaswoordArtikels"));
    c.execute(QStringLiteral("ALTER TABLE Dossier DROP COLUMN PaswoordC"));
    {
        ui::ScriptedScope s;                  // any prompt or box would fail the test
        EXPECT_TRUE(dossiers::gPaswoordArtikels());
    }
    // B still guards the purchase journal with C gone.
    runGate(dossiers::gPaswoordBC, {"C gone, B typed", {QStringLiteral("Bee")}, true, {}});
    runGate(dossiers::gPaswoordBC, {"C gone, nothing else opens", {QStringLiteral("cee"), std::nullopt}, false, {kMiss2}});
    c.execute(QStringLiteral("DELETE FROM Dossier"));
    ui::ScriptedScope s;
    s->expectMessage(ui::Answer::OK);
    EXPECT_FALSE(dossiers::gPaswoordArtikels());
    EXPECT_EQ(s->messages().size(), 1);
}

TEST(Gates, SectionGatesBAndC)
{
    DataFolder d;
    db::Connection c = d.connect();
    struct Case {
        const char* name;
        QString b, c;
        std::optional<QString> entry;
        bool gateB, gateBC;
    };
    const Case cases[] = {
        {"B and C set, B typed", QStringLiteral("bee"), QStringLiteral("cee"), QStringLiteral("bee"), true, true},
        {"B and C set, C typed", QStringLiteral("bee"), QStringLiteral("cee"), QStringLiteral("cee"), false, true},
        {"only B set, C's old text typed", QStringLiteral("bee"), QString(), QStringLiteral("cee"), false, false},
        {"only C set, C typed", QString(), QStringLiteral("cee"), QStringLiteral("cee"), true, true},
        {"only C set, empty typed", QString(), QStringLiteral("cee"), QString(), true, false},
    };
    for (const Case& k : cases) {
        dossiers::StorePaswoord(c, QStringLiteral("PaswoordB"), k.b);
        dossiers::StorePaswoord(c, QStringLiteral("PaswoordC"), k.c);
        // With B empty gate B opens without a prompt; otherwise one try, then cancel.
        if (k.b.isEmpty()) {
            ui::ScriptedScope s;
            EXPECT_TRUE(dossiers::gPaswoordB()) << k.name;
        } else {
            GateCase g{k.name, {k.entry}, k.gateB, {}};
            if (!k.gateB)
                g = GateCase{k.name, {k.entry, std::nullopt}, false, {kMiss2}};
            runGate(dossiers::gPaswoordB, g);
        }
        GateCase g{k.name, {k.entry}, k.gateBC, {}};
        if (!k.gateBC)
            g = GateCase{k.name, {k.entry, std::nullopt}, false, {kMiss2}};
        runGate(dossiers::gPaswoordBC, g);
    }
}

TEST(Gates, StoredAsSaltedHash)
{
    DataFolder d;
    dossiers::SetLichteHashKosten(false);
    EXPECT_TRUE(dossiers::EncodePaswoord(QStringLiteral("abc")).startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,")));
    EXPECT_EQ(dossiers::EncodePaswoord(QString()), QString());
    dossiers::SetLichteHashKosten(true);
    db::Connection c = d.connect();
    dossiers::StorePaswoord(c, QStringLiteral("PaswoordA"), QStringLiteral("abc"));
    const QString first = dossiers::ReadStoredPaswoord(c, QStringLiteral("PaswoordA"));
    dossiers::StorePaswoord(c, QStringLiteral("PaswoordA"), QStringLiteral("abc"));
    const QString second = dossiers::ReadStoredPaswoord(c, QStringLiteral("PaswoordA"));
    EXPECT_TRUE(first.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(first.contains(QStringLiteral("abc")));
    EXPECT_FALSE(first.contains(QStringLiteral("097098099")));
    EXPECT_NE(first, second);                 // salted
    EXPECT_TRUE(dossiers::VerifyPaswoord(second, QStringLiteral("abc")));
    EXPECT_FALSE(dossiers::VerifyPaswoord(second, QStringLiteral("abd")));

    // The typed limit stays: 11 characters are refused and nothing changes.
    try {
        dossiers::StorePaswoord(c, QStringLiteral("PaswoordA"), QStringLiteral("12345678901"));
        ADD_FAILURE() << "an 11-character password was stored";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::TextTooLong);
    }
    EXPECT_EQ(dossiers::ReadStoredPaswoord(c, QStringLiteral("PaswoordA")), second);
    dossiers::StorePaswoord(c, QStringLiteral("PaswoordA"), QStringLiteral("1234567890"));
    EXPECT_TRUE(dossiers::VerifyPaswoord(dossiers::ReadStoredPaswoord(c, QStringLiteral("PaswoordA")),
                                         QStringLiteral("1234567890")));
}

TEST(Gates, OlderClearOrCodedPasswordGivesWayToItsHash)
{
    DataFolder d;
    db::Connection c = d.connect();
    setStored(c, QStringLiteral("PaswoordA"), QStringLiteral("oud"));
    runGate(dossiers::gPaswoordA, {"clear", {QStringLiteral("oud")}, true, {}});
    const QString now = dossiers::ReadStoredPaswoord(c, QStringLiteral("PaswoordA"));
    EXPECT_TRUE(dossiers::IsPaswoordHash(now));
    EXPECT_TRUE(dossiers::VerifyPaswoord(now, QStringLiteral("oud")));

    // The upgrade's conversion of a server dossier's three-digit coding.
    setStored(c, QStringLiteral("PaswoordB"), QStringLiteral("097098099"));
    dossiers::HashStoredPaswoorden(c, true);
    EXPECT_TRUE(dossiers::VerifyPaswoord(dossiers::ReadStoredPaswoord(c, QStringLiteral("PaswoordB")), QStringLiteral("abc")));
    EXPECT_FALSE(dossiers::VerifyPaswoord(dossiers::ReadStoredPaswoord(c, QStringLiteral("PaswoordB")),
                                          QStringLiteral("097098099")));
    EXPECT_EQ(dossiers::ReadStoredPaswoord(c, QStringLiteral("PaswoordA")), now);   // a hash stays as it is
}

TEST(Gates, ServerCodedPasswordPassesOnlyAsItsDecodedText)
{
    DataFolder d;
    db::Connection c = d.connect();
    core::g.gblnSQL = true;                   // the server dossier's three-digit coding
    const QString coded = QStringLiteral("097098099");

    // The stored digits themselves are no password, and a miss changes nothing stored.
    setStored(c, QStringLiteral("PaswoordA"), coded);
    runGate(dossiers::gPaswoordA, {"digits typed", {coded, coded, coded}, false, {kMiss2, kMiss3}});
    EXPECT_EQ(dossiers::ReadStoredPaswoord(c, QStringLiteral("PaswoordA")), coded);

    // The decoded text passes, once the wait has run out, and its hash replaces the coding: the
    // real password keeps working.
    dossiers::WisMissers(core::g.gstrConnection, {QStringLiteral("PaswoordA")});
    runGate(dossiers::gPaswoordA, {"decoded text typed", {QStringLiteral("abc")}, true, {}});
    const QString now = dossiers::ReadStoredPaswoord(c, QStringLiteral("PaswoordA"));
    EXPECT_TRUE(dossiers::IsPaswoordHash(now));
    EXPECT_TRUE(dossiers::VerifyPaswoord(now, QStringLiteral("abc")));
    EXPECT_FALSE(dossiers::VerifyPaswoord(now, coded));

    // A value that does not decode: the gate's error box before any prompt, and a refusal.
    const QString broken = QStringLiteral("0979x8");
    struct Broken {
        const char* column;
        std::function<bool()> gate;
        const char* title;
    };
    const Broken gates[] = {{"PaswoordA", dossiers::gPaswoordA, "gPaswoordA"},
                            {"PaswoordC", dossiers::gPaswoordBC, "gPaswoordBC"}};
    for (const Broken& k : gates) {
        setStored(c, QString::fromLatin1(k.column), broken);
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK);
        EXPECT_FALSE(k.gate()) << k.title;
        ASSERT_EQ(s->messages().size(), 1) << k.title;
        EXPECT_EQ(s->messages()[0].title, QString::fromLatin1(k.title));
        EXPECT_EQ(s->messages()[0].icon, ui::Icon::Information);
        EXPECT_EQ(s->modalCount(), 0) << k.title;
    }
    // Nor does the upgrade make the undecodable digits a password; the maintenance window's
    // reading reports it.
    dossiers::HashStoredPaswoorden(c, true);
    core::g.gblnSQL = false;
    EXPECT_EQ(dossiers::ReadStoredPaswoord(c, QStringLiteral("PaswoordA")), broken);
    core::g.gblnSQL = true;
    EXPECT_THROW(dossiers::ReadStoredPaswoord(c, QStringLiteral("PaswoordA")), db::Error);
}

TEST(Gates, UnreadableDossierRefusesWithItsOwnTitle)
{
    DataFolder d;
    {
        db::Connection c = d.connect();
        c.execute(QStringLiteral("DELETE FROM Dossier"));
    }
    struct Case {
        const char* title;
        std::function<bool()> gate;
    };
    const Case cases[] = {{"gPaswoordA", dossiers::gPaswoordA},
                          {"gPaswoordB", dossiers::gPaswoordB},
                          {"gPaswoordBC", dossiers::gPaswoordBC},
                          {"gPaswoordArtikels", dossiers::gPaswoordArtikels},
                          {"gPaswoordFacturatie", dossiers::gPaswoordFacturatie}};
    for (const Case& k : cases) {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK);
        EXPECT_FALSE(k.gate()) << k.title;
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->messages()[0].title, QString::fromLatin1(k.title));
        EXPECT_EQ(s->messages()[0].icon, ui::Icon::Information);
    }
}

// The rule of the wait, case by case: rounds of three, doubling from the base up to the
// ceiling, the time since the last miss counted, and a clock set back.
TEST(Gates, TheWaitAfterEachFailedRound)
{
    const qint64 base = dossiers::kGissenBasisSeconden * 1000;
    struct Case {
        const char* what;
        int missers;
        qint64 sinds;
        qint64 wait;
    };
    const Case cases[] = {
        {"no miss", 0, 0, 0},
        {"two misses: the round goes on", 2, 0, 0},
        {"a failed round", 3, 0, base},
        {"a fourth miss while the wait runs: it still holds", 4, 0, base},
        {"a fifth, the wait not yet over", 5, base - 1, 1},
        {"inside the second round, past its wait", 5, base, 0},
        {"two failed rounds", 6, 0, 2 * base},
        {"three failed rounds", 9, 0, 4 * base},
        {"six failed rounds", 18, 0, 32 * base},
        {"seven: the ceiling, not twice the last", 21, 0, dossiers::kGissenMaxSeconden * 1000},
        {"twenty: still the ceiling", 60, 0, dossiers::kGissenMaxSeconden * 1000},
        {"time since the miss counts", 6, 3000, 2 * base - 3000},
        {"one ms left", 3, base - 1, 1},
        {"the wait is over", 6, 2 * base, 0},
        {"long past", 6, 25 * base, 0},
        {"a clock set back waits the whole time", 6, -1, 2 * base},
        {"a clock set back far", 9, -3'600'000, 4 * base},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dossiers::GissenWachtMs(c.missers, c.sinds), c.wait) << c.what;
}

// Guessing: each failed round of three makes the next round wait, longer each time; the three
// tries of a round stay, a right password clears the count, and a restart does not.
TEST(Gates, EachFailedRoundOfThreeWaitsLongerBeforeTheNext)
{
    DataFolder d;
    {
        db::Connection c = d.connect();
        dossiers::StorePaswoord(c, QStringLiteral("PaswoordA"), QStringLiteral("Geheim"));
        dossiers::StorePaswoord(c, QStringLiteral("PaswoordB"), QStringLiteral("Bee"));
    }
    qint64 now = 1'800'000'000'000;
    dossiers::SetGissenKlok([&] { return now; });
    QVector<int> waits;
    bool waitRunsOut = true;
    QString waitText;
    ui::setWaitHandler([&](int ms, const QString& text) {
        waits << ms;
        waitText = text;
        now += waitRunsOut ? ms : 0;
        return waitRunsOut;
    });
    const GateCase miss3{"three misses", {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}, false, {kMiss2, kMiss3}};
    const int base = dossiers::kGissenBasisSeconden * 1000;

    runGate(dossiers::gPaswoordA, miss3);
    EXPECT_TRUE(waits.isEmpty());             // a first round is not held up
    runGate(dossiers::gPaswoordA, miss3);
    EXPECT_EQ(waits, QVector<int>({base}));   // one wait before the round, none inside it
    EXPECT_TRUE(waitText.contains(QStringLiteral("%1 seconden")));
    now += 3000;                              // time spent since counts towards the wait
    runGate(dossiers::gPaswoordA, miss3);
    EXPECT_EQ(waits, QVector<int>({base, 2 * base - 3000}));
    // Leaving the wait refuses without a prompt; the next round still waits what is left.
    waitRunsOut = false;
    runGate(dossiers::gPaswoordA, {"wait left", {}, false, {}});
    EXPECT_EQ(waits.last(), 4 * base);
    waitRunsOut = true;

    // Kept in the dossier: a restart waits as well.
    const QString cs = core::g.gstrConnection;
    const QStringList gateA{QStringLiteral("PaswoordA")}, gateB{QStringLiteral("PaswoordB")};
    EXPECT_EQ(dossiers::WachttijdMs(cs, gateA), 4 * base);
    {
        db::Connection c(cs);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT Missers FROM Paswoordpogingen WHERE Paswoorden = 'PaswoordA'")).toLong(), 9);
    }
    // Another gate of the dossier counts on its own.
    EXPECT_EQ(dossiers::WachttijdMs(cs, gateB), 0);

    // Past the wait, the right password passes and clears the count.
    now += 10 * 60 * 1000;
    waits.clear();
    runGate(dossiers::gPaswoordA, {"right", {QStringLiteral("Geheim")}, true, {}});
    EXPECT_TRUE(waits.isEmpty());
    EXPECT_EQ(dossiers::WachttijdMs(cs, gateA), 0);
    runGate(dossiers::gPaswoordA, miss3);
    EXPECT_TRUE(waits.isEmpty());

    // The password window's proof counts the same way; leaving the field again with the same
    // text is no new try.
    dossiers::FrmPaswoorden f;
    f.activate();
    for (const char* wrong : {"b1", "b2", "b3", "b3"}) {
        f.TxtBestaandPaswoordB->setText(QString::fromLatin1(wrong));
        f.TxtBestaandPaswoordB_Validate();
        EXPECT_FALSE(f.CmdOK2->isEnabled());
    }
    EXPECT_TRUE(waits.isEmpty());
    EXPECT_EQ(dossiers::WachttijdMs(cs, gateB), base);
    f.TxtBestaandPaswoordB->setText(QStringLiteral("Bee"));
    f.TxtBestaandPaswoordB_Validate();
    EXPECT_EQ(waits, QVector<int>({base}));
    EXPECT_TRUE(f.CmdOK2->isEnabled());
    EXPECT_EQ(dossiers::WachttijdMs(cs, gateB), 0);

    dossiers::SetGissenKlok({});
    ui::setWaitHandler([](int, const QString&) { return true; });
}
