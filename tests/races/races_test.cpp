#include "tests/races/Rules.h"

#include "core/Globals.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/Engines.h"

#include <gtest/gtest.h>

VELORA_ON_BOTH_ENGINES();

namespace {

class Rules : public ::testing::TestWithParam<races::Rule> {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override { core::resetGlobals(); }
};

TEST_P(Rules, HeldEveryRound)
{
    testsupport::EngineDossier d;
    db::Connection c = d.connect();
    EXPECT_EQ(testsupport::race(GetParam().make(c)), 20);
}

INSTANTIATE_TEST_SUITE_P(TwoWorkstations, Rules, ::testing::ValuesIn(races::rules()),
                         [](const ::testing::TestParamInfo<races::Rule>& p) { return std::string(p.param.id); });

} // namespace
