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
