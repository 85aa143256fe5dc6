/*
 * Runs the shared document-refresh case on a file dossier, with the program globals reset before
 * and after the test.
 */
#include "DocumentCases.h"

#include <gtest/gtest.h>

namespace {

class FileDocuments : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override { core::resetGlobals(); }
    testsupport::FileDossier d{false};
};

TEST_F(FileDocuments, RefreshKeepsEachJournalsSuspenseTest) { enginetest::refreshDocumentsKeepsEachJournalsSuspenseTest(d); }

} // namespace
