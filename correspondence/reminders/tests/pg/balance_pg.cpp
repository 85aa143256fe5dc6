/*
 * Runs the part-payment checks on a dossier held by a server.
 */
#include "correspondence/reminders/tests/balance_bodies.h"

TEST(ReminderBalances, PartPaymentsOnServer)
{
    testsupport::ServerDossier d(QStringLiteral("corresp_rem_balance"));
    corrtest::reminderBalances(d);
}
