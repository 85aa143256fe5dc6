/*
 * Supplies the town list in two orders, counts the rows that refer to a town and composes the town
 * line of an address. In the list queries the sorted column comes right after the key.
 */
#include "masterdata/Gemeenten.h"

#include "masterdata/BTW.h"

namespace masterdata {

QString GemeentenListSql(int order)
{
    if (order == 1)
        return QStringLiteral("SELECT Gemeenten.GemeentenID, Gemeenten.Postnr, Gemeenten.Gemeente, "
                              "Gemeenten.Hoofdgemeente From Gemeenten ORDER BY Gemeenten.Postnr");
    return QStringLiteral("SELECT Gemeenten.GemeentenID, Gemeenten.Gemeente, Gemeenten.Postnr, "
                          "Gemeenten.Hoofdgemeente From Gemeenten ORDER BY Gemeenten.Gemeente");
}

qint64 GemeentenInGebruik(db::Connection& c, const db::Value& gemeentenID)
{
    qint64 n = 0;
    // The counts are added up: two customers and one supplier give 3.
    for (const char* t : {"Klanten", "Leveranciers", "KlantenLeveringsadressen"})
        n += CountUses(c, QString::fromLatin1(t), QStringLiteral("GemeentenID"), gemeentenID);
    return n;
}

QString Woonplaats(const QString& landCode, const QString& postnr, const QString& gemeente,
                   const QString& vrijeWoonplaats)
{
    // Case is ignored, so "b" with 9000 and Gent also gives "9000  Gent"; an empty country code
    // yields the free text.
    if (landCode.compare(QStringLiteral("B"), Qt::CaseInsensitive) == 0)
        return postnr + QStringLiteral("  ") + gemeente;
    return vrijeWoonplaats;
}

} // namespace masterdata
