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

} // namespace
