/*
 * Tests a return against ten plausibility rules, each a small predicate that is true when the
 * boxes pass. Some rules ask only whether boxes are filled, where a text of "0" counts as filled;
 * others recompute an amount from its base and compare through above(). checkRules() ties each
 * predicate to its letter and label, so a caller can walk the table without knowing the rules.
 */
#include "vat/return/Checks.h"

#include <cmath>

namespace vat {

namespace {

// In the currency of the boxes; the labels name the same 62, so the two change together. A
// difference of exactly 62.00 still passes.
constexpr double kTolerance = 62;

bool f(const Aangifte& a, int box) { return a.filled(box); }
// A box's value, 0 when not filled.
double v(const Aangifte& a, int box) { return a.filled(box) ? a.value(box) : 0; }
double pct(const Aangifte& a, int box, double rate) { return v(a, box) * rate / 100; }

// A and B mirror each other: A fails on a base without box 54, B on box 54 without a base.
bool A(const Aangifte& a) { return !((f(a, 1) || f(a, 2) || f(a, 3)) && !f(a, 54)); }
bool B(const Aangifte& a) { return !(f(a, 54) && !f(a, 1) && !f(a, 2) && !f(a, 3)); }
bool C(const Aangifte& a) { return !((f(a, 86) || f(a, 88)) && !f(a, 55)); }
bool D(const Aangifte& a) { return !(f(a, 87) && !f(a, 56) && !f(a, 57)); }
// The one comparison of every rule: `left` lies more than `margin` above `right`, to the cent,
// so that binary noise and a tenth of a cent never decide.
bool above(double left, double right, double margin = 0)
{
    // Both sides become whole cents before the strict comparison. With a margin of 62, a
    // difference of 62.004 gives 6200 against 6200 and passes, while 62.01 gives 6201 and is
    // above.
    return std::llround((left - right) * 100) > std::llround(margin * 100);
}

// One-sided: a box 55 that is too low passes. With 1000 in 84 and 1000 in 86 the sum is 420, so 55
// may go up to 482.
bool P(const Aangifte& a) { return !above(v(a, 55), pct(a, 84, 21) + pct(a, 86, 21) + pct(a, 88, 21), kTolerance); }
// Boxes 56 and 57 are judged together, so a low one can make up for a high one.
bool Q(const Aangifte& a) { return !above(v(a, 56) + v(a, 57), pct(a, 85, 21) + pct(a, 87, 21), kTolerance); }
bool S(const Aangifte& a) { return !above(v(a, 59), (v(a, 81) + v(a, 82) + v(a, 83) + v(a, 84) + v(a, 85)) / 2); }
// The filled test matters when 85 is negative: at -1000 the limit is -210, and an empty 63, read
// as 0, would otherwise lie 210 above it.
bool T(const Aangifte& a) { return !(f(a, 63) && above(v(a, 63), pct(a, 85, 21), kTolerance)); }
bool U(const Aangifte& a) { return !(f(a, 64) && above(v(a, 64), pct(a, 49, 21), kTolerance)); }

} // namespace

bool CheckCodeO(const Aangifte& a)
{
    const double recomputed = pct(a, 1, 6) + pct(a, 2, 12) + pct(a, 3, 21);
    if (recomputed == 0 && !f(a, 54))
        return true;
    // Too high and too low fail alike.
    return !above(v(a, 54), recomputed, kTolerance) && !above(recomputed, v(a, 54), kTolerance);
}

bool CheckIntracommunautair(const Aangifte& a) { return f(a, 44) || f(a, 46); }

const char* const kIntracommunautairHerinnering =
    "Intracommunautaire leveringen / diensten (roosters 46 en/of 44). Vergeet niet uw Intracommunautaire listing in te dienen !";

const QVector<CheckRule>& checkRules()
{
    static const QVector<CheckRule> rules = {
        {'A', "CODE A : Er is een bedrag ingevuld in de roosters 01, 02 of 03, en er is geen bedrag ingevuld in rooster 54.", A},
        {'B', "CODE B : Er is een bedrag ingevuld in rooster 54 en er is geen bedrag ingevuld in de roosters 01, 02 of 03.", B},
        {'C', "CODE C : Er is een bedrag ingevuld in rooster 86 en/of 88 en er is geen bedrag ingevuld in rooster 55.", C},
        {'D', "CODE D : Er is een bedrag ingevuld in rooster 87 en er is geen bedrag ingevuld in de roosters 56 of 57.", D},
        {'O', "CODE O : Het verschil tussen het herberekend rooster 54 en het bedrag ingevuld in rooster 54 bedraagt meer dan 62 eur. "
              "Herberekend bedrag in rooster 54 = (bedrag rooster 01 * 6%) + (bedrag rooster 02 * 12%)  + (bedrag rooster 03 * 21%).",
         CheckCodeO},
        {'P', "CODE P : Het bedrag ingevuld in rooster 55 is meer dan 62 eur groter dan de som van de bedragen ingevuld in de "
              "roosters 84,86 en 88, vermenigvuldigd met 21%.", P},
        {'Q', "CODE Q : De som van de bedragen ingevuld in de roosters 56 en/of 57 is meer dan 62 eur groter dan de som van de "
              "bedragen ingevuld in de roosters 85 en 87, vermenigvuldigd met 21%.", Q},
        {'S', "CODE S : Het bedrag ingevuld in rooster 59 is groter dan de som van de bedragen ingevuld in de roosters 81, 82, 83, "
              "84  en 85.", S},
        {'T', "CODE T : Het bedrag ingevuld in rooster 63 is meer dan 62 eur groter dan het bedrag ingevuld in rooster 85, "
              "vermenigvuldigd met 21%.", T},
        {'U', "CODE U : Het bedrag ingevuld in rooster 64 is meer dan 62 eur groter dan het bedrag ingevuld in rooster 49, "
              "vermenigvuldigd met 21%.", U},
    };
    return rules;
}

} // namespace vat
