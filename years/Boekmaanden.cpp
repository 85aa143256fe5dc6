/*
 * Blocks booking months with a single date-compared UPDATE, in which months already blocked are
 * set again.
 */
#include "years/Boekmaanden.h"

#include "core/Globals.h"

namespace years {

int BlokkeerTotEnMet(db::Connection& c, const QDate& maand)
{
    return int(c.execute(QStringLiteral("UPDATE Boekmaanden SET Afgesloten = ? WHERE Boekmaand <= ?"),
                         {db::Value(core::g.gintTrue), db::Value(maand)}));
}

} // namespace years
