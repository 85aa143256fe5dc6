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
#include "tests/support/PasswordPrompt.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace {

using testsupport::kServerDossier;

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
        if (!kServerDossier) {
            now += ms;
            return;
        }
        db::Connection c = d->connect();
        if (core::HasTable(c, QStringLiteral("Paswoordpogingen")))
            c.execute(QStringLiteral("UPDATE Paswoordpogingen SET LaatsteMisser = LaatsteMisser - ?"), {double(ms)});
    }
    // The server's clock runs on between the miss and the reading.
    void expectWait(qint64 expected, const char* what)
    {
        const qint64 w = dossiers::WachttijdMs(cs, kGateA);
        if (kServerDossier) {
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
    if (kServerDossier) {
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
// right password and the wait holds for the run.
TEST_F(Guessing, ADossierWithoutItsTableCountsForTheRun)
{
    {
        db::Connection c = d->connect();
        c.execute(QStringLiteral("DROP TABLE Paswoordpogingen"));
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
    const qint64 slack = kServerDossier ? 2000 * (kRounds + 1) : 0;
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
// of the old password refuses the same way. Once the count can be kept, the gate opens again.
TEST_F(Guessing, ATryThatCannotBeCountedRefusesTheGate)
{
    auto block = [&](bool on) {
        db::Connection c = d->connect();
        if (kServerDossier) {
            if (on) {
                c.executeScript(QStringLiteral(
                    "CREATE FUNCTION weiger_telling() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'schijf vol'; END $$;"
                    "CREATE TRIGGER weiger_telling BEFORE INSERT OR UPDATE ON paswoordpogingen FOR EACH ROW EXECUTE FUNCTION weiger_telling();"));
            } else {
                c.executeScript(QStringLiteral("DROP TRIGGER weiger_telling ON paswoordpogingen; DROP FUNCTION weiger_telling();"));
            }
        } else if (on) {
            c.executeScript(QStringLiteral(
                "CREATE TRIGGER weiger_nieuw BEFORE INSERT ON Paswoordpogingen BEGIN SELECT RAISE(ABORT, 'schijf vol'); END;"
                "CREATE TRIGGER weiger_meer BEFORE UPDATE ON Paswoordpogingen BEGIN SELECT RAISE(ABORT, 'schijf vol'); END;"));
        } else {
            c.executeScript(QStringLiteral("DROP TRIGGER weiger_nieuw; DROP TRIGGER weiger_meer;"));
        }
    };
    // One earlier miss, so both the first miss (a new row) and a further one (an update) are tried.
    {
        db::Connection c = d->connect();
        dossiers::StorePaswoord(c, QStringLiteral("PaswoordB"), QStringLiteral("Boekhoud"));
    }
    dossiers::TelMisser(cs, {QStringLiteral("PaswoordA")});
    block(true);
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
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ui::ScriptedScope s;
        s->expectModal(testsupport::answerPassword(QString::fromLatin1(k.entry)));
        s->expectMessage(ui::Answer::OK, QStringLiteral("niet in het dossier worden geteld"));
        EXPECT_FALSE(k.gate());
        EXPECT_EQ(s->modalCount(), 1);
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_TRUE(s->messages()[0].text.contains(QStringLiteral("schijf vol"))) << s->messages()[0].text.toStdString();
    }
    {
        db::Connection c = d->connect();
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COALESCE(SUM(Missers), 0) FROM Paswoordpogingen")).toLong(), 1);
    }
    block(false);
    ui::ScriptedScope s;
    s->expectModal(testsupport::answerPassword(QStringLiteral("Geheim")));
    EXPECT_TRUE(dossiers::gPaswoordA());
    EXPECT_EQ(s->messages().size(), 0);
    db::Connection c = d->connect();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Paswoordpogingen")).toLong(), 0);
}

} // namespace
