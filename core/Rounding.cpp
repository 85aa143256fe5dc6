#include "core/Rounding.h"

#include "core/Globals.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace core {

// Rounds on the shortest decimal text that reads back as x: that text is the amount the
// user typed or the database stored, so a half there is a half, whatever the binary value.
double RoundHalfEven(double x, int decimals)
{
    if (!std::isfinite(x) || x == 0.0)
        return x == 0.0 ? 0.0 : x;
    if (decimals < 0)
        decimals = 0;
    if (decimals > 15)
        return x;

    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
    const std::string s(buf, res.ptr);          // "d.ddde+XX"
    const auto ePos = s.find('e');
    std::string digits;
    for (size_t i = 0; i < ePos; ++i)
        if (s[i] != '.')
            digits += s[i];
    const int exp = std::atoi(s.c_str() + ePos + 1);   // x = 0.digits * 10^(exp + 1)

    // Digits kept: the integer part (exp + 1) and `decimals` fraction digits.
    const long keep = long(exp) + 1 + decimals;
    if (keep >= long(digits.size()))
        return x;
    std::string kept;
    bool up = false;
    if (keep >= 0) {
        kept = digits.substr(0, size_t(keep));
        const char next = digits[size_t(keep)];
        const bool restNonZero = digits.find_first_not_of('0', size_t(keep) + 1) != std::string::npos;
        const bool lastOdd = !kept.empty() && ((kept.back() - '0') % 2 == 1);
        up = next > '5' || (next == '5' && (restNonZero || lastOdd));
    }
    if (kept.empty())
        kept = "0";
    if (up) {
        int i = int(kept.size()) - 1;
        while (i >= 0 && kept[size_t(i)] == '9') {
            kept[size_t(i)] = '0';
            --i;
        }
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[size_t(i)];
    }
    const std::string text = kept + "e" + std::to_string(-decimals);
    const double r = std::strtod(text.c_str(), nullptr);
    return (x < 0 ? -r : r) + 0.0;
}

double RoundAmount(double x)
{
    return RoundHalfEven(x, g.gintDecimalen);
}

bool SameAmount(double a, double b)
{
    return RoundAmount(a) == RoundAmount(b);
}

} // namespace core
