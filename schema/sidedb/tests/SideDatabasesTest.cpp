/*
 * Checks on real files in temporary folders that the side databases are created, completed,
 * migrated or refused as their models demand. Two text renderings, layoutOf for a file and
 * layoutOfModel for a model, are compared line by line to decide whether a file has its layout.
 * The later tests put links, pipes and crafted copies at a database's name, some of them from a
 * second thread while the file is being made. They then compare the bytes of the files those lead
 * to with bytes read beforehand. The fixture resets the process-wide globals around each test, and
 * raw connections from open() set the scene without passing through Ensure.
 */
#include "schema/sidedb/SideDatabases.h"

#include "core/Connections.h"
#include "core/SideConnection.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/schema/Ddl.h"
#include "platform/schema/Editor.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <functional>
#include <thread>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace sidedb;
using schema::ColType;

// Connects straight to a path, where core::SideConnectionString is what the tests of the refusals
// use. The tests also use it to make files that do not exist yet. A temporary such as
// open(x).execute(...) lives until the end of its statement.
db::Connection open(const QString& path) { return db::Connection(core::kFilePrefix + path + ';'); }

// Every table, column (type, width, required, empty text, default), key index and relation
// of a file, as text.
QStringList layoutOf(const QString& path)
{
    // Reads the layout back from the file through schema::Editor, so the comparison rests on what
    // was stored and not on the model that was asked for. The line formats must stay equal to
    // those in layoutOfModel; change both together.
    db::Connection c = open(path);
    schema::Editor ed(c);
    QStringList out;
    for (const QString& t : ed.tableNames()) {
        // SQLite keeps tables of its own under this prefix, such as sqlite_sequence for
        // AUTOINCREMENT keys. No model lists them, so leaving them in would make a sound file
        // differ.
        if (t.startsWith(QLatin1String("sqlite_")))
            continue;
        const schema::Table tb = ed.table(t);
        out << QStringLiteral("table %1 key %2 index %3").arg(tb.name, tb.primaryKey, tb.primaryIndexName);
        // The arg calls fill the places in stages: name and type take %1 and %2, the width takes
        // %3, and the last call fills %4 to %6 with a word or with nothing. A required column Naam
        // of width 200 that allows empty text and has no default ends in "200 required".
        for (const schema::Column& col : tb.columns)
            out << QStringLiteral("  %1 %2 %3%4%5%6").arg(col.name, schema::colTypeName(col.type)).arg(col.width)
                       .arg(col.required ? " required" : "", col.allowEmpty ? "" : " no-empty",
                            col.defaultValue.isEmpty() ? QString() : " default " + col.defaultValue.toString());
        // layoutOfModel writes no such lines, so an index reported here makes the file differ from
        // its model. The key's index is part of the table line instead.
        for (const schema::Index& i : ed.indexes(t))
            out << QStringLiteral("  index %1").arg(i.name);
    }
    // The cascade flag is part of the text, so a relation that links the right columns but deletes
    // differently is still a difference.
    for (const schema::Relation& r : ed.relations())
        out << QStringLiteral("relation %1 %2.%3 -> %4.%5%6").arg(r.name, r.table, r.field, r.foreignTable, r.foreignField,
                                                                   r.cascadeDelete ? " cascade" : "");
    // Sorting takes the order of tables, columns and relations out of the comparison: a migrated
    // file may hold them in another order than a new one. Names still compare with their capitals.
    out.sort();
    return out;
}

QStringList layoutOfModel(const FileModel& m)
{
    // The model's side of the comparison, in the same line formats as layoutOf and sorted the same
    // way.
    QStringList out;
    for (const schema::Table& tb : m.tables) {
        out << QStringLiteral("table %1 key %2 index %3").arg(tb.name, tb.primaryKey, tb.primaryIndexName);
        for (const schema::Column& col : tb.columns)
            out << QStringLiteral("  %1 %2 %3%4%5%6").arg(col.name, schema::colTypeName(col.type)).arg(col.width)
                       .arg(col.required ? " required" : "", col.allowEmpty ? "" : " no-empty",
                            col.defaultValue.isEmpty() ? QString() : " default " + col.defaultValue.toString());
    }
    for (const schema::Relation& r : m.relations)
        out << QStringLiteral("relation %1 %2.%3 -> %4.%5%6").arg(r.name, r.table, r.field, r.foreignTable, r.foreignField,
                                                                   r.cascadeDelete ? " cascade" : "");
    out.sort();
    return out;
}

// googletest builds a new object of this class for each test, so each one starts with an empty
// folder of its own.
class SideDatabases : public ::testing::Test {
protected:
    // core::g outlives a single test and one test below writes to it. Resetting before and after
    // keeps the tests independent of their order.
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override { core::resetGlobals(); }
    testsupport::TempFolder folder;
    QString file(const char* name) { return folder.file(QString::fromLatin1(name)); }
};

TEST_F(SideDatabases, FreshCreationHasExactlyTheLayout)
{
    // The names come from the models, so only the folder is given. ASSERT stops here on failure,
    // since comparing layouts of files that were not made would only add noise.
    const Outcome o = CreateIntervat(folder.path());
    ASSERT_TRUE(o.ok()) << o.message().toStdString();
    EXPECT_EQ(o.created.size(), 3);
    for (const FileModel* m : intervatModels())
        EXPECT_EQ(layoutOf(folder.file(m->fileName)), layoutOfModel(*m)) << m->fileName.toStdString();
    // The return has its 50 columns, the user column last.
    EXPECT_EQ(btwAangifteModel().tables[1].columns.size(), 50);
    // Index 1 counts on the creation order in FileModel::tables: the declarants' table comes first
    // and the returns that refer to it second.
    EXPECT_EQ(btwAangifteModel().tables[1].columns.last().name, "GebruikersID");
    ASSERT_TRUE(CreateIntrastat(folder.path()).ok());
    EXPECT_EQ(layoutOf(file("Intrastat.mdb")), layoutOfModel(intrastatModel()));
    // A second run changes nothing.
    const Outcome again = CreateIntervat(folder.path());
    // Bringing up a current file must report it neither as created nor as migrated, because both
    // entry points may run again on the same folder.
    EXPECT_TRUE(again.ok() && again.created.isEmpty() && again.migrated.isEmpty());
    EXPECT_TRUE(UpdateIntervat(folder.path()).migrated.isEmpty());
}

TEST_F(SideDatabases, TheFilesRefuseWhatTheirLayoutRefuses)
{
    ASSERT_TRUE(CreateIntervat(folder.path()).ok());
    db::Connection a = open(file("BTWaangifte.mdb"));
    // The first row of a new file gets key 1. The statements below have that 1 written into them
    // as AangeverID, which is why the key is checked before they run.
    a.execute("INSERT INTO Aangever (Naam) VALUES ('Boekhouder')");
    const qint64 aangever = a.lastInsertId();
    // The cases run in order on the same files, and accepted rows stay. "a sound return" has to
    // come before the deletion of its declarant: without a return pointing at it, the declarant
    // could be deleted and nothing would be refused. SQLite ignores the length in a type like
    // VARCHAR(27), so the refusal of 28 characters must come from something added on top of it.
    struct Case {
        const char* what;
        const char* file;
        const char* sql;
        bool refused;
    } cases[] = {
        {"return without BTWnr", "BTWaangifte.mdb", "INSERT INTO BTWaangifte (AangeverID, Jaar) VALUES (1, 2024)", true},
        {"return with an empty BTWnr", "BTWaangifte.mdb", "INSERT INTO BTWaangifte (AangeverID, BTWnr) VALUES (1, '')", true},
        {"return of an unknown declarant", "BTWaangifte.mdb", "INSERT INTO BTWaangifte (AangeverID, BTWnr) VALUES (99, 'BE1')", true},
        {"BTWnr of 28 characters", "BTWaangifte.mdb",
         "INSERT INTO BTWaangifte (AangeverID, BTWnr) VALUES (1, '1234567890123456789012345678')", true},
        {"postcode of five", "BTWaangifte.mdb", "INSERT INTO BTWaangifte (AangeverID, BTWnr, Postnr) VALUES (1, 'BE1', '10000')", true},
        {"a sound return", "BTWaangifte.mdb", "INSERT INTO BTWaangifte (AangeverID, BTWnr, Naam) VALUES (1, 'BE0123456789', '')", false},
        {"deleting the declarant of a return", "BTWaangifte.mdb", "DELETE FROM Aangever", true},
        {"intra detail without Code", "BTWintralisting.mdb", "INSERT INTO BTWintralistingDetail (BTWintralistingID) VALUES (1)", true},
        {"intra detail with an empty Code", "BTWintralisting.mdb",
         "INSERT INTO BTWintralistingDetail (BTWintralistingID, Code) VALUES (1, '')", true},
        {"intra detail with Code LT", "BTWintralisting.mdb",
         "INSERT INTO BTWintralistingDetail (BTWintralistingID, Code) VALUES (1, 'LT')", true},
        {"Intrastat row with only its key", "Intrastat.mdb", "INSERT INTO Aankomst DEFAULT VALUES", false},
        {"Intrastat empty texts", "Intrastat.mdb", "INSERT INTO Verzending (Valuta, BTWnr) VALUES ('', '')", false},
    };
    ASSERT_TRUE(CreateIntrastat(folder.path()).ok());
    EXPECT_EQ(aangever, 1);
    for (const Case& k : cases) {
        // A new connection for each case, so a refused statement leaves no state behind for the
        // next one. Only db::Error counts as a refusal; another exception fails the test.
        db::Connection c = open(file(k.file));
        bool refused = false;
        try {
            c.execute(QString::fromLatin1(k.sql));
        } catch (const db::Error&) {
            refused = true;
        }
        EXPECT_EQ(refused, k.refused) << k.what;
    }
    // Defaults of a new return; a listing takes its details with it, a return touches nothing else.
    db::Recordset rs = a.query("SELECT ClientListingNihil, Kwartaal, Maand, Verwerkt FROM BTWaangifte");
    // Exactly one return was accepted above, so the first row is that one. It named none of these
    // columns, which makes the values read here the defaults.
    ASSERT_FALSE(rs.eof());
    EXPECT_FALSE(rs.value(0).toBool());
    EXPECT_EQ(rs.value(1).toLong(), 0);
    EXPECT_EQ(rs.value(2).toLong(), 0);
    db::Connection l = open(file("BTWlisting.mdb"));
    l.execute("INSERT INTO Aangever (Naam) VALUES ('B')");
    l.execute("INSERT INTO BTWlisting (AangeverID, BTWnr, Jaar) VALUES (1, 'BE1', 2024)");
    l.execute("INSERT INTO BTWlistingDetail (BTWlistingID, BTWnr, Omzet) VALUES (1, 'BE2', 10)");
    // SQLite enforces foreign keys only on connections that switch it on. The detail row
    // disappearing therefore shows both that the relation cascades and that this connection
    // enforces it.
    l.execute("DELETE FROM BTWlisting");
    EXPECT_EQ(l.scalar("SELECT COUNT(*) FROM BTWlistingDetail").toLong(), 0);
    a.execute("DELETE FROM BTWaangifte");
    EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM Aangever").toLong(), 1);
}

// An older "BTWaangifte.mdb": a required BTWnr_aangever, no Comment, no GebruikersID, a
// column "naam" in other capitals; it holds returns.
void writeOldReturns(const QString& path)
{
    // Leaves two returns with keys 1 and 2, alike except for Maand, D54 and Verwerkt. Callers pick
    // a row by its month, 11 or 12. BTWnr may be null in this layout, which one test uses to store
    // a return the model refuses.
    db::Connection c = open(path);
    c.executeScript("CREATE TABLE Aangever (AangeverID INTEGER PRIMARY KEY AUTOINCREMENT, BTWnr_aangever VARCHAR(27) NOT NULL, "
                    "Naam VARCHAR(200));"
                    "CREATE TABLE BTWaangifte (BTWaangifteID INTEGER PRIMARY KEY AUTOINCREMENT, AangeverID INTEGER NOT NULL "
                    "REFERENCES Aangever (AangeverID), BTWnr VARCHAR(27), naam VARCHAR(200), Jaar SMALLINT, Maand SMALLINT, "
                    "D54 DOUBLE, Verwerkt BOOLEAN);"
                    "INSERT INTO Aangever (BTWnr_aangever, Naam) VALUES ('BE0999999999', 'Boekhouder');"
                    "INSERT INTO BTWaangifte (AangeverID, BTWnr, naam, Jaar, Maand, D54, Verwerkt) VALUES (1, 'BE0123456789', 'Klant', 2023, 11, 210.5, -1);"
                    "INSERT INTO BTWaangifte (AangeverID, BTWnr, naam, Jaar, Maand, D54, Verwerkt) VALUES (1, 'BE0123456789', 'Klant', 2023, 12, 99, 0)");
}

TEST_F(SideDatabases, OutdatedFilesAreMigratedKeepingEveryReturn)
{
    writeOldReturns(file("BTWaangifte.mdb"));
    // A listing of a layout without the user column, holding a listing.
    {
        db::Connection l = open(file("BTWlisting.mdb"));
        l.executeScript("CREATE TABLE Aangever (AangeverID INTEGER PRIMARY KEY AUTOINCREMENT, Naam VARCHAR(200));"
                        "CREATE TABLE BTWlisting (BTWlistingID INTEGER PRIMARY KEY AUTOINCREMENT, AangeverID INTEGER NOT NULL, "
                        "BTWnr VARCHAR(27), Jaar INTEGER);"
                        "INSERT INTO Aangever (Naam) VALUES ('B'); INSERT INTO BTWlisting (AangeverID, BTWnr, Jaar) VALUES (1, 'BE1', 2023)");
    }
    const Outcome o = CreateIntervat(folder.path());
    ASSERT_TRUE(o.ok()) << o.message().toStdString();
    // Two files existed in an older layout and count as migrated; the third did not exist and is
    // created, so it is not in this list.
    EXPECT_EQ(o.migrated.size(), 2);
    // The comparison is sensitive to capitals, so it holds only once the old column "naam" is
    // called "Naam".
    EXPECT_EQ(layoutOf(file("BTWaangifte.mdb")), layoutOfModel(btwAangifteModel()));
    EXPECT_EQ(layoutOf(file("BTWlisting.mdb")), layoutOfModel(btwListingModel()));
    db::Connection c = open(file("BTWaangifte.mdb"));
    // Ordering by key puts the return of month 11 first. Its Verwerkt was stored as -1 and must
    // read as true. GebruikersID did not exist before, so it is null, while the equally new
    // ClientListingNihil has its default.
    db::Recordset rs = c.query("SELECT BTWaangifteID, Naam, Maand, D54, Verwerkt, GebruikersID, ClientListingNihil FROM BTWaangifte ORDER BY BTWaangifteID");
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.value(1).toString(), "Klant");
    EXPECT_EQ(rs.value(2).toLong(), 11);
    EXPECT_DOUBLE_EQ(rs.value(3).toDouble(), 210.5);
    EXPECT_TRUE(rs.value(4).toBool());
    EXPECT_TRUE(rs.value(5).isNull());
    EXPECT_FALSE(rs.value(6).toBool());
    // BTWnr_aangever is optional now; the key counter goes on after the kept rows.
    c.execute("INSERT INTO Aangever (Naam) VALUES ('Tweede')");
    c.execute("INSERT INTO BTWaangifte (AangeverID, BTWnr) VALUES (2, 'BE2')");
    // Keys 1 and 2 belong to the kept returns, so the next is 3. A rebuilt table that renumbered
    // its rows or lost them would give another number here.
    EXPECT_EQ(c.lastInsertId(), 3);
    EXPECT_EQ(open(file("BTWlisting.mdb")).scalar("SELECT COUNT(*) FROM BTWlisting").toLong(), 1);
    EXPECT_TRUE(CreateIntervat(folder.path()).migrated.isEmpty());
}

TEST_F(SideDatabases, AFileThatCannotBeMigratedStaysAsItWasAndIsNamed)
{
    // A stored return without a VAT number cannot enter the current layout.
    writeOldReturns(file("BTWaangifte.mdb"));
    // Only the second return loses its number, so one row that fits and one that does not stand in
    // the same file. A migration that kept the first and dropped the second would show in the
    // bytes compared below.
    open(file("BTWaangifte.mdb")).execute("UPDATE BTWaangifte SET BTWnr = NULL WHERE Maand = 12");
    QFile junk(file("BTWlisting.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // SQLite's file header takes 100 bytes. A text longer than that fills it, so the file is
    // judged by its content and not by being short.
    junk.write("dit is geen database, maar een tekst van meer dan honderd tekens lang om zeker te zijn dat sqlite ze leest....");
    // QFile buffers its writes. Without the close the text might not be on disk yet when
    // CreateIntervat looks at the file.
    junk.close();
    // Read after the last change to the file and before the run. The lambda's QFile closes when it
    // returns, so no handle stays open during the migration attempt.
    const QByteArray before = [&] { QFile f(file("BTWaangifte.mdb")); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    const Outcome o = CreateIntervat(folder.path());
    ASSERT_EQ(o.problems.size(), 2);
    EXPECT_TRUE(o.message().contains("BTWaangifte.mdb")) << o.message().toStdString();
    EXPECT_TRUE(o.message().contains("BTWlisting.mdb"));
    QFile after(file("BTWaangifte.mdb"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    // The third file is made all the same.
    EXPECT_TRUE(QFileInfo::exists(file("BTWintralisting.mdb")));
}

TEST_F(SideDatabases, HalfMadeFileIsCompletedAndAMissingFolderIsNamed)
{
    {
        db::Connection c = open(file("BTWintralisting.mdb"));
        // Only the first table is there, as if the making stopped after it. The remaining tables
        // and the relations have to be added to a file that already exists.
        c.executeScript("CREATE TABLE Aangever (AangeverID INTEGER PRIMARY KEY AUTOINCREMENT, Naam VARCHAR(200))");
    }
    // SQLite accepts a file of zero bytes as an empty database, so this one is to be filled and
    // not refused. The temporary QFile closes at the end of the statement.
    QFile(file("Intrastat.mdb")).open(QIODevice::WriteOnly);   // an empty file
    ASSERT_TRUE(CreateIntervat(folder.path()).ok());
    ASSERT_TRUE(CreateIntrastat(folder.path()).ok());
    EXPECT_EQ(layoutOf(file("BTWintralisting.mdb")), layoutOfModel(btwIntralistingModel()));
    EXPECT_EQ(layoutOf(file("Intrastat.mdb")), layoutOfModel(intrastatModel()));
    // A folder that does not exist gives one problem for each of the three files: the first
    // failure does not end the run.
    const Outcome none = CreateIntervat(folder.file("bestaat/niet"));
    EXPECT_EQ(none.problems.size(), 3);
    // An empty folder name must be reported as a problem too, and not lead to a file in the
    // current directory passing as the dossier's.
    EXPECT_EQ(CreateIntrastat(QString()).problems.size(), 1);
}

TEST_F(SideDatabases, TheDossierFolderOfEachKindOfDossier)
{
    core::g.gstrPath = QStringLiteral("/data");
    core::g.gstrDossierMap.clear();
    EXPECT_EQ(DossierFolder(), "/data");
    // The dossier's part may come with a leading separator or without one. Both "/data" plus
    // separator plus "Dossier2" and the bare "Dossier2" have to end in the same folder, with a
    // single separator between the parts.
    core::g.gstrDossierMap = core::PathSep() + QStringLiteral("Dossier2");
    EXPECT_EQ(DossierFolder(), "/data" + core::PathSep() + "Dossier2");
    core::g.gstrDossierMap = QStringLiteral("Dossier2");     // a server dossier's form
    EXPECT_EQ(DossierFolder(), "/data" + core::PathSep() + "Dossier2");
}

} // namespace

#include "schema/upgrade/Steps.h"
#include "tests/support/DossierFixture.h"

namespace {

TEST_F(SideDatabases, UpgradeStepsBringTheFilesOfAFileDossier)
{
    // Made inside the test body, so after SetUp has reset the globals; the reset cannot undo what
    // this fixture prepares.
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    const upgrade::RunResult r = upgrade::runSteps(c, 54, 56);
    // first() may not be called on an empty list, hence the check before the message is built.
    EXPECT_TRUE(r.ok()) << (r.failures.isEmpty() ? "" : r.failures.first().message.toStdString());
    for (const char* f : {"BTWaangifte.mdb", "BTWlisting.mdb", "BTWintralisting.mdb", "Intrastat.mdb"})
        EXPECT_TRUE(QFileInfo::exists(d.file(QString::fromLatin1(f)))) << f;
}

} // namespace

namespace {

QByteArray bytesOf(const QString& path)
{
    // A file that cannot be read gives an empty array. Compared with earlier content, a file that
    // has disappeared therefore counts as changed.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What stands at a side database's name is opened only when it is the plain file of one name
// the program made: a link there (to another dossier's database or to a file elsewhere), a hard
// link to a dossier's database, a pipe, and a file with views or triggers of its own are each
// refused and named, and what they lead to stays byte for byte as it was.
TEST_F(SideDatabases, OnlyAPlainFileOfItsOwnIsOpenedAtASideDatabasesName)
{
    // A second folder, apart from the one where each case makes its databases. What the links lead
    // to stays here for the whole test, so one comparison at the end covers all cases.
    testsupport::TempFolder other;
    const QString dossierDb = other.file(QStringLiteral("Velora.mdb")), plain = other.file(QStringLiteral("kopie.db"));
    open(dossierDb).executeScript("CREATE TABLE Dossier (DossierID INTEGER PRIMARY KEY, Dossiernaam TEXT);"
                                  "INSERT INTO Dossier (Dossiernaam) VALUES ('Bakkerij Peeters')");
    open(plain).executeScript("CREATE TABLE Notities (Tekst TEXT); INSERT INTO Notities VALUES ('van elders')");
    ASSERT_TRUE(CreateIntervat(other.path()).ok());         // stores elsewhere, to be crafted
    const QString viewStore = other.file(QStringLiteral("BTWlisting.mdb")), triggerStore = other.file(QStringLiteral("BTWaangifte.mdb"));
    // The recursion has no end condition, so reading this view would never finish. The refusal has
    // to come from the view's presence in the schema, without querying it.
    open(viewStore).executeScript("CREATE VIEW Eindeloos AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
                                  "SELECT n FROM r");
    // An update of a single return would empty the whole table. Work on the rows of such a file
    // could lose them, so the trigger must be noticed before anything is written.
    open(triggerStore).executeScript("CREATE TRIGGER Leegmaken AFTER UPDATE ON BTWaangifte BEGIN DELETE FROM BTWaangifte; END");
    // Gone on purpose: its absence at the end of the test shows that no run made a side database
    // in the folder the links lead to.
    QFile::remove(other.file(QStringLiteral("BTWintralisting.mdb")));
    const QStringList watched{dossierDb, plain, viewStore, triggerStore};
    // Taken after the view and the trigger were added, so the crafted state is the one that must
    // survive.
    QVector<QByteArray> before;
    for (const QString& w : watched)
        before << bytesOf(w);

    // One thing to find at a database's name. "make" puts it at the path it gets, and "says" is a
    // part of the error text that has to come back, so a refusal for another reason does not pass.
    struct Case {
        const char* what;
        std::function<void(const QString& at)> make;
        const char* says;
        const char* beside = "";            // made at the name with this ending, beside a sound file
    };
    // A hard link shares the file's inode, so it looks like a regular file and only its link
    // count, now 2, tells. A copy has an inode of its own and count 1, so it can be refused only
    // by its content. Opening a pipe can block until the other end is opened, so it has to be
    // recognised by its kind. The last three use the endings of the files SQLite itself opens
    // beside a database.
    const Case cases[] = {
        {"a link to another dossier's database", [&](const QString& at) { QFile::link(dossierDb, at); }, "koppeling"},
        {"a link to a plain file elsewhere", [&](const QString& at) { QFile::link(plain, at); }, "koppeling"},
        {"a hard link to another dossier's database",
         [&](const QString& at) { ::link(QFile::encodeName(dossierDb).constData(), QFile::encodeName(at).constData()); },
         "meer dan één naam"},
        {"a pipe", [&](const QString& at) { ::mkfifo(QFile::encodeName(at).constData(), 0600); }, "geen gewoon bestand"},
        {"a copy with an endless view", [&](const QString& at) { QFile::copy(viewStore, at); }, "view Eindeloos"},
        {"a copy with a trigger", [&](const QString& at) { QFile::copy(triggerStore, at); }, "trigger Leegmaken"},
        {"a copy of a dossier's database", [&](const QString& at) { QFile::copy(dossierDb, at); }, "databank van een dossier"},
        {"a hard link to another dossier's database as its journal",
         [&](const QString& at) { ::link(QFile::encodeName(dossierDb).constData(), QFile::encodeName(at).constData()); },
         "meer dan één naam", "-journal"},
        {"a link to a plain file as its write-ahead log", [&](const QString& at) { QFile::link(plain, at); }, "koppeling", "-wal"},
        {"a pipe as its shared memory", [&](const QString& at) { ::mkfifo(QFile::encodeName(at).constData(), 0600); },
         "geen gewoon bestand", "-shm"},
    };
    for (const Case& k : cases) {
        // Ten kinds at four names make forty runs, each in a new folder.
        for (const FileModel* m : {&btwListingModel(), &btwAangifteModel(), &btwIntralistingModel(), &intrastatModel()}) {
            SCOPED_TRACE(std::string(k.what) + " at " + m->fileName.toStdString());
            testsupport::TempFolder data;
            const QString at = data.file(m->fileName), beside = QString::fromLatin1(k.beside);
            if (!beside.isEmpty()) {
                // The database itself is made first and is sound. The one problem reported
                // afterwards can then only come from the file beside it.
                Outcome made;
                Ensure(at, *m, made);
                ASSERT_TRUE(made.ok()) << made.message().toStdString();
            }
            k.make(at + beside);
            // The comparison of addresses relies on each model function returning the same object
            // at every call. CreateIntervat brings up three files, yet only one problem is
            // allowed, so the two others must still succeed.
            const Outcome o = m == &intrastatModel() ? CreateIntrastat(data.path()) : CreateIntervat(data.path());
            ASSERT_EQ(o.problems.size(), 1) << o.message().toStdString();
            EXPECT_EQ(o.problems[0].file, at);
            // fromUtf8 is needed for the accents in "één"; read as Latin-1 the text would never
            // match.
            EXPECT_TRUE(o.problems[0].error.contains(QString::fromUtf8(k.says))) << o.problems[0].error.toStdString();
            // The problem's file is the database, but its error names the culprit: for the journal
            // case at the listing that is "BTWlisting.mdb-journal".
            EXPECT_TRUE(o.problems[0].error.contains(m->fileName + beside)) << o.problems[0].error.toStdString();
        }
    }
    for (int i = 0; i < watched.size(); ++i)
        EXPECT_EQ(bytesOf(watched[i]), before[i]) << watched[i].toStdString();
    EXPECT_FALSE(QFileInfo::exists(other.file(QStringLiteral("BTWintralisting.mdb"))));
}

// A hard link or a symbolic link that another process keeps putting at a side database's name
// and taking away again.
class Intruder {
public:
    Intruder(const QString& at, const QString& target, bool hard)
        : at_(QFile::encodeName(at)), target_(QFile::encodeName(target)), hard_(hard)
    {
        // The inode is stored before the thread starts, because the thread compares against it.
        // stat follows links and so gives the target's own number, which a hard link to it shares.
        struct stat st {};
        ::stat(target_.constData(), &st);
        ino_ = st.st_ino;
        thread_ = std::thread([this] {
            while (!stop_) {
                // Both calls fail when the name is already taken, so the thread never replaces a
                // file that was made there; it tries again until the name is free or it is told to
                // stop.
                if ((hard_ ? ::link(target_.constData(), at_.constData()) : ::symlink(target_.constData(), at_.constData())) != 0)
                    continue;
                // Leaves the link in place for a moment so the other thread can meet it. spin_ is
                // volatile to keep the loop from being optimised away.
                for (int i = 0; i < 200; ++i)
                    spin_ = i;
                // Only its own link goes again.
                struct stat now {};
                // lstat looks at the name itself and not at what it leads to. A made file has
                // another inode and is no symbolic link, so it is left alone.
                if (::lstat(at_.constData(), &now) == 0 && (hard_ ? now.st_ino == ino_ : S_ISLNK(now.st_mode)))
                    ::unlink(at_.constData());
            }
        });
    }
    ~Intruder()
    {
        // Stop first, then join: destroying a thread that is still joinable ends the program.
        // After the join nothing else puts links here, so the last look below leaves none of its
        // own behind.
        stop_ = true;
        thread_.join();
        struct stat now {};
        if (::lstat(at_.constData(), &now) == 0 && (hard_ ? now.st_ino == ino_ : S_ISLNK(now.st_mode)))
            ::unlink(at_.constData());
    }

private:
    QByteArray at_, target_;
    bool hard_;
    ino_t ino_ = 0;
    // Written by the destructor and read by the thread, hence atomic.
    std::atomic<bool> stop_{false};
    volatile int spin_ = 0;
    // Started in the constructor's body, when the other members already have their values.
    std::thread thread_;
};

// What a link put at a side database's name may lead to: another dossier's database, another
// dossier's Intrastat file and a plain file.
struct Victims {
    testsupport::TempFolder other;
    // Must be declared after "other", since members are initialised in order of declaration and
    // these paths come from that folder. Other code picks a file by its index: 0 the dossier's
    // database, 1 the Intrastat file, 2 the text.
    const QStringList files{other.file(QStringLiteral("Velora.mdb")), other.file(QStringLiteral("Intrastat.mdb")),
                            other.file(QStringLiteral("notities.txt"))};
    QVector<QByteArray> before;
    Victims()
    {
        open(files[0]).executeScript("CREATE TABLE Dossier (DossierID INTEGER PRIMARY KEY, Dossiernaam TEXT);"
                                     "INSERT INTO Dossier (Dossiernaam) VALUES ('Bakkerij Peeters')");
        // A sound Intrastat file with a row in it: content alone would not get it refused, so only
        // the link itself can. EXPECT is used because ASSERT returns and cannot stand in a
        // constructor.
        EXPECT_TRUE(CreateIntrastat(other.path()).ok());
        open(files[1]).execute("INSERT INTO Aankomst (Valuta, Goederencode) VALUES ('EUR', '84713000')");
        QFile f(files[2]);
        f.open(QIODevice::WriteOnly);
        f.write("de notities van een ander, niet te overschrijven\n");
        // Closed before the bytes are read below, or the buffered text could be missing from the
        // copy.
        f.close();
        for (const QString& v : files)
            before << bytesOf(v);
    }
    std::string changed() const
    {
        // Names the first file that differs; an empty result means all are as they were. The name
        // then shows in the failure message of the caller.
        for (int i = 0; i < files.size(); ++i)
            if (bytesOf(files[i]) != before[i])
                return files[i].toStdString() + " changed";
        return {};
    }
};

// While a side database is made, what appears at its name is never written through: the made
// file takes the name only where nothing stands, a link met there is refused and named, and
// what the link leads to stays byte for byte as it was. Nothing made is left beside the name.
TEST_F(SideDatabases, WhatAppearsAtTheNameWhileAFileIsMadeIsNeverWrittenThrough)
{
    Victims v;
    const struct {
        const char* what;
        bool hard;
        int victim;
    } kinds[] = {{"a hard link to another dossier's database", true, 0},
                 {"a hard link to another dossier's Intrastat file", true, 1},
                 {"a link to another dossier's Intrastat file", false, 1},
                 {"a link to a plain file", false, 2}};
    int refused = 0, made = 0;
    for (const auto& k : kinds) {
        for (const FileModel* m : {&btwAangifteModel(), &btwListingModel(), &btwIntralistingModel(), &intrastatModel()}) {
            // What happens depends on how the two threads interleave, so each pair gets eight
            // rounds: 4 kinds, 4 names and 8 rounds make 128 runs.
            for (int round = 0; round < 8; ++round) {
                SCOPED_TRACE(std::string(k.what) + " at " + m->fileName.toStdString() + ", round " + std::to_string(round));
                testsupport::TempFolder data;
                const QString at = data.file(m->fileName);
                Outcome o;
                {
                    // The intruder lives only in this block. Its destructor has joined the thread
                    // before the checks below, so the name no longer changes while it is examined.
                    Intruder in(at, v.files[k.victim], k.hard);
                    o = m == &intrastatModel() ? CreateIntrastat(data.path()) : CreateIntervat(data.path());
                }
                ASSERT_EQ(v.changed(), "");
                // Problems are allowed here, but only at the contested name: the other files of
                // the same run have no link in their way.
                for (const Problem& p : o.problems) {
                    EXPECT_EQ(p.file, at) << p.error.toStdString();
                    EXPECT_TRUE(p.error.contains(m->fileName)) << p.error.toStdString();
                }
                if (o.problems.isEmpty()) {
                    struct stat st {};
                    ASSERT_EQ(::lstat(QFile::encodeName(at).constData(), &st), 0);
                    // Success must mean a file of its own: lstat would show a symbolic link as
                    // such, and a second name would raise the link count to 2.
                    EXPECT_TRUE(S_ISREG(st.st_mode) && st.st_nlink == 1);
                    EXPECT_EQ(Difference(at, *m), "");
                    ++made;
                } else {
                    ++refused;
                }
                // Hidden and System are needed to see names that begin with a dot and entries that
                // are not ordinary files. A leftover from the making would show as such a name or
                // as a journal.
                const QStringList left = QDir(data.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
                for (const QString& f : left)
                    EXPECT_FALSE(f.startsWith(QLatin1Char('.')) || f.endsWith(QLatin1String("-journal"))) << f.toStdString();
            }
        }
    }
    // The links did meet the making.
    EXPECT_GT(refused, 0);
    // Both outcomes must occur. With no refusal the links never met the making, and with no
    // success nothing would show that a file can still be made under this pressure.
    EXPECT_GT(made, 0);
}

// The file SQLite opens is the one judged: a hard link put at the name between the look at the
// name and the open is refused, and the database it leads to is not touched.
TEST_F(SideDatabases, AHardLinkSwappedInAsASideDatabaseOpensIsRefused)
{
    Victims v;
    const QString at = file("Intrastat.mdb");
    const std::string atName = at.toStdString();
    int refused = 0;
    {
        Intruder in(at, v.files[1], true);
        for (int i = 0; i < 150; ++i) {
            try {
                db::Connection c(core::SideConnectionString(at));
                // The write is what would give a wrong open away: if the connection reached the
                // linked file, the new table would change its bytes.
                c.execute("CREATE TABLE IF NOT EXISTS Proef (Nr INTEGER)");
            } catch (const db::Error& e) {
                EXPECT_TRUE(e.description().contains(QStringLiteral("Intrastat.mdb"))) << e.description().toStdString();
                ++refused;
            }
            // A file the open made goes again; the link stays the intruder's.
            struct stat st {};
            // A file made by the open has one name, while the linked database has at least two as
            // long as the link stands. Removing the former frees the name, because link() fails on
            // a name that exists and the intruder would be shut out of the following turns.
            if (::lstat(atName.c_str(), &st) == 0 && st.st_nlink == 1)
                ::unlink(atName.c_str());
        }
    }
    EXPECT_EQ(v.changed(), "");
    EXPECT_GT(refused, 0);
}

// A data folder reached through a link (or below a folder that is one) makes and opens its side
// databases; a link at a side database's own name is still refused, and said to be that.
TEST_F(SideDatabases, ADataFolderReachedThroughALinkMakesAndOpensItsSideDatabases)
{
    // "gekoppeld" leads to "echt", and "D2" inside it to "Dossier2". The path gekoppeld/D2
    // therefore passes two links before it reaches the dossier's folder.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("echt/Dossier2")));
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("echt")), folder.file(QStringLiteral("gekoppeld"))));
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("echt/Dossier2")), folder.file(QStringLiteral("echt/D2"))));
    const QString data = folder.file(QStringLiteral("gekoppeld")), dossier = folder.file(QStringLiteral("gekoppeld/D2"));
    const Outcome vat = CreateIntervat(data), intrastat = CreateIntrastat(dossier);
    ASSERT_TRUE(vat.ok()) << vat.message().toStdString();
    ASSERT_TRUE(intrastat.ok()) << intrastat.message().toStdString();
    EXPECT_EQ(vat.created.size(), 3);
    // Checked along the real path, which shows that the files ended up in the folder behind the
    // link.
    for (const FileModel* m : intervatModels())
        EXPECT_EQ(Difference(folder.file(QStringLiteral("echt/") + m->fileName), *m), "") << m->fileName.toStdString();
    EXPECT_EQ(Difference(folder.file(QStringLiteral("echt/Dossier2/Intrastat.mdb")), intrastatModel()), "");
    {
        db::Connection c(core::SideConnectionString(data + QStringLiteral("/BTWlisting.mdb")));
        c.execute("INSERT INTO Aangever (Naam) VALUES ('Boekhouder')");
        db::Connection i(core::SideConnectionString(dossier + QStringLiteral("/Intrastat.mdb")));
        i.execute("INSERT INTO Aankomst (Valuta) VALUES ('EUR')");
    }
    // The row was written through the linked path and is read through the real one, so both lead
    // to the same file.
    EXPECT_EQ(open(folder.file(QStringLiteral("echt/BTWlisting.mdb"))).scalar("SELECT COUNT(*) FROM Aangever").toLong(), 1);
    EXPECT_TRUE(CreateIntervat(data).created.isEmpty());

    // This name is free in the data folder, since the dossier's Intrastat file stands one level
    // deeper in Dossier2. The target is a sound side database, so the link is the only ground for
    // refusal.
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("echt/BTWlisting.mdb")), folder.file(QStringLiteral("echt/Intrastat.mdb"))));
    try {
        db::Connection c(core::SideConnectionString(data + QStringLiteral("/Intrastat.mdb")));
        ADD_FAILURE() << "opened through a link at its name";
    } catch (const db::Error& e) {
        // The two texts together show that the refusal is about the file's own name. The path also
        // passes through the linked folder, which on its own was accepted above.
        EXPECT_TRUE(e.description().contains(QStringLiteral("Intrastat.mdb is een koppeling"))) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QStringLiteral("op haar eigen naam"))) << e.description().toStdString();
    }
}

} // namespace
