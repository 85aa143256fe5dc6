#pragma once
// The users (Gebruikers) of a dossier database and the current user's id in the main database.
#include "platform/db/Connection.h"

#include <QString>

namespace dossiers {

// Deletes the Gebruikers row (no other test: the current user's own row too).
void VerwijderGebruiker(db::Connection& c, qint32 gebruikersID);

// The GebruikersID (32-bit) that the main database gives to the current user
// (glngGebruikersID's name in the current dossier); 0 when there is none or on an error
// (message titled "GetgebruikersIdMainDossier").
qint32 GetgebruikersIdMainDossier();

} // namespace dossiers
