/*
 * Runs the shared VAT return cases against server dossiers, so that the server has to give the
 * results the cases expect. The expectations live in the vattest functions; a test here supplies
 * just a dossier under its own name and, where the log is compared, a temporary folder for it.
 */
#include "vat/return/tests/Cases.h"

#include <gtest/gtest.h>

namespace {

class ServerVatReturn : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override
    {
        // Faults a case has armed would otherwise carry over into the next test. The dossier is
        // local to the test body and is already gone when this runs.
        engine::faults::disarm();
        core::resetGlobals();
    }
};

TEST_F(ServerVatReturn, WorkedDossierGivesTheFileDossiersReturn)
{
    // Declared before the dossier, so the folder with the log is removed after it.
    testsupport::TempFolder folder;
    testsupport::ServerDossier d(QStringLiteral("vat_worked"));
    vattest::workedDossierGivesItsReturn(d, folder.file(QStringLiteral("BTWaangifte.log")));
}

TEST_F(ServerVatReturn, LogPastWhatIsKeptGivesTheSameLog)
{
    testsupport::TempFolder folder;
    testsupport::ServerDossier d(QStringLiteral("vat_worked_kept"));
    // Apart from the dossier's name, the extra argument of 40 is the sole difference from the test
    // above; the expected log stays the same.
    vattest::workedDossierGivesItsReturn(d, folder.file(QStringLiteral("BTWaangifte.log")), 40);
}

TEST_F(ServerVatReturn, ManyDocumentsPastWhatIsKeptGiveTheSameReturn)
{
    testsupport::ServerDossier d(QStringLiteral("vat_many"));
    vattest::manyDocumentsPastWhatIsKept(d);
}

TEST_F(ServerVatReturn, ARunOnAFolderThatTakesItsFilesInPartGivesTheKeptRun)
{
    testsupport::ServerDossier d(QStringLiteral("vat_bounded"));
    vattest::runOnAFolderThatTakesItsFilesInPart(d);
}

TEST_F(ServerVatReturn, ZeroLinesAreLeftOut)
{
    testsupport::ServerDossier d(QStringLiteral("vat_zero"));
    vattest::zeroLinesAreLeftOut(d);
}

} // namespace

namespace {

TEST_F(ServerVatReturn, AdvanceListsAndPickList)
{
    testsupport::ServerDossier d(QStringLiteral("vat_advances"));
    vattest::advanceLists(d);
}

} // namespace

namespace {

TEST_F(ServerVatReturn, EveryBoxReachesItsTotal)
{
    testsupport::ServerDossier d(QStringLiteral("vat_totals"));
    vattest::everyBoxReachesItsTotal(d);
}

TEST_F(ServerVatReturn, ChecksHoldOnTheBoxesOfARun)
{
    testsupport::ServerDossier d(QStringLiteral("vat_checks"));
    vattest::checksHoldOnTheBoxesOfARun(d);
}

TEST_F(ServerVatReturn, SelectionEdges)
{
    testsupport::ServerDossier d(QStringLiteral("vat_edges"));
    vattest::selectionEdges(d);
}

TEST_F(ServerVatReturn, TypedTextsReachTheLogAsTyped)
{
    testsupport::TempFolder folder;
    testsupport::ServerDossier d(QStringLiteral("vat_typed"));
    vattest::typedTextsInTheLog(d, folder.file(QStringLiteral("BTWaangifte.log")));
}

} // namespace
