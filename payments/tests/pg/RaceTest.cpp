// Two real processes paying from one server dossier at once.
#include "payments/tests/RaceCases.h"
#include "tests/support/TestSupport.h"

namespace {

class ServerRace : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override { core::resetGlobals(); }
};

TEST_F(ServerRace, TwoOrdersOneDocument)
{
    testsupport::ServerDossier d(QStringLiteral("velora_payments_race"));
    racetest::twoOrdersOneDocument(d);
}

TEST_F(ServerRace, TwoRunsOneDocument)
{
    testsupport::ServerDossier d(QStringLiteral("velora_payments_race"));
    testsupport::TempFolder folder;
    racetest::twoRunsOneDocument(d, folder.path());
}

} // namespace
