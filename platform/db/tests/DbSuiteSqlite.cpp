// The shared data layer suite on SQLite.
#include "platform/db/tests/DbSuite.h"
#include "tests/support/TestSupport.h"

#include <QFileInfo>
#include <sys/stat.h>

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

// A connection that changed many rows leaves, when it closes, the planner statistics of the
// tables its statements searched; one that only read, or changed a few rows, leaves them as they were.
TEST(SqliteConnection, KeepsItsStatisticsWhenItCloses)
{
    testsupport::TempFolder dir;
    const QString cs = QStringLiteral("PROVIDER=SQLite; Data Source=%1;").arg(dir.file("s.mdb"));
    const auto statistics = [&] {
        db::Connection c(cs);
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'")).toLong() == 0
            ? QString()
            : c.scalar(QStringLiteral("SELECT group_concat(tbl || ' ' || idx, ', ') FROM sqlite_stat1")).toString();
    };
    {
        db::Connection c(cs);
        c.executeScript(QStringLiteral("CREATE TABLE Lijnen (LijnenID INTEGER PRIMARY KEY, RekeningenID INTEGER, Bedrag DOUBLE);"
                                       "CREATE INDEX Lijnen_Rekening ON Lijnen (RekeningenID);"
                                       "CREATE TABLE Rest (RestID INTEGER PRIMARY KEY, Code INTEGER);"
                                       "CREATE INDEX Rest_Code ON Rest (Code)"));
        c.beginTrans();
        for (int i = 0; i < 2000; ++i) {
            c.execute(QStringLiteral("INSERT INTO Lijnen (RekeningenID, Bedrag) VALUES (?, ?)"), {i % 40, i * 0.25});
            c.execute(QStringLiteral("INSERT INTO Rest (Code) VALUES (?)"), {i % 7});
        }
        c.commitTrans();
    }
    EXPECT_EQ(statistics(), QString()) << "nothing searched yet";
    {
        db::Connection read(cs + QStringLiteral("Mode=Read;"));
        EXPECT_EQ(read.scalar(QStringLiteral("SELECT SUM(Bedrag) FROM Lijnen WHERE RekeningenID = 7")).toDouble(), 12337.5);
    }
    EXPECT_EQ(statistics(), QString()) << "a reading connection writes nothing";
    {
        db::Connection c(cs);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT SUM(Bedrag) FROM Lijnen WHERE RekeningenID = 7")).toDouble(), 12337.5);
    }
    EXPECT_EQ(statistics(), QString()) << "nor does one that could have written but only read";
    {
        db::Connection c(cs);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT SUM(Bedrag) FROM Lijnen WHERE RekeningenID = 7")).toDouble(), 12337.5);
        c.execute(QStringLiteral("UPDATE Rest SET Code = 8 WHERE RestID < 999"));
    }
    EXPECT_EQ(statistics(), QString()) << "a save of a few rows leaves the check to bulk work";
    {
        db::Connection c(cs);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT SUM(Bedrag) FROM Lijnen WHERE RekeningenID = 7")).toDouble(), 12337.5);
        c.execute(QStringLiteral("UPDATE Rest SET Code = 9 WHERE RestID <= 1000"));
    }
    EXPECT_EQ(statistics(), QStringLiteral("Lijnen Lijnen_Rekening"));
}

// The side file that holds a file dossier's presences is opened as what stands at its name:
// a link there (to a file not there yet, or to another dossier's side file) or a pipe is
// refused, naming the side file, and nothing outside the dossier's folder is made or locked.
// Once that name is cleared, the presence is taken in a side file of the dossier's own.
TEST(SqlitePresence, ASideFileThatIsNoPlainFileIsRefusedAndNothingBeyondItIsTouched)
{
    testsupport::TempFolder dir, elsewhere;
    const QString other = QStringLiteral("PROVIDER=SQLite; Data Source=%1;").arg(elsewhere.file(QStringLiteral("ander.mdb")));
    db::Connection otherDb(other);
    const qint32 otherId = db::OwnPresence(other);
    const QString otherSide = elsewhere.file(QStringLiteral("ander.mdb-sessies"));
    ASSERT_TRUE(QFileInfo(otherSide).isFile());
    ASSERT_TRUE(db::PresenceHeld(otherDb, otherId));

    struct Case {
        const char* name;
        std::function<void(const QString& side)> put;
        const char* refusal;
    };
    const QString missing = elsewhere.file(QStringLiteral("nieuw-sessies"));
    const Case cases[] = {
        {"link to a file not there", [&](const QString& side) { ASSERT_TRUE(QFile::link(missing, side)); }, "is een koppeling naar een ander bestand"},
        {"link to another dossier's side file", [&](const QString& side) { ASSERT_TRUE(QFile::link(otherSide, side)); },
         "is een koppeling naar een ander bestand"},
        {"pipe", [&](const QString& side) { ASSERT_EQ(::mkfifo(QFile::encodeName(side).constData(), 0600), 0); }, "is geen gewoon bestand"},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString file = dir.file(QStringLiteral("dossier%1.mdb").arg(++n));
        const QString cs = QStringLiteral("PROVIDER=SQLite; Data Source=%1;").arg(file);
        db::Connection c(cs);
        const QString side = file + QStringLiteral("-sessies");
        k.put(side);
        QString why;
        try {
            db::OwnPresence(cs);
        } catch (const db::Error& e) {
            why = e.description();
        }
        EXPECT_TRUE(why.startsWith(side + QStringLiteral(" ") + QString::fromLatin1(k.refusal))) << why.toStdString();
        EXPECT_FALSE(QFileInfo::exists(missing));
        // The other dossier's presence is not taken for this one's, nor read as this one's.
        if (QFileInfo(side).isSymLink())
            EXPECT_THROW(db::PresenceHeld(c, otherId), db::Error);
        EXPECT_TRUE(db::PresenceHeld(otherDb, otherId));

        ASSERT_TRUE(QFile::remove(side));
        const qint32 id = db::OwnPresence(cs);
        EXPECT_TRUE(db::PresenceHeld(c, id));
        EXPECT_TRUE(QFileInfo(side).isFile() && !QFileInfo(side).isSymLink());
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
}
