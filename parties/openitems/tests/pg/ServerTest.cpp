/*
 * Runs the shared open-items cases on a server dossier. Each test builds a dossier under its own
 * name and passes it to one case function, which holds the assertions. The dossier is a local of
 * the test body, so it is destroyed before TearDown runs.
 */
#include "../Cases.h"

namespace {

class OpenItemsServer : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion, so a fault that a case left armed is
        // cleared here and can't strike in the next test.
        engine::faults::disarm();
        core::resetGlobals();
    }
};

TEST_F(OpenItemsServer, ListOfOneParty)
{
    testsupport::ServerDossier d(QStringLiteral("oi_list"));
    openitemstest::listCases(d);
}
TEST_F(OpenItemsServer, OpeningActivation)
{
    testsupport::ServerDossier d(QStringLiteral("oi_activation"));
    openitemstest::openingActivation(d);
}
TEST_F(OpenItemsServer, OpeningSaveAndDelete)
{
    testsupport::ServerDossier d(QStringLiteral("oi_save"));
    openitemstest::openingSaveAndDelete(d);
}
TEST_F(OpenItemsServer, OpeningAllOrNothing)
{
    testsupport::ServerDossier d(QStringLiteral("oi_faults"));
    openitemstest::openingAllOrNothing(d);
}
TEST_F(OpenItemsServer, CutoffSelections)
{
    testsupport::ServerDossier d(QStringLiteral("oi_cutoff"));
    openitemstest::cutoffSelections(d);
}
TEST_F(OpenItemsServer, CutoffBoundsAndMasks)
{
    testsupport::ServerDossier d(QStringLiteral("oi_bounds"));
    openitemstest::cutoffBoundsAndMasks(d);
}
TEST_F(OpenItemsServer, CutoffRoundsToTheCurrency)
{
    testsupport::ServerDossier d(QStringLiteral("oi_round"));
    openitemstest::cutoffRoundsToTheCurrency(d);
}
TEST_F(OpenItemsServer, CutoffTotalsAcrossYears)
{
    testsupport::ServerDossier d(QStringLiteral("oi_years"));
    openitemstest::cutoffTotalsAcrossYears(d);
}

} // namespace
