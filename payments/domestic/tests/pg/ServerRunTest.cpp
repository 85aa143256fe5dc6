#include "payments/domestic/tests/Cases.h"
#include "tests/support/TestSupport.h"

namespace {

class ServerRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        server.emplace(QStringLiteral("velora_domestic"));
    }
    void TearDown() override
    {
        engine::faults::disarm();
        core::resetGlobals();
    }
    std::optional<testsupport::ServerDossier> server;
    testsupport::TempFolder folder;
};

TEST_F(ServerRun, ScratchTables) { domtest::scratchTables(*server); }
TEST_F(ServerRun, Completion) { domtest::completion(*server, folder.path()); }
TEST_F(ServerRun, SepaHeldDocuments) { domtest::sepaHeldDocuments(*server, folder.path()); }

} // namespace
