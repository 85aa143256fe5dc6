#pragma once
// The fixed-width listing files "BTWLIST.TXT" and "INTRALIST.TXT": 128-character records in
// Windows-1252, each ended by CR LF. A record is built whole before anything is written, and a
// value that does not fit its field (an amount, a number, a VAT number) refuses the file with
// a message that names it: digits are never cut. VAT numbers are read as the Intervat file
// reads them (core::BtwnummerVan): a Belgian one is its ten digits, a foreign one loses its
// separators (every kind of blank among them) and its country typed again; what is left holds
// capitals and digits only, or the file is refused. An intra-community customer without
// country code or VAT number refuses the file, naming the customer. Names, addresses and
// towns are cut to their fields, their blanks plain spaces. An empty listing still gets its
// trailer, with zero totals.
#include "vat/listings/Listings.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
class Value;
} // namespace db

namespace vat::listings {

// The dossier's own identity: the first Dossier row by DossierID (nulls kept apart).
struct DossierIdentiteit {
    bool gevonden = false;
    QString naam, adres, woonplaats, iso, btwnr, email, telefoon;
    bool naamNull = true, adresNull = true, woonplaatsNull = true, isoNull = true, btwnrNull = true, emailNull = true,
         telefoonNull = true;
    static DossierIdentiteit read(db::Connection& c);
    // Country code and number both filled.
    bool heeftBtwnr() const { return !iso.isEmpty() && !btwnr.isEmpty(); }
};

// An amount in the currency's smallest unit, as the files write it.
qint64 Geschaald(double bedrag, int decimalen);

// The records of the customer listing of `jaar`; throws db::Error with the refusal's text.
QStringList BTWlistRecords(const DossierIdentiteit& d, int jaar, const QVector<KlantRij>& rijen, int decimalen);
// The records of the intra-community listing of the months `van` to `tot`; dates are written
// ten characters each in `datumFormaat`.
QStringList IntralistRecords(const DossierIdentiteit& d, const QDate& van, const QDate& tot, const QVector<IntraRij>& rijen,
                             int decimalen, const QString& datumFormaat);

// Writes the records as the file `path` (replacing it only once every byte is out, never
// through a link; a path that reaches a database refuses, core::WriteOutputPath).
void WriteRecords(const QString& path, const QStringList& records);
// The file written in the dossier folder, copied whole to the folder the user chose.
void CopyRecords(const QString& from, const QString& to);

} // namespace vat::listings
