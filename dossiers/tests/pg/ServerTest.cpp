// Passwords, the gate and the users on a server dossier.
#include "core/Connections.h"
#include "core/FrmPaswoord.h"
#include "core/Globals.h"
#include "dossiers/CompanyData.h"
#include "dossiers/Passwords.h"
#include "dossiers/Users.h"
#include "platform/db/Connection.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/PasswordPrompt.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

ui::ModalHandler answer(const QString& entry)
{
    return testsupport::answerPassword(entry);
}

} // namespace

TEST(ServerDossier, HashedPasswordsGateUsersAndCompanyData)
{
    core::resetGlobals();
    dossiers::SetLichteHashKosten(true);
    const QString cs = testsupport::pgDossierDatabase(QStringLiteral("dossiers_server"));
    {
        // The inner block closes this connection before the globals are pointed at the database.
        // The row goes in only when the table is empty, so a database that already has its dossier
        // is not given a second one.
        db::Connection c(cs);
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Dossier")).toLong() == 0)
            c.execute(QStringLiteral("INSERT INTO Dossier (Dossiernaam) VALUES ('Server')"));
    }
    // Both flags and both strings name the same database, which makes this dossier its own main
    // dossier. The later check on GetgebruikersIdMainDossier rests on that.
    core::g.gblnSQL = core::g.gblnSQLMain = true;
    core::g.gstrConnectionSQL = core::g.gstrConnectionSQLtemp = cs;
    core::SetConnectionStrings();
    const qint32 ik = core::g.glngGebruikersID;
    // The id is the key of the user removed at the end, so a zero stops the test here.
    ASSERT_NE(ik, 0);

    db::Connection c(core::g.gstrConnection);
    dossiers::StorePaswoord(c, QStringLiteral("PaswoordA"), QStringLiteral("Zeven7"));
    const QString stored = dossiers::ReadStoredPaswoord(c, QStringLiteral("PaswoordA"));
    EXPECT_TRUE(dossiers::IsPaswoordHash(stored));    // no three-digit coding on the server either
    EXPECT_FALSE(stored.contains(QStringLiteral("090101")));
    {
        // The scripted steps are met in this order: a wrong entry, the message for the second
        // attempt, then the right password, after which gPaswoordA gives true.
        ui::ScriptedScope s;
        s->expectModal(answer(QStringLiteral("090101118101110055")));   // the old coding typed: wrong
        s->expectMessage(ui::Answer::OK, QStringLiteral("2e poging."));
        s->expectModal(answer(QStringLiteral("Zeven7")));
        EXPECT_TRUE(dossiers::gPaswoordA());
    }
    // Eleven characters are refused with an error, not cut short.
    EXPECT_THROW(dossiers::StorePaswoord(c, QStringLiteral("PaswoordB"), QStringLiteral("12345678901")), db::Error);

    // The whole record is read, two fields are changed and it is written back; "be" must come back
    // as "BE".
    dossiers::Dossiergegevens g = dossiers::LeesDossiergegevens(c);
    g.ISOcode = QStringLiteral("be");
    g.BTWnr = QStringLiteral("0123-456-789");
    dossiers::OpslaanDossiergegevens(c, g);
    EXPECT_EQ(dossiers::LeesDossiergegevens(c).ISOcode, QStringLiteral("BE"));

    EXPECT_EQ(dossiers::GetgebruikersIdMainDossier(), ik);   // the main database is this one
    dossiers::VerwijderGebruiker(c, ik);
    // Setting the connection strings again with the user gone must give another id, and the single
    // row left shows that the old user does not stay beside the new one.
    core::SetConnectionStrings();
    EXPECT_NE(core::g.glngGebruikersID, ik);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Gebruikers")).toLong(), 1);
    core::resetGlobals();
}

// The private server's login line of a role is written once, whatever roles were given one
// since: a repeated line would make every later call rewrite the file and reload the server.
TEST(TestServer, RoleLoginLineWrittenOnce)
{
    const QString a = QStringLiteral("velora_rol_a"), b = QStringLiteral("velora_rol_b");
    // The order a, b, a matters: when a gets its second password, the line of b has been asked for
    // in between.
    testsupport::pgPasswordRole(a, QStringLiteral("Eerste-1"));
    testsupport::pgPasswordRole(b, QStringLiteral("Tweede-2"));
    testsupport::pgPasswordRole(a, QStringLiteral("Derde-3"));
    const QString database = QStringLiteral("velora_hba");
    db::Connection admin(testsupport::pgConnectionString(database));
    // The server itself tells where its login file is, so the test must run on the same machine
    // and be allowed to read it.
    QFile f(admin.scalar(QStringLiteral("SHOW hba_file")).toString());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_EQ(text.count("local all velora_rol_a scram-sha-256\n"), 1);
    EXPECT_EQ(text.count("local all velora_rol_b scram-sha-256\n"), 1);
    // The last password holds.
    db::Connection login(testsupport::pgRoleConnectionString(database, a) + QStringLiteral(" PWD=Derde-3;"));
    // The server is asked who is logged in, so a connection under another role would not pass.
    EXPECT_EQ(login.scalar(QStringLiteral("SELECT current_user")).toString(), a);
}
