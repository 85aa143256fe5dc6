// The shared data layer suite on SQLite or, in the server run, PostgreSQL; and the SQLite
// connection's own settings.
#include "platform/db/tests/DbSuite.h"
#include "tests/support/Engines.h"
#include "tests/support/TestSupport.h"

// Hands the shared suite two databases and then checks what db::Connection itself does with a
// SQLite file. testsupport::onServer() decides at run time whether the two strings come from
// pgConnectionString or point to files in temporary folders. The SqliteConnection tests build
// their own SQLite strings, so they run on files in a server run too. They keep a folder for the
// whole test and open connections in it; the second one closes and reopens the same file in
// blocks, because what it checks is the state a closed connection leaves behind.
QString dbSuiteConnectionString()
{
    if (testsupport::onServer())
        return testsupport::pgConnectionString(QStringLiteral("dbsuite"));
    // Static, so the folder outlives the call and later calls name the same file. A plain local
    // would be gone before the caller opened the string. The server branch returns earlier, so no
    // folder is made there.
    static testsupport::TempFolder folder;
    return QStringLiteral("PROVIDER=SQLite; Data Source=%1;").arg(folder.file(QStringLiteral("suite.mdb")));
}

QString dbSuiteOtherConnectionString()
{
    if (testsupport::onServer())
        return testsupport::pgConnectionString(QStringLiteral("dbsuite_other"));
    // A static of its own, apart from the one in dbSuiteConnectionString(), so the two strings
    // never lead to the same file.
    static testsupport::TempFolder folder;
    return QStringLiteral("PROVIDER=SQLite; Data Source=%1;").arg(folder.file(QStringLiteral("other.mdb")));
}

// What every file connection is opened with: a dossier on a share must survive a power cut.
TEST(SqliteConnection, OpensWithForeignKeysBusyTimeoutAndAFullSyncRollbackJournal)
{
    // Declared before the connections, so it is destroyed after them, when the files in it are
    // closed.
    testsupport::TempFolder dir;
    db::Connection c(QStringLiteral("PROVIDER=SQLite; Data Source=%1;").arg(dir.file("p.mdb")));
    // SQLite keeps this setting per connection, not in the file, so it has to be switched on at
    // each open.
    EXPECT_EQ(c.scalar(QStringLiteral("PRAGMA foreign_keys")).toLong(), 1);
    // Milliseconds: a statement that meets another connection's lock keeps trying for ten seconds
    // before it fails.
    EXPECT_EQ(c.scalar(QStringLiteral("PRAGMA busy_timeout")).toLong(), 10000);
    // In delete mode the rollback journal is removed at commit. Write-ahead logging would need
    // memory shared between the users of the file, which a network share cannot give.
    EXPECT_EQ(c.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    // 2 is FULL in SQLite's numbering; 1 would be NORMAL, which syncs less often.
    EXPECT_EQ(c.scalar(QStringLiteral("PRAGMA synchronous")).toLong(), 2);

    // A second connection sees only committed work.
    c.executeScript(QStringLiteral("CREATE TABLE t (tID INTEGER PRIMARY KEY, x TEXT)"));
    db::Connection d(c.connectionString());
    c.beginTrans();
    c.execute(QStringLiteral("INSERT INTO t (x) VALUES (?)"), {"a"});
    // The uncommitted insert holds a lock that still lets others read, so this answers 0 at once.
    // The read must also be finished when it returns: a read lock left open on d would make the
    // commit below wait.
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
    // The test never sets TmpID, so the record set must have fetched the generated key after
    // update(); a Null here would match no row.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT y FROM werk.Tmp WHERE TmpID = ?"), {rs.value("TmpID")}).toString(), QStringLiteral("z"));
}

// A closing connection leaves the planner statistics as it found them, whatever it did: none
// where there were none, after reading, after a save of a few rows and after bulk work alike; and
// the statistics of an ANALYZE, row for row, however many rows changed since.
TEST(SqliteConnection, LeavesThePlannersStatisticsAsItFoundThem)
{
    testsupport::TempFolder dir;
    const QString cs = QStringLiteral("PROVIDER=SQLite; Data Source=%1;").arg(dir.file("s.mdb"));
    // Opens its own connection, so it sees what the tested one left in the file. SQLite creates
    // sqlite_stat1 at the first ANALYZE, and selecting from a missing table is an error, hence the
    // look in sqlite_master first.
    const auto statistics = [&] {
        db::Connection c(cs);
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'")).toLong() == 0
            ? QString()
            : c.scalar(QStringLiteral("SELECT group_concat(tbl || ' ' || idx || ' ' || stat, ', ') FROM sqlite_stat1")).toString();
    };
    {
        // The block closes the connection before statistics() looks; closing is the moment under
        // test.
        db::Connection c(cs);
        c.executeScript(QStringLiteral("CREATE TABLE Lijnen (LijnenID INTEGER PRIMARY KEY, RekeningenID INTEGER, Bedrag DOUBLE);"
                                       "CREATE INDEX Lijnen_Rekening ON Lijnen (RekeningenID);"
                                       "CREATE TABLE Rest (RestID INTEGER PRIMARY KEY, Code INTEGER);"
                                       "CREATE INDEX Rest_Code ON Rest (Code)"));
        c.beginTrans();
        for (int i = 0; i < 2000; ++i) {
            // Forty accounts share 2000 rows, 50 each. Account 7 gets i = 7, 47 up to 1967, which
            // add up to 49350; times 0.25 that is the 12337.5 expected below. Quarters are exact
            // in a double, so plain equality holds.
            c.execute(QStringLiteral("INSERT INTO Lijnen (RekeningenID, Bedrag) VALUES (?, ?)"), {i % 40, i * 0.25});
            c.execute(QStringLiteral("INSERT INTO Rest (Code) VALUES (?)"), {i % 7});
        }
        c.commitTrans();
    }
    EXPECT_EQ(statistics(), QString()) << "bulk inserts";
    {
        db::Connection read(cs + QStringLiteral("Mode=Read;"));
        EXPECT_EQ(read.scalar(QStringLiteral("SELECT SUM(Bedrag) FROM Lijnen WHERE RekeningenID = 7")).toDouble(), 12337.5);
    }
    EXPECT_EQ(statistics(), QString()) << "a reading connection";
    {
        db::Connection c(cs);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT SUM(Bedrag) FROM Lijnen WHERE RekeningenID = 7")).toDouble(), 12337.5);
        // Changes 998 rows, against 1000 in the next block.
        c.execute(QStringLiteral("UPDATE Rest SET Code = 8 WHERE RestID < 999"));
    }
    EXPECT_EQ(statistics(), QString()) << "a save of a few rows";
    {
        db::Connection c(cs);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT SUM(Bedrag) FROM Lijnen WHERE RekeningenID = 7")).toDouble(), 12337.5);
        c.execute(QStringLiteral("UPDATE Rest SET Code = 9 WHERE RestID <= 1000"));
    }
    EXPECT_EQ(statistics(), QString()) << "bulk work after a search";
    {
        db::Connection c(cs);
        c.execute(QStringLiteral("ANALYZE"));
    }
    const QString analysed = statistics();
    // The first number is the rows in the index, the second the average per RekeningenID: 2000 /
    // 40 = 50.
    EXPECT_TRUE(analysed.contains(QStringLiteral("Lijnen Lijnen_Rekening 2000 50"))) << analysed.toStdString();
    {
        db::Connection c(cs);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT SUM(Bedrag) FROM Lijnen WHERE RekeningenID = 7")).toDouble(), 12337.5);
        c.beginTrans();
        // Every new row gets an account number of its own from 1000 up, clear of the first forty.
        // New statistics would start with 32000 rows, so a refresh at closing would show in the
        // comparison.
        for (int i = 0; i < 30000; ++i)
            c.execute(QStringLiteral("INSERT INTO Lijnen (RekeningenID, Bedrag) VALUES (?, ?)"), {1000 + i, 1.5});
        c.commitTrans();
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Lijnen WHERE RekeningenID >= 1000")).toLong(), 30000);
    }
    EXPECT_EQ(statistics(), analysed) << "fifteen times the rows since the ANALYZE";
}
