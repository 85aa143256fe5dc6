#pragma once
// VAT numbers as people type them ("BE 0477.123.456", "DE 123 456 789", "nl 8123.45.678.b01"),
// read one way for every file the program hands out: the Intervat XML, the fixed-width
// listing files and the transfer files all carry the same number for the same typing.
#include <QString>
#include <optional>

namespace core {

// Without every blank (core::IsBlank: a no-break space or a tab pasted with the number
// included), ".", "-" and "/".
QString BtwZonderScheiding(const QString& typed);

// A country code as a VAT number carries it: without any blank (core::IsBlank: a zero-width
// space or a no-break space pasted with it), in capitals. Blanks alone are no country.
QString LandCode(const QString& typed);

// A number as a tax administration writes it.
struct Btwnummer {
    QString land;                          // the VAT prefix of the country, in capitals (Greece: EL)
    QString nummer;                        // the rest, in capitals, without separators and without the prefix typed again
    std::optional<QString> belgisch;       // the ten digits, when the country is Belgium and ten digits remain
};

// The number `typed` of the country `land` (a stored country code, possibly empty); the
// country's prefix typed in front of the number is dropped: "DE" + "DE 123 456 789" gives
// DE / 123456789.
Btwnummer BtwnummerVan(const QString& land, const QString& typed);

// A number stored with its country in front ("BE0477123456", "DEDE 123 456 789"), blanks left
// out; without two leading letters the number is Belgian, as it is behind "B", the program's
// own code for Belgium.
Btwnummer BtwnummerUit(const QString& opgeslagen);

// True when `nummer` (capitals and digits, without separators and prefix) has the form of a
// VAT number of the country `land` (its ISO code or VAT prefix): nine digits for Germany, ten
// beginning with 0 or 1 for Belgium, "U" and eight digits for Austria... A country outside the
// European Union takes any capitals and digits.
bool VormVanLand(const QString& land, const QString& nummer);

// A Belgian number as its ten digits, typed with or without "BE"; nothing when ten digits do
// not remain.
std::optional<QString> BelgischBtwnr(const QString& typed);

} // namespace core
