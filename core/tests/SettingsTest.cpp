/*
 * Checks how ReadSettings turns the stored settings into the globals in core::g: it fills in
 * defaults, picks the data folder, asks for a server password where needed and ends with the
 * connection strings, which the last test builds directly through SetConnectionStrings. The
 * fixture gives every test its own store, program folder and user data folder. Prompts and
 * messages come up inside the calls, so a test queues its answers on a ScriptedScope first. Where
 * a test loops over cases, it resets the globals for each case that reads them.
 */
#include "core/Connections.h"
#include "core/DossierDatabase.h"
#include "core/FrmPaswoord.h"
#include "core/Globals.h"
#include "core/UserSettings.h"
#include "core/Version.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/PasswordPrompt.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

const QString kSection = QStringLiteral("Database");

// A fresh settings store and program-wide state for each test.
class Settings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Read before the store is redirected; taken afterwards, it would be this test's own
        // folder and TearDown would restore nothing.
        previous_ = QFileInfo(settings::storeFile()).path();
        settings::setStoreFolder(store_.path());
        core::resetGlobals();
        core::SetProgramFolder(program_.path());
        // A fixed user and host keep the tests independent of the account and machine they run on.
        core::OverrideNetworkUser(QStringLiteral("tester"), QStringLiteral("testhost"));
        // The user's data folder of this test, and a template in the program folder to copy.
        previousData_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", userData_.path().toLocal8Bit());
        QFile t(program_.file(QStringLiteral("Omvik_Invoice_Empty.mdb")));
        // A failed assertion in SetUp skips the test body but still runs TearDown, which by now
        // has both previous values to put back.
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        // The text marks this copy, so a test can tell the program's template from a file the user
        // already had. It reaches the disk when t is destroyed at the end of SetUp, before the
        // test body runs.
        t.write("sjabloon");
    }
    void TearDown() override
    {
        // A variable that was not set before comes back empty, which the XDG rules treat as not
        // set.
        qputenv("XDG_DATA_HOME", previousData_);
        // The folder members outlive TearDown and go with the fixture, so the store has to point
        // elsewhere before that.
        settings::setStoreFolder(previous_);
        core::SetProgramFolder({});
        core::ClearNetworkUserOverride();
        core::resetGlobals();
    }
    static void set(const QString& key, const QString& value) { settings::saveSetting(kSection, key, value); }
    // The odd default tells a key that is absent from one stored as an empty text, which several
    // defaults are.
    static QString get(const QString& key) { return settings::getSetting(kSection, key, QStringLiteral("<missing>")); }

    testsupport::TempFolder store_;
    testsupport::TempFolder program_;
    testsupport::TempFolder userData_;
    QString previous_;
    QByteArray previousData_;
};

// Answers the "Login SQL" prompt by typing a password (nullopt: Annuleren).
ui::ModalHandler loginAnswer(std::optional<QString> password)
{
    return testsupport::answerPassword(password, QStringLiteral("Login SQL"));
}

// A missing key is written back to the store with its default, so reading also initialises the
// store. The connection strings are missing here too, yet no password is asked for, because SQL
// defaults to 0; the same gap with SQL at 1 does prompt, as ServerPasswordCases shows.
TEST_F(Settings, FirstStartWritesEveryDefault)
{
    ui::ScriptedScope script;                  // no prompt, no message
    core::ReadSettings();
    const std::pair<const char*, QString> defaults[] = {
        {"Path", ""},          {"PrintPath", ""},      {"dblRappelkosten", ""}, {"AltName", ""},
        {"FactEnableBTWcode", "1"}, {"SQL", "0"},
        {"ConnectionSQL", core::kDefaultSqlConnection}, {"ConnectionSQLtemp", core::kDefaultSqlConnection},
        {"FinancieelPos", "0"}, {"Versienummer", QString::number(core::ProgramVersionNumber())},
        {"PrintDirect", "0"},  {"PathOrvex", ""},       {"OrvexFinance", ""},  {"OrvexDebit", ""},
        {"OrvexCredit", ""},   {"OrvexOpen", ""},       {"EmailDirect", "1"},  {"Extension", "adp"},
        {"Extension2", "mdb"}, {"Temp", ""},
    };
    for (const auto& [key, value] : defaults)
        EXPECT_EQ(get(QString::fromLatin1(key)), value) << key;
    EXPECT_FALSE(core::g.gblnSQL);
    // An empty Path is the user's data folder, never the program folder; the template is copied there.
    const QString data = userData_.file(QStringLiteral("Velora"));
    EXPECT_EQ(core::UserDataFolder(), data);
    // The folder found is kept in the global alone: the stored Path was checked above to be still
    // empty, so a later start works the folder out again.
    EXPECT_EQ(core::g.gstrPath, data);
    EXPECT_EQ(core::g.gstrPrintPath, data);
    EXPECT_EQ(core::g.gstrConnection, "PROVIDER=SQLite; Data Source=" + data + core::PathSep() + "Velora.mdb;");
    // -1 goes with a file database; a server dossier gets 1, as the later tests check.
    EXPECT_EQ(core::g.gintTrue, -1);
    EXPECT_FALSE(QFileInfo::exists(data + "/Velora.mdb"));             // nothing created by the look-ups
    EXPECT_FALSE(QFileInfo::exists(program_.file("Velora.mdb")));
    QFile copied(data + "/Omvik_Invoice_Empty.mdb");
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "sjabloon");
}

// The data folder: a Path that is set wins and nothing is made for it; an empty Path takes the
// user's folder, keeps a template already there and says so when there is none to copy.
TEST_F(Settings, DataFolderFollowsPathOrTheUsersFolder)
{
    ui::ScriptedScope script;
    const QString data = userData_.file(QStringLiteral("Velora"));
    testsupport::TempFolder own;
    set("Path", own.path());
    core::ReadSettings();
    EXPECT_EQ(core::g.gstrPath, own.path());
    EXPECT_FALSE(QFileInfo::exists(data));
    EXPECT_FALSE(QFileInfo::exists(own.file("Omvik_Invoice_Empty.mdb")));

    set("Path", "");
    // The first ReadSettings left this folder unmade because Path was set, so the test has to make
    // it before it can put a template there.
    ASSERT_TRUE(QDir().mkpath(data));
    {
        // The inner block closes the file, so its text is on disk before ReadSettings looks for a
        // template.
        QFile t(data + "/Omvik_Invoice_Empty.mdb");
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("eigen");
    }
    core::ReadSettings();
    EXPECT_EQ(core::g.gstrPath, data);
    QFile kept(data + "/Omvik_Invoice_Empty.mdb");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "eigen");                                  // never replaced
    // Closed before the removal below, since Windows refuses to delete a file that is still open.
    kept.close();

    // With neither the user's copy nor the program's template left, there is nothing to keep and
    // nothing to copy. That brings one message about the template in the program folder, and the
    // data folder is still taken as the path.
    ASSERT_TRUE(QFile::remove(data + "/Omvik_Invoice_Empty.mdb"));
    ASSERT_TRUE(QFile::remove(program_.file("Omvik_Invoice_Empty.mdb")));
    script->expectMessage(ui::Answer::OK, program_.file("Omvik_Invoice_Empty.mdb"));
    core::ReadSettings();
    EXPECT_EQ(script->messages().last().title, QStringLiteral("ReadSettings"));
    EXPECT_EQ(core::g.gstrPath, data);
}

TEST_F(Settings, OnlyZeroMeansAFileDatabaseAndMinusOneIsMissing)
{
    // The rule is not about the sign or about being a number: -2 and True both mean a server,
    // while -1 counts as no value at all and gives the default, 0.
    const std::pair<const char*, bool> cases[] = {{"0", false}, {"1", true}, {"True", true}, {"-2", true}, {"-1", false}};
    for (const auto& [stored, sql] : cases) {
        set("SQL", QString::fromLatin1(stored));
        EXPECT_EQ(core::IsSQL(), sql) << stored;
        // The look-up itself has replaced the stored -1 by 0, so IsSQL can write to the store and
        // has to be called before this check.
        if (QString::fromLatin1(stored) == "-1") {
            EXPECT_EQ(get("SQL"), "0");
        }
    }
}

TEST_F(Settings, ServerPasswordCases)
{
    // No database exists at this source, so the test compares the strings that are built without
    // needing a server.
    const QString base = QStringLiteral("PROVIDER=PostgreSQL; Data Source=/nonexistent-velora; ");
    struct Case {
        const char* name;
        std::optional<QString> stored;          // nullopt: ConnectionSQL missing
        bool prompt;
        std::optional<QString> typed;           // nullopt: Annuleren
        QString expected;
        QString password;
    };
    // Clause names are matched by case: PWD, Pwd and Password count, but pwd does not, so it
    // prompts and a PWD clause is added behind it. The same holds for Integrated Security. A typed
    // password fills an empty clause where it stands, or else goes at the end, and the blanks
    // around the equals signs disappear: "PWD= ;" becomes "PWD=abc;". A string that already has
    // its password keeps its spacing, though the password itself is taken without blanks.
    // Annuleren and an empty entry both leave the string and the password as they were.
    const Case cases[] = {
        {"PWD clause", base + "PWD=geheim;", false, {}, base + "PWD=geheim;", "geheim"},
        {"Password clause", base + "Password = geheim ;", false, {}, base + "Password = geheim ;", "geheim"},
        {"Pwd clause", base + "Pwd=geheim;", false, {}, base + "Pwd=geheim;", "geheim"},
        {"lower-case pwd", base + "pwd=geheim;", true, QString("x"),
         "PROVIDER=PostgreSQL; Data Source=/nonexistent-velora; pwd=geheim;PWD=x;", "x"},
        {"Integrated Security", base + "Integrated Security=SSPI;", false, {}, base + "Integrated Security=SSPI;", ""},
        {"integrated security in other case", base + "integrated security=SSPI;", true, QString("x"),
         "PROVIDER=PostgreSQL; Data Source=/nonexistent-velora; integrated security=SSPI;PWD=x;", "x"},
        {"empty clause at the end", "PROVIDER = PostgreSQL; Data Source = /nonexistent-velora; PWD=;", true, QString("abc"),
         "PROVIDER=PostgreSQL; Data Source=/nonexistent-velora; PWD=abc;", "abc"},
        {"empty clause in the middle", "PROVIDER=PostgreSQL; PWD= ; Data Source=/nonexistent-velora;", true, QString("abc"),
         "PROVIDER=PostgreSQL; PWD=abc; Data Source=/nonexistent-velora;", "abc"},
        {"no clause", base, true, QString("abc"), base + "PWD=abc;", "abc"},
        {"prompt left with Annuleren", base + "PWD=;", true, std::nullopt, base + "PWD=;", ""},
        {"prompt with an empty entry", base + "PWD=;", true, QString(""), base + "PWD=;", ""},
        {"ConnectionSQL missing", std::nullopt, true, QString("abc"), "PWD=abc;", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case stored these keys, or had their defaults written, so they must go before
        // the case that needs them missing.
        for (const char* key : {"ConnectionSQL", "ConnectionSQLtemp"})
            settings::deleteSetting(kSection, QString::fromLatin1(key));
        core::resetGlobals();
        set("SQL", "1");
        if (c.stored) {
            set("ConnectionSQL", *c.stored);
            set("ConnectionSQLtemp", *c.stored);
        }
        ui::ScriptedScope script;
        if (c.prompt)
            script->expectModal(loginAnswer(c.typed));
        core::ReadSettings();
        // One prompt serves both connection strings: the temp string gets the same password
        // without a second question.
        EXPECT_EQ(script->modalCount(), c.prompt ? 1 : 0);
        EXPECT_EQ(core::g.gstrConnectionSQL, c.expected);
        EXPECT_EQ(core::g.gstrConnectionSQLtemp, c.expected);
        EXPECT_EQ(core::g.gstrPaswoordSQL, c.password);
        EXPECT_EQ(core::g.gstrConnection, c.expected);          // the server dossier
        EXPECT_EQ(core::g.gstrConnectionMain, c.expected);
        EXPECT_EQ(core::g.gintTrue, 1);
        EXPECT_EQ(core::g.gstrDbo, "dbo.");
        // In this case the default goes into the store but not into the run, whose string holds
        // nothing but the typed password: "PWD=abc;".
        if (!c.stored) {
            EXPECT_EQ(get("ConnectionSQL"), core::kDefaultSqlConnection);
        }
        EXPECT_FALSE(get("ConnectionSQL").contains(QStringLiteral("PWD=abc")));   // a typed password is never stored
    }
}

TEST_F(Settings, AValueThatIsNoNumberOrTruthValueIsReportedAndItsDefaultUsed)
{
    struct Case {
        const char* key;
        const char* stored;
    };
    // 8.0 is refused because the version must be a whole number. 99999 is a whole number and is
    // still reported, so FinancieelPos has an upper bound below it.
    const Case cases[] = {{"FinancieelPos", "abc"}, {"Versienummer", "8.0"}, {"PrintDirect", "ja"},
                          {"FactEnableBTWcode", "misschien"}, {"EmailDirect", "x1"}, {"FinancieelPos", "99999"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        core::resetGlobals();
        core::g.gintFinancieelPos = 7;
        set(QString::fromLatin1(c.key), QString::fromLatin1(c.stored));
        ui::ScriptedScope script;
        script->expectMessage(ui::Answer::OK, QString::fromLatin1(c.key));
        core::ReadSettings();
        EXPECT_EQ(script->messages()[0].title, "ReadSettings");
        EXPECT_TRUE(script->messages()[0].text.contains(QString::fromLatin1(c.stored)));
        EXPECT_FALSE(core::g.gstrConnection.isEmpty());      // the run goes on to the connection strings
        EXPECT_EQ(core::g.gstrExtension2, "mdb");
        // Unlike a missing key, a bad value is not overwritten by its default; the user can still
        // find and correct it.
        EXPECT_EQ(get(QString::fromLatin1(c.key)), QString::fromLatin1(c.stored));   // the store is left as it is
        // Left in the store, the bad value would be reported again in the next case, which expects
        // a single message about its own key.
        settings::deleteSetting(kSection, QString::fromLatin1(c.key));
    }
    // Two bad values in one run bring two messages, FinancieelPos first; the first does not end
    // the reading. The defaults then apply, 0 and the program's own version number.
    core::resetGlobals();
    set("FinancieelPos", "abc");
    set("Versienummer", "x");
    ui::ScriptedScope script;
    script->expectMessage(ui::Answer::OK, "FinancieelPos");
    script->expectMessage(ui::Answer::OK, "Versienummer");
    core::ReadSettings();
    EXPECT_EQ(core::g.gintFinancieelPos, 0);
    EXPECT_EQ(core::g.glngVersienummer, core::ProgramVersionNumber());
    set("FinancieelPos", " 1 ");
    set("Versienummer", "712");
    // Good values are taken without any further message, and blanks around a number do not matter:
    // " 1 " is read as 1.
    core::ReadSettings();
    EXPECT_EQ(core::g.gintFinancieelPos, 1);
    EXPECT_EQ(core::g.glngVersienummer, 712);
}

// Fills the globals by hand and calls SetConnectionStrings alone, so the store and the password
// prompt play no part in the outcome.
TEST_F(Settings, ConnectionStringsOfFileAndServerDossiers)
{
    const QString s = core::PathSep();
    const QString file = QStringLiteral("PROVIDER=SQLite; Data Source=");
    const QString server = QStringLiteral("PROVIDER=PostgreSQL; Data Source=/nonexistent-velora; PWD=x;");
    // A side database is opened only as the plain file at its name, never a dossier's database.
    const QString side = QStringLiteral(" Side File=True; Refuse Table=Dossier;");
    struct Case {
        const char* name;
        bool sql;
        bool sqlMain;
        QString path;
        QString map;
        QString ext2;
        QString connection, main, intrastat, temp, tempMdb, databaseNaam;
        int gintTrue;
        QString dbo;
    };
    const QString d = QStringLiteral("/data");
    // The dossier's folder moves the dossier database and Intrastat, while the main and temporary
    // files stay directly under the path: with /Dossier2 the dossier is /data/Dossier2/Velora.mdb
    // and the main database /data/Velora.mdb. The folder carries its own leading separator in the
    // file case and none in the server cases, yet one separator is expected in both. The extension
    // applies to Velora alone, so db3 leaves the other files at mdb. A path that ends in a
    // separator is not trimmed and gets a second one.
    const Case cases[] = {
        {"main file dossier", false, false, d, "", "mdb",
         file + d + s + "Velora.mdb;", file + d + s + "Velora.mdb;", file + d + s + "Intrastat.mdb;" + side,
         file + d + s + "Omvik_Temporary.mdb;", file + d + s + "Omvik_Temporary.mdb;", "Velora.mdb", -1, ""},
        {"file dossier in a sub-folder", false, false, d, s + "Dossier2", "mdb",
         file + d + s + "Dossier2" + s + "Velora.mdb;", file + d + s + "Velora.mdb;",
         file + d + s + "Dossier2" + s + "Intrastat.mdb;" + side, file + d + s + "Omvik_Temporary.mdb;",
         file + d + s + "Omvik_Temporary.mdb;", "Velora.mdb", -1, ""},
        {"another extension", false, false, d + s, "", "db3",
         file + d + s + s + "Velora.db3;", file + d + s + s + "Velora.db3;", file + d + s + s + "Intrastat.mdb;" + side,
         file + d + s + s + "Omvik_Temporary.mdb;", file + d + s + s + "Omvik_Temporary.mdb;", "Velora.db3", -1, ""},
        {"server dossier", true, true, d, "Dossier3", "mdb", server, server, file + d + s + "Dossier3" + s + "Intrastat.mdb;" + side,
         server + "TEMP", file + d + s + "Omvik_Temporary.mdb;", "Velora.adp", 1, "dbo."},
        // the main database stays the file one while a server dossier is current
        {"server dossier beside a file main database", true, false, d, "Dossier3", "mdb", server,
         file + d + s + "Velora.mdb;", file + d + s + "Dossier3" + s + "Intrastat.mdb;" + side, server + "TEMP",
         file + d + s + "Omvik_Temporary.mdb;", "Velora.adp", 1, "dbo."},
    };
    ui::ScriptedScope script;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, strings built for the previous case could satisfy the checks of this
        // one.
        core::resetGlobals();
        core::g.gblnSQL = c.sql;
        core::g.gblnSQLMain = c.sqlMain;
        core::g.gstrPath = c.path;
        core::g.gstrDossierMap = c.map;
        core::g.gstrExtension2 = c.ext2;
        // The server strings are set for file dossiers too and must not turn up in their results.
        // The TEMP ending keeps the two apart, so a mix-up of the normal and the temporary string
        // shows.
        core::g.gstrConnectionSQL = server;
        core::g.gstrConnectionSQLtemp = server + "TEMP";
        core::SetConnectionStrings();
        EXPECT_EQ(core::g.gstrConnection, c.connection);
        EXPECT_EQ(core::g.gstrConnectionShape, c.connection);
        EXPECT_EQ(core::g.gstrConnectionMain, c.main);
        EXPECT_EQ(core::g.gstrConnectionIntrastat, c.intrastat);
        EXPECT_EQ(core::g.gstrConnectionTemp, c.temp);
        // This one stays a file even for a server dossier, whose gstrConnectionTemp is on the
        // server.
        EXPECT_EQ(core::g.gstrConnectionTempMdb, c.tempMdb);
        // These four side databases lie directly under the path for every dossier; Intrastat is
        // the one that follows the dossier's folder.
        EXPECT_EQ(core::g.gstrConnectionGN8, file + c.path + s + "GN8.mdb;" + side);
        EXPECT_EQ(core::g.gstrConnectionBTWaangifte, file + c.path + s + "BTWaangifte.mdb;" + side);
        EXPECT_EQ(core::g.gstrConnectionBTWlisting, file + c.path + s + "BTWlisting.mdb;" + side);
        EXPECT_EQ(core::g.gstrConnectionBTWintralisting, file + c.path + s + "BTWintralisting.mdb;" + side);
        EXPECT_EQ(core::g.gstrDatabaseNaam, c.databaseNaam);
        EXPECT_EQ(core::g.gintTrue, c.gintTrue);
        EXPECT_EQ(core::g.gstrDbo, c.dbo);
        // The same for file and server dossiers, unlike gintTrue and gstrDbo.
        EXPECT_EQ(core::g.gstrConcat, "||");
        EXPECT_EQ(core::g.glngGebruikersID, 0);     // no database there
    }
}

} // namespace
