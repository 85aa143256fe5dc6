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

} // namespace
