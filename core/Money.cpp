/*
 * Calculates with amounts held as a whole number of units at a fixed count of decimals, so 123.45
 * is 12345 units at 2 decimals. Intermediate results are 128 bits wide, divide applies the
 * rounding policy, and narrow brings the result back to 64 bits or throws. Doubles enter through
 * their shortest decimal text, which keeps binary fractions out of the rounding. Amounts can be
 * added or compared only at the same number of decimals; rescaled changes it.
 */
#include "core/Money.h"

#include "platform/db/Error.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace core {

namespace {

using Wide = __int128;

// The error numbers of the conversion failures (invalid call, overflow).
constexpr int kInvalidCall = 5;
constexpr int kOverflow = 6;

constexpr int kMaxDecimals = 15;
constexpr int kMaxPow = 38;                 // 10^38 still fits a signed 128-bit integer

// Being noreturn, it lets the Exact case in divide stand without a break or return.
[[noreturn]] void fail(int number, const char* what)
{
    throw db::Error(number, QString::fromLatin1(what));
}

// n may not exceed kMaxPow, or p overflows; the callers check this, not the loop.
Wide pow10(int n)
{
    Wide p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

void checkDecimals(int decimals)
{
    if (decimals < 0 || decimals > kMaxDecimals)
        fail(kInvalidCall, "Aantal decimalen buiten 0..15");
}

// Every calculated amount passes here, so an overflow throws instead of wrapping round to a wrong
// amount.
qint64 narrow(Wide v)
{
    if (v > Wide(std::numeric_limits<qint64>::max()) || v < Wide(std::numeric_limits<qint64>::min()))
        fail(kOverflow, "Overloop van een bedrag");
    return qint64(v);
}

// n / d rounded by the policy; d > 0.
Wide divide(Wide n, Wide d, RoundPolicy policy)
{
    // Integer division cuts toward zero, so q is already the answer for TowardZero and the other
    // policies move it by one at most. -25 / 10 gives q -2 and r -5: Floor and HalfAwayFromZero
    // make it -3, Ceiling leaves -2.
    Wide q = n / d;
    const Wide r = n % d;                   // same sign as n
    if (r == 0)
        return q;
    const int sign = n < 0 ? -1 : 1;
    const Wide twice = (r < 0 ? -r : r) * 2;
    switch (policy) {
    case RoundPolicy::Exact:
        fail(kInvalidCall, "Bedrag niet exact voor te stellen");
    case RoundPolicy::TowardZero:
        return q;
    case RoundPolicy::Floor:
        return sign < 0 ? q - 1 : q;
    case RoundPolicy::Ceiling:
        return sign > 0 ? q + 1 : q;
    case RoundPolicy::HalfAwayFromZero:
        return twice >= d ? q + sign : q;
    case RoundPolicy::HalfEven:
        // An exact half goes to the even neighbour: 25 / 10 stays 2, 35 / 10 becomes 4.
        if (twice > d || (twice == d && q % 2 != 0))
            return q + sign;
        return q;
    }
    return q;
}

// A finite double as digits * 10^exponent, from its shortest decimal form.
struct Decimal {
    Wide digits = 0;
    int exponent = 0;
};

// Reads the scientific text back into whole digits. 0.29 is written 2.9e-01, which gives digits 29
// and exponent -1 - (2 - 1) = -2. Infinity and NaN have no such form and throw.
Decimal decimalOf(double x)
{
    if (!std::isfinite(x))
        fail(kInvalidCall, "Geen getal");
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    const char* p = buf;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    Decimal d;
    int mantissaDigits = 0;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p == '.')
            continue;
        d.digits = d.digits * 10 + (*p - '0');
        ++mantissaDigits;
    }
    int e = 0;
    if (p < res.ptr) {
        const char* from = p + 1;
        // from_chars does not accept a plus sign, which to_chars writes for exponents of zero and
        // up.
        if (*from == '+')
            ++from;
        std::from_chars(from, res.ptr, e);
    }
    d.exponent = e - (mantissaDigits - 1);
    if (negative)
        d.digits = -d.digits;
    return d;
}

// digits * 10^shift, rounded where the shift is negative.
Wide shifted(Wide digits, int shift, RoundPolicy policy)
{
    if (shift >= 0) {
        if (shift > 18)
            fail(kOverflow, "Overloop van een bedrag");
        return digits * pow10(shift);       // 17 digits times 10^18 still fits
    }
    // pow10 cannot go beyond 38, so the digits are reduced to their sign. For 1e-60, Ceiling still
    // gives one unit, the half policies give 0 and Exact throws.
    if (-shift > kMaxPow) {
        // Far below one unit: only the direction of rounding matters.
        return divide(digits == 0 ? 0 : (digits < 0 ? -1 : 1), pow10(kMaxPow), policy);
    }
    return divide(digits, pow10(-shift), policy);
}

// A rate in percent as numerator / denominator over 100 %: 21 -> 21/100, 5.5 -> 55/1000.
struct Fraction {
    Wide numerator;
    Wide hundred;                           // 100 at the rate's scale
};

Fraction rateOf(double rate)
{
    Decimal d = decimalOf(rate);
    // A round rate comes with a positive exponent: 20 is 2 * 10^1 and is written out to 20, with
    // 100 as its denominator.
    if (d.exponent > 0) {
        if (d.exponent > 18)
            fail(kOverflow, "Overloop van een percentage");
        d.digits *= pow10(d.exponent);
        d.exponent = 0;
    }
    if (-d.exponent > 18)
        fail(kInvalidCall, "Percentage te fijn");
    return {d.digits, 100 * pow10(-d.exponent)};
}

} // namespace

Money Money::zero(int decimals)
{
    checkDecimals(decimals);
    return Money(0, decimals);
}

Money Money::fromUnits(qint64 units, int decimals)
{
    checkDecimals(decimals);
    return Money(units, decimals);
}

// 1.005 at 2 decimals is 1005 * 10^-3, so the shift is -1 and 1005 / 10 is an exact half:
// HalfAwayFromZero gives 1.01, HalfEven 1.00.
Money Money::fromDouble(double x, int decimals, RoundPolicy policy)
{
    checkDecimals(decimals);
    const Decimal d = decimalOf(x);
    return Money(narrow(shifted(d.digits, d.exponent + decimals, policy)), decimals);
}

double Money::toDouble() const
{
    // Through the decimal text, so 0.29 comes back as the double nearest 0.29.
    return toString().toDouble();
}

QString Money::toString() const
{
    const bool negative = units_ < 0;
    // Magnitude as unsigned: the lowest qint64 has no positive counterpart.
    const quint64 magnitude = negative ? quint64(0) - quint64(units_) : quint64(units_);
    QString digits = QString::number(magnitude);
    if (decimals_ > 0) {
        // Pads with zeros until one digit stands before the point: 5 units at 2 decimals becomes
        // "005", then "0.05".
        if (digits.size() <= decimals_)
            digits.prepend(QString(decimals_ - digits.size() + 1, QLatin1Char('0')));
        digits.insert(digits.size() - decimals_, QLatin1Char('.'));
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

void Money::sameScale(const Money& o) const
{
    if (decimals_ != o.decimals_)
        fail(kInvalidCall, "Bedragen met verschillende decimalen");
}

// Widened before the sign changes, because the lowest qint64 has no positive counterpart; narrow
// throws for it.
Money Money::operator-() const
{
    return Money(narrow(-Wide(units_)), decimals_);
}

Money Money::operator+(const Money& o) const
{
    sameScale(o);
    return Money(narrow(Wide(units_) + o.units_), decimals_);
}

Money Money::operator-(const Money& o) const
{
    sameScale(o);
    return Money(narrow(Wide(units_) - o.units_), decimals_);
}

Money& Money::operator+=(const Money& o)
{
    return *this = *this + o;
}

Money& Money::operator-=(const Money& o)
{
    return *this = *this - o;
}

// Throws for amounts with different decimals, even if their values are equal; it does not answer
// false.
bool Money::operator==(const Money& o) const
{
    sameScale(o);
    return units_ == o.units_;
}

bool Money::operator<(const Money& o) const
{
    sameScale(o);
    return units_ < o.units_;
}

// More decimals only multiplies and stays exact; fewer decimals divides and follows the policy.
Money Money::rescaled(int decimals, RoundPolicy policy) const
{
    checkDecimals(decimals);
    return Money(narrow(shifted(units_, decimals - decimals_, policy)), decimals);
}

Money Money::percent(double rate, RoundPolicy policy) const
{
    const Fraction f = rateOf(rate);
    return Money(narrow(divide(Wide(units_) * f.numerator, f.hundred, policy)), decimals_);
}

// The VAT inside an amount that already includes it: 121.00 at 21 is 12100 * 21 / (100 + 21) =
// 2100 units, or 21.00. A rate of -100 or lower would make the denominator zero or negative, which
// divide cannot take.
Money Money::includedVat(double rate, RoundPolicy policy) const
{
    const Fraction f = rateOf(rate);
    const Wide denominator = f.hundred + f.numerator;
    if (denominator <= 0)
        fail(kInvalidCall, "Percentage van -100 of minder");
    return Money(narrow(divide(Wide(units_) * f.numerator, denominator, policy)), decimals_);
}

Money Money::scaled(qint64 numerator, qint64 denominator, RoundPolicy policy) const
{
    if (denominator == 0)
        fail(kInvalidCall, "Deling door nul");
    Wide n = Wide(units_) * numerator, d = denominator;
    // divide needs a positive denominator, so the sign moves to the numerator. The product of two
    // 64-bit numbers fits in 128 bits.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return Money(narrow(divide(n, d, policy)), decimals_);
}

// Only the VAT is rounded and the net amount is what remains, so the two always add up to the
// total. 10.00 at 21 gives 173.55 units, rounded by half to 1.74, and 8.26 net.
VatSplit SplitInclusive(const Money& total, double rate, RoundPolicy policy)
{
    const Money vat = total.includedVat(rate, policy);
    return {total - vat, vat};
}

} // namespace core
