// The list, its filter and start texts, and the account tab on a server dossier.
#include "../PartyCases.h"

#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

using namespace partytest;

namespace {

// Runs once per register. Each test builds its server dossier inside its body, so the dossier is
// gone before TearDown resets the globals.
class ServerRegisters : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override { core::resetGlobals(); }
};

TEST_P(ServerRegisters, ListStartTextsAndFilter)
{
    testsupport::ServerDossier server(QStringLiteral("parties_list"));
    checkListAndFilter(server, GetParam());
}

TEST_P(ServerRegisters, AccountTab)
{
    testsupport::ServerDossier server(QStringLiteral("parties_account"));
    checkAccount(server, GetParam());
}

// The lambda names the runs klant and leverancier instead of by index, so a failure shows at once
// which register it concerns.
INSTANTIATE_TEST_SUITE_P(BothRegisters, ServerRegisters, ::testing::Values(Kind::Klant, Kind::Leverancier),
                         [](const auto& info) { return std::string(name(info.param)); });

} // namespace
