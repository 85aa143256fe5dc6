// Two dossiers, the second a server dossier beside the main file dossier.
#include "../TwoDossiers.h"

using namespace dossiertest;

TEST(FileAndServerDossier, ASwitchClosesTheWindowsOfTheDossierItLeaves)
{
    TwoDossiers t(QStringLiteral("velora_twee_wissel"));
    aSwitchClosesTheWindowsOfTheDossierItLeaves(t);
}

TEST(FileAndServerDossier, WindowsHoldTheirDossier)
{
    TwoDossiers t(QStringLiteral("velora_twee_houden"));
    windowsHoldTheirDossier(t);
}

TEST(FileAndServerDossier, RemovingOrRenamingAsksTheDossiersPasswords)
{
    TwoDossiers t(QStringLiteral("velora_twee_verwijderen"));
    removingOrRenamingAsksTheDossiersPasswords(t);
}

// Looking for the current dossier, as the selection window does on every activation, keeps
// the server sessions waiting for reuse; a switch to another dossier ends them.
TEST(FileAndServerDossier, OnlyASwitchEndsTheWaitingServerSessions)
{
    TwoDossiers t(QStringLiteral("velora_twee_sessies"));
    ASSERT_TRUE(dossiers::WisselDossier(t.geheim, false));
    ASSERT_EQ(core::g.gstrConnection, t.geheimVerbinding);
    QVector<dossiers::DossierRij> rijen;
    {
        db::Connection main = core::OpenConnection(dossiers::HoofdVerbinding());
        rijen = dossiers::LeesDossierSelectie(main);
    }
    ASSERT_EQ(rijen.size(), 2);
    auto gebruik = [&] {
        db::Connection c(t.geheimVerbinding);
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Dossier")).toLong();
    };
    EXPECT_EQ(gebruik(), 1);
    const qint64 logins = db::Connection::serverLogins();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dossiers::HuidigDossierID(rijen), t.geheim);
        EXPECT_EQ(gebruik(), 1);
    }
    EXPECT_EQ(db::Connection::serverLogins(), logins);
    ASSERT_TRUE(dossiers::WisselDossier(1, false));
    EXPECT_EQ(core::g.gstrConnection, t.hoofdVerbinding);
    EXPECT_EQ(gebruik(), 1);
    EXPECT_EQ(db::Connection::serverLogins(), logins + 1);
}
