#pragma once
// The filing tool's work: the unprocessed stored declarations of a key range (of one user
// when an id is given) as one XML file in the public formats of the Belgian tax
// administration's electronic filing (Intervat): VATConsignment, ClientListingConsignment,
// IntraConsignment. The accountant of the declarant row is the representative; each stored
// row is one declaration of its dossier.
#include "vat/filing/Stores.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

namespace vat::filing {

// The XML of the rows; throws Weigering (no row, missing declarant data).
QByteArray IntervatXml(db::Connection& side, Soort s, qint32 first, qint32 last, qint32 gebruikersID);

// The file's name in the data folder: kind, key range and time ("Intervat_BTWlisting_17-23_20250114-093005.xml").
QString BestandsnaamVoor(Soort s, qint32 first, qint32 last, const QDateTime& when);

// The whole run: reads the side database of the kind in `dataFolder`, writes the file there
// and puts its full name in LaatsteAangifteBestand of the first declarant row. Returns the
// full name; on a failure nothing is written and Weigering or db::Error is thrown.
QString MaakIntervatBestand(const QString& dataFolder, Soort s, qint32 first, qint32 last, qint32 gebruikersID, const QDateTime& when);

} // namespace vat::filing
