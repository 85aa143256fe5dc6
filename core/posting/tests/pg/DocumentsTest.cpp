/*
 * Runs the shared document-refresh case on a server dossier, built by name inside the test, with
 * the globals reset around it.
 */
#include "../DocumentCases.h"

#include <gtest/gtest.h>

namespace {

class ServerDocuments : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override { core::resetGlobals(); }
};

TEST_F(ServerDocuments, RefreshKeepsEachJournalsSuspenseTest)
{
    testsupport::ServerDossier d(QStringLiteral("engine_refresh_documents"));
    enginetest::refreshDocumentsKeepsEachJournalsSuspenseTest(d);
}

} // namespace
