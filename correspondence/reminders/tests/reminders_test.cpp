/*
 * Runs the shared reminder test bodies on a dossier of the file engine. Each test makes its own
 * FileDossier and passes it to one body in corrtest, so no test sees rows another has written.
 */
#include "correspondence/reminders/tests/reminders_bodies.h"

TEST(Reminders, SelectionOnFile)
{
    testsupport::FileDossier d;
    corrtest::reminderSelection(d);
}

TEST(Reminders, RunsOnFile)
{
    testsupport::FileDossier d;
    corrtest::reminderRuns(d);
}

TEST(Reminders, BalancesOnFile)
{
    testsupport::FileDossier d;
    corrtest::reminderBalances(d);
}

TEST(Reminders, CountersOnFile)
{
    testsupport::FileDossier d;
    corrtest::counterSaves(d);
}

TEST(Reminders, LevelsOnFile)
{
    testsupport::FileDossier d;
    corrtest::levelStore(d);
}

// Translations: reading a language stores nothing; the first save writes its row.
TEST(Reminders, TranslationsStoreAtSave)
{
    testsupport::FileDossier d;
    corrtest::translationStore(d);
}
