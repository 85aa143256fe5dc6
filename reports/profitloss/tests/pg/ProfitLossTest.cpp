#include "../Cases.h"

namespace {

TEST(ServerProfitLoss, AgreesWithTrialBalance)
{
    core::resetGlobals();
    reporttest::useYear(2023);
    testsupport::ServerDossier d(QStringLiteral("profitloss_agree"));
    pltest::agreesWithTrialBalance(d);
    core::resetGlobals();
}

} // namespace

namespace {

TEST(ServerProfitLoss, RunsWithoutTheOpeningJournals)
{
    core::resetGlobals();
    reporttest::useYear(2023);
    testsupport::ServerDossier d(QStringLiteral("profitloss_no_opening"));
    pltest::runsWithoutTheOpeningJournals(d);
    core::resetGlobals();
}

TEST(ServerProfitLoss, Barometer)
{
    core::resetGlobals();
    reporttest::useYear(2023);
    testsupport::ServerDossier d(QStringLiteral("profitloss_barometer"));
    pltest::barometer(d);
    core::resetGlobals();
}

TEST(ServerProfitLoss, CostCentresPeriodsAndSigns)
{
    core::resetGlobals();
    reporttest::useYear(2023);
    testsupport::ServerDossier d(QStringLiteral("profitloss_edges"));
    pltest::edges(d);
    core::resetGlobals();
}

TEST(ServerProfitLoss, BarometerEdges)
{
    core::resetGlobals();
    reporttest::useYear(2023);
    testsupport::ServerDossier d(QStringLiteral("profitloss_barometer_edges"));
    pltest::barometerEdges(d);
    core::resetGlobals();
}

TEST(ServerProfitLoss, PrintoutsShowWhatWasTyped)
{
    core::resetGlobals();
    reporttest::useYear(2024);
    testsupport::ServerDossier d(QStringLiteral("profitloss_printouts"));
    pltest::printoutsShowWhatWasTyped(d);
    core::resetGlobals();
}

} // namespace
