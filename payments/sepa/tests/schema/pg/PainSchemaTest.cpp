// Step 5's pain.001 on server dossiers against the published pain.001.001.09 schema.
#include "payments/sepa/tests/schema/PainCases.h"

namespace {

// The dossiers are locals of the test bodies, each under its own name, so they are destroyed
// before TearDown resets the globals.
class ServerPainSchema : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override { core::resetGlobals(); }
    // New for each test, as gtest builds a fixture per test, and they outlive its dossiers. The
    // second keeps the other dossier's path apart when one test uses two.
    testsupport::TempFolder folder, otherFolder;
};

TEST_F(ServerPainSchema, NamesReferencesAndSums)
{
    testsupport::ServerDossier d(QStringLiteral("pain_names"));
    paintest::namesAndSums(d, folder.path());
}

TEST_F(ServerPainSchema, StepFiveAgainWritesTheSameMessage)
{
    // Declared before d, so it is built first and destroyed last.
    testsupport::ServerDossier other(QStringLiteral("pain_other"), false);
    testsupport::ServerDossier d(QStringLiteral("pain_again"));
    paintest::sameMessageAgain(d, other, folder.path(), otherFolder.path());
}

TEST_F(ServerPainSchema, AmountsAtTheLimit)
{
    testsupport::ServerDossier d(QStringLiteral("pain_limit"));
    paintest::amountsAtTheLimit(d, folder.path());
}

TEST_F(ServerPainSchema, StepFivePaysAsOfToday)
{
    testsupport::ServerDossier d(QStringLiteral("pain_today"));
    paintest::stepFiveAsOfToday(d, folder.path());
}

} // namespace
