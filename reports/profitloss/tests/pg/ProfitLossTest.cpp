/*
 * Runs the shared pltest cases against a database server, so that the same expectations hold there
 * as for a file dossier. Each test passes onServer a database name and a case function; onServer
 * prepares the globals, creates the dossier and calls the function.
 */
#include "../Cases.h"

namespace {

// Each case on a server database of its own, under the globals of a fresh start.
void onServer(const char* database, void (*run)(testsupport::Dossier&), int year = 2023)
{
    // The reset and the year come before the dossier is created. An ASSERT that fails inside run
    // returns only from run, so the closing reset is still reached.
    core::resetGlobals();
    reporttest::useYear(year);
    testsupport::ServerDossier d(QString::fromLatin1(database));
    run(d);
    core::resetGlobals();
}

TEST(ServerProfitLoss, AgreesWithTrialBalance) { onServer("profitloss_agree", pltest::agreesWithTrialBalance); }

TEST(ServerProfitLoss, RunsWithoutTheOpeningJournals) { onServer("profitloss_no_opening", pltest::runsWithoutTheOpeningJournals); }

TEST(ServerProfitLoss, FullPrintoutAsFromEveryLine) { onServer("profitloss_full", pltest::fullPrintoutAsFromEveryLine); }

TEST(ServerProfitLoss, Barometer) { onServer("profitloss_barometer", pltest::barometer); }

TEST(ServerProfitLoss, AccountsInTheOrderOfTheirNumbers) { onServer("profitloss_order", pltest::accountOrder); }

TEST(ServerProfitLoss, CostCentresPeriodsAndSigns) { onServer("profitloss_edges", pltest::edges); }

TEST(ServerProfitLoss, BarometerEdges) { onServer("profitloss_barometer_edges", pltest::barometerEdges); }

TEST(ServerProfitLoss, PrintoutsShowWhatWasTyped) { onServer("profitloss_printouts", pltest::printoutsShowWhatWasTyped, 2024); }

} // namespace
