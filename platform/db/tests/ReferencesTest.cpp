// A write an enforced relation refuses, said in the rule's words on both engines: what a save
// named that is gone, what names the row a delete would remove, read from the statement on a
// file dossier and from the relation's name on the server.
#include "platform/db/Connection.h"
#include "platform/db/References.h"
#include "tests/support/Engines.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

VELORA_ON_BOTH_ENGINES();

namespace {

// The answer for a table that testNames() does not know. The texts then fall back on the table's
// own name, as the Artikels cases below expect.
const db::RowName kNone{};

// Stands in for the program's own list of row names. The flag beside the noun picks the article:
// true gives "Het magazijn", false gives "De klant". Artikels and Vertegenwoordigers are left out
// on purpose of the cases that expect "Een gegeven uit de tabel ...", so adding them here breaks
// those cases.
db::RowName testNames(const QString& table)
{
    // The name is folded first because it arrives in different cases: as declared on a file
    // dossier ("Artikels"), in lower case from the server ("artikels"), and in capitals from
    // TheDutchTexts ("MAGAZIJNEN").
    const QString t = table.toLower();
    if (t == QLatin1String("klanten"))
        return {QStringLiteral("klant"), false};
    if (t == QLatin1String("kostenplaatsen"))
        return {QStringLiteral("kostenplaats"), false};
    if (t == QLatin1String("lijnen"))
        return {QStringLiteral("lijn"), false};
    if (t == QLatin1String("magazijnen"))
        return {QStringLiteral("magazijn"), true};
    return kNone;
}

// The tail shared by each refusal of a save. It starts with a space because it is glued straight
// onto the noun phrase: "De klant" + kGone.
const QString kGone = QStringLiteral(" werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen.");

// Gives each test a new small dossier on the engine under test, with one line that refers to a row
// in each of three other tables. That one line makes the deletes refusable, and the low key
// numbers leave 5 to 9 free as keys that do not exist.
class References : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The row names are set for the whole process, not for one connection, so TearDown() has
        // to take them away again before another fixture runs.
        db::setRowNames(testNames);
        server = testsupport::onServer();
        cs = server ? testsupport::pgFreshDatabase(QStringLiteral("refs"))
                    : QStringLiteral("PROVIDER=SQLite; Data Source=%1;").arg(folder.file(QStringLiteral("refs.mdb")));
        c.open(cs);
        // The only difference between the two schemas is how a key numbers itself. The arg() below
        // puts this text at each %1 of the script, so one script serves both engines.
        const QString key = server ? QStringLiteral("SERIAL PRIMARY KEY") : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        // Each constraint is named after the table it points to followed by Lijnen, and the
        // expected server sources carry those names in lower case, as PostgreSQL folds unquoted
        // names. The keys count from 1: Alfa is klant 1, Bravo is klant 2, and the single line
        // refers to klant 1, kostenplaats 1 and artikel 1.
        c.executeScript(QStringLiteral("CREATE TABLE Klanten (KlantenID %1, Naam TEXT);"
                                       "CREATE TABLE Kostenplaatsen (KostenplaatsenID %1, Code TEXT);"
                                       "CREATE TABLE Artikels (ArtikelsID %1, Code TEXT);"
                                       "CREATE TABLE Lijnen (LijnenID %1, "
                                       "KlantenID INTEGER CONSTRAINT KlantenLijnen REFERENCES Klanten (KlantenID), "
                                       "KostenplaatsenID INTEGER CONSTRAINT KostenplaatsenLijnen REFERENCES Kostenplaatsen (KostenplaatsenID), "
                                       "ArtikelsID INTEGER CONSTRAINT ArtikelsLijnen REFERENCES Artikels (ArtikelsID), "
                                       "Bedrag DOUBLE PRECISION);"
                                       "INSERT INTO Klanten (Naam) VALUES ('Alfa');"
                                       "INSERT INTO Klanten (Naam) VALUES ('Bravo');"
                                       "INSERT INTO Kostenplaatsen (Code) VALUES ('KP1');"
                                       "INSERT INTO Artikels (Code) VALUES ('A1');"
                                       "INSERT INTO Lijnen (KlantenID, KostenplaatsenID, ArtikelsID, Bedrag) VALUES (1, 1, 1, 10);")
                            .arg(key));
    }
    void TearDown() override { db::setRowNames({}); }

    // A fingerprint of the data in one text: the counts of Klanten, Kostenplaatsen and Lijnen,
    // then the sum of Bedrag. After SetUp() the counts are 2/1/1 and the sum is 10. The sum is
    // there to catch an update that went through, which no count would show.
    QString rows()
    {
        return c.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Klanten) || '/' || (SELECT COUNT(*) FROM Kostenplaatsen) || '/' "
                                       "|| (SELECT COUNT(*) FROM Lijnen) || '/' || (SELECT SUM(Bedrag) FROM Lijnen)"))
            .toString();
    }

    // Runs a write that must fail and hands back its error for inspection. When nothing is thrown
    // it records a failure and returns an error with number 0 and no text, so the caller's
    // comparisons still run. An exception of another type is not caught and ends the test.
    db::Error refusal(const std::function<void()>& write)
    {
        try {
            write();
        } catch (const db::Error& e) {
            return e;
        }
        ADD_FAILURE() << "stored";
        return db::Error(0, {});
    }

    testsupport::TempFolder folder;
    bool server = false;
    QString cs;
    db::Connection c;
};

// Each form of write a relation refuses: its number, its words and what its source names.
TEST_F(References, EachFormOfWriteIsRefusedInTheRulesWords)
{
    // One refused write with what is expected of it. The number and the words hold for both
    // engines, but the source differs: the file dossier gives table, column and value, the server
    // gives the name of the relation.
    struct Case {
        const char* what;
        QString sql;
        db::Params params;
        bool returning;
        int number;
        QString text;
        QString fileSource, serverSource;
    };
    const QString inUse = QStringLiteral("In gebruik: kan niet verwijderd worden");
    // Each save has one key that does not exist, so the words can name only that one. In the first
    // case klant 2 exists and kostenplaats 7 does not, so 7 is reported. The cases with bound
    // values also check which value belongs to which column: in the update with {3.0, 8, 1} the
    // second mark is KlantenID, hence 8, and the mark inside 'a, ?' is text and takes no value, so
    // there 8 is the first one bound.
    const Case cases[] = {
        {"insert with bound values", "INSERT INTO Lijnen (KlantenID, KostenplaatsenID, Bedrag) VALUES (?, ?, ?)", {2, 7, 2.5}, false,
         db::err::RowNotFound, "De kostenplaats" + kGone, "SQLite 787 Lijnen.KostenplaatsenID=7", "PostgreSQL 23503 kostenplaatsenlijnen"},
        {"insert with literals", "INSERT INTO Lijnen (\"klantenid\", Bedrag) VALUES (9, 1.5)", {}, false, db::err::RowNotFound,
         "De klant" + kGone, "SQLite 787 Lijnen.KlantenID=9", "PostgreSQL 23503 klantenlijnen"},
        {"update, the key bound after the values", "UPDATE Lijnen SET Bedrag = ?, KlantenID = ? WHERE LijnenID = ?", {3.0, 8, 1},
         false, db::err::RowNotFound, "De klant" + kGone, "SQLite 787 Lijnen.KlantenID=8", "PostgreSQL 23503 klantenlijnen"},
        {"a quoted comma and mark before the key", "UPDATE Lijnen SET Bedrag = length('a, ?'), KlantenID = ? WHERE LijnenID = ?",
         {8, 1}, false, db::err::RowNotFound, "De klant" + kGone, "SQLite 787 Lijnen.KlantenID=8", "PostgreSQL 23503 klantenlijnen"},
        {"insert returning its key", "INSERT INTO Lijnen (KostenplaatsenID, Bedrag) VALUES (?, COALESCE(?, 0))", {6, 4.0}, true,
         db::err::RowNotFound, "De kostenplaats" + kGone, "SQLite 787 Lijnen.KostenplaatsenID=6",
         "PostgreSQL 23503 kostenplaatsenlijnen"},
        {"a table the program names no row of", "INSERT INTO Lijnen (ArtikelsID) VALUES (?)", {5}, false, db::err::RowNotFound,
         QStringLiteral("Een gegeven uit de tabel %1").arg(server ? "artikels" : "Artikels") + kGone, "SQLite 787 Lijnen.ArtikelsID=5",
         "PostgreSQL 23503 artikelslijnen"},
        {"delete by key", "DELETE FROM Klanten WHERE KlantenID = ?", {1}, false, db::err::Constraint,
         inUse + " (een lijn verwijst ernaar)", "SQLite 787 Lijnen", "PostgreSQL 23503 klantenlijnen"},
        {"delete by another column", "DELETE FROM Kostenplaatsen WHERE Code = ? AND KostenplaatsenID > ?", {"KP1", 0}, false,
         db::err::Constraint, inUse + " (een lijn verwijst ernaar)", "SQLite 787 Lijnen", "PostgreSQL 23503 kostenplaatsenlijnen"},
        {"delete of every row", "DELETE FROM Klanten", {}, false, db::err::Constraint, inUse + " (een lijn verwijst ernaar)",
         "SQLite 787 Lijnen", "PostgreSQL 23503 klantenlijnen"},
        // The statement names no column a file dossier could look at; the server still knows the relation.
        {"insert of a select", "INSERT INTO Lijnen (KlantenID, Bedrag) SELECT 5, 1.0", {}, false, db::err::RowNotFound,
         (server ? "De klant" : "Een gegeven waarnaar dit verwijst") + kGone, "SQLite 787", "PostgreSQL 23503 klantenlijnen"},
    };
    // Taken once, before the loop: since no case may store anything, the same fingerprint has to
    // hold after each of them, and a leak in one case shows under that case's trace.
    const QString before = rows();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const db::Error e = refusal([&] {
            // A write that returns its key goes through another method of the connection, which
            // has to translate a refusal in the same way as execute() does.
            if (k.returning)
                c.insertReturningKey(k.sql, k.params, QStringLiteral("LijnenID"));
            else
                c.execute(k.sql, k.params);
        });
        EXPECT_EQ(e.number(), k.number);
        EXPECT_EQ(e.description().toStdString(), k.text.toStdString());
        EXPECT_EQ(e.source().toStdString(), (server ? k.serverSource : k.fileSource).toStdString());
        EXPECT_EQ(rows().toStdString(), before.toStdString());
    }
    // Inside a transaction the refusal leaves what was written before it to the caller.
    c.beginTrans();
    // An accepted change before the refused delete, in the same transaction. The sum goes from 10
    // to 11, and the rollback below must bring back the 10 for the last comparison to hold.
    c.execute(QStringLiteral("UPDATE Lijnen SET Bedrag = 11"));
    EXPECT_EQ(refusal([&] { c.execute(QStringLiteral("DELETE FROM Klanten WHERE KlantenID = 1")); }).description().toStdString(),
              (inUse + " (een lijn verwijst ernaar)").toStdString());
    c.rollbackTrans();
    EXPECT_EQ(rows(), before);
}

// The server knows a relation by its name: one made after this connection read the catalogue
// is named once the catalogue is read again (at once outside a transaction; inside one, from the
// next one on), and a server speaking another language is understood alike.
VELORA_ONLY_ON_SERVER(References, ARelationMadeLaterAndAServerInAnotherLanguage);
// The order of the steps matters: the catalogue has to be read before the other process adds a
// relation, or there would be nothing outdated to test. The change of language comes last because
// it can skip the rest of the test when the locale is missing.
TEST_F(References, ARelationMadeLaterAndAServerInAnotherLanguage)
{
    // Made by another workstation's update: a process of its own.
    auto elsewhere = [&](const QString& ddl) {
        // The child opens its own connection and never touches c, whose socket it shares with the
        // parent. It leaves through _exit(), so that the test program's exit handlers and the
        // fixture's destructors do not run a second time in the child. Its exit status, 0 or 1, is
        // all it reports back.
        const pid_t child = fork();
        if (child == 0) {
            try {
                db::Connection other(cs);
                other.executeScript(ddl);
            } catch (...) {
                _exit(1);
            }
            _exit(0);
        }
        int status = 0;
        // Waiting here guarantees that the new table and column exist before the parent's next
        // statement. The assertion leaves only the lambda: a failed script marks the test as
        // failed, but the steps after it still run.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    };
    // The catalogue read by this connection's first transaction.
    c.beginTrans();
    c.rollbackTrans();
    // The existing line gets no value in the new column, so the constraint can be added without a
    // magazijn to refer to. Magazijnen stays empty, which makes any number a missing key.
    elsewhere(QStringLiteral("CREATE TABLE Magazijnen (MagazijnenID SERIAL PRIMARY KEY);"
                             "ALTER TABLE Lijnen ADD COLUMN MagazijnenID integer CONSTRAINT MagazijnenLijnen "
                             "REFERENCES Magazijnen (MagazijnenID);"));
    const QString insert = QStringLiteral("INSERT INTO Lijnen (MagazijnenID) VALUES (?)");
    // The first transaction still works with the outdated catalogue and can only give the general
    // words. The same insert in the second one must name the magazijn.
    c.beginTrans();
    EXPECT_EQ(refusal([&] { c.execute(insert, {3}); }).description().toStdString(),
              ("Een gegeven waarnaar dit verwijst" + kGone).toStdString());
    c.rollbackTrans();
    c.beginTrans();
    EXPECT_EQ(refusal([&] { c.execute(insert, {3}); }).description().toStdString(), ("Het magazijn" + kGone).toStdString());
    c.rollbackTrans();

    elsewhere(QStringLiteral("CREATE TABLE Vertegenwoordigers (VertegenwoordigersID SERIAL PRIMARY KEY);"
                             "ALTER TABLE Lijnen ADD COLUMN VertegenwoordigersID integer CONSTRAINT "
                             "VertegenwoordigersLijnen REFERENCES Vertegenwoordigers (VertegenwoordigersID);"));
    // No transaction is open here, so this first refusal must already know the new relation. The
    // program has no noun for the table, so the words use its name, in lower case as the server
    // keeps it.
    const db::Error later = refusal([&] { c.execute(QStringLiteral("INSERT INTO Lijnen (VertegenwoordigersID) VALUES (2)")); });
    EXPECT_EQ(later.description().toStdString(), ("Een gegeven uit de tabel vertegenwoordigers" + kGone).toStdString());
    EXPECT_EQ(later.source().toStdString(), "PostgreSQL 23503 vertegenwoordigerslijnen");

    try {
        // From here the server's messages are French. The refusals must keep the same words, which
        // they can only do when they rest on the code and the relation's name and not on the
        // message.
        c.execute(QStringLiteral("SET lc_messages = 'fr_BE.UTF-8'"));
    } catch (const db::Error&) {
        GTEST_SKIP() << "the server knows no locale fr_BE.UTF-8";
    }
    const db::Error french = refusal([&] { c.execute(QStringLiteral("DELETE FROM Kostenplaatsen")); });
    EXPECT_EQ(french.description().toStdString(), "In gebruik: kan niet verwijderd worden (een lijn verwijst ernaar)");
    EXPECT_EQ(refusal([&] { c.execute(insert, {4}); }).description().toStdString(), ("Het magazijn" + kGone).toStdString());
    // The engine's own words are not English any more: the refusal did not read them.
    const db::Error other = refusal([&] { c.execute(QStringLiteral("SELECT * FROM Bestaatniet")); });
    // Proves that the change of language took effect. Had it been ignored, the two checks above
    // would have passed in English and shown nothing.
    EXPECT_FALSE(other.description().contains(QLatin1String("does not exist"))) << other.description().toStdString();
}

// The words themselves: the row's noun with its article, a table the program does not name, and
// a refusal whose rows are unknown.
VELORA_ONLY_ON_FILE(References, TheDutchTexts);
// Calls the functions that make the words directly, without a statement being refused, so
// combinations can be tried that are hard to provoke with a real write.
TEST_F(References, TheDutchTexts)
{
    struct Case {
        const char* table;
        const char* definite;
        const char* indefinite;
    };
    // The lookup ignores case, as MAGAZIJNEN shows, while a table without a noun is repeated
    // exactly as it was passed. An empty name means that the table is unknown.
    const Case names[] = {
        {"Klanten", "De klant", "een klant"},
        {"MAGAZIJNEN", "Het magazijn", "een magazijn"},
        {"Artikels", "Een gegeven uit de tabel Artikels", "een gegeven uit de tabel Artikels"},
        {"", "Een gegeven waarnaar dit verwijst", "een ander gegeven"},
    };
    for (const Case& k : names) {
        SCOPED_TRACE(k.table);
        EXPECT_EQ(db::definiteRowName(QString::fromLatin1(k.table)).toStdString(), k.definite);
        EXPECT_EQ(db::indefiniteRowName(QString::fromLatin1(k.table)).toStdString(), k.indefinite);
    }
    // The input of referenceRefusal() and its result. named is the table whose row a save pointed
    // to, naming the table whose rows stand in the way of a delete; either may be empty when it is
    // not known.
    struct Refusal {
        const char* sql;
        const char* named;
        const char* naming;
        int number;
        const char* text;
    };
    // The first word of the statement decides between the two kinds of refusal. Leading spaces and
    // small letters must not hide a delete, and a word that merely starts with the same letters,
    // such as DELETED_ROWS_INSERT, must not count as one.
    const Refusal refusals[] = {
        {"  delete from Klanten", "", "Lijnen", db::err::Constraint, "In gebruik: kan niet verwijderd worden (een lijn verwijst ernaar)"},
        {"DELETE FROM Klanten", "", "", db::err::Constraint, "In gebruik: kan niet verwijderd worden"},
        {"UPDATE Lijnen SET KlantenID = 3", "Klanten", "", db::err::RowNotFound,
         "De klant werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen."},
        {"DELETED_ROWS_INSERT", "Magazijnen", "", db::err::RowNotFound,
         "Het magazijn werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen."},
    };
    for (const Refusal& k : refusals) {
        SCOPED_TRACE(k.sql);
        // The source is passed through untouched, so any text will do here.
        const db::Error e = db::referenceRefusal(QString::fromLatin1(k.sql), QString::fromLatin1(k.named), QString::fromLatin1(k.naming),
                                                 QStringLiteral("bron"));
        EXPECT_EQ(e.number(), k.number);
        EXPECT_EQ(e.description().toStdString(), k.text);
        EXPECT_EQ(e.source().toStdString(), "bron");
    }
}

} // namespace
