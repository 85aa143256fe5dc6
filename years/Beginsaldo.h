#pragma once
// The opening balance of a bank or cash journal: statement 0 of the current year, dated on
// the first day of the year's first month, whose day and previous balance are that amount.
// The bank and cash journal writes it in its posting session, under the period check.
#include <QString>
#include <optional>

namespace years {

// The typed amount (core::ReadAmount); an empty field is 0. nullopt when the text is no number.
std::optional<double> LeesBedrag(const QString& tekst);

// The status bar's word once a balance is given: where the opening balance reaches the ledger.
extern const QString kOpeningEntryHint;

} // namespace years
