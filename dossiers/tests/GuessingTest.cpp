// Where the count of missed passwords lives: in the dossier, timed by the dossier's clock. What
// the user of a workstation holds, his settings file and his clock, does not clear the wait.
// Shared by both engines (tests/pg/GuessingTest.cpp runs it on a server dossier).
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/ServerDatabase.h"
#include "dossiers/Passwords.h"
#include "platform/db/Connection.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/Engines.h"
#include "tests/support/PasswordPrompt.h"
#include "tests/support/Race.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

VELORA_ON_BOTH_ENGINES();

namespace {

using testsupport::onServer;

const QStringList kGateA{QStringLiteral("PaswoordA")};
constexpr qint64 kBase = dossiers::kGissenBasisSeconden * 1000;

class Guessing : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        dossiers::SetLichteHashKosten(true);
        d.emplace();
        db::Connection c = d->connect();
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Dossier")).toLong() == 0)
            c.execute(QStringLiteral("INSERT INTO Dossier (Dossiernaam) VALUES ('Bakkerij Peeters')"));
        dossiers::StorePaswoord(c, QStringLiteral("PaswoordA"), QStringLiteral("Geheim"));
        cs = core::g.gstrConnection;
        dossiers::SetGissenKlok([this] { return now; });
        ui::setWaitHandler([this](int ms, const QString&) {
            waits << ms;
            pass(ms);
            return true;
        });
    }
    void TearDown() override
    {
        dossiers::SetGissenKlok({});
        ui::setWaitHandler([](int, const QString&) { return true; });
        d.reset();
        core::resetGlobals();
    }
    // Time goes by for the count: the file dossier's clock is the workstation's; a server's
    // own clock cannot be moved, so there the last miss moves back instead.
    void pass(qint64 ms)
    {
        now += ms;
        if (!onServer())
            return;
        db::Connection c = d->connect();
        if (core::HasTable(c, QStringLiteral("Paswoordpogingen")))
            c.execute(QStringLiteral("UPDATE Paswoordpogingen SET LaatsteMisser = LaatsteMisser - ?"), {double(ms)});
    }
    // The server's clock runs on between the miss and the reading.
    void expectWait(qint64 expected, const char* what)
    {
        const qint64 w = dossiers::WachttijdMs(cs, kGateA);
        if (onServer()) {
            EXPECT_LE(w, expected) << what;
            EXPECT_GT(w, expected - 2000) << what;
        } else {
            EXPECT_EQ(w, expected) << what;
        }
    }
    // One round of three wrong entries at gate A.
    void missRound()
    {
        ui::ScriptedScope s;
        for (const char* wrong : {"geheim", "Geheim1", "GEHEIM"})
            s->expectModal(testsupport::answerPassword(QString::fromLatin1(wrong)));
        s->expectMessage(ui::Answer::OK, QStringLiteral("2e poging."));
        s->expectMessage(ui::Answer::OK, QStringLiteral("3e poging."));
        EXPECT_FALSE(dossiers::gPaswoordA());
    }

    std::optional<testsupport::EngineDossier> d;
    QString cs;
    qint64 now = 1'800'000'000'000;
    QVector<int> waits;
};

TEST_F(Guessing, NeitherTheSettingsFileNorTheWorkstationsClockClearsTheWait)
{
    missRound();
    expectWait(kBase, "after a failed round");
    {
        db::Connection c = d->connect();
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT Missers FROM Paswoordpogingen WHERE Paswoorden = 'PaswoordA'")).toLong(), 3);
    }

    // The user's own settings file deleted, then written with a count of nothing.
    QFile::remove(settings::storeFile());
    expectWait(kBase, "settings file deleted");
    settings::saveSetting(QStringLiteral("Toegang"), QStringLiteral("PaswoordA"), QStringLiteral("0;0"));
    expectWait(kBase, "settings file edited");

    // The workstation's clock an hour ahead: a server times the count by its own.
    if (onServer()) {
        dossiers::SetGissenKlok([this] { return std::max(now, QDateTime::currentMSecsSinceEpoch()) + 3'600'000; });
        expectWait(kBase, "workstation clock ahead");
        dossiers::SetGissenKlok([this] { return now; });
    }
    // The dossier's clock set back before the last miss: the whole wait again.
    pass(-3'600'000);
    expectWait(kBase, "clock set back");
    pass(3'600'000 + 2000);
    expectWait(kBase - 2000, "two seconds later");

    // The next round waits what is left before its first prompt, then counts on.
    waits.clear();
    missRound();
    ASSERT_EQ(waits.size(), 1);
    EXPECT_LE(waits[0], kBase - 2000);
    EXPECT_GT(waits[0], kBase - 4000);
    expectWait(2 * kBase, "after two failed rounds");

    // The right password, once the wait ran out, clears the count in the dossier.
    waits.clear();
    {
        ui::ScriptedScope s;
        s->expectModal(testsupport::answerPassword(QStringLiteral("Geheim")));
        EXPECT_TRUE(dossiers::gPaswoordA());
    }
    EXPECT_EQ(waits.size(), 1);
    db::Connection c = d->connect();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Paswoordpogingen")).toLong(), 0);
    expectWait(0, "after the right password");
}

// A dossier from before its upgrade has no table for the count: the gate still opens with the
// right password and the wait holds for the run. One of the present layout without the table
// has had it removed: its count cannot be kept, and the gate refuses, the right password too.
TEST_F(Guessing, WithoutItsTableADossierCountsForTheRunOnlyWhenItsLayoutIsOlder)
{
    {
        db::Connection c = d->connect();
        c.execute(QStringLiteral("DROP TABLE Paswoordpogingen"));
    }
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("Paswoordpogingen ontbreekt"));
        EXPECT_FALSE(dossiers::gPaswoordA());
        EXPECT_EQ(s->modalCount(), 0);
    }
    {
        // The layout before the table: without what a later step added.
        db::Connection c = d->connect();
        c.execute(QStringLiteral("ALTER TABLE GehoudenNummers DROP COLUMN Plek"));
    }
    missRound();
    const qint64 w = dossiers::WachttijdMs(cs, kGateA);
    EXPECT_LE(w, kBase);
    EXPECT_GT(w, kBase - 2000);
    waits.clear();
    ui::ScriptedScope s;
    s->expectModal(testsupport::answerPassword(QStringLiteral("Geheim")));
    EXPECT_TRUE(dossiers::gPaswoordA());
    EXPECT_EQ(waits.size(), 1);
    EXPECT_EQ(s->messages().size(), 0);
    EXPECT_EQ(dossiers::WachttijdMs(cs, kGateA), 0);
}

// Two windows of two workstations at one gate, each past its wait check and at its prompt when
// the dossier's count stands at two misses: one types a wrong password, the other the right
// one. Whichever is compared first decides: a third miss first makes the wait, and the right
// password is then not looked at; the right one first clears the count, and the miss counts
// anew.
TEST_F(Guessing, TwoWindowsTryingAtOnceMeetTheWaitAtTheComparison)
{
    {
        db::Connection c = d->connect();
        dossiers::StorePaswoord(c, QStringLiteral("PaswoordB"), QStringLiteral("Boekhoud"));
        dossiers::StorePaswoord(c, QStringLiteral("PaswoordC"), QStringLiteral("Aankoop"));
    }
    const QStringList gateB{QStringLiteral("PaswoordB")};
    struct Case {
        const char* name;
        bool (*gate)();
    };
    for (const Case& k : {Case{"gate B", dossiers::gPaswoordB}, Case{"gate B or C", dossiers::gPaswoordBC}}) {
        auto missesOfB = [&] {
            db::Connection c = d->connect();
            return c.scalar(QStringLiteral("SELECT COALESCE(SUM(Missers), 0) FROM Paswoordpogingen WHERE Paswoorden = 'PaswoordB'"))
                .toLong();
        };
        testsupport::RaceRule rule{
            k.name,
            [&](int) {
                {
                    db::Connection c = d->connect();
                    c.execute(QStringLiteral("DELETE FROM Paswoordpogingen"));
                }
                dossiers::TelMisser(cs, gateB);
                dossiers::TelMisser(cs, gateB);
                db::Connection::closeIdle();
            },
            [&](int station, int, testsupport::Gate& atOnce) {
                bool waited = false;
                ui::setWaitHandler([&](int, const QString&) {
                    waited = true;
                    return false;             // the user leaves the wait
                });
                ui::ScriptedScope s(false);
                s->expectModal([&](QWidget* w) {
                    atOnce();
                    return testsupport::answerPasswordPrompt(w, station == 0 ? QStringLiteral("Boekhoud!")
                                                                             : QStringLiteral("Boekhoud"));
                });
                s->expectMessage(ui::Answer::OK, QStringLiteral("2e poging."));
                s->expectModal(testsupport::answerPassword(std::nullopt));
                const bool passed = k.gate();
                const bool compared = station == 0 ? s->messages().size() == 1 : passed;
                if (compared)
                    return testsupport::kStored;
                return waited && s->messages().isEmpty() ? testsupport::kRefused : 4;
            },
            // The try counted third makes the wait the other meets, the right one's too until it
            // clears its count; the right one compared after another's third miss is the fault.
            [&](int, int wrong, int right) -> std::string {
                const qint64 b = missesOfB();
                if (wrong == testsupport::kRefused && right == testsupport::kRefused)
                    return "neither was compared";
                if (right == testsupport::kRefused)
                    return b == 3 ? "" : "a wait met, but " + std::to_string(b) + " misses of B";
                if (wrong == testsupport::kRefused)
                    return b == 0 ? "" : "the right password passed, but " + std::to_string(b) + " misses of B";
                return b == 1 ? "" : "the right password passed after the third miss";
            }};
        EXPECT_EQ(testsupport::race(rule), 20) << k.name;
    }
}

// A gate that takes password B or C, used by someone who knows C: typing C between rounds of
// wrong guesses at B clears nothing of B's count, so the guesses wait as long in all as the
// same guesses at gate B alone.
TEST_F(Guessing, KnowingCGivesNoFreeGuessesAtB)
{
    {
        db::Connection c = d->connect();
        dossiers::StorePaswoord(c, QStringLiteral("PaswoordB"), QStringLiteral("Boekhoud"));
        dossiers::StorePaswoord(c, QStringLiteral("PaswoordC"), QStringLiteral("Aankoop"));
    }
    const QStringList gateB{QStringLiteral("PaswoordB")}, gateC{QStringLiteral("PaswoordC")};
    const char* const wrong[] = {"boekhoud", "Boekh0ud", "BOEKHOUD", "Boekhoud1", "Boek", "Boekhoude",
                                 "oekhoud", "Boekhoux", "boekHoud", "Boekhoud ", "Boekhoud!", "Boekhou"};
    constexpr int kRounds = 4;
    auto missRoundAt = [&](const std::function<bool()>& gate, int round) {
        ui::ScriptedScope s;
        for (int i = 0; i < 3; ++i)
            s->expectModal(testsupport::answerPassword(QString::fromLatin1(wrong[round * 3 + i])));
        s->expectMessage(ui::Answer::OK, QStringLiteral("2e poging."));
        s->expectMessage(ui::Answer::OK, QStringLiteral("3e poging."));
        EXPECT_FALSE(gate());
    };
    auto total = [&] {
        qint64 sum = 0;
        for (int w : waits)
            sum += w;
        return sum;
    };
    auto missesOf = [&](const char* column) {
        db::Connection c = d->connect();
        return c.scalar(QStringLiteral("SELECT COALESCE(SUM(Missers), 0) FROM Paswoordpogingen WHERE Paswoorden = ?"),
                        {QString::fromLatin1(column)}).toLong();
    };

    // Gate B alone: the rounds' waits, and what the next try would wait.
    for (int r = 0; r < kRounds; ++r)
        missRoundAt(dossiers::gPaswoordB, r);
    const qint64 aloneNext = dossiers::WachttijdMs(cs, gateB);
    const qint64 alone = total() + aloneNext;
    EXPECT_EQ(missesOf("PaswoordB"), 3 * kRounds);
    EXPECT_GT(aloneNext, 0);
    {
        db::Connection c = d->connect();
        c.execute(QStringLiteral("DELETE FROM Paswoordpogingen"));
    }
    waits.clear();

    // Gate B or C: the same guesses, C typed right after every round.
    for (int r = 0; r < kRounds; ++r) {
        missRoundAt(dossiers::gPaswoordBC, r);
        ui::ScriptedScope s;
        s->expectModal(testsupport::answerPassword(QStringLiteral("Aankoop")));
        EXPECT_TRUE(dossiers::gPaswoordBC()) << "round " << r;
        EXPECT_EQ(dossiers::WachttijdMs(cs, gateC), 0) << "C proven, its own count cleared";
    }
    EXPECT_EQ(missesOf("PaswoordB"), 3 * kRounds) << "C's entries count no miss of B";
    EXPECT_EQ(missesOf("PaswoordC"), 0);
    const qint64 slack = onServer() ? 2000 * (kRounds + 1) : 0;
    // The server's clock runs on while the gates read it: a few ms either way per wait.
    EXPECT_NEAR(double(total()), double(alone), double(slack)) << "alone " << alone << " ms";

    // B typed right clears B's count; C's, counted at the same gate, goes with its own entry.
    waits.clear();
    {
        ui::ScriptedScope s;
        s->expectModal(testsupport::answerPassword(QStringLiteral("Boekhoud")));
        EXPECT_TRUE(dossiers::gPaswoordB());
    }
    EXPECT_EQ(missesOf("PaswoordB"), 0);
    EXPECT_EQ(dossiers::WachttijdMs(cs, {QStringLiteral("PaswoordB"), QStringLiteral("PaswoordC")}), 0);
}

// A try whose miss the dossier cannot keep is not compared at all: the gate refuses it with
// a message, the right password included, and offers no next try; the password window's proof
// of the old password refuses the same way. That holds for a write refused and for one dropped
// without a word. Once the count can be kept, the gate opens again.
TEST_F(Guessing, ATryThatCannotBeCountedRefusesTheGate)
{
    struct Blocker {
        const char* what;
        const char* sqlite;                   // the body of a trigger
        const char* server;                   // the body of a trigger function
        const char* says;
    };
    const Blocker blockers[] = {
        {"a write refused", "SELECT RAISE(ABORT, 'schijf vol');", "RAISE EXCEPTION 'schijf vol';", "schijf vol"},
        {"a write dropped", "SELECT RAISE(IGNORE);", "RETURN NULL;", "niet bewaard"},
    };
    auto block = [&](const Blocker* b) {
        db::Connection c = d->connect();
        if (onServer()) {
            if (b) {
                c.executeScript(QStringLiteral(
                    "CREATE FUNCTION weiger_telling() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN %1 END $$;"
                    "CREATE TRIGGER weiger_telling BEFORE INSERT OR UPDATE ON paswoordpogingen FOR EACH ROW EXECUTE FUNCTION weiger_telling();")
                                    .arg(QString::fromLatin1(b->server)));
            } else {
                c.executeScript(QStringLiteral("DROP TRIGGER weiger_telling ON paswoordpogingen; DROP FUNCTION weiger_telling();"));
            }
        } else if (b) {
            c.executeScript(QStringLiteral("CREATE TRIGGER weiger_nieuw BEFORE INSERT ON Paswoordpogingen BEGIN %1 END;"
                                           "CREATE TRIGGER weiger_meer BEFORE UPDATE ON Paswoordpogingen BEGIN %1 END;")
                                .arg(QString::fromLatin1(b->sqlite)));
        } else {
            c.executeScript(QStringLiteral("DROP TRIGGER weiger_nieuw; DROP TRIGGER weiger_meer;"));
        }
    };
    {
        db::Connection c = d->connect();
        dossiers::StorePaswoord(c, QStringLiteral("PaswoordB"), QStringLiteral("Boekhoud"));
    }
    struct Case {
        const char* what;
        std::function<bool()> gate;
        const char* entry;
    };
    const Case cases[] = {
        {"gate A, right password, its count there", dossiers::gPaswoordA, "Geheim"},
        {"gate A, wrong password", dossiers::gPaswoordA, "geheim"},
        {"gate B, right password, no count yet", dossiers::gPaswoordB, "Boekhoud"},
        {"gate B or C, right B", dossiers::gPaswoordBC, "Boekhoud"},
    };
    for (const Blocker& b : blockers) {
        SCOPED_TRACE(b.what);
        // One earlier miss, so both the first miss (a new row) and a further one (an update) are tried.
        {
            db::Connection c = d->connect();
            c.execute(QStringLiteral("DELETE FROM Paswoordpogingen"));
        }
        dossiers::TelMisser(cs, {QStringLiteral("PaswoordA")});
        block(&b);
        for (const Case& k : cases) {
            SCOPED_TRACE(k.what);
            ui::ScriptedScope s;
            s->expectModal(testsupport::answerPassword(QString::fromLatin1(k.entry)));
            s->expectMessage(ui::Answer::OK, QStringLiteral("niet in het dossier worden geteld"));
            EXPECT_FALSE(k.gate());
            EXPECT_EQ(s->modalCount(), 1);
            ASSERT_EQ(s->messages().size(), 1);
            EXPECT_TRUE(s->messages()[0].text.contains(QString::fromLatin1(b.says))) << s->messages()[0].text.toStdString();
        }
        {
            db::Connection c = d->connect();
            EXPECT_EQ(c.scalar(QStringLiteral("SELECT COALESCE(SUM(Missers), 0) FROM Paswoordpogingen")).toLong(), 1);
        }
        block(nullptr);
    }
    ui::ScriptedScope s;
    s->expectModal(testsupport::answerPassword(QStringLiteral("Geheim")));
    EXPECT_TRUE(dossiers::gPaswoordA());
    EXPECT_EQ(s->messages().size(), 0);
    db::Connection c = d->connect();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Paswoordpogingen")).toLong(), 0);
}

} // namespace
