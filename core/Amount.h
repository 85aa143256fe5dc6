#pragma once
// The one reader of typed numbers, and the one writer of amounts shown. Every field, grid cell, input box and import that reads a
// typed amount, rate, quantity or price calls ReadAmount; every one that reads a whole number
// (counters, start numbers, keys typed by hand) calls ReadWholeNumber. A field's check and its
// save call the same function, so one text is never read two ways. Both delegate to the
// platform's reader (platform/ui/Format.h), which the grid editor uses too, with the regional
// decimal separator of core::g.gblnDecimaleKomma.
#include <QString>
#include <QtGlobal>
#include <optional>

namespace core {

// An amount, percentage, quantity or price: the regional conversion of PointToComma of the
// text ("12.5" and "12,5" are one number), or of the text itself when that form is none
// ("1.234,5" is 1234.5). nullopt when Check_Double refuses the text, the empty text included:
// what empty means is the field's own rule; a number of ui::kLargestAmount or more ("1e308")
// is refused too, at the field, before any save could overflow with it.
std::optional<double> ReadAmount(const QString& text);
// A whole number as Check_Long reads it: the regional conversion, rounded half to even
// ("2,5" is 2), within 32 bits; nullopt otherwise.
std::optional<qint32> ReadWholeNumber(const QString& text);
// A number that names one document (an invoice number): as ReadWholeNumber, but a fraction
// ("1,5") is none, where rounding would name another document.
std::optional<qint32> ReadDocumentNumber(const QString& text);

// The one form of an amount a window shows, a total or a box: rounded half to even to the
// dossier's decimals (core::g.gintDecimalen) and written with all of them, the regional
// separator and no grouping, so every reader above takes it back: 993,41 and 2120,30.
QString AmountText(double x);
// The same with `decimals` where a caller was handed them (the open-items dialog).
QString AmountText(double x, int decimals);

} // namespace core
