// Server connections that close idle are reused by the next open of the same string, and only
// when nothing of their session would reach the next user; a refused login is told apart.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "tests/support/TestSupport.h"

#include <QRegularExpression>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

qint64 backend(db::Connection& c) { return c.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLong(); }

class IdleConnections : public ::testing::Test {
protected:
    void SetUp() override
    {
        cs = testsupport::pgFreshDatabase(QStringLiteral("idle_connections"));
        {
            db::Connection c(cs);
            c.execute(QStringLiteral("CREATE TABLE Codes (CodesID SERIAL PRIMARY KEY, Code citext)"));
            c.execute(QStringLiteral("INSERT INTO Codes (Code) VALUES ('VD'), ('AK')"));
            c.execute(QStringLiteral("CREATE TABLE Template_Dagontvangsten (Nr integer)"));
        }
        db::Connection::closeIdle();
    }
    void TearDown() override { db::Connection::closeIdle(); }
    QString cs;
};

// One login serves the opens that follow each other; two open at once have their own.
TEST_F(IdleConnections, TheNextOpenReusesTheSession)
{
    const qint64 logins = db::Connection::serverLogins();
    qint64 first = 0;
    {
        db::Connection a(cs);
        first = backend(a);
    }
    for (int i = 0; i < 5; ++i) {
        db::Connection b(cs);
        EXPECT_EQ(backend(b), first);
    }
    {
        db::Connection a(cs), b(cs);
        EXPECT_NE(backend(a), backend(b));
    }
    EXPECT_EQ(db::Connection::serverLogins() - logins, 2);
    // Another string (another dossier, another user) never gets it.
    db::Connection other(testsupport::pgConnectionString(QStringLiteral("idle_connections_other")));
    EXPECT_NE(backend(other), first);
}

// What a session leaves behind keeps it from reuse: a temporary table, a setting of its own,
// a transaction left open (rolled back at the close, then reused clean).
TEST_F(IdleConnections, OnlyACleanSessionIsReused)
{
    struct Case {
        const char* what;
        const char* sql;
        bool reused;
    };
    const Case cases[] = {
        {"a plain read", "SELECT COUNT(*) FROM Codes", true},
        {"a table whose name starts with Temp", "SELECT COUNT(*) FROM Template_Dagontvangsten", true},
        {"a temporary table", "CREATE TEMPORARY TABLE Werk (Nr integer)", false},
        {"a temporary table, short form", "CREATE TEMP TABLE Werk (Nr integer)", false},
        {"a table in the session's own schema", "CREATE TABLE pg_temp.werk (Nr integer)", false},
        {"a setting of the session", "SET statement_timeout = 5000", false},
        {"an advisory lock", "SELECT pg_advisory_lock(42)", false},
        {"an advisory lock of the transaction", "SELECT pg_try_advisory_xact_lock(42, 7)", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        db::Connection::closeIdle();
        qint64 pid = 0;
        {
            db::Connection a(cs);
            pid = backend(a);
            a.execute(QString::fromLatin1(k.sql));
        }
        db::Connection b(cs);
        EXPECT_EQ(backend(b) == pid, k.reused);
        EXPECT_EQ(b.scalar(QStringLiteral("SELECT to_regclass('pg_temp.werk') IS NULL")).toBool(), true);
    }
    qint64 pid = 0;
    {
        db::Connection a(cs);
        pid = backend(a);
        a.beginTrans();
        a.execute(QStringLiteral("UPDATE Codes SET Code = 'XX'"));
    }
    db::Connection b(cs);
    EXPECT_EQ(backend(b), pid);
    EXPECT_FALSE(b.inTransaction());
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT COUNT(*) FROM Codes WHERE Code = 'XX'")).toLong(), 0);
}

// A record set of a closed connection writes through no other user's session.
TEST_F(IdleConnections, ARecordSetOfAClosedConnectionReachesNoOtherSession)
{
    db::Recordset rs;
    {
        db::Connection a(cs);
        rs = a.query(QStringLiteral("SELECT CodesID, Code FROM Codes ORDER BY CodesID"));
    }
    db::Connection b(cs);
    b.beginTrans();
    rs.setValue(QStringLiteral("Code"), QStringLiteral("ZZ"));
    EXPECT_THROW(rs.update(), db::Error);
    b.rollbackTrans();
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT COUNT(*) FROM Codes WHERE Code = 'ZZ'")).toLong(), 0);
}

// A session the server ended while it waited is not handed out: the open logs in anew.
TEST_F(IdleConnections, ASessionTheServerEndedIsNotReused)
{
    qint64 pid = 0;
    {
        db::Connection a(cs);
        pid = backend(a);
    }
    {
        db::Connection admin(testsupport::pgConnectionString(QStringLiteral("idle_connections_other")));
        admin.scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
        for (int i = 0; i < 50 && admin.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {pid})
                                          .toLong() > 0;
             ++i)
            admin.scalar(QStringLiteral("SELECT pg_sleep(0.05)"));
    }
    db::Connection b(cs);
    EXPECT_NE(backend(b), pid);
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT COUNT(*) FROM Codes")).toLong(), 2);
}

// A forked child logs in on its own: the waiting sessions' sockets are its parent's, and the
// parent's session goes on whatever the child does and however it ends.
TEST_F(IdleConnections, AForkedChildNeverTakesItsParentsSession)
{
    qint64 pid = 0;
    {
        db::Connection a(cs);
        pid = backend(a);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int rc = 1;
        try {
            db::Connection c(cs);
            c.beginTrans();
            c.execute(QStringLiteral("UPDATE Codes SET Code = 'KIND'"));
            rc = backend(c) == pid ? 2 : 0;
            db::Connection::closeIdle();
        } catch (...) {
        }
        _exit(rc);            // closeIdle above ran what the exit's clean-up runs
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    db::Connection b(cs);
    EXPECT_EQ(backend(b), pid);
    EXPECT_FALSE(b.inTransaction());
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT COUNT(*) FROM Codes WHERE Code = 'KIND'")).toLong(), 0);
}

// The failures of an open: a refused login (no or a wrong password) and a database that does
// not exist are told apart from a server that does not answer.
TEST(ServerLogin, RefusalsAreToldApart)
{
    testsupport::pgConnectionString(QStringLiteral("login_target"));
    const QString none = testsupport::pgPasswordConnectionString(QStringLiteral("login_target"), QString());
    QString wrongPort = none;
    wrongPort.replace(QRegularExpression(QStringLiteral("Port=\\d+")), QStringLiteral("Port=1"));
    struct Case {
        const char* what;
        QString cs;
        int number;
    };
    const Case cases[] = {
        {"no password", none, db::err::LoginFailed},
        {"a wrong password", testsupport::pgPasswordConnectionString(QStringLiteral("login_target"), QStringLiteral("kantoor-2024")),
         db::err::LoginFailed},
        {"no such database", testsupport::pgPasswordConnectionString(QStringLiteral("login_nergens"), QStringLiteral("Kantoor-2024")),
         db::err::NoDatabase},
        {"no server there", wrongPort, db::err::ConnectionFailed},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        try {
            db::Connection c(k.cs);
            ADD_FAILURE() << "the open must fail";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), k.number) << e.description().toStdString();
            EXPECT_FALSE(e.description().contains(QLatin1String("Kantoor"))) << "no password in the message";
        }
    }
    db::Connection c(testsupport::pgPasswordConnectionString(QStringLiteral("login_target"), QStringLiteral("Kantoor-2024")));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT current_user")).toString(), testsupport::pgLoginRole());
}

} // namespace
