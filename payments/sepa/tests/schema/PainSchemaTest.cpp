// Step 5's pain.001 on file dossiers against the published pain.001.001.09 schema.
#include "payments/sepa/tests/schema/PainCases.h"

namespace {

// The dossier lives wholly between two resets of the globals, so a test starts without global
// state left by an earlier one.
class PainSchema : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        file.emplace();
    }
    void TearDown() override
    {
        file.reset();
        core::resetGlobals();
    }
    // Optional because a plain member would be built before SetUp and destroyed after TearDown,
    // outside both resets.
    std::optional<testsupport::FileDossier> file;
};

TEST_F(PainSchema, NamesReferencesAndSums) { paintest::namesAndSums(*file, file->path()); }

TEST(PainText, LongTextsAreConvertedThenCut) { paintest::longTexts(); }

TEST_F(PainSchema, StepFiveAgainWritesTheSameMessage)
{
    // A local, so it is gone before TearDown closes the fixture's dossier.
    testsupport::FileDossier other(false);
    paintest::sameMessageAgain(*file, other, file->path(), other.path());
}

TEST_F(PainSchema, AmountsAtTheLimit) { paintest::amountsAtTheLimit(*file, file->path()); }

TEST_F(PainSchema, StepFivePaysAsOfToday) { paintest::stepFiveAsOfToday(*file, file->path()); }

} // namespace
