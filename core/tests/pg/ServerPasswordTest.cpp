// A server password typed at "Login SQL" that holds ';', '=', quotes or blanks logs in as
// the role the setting names, on the server and database it names, and nowhere else.
#include "core/Connections.h"
#include "core/DossierDatabase.h"
#include "core/FrmPaswoord.h"
#include "core/Globals.h"
#include "core/UserSettings.h"
#include "platform/db/Connection.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/PasswordPrompt.h"
#include "tests/support/TestSupport.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

ui::ModalHandler login(const QString& password)
{
    return testsupport::answerPassword(password, QStringLiteral("Login SQL"));
}

} // namespace

TEST(ServerPassword, TypedWithSeparatorsLogsInAsTheRoleOfTheSetting)
{
    const QString database = QStringLiteral("velora_pw");
    testsupport::pgFreshDatabase(database);
    const QString role = QStringLiteral("velora_klant");
    // The setting as a user writes it: no password, the role and the database.
    const QString setting = testsupport::pgRoleConnectionString(database, role);
    struct Case {
        const char* name;
        QString password;
    };
    const Case cases[] = {
        {"a clause that would turn TLS off", QStringLiteral("x;sslmode=disable")},
        {"a clause that would log in elsewhere", QStringLiteral("x;Data Source=/elders;Initial Catalog=postgres")},
        {"quotes, '=' and blanks", QStringLiteral(" a\"b'c = d ")},
    };
    testsupport::TempFolder store;
    const QString previous = QFileInfo(settings::storeFile()).path();
    settings::setStoreFolder(store.path());
    core::OverrideNetworkUser(QStringLiteral("tester"), QStringLiteral("testhost"));
    core::SetProgramFolder(testsupport::programFolder());   // the template a new data folder gets
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::pgPasswordRole(role, c.password);
        core::resetGlobals();
        settings::saveSetting(QStringLiteral("Database"), QStringLiteral("SQL"), QStringLiteral("1"));
        settings::saveSetting(QStringLiteral("Database"), QStringLiteral("ConnectionSQL"), setting);
        {
            ui::ScriptedScope s(false);           // the user look-up may report the empty database
            s->expectModal(login(c.password));
            core::ReadSettings();
        }
        EXPECT_EQ(core::g.gstrPaswoordSQL, c.password);
        db::Connection conn = core::OpenDossier();
        EXPECT_EQ(conn.scalar(QStringLiteral("SELECT current_user")).toString(), role);
        EXPECT_EQ(conn.scalar(QStringLiteral("SELECT current_database()")).toString(), database);
        // The stored setting stays without the password.
        EXPECT_EQ(settings::getSetting(QStringLiteral("Database"), QStringLiteral("ConnectionSQL")), setting);
        // A password that differs only after its ';' is refused by the server.
        QString wrong = setting;
        core::g.gstrPaswoordSQL = c.password.section(QLatin1Char(';'), 0, 0) + QStringLiteral("?");
        core::SetConnectionPassword(wrong);
        EXPECT_THROW(db::Connection{wrong}, db::Error);
    }
    core::SetProgramFolder({});
    core::ClearNetworkUserOverride();
    core::resetGlobals();
    settings::setStoreFolder(previous);
}
