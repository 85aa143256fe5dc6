/*
 * Runs the start-up calls of the core on temporary folders and checks what they leave behind: the
 * dossier file, the values in core::g, the held connection and the messages shown. The fixture
 * points the settings store, the data path, the program folder and the network user at test values
 * before each test and undoes this afterwards, because all of it is process-wide state. start()
 * makes the calls in one fixed order; the tests then read core::g or look into the dossier through
 * a connection of their own from OpenDossier. Expected messages are queued before the call that
 * shows them.
 */
#include "core/Connections.h"
#include "core/DossierDatabase.h"
#include "core/Globals.h"
#include "core/Parameters.h"
#include "core/UserSettings.h"
#include "platform/db/Recordset.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Hashes the whole content, so a file that was rewritten is noticed whatever its size or timestamp
// says.
QByteArray digest(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The start-up steps of the core on an empty data folder, as the main window runs them.
class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to be read before the next line moves the store, or TearDown would restore the
        // temporary folder.
        previous_ = QFileInfo(settings::storeFile()).path();
        settings::setStoreFolder(store_.path());
        // Saved after the switch, so the path lands in the temporary store and not in the one used
        // before the test.
        settings::saveSetting(QStringLiteral("Database"), QStringLiteral("Path"), data_.path());
        core::SetProgramFolder(testsupport::programFolder());
        // The apostrophe would break an SQL text that pastes the name between quotes. The user is
        // stored with the domain in front, as kantoor\O'Brien.
        core::OverrideNetworkUser(QStringLiteral("O'Brien"), QStringLiteral("kantoor"));
    }
    void TearDown() override
    {
        // Passing true closes the held connection. This is done while the dossier still exists:
        // the TempFolder members are destroyed only after TearDown.
        core::ConnectionPool(true);
        settings::setStoreFolder(previous_);
        core::SetProgramFolder({});
        core::ClearNetworkUserOverride();
        core::resetGlobals();
    }
    // ASSERT_NE leaves only start(), so the calling test still runs its own checks after a failure
    // here.
    void start()
    {
        // Cleared first, so that what the tests read from core::g comes from this start and not
        // from an earlier one.
        core::resetGlobals();
        core::ReadSettings();
        core::MakeDatabase();
        ASSERT_NE(core::ConnectionPool(false), nullptr);
        core::GlobalsKasmeer();
        core::gCurrentMunt();
        core::gDossier();
    }
    // Counts exact matches over a new connection; the name is bound as a parameter, so its
    // apostrophe needs no escaping.
    qint64 users(const QString& naam)
    {
        db::Connection c = core::OpenDossier();
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Gebruikers WHERE GebruikerNaam = ?"), {naam}).toLong();
    }

    testsupport::TempFolder store_;
    testsupport::TempFolder data_;
    QString previous_;
};

TEST_F(Startup, EmptyDataFolderGetsTheTemplateTheHeldConnectionAndTheUser)
{
    // Taken before the start, to show that the template is only copied and never written to.
    const QByteArray templateBefore = digest(testsupport::templatePath());
    ui::ScriptedScope script;                  // no message, no prompt
    start();
    const QString dossier = data_.file(QStringLiteral("Velora.mdb"));
    ASSERT_TRUE(QFileInfo(dossier).isFile());
    EXPECT_EQ(digest(testsupport::templatePath()), templateBefore);
    EXPECT_TRUE(core::ConnectionPoolIsOpen());

    const QString naam = QStringLiteral("kantoor\\O'Brien");
    EXPECT_GT(core::g.glngGebruikersID, 0);
    EXPECT_EQ(users(naam), 1);
    {
        // The id kept in core::g must be that of the stored row, not just some positive number.
        db::Connection c = core::OpenDossier();
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT GebruikersID FROM Gebruikers WHERE GebruikerNaam = ?"), {naam}).toLong(),
                  core::g.glngGebruikersID);
    }

    // the parameters row and the preferred currency of the template
    EXPECT_EQ(core::g.gintLengteRekeningnr, 6);
    EXPECT_EQ(core::g.glngBetalingsdagen, 30);
    EXPECT_EQ(core::g.gvarRekeningenID_Verkoop, db::Value(25));
    EXPECT_EQ(core::g.gstrRekeningnr_Verkoop, "700000");
    EXPECT_EQ(core::g.gstrRekeningnr_Inkoop, "604000");
    EXPECT_EQ(core::g.gvarBTWcodes_VerkoopID, db::Value(4));
    EXPECT_EQ(core::g.gstrBTWcode_Verkoop, "3");
    EXPECT_TRUE(core::g.gvarBTWsysteem_InkoopID.isNull());
    EXPECT_EQ(core::g.gstrBTWsysteemCode, "");
    EXPECT_TRUE(core::g.gvarBetalingsvoorwaardenID.isNull());
    EXPECT_FALSE(core::g.gblnKostenplaatsRequired);
    EXPECT_EQ(core::g.gstrMunt, "EUR");
    EXPECT_EQ(core::g.gintDecimalen, 2);
    EXPECT_EQ(core::g.gdblKoers, 1.0);
    EXPECT_EQ(core::g.glngMuntenID, 1);
    EXPECT_EQ(core::g.gstrDossiernaam, "Nieuw dossier");
    // Kept in a local because the second start() resets core::g.
    const qint32 id = core::g.glngGebruikersID;

    // the second start: nothing copied, the same row found
    core::ConnectionPool(true);
    EXPECT_FALSE(core::ConnectionPoolIsOpen());
    {
        db::Connection c = core::OpenDossier();
        // The new name marks the file: a template copied over it at the second start would bring
        // back "Nieuw dossier".
        c.execute(QStringLiteral("UPDATE Dossier SET Dossiernaam = 'Bakkerij'"));
    }
    start();
    EXPECT_EQ(core::g.glngGebruikersID, id);
    EXPECT_EQ(users(naam), 1);
    EXPECT_EQ(core::g.gstrDossiernaam, "Bakkerij");       // the existing file was kept
}

TEST_F(Startup, HeldConnectionOpensOnlyWhileClosed)
{
    ui::ScriptedScope script;
    start();
    db::Connection* held = core::ConnectionPool(false);
    ASSERT_NE(held, nullptr);
    // The string is copied because the same pointer alone would not show that the connection had
    // been reopened on another file.
    const QString first = held->connectionString();
    // a switch to a dossier in a sub-folder leaves the held connection where it was
    QDir(data_.path()).mkdir(QStringLiteral("Dossier2"));
    // The folder part brings its own leading separator; path, folder and file name then join to
    // Dossier2/Velora.mdb inside the data folder.
    core::g.gstrDossierMap = core::PathSep() + QStringLiteral("Dossier2");
    core::SetConnectionStrings();
    core::MakeDatabase();
    EXPECT_TRUE(QFileInfo::exists(data_.file(QStringLiteral("Dossier2/Velora.mdb"))));
    EXPECT_EQ(core::ConnectionPool(false), held);
    EXPECT_EQ(held->connectionString(), first);
    EXPECT_EQ(users(QStringLiteral("kantoor\\O'Brien")), 1);   // registered in the new dossier too
}

TEST_F(Startup, OfficeStandInOpensTheDossierOfThePrintFolder)
{
    ui::ScriptedScope script;
    start();
    core::AccessApplication* app = core::AccessConnectionPool(false);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->currentDatabase, data_.path() + core::PathSep() + "Velora.mdb");
    EXPECT_EQ(app->connection.scalar(QStringLiteral("SELECT COUNT(*) FROM ParametersBoekhouding")).toLong(), 1);
    EXPECT_EQ(core::AccessConnectionPool(true), nullptr);

    core::g.gstrPrintPath = data_.file(QStringLiteral("elders"));       // no database there
    script->expectMessage(ui::Answer::OK);
    EXPECT_EQ(core::AccessConnectionPool(false), nullptr);
    EXPECT_EQ(script->messages()[0].title, "AccessConnectionPool");
}

// Sets the globals by hand instead of calling start(), since ReadSettings would fill in the
// working path of the fixture.
TEST_F(Startup, MissingTemplateOrFolderIsReportedByMakeDatabase)
{
    core::resetGlobals();
    core::SetProgramFolder(data_.path());      // no template anywhere
    core::g.gstrPath = data_.path();
    core::g.gstrDossierMap = core::PathSep() + QStringLiteral("Bestaat_niet");
    core::g.gstrDatabaseNaam = QStringLiteral("Velora.mdb");
    ui::ScriptedScope script;
    script->expectMessage(ui::Answer::OK);
    script->expectMessage(ui::Answer::OK);
    core::MakeDatabase();
    EXPECT_EQ(script->messages()[0].title, "MakeDatabase");
    // No message is queued for this call, so messages()[1] further down belongs to ConnectionPool.
    core::g.gblnSQL = true;                    // a server dossier: nothing at all
    core::MakeDatabase();
    core::g.gblnSQL = false;
    core::g.gstrConnection = core::kFilePrefix + data_.file(QStringLiteral("nope.mdb")) + ";";
    EXPECT_EQ(core::ConnectionPool(false), nullptr);
    EXPECT_EQ(script->messages()[1].title, "ConnectionPool");
    // A failed open must not leave an empty file behind, as a later start keeps a file it finds.
    EXPECT_FALSE(QFileInfo::exists(data_.file(QStringLiteral("nope.mdb"))));
}

TEST_F(Startup, NetworkUserFallsBackOnTheInputBoxes)
{
    // Only the user is missing, yet both boxes are expected: the typed "pc1" takes the place of
    // the "kantoor" given here.
    core::OverrideNetworkUser(QString(), QStringLiteral("kantoor"));
    ui::ScriptedScope script;
    script->expectInput(QStringLiteral("jan"), "Geef gebruikersnaam:");
    script->expectInput(QStringLiteral("pc1"), "geef domeinnnaam of pcnaam :");
    QString user, domain;
    core::GetNetworkUser(user, domain);
    EXPECT_EQ(user, "jan");
    EXPECT_EQ(domain, "pc1");
}

} // namespace
