// "Update database (SQL)" on a server database without the dossier's tables: it offers the
// layout of velora_server.sql instead of failing on every table the update scripts expect.
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/ServerDatabase.h"
#include "core/UserSettings.h"
#include "platform/ui/ScriptedResponder.h"
#include "schema/upgrade/Upgrade.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

class EmptyServerDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        core::g.glngVersienummer = 812;
        core::SetProgramFolder(testsupport::programFolder());
        core::g.gstrPath = data.path();
        cs = testsupport::pgFreshDatabase(testsupport::pgTestDatabaseName());
        core::g.gblnSQL = core::g.gblnSQLMain = true;
        core::g.gstrConnectionSQL = core::g.gstrConnectionSQLtemp = cs;
        core::SetConnectionStrings(false);
    }
    void TearDown() override { core::resetGlobals(); }
    testsupport::TempFolder data;
    QString cs;
};

// Ja: the layout in one go, then the update and its data steps, with nothing to report; a
// second run asks nothing and changes nothing.
TEST_F(EmptyServerDatabase, JaMakesTheLayoutAndTheUpdateRuns)
{
    upgrade::FrmSQLCMD w;
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::Yes, QStringLiteral("bevat geen dossier: de tabellen van het programma ontbreken"));
        w.Command2_Click();
        EXPECT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->messages()[0].buttons, ui::Buttons::YesNo);
    }
    db::Connection c(cs);
    ASSERT_TRUE(core::HoldsDossier(c));
    const qint64 talen = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Talen")).toLong();
    const qint64 rekeningen = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Rekeningen")).toLong();
    EXPECT_GT(rekeningen, 0);
    ui::ScriptedScope s;
    w.Command2_Click();
    EXPECT_EQ(s->messages().size(), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Talen")).toLong(), talen);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Rekeningen")).toLong(), rekeningen);
}

// Nee makes nothing and says how to load it; another program's tables are named and left alone.
TEST_F(EmptyServerDatabase, NeeOrForeignTablesLeaveTheDatabaseAsItWas)
{
    upgrade::FrmSQLCMD w;
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::No, QStringLiteral("Nu de tabellen aanmaken uit velora_server.sql"));
        s->expectMessage(ui::Answer::OK, QStringLiteral("als de gebruiker van het programma:\npsql \"host="));
        w.Command2_Click();
        ASSERT_EQ(s->messages().size(), 2);
        // The role, database and server of the settings: the tables are then the program's own.
        const QString hint = s->messages()[1].text;
        const db::ConnectionString parsed = db::ConnectionString::parse(cs);
        for (const QString& part : {QStringLiteral("host=") + parsed.value(QStringLiteral("Data Source")),
                                    QStringLiteral(" dbname=") + parsed.value(QStringLiteral("Initial Catalog")),
                                    QStringLiteral(" user=postgres\" -1 -v ON_ERROR_STOP=1 -f velora_server.sql")})
            EXPECT_TRUE(hint.contains(part)) << hint.toStdString() << " lacks " << part.toStdString();
    }
    db::Connection c(cs);
    EXPECT_TRUE(core::HoldsNoTables(c));
    c.execute(QStringLiteral("CREATE TABLE Bestellingen (Nr integer)"));
    ui::ScriptedScope s;
    s->expectMessage(ui::Answer::OK, QStringLiteral("bevat geen dossier van dit programma, wel andere tabellen"));
    w.Command2_Click();
    EXPECT_EQ(s->messages().size(), 1);
    EXPECT_FALSE(core::HoldsDossier(c));
    EXPECT_THROW(core::CreateServerLayout(c, core::ServerScriptPath()), db::Error);
    EXPECT_FALSE(core::HoldsDossier(c));
}

// The hint's command reads as the README's, with a port only when it is not the default one.
TEST(ServerScriptCommand, NamesHostDatabaseAndRoleAsTheReadmeDoes)
{
    const QString tail = QStringLiteral(" -1 -v ON_ERROR_STOP=1 -f velora_server.sql");
    const QPair<QString, QString> cases[] = {
        {QStringLiteral("PROVIDER=PostgreSQL; Data Source=localhost; Port=5432; Initial Catalog=velora; User ID=velora; "
                        "SSLMODE=require;"),
         QStringLiteral("psql \"host=localhost dbname=velora user=velora\"")},
        {QStringLiteral("PROVIDER=PostgreSQL; Data Source=192.168.1.20; Port=5433; Initial Catalog=boeken; User ID=kantoor;"),
         QStringLiteral("psql \"host=192.168.1.20 port=5433 dbname=boeken user=kantoor\"")},
        {QStringLiteral("PROVIDER=PostgreSQL; Initial Catalog=\"Boeken 2025\"; User ID=o'brien; PWD=geheim;"),
         QStringLiteral("psql \"host=localhost dbname='Boeken 2025' user='o\\'brien'\"")},
    };
    for (const auto& [cs, command] : cases)
        EXPECT_EQ(upgrade::ServerScriptCommand(cs), command + tail);
}

// The help text keeps its first sentence and names the PostgreSQL tool, no other product's.
TEST(UpdateWindowText, NamesPsql)
{
    upgrade::FrmSQLCMD w;
    const QString t = w.Label2->text();
    EXPECT_TRUE(t.startsWith(QStringLiteral("Als de database niet automatisch kan upgedate worden a.h.v. 1 van bovenstaande "
                                            "knoppen, kopieer dan de inhoud van het bestand VeloraUpdate.sql in een nieuwe "
                                            "Query en voer dit uit.")));
    EXPECT_TRUE(t.contains(QStringLiteral("psql -1 -v ON_ERROR_STOP=1 -d <database> -f VeloraUpdate.sql -f DocumentHoofdingen.sql")));
    EXPECT_FALSE(t.contains(QStringLiteral("Management Studio")));
    EXPECT_FALSE(t.contains(QStringLiteral("Query Ananlyzer")));
}

} // namespace
