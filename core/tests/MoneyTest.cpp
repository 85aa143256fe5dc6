#include "core/Money.h"
#include "platform/db/Error.h"

#include <gtest/gtest.h>
#include <limits>

using core::Money;
using core::RoundPolicy;

namespace {

TEST(Money, ReadFromADoubleByItsDecimalForm)
{
    struct Case {
        double x;
        int decimals;
        RoundPolicy policy;
        qint64 units;
    };
    // Units are the amount times ten to the power of the decimals, so 12.3 at three decimals is
    // 12300. Policies differ most below zero: at two decimals -1.011 becomes -101 toward zero but
    // -102 with Floor. Ceiling counts even the smallest rest, so 1e-30 becomes 1 unit where
    // HalfEven gives 0.
    const Case cases[] = {
        {100.125, 2, RoundPolicy::HalfEven, 10012},     // a half, although the double lies below it
        {100.375, 2, RoundPolicy::HalfEven, 10038},
        {-0.125, 2, RoundPolicy::HalfEven, -12},
        {2.5, 0, RoundPolicy::HalfEven, 2},
        {3.5, 0, RoundPolicy::HalfEven, 4},
        {2.5, 0, RoundPolicy::HalfAwayFromZero, 3},
        {-2.5, 0, RoundPolicy::HalfAwayFromZero, -3},
        {1.019, 2, RoundPolicy::TowardZero, 101},
        {-1.011, 2, RoundPolicy::TowardZero, -101},
        {-1.011, 2, RoundPolicy::Floor, -102},
        {1.011, 2, RoundPolicy::Ceiling, 102},
        {-1.019, 2, RoundPolicy::Ceiling, -101},
        {0.1 + 0.2, 2, RoundPolicy::HalfEven, 30},      // 0.30000000000000004
        {12.3, 3, RoundPolicy::Exact, 12300},
        {1e-30, 2, RoundPolicy::Ceiling, 1},
        {1e-30, 2, RoundPolicy::HalfEven, 0},
        {0.0, 2, RoundPolicy::Exact, 0},
        {1234567.891, 2, RoundPolicy::HalfEven, 123456789},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.x);
        EXPECT_EQ(Money::fromDouble(k.x, k.decimals, k.policy).units(), k.units);
    }
}

TEST(Money, RefusesWhatItCannotHold)
{
    // Returns 0 when nothing was thrown, so a call that wrongly succeeds fails its comparison
    // instead of passing unnoticed.
    const auto number = [](auto f) {
        try {
            f();
        } catch (const db::Error& e) {
            return e.number();
        }
        return 0;
    };
    // Number 5 stands for an argument that makes no sense here, 6 for a result outside the 64-bit
    // range. 1.005 needs a third decimal, which Exact may not drop.
    EXPECT_EQ(number([] { Money::fromDouble(1.005, 2, RoundPolicy::Exact); }), 5);
    EXPECT_EQ(number([] { Money::fromDouble(std::numeric_limits<double>::quiet_NaN(), 2, RoundPolicy::HalfEven); }), 5);
    EXPECT_EQ(number([] { Money::fromDouble(1e300, 2, RoundPolicy::HalfEven); }), 6);
    // 1e17 would fit in 64 bits by itself, but at two decimals it becomes 1e19 units, above the
    // maximum of about 9.22e18.
    EXPECT_EQ(number([] { Money::fromDouble(1e17, 2, RoundPolicy::HalfEven); }), 6);
    EXPECT_EQ(number([] { Money::fromUnits(std::numeric_limits<qint64>::max(), 2) + Money::fromUnits(1, 2); }), 6);
    // The lowest value has no positive counterpart: its magnitude is one more than the maximum.
    EXPECT_EQ(number([] { -Money::fromUnits(std::numeric_limits<qint64>::min(), 2); }), 6);
    EXPECT_EQ(number([] { Money::fromUnits(1, 2) + Money::fromUnits(1, 3); }), 5);      // decimals mixed
    // Both sides amount to 0.01, yet comparing across different decimals is an error rather than
    // true or false.
    EXPECT_EQ(number([] { (void)(Money::fromUnits(1, 2) == Money::fromUnits(10, 3)); }), 5);
    EXPECT_EQ(number([] { Money::zero(16); }), 5);
    EXPECT_EQ(number([] { Money::fromUnits(1, 2).scaled(1, 0, RoundPolicy::HalfEven); }), 5);
}

TEST(Money, SumsStayExactWhereDoublesDrift)
{
    Money total = Money::zero(2);
    double drift = 0;
    for (int i = 0; i < 1000; ++i) {
        total += Money::fromDouble(0.1, 2, RoundPolicy::Exact);
        drift += 0.1;
    }
    // Shows that the loop is long enough for the double to go wrong, without which the exact total
    // below would prove little.
    EXPECT_NE(drift, 100.0);
    EXPECT_EQ(total, Money::fromUnits(10000, 2));
    EXPECT_EQ(total.toDouble(), 100.0);
    EXPECT_EQ((total - Money::fromDouble(100.01, 2, RoundPolicy::Exact)).toDouble(), -0.01);
    EXPECT_LT(Money::fromUnits(-1, 2), Money::zero(2));
}

TEST(Money, VatOfNetAndInclusiveAmounts)
{
    struct Case {
        double amount;
        double rate;
        RoundPolicy policy;
        double percent;                     // rate % of the amount
        double included;                    // the VAT inside the amount
    };
    // The included VAT is amount times rate over 100 plus rate: 100 at 21 gives 2100 / 121 =
    // 17.355, so 17.36. A rate of 0 divides by 100 and yields 0 without rounding, which is why
    // Exact holds there.
    const Case cases[] = {
        {100, 21, RoundPolicy::HalfEven, 21, 17.36},        // 17.355... up
        {121, 21, RoundPolicy::HalfEven, 25.41, 21},
        {0.5, 21, RoundPolicy::HalfEven, 0.10, 0.09},       // 0.105 is a half: to the even 0.10
        {0.5, 21, RoundPolicy::HalfAwayFromZero, 0.11, 0.09},
        {10.6, 6, RoundPolicy::HalfEven, 0.64, 0.6},
        {-121, 21, RoundPolicy::HalfEven, -25.41, -21},     // credit notes mirror invoices
        {-0.5, 21, RoundPolicy::HalfEven, -0.10, -0.09},
        {105.5, 5.5, RoundPolicy::HalfEven, 5.80, 5.5},      // 5.8025
        {50, 0, RoundPolicy::Exact, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.amount);
        SCOPED_TRACE(k.rate);
        const Money m = Money::fromDouble(k.amount, 2, RoundPolicy::Exact);
        EXPECT_EQ(m.percent(k.rate, k.policy).toDouble(), k.percent);
        EXPECT_EQ(m.includedVat(k.rate, k.policy).toDouble(), k.included);
        const core::VatSplit split = core::SplitInclusive(m, k.rate, k.policy);
        // Net and VAT must add up to the unit, so they cannot be rounded independently: 100 splits
        // into 82.64 and 17.36.
        EXPECT_EQ(split.net + split.vat, m);
        EXPECT_EQ(split.vat.toDouble(), k.included);
    }
}

TEST(Money, RescaledScaledAndWritten)
{
    const Money m = Money::fromDouble(12.345, 3, RoundPolicy::Exact);
    // 12345 units over 10 is 1234.5, a true half: the even neighbour is 1234, away from zero is
    // 1235.
    EXPECT_EQ(m.rescaled(2, RoundPolicy::HalfEven).units(), 1234);
    EXPECT_EQ(m.rescaled(2, RoundPolicy::HalfAwayFromZero).units(), 1235);
    EXPECT_EQ(m.rescaled(5, RoundPolicy::Exact).units(), 1234500);
    EXPECT_EQ(m.scaled(1, 3, RoundPolicy::HalfEven).units(), 4115);
    // A negative divisor is allowed and turns the sign: 12345 times 2 over -1.
    EXPECT_EQ(m.scaled(2, -1, RoundPolicy::Exact).units(), -24690);

    struct Text {
        qint64 units;
        int decimals;
        const char* text;
    };
    // The sign must survive when the whole part is 0, as in -0.005, and zeros must fill up the
    // decimals. The lowest value cannot simply be negated before its digits are written.
    const Text texts[] = {{-1230, 2, "-12.30"}, {5, 2, "0.05"}, {-5, 3, "-0.005"}, {42, 0, "42"},
                          {std::numeric_limits<qint64>::min(), 0, "-9223372036854775808"}};
    for (const Text& t : texts)
        EXPECT_EQ(Money::fromUnits(t.units, t.decimals).toString(), QString::fromLatin1(t.text));
}

} // namespace
