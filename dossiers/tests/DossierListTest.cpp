// Creating a dossier from the template, switching to it and back, renaming and removing it.
#include "Fixture.h"
#include "TwoDossiers.h"

#include "core/Connections.h"
#include "dossiers/DossierList.h"
#include "dossiers/FrmDossierSelectie.h"
#include "dossiers/FrmDossiers.h"
#include "platform/db/Recordset.h"
#include "tests/support/Workstation.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

using namespace dossiertest;

namespace {

QStringList namesInMain()
{
    db::Connection m(core::g.gstrConnectionMain);
    QStringList out;
    db::Recordset rs = m.query(QStringLiteral("SELECT Dossiernaam FROM Dossier ORDER BY DossierID"));
    for (; !rs.eof(); rs.moveNext())
        out << rs.value(0).toString();
    return out;
}

QString ownName(const QString& file)
{
    db::Connection c(core::kFilePrefix + file + QStringLiteral(";"));
    return c.scalar(QStringLiteral("SELECT Dossiernaam FROM Dossier ORDER BY DossierID")).toString();
}

qint64 users(const QString& file)
{
    db::Connection c(core::kFilePrefix + file + QStringLiteral(";"));
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Gebruikers")).toLong();
}

// Creates a dossier through the window as a user would.
qint32 create(dossiers::FrmDossiers& f, const QString& naam, const QString& map)
{
    f.CmdNieuw_Click();
    f.TxtDossiernaam->setText(naam);
    f.TxtPath_Dossier->setText(map);
    ui::ScriptedScope s;
    EXPECT_TRUE(f.CmdOpslaan_Click()) << naam.toStdString();
    return f.currentDossierID();
}

} // namespace

TEST(DossierLijst, CreateSwitchRenameRemove)
{
    DataFolder d;
    const QString mainFile = core::DossierDatabasePath();
    const qint64 usersInMain = users(mainFile);

    dossiers::FrmDossiers lijst;
    lijst.activate();
    const qint32 tweede = create(lijst, QStringLiteral("Tweede BV"), QStringLiteral("tweede map & co."));
    EXPECT_EQ(lijst.TxtPath_Dossier->text(), QStringLiteral("tweedemapco"));   // stripped, and shown so
    const qint32 derde = create(lijst, QStringLiteral("Derde NV"), QStringLiteral("derde"));
    EXPECT_EQ(namesInMain(), (QStringList{QStringLiteral("Hoofddossier"), QStringLiteral("Tweede BV"), QStringLiteral("Derde NV")}));
    const QString tweedeFile = d.path() + QStringLiteral("/tweedemapco/Velora.mdb");
    ASSERT_TRUE(QFileInfo::exists(tweedeFile));
    EXPECT_EQ(ownName(tweedeFile), QStringLiteral("Tweede BV"));
    EXPECT_EQ(users(tweedeFile), 0);
    {
        db::Connection m = d.main();
        EXPECT_EQ(m.scalar(QStringLiteral("SELECT SQL FROM Dossier WHERE DossierID = ?"), {tweede}).toInt(), 0);
    }

    // A folder that exists already is refused; nothing is written.
    lijst.CmdNieuw_Click();
    lijst.TxtDossiernaam->setText(QStringLiteral("Dubbel"));
    lijst.TxtPath_Dossier->setText(QStringLiteral("derde"));
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK);
        EXPECT_FALSE(lijst.CmdOpslaan_Click());
        EXPECT_EQ(s->messages()[0].title, QStringLiteral("CmdOpslaan_Click"));
    }
    EXPECT_TRUE(lijst.isNieuw());
    EXPECT_EQ(namesInMain().size(), 3);
    // Both checks run, in order, and nothing is saved.
    lijst.TxtDossiernaam->setText(QStringLiteral("  "));
    lijst.TxtPath_Dossier->setText(QString());
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("Dossiernaam: niet leeg "));
        s->expectMessage(ui::Answer::OK, QStringLiteral("Map: niet leeg "));
        EXPECT_FALSE(lijst.CmdOpslaan_Click());
        lijst.TxtDossiernaam->setText(QStringLiteral("Punten"));
        lijst.TxtPath_Dossier->setText(QStringLiteral("..-.."));
        s->expectMessage(ui::Answer::OK, QStringLiteral("Map: niet leeg "));
        EXPECT_FALSE(lijst.CmdOpslaan_Click());
    }
    lijst.RefreshList();

    // Password A of the second dossier.
    {
        db::Connection c(core::kFilePrefix + tweedeFile + QStringLiteral(";"));
        dossiers::StorePaswoord(c, QStringLiteral("PaswoordA"), QStringLiteral("twee"));
    }

    dossiers::FrmDossierSelectie sel;
    sel.activate();                               // the main dossier, at once and without a password
    ASSERT_EQ(sel.dcbDossier->count(), 3);
    EXPECT_EQ(sel.dcbDossier->itemText(0), QStringLiteral("Hoofddossier"));
    EXPECT_EQ(sel.dcbDossier->itemText(1), QStringLiteral("Derde NV"));     // the others by name
    EXPECT_EQ(sel.dcbDossier->itemText(2), QStringLiteral("Tweede BV"));
    EXPECT_EQ(core::g.gstrConnection, core::kFilePrefix + mainFile + QStringLiteral(";"));

    // Three misses: back on the dossier it was on, and nothing written into the other one.
    {
        ui::ScriptedScope s;
        s->expectModal(answer(QStringLiteral("x")));
        s->expectMessage(ui::Answer::OK);
        s->expectModal(answer(QStringLiteral("y")));
        s->expectMessage(ui::Answer::OK);
        s->expectModal(answer(QStringLiteral("z")));
        sel.kiesIndex(2);
    }
    EXPECT_EQ(sel.dcbDossier->currentIndex(), 0);
    EXPECT_EQ(core::g.gstrConnection, core::kFilePrefix + mainFile + QStringLiteral(";"));
    EXPECT_EQ(core::g.gstrDossiernaam, QStringLiteral("Hoofddossier"));
    EXPECT_TRUE(core::g.gstrDossierMap.isEmpty());
    EXPECT_EQ(users(tweedeFile), 0);

    // Cancel: the same.
    {
        ui::ScriptedScope s;
        s->expectModal(answer(std::nullopt));
        sel.kiesIndex(2);
    }
    EXPECT_EQ(sel.dcbDossier->currentIndex(), 0);
    EXPECT_EQ(users(tweedeFile), 0);

    // The right password, once the wait has run out: the program is in the second dossier, the
    // user registered there.
    dossiers::WisMissers(core::kFilePrefix + tweedeFile + QStringLiteral(";"), {QStringLiteral("PaswoordA")});
    {
        ui::ScriptedScope s;
        s->expectModal(answer(QStringLiteral("twee")));
        sel.kiesIndex(2);
    }
    EXPECT_EQ(sel.dcbDossier->currentIndex(), 2);
    EXPECT_EQ(core::g.gstrDossiernaam, QStringLiteral("Tweede BV"));
    EXPECT_EQ(core::g.gstrDossierMap, QDir::separator() + QStringLiteral("tweedemapco"));
    EXPECT_EQ(core::DossierDatabasePath(), tweedeFile);
    EXPECT_EQ(users(tweedeFile), 1);
    EXPECT_NE(core::g.glngGebruikersID, 0);
    EXPECT_EQ(core::g.gstrConnectionMain, core::kFilePrefix + mainFile + QStringLiteral(";"));

    // A dossier without password A opens at once; back to the main dossier needs none either.
    {
        ui::ScriptedScope s;
        sel.kiesIndex(1);
        EXPECT_EQ(core::g.gstrDossiernaam, QStringLiteral("Derde NV"));
        sel.kiesIndex(0);
    }
    EXPECT_EQ(core::g.gstrConnection, core::kFilePrefix + mainFile + QStringLiteral(";"));
    EXPECT_EQ(users(mainFile), usersInMain);

    // The switches closed the list with the other windows of the dossiers left.
    EXPECT_FALSE(lijst.isLoaded());
    lijst.activate();

    // Renaming writes both databases, once the dossier's own password A passed (it has no B);
    // a new folder moves the dossier with its files.
    ASSERT_TRUE(lijst.selectDossierID(tweede));
    lijst.TxtDossiernaam->setText(QStringLiteral("Tweede bis"));
    {
        ui::ScriptedScope s;
        s->expectModal(answerAs(QStringLiteral("Toegang - dossier Tweede BV (paswoord A)"), QStringLiteral("twee")));
        ASSERT_TRUE(lijst.CmdOpslaan_Click());
    }
    EXPECT_EQ(ownName(tweedeFile), QStringLiteral("Tweede bis"));
    EXPECT_EQ(namesInMain()[1], QStringLiteral("Tweede bis"));
    lijst.TxtPath_Dossier->setText(QStringLiteral("verhuisd"));
    {
        ui::ScriptedScope s;
        s->expectModal(answerAs(QStringLiteral("Toegang - dossier Tweede bis (paswoord A)"), QStringLiteral("twee")));
        ASSERT_TRUE(lijst.CmdOpslaan_Click());
    }
    const QString verhuisd = d.path() + QStringLiteral("/verhuisd/Velora.mdb");
    EXPECT_FALSE(QFileInfo::exists(d.path() + QStringLiteral("/tweedemapco")));
    ASSERT_TRUE(QFileInfo::exists(verhuisd));
    EXPECT_EQ(users(verhuisd), 1);                // the same database, moved

    // Removing: No does nothing; Yes deletes the folder and the row; the main dossier stays.
    {
        const QString kop = QStringLiteral("Toegang - dossier Tweede bis (paswoord A)");
        ui::ScriptedScope s;
        s->expectModal(answerAs(kop, QStringLiteral("twee")));
        s->expectMessage(ui::Answer::No, QStringLiteral("Doorgaan (Uitvoeren)"));
        lijst.CmdVerwijderen_Click();
        EXPECT_TRUE(s->messages()[0].text.contains(QStringLiteral("\"Tweede bis\"")));
        EXPECT_TRUE(s->messages()[0].text.contains(d.path() + QStringLiteral("/verhuisd")));
        s->expectModal(answerAs(kop, QStringLiteral("twee")));
        s->expectMessage(ui::Answer::Yes, QStringLiteral("Doorgaan (Uitvoeren)"));
        lijst.CmdVerwijderen_Click();
    }
    EXPECT_FALSE(QFileInfo::exists(d.path() + QStringLiteral("/verhuisd")));
    EXPECT_EQ(namesInMain(), (QStringList{QStringLiteral("Hoofddossier"), QStringLiteral("Derde NV")}));
    EXPECT_EQ(lijst.currentDossierID(), derde);   // the row after it is selected
    ASSERT_TRUE(lijst.selectDossierID(1));
    {
        ui::ScriptedScope s;                      // row 1 cannot be removed: not even a question
        lijst.CmdVerwijderen_Click();
        // The main dossier is renamed without a folder of its own; the data folder stays put.
        lijst.TxtDossiernaam->setText(QStringLiteral("Hoofd"));
        ASSERT_TRUE(lijst.CmdOpslaan_Click());
    }
    EXPECT_EQ(ownName(mainFile), QStringLiteral("Hoofd"));
    EXPECT_TRUE(QFileInfo::exists(mainFile));
    EXPECT_EQ(namesInMain(), (QStringList{QStringLiteral("Hoofd"), QStringLiteral("Derde NV")}));
}

TEST(DossierLijst, RemovingNeverTakesTheDataFolderOrAnotherDossiersFolder)
{
    DataFolder d;
    dossiers::FrmDossiers lijst;
    lijst.activate();
    const qint32 eigen = create(lijst, QStringLiteral("Eigen"), QStringLiteral("eigen"));
    qint32 gedeeld = 0, leeg = 0, server = 0;
    {
        db::Connection m = d.main();
        // A list from before the folders' key, whose twins are not settled yet.
        m.execute(QStringLiteral("DROP INDEX Dossier_Path_Dossier"));
        gedeeld = qint32(m.insertReturningKey(QStringLiteral("INSERT INTO Dossier (Dossiernaam, Path_Dossier, SQL) VALUES ('Gedeeld', 'EIGEN', 0)")));
        leeg = qint32(m.insertReturningKey(QStringLiteral("INSERT INTO Dossier (Dossiernaam, Path_Dossier, SQL) VALUES ('Leeg', '', 0)")));
        server = qint32(m.insertReturningKey(QStringLiteral("INSERT INTO Dossier (Dossiernaam, Path_Dossier, SQL) VALUES ('Server', 'srv', -1)")));
        EXPECT_TRUE(dossiers::EigenMap(m, eigen).isEmpty());     // shared with "Gedeeld"
        EXPECT_TRUE(dossiers::EigenMap(m, leeg).isEmpty());
    }
    const auto toegang = [](const dossiers::DossierPlek&) { return true; };
    EXPECT_TRUE(dossiers::VerwijderDossier(gedeeld, toegang));
    EXPECT_TRUE(QFileInfo::exists(d.path() + QStringLiteral("/eigen/Velora.mdb")));
    EXPECT_TRUE(dossiers::VerwijderDossier(leeg, toegang));
    EXPECT_TRUE(QFileInfo::exists(d.file(QStringLiteral("Velora.mdb"))));
    EXPECT_TRUE(QFileInfo::exists(d.file(QStringLiteral("Omvik_Invoice_Empty.mdb"))));
    EXPECT_TRUE(dossiers::VerwijderDossier(eigen, toegang));   // now its own: the folder goes
    EXPECT_FALSE(QFileInfo::exists(d.path() + QStringLiteral("/eigen")));

    // A server dossier whose server this installation cannot reach cannot prove its
    // passwords: the window refuses to rename it.
    lijst.RefreshList();
    ASSERT_TRUE(lijst.selectDossierID(server));
    lijst.TxtDossiernaam->setText(QStringLiteral("Server hernoemd"));
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK);
        EXPECT_FALSE(lijst.CmdOpslaan_Click());
        EXPECT_EQ(s->messages()[0].title, QStringLiteral("gPaswoordA"));
    }
    // Saving an existing server dossier's row keeps its kind.
    ASSERT_EQ(dossiers::OpslaanDossier({server, QStringLiteral("Server hernoemd"), QStringLiteral("srv")}, toegang), server);
    db::Connection m = d.main();
    EXPECT_TRUE(m.scalar(QStringLiteral("SELECT SQL FROM Dossier WHERE DossierID = ?"), {server}).toBool());
    EXPECT_EQ(m.scalar(QStringLiteral("SELECT Dossiernaam FROM Dossier WHERE DossierID = ?"), {server}).toString(),
              QStringLiteral("Server hernoemd"));
    EXPECT_EQ(m.scalar(QStringLiteral("SELECT COUNT(*) FROM Dossier")).toLong(), 2);
}

TEST(DossierLijst, SwitchToADossierWithoutItsDatabase)
{
    DataFolder d;
    QDir().mkpath(d.path() + QStringLiteral("/leeg"));
    {
        db::Connection m = d.main();
        m.execute(QStringLiteral("INSERT INTO Dossier (Dossiernaam, Path_Dossier) VALUES ('Zonder', 'leeg')"));
    }
    dossiers::FrmDossierSelectie sel;
    sel.activate();
    {
        ui::ScriptedScope s;                      // the template's database has no password
        sel.kiesIndex(1);
    }
    EXPECT_EQ(core::g.gstrDossiernaam, QStringLiteral("Zonder"));
    EXPECT_TRUE(QFileInfo(d.path() + QStringLiteral("/leeg/Velora.mdb")).size() > 0);
    EXPECT_EQ(users(d.path() + QStringLiteral("/leeg/Velora.mdb")), 1);
}

// A dossier made in the dossier list opened from the selection is in the selection when the
// list closes, the dossier the program is on still chosen.
TEST(DossierLijst, ADossierMadeFromTheSelectionIsOfferedAtOnce)
{
    DataFolder d;
    dossiers::FrmDossierSelectie sel;
    sel.activate();
    ASSERT_EQ(sel.dcbDossier->count(), 1);
    {
        ui::ScriptedScope s;
        s->expectModal([](QWidget* w) {
            auto* lijst = qobject_cast<dossiers::FrmDossiers*>(w);
            if (!lijst)
                return 0;
            lijst->activate();
            lijst->CmdNieuw_Click();
            lijst->TxtDossiernaam->setText(QStringLiteral("Vierde CV"));
            lijst->TxtPath_Dossier->setText(QStringLiteral("vierde"));
            EXPECT_TRUE(lijst->CmdOpslaan_Click());
            lijst->close();
            return 0;
        });
        sel.MnuDossiersFormulier_Click();
    }
    ASSERT_EQ(sel.dcbDossier->count(), 2);
    EXPECT_EQ(sel.dcbDossier->itemText(1), QStringLiteral("Vierde CV"));
    EXPECT_EQ(sel.dcbDossier->currentIndex(), 0);
    EXPECT_EQ(core::g.gstrDossiernaam, QStringLiteral("Hoofddossier"));
}

TEST(DossierLijst, ClosingWithAPendingNewRowWhoseSaveFailsStaysOpen)
{
    DataFolder d;
    dossiers::FrmDossiers lijst;
    lijst.show();
    lijst.activate();
    lijst.CmdNieuw_Click();
    lijst.TxtPath_Dossier->setText(QStringLiteral("map"));
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
        s->expectMessage(ui::Answer::OK, QStringLiteral("Dossiernaam: niet leeg "));
        EXPECT_FALSE(lijst.unload());
        EXPECT_EQ(s->messages()[0].title, QStringLiteral("Huidig record - Creatie van een nieuw dossier"));
        lijst.activate();                         // coming back keeps what was typed
    }
    EXPECT_EQ(lijst.TxtPath_Dossier->text(), QStringLiteral("map"));
    lijst.TxtDossiernaam->setText(QStringLiteral("Nieuw"));
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
        EXPECT_TRUE(lijst.unload());
    }
    EXPECT_EQ(namesInMain().size(), 2);
}

TEST(DossierLijst, ClosingAfterRenamingTheDossierShownAsksToSaveIt)
{
    struct Case {
        const char* name;
        ui::Answer answer;
        QString stored;
    };
    const Case cases[] = {{"No", ui::Answer::No, QStringLiteral("Tweede")},
                          {"Yes", ui::Answer::Yes, QStringLiteral("Tweede hernoemd")}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DataFolder d;
        QDir().mkpath(d.path() + QStringLiteral("/tweede"));
        {
            db::Connection m = d.main();
            m.execute(QStringLiteral("INSERT INTO Dossier (Dossiernaam, Path_Dossier) VALUES ('Tweede', 'tweede')"));
        }
        dossiers::FrmDossiers lijst;
        lijst.activate();
        const qint32 tweede = qint32(d.main().scalar(QStringLiteral("SELECT DossierID FROM Dossier WHERE Dossiernaam = 'Tweede'")).toLong());
        ASSERT_TRUE(lijst.selectDossierID(tweede));
        lijst.TxtDossiernaam->setText(QStringLiteral("Tweede hernoemd"));
        lijst.activate();                         // coming back keeps it
        EXPECT_EQ(lijst.TxtDossiernaam->text(), QStringLiteral("Tweede hernoemd"));
        {
            ui::ScriptedScope s;
            s->expectMessage(k.answer, QStringLiteral("Opslaan"));
            EXPECT_TRUE(lijst.unload());
            EXPECT_EQ(s->messages()[0].title, QStringLiteral("Huidig record - Creatie van een nieuw dossier"));
        }
        EXPECT_EQ(d.main().scalar(QStringLiteral("SELECT Dossiernaam FROM Dossier WHERE DossierID = ?"), {tweede}).toString(),
                  k.stored);
    }
}

TEST(DossierLijst, TheDossierInUseOrOneWhoseDatabaseIsOpenStays)
{
    DataFolder d;
    dossiers::FrmDossiers lijst;
    lijst.activate();
    const qint32 id = create(lijst, QStringLiteral("Bezet"), QStringLiteral("bezet"));
    const QString file = d.path() + QStringLiteral("/bezet/Velora.mdb");
    ASSERT_TRUE(QFileInfo::exists(file));
    auto rows = [&] {
        return d.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Dossier WHERE DossierID = ?"), {id}).toLong();
    };
    auto refused = [&](const char* why) {
        try {
            dossiers::VerwijderDossier(id, [why](const dossiers::DossierPlek&) {
                ADD_FAILURE() << why << ": asked for its password";
                return true;
            });
            ADD_FAILURE() << why << ": removed";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), 70) << why;
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("Toegang geweigerd: "))) << why;
        }
        EXPECT_TRUE(QFileInfo::exists(file)) << why;
        EXPECT_EQ(rows(), 1) << why;
    };

    // The dossier the program works in, whatever the letter case of its folder.
    core::g.gstrDossierMap = core::PathSep() + QStringLiteral("BEZET");
    refused("current dossier");
    {
        // The window reports it under its own title, before any question, and keeps the row.
        ASSERT_TRUE(lijst.selectDossierID(id));
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK);
        lijst.CmdVerwijderen_Click();
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_TRUE(s->messages()[0].text.startsWith(QStringLiteral("70: Toegang geweigerd"))) << s->messages()[0].text.toStdString();
        EXPECT_EQ(s->messages()[0].title, QStringLiteral("CmdVerwijderen_Click"));
    }
    core::g.gstrDossierMap.clear();

    // A database file some program holds open: a connection on it, or a plain file handle.
    {
        db::Connection held(core::kFilePrefix + file + QStringLiteral(";"));
        held.scalar(QStringLiteral("SELECT COUNT(*) FROM Dossier"));
        refused("open connection");
    }
    {
        QFile handle(file);
        ASSERT_TRUE(handle.open(QIODevice::ReadOnly));
        refused("open file");
    }
    EXPECT_TRUE(dossiers::VerwijderDossier(id, [](const dossiers::DossierPlek&) { return true; }));   // nothing holds it any more
    EXPECT_FALSE(QFileInfo::exists(d.path() + QStringLiteral("/bezet")));
    EXPECT_EQ(rows(), 0);
}

// A dossier another process of this machine works in (another workstation's program on this
// machine, its database open there): neither deleted nor moved under it, and its work goes on
// where it was; once that process has ended the dossier may go.
TEST(DossierLijst, ADossierAnotherProcessWorksInIsNeitherMovedNorDeleted)
{
    DataFolder d;
    dossiers::FrmDossiers lijst;
    lijst.activate();
    const qint32 id = create(lijst, QStringLiteral("Elders"), QStringLiteral("elders"));
    const QString file = d.path() + QStringLiteral("/elders/Velora.mdb");
    ASSERT_TRUE(QFileInfo::exists(file));
    testsupport::Workstation other([&](testsupport::Workstation::Side& side) {
        db::Connection held(core::kFilePrefix + file + QStringLiteral(";"));
        held.scalar(QStringLiteral("SELECT COUNT(*) FROM Dossier"));
        side.tell(1);
        side.waitForGo();
        held.execute(QStringLiteral("UPDATE Dossier SET Dossiernaam = 'Nog hier'"));
        return 0;
    });
    ASSERT_TRUE(other.go());
    ASSERT_EQ(other.heard(), 1);
    const auto toegang = [](const dossiers::DossierPlek&) { return true; };
    auto refused = [&](const char* why, const std::function<void()>& action) {
        try {
            action();
            ADD_FAILURE() << why << ": done";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), 70) << why << ": " << e.description().toStdString();
        }
        EXPECT_TRUE(QFileInfo::exists(file)) << why;
        EXPECT_FALSE(QFileInfo::exists(d.path() + QStringLiteral("/verhuisd"))) << why;
    };
    refused("delete", [&] { dossiers::VerwijderDossier(id, toegang); });
    refused("move", [&] { dossiers::OpslaanDossier({id, QStringLiteral("Elders"), QStringLiteral("verhuisd")}, toegang); });
    EXPECT_EQ(d.main().scalar(QStringLiteral("SELECT Path_Dossier FROM Dossier WHERE DossierID = ?"), {id}).toString(),
              QStringLiteral("elders"));
    ASSERT_TRUE(other.go());
    EXPECT_EQ(other.result(), 0);
    EXPECT_EQ(ownName(file), QStringLiteral("Nog hier"));
    EXPECT_TRUE(dossiers::VerwijderDossier(id, toegang));
    EXPECT_FALSE(QFileInfo::exists(d.path() + QStringLiteral("/elders")));
}

// A folder another row of the list names is taken, even when it is not on the disk (moved
// away, or its dossier not made yet): neither a new dossier nor a moved one gets it, and
// nothing is made on the disk.
TEST(DossierLijst, AFolderAnotherRowNamesIsTakenOnTheDiskOrNot)
{
    DataFolder d;
    dossiers::FrmDossiers lijst;
    lijst.activate();
    const qint32 eigen = create(lijst, QStringLiteral("Eigen"), QStringLiteral("eigen"));
    d.main().execute(QStringLiteral("INSERT INTO Dossier (Dossiernaam, Path_Dossier, SQL) VALUES ('Elders', 'Verhuisd', 0)"));
    const auto toegang = [](const dossiers::DossierPlek&) { return true; };
    auto refused = [&](const dossiers::DossierOpslaan& o, const char* why) {
        try {
            dossiers::OpslaanDossier(o, toegang);
            ADD_FAILURE() << why << ": saved";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.description().contains(QStringLiteral("de map bestaat reeds: "))) << e.description().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(d.path() + QStringLiteral("/verhuisd"))) << why;
        EXPECT_FALSE(QFileInfo::exists(d.path() + QStringLiteral("/Verhuisd"))) << why;
        EXPECT_EQ(d.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Dossier WHERE Path_Dossier = 'verhuisd'")).toLong(), 1) << why;
    };
    refused({0, QStringLiteral("Nieuw"), QStringLiteral("verhuisd")}, "new dossier");
    refused({eigen, QStringLiteral("Eigen"), QStringLiteral("VERHUISD")}, "moved dossier");
    EXPECT_TRUE(QFileInfo::exists(d.path() + QStringLiteral("/eigen/Velora.mdb")));
    EXPECT_EQ(d.main().scalar(QStringLiteral("SELECT Path_Dossier FROM Dossier WHERE DossierID = ?"), {eigen}).toString(),
              QStringLiteral("eigen"));
}
