// The export and the import on a server dossier.
#include "../Cases.h"

using namespace exchangetest;

namespace {

// Runs the shared exchange cases on a server dossier, so that both kinds of dossier are held to
// the same results. The tests only build the dossier and pass it on; the expectations are in the
// shared functions. As with the file dossier, globals are reset around each test and armed faults
// are cleared, since both outlive a single test.
class ServerExchange : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override
    {
        engine::faults::disarm();
        core::resetGlobals();
    }
};

TEST_F(ServerExchange, ImportBooksTheWorkedFiles)
{
    // Each test uses a dossier name of its own, so that it does not meet the rows of another test.
    testsupport::ServerDossier d(QStringLiteral("exchange_worked"));
    importBooksTheWorkedFiles(d);
}

TEST_F(ServerExchange, TypedFilesAreBookedAsWritten)
{
    testsupport::ServerDossier d(QStringLiteral("exchange_typed"));
    typedFilesAreBookedAsWritten(d);
}

TEST_F(ServerExchange, EachBadLineLeavesEveryTable)
{
    // The factory uses the same name at each call, and the shared case decides when a new dossier
    // is made.
    eachBadLineLeavesEveryTable([] { return std::make_unique<testsupport::ServerDossier>(QStringLiteral("exchange_bad")); });
}

TEST_F(ServerExchange, APartyNumberIsFoundAgainWithinTheRun)
{
    aPartyNumberIsFoundAgainWithinTheRun([] { return std::make_unique<testsupport::ServerDossier>(QStringLiteral("exchange_again")); });
}

TEST_F(ServerExchange, ARowDeletedWhileTheImportRunsIsALineOfItsLog)
{
    testsupport::ServerDossier d(QStringLiteral("exchange_deleted"));
    // This case runs on the server dossier only; the file fixture has no counterpart. A row that
    // vanishes during the run has to end up as a line in the log.
    aRowDeletedWhileTheImportRunsIsALineOfItsLog(d);
}

TEST_F(ServerExchange, AYearClosedWhileTheImportReadsIsRefused)
{
    testsupport::ServerDossier d(QStringLiteral("exchange_closing"));
    aYearClosedWhileTheImportReadsIsRefused(d);
}

TEST_F(ServerExchange, APartyNumberAnotherProgramStoresMeanwhileIsOnceStored)
{
    testsupport::ServerDossier d(QStringLiteral("exchange_key"));
    aPartyNumberAnotherProgramStoresMeanwhileIsOnceStored(d);
}

TEST_F(ServerExchange, EachFailingStepRollsBack)
{
    testsupport::ServerDossier d(QStringLiteral("exchange_steps"));
    eachFailingStepRollsBack(d);
}

TEST_F(ServerExchange, ExportWritesTheOpenInvoices)
{
    testsupport::ServerDossier d(QStringLiteral("exchange_export"));
    exportWritesTheOpenInvoices(d);
}

TEST_F(ServerExchange, AnUnknownVatCodeKeepsTheAccountsDefault)
{
    testsupport::ServerDossier d(QStringLiteral("exchange_default_code"));
    anUnknownCodeKeepsTheAccountsDefault(d);
}

TEST_F(ServerExchange, AUtf8FileIsReadAsUtf8)
{
    testsupport::ServerDossier d(QStringLiteral("exchange_utf8"));
    aUtf8FileIsReadAsUtf8(d);
}

} // namespace
