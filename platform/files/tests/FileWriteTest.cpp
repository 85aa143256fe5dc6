#include "platform/files/FileWrite.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ontbreekt>");
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A folder with a database that no write may reach, and the name the writes go to.
struct Place {
    testsupport::TempFolder dir, elsewhere;
    QString victim = elsewhere.file(QStringLiteral("Velora.mdb"));
    QString name = dir.file(QStringLiteral("lijst.txt"));
    Place() { put(victim, QByteArray("SQLite format 3\0databank", 24)); }
    QStringList leftovers() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
};

// What stands at the name before the write: each time the name ends up a plain file with the
// new bytes, and the database keeps every byte.
TEST(FileWrite, ReplacesWhatStandsAtTheName)
{
    enum Standing { Nothing, PlainFile, LinkToDatabase, DanglingLink, HardLinkToDatabase };
    for (Standing s : {Nothing, PlainFile, LinkToDatabase, DanglingLink, HardLinkToDatabase}) {
        SCOPED_TRACE(int(s));
        Place p;
        const QByteArray before = readAll(p.victim);
        bool made = true;
        if (s == PlainFile)
            put(p.name, "oud");
        if (s == LinkToDatabase)
            made = QFile::link(p.victim, p.name);
        if (s == DanglingLink)
            made = QFile::link(p.elsewhere.file(QStringLiteral("nieuw.mdb")), p.name);
        if (s == HardLinkToDatabase)
            made = ::link(QFile::encodeName(p.victim).constData(), QFile::encodeName(p.name).constData()) == 0;
        ASSERT_TRUE(made);
        EXPECT_EQ(files::WriteFile(p.name, "nieuwe lijst"), QString());
        EXPECT_FALSE(QFileInfo(p.name).isSymLink());
        EXPECT_EQ(readAll(p.name), "nieuwe lijst");
        EXPECT_EQ(readAll(p.victim), before);
        EXPECT_FALSE(QFile::exists(p.elsewhere.file(QStringLiteral("nieuw.mdb"))));
        EXPECT_EQ(p.leftovers(), QStringList{QStringLiteral("lijst.txt")});
    }
}

// A link put at the name after the program checked it and began to write: the write goes to
// the new file, the link is replaced and what it pointed to stays as it was.
TEST(FileWrite, LinkPlacedDuringTheWriteIsReplaced)
{
    Place p;
    const QByteArray before = readAll(p.victim);
    put(p.name, "oud");
    files::NewFile f(p.name);
    ASSERT_TRUE(f.isOpen());
    f.device().write("nieuwe ");
    ASSERT_TRUE(QFile::remove(p.name));
    ASSERT_TRUE(QFile::link(p.victim, p.name));
    f.device().write("lijst");
    EXPECT_EQ(f.commit(), QString());
    EXPECT_FALSE(QFileInfo(p.name).isSymLink());
    EXPECT_EQ(readAll(p.name), "nieuwe lijst");
    EXPECT_EQ(readAll(p.victim), before);
}

// Not put in place: the name keeps what it had and nothing is left beside it.
TEST(FileWrite, AFileNotCommittedLeavesNothing)
{
    Place p;
    put(p.name, "oud");
    {
        files::NewFile f(p.name);
        ASSERT_TRUE(f.isOpen());
        f.device().write("half");
    }
    EXPECT_EQ(readAll(p.name), "oud");
    EXPECT_EQ(p.leftovers(), QStringList{QStringLiteral("lijst.txt")});
    const QString missing = p.dir.file(QStringLiteral("geen/map/lijst.txt"));
    EXPECT_FALSE(files::WriteFile(missing, "x").isEmpty());
    EXPECT_FALSE(QFile::exists(missing));
}

// What a write killed between naming its file and the rename left beside the name goes at the
// next write of that name; other names that only look alike stay.
TEST(FileWrite, TheNextWriteRemovesWhatAKilledOneLeft)
{
    Place p;
    put(p.name, "oud");
    const QStringList stale{QStringLiteral(".lijst.txt.k3v9x0qa"), QStringLiteral(".lijst.txt.00000000")};
    const QStringList kept{QStringLiteral(".lijst.txt.kort"), QStringLiteral(".lijst.txt.ABCDEFGH"), QStringLiteral("lijst.txt.k3v9x0qa"),
                           QStringLiteral(".andere.txt.k3v9x0qa"), QStringLiteral(".lijst.txt.k3v9x0qa9")};
    for (const QString& n : stale + kept)
        put(p.dir.file(n), "half");
    const QString folderLike = p.dir.file(QStringLiteral(".lijst.txt.m4p2z7wd"));
    ASSERT_TRUE(QDir().mkpath(folderLike));
    ASSERT_EQ(files::WriteFile(p.name, "nieuw"), QString());
    EXPECT_EQ(readAll(p.name), "nieuw");
    for (const QString& n : stale)
        EXPECT_FALSE(QFileInfo::exists(p.dir.file(n))) << n.toStdString();
    for (const QString& n : kept)
        EXPECT_EQ(readAll(p.dir.file(n)), "half") << n.toStdString();
    EXPECT_TRUE(QFileInfo(folderLike).isDir());
}

TEST(FileWrite, AReplacedFileKeepsWhoMayReadIt)
{
    Place p;
    put(p.name, "oud");
    ASSERT_EQ(::chmod(QFile::encodeName(p.name).constData(), 0640), 0);
    ASSERT_EQ(files::WriteFile(p.name, "nieuw"), QString());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(p.name).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(FileWrite, ResolvedPathFollowsLinksToTheirEnd)
{
    Place p;
    const QString a = p.dir.file(QStringLiteral("a.txt")), b = p.dir.file(QStringLiteral("b.txt"));
    ASSERT_TRUE(QFile::link(QStringLiteral("b.txt"), a));                    // relative
    ASSERT_TRUE(QFile::link(p.victim, b));
    EXPECT_EQ(files::ResolvedPath(a), QDir::cleanPath(p.victim));
    EXPECT_EQ(files::ResolvedPath(p.name), QDir::cleanPath(p.name));          // no link: the name itself
    const QString dangling = p.dir.file(QStringLiteral("c.txt"));
    ASSERT_TRUE(QFile::link(p.elsewhere.file(QStringLiteral("later.mdb")), dangling));
    EXPECT_EQ(files::ResolvedPath(dangling), QDir::cleanPath(p.elsewhere.file(QStringLiteral("later.mdb"))));
    const QString x = p.dir.file(QStringLiteral("x")), y = p.dir.file(QStringLiteral("y"));
    ASSERT_TRUE(QFile::link(y, x));
    ASSERT_TRUE(QFile::link(x, y));
    const QString loop = files::ResolvedPath(x);                             // ends, on one of the two
    EXPECT_TRUE(loop == QDir::cleanPath(x) || loop == QDir::cleanPath(y));
}

// A log grows at its end; a link, a second name or something other than a file at its name
// is refused and left as it was.
TEST(FileWrite, AppendOnlyToAPlainFileOfOneName)
{
    Place p;
    const QByteArray before = readAll(p.victim);
    {
        QFile f;
        ASSERT_EQ(files::OpenForAppend(f, p.name), QString());              // made when missing
        f.write("een\r\n");
    }
    {
        QFile f;
        ASSERT_EQ(files::OpenForAppend(f, p.name), QString());
        f.write("twee\r\n");
    }
    EXPECT_EQ(readAll(p.name), "een\r\ntwee\r\n");

    const QString link = p.dir.file(QStringLiteral("link.log")), hard = p.dir.file(QStringLiteral("hard.log"));
    const QString pipe = p.dir.file(QStringLiteral("pijp.log")), folder = p.dir.file(QStringLiteral("map.log"));
    ASSERT_TRUE(QFile::link(p.victim, link));
    ASSERT_EQ(::link(QFile::encodeName(p.victim).constData(), QFile::encodeName(hard).constData()), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        QString path;
        const char* refusal;
    } refused[] = {{link, "is een koppeling"}, {hard, "harde koppeling"}, {QStringLiteral("/dev/null"), "geen gewoon bestand"},
                   {pipe, ""}, {folder, ""}};    // a pipe without a reader is refused at once, not waited on
    for (const auto& r : refused) {
        SCOPED_TRACE(r.path.toStdString());
        QFile f;
        const QString why = files::OpenForAppend(f, r.path);
        EXPECT_FALSE(why.isEmpty());
        EXPECT_TRUE(why.contains(QString::fromLatin1(r.refusal))) << why.toStdString();
        EXPECT_FALSE(f.isOpen());
    }
    EXPECT_EQ(readAll(p.victim), before);
}

TEST(FileWrite, GuardDecidesAboveThisLayer)
{
    EXPECT_EQ(files::GuardOutput(files::Place::at(QStringLiteral("/x/Velora.mdb"))), QString());      // none installed
    files::SetOutputGuard([](const files::Place& p) { return p.name().endsWith(QStringLiteral(".mdb")) ? QStringLiteral("nee") : QString(); });
    EXPECT_EQ(files::GuardOutput(files::Place::at(QStringLiteral("/x/Velora.mdb"))), QStringLiteral("nee"));
    EXPECT_EQ(files::GuardOutput(files::Place::at(QStringLiteral("/x/lijst.pdf"))), QString());
    // A link at the name: the guard judges the file it reaches, which is the one to write.
    Place p;
    ASSERT_TRUE(QFile::link(p.victim, p.name));
    QString refusal;
    EXPECT_FALSE(files::GuardedPlace(p.name, refusal).isOpen());
    EXPECT_EQ(refusal, QStringLiteral("nee"));
    const QString plain = p.elsewhere.file(QStringLiteral("lijst.pdf"));
    QFile::remove(p.name);
    ASSERT_TRUE(QFile::link(plain, p.name));
    const files::Place reached = files::GuardedPlace(p.name, refusal);
    EXPECT_EQ(reached.path(), QDir::cleanPath(plain));
    EXPECT_EQ(reached.named(), QDir::cleanPath(p.name));
    EXPECT_TRUE(reached.isFolder(p.elsewhere.path()));
    EXPECT_EQ(refusal, QString());
    files::SetOutputGuard({});
}

} // namespace
