/*
 * Runs the shared open-item cases of openitemstest against a file dossier, one test per case, each
 * with its own new dossier and with the globals reset around it.
 */
#include "Cases.h"

namespace {

class OpenItemsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        dossier = std::make_unique<testsupport::FileDossier>();
    }
    void TearDown() override
    {
        // Disarmed first, so that a fault left armed by a case cannot strike while the dossier is
        // torn down or in the next test.
        engine::faults::disarm();
        dossier.reset();
        // Reset again, so that no later test inherits these globals.
        core::resetGlobals();
    }
    std::unique_ptr<testsupport::FileDossier> dossier;
};

TEST_F(OpenItemsFile, ListOfOneParty) { openitemstest::listCases(*dossier); }
TEST_F(OpenItemsFile, OpeningActivation) { openitemstest::openingActivation(*dossier); }
TEST_F(OpenItemsFile, OpeningSaveAndDelete) { openitemstest::openingSaveAndDelete(*dossier); }
TEST_F(OpenItemsFile, OpeningAllOrNothing) { openitemstest::openingAllOrNothing(*dossier); }
TEST_F(OpenItemsFile, CutoffSelections) { openitemstest::cutoffSelections(*dossier); }
TEST_F(OpenItemsFile, CutoffBoundsAndMasks) { openitemstest::cutoffBoundsAndMasks(*dossier); }
TEST_F(OpenItemsFile, CutoffRoundsToTheCurrency) { openitemstest::cutoffRoundsToTheCurrency(*dossier); }
TEST_F(OpenItemsFile, CutoffTotalsAcrossYears) { openitemstest::cutoffTotalsAcrossYears(*dossier); }

} // namespace
