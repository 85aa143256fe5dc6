#pragma once
// The data of the two VAT listings, read from the sales journal with one SQL text for both
// engines (values bound): the customer listing of a calendar year per Belgian VAT number, the
// intra-community listing of a range of booking months per customer and kind of supply, and
// the customers of each that lack a country code or VAT number. Rows come back in a fixed
// order (code-point order of the texts), the same on both engines.
#include <QDate>
#include <QString>
#include <QVector>

namespace db {
class Connection;
class Recordset;
} // namespace db

namespace vat::listings {

// One Belgian VAT number of the customer listing: turnover on class-7 accounts except the one
// 709 account, VAT on the 451 accounts, customers sharing the number added up however it was
// typed ("0123.456.789", "BE 0123-456-789" and "0123456789" are one number). Numbers without
// anything to declare (null or blank) are left out.
struct KlantRij {
    QString iso;
    QString btwnr;                         // the customers' number without separators and "BE" (core::BtwnummerVan)
    double omzet = 0, btw = 0;
    QString naam;                          // a customer of the number (the first by name), for messages
};

// The year's listing: a number is kept when its turnover is at least `minimum` or negative.
// `lengteRekeningnr` cuts "70900000" to the dossier's account length.
// Every line rounds once to `decimalen` (core::kVatLineRounding) before it is added, as the VAT
// return rounds it, so the listing and the return give one figure for the same lines.
QVector<KlantRij> GetListingData(db::Connection& c, int jaar, double minimum, int lengteRekeningnr, int decimalen = 2);

// Customers with a sales document dated in the year whose country code is empty, or "BE" with
// an empty VAT number (null counts as empty), by name: KlantenID, Refnr, Naam, Adres, WOONPL,
// ISOcode, BTWnr, Telefoonnr.
db::Recordset OntbrekendeNummers(db::Connection& c, int jaar);

// The kinds of the intra-community listing, in their order in the file and the store.
enum class Soort { Goederen, Wederverkoop, Diensten };
QString soortLetter(Soort s);              // "L", "T", "S"
QString soortCode(Soort s);                // "EG", "EW", "ES"

// One customer and kind of the period.
struct IntraRij {
    qint64 klantenID = 0;
    QString naam, adres, woonpl, telefoon;
    QString iso, btwnr;                    // as stored; null reads as ""
    bool isoNull = false, btwnrNull = false;
    Soort soort = Soort::Goederen;
    double bedrag = 0;
    // No country code or no VAT number (null, empty, or blanks and separators only).
    bool ontbreekt() const;
};

// The listing of the booking months `van` to `tot` (first days), both included: customers
// whose country code is neither "BE" nor "NB", lines of the codes EG, EW and ES, by country
// code, VAT number, customer and kind. Lines round as in GetListingData.
QVector<IntraRij> SelectKwartaallisting(db::Connection& c, const QDate& van, const QDate& tot, int decimalen = 2);

} // namespace vat::listings
