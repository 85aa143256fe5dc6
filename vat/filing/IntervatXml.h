#pragma once
// The filing tool's work: the unprocessed stored declarations of a key range (of one user
// when an id is given) as one XML file in the public formats of the Belgian tax
// administration's electronic filing, Intervat v0_9: VATConsignment (NewTVA-in_v0_9),
// ClientListingConsignment (NewLK-in_v0_9), IntraConsignment (NewICO-in_v0_9), in UTF-8.
// The accountant of the declarant row is the representative; each stored row is one
// declaration of its dossier.
//
// Every value goes out as the schema takes it: VAT numbers without separators (a Belgian one
// as its ten digits), amounts in cents with two decimals, e-mail addresses and telephone
// numbers only in the schema's form. A declaration the schema would refuse (a Belgian number
// that is not ten digits, a missing number, a negative box, a listing without lines) is
// left out whole with a message that names its dossier or customer; the others are written.
#include "vat/filing/Stores.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

namespace vat::filing {

// "v0_9": the Intervat version the tool writes.
QString IntervatVersie();

struct IntervatInhoud {
    QByteArray xml;                        // empty when no declaration could be written
    int geschreven = 0;                    // declarations in the file
    QStringList geweigerd;                 // one message per declaration left out
};

// The XML of the rows; throws Weigering when the range holds no unprocessed row or the
// declarant (the representative) cannot be written.
IntervatInhoud IntervatXml(db::Connection& side, Soort s, qint32 first, qint32 last, qint32 gebruikersID);

// The file's name in the data folder: kind, key range and time ("Intervat_BTWlisting_17-23_20250114-093005.xml").
QString BestandsnaamVoor(Soort s, qint32 first, qint32 last, const QDateTime& when);

struct IntervatBestand {
    QString pad;                           // full name of the file written
    QStringList geweigerd;                 // declarations of the range left out of it
};

// The whole run: reads the side database of the kind in `dataFolder`, writes the file there
// and puts its full name in LaatsteAangifteBestand of the first declarant row. When no
// declaration can be written nothing is written and Weigering (its text naming each one) or
// db::Error is thrown.
IntervatBestand MaakIntervatBestand(const QString& dataFolder, Soort s, qint32 first, qint32 last, qint32 gebruikersID,
                                    const QDateTime& when);

// The pieces the schema checks, for the stores and the tests.
// A telephone number in the schema's form ("+", digits, blanks and "-", at most 20 after the
// "+"); other characters become blanks. Nothing when it does not fit.
std::optional<QString> Telefoonnr(const QString& nr);
// An e-mail address the schema's pattern takes.
bool GeldigEmail(const QString& adres);

} // namespace vat::filing
