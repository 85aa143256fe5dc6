// The two windows: settings in and out, one run per opening, the log in the text viewer.
#include "Cases.h"
#include "exchange/FrmExportVerkoopfacturenToOrvex.h"
#include "exchange/FrmImportVerkoopfacturenFromOrvex.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Programs.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/OutputNames.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace exchangetest;

namespace {

// With VELORA_SCREENSHOT set to a folder, a window is also saved there as it stands.
void shot(QWidget* w, const char* name)
{
    const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT");
    if (folder.isEmpty())
        return;
    w->show();
    // Pending events are handled first, so that the window is laid out and painted before it is
    // grabbed.
    QApplication::processEvents();
    w->grab().save(QDir(folder).filePath(QString::fromLatin1(name) + ".png"));
}

// Gives each window test its own settings store, working folder and dossier, so that what one
// window saves is not found by the next test. A program starter set by a test is taken away again
// at the end, as it may refer to variables of that test.
class Windows : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        // The settings go to a temporary folder; otherwise the tests would read and overwrite
        // those of the user who runs them.
        settings::setStoreFolder(store.path());
        dossier = std::make_unique<testsupport::FileDossier>();
    }
    void TearDown() override
    {
        ui::setProgramStarter({});
        settings::setStoreFolder({});
        dossier.reset();
        core::resetGlobals();
    }
    QString setting(const char* key) { return settings::getSetting("Database", QString::fromLatin1(key)); }
    testsupport::TempFolder store, files;
    // Held by pointer so that it can be made in SetUp after the globals are reset; a plain member
    // would be built before that.
    std::unique_ptr<testsupport::FileDossier> dossier;
};

TEST_F(Windows, ExportFillsItsBoxesOnceAndExportsOncePerOpening)
{
    // The stored path still includes a file name. The first activation splits it over the two
    // boxes and stores "open.csv" under its own setting.
    settings::saveSetting("Database", "PathOrvex", files.path() + "/open.csv");
    ui::ScriptedScope script;
    FrmExportVerkoopfacturenToOrvex w;
    w.activate();
    EXPECT_EQ(w.TxtPathOrvex->text(), files.path());
    EXPECT_EQ(w.TxtOrvexOpen->text(), "open.csv");
    EXPECT_EQ(setting("OrvexOpen"), "open.csv");
    // A later activation keeps what was typed.
    w.TxtOrvexOpen->setText("uit.csv");
    w.activate();
    EXPECT_EQ(w.TxtOrvexOpen->text(), "uit.csv");
    shot(&w, "FrmExportVerkoopfacturenToOrvex");

    // The expected message is registered before the click, since the script has to answer it while
    // the click is still being handled.
    script->expectMessage(ui::Answer::OK, "Uitgevoerd");
    w.CmdOK_Click();
    EXPECT_FALSE(w.CmdOK->isEnabled());
    EXPECT_EQ(setting("PathOrvex"), files.path());
    EXPECT_EQ(setting("OrvexOpen"), "uit.csv");
    QFile f(files.file("uit.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // This dossier has no open invoices and the export writes no header line, so the file exists
    // and is empty.
    EXPECT_TRUE(f.readAll().isEmpty());

    // No setting: the default name.
    settings::deleteSetting("Database", "OrvexOpen");
    settings::deleteSetting("Database", "PathOrvex");
    // A new window is needed, because the first one has filled its boxes already and does not do
    // so again.
    FrmExportVerkoopfacturenToOrvex fresh;
    fresh.activate();
    EXPECT_EQ(fresh.TxtPathOrvex->text(), "");
    EXPECT_EQ(fresh.TxtOrvexOpen->text(), "dbopen.csv");
}

// The export's file name with every name of the table, in the dossier folder: a refused or
// declined name writes nothing and OK stays for a corrected name.
TEST_F(Windows, ExportFileNamesTable)
{
    const QString folder = dossier->path();
    for (const testsupport::OutputNameCase& k : testsupport::outputNameCases()) {
        SCOPED_TRACE(k.label().toStdString());
        const testsupport::OutputTarget target(k, folder);
        ui::ScriptedScope script;
        FrmExportVerkoopfacturenToOrvex w;
        w.activate();
        w.TxtPathOrvex->setText(folder);
        w.TxtOrvexOpen->setText(k.name);
        // The questions about the file name are expected first and "Uitgevoerd" after them, in the
        // order in which the window shows them.
        target.expectAnswers(script.script());
        const bool written = target.written();
        if (written)
            script->expectMessage(ui::Answer::OK, "Uitgevoerd");
        w.CmdOK_Click();
        EXPECT_EQ(w.CmdOK->isEnabled(), !written);
        if (written) {
            EXPECT_TRUE(QFileInfo::exists(target.path()));
            // The marker text must be gone, so a file that was already there has really been
            // replaced and not just left in place.
            EXPECT_NE(testsupport::readAll(target.path()), testsupport::outputNameMarker());
        } else {
            target.expectLeftAlone();
        }
    }
    // A name with ".." in it must not have put a file beside the dossier folder.
    EXPECT_FALSE(QFile::exists(QDir::cleanPath(folder + "/../uit.txt")));
    // The exports went into the folder of the dossier itself, so this shows that no name overwrote
    // it: it still opens and has its one row.
    EXPECT_EQ(db::Connection(core::g.gstrConnection).scalar("SELECT Count(*) FROM Dossier").toLong(), 1);
}

// Without a folder the file would land wherever the program runs from: refused, nothing
// written, OK kept for a folder; one typed then exports.
TEST_F(Windows, ExportWithoutAFolderIsRefused)
{
    testsupport::TempFolder working;
    const QString before = QDir::currentPath();
    // The program runs from an empty folder for the time of the test, so a file written without a
    // folder would show up there.
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    ui::ScriptedScope script;
    FrmExportVerkoopfacturenToOrvex w;
    w.activate();
    for (const char* folder : {"", "   "}) {
        w.TxtPathOrvex->setText(folder);
        script->expectMessage(ui::Answer::OK, "Path Orvex: niet leeg");
        w.CmdOK_Click();
        EXPECT_TRUE(w.CmdOK->isEnabled());
        EXPECT_TRUE(QDir(working.path()).entryList(QDir::Files).isEmpty());
    }
    w.TxtPathOrvex->setText(files.path());
    script->expectMessage(ui::Answer::OK, "Uitgevoerd");
    w.CmdOK_Click();
    // Put back before the temporary folder is removed. The checks since the change are EXPECTs,
    // which carry on after a failure, so a failed check does not skip this.
    QDir::setCurrent(before);
    EXPECT_TRUE(QFileInfo::exists(files.file("dbopen.csv")));
    EXPECT_TRUE(QDir(working.path()).entryList(QDir::Files).isEmpty());
    // Two refusals, for the empty and the blank folder, and one success.
    EXPECT_EQ(script->messages().size(), 3);
}

TEST_F(Windows, ImportRunsOnceAndShowsItsLog)
{
    db::Connection c = core::OpenDossier();
    Books books(c);
    // The test passes no context to the window, so the book months, the year and the working date
    // are set in the globals before it opens.
    core::g.garrBoekmaanden = books.months;
    core::g.gintBoekjaar = 2024;
    core::g.gdteDatum = QDate(2024, 6, 1);
    WorkedFiles w;
    // CREDIT.CSV is not written: suppliers are off by default, so the run must succeed without it.
    writeFile(files.file("DEBITR.CSV"), w.debitBytes());
    writeFile(files.file("fmuta6.csv"), w.financeBytes());
    settings::saveSetting("Database", "PathOrvex", files.path());

    ui::ScriptedScope script;
    FrmImportVerkoopfacturenFromOrvex f;
    f.activate();
    EXPECT_EQ(f.TxtPathOrvex->text(), files.path());
    EXPECT_EQ(f.TxtOrvexDebit->text(), "DEBITR.CSV");
    EXPECT_EQ(f.TxtOrvexCredit->text(), "CREDIT.CSV");
    EXPECT_EQ(f.TxtOrvexFinance->text(), "fmuta6.csv");
    EXPECT_FALSE(f.ChkKlanten->isChecked());
    EXPECT_FALSE(f.ChkLeveranciers->isChecked());
    EXPECT_TRUE(f.ChkVerkoopfacturen->isChecked());
    // Customers are off by default; without this DEBITR.CSV would not be read and the name checked
    // below would not come from it.
    f.ChkKlanten->setChecked(true);
    shot(&f, "FrmImportVerkoopfacturenFromOrvex");

    script->expectMessage(ui::Answer::OK, "Uitgevoerd");
    f.CmdOK_Click();
    EXPECT_FALSE(f.CmdOK->isEnabled());
    EXPECT_EQ(setting("OrvexFinance"), "fmuta6.csv");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM VerkoopboekMaster").toLong(), 3);
    // The quotes and the comma are part of the name: they pass through the quoted field and its
    // doubled quotes unharmed.
    EXPECT_EQ(c.scalar("SELECT Naam FROM Klanten WHERE Refnr = 101").toString(), "Bakkerij \"De Korenaar\", Gent");
    const QString log = exchange::ImportLogPath();
    EXPECT_TRUE(readText(log).contains("FACTUURNR: 1003"));
    // The log dates the run by the clock, not by the working date.
    EXPECT_TRUE(readText(log).contains("Import van " + QDate::currentDate().toString(core::g.gstrDatumFormaat) + "\r\n"))
        << readText(log).toStdString();
    EXPECT_FALSE(readText(log).contains("Import van 01-06-2024"));

    QString program;
    QStringList args;
    // The starter records the call and reports success, so no viewer is really opened.
    ui::setProgramStarter([&](const QString& p, const QStringList& a) {
        program = p;
        args = a;
        return true;
    });
    f.MnuViewLog_Click();
    EXPECT_EQ(program, ui::textViewer());
    EXPECT_EQ(args, QStringList{log});
    // Now the start fails, and the window must tell the user which log it could not show.
    ui::setProgramStarter([](const QString&, const QStringList&) { return false; });
    script->expectMessage(ui::Answer::OK, "ImportVerkoopfacturenFromOrvex.log");
    f.MnuViewLog_Click();
}

TEST_F(Windows, AnImportWithABadLineSaysSo)
{
    db::Connection c = core::OpenDossier();
    Books books(c);
    WorkedFiles w;
    // Only the last document gets another date, 15 March 2025. The documents before it are
    // unchanged, yet the count below is 0: one bad line holds back the whole file.
    w.docs.last().header[8] = "150325";
    writeFile(files.file("fmuta6.csv"), w.financeBytes());
    settings::saveSetting("Database", "PathOrvex", files.path());
    ui::ScriptedScope script;
    FrmImportVerkoopfacturenFromOrvex f;
    f.activate();
    script->expectMessage(ui::Answer::OK, "Import niet uitgevoerd: zie ImportVerkoopfacturenFromOrvex.log");
    f.CmdOK_Click();
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM VerkoopboekMaster").toLong(), 0);
    // The input keeps its name, so it can be corrected and imported again.
    EXPECT_TRUE(QFile::exists(files.file("fmuta6.csv")));
}

} // namespace
