#pragma once
// The bookkeeping years and their months (Boekjaren, Boekmaanden) as the years window keeps
// them: a year runs from a start month to an end month (at most 24 months), one month row
// per calendar month; changing its period keeps the rows (and blocked flags) of the months
// that stay.
#include "platform/db/Connection.h"
#include "platform/db/RuleLock.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace years {

struct BoekjaarInvoer {
    qint32 BoekjarenID = 0;                   // 0: a new year
    QString Boekjaar;                         // as typed
    QDate StartBoekmaand;                     // any day of the month
    QDate EindBoekmaand;
    QString Startnr_Verkoopfacturen;
    QString Startnr_Inkoopfacturen;
};

// Number of months of the period (may be 0 or negative when the end lies before the start).
int AantalMaanden(const QDate& start, const QDate& eind);

// The checks of a save, in order, each a message for a box titled "Opslaan": "Boekjaar: niet
// leeg", "Boekjaar kan hoogstens 24 maand lang zijn", "De eindmaand ligt voor de startmaand",
// "Startnr verkoopfacturen: niet leeg", "Startnr inkoopfacturen: niet leeg", a year number
// another year has, months that overlap another year's. Empty when the save may go on.
QStringList ControleerBoekjaar(db::Connection& c, const BoekjaarInvoer& j);

// Writes the year and its months in one transaction; returns its BoekjarenID. The number and
// the months are judged again inside it against the other years (another workstation may have
// saved one since the checks): db::Refused with the check's message. Throws db::Error,
// nothing changed then.
qint32 OpslaanBoekjaar(db::Connection& c, const BoekjaarInvoer& j);

// Deletes a year with its months in one transaction; refused (db::Error) when an entry uses
// one of its months.
void VerwijderBoekjaar(db::Connection& c, qint32 boekjarenID);

// The number of months the year has, which its removal takes with it.
qint64 AantalBoekmaanden(db::Connection& c, qint32 boekjarenID);

// Lowest and highest month of a year (null dates when it has none).
void PeriodeVanBoekjaar(db::Connection& c, qint32 boekjarenID, QDate& start, QDate& eind);

} // namespace years
