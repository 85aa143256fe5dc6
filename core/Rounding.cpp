/*
 * Rounds amounts to the dossier's decimals and compares them after that rounding: at 2 decimals
 * 10.001 equals 10.00.
 */
#include "core/Rounding.h"

#include "core/Globals.h"
#include "platform/db/Value.h"

namespace core {

double RoundHalfEven(double x, int decimals)
{
    return db::roundHalfEven(x, decimals);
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
