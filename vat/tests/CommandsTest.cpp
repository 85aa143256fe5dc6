/*
 * Runs the VAT menu commands with scripted message boxes and checks both the messages and what is
 * left on disk or on screen. The creation test works on one file dossier in three passes, each
 * relying on the files the pass before left behind. The filing test registers the commands,
 * triggers the grid's menu action and looks for the window among the application's top-level
 * widgets. The fixture resets the shared globals before and after each test.
 */
#include "vat/Commands.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Commands.h"
#include "platform/ui/ScriptedResponder.h"
#include "vat/forms/FilingWindows.h"
#include "vat/return/FrmBTWaangifte2.h"

#include <QAction>
#include <QApplication>
#include "tests/support/DossierFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class VatCommands : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override { core::resetGlobals(); }
};

TEST_F(VatCommands, CreationSaysDoneOnlyWhenEveryFileIsInItsLayout)
{
    testsupport::FileDossier d;
    {
        // The script is filled before each command runs. Messages are kept in order, so index 0 is
        // the Intervat answer and index 1 the Intrastat one.
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, "Uitgevoerd in de map " + QDir::toNativeSeparators(d.path()));
        vat::IntervatCreatie();
        s->expectMessage(ui::Answer::OK, "Uitgevoerd in de map ");
        vat::IntrastatCreatie();
        const QString intervat = s->messages()[0].text, intrastat = s->messages()[1].text;
        for (const char* f : {"BTWaangifte.mdb: aangemaakt", "BTWlisting.mdb: aangemaakt", "BTWintralisting.mdb: aangemaakt"})
            EXPECT_TRUE(intervat.contains(QLatin1String(f))) << intervat.toStdString();
        EXPECT_TRUE(intrastat.contains("Intrastat.mdb: aangemaakt")) << intrastat.toStdString();
    }
    {
        // A second time: every file is there and in order.
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, "BTWlisting.mdb: bestond al en is in orde");
        vat::IntervatCreatie();
        EXPECT_FALSE(s->messages()[0].text.contains("aangemaakt")) << s->messages()[0].text.toStdString();
    }
    for (const char* f : {"BTWaangifte.mdb", "BTWlisting.mdb", "BTWintralisting.mdb", "Intrastat.mdb"})
        EXPECT_TRUE(QFileInfo::exists(d.file(QString::fromLatin1(f)))) << f;

    // A file that is no database is named, and left as it was.
    QFile::remove(d.file("BTWlisting.mdb"));
    // 200 bytes of 'x' take the place of the database; the same size afterwards shows that the
    // command did not recreate the file.
    QFile junk(d.file("BTWlisting.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(200, 'x'));
    junk.close();
    ui::ScriptedScope s;
    s->expectMessage(ui::Answer::OK, "BTWlisting.mdb");
    vat::IntervatCreatie();
    EXPECT_EQ(QFileInfo(d.file("BTWlisting.mdb")).size(), 200);
}

TEST_F(VatCommands, IntervatOfTheReturnGridOpensTheFilingWindowWithTheReturn)
{
    testsupport::FileDossier d;
    ui::CommandTable t;
    vat::registerCommands(t);
    vat::FrmBTWaangifte2 grid;
    EXPECT_TRUE(grid.MnuIntervat->isEnabled());
    grid.mdteVanMaand = grid.mdteTotMaand = QDate(2024, 3, 1);
    grid.mstrComment = QStringLiteral("maart");
    grid.MnuIntervat->trigger();
    vat::forms::FrmBTWaangifteIntervat* w = nullptr;
    // The command returns no window, so it is searched for by type; the last match wins.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<vat::forms::FrmBTWaangifteIntervat*>(top))
            w = f;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->mdteVanMaand, QDate(2024, 3, 1));
    EXPECT_EQ(w->mstrComment, QStringLiteral("maart"));
    delete w;
    // The handler belongs to the class, not to this grid, so it would outlast the test unless
    // emptied.
    vat::FrmBTWaangifte2::setIntervatHandler({});
}

} // namespace
