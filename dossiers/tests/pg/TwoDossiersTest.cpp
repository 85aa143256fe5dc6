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
