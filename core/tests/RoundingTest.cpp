/*
 * Checks rounding to the even neighbour in three layers: RoundHalfEven with an explicit number of
 * decimals, RoundAmount and SameAmount with the number taken from core::g.gintDecimalen, and
 * AmountText, which also picks its separator from core::g. The last two depend on that shared
 * state, so the tests reset it around their own settings.
 */
#include "core/Amount.h"
#include "core/Globals.h"
#include "core/Rounding.h"

#include <gtest/gtest.h>

namespace {

struct RoundCase {
    double x;
    int decimals;
    double expected;
};

TEST(Rounding, HalvesGoToTheEvenNeighbourOnTheDecimalForm)
{
    // A tie is judged on the decimal digits, not on the stored binary value. 2.675 is stored
    // slightly below 2.675, so binary rounding would give 2.67; as a decimal tie between 2.67 and
    // 2.68 it goes to the even 2.68. 100.12500001 is past the tie and goes up.
    const RoundCase cases[] = {
        {100.125, 2, 100.12},   {100.375, 2, 100.38},   {100.135, 2, 100.14},  {100.145, 2, 100.14},
        {0.125, 2, 0.12},       {0.375, 2, 0.38},       {1.005, 2, 1.0},       {1.015, 2, 1.02},
        {2.675, 2, 2.68},       {-100.125, 2, -100.12}, {-0.375, 2, -0.38},    {2.5, 0, 2.0},
        {3.5, 0, 4.0},          {-2.5, 0, -2.0},        {0.5, 0, 0.0},         {1.5, 0, 2.0},
        {100.12500001, 2, 100.13}, {100.1249, 2, 100.12}, {99.995, 2, 100.0},  {0.004, 2, 0.0},
        {0.005, 2, 0.0},        {0.0051, 2, 0.01},      {0.015, 2, 0.02},      {1234567.125, 2, 1234567.12},
        {12.3456, 3, 12.346},   {12.3455, 3, 12.346},   {12.3465, 3, 12.346},  {7.0, 2, 7.0},
        {0.0, 2, 0.0},          {1e-12, 2, 0.0},        {0.1 + 0.2, 2, 0.3},   {5.0e-5, 4, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::RoundHalfEven(c.x, c.decimals), c.expected) << c.x << " to " << c.decimals;
}

TEST(Rounding, AmountsFollowTheDossierDecimals)
{
    core::resetGlobals();
    EXPECT_EQ(core::RoundAmount(100.125), 100.12);
    EXPECT_EQ(core::RoundAmount(100.375), 100.38);
    core::g.gintDecimalen = 0;
    EXPECT_EQ(core::RoundAmount(100.5), 100.0);
    EXPECT_EQ(core::RoundAmount(101.5), 102.0);
    core::g.gintDecimalen = 3;
    EXPECT_EQ(core::RoundAmount(1.0005), 1.0);
    // At three decimals 1.0004 rounds to 1.000 and matches; 1.0016 rounds to 1.002 and so differs
    // from 1.001.
    EXPECT_TRUE(core::SameAmount(1.0004, 1.0));
    EXPECT_FALSE(core::SameAmount(1.0016, 1.001));
    // The reset brings back two decimals; with three still set, 100.125 would stay as it is.
    core::resetGlobals();
    // a sum of binary parts that is a half in decimals
    EXPECT_EQ(core::RoundAmount(100.0 + 0.125), 100.12);
    EXPECT_EQ(core::RoundAmount(0.1 + 0.025), 0.12);
}

// An amount shown in a window has the dossier's decimals, with either separator.
TEST(Rounding, ShownAmountsHaveTheDossiersDecimals)
{
    // Trailing zeros are kept (42.1 gives 42,100) and thousands are not grouped.
    const struct {
        int decimals;
        bool comma;
        double x;
        const char* shown;
    } cases[] = {
        {2, true, 1234.5678, "1234,57"}, {2, false, -98.125, "-98.12"}, {0, true, 1234.5678, "1235"},
        {0, false, 2.5, "2"},            {0, true, -7.49, "-7"},        {3, true, 1234.5678, "1234,568"},
        {3, false, 0.0125, "0.012"},     {3, true, 42.1, "42,100"},     {1, true, 17.25, "17,2"},
    };
    for (const auto& k : cases) {
        core::resetGlobals();
        core::g.gintDecimalen = k.decimals;
        core::g.gblnDecimaleKomma = k.comma;
        EXPECT_EQ(core::AmountText(k.x).toStdString(), k.shown) << k.x << " with " << k.decimals << " decimals";
    }
    core::resetGlobals();
}

} // namespace
