// Two real processes paying from one file dossier at once.
#include "payments/tests/RaceCases.h"
#include "tests/support/TestSupport.h"

namespace {

class FileRace : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override { core::resetGlobals(); }
};

TEST_F(FileRace, TwoOrdersOneDocument)
{
    testsupport::FileDossier d;
    racetest::twoOrdersOneDocument(d);
}

TEST_F(FileRace, TwoRunsOneDocument)
{
    testsupport::FileDossier d;
    racetest::twoRunsOneDocument(d, d.path());
}

} // namespace
