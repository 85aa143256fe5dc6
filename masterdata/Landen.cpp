/*
 * Supplies the country list in code order, the number of rows that name a country and the text
 * that refuses to delete a country with an ISO code.
 */
#include "masterdata/Landen.h"

#include "masterdata/BTW.h"

namespace masterdata {

const QString kLandMetISOcode = QStringLiteral("Een land met een ISO-code kan niet verwijderd worden");

QString LandenListSql()
{
    return QStringLiteral("SELECT Landen.LandenID, Landen.LandCode, Landen.Naam, Landen.ISOcode, Landen.Lid_EU, "
                          "Landen.Voorkeur, Landen.Intrastatcode FROM Landen ORDER BY Landen.LandCode ");
}

qint64 LandenInGebruik(db::Connection& c, const db::Value& landenID)
{
    qint64 n = 0;
    // The result is a sum over the tables: two suppliers and one delivery address give 3.
    for (const char* t : {"Klanten", "Leveranciers", "KlantenLeveringsadressen"})
        n += CountUses(c, QString::fromLatin1(t), QStringLiteral("LandenID"), landenID);
    return n;
}

} // namespace masterdata
