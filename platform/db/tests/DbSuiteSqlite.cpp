// The shared data layer suite on SQLite.
#include "platform/db/tests/DbSuite.h"
#include "tests/support/TestSupport.h"

QString dbSuiteConnectionString()
{
    static testsupport::TempFolder folder;
    return QStringLiteral("PROVIDER=SQLite; Data Source=%1;").arg(folder.file(QStringLiteral("suite.mdb")));
}

QString dbSuiteOtherConnectionString()
{
    static testsupport::TempFolder folder;
    return QStringLiteral("PROVIDER=SQLite; Data Source=%1;").arg(folder.file(QStringLiteral("other.mdb")));
}

// What every file connection is opened with: a dossier on a share must survive a power cut.
TEST(SqliteConnection, OpensWithForeignKeysBusyTimeoutAndAFullSyncRollbackJournal)
{
    testsupport::TempFolder dir;
    db::Connection c(QStringLiteral("PROVIDER=SQLite; Data Source=%1;").arg(dir.file("p.mdb")));
    EXPECT_EQ(c.scalar(QStringLiteral("PRAGMA foreign_keys")).toLong(), 1);
    EXPECT_EQ(c.scalar(QStringLiteral("PRAGMA busy_timeout")).toLong(), 10000);
    EXPECT_EQ(c.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    EXPECT_EQ(c.scalar(QStringLiteral("PRAGMA synchronous")).toLong(), 2);

    // A second connection sees only committed work.
    c.executeScript(QStringLiteral("CREATE TABLE t (tID INTEGER PRIMARY KEY, x TEXT)"));
    db::Connection d(c.connectionString());
    c.beginTrans();
    c.execute(QStringLiteral("INSERT INTO t (x) VALUES (?)"), {"a"});
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toLong(), 0);
    c.commitTrans();
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toLong(), 1);

    // Attached databases keep their name when a set writes through.
    c.execute(QStringLiteral("ATTACH DATABASE ? AS werk"), {dir.file("werk.mdb")});
    c.executeScript(QStringLiteral("CREATE TABLE werk.Tmp (TmpID INTEGER PRIMARY KEY, y TEXT)"));
    db::Recordset rs = c.query(QStringLiteral("SELECT * FROM werk.Tmp"));
    rs.addNew();
    rs.setValue("y", "z");
    rs.update();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT y FROM werk.Tmp WHERE TmpID = ?"), {rs.value("TmpID")}).toString(), QStringLiteral("z"));
}
