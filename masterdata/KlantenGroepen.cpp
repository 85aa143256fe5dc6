/*
 * Serves both customer group tables with one set of functions by putting the group number into the
 * table and column names.
 */
#include "masterdata/KlantenGroepen.h"

#include "masterdata/BTW.h"

namespace masterdata {

QString KlantenGroepenListSql(int n)
{
    // arg replaces every %1, so n = 2 reads KlantenGroepen2ID and Groep2 from KlantenGroepen2.
    return QStringLiteral("SELECT KlantenGroepen%1.KlantenGroepen%1ID, KlantenGroepen%1.Groep%1, "
                          "KlantenGroepen%1.Omschrijving FROM KlantenGroepen%1")
        .arg(n);
}

qint64 KlantenGroepenInGebruik(db::Connection& c, int n, const db::Value& groepID)
{
    return CountUses(c, QStringLiteral("Klanten"), QStringLiteral("KlantenGroepen%1ID").arg(n), groepID);
}

} // namespace masterdata
