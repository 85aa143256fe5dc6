/*
 * Runs the shared domtest cases against a server dossier built anew for each test. The fixture
 * resets the globals before and after, and lends some cases a temporary folder. The last test
 * first gives the run a separate work database.
 */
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
    // Optional, so that the dossier is built in SetUp, after the globals are reset, and not
    // together with the fixture object.
    std::optional<testsupport::ServerDossier> server;
    testsupport::TempFolder folder;
};

TEST_F(ServerRun, ScratchTables) { domtest::scratchTables(*server); }
TEST_F(ServerRun, Completion) { domtest::completion(*server, folder.path()); }
TEST_F(ServerRun, SepaHeldDocuments) { domtest::sepaHeldDocuments(*server, folder.path()); }
TEST_F(ServerRun, TypedFile) { domtest::typedFile(*server, folder.path()); }
TEST_F(ServerRun, SameRowsAsTheRightJoins) { domtest::sameRowsAsTheRightJoins(*server); }

// A work database apart from the dossier's: the rows are read on the dossier and written one by one.
TEST_F(ServerRun, SameRowsWithAWorkDatabaseOfItsOwn)
{
    core::g.gstrConnectionSQLtemp = testsupport::pgFreshDatabase(QStringLiteral("velora_domestic_work"));
    core::SetConnectionStrings();
    domtest::sameRowsAsTheRightJoins(*server);
}

} // namespace
