/*
 * Runs the part-payment checks on a dossier kept in a file.
 */
#include "correspondence/reminders/tests/balance_bodies.h"

TEST(ReminderBalances, PartPaymentsOnFile)
{
    testsupport::FileDossier d;
    corrtest::reminderBalances(d);
}
