/*
 * Runs the shared reminder bodies on server dossiers, one test per body, so the expected values
 * live in the header alone. Each test passes its own dossier name and the body seeds the data it
 * needs.
 */
#include "correspondence/reminders/tests/reminders_bodies.h"

TEST(Reminders, SelectionOnServer)
{
    testsupport::ServerDossier d(QStringLiteral("corresp_rem_sel"));
    corrtest::reminderSelection(d);
}

TEST(Reminders, RunsOnServer)
{
    testsupport::ServerDossier d(QStringLiteral("corresp_rem_runs"));
    corrtest::reminderRuns(d);
}

TEST(Reminders, BalancesOnServer)
{
    testsupport::ServerDossier d(QStringLiteral("corresp_rem_balances"));
    corrtest::reminderBalances(d);
}

TEST(Reminders, CountersOnServer)
{
    testsupport::ServerDossier d(QStringLiteral("corresp_rem_counters"));
    corrtest::counterSaves(d);
}

TEST(Reminders, LevelsOnServer)
{
    // levelStore counts all stored levels, so this dossier must start without one.
    testsupport::ServerDossier d(QStringLiteral("corresp_rem_levels"));
    corrtest::levelStore(d);
}

TEST(Reminders, TranslationsStoreAtSaveOnServer)
{
    testsupport::ServerDossier d(QStringLiteral("corresp_rem_transl"));
    corrtest::translationStore(d);
}
