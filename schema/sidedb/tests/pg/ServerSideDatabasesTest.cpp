/*
 * Runs the upgrade steps on a fresh server dossier and checks the side files they leave on disk.
 * The globals carry the data folder and the dossier's sub-folder to the steps, so they are set
 * before the run and reset around it.
 */
#include "schema/sidedb/SideDatabases.h"

#include "core/Globals.h"
#include "schema/upgrade/Steps.h"
#include "tests/support/DossierFixture.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(ServerSideDatabases, TheUpgradeStepsMakeTheDataFoldersFilesForAServerDossier)
{
    core::resetGlobals();
    testsupport::TempFolder data;
    core::g.gstrPath = data.path();
    core::g.gstrDossierMap = QStringLiteral("Dossier2");     // a server dossier's sub-folder, no separator
    ASSERT_TRUE(QDir(data.path()).mkdir(QStringLiteral("Dossier2")));
    testsupport::ServerDossier d(QStringLiteral("sidedb_steps"));
    core::g.gstrPath = data.path();
    db::Connection c = d.connect();
    const upgrade::RunResult r = upgrade::runSteps(c, 54, 56);
    EXPECT_TRUE(r.ok()) << (r.failures.isEmpty() ? "" : r.failures.first().message.toStdString());
    for (const sidedb::FileModel* m : sidedb::intervatModels())
        EXPECT_EQ(sidedb::Difference(data.file(m->fileName), *m), "") << m->fileName.toStdString();
    EXPECT_EQ(sidedb::Difference(data.file("Dossier2/Intrastat.mdb"), sidedb::intrastatModel()), "");
    // This file belongs in the sub-folder only; one in the data folder itself would mean the
    // dossier's map was ignored.
    EXPECT_FALSE(QFileInfo::exists(data.file("Intrastat.mdb")));
    core::resetGlobals();
}

} // namespace
