#pragma once
// The current dossier's database as a whole: the template copy of a missing file dossier,
// the one connection held open on a file dossier, the stand-in of the office database
// application for the label printouts, the Windows user in Gebruikers, the dossier name.
#include "platform/db/Connection.h"
#include "platform/db/Value.h"

#include <QString>
#include <memory>

namespace core {

// On a file dossier whose database file is missing: copies the template from the data
// folder (or, when the data folder has none, from the program folder) to it; an existing
// file is never replaced. A user not yet registered (glngGebruikersID 0) is registered in
// the new file. Errors: message titled "MakeDatabase".
void MakeDatabase();

// close false: opens the held connection on gstrConnection (and its record set on the
// parameters row) only while it is closed; close true: closes both. Returns the held
// connection, nullptr after an error (message titled "ConnectionPool").
db::Connection* ConnectionPool(bool close);
bool ConnectionPoolIsOpen();

// Stand-in of the office database application: the dossier's database opened for printing
// (gstrPrintPath + gstrDossierMap + sep + gstrDatabaseNaam on a file dossier; the server
// database through gstrConnection on a server dossier).
struct AccessApplication {
    QString currentDatabase;                  // the path (or connection string) opened
    db::Connection connection;
};
// close false: starts a new instance on the dossier's print database and holds it (in
// place of any held before); close true: quits the held one. Returns the instance while
// held, nullptr when closing or after an error (message titled "AccessConnectionPool").
AccessApplication* AccessConnectionPool(bool close);
// Closes the instance's database and clears the reference; errors are passed over.
void CloseAccessApplication(std::unique_ptr<AccessApplication>& app);

// The process's user name and the host name as domain; when either cannot be found, the
// input boxes "Geef gebruikersnaam:" and "geef domeinnnaam of pcnaam :" ask them.
void GetNetworkUser(QString& userName, QString& domain);
// Tests: what the system calls give from now on (an empty text counts as a failed call);
// ClearNetworkUserOverride returns to the real calls.
void OverrideNetworkUser(const QString& userName, const QString& domain);
void ClearNetworkUserOverride();

// GebruikersID of domain + "\" + user name in the current dossier's Gebruikers, the row
// added on first use; empty Value after an error (no message).
db::Value GetGebruikersID();

// gstrDossiernaam = Dossiernaam of the first Dossier row; errors: message titled "gDossier".
void gDossier();

} // namespace core
