#pragma once
// Amount rounding: halves go to the even neighbour, decided on the amount's shortest
// decimal form (so 100.125 is a half even though the binary double lies just below it).
namespace core {

// Rounds to `decimals` places (0..15), a half to the even neighbour: 100.125 -> 100.12,
// 100.375 -> 100.38, 2.5 -> 2 (decimals 0), -0.125 -> -0.12.
double RoundHalfEven(double x, int decimals);

// Rounds an amount to the dossier's decimals (core::g.gintDecimalen), half to even.
double RoundAmount(double x);

// True when two amounts are equal once both are rounded to the dossier's decimals.
bool SameAmount(double a, double b);

} // namespace core
