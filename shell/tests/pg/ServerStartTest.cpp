// The start on a server dossier: a refused login, an empty, missing or foreign database and a
// server that does not answer are each said once, before any step reads the dossier.
#define VELORA_OLD_DOSSIER
#include "core/DossierDatabase.h"
#include "core/ServerDatabase.h"
#include "core/UserSettings.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ErrorText.h"
#include "platform/ui/Errors.h"
#include "shell/FrmMain.h"
#include "schema/Model.h"
#include "schema/upgrade/Upgrade.h"
#include "shell/tests/ShellFixture.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/OlderDossier.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <QDir>
#include <QRegularExpression>
#include <QWindow>
#include <clocale>

using namespace shelltest;

namespace {

const QString kNoYear = QStringLiteral("Definieer een boekjaar via menu 'Boekjaren - Definitie boekjaren'");

// The README's transfer of a dossier's tables to the program's role, for `role`.
QString readmeTransfer(const QString& role)
{
    return testsupport::readmeHereDocument(QStringLiteral("### Tables of another role"))
        .replace(QStringLiteral("TO velora"), QStringLiteral("TO ") + role);
}

class ServerStart : public ProgramStart {
protected:
    ServerStart() : ProgramStart(true) {}
    void TearDown() override
    {
        for (const char* k : {"SQL", "ConnectionSQL", "ConnectionSQLtemp"})
            settings::deleteSetting(QStringLiteral("Database"), QString::fromLatin1(k));
        ProgramStart::TearDown();
    }
    void connectTo(const QString& cs)
    {
        settings::saveSetting(QStringLiteral("Database"), QStringLiteral("ConnectionSQL"), cs);
        settings::saveSetting(QStringLiteral("Database"), QStringLiteral("ConnectionSQLtemp"), cs);
    }
    // The trusted role with a password clause, so the start asks none.
    static QString trusted(const QString& database) { return testsupport::pgConnectionString(database) + QStringLiteral(" PWD=x;"); }
    static bool rawErrorShown(const ui::ScriptedResponder& s)
    {
        static const QRegularExpression raw(QStringLiteral("^\\d+: "));
        for (const auto& m : s.messages())
            if (raw.match(m.text).hasMatch())
                return true;
        return false;
    }
};

// A wrong password in the settings: one message, "Login SQL" again, and with the right one the
// dossier opens as if nothing happened.
TEST_F(ServerStart, AWrongPasswordIsSaidOnceAndAskedAgain)
{
    const QString db = testsupport::pgTestDatabaseName();
    testsupport::pgDossierDatabase(db);
    connectTo(testsupport::pgPasswordConnectionString(db, QStringLiteral("kantoor")));
    shell::FrmMain w;
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("weigert de aanmelding van gebruiker \"velora_login\""));
        s->expectModal(testsupport::answerPassword(QStringLiteral("Kantoor-2024"), QStringLiteral("Login SQL")));
        s->expectMessage(ui::Answer::OK, kNoYear);
        w.activate();
        EXPECT_EQ(s->messages().size(), 2);
        EXPECT_EQ(s->messages()[0].title, QStringLiteral("Login SQL"));
        EXPECT_FALSE(rawErrorShown(s.script()));
    }
    EXPECT_FALSE(w.programEnded());
    EXPECT_TRUE(w.windowTitle().contains(QStringLiteral("Nieuw dossier")));
    EXPECT_TRUE(w.startupLog().contains(QStringLiteral("ServerLogin")));
    EXPECT_NE(core::g.glngGebruikersID, 0);
    // The typed password serves the run; the stored setting is left as it was.
    db::Connection c(core::g.gstrConnection);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Gebruikers")).toLong(), 1);
    EXPECT_TRUE(settings::getSetting(QStringLiteral("Database"), QStringLiteral("ConnectionSQL")).contains(QStringLiteral("PWD=kantoor;")));
}

// Three refusals end the start with a last message; Annuleren at the prompt ends it at once.
TEST_F(ServerStart, RefusedThreeTimesOrCancelledTheProgramEnds)
{
    const QString db = testsupport::pgTestDatabaseName();
    testsupport::pgDossierDatabase(db);
    connectTo(testsupport::pgPasswordConnectionString(db, QStringLiteral("fout")));
    {
        shell::FrmMain w;
        ui::ScriptedScope s;
        for (int i = 0; i < 2; ++i) {
            s->expectMessage(ui::Answer::OK, QStringLiteral("Geef het wachtwoord opnieuw in."));
            s->expectModal(answer(QStringLiteral("ook-fout")));
        }
        s->expectMessage(ui::Answer::OK, QStringLiteral("opnieuw.\nHet programma stopt"));
        w.activate();
        EXPECT_EQ(s->messages().size(), 3);
        EXPECT_TRUE(w.programEnded());
        EXPECT_FALSE(w.startupLog().contains(QStringLiteral("SetHuidigBoekjaar")));
    }
    core::resetGlobals();
    shell::FrmMain w;
    ui::ScriptedScope s;
    s->expectMessage(ui::Answer::OK, QStringLiteral("weigert de aanmelding"));
    s->expectModal(answer(std::nullopt));
    w.activate();
    EXPECT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(w.programEnded());
}

// An empty database: Ja makes the layout in one go and the program goes on in the new dossier;
// Nee makes nothing, says how to load it and ends the start.
TEST_F(ServerStart, AnEmptyDatabaseIsOfferedTheLayout)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Ja" : "Nee");
        core::resetGlobals();
        const QString cs = testsupport::pgFreshDatabase(testsupport::pgTestDatabaseName());
        connectTo(cs + QStringLiteral(" PWD=x;"));
        shell::FrmMain w;
        ui::ScriptedScope s;
        s->expectMessage(yes ? ui::Answer::Yes : ui::Answer::No, QStringLiteral("bevat geen dossier: de tabellen van het programma ontbreken"));
        if (yes)
            s->expectMessage(ui::Answer::OK, kNoYear);
        else
            s->expectMessage(ui::Answer::OK, QStringLiteral(" user=postgres\" -1 -v ON_ERROR_STOP=1 -f velora_server.sql"));
        w.activate();
        EXPECT_EQ(s->messages().size(), 2);
        EXPECT_FALSE(rawErrorShown(s.script()));
        EXPECT_EQ(w.programEnded(), !yes);
        db::Connection c(cs);
        EXPECT_EQ(core::HoldsDossier(c), yes);
        if (yes) {
            EXPECT_EQ(c.scalar(QStringLiteral("SELECT Dossiernaam FROM Dossier WHERE DossierID = 1")).toString(),
                      QStringLiteral("Nieuw dossier"));
            // The settings' look-up found no tables; the user is registered once they are there.
            EXPECT_NE(core::g.glngGebruikersID, 0);
            EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Gebruikers")).toLong(), 1);
        } else
            EXPECT_TRUE(core::HoldsNoTables(c));
    }
}

// What cannot become a dossier is named in one message and the start ends there.
TEST_F(ServerStart, AMissingOrForeignDatabaseOrNoServerIsNamedOnce)
{
    const QString foreign = testsupport::pgFreshDatabase(testsupport::pgTestDatabaseName());
    {
        db::Connection c(foreign);
        c.execute(QStringLiteral("CREATE TABLE Bestellingen (Nr integer)"));
    }
    const QString name = testsupport::pgTestDatabaseName();
    QString noServer = trusted(name), noDatabase = trusted(name);
    noServer.replace(QRegularExpression(QStringLiteral("Port=\\d+")), QStringLiteral("Port=1"));
    noDatabase.replace(QStringLiteral("Initial Catalog=") + name, QStringLiteral("Initial Catalog=bestaat_niet"));
    struct Case {
        const char* what;
        QString cs;
        QString message;
    };
    const Case cases[] = {
        {"no such database", noDatabase, QStringLiteral("bestaat geen database \"bestaat_niet\"")},
        {"another program's tables", foreign + QStringLiteral(" PWD=x;"), QStringLiteral("bevat geen dossier van dit programma")},
        {"no server", noServer, QStringLiteral("De server is niet bereikbaar")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        core::resetGlobals();
        connectTo(k.cs);
        shell::FrmMain w;
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, k.message);
        w.activate();
        EXPECT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->messages()[0].icon, ui::Icon::Critical);
        EXPECT_TRUE(w.programEnded());
        EXPECT_FALSE(w.startupLog().contains(QStringLiteral("gDossier")));
    }
    db::Connection c(foreign);
    EXPECT_FALSE(core::HoldsDossier(c));
}

// A server certificate missing on this workstation, or made for another host name, is named
// as a certificate problem with the setting to change, libpq's own words after the Dutch; with
// the certificate in place and the name it was made for, the same server is reached.
TEST_F(ServerStart, ACertificateProblemIsNamedWithTheSettingToChange)
{
    const QString certificate = testsupport::pgTlsCertificate();
    const QByteArray before = qgetenv("PGSSLROOTCERT");
    struct Case {
        const char* what;
        QString host;
        QString rootCertificate;
        QString says;
        QString english;
    };
    const Case cases[] = {
        {"no certificate on this workstation", QStringLiteral("localhost"), QDir::temp().filePath(QStringLiteral("geen-certificaat.crt")),
         QStringLiteral("Het certificaat van de server ontbreekt op deze werkpost: plaats het als ~/.postgresql/root.crt, of kies "
                        "een andere 'SSLMODE' in de instelling ConnectionSQL."),
         QStringLiteral("root certificate file")},
        {"made for another host name", QStringLiteral("127.0.0.1"), certificate,
         QStringLiteral("Het certificaat van de server is gemaakt voor een andere servernaam dan 'Data Source': geef als 'Data Source' "
                        "in de instelling ConnectionSQL de naam die in het certificaat staat."),
         QStringLiteral("does not match host name")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        qputenv("PGSSLROOTCERT", k.rootCertificate.toLocal8Bit());
        const QString cs = testsupport::pgTlsConnectionString(k.host) + QStringLiteral(" SSLMODE=verify-full; PWD=x;");
        core::resetGlobals();
        connectTo(cs);
        {
            shell::FrmMain w;
            ui::ScriptedScope s;
            s->expectMessage(ui::Answer::OK, k.says);
            w.activate();
            ASSERT_EQ(s->messages().size(), 1);
            const QString text = s->messages()[0].text;
            EXPECT_EQ(s->messages()[0].icon, ui::Icon::Critical);
            EXPECT_TRUE(text.startsWith(QStringLiteral("De verbinding met de server %1 werd niet gemaakt. ").arg(k.host))) << text.toStdString();
            EXPECT_GT(text.indexOf(k.english), text.indexOf(k.says)) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("niet bereikbaar"))) << text.toStdString();
            EXPECT_TRUE(w.programEnded());
        }
        // Past the start (a posting opens a connection of its own), the same words.
        try {
            db::Connection c(cs);
            ADD_FAILURE() << "connected";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), db::err::Certificate);
            const QString shown = ui::userDescription(e);
            EXPECT_TRUE(shown.startsWith(k.says + QStringLiteral(" ("))) << shown.toStdString();
            EXPECT_TRUE(shown.endsWith(e.description() + QLatin1Char(')')));
            EXPECT_TRUE(e.description().contains(k.english)) << e.description().toStdString();
        }
    }
    // The certificate in place and the name it holds: the connection is made.
    qputenv("PGSSLROOTCERT", certificate.toLocal8Bit());
    EXPECT_NO_THROW(db::Connection(testsupport::pgTlsConnectionString(QStringLiteral("localhost")) + QStringLiteral(" SSLMODE=verify-full;")));
    if (before.isEmpty())
        qunsetenv("PGSSLROOTCERT");
    else
        qputenv("PGSSLROOTCERT", before);
}

// The language libpq and the server write in, set for this process and for both servers.
class Languages {
public:
    Languages() : messages_(setlocale(LC_MESSAGES, nullptr)) {}
    ~Languages()
    {
        setlocale(LC_MESSAGES, messages_.constData());
        try {
            setServers(QString());
        } catch (const std::exception&) {
        }
    }
    static bool available() { return localeExists(kFrench); }
    static constexpr const char* kFrench = "fr_BE.UTF-8";
    void setClient(const char* locale) { setlocale(LC_MESSAGES, locale); }
    // "" puts the servers back on their own setting.
    void setServers(const QString& locale)
    {
        for (const QString& cs : {testsupport::pgRoleConnectionString(QStringLiteral("postgres"), QStringLiteral("postgres")),
                                  testsupport::pgTlsConnectionString(QStringLiteral("localhost")) + QStringLiteral(" SSLMODE=require;")}) {
            {
                db::Connection admin(cs);
                admin.execute(locale.isEmpty() ? QStringLiteral("ALTER SYSTEM RESET lc_messages")
                                               : QStringLiteral("ALTER SYSTEM SET lc_messages = '%1'").arg(locale));
                admin.scalar(QStringLiteral("SELECT pg_reload_conf()"));
            }
            const QString want = locale.isEmpty() ? QStringLiteral("C.UTF-8") : locale;
            for (int i = 0; i < 50; ++i) {
                db::Connection::closeIdle();
                db::Connection c(cs);
                if (c.scalar(QStringLiteral("SHOW lc_messages")).toString() == want)
                    break;
                QThread::msleep(100);
            }
        }
        db::Connection::closeIdle();
    }

private:
    static bool localeExists(const char* name)
    {
        const QByteArray was = setlocale(LC_MESSAGES, nullptr);
        const bool ok = setlocale(LC_MESSAGES, name) != nullptr;
        setlocale(LC_MESSAGES, was.constData());
        return ok;
    }
    QByteArray messages_;
};

// A wrong or missing password, a missing database, no server and each kind of certificate
// problem are told apart, and the user reads the Dutch sentence of each, whether libpq writes
// in English or in French and whether the servers answer in English or in French; a refused
// password is asked again.
TEST_F(ServerStart, RefusalsAreToldApartInAnyLanguage)
{
    if (!Languages::available())
        GTEST_SKIP() << "no locale fr_BE.UTF-8 on this machine: make it with \"localedef -i fr_BE -f UTF-8 fr_BE.UTF-8\"";
    const QString db = testsupport::pgTestDatabaseName();
    testsupport::pgDossierDatabase(db);
    const QString certificate = testsupport::pgTlsCertificate();
    testsupport::TempFolder folder;
    // A certificate of another server: present, but not the one this server shows.
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                                              QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                                              QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
                                              QStringLiteral("-keyout"), folder.file(QStringLiteral("ander.key")),
                                              QStringLiteral("-out"), folder.file(QStringLiteral("ander.crt"))});
    ASSERT_TRUE(openssl.waitForFinished(60000) && openssl.exitCode() == 0);
    const QByteArray rootBefore = qgetenv("PGSSLROOTCERT");
    QString noServer = trusted(db);
    noServer.replace(QRegularExpression(QStringLiteral("Port=\\d+")), QStringLiteral("Port=1"));
    QString noDatabase = testsupport::pgPasswordConnectionString(db, QStringLiteral("Kantoor-2024"));
    noDatabase.replace(QStringLiteral("Initial Catalog=") + db, QStringLiteral("Initial Catalog=bestaat_niet"));
    const QString verify = QStringLiteral(" SSLMODE=verify-full; PWD=x;");
    struct Case {
        const char* what;
        QString cs;
        QString root;                        // PGSSLROOTCERT
        core::ServerState state;
        QString sentence;                    // what the user reads first
    };
    const QString refused = QStringLiteral("De server weigert de aanmelding.");
    const Case cases[] = {
        {"a wrong password", testsupport::pgPasswordConnectionString(db, QStringLiteral("kantoor")), {}, core::ServerState::LoginRefused,
         refused},
        {"no password", testsupport::pgPasswordConnectionString(db, QString()), {}, core::ServerState::LoginRefused, refused},
        {"no such database", noDatabase, {}, core::ServerState::NoDatabase, QStringLiteral("De database bestaat niet op de server.")},
        {"no server", noServer, {}, core::ServerState::Unreachable,
         QStringLiteral("De verbinding met de server is verbroken of kwam niet tot stand.")},
        {"no certificate here", testsupport::pgTlsConnectionString(QStringLiteral("localhost")) + verify,
         folder.file(QStringLiteral("geen.crt")), core::ServerState::Certificate,
         ui::certificateProblem(QStringLiteral("PostgreSQL ") + db::kCertificateMissing)},
        {"made for another host name", testsupport::pgTlsConnectionString(QStringLiteral("127.0.0.1")) + verify, certificate,
         core::ServerState::Certificate, ui::certificateProblem(QStringLiteral("PostgreSQL ") + db::kCertificateOtherHost)},
        {"another server's certificate", testsupport::pgTlsConnectionString(QStringLiteral("localhost")) + verify,
         folder.file(QStringLiteral("ander.crt")), core::ServerState::Certificate,
         ui::certificateProblem(QStringLiteral("PostgreSQL ") + db::kCertificateUntrusted)},
    };
    const struct {
        const char* what;
        const char* client;
        const char* server;                  // "": the server's own setting (C)
    } languages[] = {{"LANG=C", "C", ""}, {"LANG=fr_BE.UTF-8", Languages::kFrench, ""}, {"French servers", "C", Languages::kFrench},
                     {"all French", Languages::kFrench, Languages::kFrench}};
    Languages lang;
    for (const auto& l : languages) {
        SCOPED_TRACE(l.what);
        lang.setClient(l.client);
        lang.setServers(QString::fromLatin1(l.server));
        for (const Case& k : cases) {
            SCOPED_TRACE(k.what);
            if (k.root.isEmpty())
                qunsetenv("PGSSLROOTCERT");
            else
                qputenv("PGSSLROOTCERT", k.root.toLocal8Bit());
            const core::ServerCheck check = core::CheckServerDatabase(k.cs);
            EXPECT_EQ(check.state, k.state) << check.detail.toStdString();
            // No source location of the server's ("auth.c:334", in French "auth.c : 334").
            static const QRegularExpression location(QStringLiteral("\\w\\.c\\s*:\\s*\\d"));
            EXPECT_FALSE(location.match(check.detail).hasMatch()) << check.detail.toStdString();
            try {
                db::Connection c(k.cs);
                ADD_FAILURE() << "connected";
            } catch (const db::Error& e) {
                const QString shown = ui::userDescription(e);
                EXPECT_TRUE(shown.startsWith(k.sentence + QStringLiteral(" ("))) << shown.toStdString();
                EXPECT_FALSE(e.description().contains(QLatin1String("Kantoor"))) << "no password in the message";
                EXPECT_FALSE(location.match(shown).hasMatch()) << shown.toStdString();
            }
        }
        // The words really came in the language asked: the proof that none of them decided.
        qputenv("PGSSLROOTCERT", folder.file(QStringLiteral("geen.crt")).toLocal8Bit());
        const QString clientWords = core::CheckServerDatabase(cases[4].cs).detail;
        EXPECT_EQ(clientWords.contains(QLatin1String("root certificate file")), qstrcmp(l.client, "C") == 0) << clientWords.toStdString();
        const QString serverWords = core::CheckServerDatabase(cases[0].cs).detail;
        EXPECT_EQ(serverWords.contains(QLatin1String("password authentication failed")), *l.server == 0) << serverWords.toStdString();
        qunsetenv("PGSSLROOTCERT");

        // The refused password is asked again at the start, and the right one opens the dossier.
        core::resetGlobals();
        connectTo(cases[0].cs);
        shell::FrmMain w;
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("weigert de aanmelding van gebruiker \"velora_login\""));
        s->expectModal(testsupport::answerPassword(QStringLiteral("Kantoor-2024"), QStringLiteral("Login SQL")));
        s->expectMessage(ui::Answer::OK, kNoYear);
        w.activate();
        EXPECT_EQ(s->messages().size(), 2);
        EXPECT_FALSE(w.programEnded());
    }
    if (rootBefore.isEmpty())
        qunsetenv("PGSSLROOTCERT");
    else
        qputenv("PGSSLROOTCERT", rootBefore);
}

// An older layout: one sentence names it and the way to the update, and the start goes on so
// that the update can be run; once it ran, the next start says nothing of it.
TEST_F(ServerStart, AnOlderLayoutIsNamedOnceAndTheUpdateIsReachable)
{
    testsupport::OldServerDossier old(testsupport::pgTestDatabaseName(), false);
    connectTo(old.connectionString() + QStringLiteral(" PWD=x;"));
    const QString named = QStringLiteral("Het dossier \"%1\" op %2 heeft de indeling van een oudere programmaversie (zo "
                                         "ontbreekt ")
                              .arg(testsupport::pgTestDatabaseName(), core::ServerHostName(old.connectionString()));
    const QString after = QStringLiteral("): kies \"Databasebeheer - Update - Update database (SQL)\" en start het programma "
                                         "daarna opnieuw.");
    {
        shell::FrmMain w;
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, named);
        w.activate();
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_TRUE(s->messages()[0].text.endsWith(after)) << s->messages()[0].text.toStdString();
        EXPECT_EQ(s->messages()[0].title, QStringLiteral("Server dossier"));
        EXPECT_FALSE(w.programEnded());
        EXPECT_TRUE(w.startupLog().contains(QStringLiteral("gCurrentMunt")));
        // Past the start, a window's box of the same cause is shown again, in Dutch first.
        s->expectMessage(ui::Answer::OK);
        ui::showError(QStringLiteral("gCurrentMunt"), db::Error(42703, QStringLiteral("column munten.voorkeur does not exist"),
                                                               QStringLiteral("PostgreSQL 42703")));
        ASSERT_EQ(s->messages().size(), 2);
        EXPECT_TRUE(s->messages()[1].text.startsWith(QStringLiteral("42703: Het dossier op de server heeft een oudere indeling")));
        ui::ScriptedScope quiet(false);
        upgrade::FrmSQLCMD update;
        update.Command2_Click();
    }
    core::resetGlobals();
    shell::FrmMain w;
    ui::ScriptedScope s;
    w.activate();
    EXPECT_EQ(s->messages().size(), 0);
    EXPECT_FALSE(w.programEnded());
}

// A dossier lacking keys and relations of this version (the update never ran, or twins and rows
// naming what is not there held them back) is told so at the start, with what the update still
// has to make and where; a long list is cut short. The start goes on, and once the update made
// everything the next start says nothing of it.
TEST_F(ServerStart, KeysAndRelationsTheUpdateStillMakesAreNamedAtTheStart)
{
    const QString db = testsupport::pgTestDatabaseName();
    testsupport::ServerDossier d(db, false);
    connectTo(d.connectionString() + QStringLiteral(" PWD=x;"));
    const QString host = core::ServerHostName(d.connectionString());
    QStringList relations;
    for (const schema::Relation& r : schema::dossierModel().relations)
        if (r.createdBy == QLatin1String("UpdateReferenties"))
            relations << r.foreignTable + QLatin1Char('.') + r.foreignField;
    qint64 twin = 0, town = 0;
    {
        db::Connection c(d.connectionString());
        testsupport::dropReferenceRelations(c);
        c.execute(QStringLiteral("DROP INDEX Klanten_Refnr"));
        c.execute(QStringLiteral("INSERT INTO Klanten (Refnr, Naam) VALUES (40, 'Eerste')"));
        twin = c.insertReturningKey(QStringLiteral("INSERT INTO Klanten (Refnr, Naam) VALUES (40, 'Tweede')"), {},
                                    QStringLiteral("KlantenID"));
        town = c.insertReturningKey(QStringLiteral("INSERT INTO Klanten (Refnr, Naam, GemeentenID) VALUES (41, 'Derde', 880001)"), {},
                                    QStringLiteral("KlantenID"));
    }
    auto start = [&](const QString& expected) {
        core::resetGlobals();
        shell::FrmMain w;
        ui::ScriptedScope s;
        if (!expected.isEmpty())
            s->expectMessage(ui::Answer::OK, expected);
        s->expectMessage(ui::Answer::OK, kNoYear);
        w.activate();
        EXPECT_EQ(s->messages().size(), expected.isEmpty() ? 1 : 2);
        if (!expected.isEmpty()) {
            EXPECT_EQ(s->messages()[0].text, expected);
            EXPECT_EQ(s->messages()[0].title, QStringLiteral("Server dossier"));
        }
        EXPECT_FALSE(w.programEnded());
    };
    auto named = [&](const QString& what, const QString& which) {
        return QStringLiteral("Het dossier \"%1\" op %2 mist nog %3 van deze programmaversie: %4. Het dossier werkt verder zoals "
                              "voorheen, maar de database bewaakt die regels pas als ze er zijn. Kies \"Databasebeheer - Update - "
                              "Update database (SQL)\": de update maakt ze, of zegt welke rijen ze nog tegenhouden.")
            .arg(db, host, what, which);
    };
    // Never updated: every one named, the relations cut short.
    start(named(QStringLiteral("1 unieke sleutel en %1 relaties").arg(relations.size()),
                QStringLiteral("de unieke sleutel op Klanten.Refnr; de relaties van %1 en %2 andere")
                    .arg(relations.mid(0, 5).join(QStringLiteral(", ")))
                    .arg(relations.size() - 5)));
    // The update's notes say what holds them back.
    auto update = [](const QString& notes) {
        ui::ScriptedScope s;
        if (!notes.isEmpty())
            s->expectMessage(ui::Answer::OK, notes);
        upgrade::FrmSQLCMD update;
        update.Command2_Click();
    };
    // Updated: what the rows still hold back.
    update(QStringLiteral("Tabel Klanten: Refnr 40 staat 2 keer"));
    start(named(QStringLiteral("1 unieke sleutel en 1 relatie"),
                QStringLiteral("de unieke sleutel op Klanten.Refnr; de relatie van Klanten.GemeentenID")));
    {
        db::Connection c(d.connectionString());
        c.execute(QStringLiteral("UPDATE Klanten SET Refnr = 42 WHERE KlantenID = ?"), {twin});
        c.execute(QStringLiteral("UPDATE Klanten SET GemeentenID = NULL WHERE KlantenID = ?"), {town});
    }
    update({});
    start({});
}

// Tables loaded by another role than the settings' one: one message names the owner and the
// way out, and the start ends before any step reads them.
TEST_F(ServerStart, TablesOfAnotherRoleAreNamedOnceWithTheirOwner)
{
    const QString db = testsupport::pgTestDatabaseName();
    const QString cs = testsupport::pgDossierDatabase(db);    // loaded by the server's own role
    {
        db::Connection admin(cs);            // the server's superuser; a role serves every database
        if (admin.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = 'kassa'")).toLong() == 0)
            admin.execute(QStringLiteral("CREATE ROLE kassa LOGIN"));
    }
    connectTo(testsupport::pgRoleConnectionString(db, QStringLiteral("kassa")) + QStringLiteral(" PWD=x;"));
    const QString host = core::ServerHostName(cs);
    {
        shell::FrmMain w;
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK);
        w.activate();
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->messages()[0].text,
                  QStringLiteral("De tabellen van het dossier \"%1\" op %2 zijn van gebruiker \"postgres\"; gebruiker \"kassa\" "
                                 "van het programma mag ze niet lezen of wijzigen.\nLaat \"postgres\" ze aan \"kassa\" overdragen "
                                 "(README, \"Server dossiers\", \"Tables of another role\"), of zet \"postgres\" als "
                                 "User ID in de instelling ConnectionSQL. Het programma stopt.")
                      .arg(db, host));
        EXPECT_EQ(s->messages()[0].icon, ui::Icon::Critical);
        EXPECT_TRUE(w.programEnded());
        EXPECT_FALSE(w.startupLog().contains(QStringLiteral("SetHuidigBoekjaar")));
    }
    // The README's transfer, and the same start opens the dossier.
    {
        db::Connection admin(cs);
        admin.executeScript(readmeTransfer(QStringLiteral("kassa")));
    }
    core::resetGlobals();
    shell::FrmMain w;
    ui::ScriptedScope s;
    s->expectMessage(ui::Answer::OK, kNoYear);
    w.activate();
    EXPECT_EQ(s->messages().size(), 1);
    EXPECT_FALSE(rawErrorShown(s.script()));
    EXPECT_FALSE(w.programEnded());
    db::Connection c(core::g.gstrConnection);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT current_user")).toString(), QStringLiteral("kassa"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Gebruikers")).toLong(), 1);
}

// Ended inside the first show, as the program starts: no window is left on the screen.
TEST_F(ServerStart, AnEndedStartLeavesNoWindow)
{
    QString noDatabase = trusted(testsupport::pgTestDatabaseName());
    noDatabase.replace(QRegularExpression(QStringLiteral("Initial Catalog=[^;]*")), QStringLiteral("Initial Catalog=bestaat_niet"));
    connectTo(noDatabase);
    shell::FrmMain w;
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("bestaat geen database \"bestaat_niet\""));
        w.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(s->messages().size(), 1);
    }
    EXPECT_TRUE(w.programEnded());
    EXPECT_FALSE(w.isVisible());
    ASSERT_NE(w.windowHandle(), nullptr);
    EXPECT_FALSE(w.windowHandle()->isVisible());
}

} // namespace
