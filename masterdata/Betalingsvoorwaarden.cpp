/*
 * Supplies the payment term list and counts the rows that name a term, using the shared CountUses.
 */
#include "masterdata/Betalingsvoorwaarden.h"

#include "masterdata/BTW.h"

namespace masterdata {

QString BetalingsvoorwaardenListSql()
{
    return QStringLiteral("SELECT Betalingsvoorwaarden.BetalingsvoorwaardenID, Betalingsvoorwaarden.Betalingsvoorwaarde, "
                          "Betalingsvoorwaarden.Omschrijving, Betalingsvoorwaarden.Voorkeur FROM Betalingsvoorwaarden");
}

qint64 BetalingsvoorwaardenInGebruik(db::Connection& c, const db::Value& betalingsvoorwaardenID)
{
    qint64 n = 0;
    // A further table that names payment terms has to be added here, or its rows go uncounted.
    for (const char* t : {"Klanten", "Leveranciers", "ParametersBoekhouding"})
        n += CountUses(c, QString::fromLatin1(t), QStringLiteral("BetalingsvoorwaardenID"), betalingsvoorwaardenID);
    return n;
}

} // namespace masterdata
