#pragma once
// An amount of money as a whole number of units at a fixed number of decimals (the dossier's
// currency decimals): 12.34 at 2 decimals is 1234 units. Sums and differences are exact;
// every step that can lose a digit (a double read in, a rate applied, a change of decimals)
// names its rounding policy. Stored columns stay doubles: toDouble() on the way out.
// Mixing decimals, an overflow of 64 bits or a value that is not a number throws db::Error.
#include <QString>
#include <QtGlobal>

namespace core {

enum class RoundPolicy {
    HalfEven,           // a half goes to the even neighbour (the program's rule for amounts)
    HalfAwayFromZero,   // a half goes away from zero
    TowardZero,         // drops the digits beyond the decimals
    Floor,              // toward minus infinity
    Ceiling,            // toward plus infinity
    Exact,              // refuses (throws) when a digit would be lost
};

// The VAT figures' rule: each line of a document rounds once to the currency's decimals, a
// half to the even neighbour as every amount of the program, and a box, a listing line or a
// file's total is the exact sum of such lines. Rounded once per line, the figures agree however
// they are grouped: box 46 of the return is the sum of the intra-community listing's lines.
inline constexpr RoundPolicy kVatLineRounding = RoundPolicy::HalfEven;

class Money {
public:
    Money() = default;                                  // 0 at 2 decimals
    static Money zero(int decimals);
    static Money fromUnits(qint64 units, int decimals);
    // A double is read by its shortest decimal form, so 100.125 is a half although the
    // binary value lies just below it.
    static Money fromDouble(double x, int decimals, RoundPolicy policy);

    qint64 units() const { return units_; }
    int decimals() const { return decimals_; }
    double toDouble() const;
    // With a decimal point and all decimals: "-12.30".
    QString toString() const;

    bool isZero() const { return units_ == 0; }
    bool isNegative() const { return units_ < 0; }

    Money operator-() const;
    Money operator+(const Money& o) const;
    Money operator-(const Money& o) const;
    Money& operator+=(const Money& o);
    Money& operator-=(const Money& o);
    bool operator==(const Money& o) const;
    bool operator!=(const Money& o) const { return !(*this == o); }
    bool operator<(const Money& o) const;
    bool operator>(const Money& o) const { return o < *this; }
    bool operator<=(const Money& o) const { return !(o < *this); }
    bool operator>=(const Money& o) const { return !(*this < o); }

    // The same amount at other decimals.
    Money rescaled(int decimals, RoundPolicy policy) const;
    // rate % of this amount (the VAT on a net amount: 21 gives 21 %).
    Money percent(double rate, RoundPolicy policy) const;
    // The VAT held in this VAT-inclusive amount at rate %: amount * rate / (100 + rate).
    Money includedVat(double rate, RoundPolicy policy) const;
    // This amount times numerator / denominator (denominator not 0).
    Money scaled(qint64 numerator, qint64 denominator, RoundPolicy policy) const;

private:
    Money(qint64 units, int decimals) : units_(units), decimals_(decimals) {}
    void sameScale(const Money& o) const;

    qint64 units_ = 0;
    int decimals_ = 2;
};

// Net and VAT of a VAT-inclusive total at rate %: the VAT rounded by the policy, the net the
// rest, so that net + vat is the total exactly.
struct VatSplit {
    Money net;
    Money vat;
};
VatSplit SplitInclusive(const Money& total, double rate, RoundPolicy policy);

} // namespace core
