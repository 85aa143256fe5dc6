/*
 * Supplies the article unit list in unit order, and tells whether a unit is in use by adding up
 * CountUses over the three tables in the loop.
 */
#include "masterdata/ArtikelsEenheden.h"

#include "masterdata/BTW.h"

namespace masterdata {

QString ArtikelsEenhedenListSql()
{
    return QStringLiteral("SELECT * FROM ArtikelsEenheden ORDER BY Eenheid");
}

qint64 ArtikelsEenhedenInGebruik(db::Connection& c, const db::Value& artikelsEenhedenID)
{
    qint64 n = 0;
    for (const char* t : {"Artikels", "VerkoopboekDetail", "InkoopboekDetail"})
        n += CountUses(c, QString::fromLatin1(t), QStringLiteral("ArtikelsEenhedenID"), artikelsEenhedenID);
    return n;
}

} // namespace masterdata
