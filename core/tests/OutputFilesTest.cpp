/*
 * Checks where the program may write an output file. Each test builds a temporary tree of data,
 * program, dossier and plain folders, and asks whether a name in one of them is accepted or why it
 * is refused. CheckOutputFile judges a typed name and CheckOutputPath a name the program made;
 * AskOutputFile adds the questions to the user, and WriteOutputPath does the writing. The write
 * test also fills the process-wide core::g, which it resets before and after.
 */
#include "core/Globals.h"
#include "core/OutputFiles.h"
#include "platform/db/Error.h"
#include "platform/ui/ScriptedResponder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns void because ASSERT_TRUE leaves the function by a plain return; the caller carries on
// after a failure. The default content "x" is what the write test later expects to find untouched
// in the database.
void writeOutputProbe(const QString& path, const QByteArray& content = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A data folder, a program folder, a dossier folder (holding Velora.mdb) and a plain folder.
struct OutputPlaces {
    // Removes the whole tree when the fixture goes out of scope, so nothing made by one test or
    // row is seen by the next.
    QTemporaryDir root;
    QString data, program, dossier, plain;
    core::ProtectedPlaces places;
    OutputPlaces()
    {
        data = root.filePath("data");
        program = root.filePath("program");
        dossier = root.filePath("data/Dossier 1");
        plain = root.filePath("uitvoer");
        // mkpath also creates missing parents, and the dossier lies inside the data folder.
        for (const QString& d : {data, program, dossier, plain})
            QDir().mkpath(d);
        // These files decide which rows can expect exists to be true; other names in the tables
        // refer to files that are not there.
        writeOutputProbe(dossier + "/Velora.mdb");
        writeOutputProbe(program + "/velora");
        writeOutputProbe(program + "/VeloraUpdate.sql");
        writeOutputProbe(program + "/readme.txt");
        writeOutputProbe(plain + "/bestaand.txt");
        places.programFolder = program;
        // The plain folder is left out on purpose, so that database-like names are accepted there.
        // The dossier is not listed either: it is covered because it lies below the data folder.
        places.folders << data << program << root.filePath("print");
        places.extensions << "mdb";
        places.databaseNames << "Velora.mdb" << "Omvik_Invoice_Empty.mdb" << "BTWaangifte.mdb" << "BTWlisting.mdb"
                             << "BTWintralisting.mdb" << "Intrastat.mdb" << "GN8.mdb" << "Omvik_Temporary.mdb";
    }
};

// One typed name and its verdict. The exists field is compared only for accepted names, so its
// value in a refused row means nothing.
struct OutputNameRow {
    const char* folder;             // "data", "program", "dossier", "plain"
    QString name;
    const char* refusal;            // part of the refusal, "" when accepted
    bool exists;
};

TEST(OutputFiles, NamesTable)
{
    OutputPlaces p;
    // The first rows test the name alone, whatever the folder: not blank, no control characters or
    // Unicode line breaks, no two dots in a row, no separator or drive. "../Velora.mdb" is refused
    // for its dots, so that rule answers before the one on folders. The later rows depend on the
    // place: in protected folders the match ignores case, covers companions such as .ldb and
    // -journal, and holds for files that do not exist yet, while ordinary text files pass even
    // beside the program.
    const OutputNameRow cases[] = {
        {"plain", "BTWlisting.txt", "", false},
        {"plain", "bestaand.txt", "", true},
        {"plain", "", "Bestandsnaam opgeven", false},
        {"plain", "   ", "Bestandsnaam opgeven", false},
        {"plain", "a\nb.txt", "stuurteken", false},
        {"plain", "a\rb.txt", "stuurteken", false},
        {"plain", "a\tb.txt", "stuurteken", false},
        {"plain", QString("a") + QChar(0x7F) + "b.txt", "stuurteken", false},
        {"plain", QString("a") + QChar(0x85) + "b.txt", "stuurteken", false},
        {"plain", QString("a") + QChar(0x2028) + "b.txt", "stuurteken", false},
        {"plain", "..", "\"..\"", false},
        {"plain", "../Velora.mdb", "\"..\"", false},
        {"plain", "..\\x.txt", "\"..\"", false},
        {"plain", "lijst..txt", "\"..\"", false},
        {"plain", "sub/x.txt", "zonder map", false},
        {"plain", "sub\\x.txt", "zonder map", false},
        {"plain", "C:x.txt", "zonder map", false},
        {"plain", ".", "zonder map", false},
        // A plain folder: a database-like name is only a name there.
        {"plain", "Velora.mdb", "", false},
        {"dossier", "Velora.mdb", "databank- of programmabestand", false},
        {"dossier", "velora.MDB", "databank- of programmabestand", false},
        {"dossier", "Velora.ldb", "databank- of programmabestand", false},
        {"dossier", "Andere.mdb", "databank- of programmabestand", false},
        {"dossier", "BTWaangifte.mdb", "databank- of programmabestand", false},
        {"dossier", "Velora.mdb-journal", "databank- of programmabestand", false},
        {"dossier", "Intrastat.mdb", "databank- of programmabestand", false},
        {"dossier", "BTWlisting.txt", "", false},
        {"data", "Omvik_Invoice_Empty.mdb", "databank- of programmabestand", false},
        {"data", "GN8.mdb", "databank- of programmabestand", false},
        {"data", "Omvik_Temporary.mdb", "databank- of programmabestand", false},
        {"data", "dossiers.sqlite", "databank- of programmabestand", false},
        {"data", "velora", "databank- of programmabestand", false},
        {"data", "lijst.txt", "", false},
        {"program", "velora", "databank- of programmabestand", false},
        {"program", "VeloraUpdate.sql", "databank- of programmabestand", false},
        {"program", "Velora.ini", "databank- of programmabestand", false},
        {"program", "readme.txt", "", true},
    };
    for (const OutputNameRow& c : cases) {
        // A keyword that matches none of the first three falls through to the plain folder.
        const QString folder = QString(c.folder) == "data" ? p.data
                               : QString(c.folder) == "program" ? p.program
                               : QString(c.folder) == "dossier" ? p.dossier : p.plain;
        const core::OutputFile f = core::CheckOutputFile(folder, c.name, p.places);
        SCOPED_TRACE(QString("%1 / %2").arg(c.folder, c.name).toStdString());
        if (*c.refusal) {
            EXPECT_TRUE(f.refusal.contains(c.refusal)) << f.refusal.toStdString();
        } else {
            EXPECT_TRUE(f.refusal.isEmpty()) << f.refusal.toStdString();
            // The accepted path is built from the trimmed name, so blanks around a typed name do
            // not end up on disk.
            EXPECT_EQ(f.path, QDir::cleanPath(folder + "/" + c.name.trimmed()));
            EXPECT_EQ(f.exists, c.exists);
        }
    }
}

// A name that is a symbolic link is judged by the file it reaches, and that file is the one
// written; the refusal names both.
TEST(OutputFiles, LinksJudgedByWhatTheyReach)
{
    struct Row {
        const char* linkFolder;     // where the typed name stands
        const char* name;
        const char* reaches;        // relative to the root; "" for a chain through "uitvoer/tussen.txt"
        const char* refusal;        // "" when accepted
        bool exists;
    };
    // Targets need not exist: the links to GN8.mdb, the journal and nieuw.txt dangle, yet they are
    // judged by the name they would create. A link standing in a dossier is accepted when it leads
    // out to a plain file.
    const Row cases[] = {
        {"uitvoer", "lijst.txt", "data/Dossier 1/Velora.mdb", "Velora.mdb is een databank- of programmabestand van Velora in ", true},
        {"uitvoer", "lijst.txt", "data/GN8.mdb", "GN8.mdb is een databank- of programmabestand", false},
        {"uitvoer", "lijst.txt", "data/Dossier 1/Velora.mdb-journal", "Velora.mdb-journal is een databank-", false},
        {"uitvoer", "lijst.txt", "program/velora", "velora is een databank- of programmabestand", true},
        {"uitvoer", "lijst.txt", "", "Velora.mdb is een databank- of programmabestand", true},
        {"data/Dossier 1", "BTWLIST.TXT", "uitvoer/bestaand.txt", "", true},
        {"uitvoer", "lijst.txt", "uitvoer/nieuw.txt", "", false},
        // Through a link no file of a dossier's folder is written, whatever its name.
        {"uitvoer", "Velora.mdb", "data/Dossier 1/notities.txt", "ligt in de map van een dossier", false},
        {"uitvoer", "lijst.txt", "uitvoer/submap", "is een map", true},
    };
    // A new tree per row is needed because several rows create a link under the same name.
    for (const Row& c : cases) {
        OutputPlaces p;
        QDir().mkpath(p.plain + "/submap");
        const QString folder = p.root.filePath(c.linkFolder);
        const QString link = folder + "/" + c.name;
        QString reaches = p.root.filePath(c.reaches);
        // Builds a chain of two links, lijst.txt to tussen.txt to the database, so following just
        // one step would find a harmless text file.
        if (!*c.reaches) {
            reaches = p.dossier + "/Velora.mdb";
            ASSERT_TRUE(QFile::link(reaches, p.plain + "/tussen.txt"));
            // The target is relative and is resolved against the folder of the link, which for
            // this row is the plain folder where tussen.txt stands.
            ASSERT_TRUE(QFile::link("tussen.txt", link));
        } else {
            ASSERT_TRUE(QFile::link(reaches, link));
        }
        SCOPED_TRACE(QString("%1 -> %2").arg(link, reaches).toStdString());
        const core::OutputFile f = core::CheckOutputFile(folder, c.name, p.places);
        if (*c.refusal) {
            EXPECT_TRUE(f.refusal.contains(c.refusal)) << f.refusal.toStdString();
            // Only database refusals reached by a single link are held to the exact opening that
            // names link and target. The two refusals about folders contain "map" and are skipped,
            // as is the chain.
            if (*c.reaches && !QString(c.refusal).contains("map")) {
                EXPECT_TRUE(f.refusal.startsWith(QString("%1 verwijst naar %2. ").arg(c.name, QDir::toNativeSeparators(QDir::cleanPath(reaches)))))
                    << f.refusal.toStdString();
            }
        } else {
            EXPECT_TRUE(f.refusal.isEmpty()) << f.refusal.toStdString();
            // The path handed back is the target, not the link, so the caller writes to the file
            // that was judged.
            EXPECT_EQ(f.path, QDir::cleanPath(reaches));
            EXPECT_EQ(f.exists, c.exists);
        }
    }
}

// A name the program makes itself passes no name rules, but what it reaches is checked all
// the same; WriteOutputPath then writes beside it and renames, never through a link.
TEST(OutputFiles, FixedNamesCheckedAndWrittenWhole)
{
    OutputPlaces p;
    // The colon would be refused in a typed name, as with "C:x.txt" above.
    EXPECT_TRUE(core::CheckOutputPath(p.plain + "/Overschrijving: week 3.xml", p.places).refusal.isEmpty());
    EXPECT_FALSE(core::CheckOutputPath(p.dossier + "/Velora.mdb", p.places).refusal.isEmpty());
    const QString link = p.dossier + "/DataDoc.csv";
    ASSERT_TRUE(QFile::link(p.dossier + "/Velora.mdb", link));
    EXPECT_TRUE(core::CheckOutputPath(link, p.places).refusal.startsWith("DataDoc.csv verwijst naar "));

    // WriteOutputPath asks the program's own places: the dossier of core::g.
    core::resetGlobals();
    // Path and dossier folder are joined as they stand, hence the leading slash; together they
    // name the fixture's dossier.
    core::g.gstrPath = p.data;
    core::g.gstrDossierMap = "/Dossier 1";
    core::g.gstrExtension2 = "mdb";
    try {
        core::WriteOutputPath(link, "Naam;Adres\r\n");
        // Reached only if no error was raised; without it a write that went through would skip the
        // checks in the handler.
        ADD_FAILURE() << "written through the link";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), 75);
        EXPECT_TRUE(e.description().contains("databank- of programmabestand")) << e.description().toStdString();
    }
    QFile db(p.dossier + "/Velora.mdb");
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    // The database still holds the fixture's content, so the refusal came before anything was
    // written.
    EXPECT_EQ(db.readAll(), "x");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // Removes the link itself, not the database it leads to. The same path is then free for an
    // ordinary file, and the second write must succeed.
    QFile::remove(link);
    EXPECT_EQ(core::WriteOutputPath(link, "Naam;Adres"), QDir::cleanPath(link));
    QFile written(link);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "Naam;Adres");
    // The globals outlive this test and would otherwise keep pointing into a temporary folder that
    // is about to be deleted.
    core::resetGlobals();
}

TEST(OutputFiles, RefusalNamesFileAndFolder)
{
    OutputPlaces p;
    const core::OutputFile f = core::CheckOutputFile(p.dossier, "Velora.mdb", p.places);
    EXPECT_TRUE(f.refusal.startsWith("Velora.mdb is een databank- of programmabestand van Velora in "));
    // The folder is shown in canonical form, which differs from the typed one when the temporary
    // folder is itself reached through a link.
    EXPECT_TRUE(f.refusal.contains(QDir::toNativeSeparators(QDir(p.dossier).canonicalPath())));
}

TEST(OutputFiles, FolderReachedByAnotherSpelling)
{
    OutputPlaces p;
    // Compared as plain text neither of these folders matches a protected one: the first has an
    // extra "/./" and a trailing slash, the second seems to lie under the plain folder. Both must
    // be resolved before the places are checked.
    const core::OutputFile f = core::CheckOutputFile(p.data + "/./Dossier 1/", "Velora.mdb", p.places);
    EXPECT_FALSE(f.refusal.isEmpty());
    const core::OutputFile g = core::CheckOutputFile(p.root.filePath("uitvoer/../data"), "GN8.mdb", p.places);
    EXPECT_FALSE(g.refusal.isEmpty());
}

TEST(OutputFiles, FolderWithControlCharacter)
{
    OutputPlaces p;
    // The refusal opens with "Map:" so that the user looks at the folder, since the file name here
    // is fine.
    EXPECT_TRUE(core::CheckOutputFile(p.plain + "\n", "x.txt", p.places).refusal.startsWith("Map:"));
}

TEST(OutputFiles, AFolderIsNoFile)
{
    OutputPlaces p;
    QDir().mkpath(p.plain + "/lijst.txt");
    EXPECT_TRUE(core::CheckOutputFile(p.plain, "lijst.txt", p.places).refusal.contains("is een map"));
}

TEST(OutputFiles, AskReplacesOnlyAfterYes)
{
    OutputPlaces p;
    const QString existing = p.plain + "/bestaand.txt";
    {
        // Each block has its own scope, so its message list starts empty and can be counted or
        // indexed from 0.
        ui::ScriptedScope scope;
        ui::ScriptedResponder& r = scope.script();
        r.expectMessage(ui::Answer::No, "bestaat al. Vervangen?");
        EXPECT_FALSE(core::AskOutputFile(p.plain, "bestaand.txt", "Titel").has_value());
        ASSERT_EQ(r.messages().size(), 1);
        EXPECT_EQ(r.messages()[0].buttons, ui::Buttons::YesNo);
        // No is the default button, so pressing Enter without reading does not replace the file.
        EXPECT_EQ(r.messages()[0].defaultButton, ui::DefaultButton::Second);
        EXPECT_EQ(r.messages()[0].title, "Titel");
    }
    {
        ui::ScriptedScope scope;
        ui::ScriptedResponder& r = scope.script();
        r.expectMessage(ui::Answer::Yes, "bestaat al. Vervangen?");
        // Yes only returns the path; writing is left to the caller. An empty optional becomes ""
        // here and fails the comparison.
        EXPECT_EQ(core::AskOutputFile(p.plain, "bestaand.txt", "Titel").value_or(""), QDir::cleanPath(existing));
    }
    {
        ui::ScriptedScope scope;
        ui::ScriptedResponder& r = scope.script();
        EXPECT_EQ(core::AskOutputFile(p.plain, "nieuw.txt", "Titel").value_or(""), QDir::cleanPath(p.plain + "/nieuw.txt"));
        // A new, acceptable name is returned without a question.
        EXPECT_TRUE(r.messages().isEmpty());
    }
    {
        ui::ScriptedScope scope;
        ui::ScriptedResponder& r = scope.script();
        // A refusal is shown as an error to acknowledge, not as a choice, and the caller gets no
        // path.
        r.expectMessage(ui::Answer::OK, "\"..\"");
        EXPECT_FALSE(core::AskOutputFile(p.plain, "../x.txt", "Titel").has_value());
        EXPECT_EQ(r.messages()[0].icon, ui::Icon::Critical);
    }
}

} // namespace
