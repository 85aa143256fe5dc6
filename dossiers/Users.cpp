/*
 * Deletes a user by ID, and translates the current user's ID into the main dossier's by way of the
 * name, looked up in both databases.
 */
#include "dossiers/Users.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Errors.h"

namespace dossiers {

// An ID without a row deletes nothing and raises no error here.
void VerwijderGebruiker(db::Connection& c, qint32 gebruikersID)
{
    c.execute(QStringLiteral("DELETE FROM Gebruikers WHERE GebruikersID = ?"), {db::Value(gebruikersID)});
}

// Gives 0 when no user is set, the name is empty or unmatched, or an error was shown.
qint32 GetgebruikersIdMainDossier()
{
    qint32 result = 0;
    if (core::g.glngGebruikersID == 0)
        return 0;
    try {
        QString naam;
        {
            db::Connection c = core::OpenDossier();
            naam = c.scalar(QStringLiteral("SELECT GebruikerNaam FROM Gebruikers WHERE GebruikersID = ?"),
                            {db::Value(core::g.glngGebruikersID)})
                       .toString();
        }
        if (!naam.isEmpty()) {
            db::Connection m = core::OpenConnection(core::g.gstrConnectionMain);
            // When several rows share the name, the lowest ID wins: 4 and 9 give 4.
            db::Recordset rs = m.query(
                QStringLiteral("SELECT GebruikersID FROM Gebruikers WHERE GebruikerNaam = ? ORDER BY GebruikersID"),
                {db::Value(naam)});
            if (!rs.eof())
                result = qint32(rs.value(0).toLong());
        }
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("GetgebruikersIdMainDossier"), e);
    }
    return result;
}

} // namespace dossiers
