// Two dossiers, the second a file dossier in its own folder.
#include "TwoDossiers.h"

using namespace dossiertest;

TEST(TwoFileDossiers, ASwitchClosesTheWindowsOfTheDossierItLeaves)
{
    TwoDossiers t;
    aSwitchClosesTheWindowsOfTheDossierItLeaves(t);
}

TEST(TwoFileDossiers, WindowsHoldTheirDossier)
{
    TwoDossiers t;
    windowsHoldTheirDossier(t);
}

TEST(TwoFileDossiers, RemovingOrRenamingAsksTheDossiersPasswords)
{
    TwoDossiers t;
    removingOrRenamingAsksTheDossiersPasswords(t);
}
