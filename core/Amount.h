#pragma once
// The one reader of typed numbers. Every field, grid cell, input box and import that reads a
// typed amount, rate, quantity or price calls ReadAmount; every one that reads a whole number
// (counters, start numbers, keys typed by hand) calls ReadWholeNumber. A field's check and its
// save call the same function, so one text is never read two ways.
#include <QString>
#include <optional>

namespace core {

// An amount, percentage, quantity or price: the text with its first "." read as the decimal
// separator when the regional one is a comma ("12.5" and "12,5" are one number). nullopt when
// the text is no number (empty included).
std::optional<double> ReadAmount(const QString& text);
// A whole number within 32 bits; nullopt when it is no number, has a fraction or is too big.
std::optional<qint32> ReadWholeNumber(const QString& text);

} // namespace core
