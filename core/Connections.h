#pragma once
// Connection strings of the dossier, main, work and side databases, and the SQL dialect
// switches (core::g.gintTrue, gstrDbo, gstrConcat, gstrMaskWildcard), from the settings and
// the current dossier's kind and sub-folder.
#include "platform/db/Connection.h"

#include <QString>

namespace core {

extern const QString kFilePrefix;             // "PROVIDER=SQLite; Data Source="
extern const QString kDatabaseBaseName;       // "Velora."

// The platform's folder separator, used wherever folders are joined.
QString PathSep();

// Rebuilds every connection string and dialect switch of core::g from gblnSQL, gblnSQLMain,
// gstrPath, gstrDossierMap, the extensions and the server strings; last sets
// glngGebruikersID (GetGebruikersID, 0 when it fails) unless findUser is false (the dossier
// switch registers the user only once the dossier's password has passed). No error
// handling of its own.
void SetConnectionStrings(bool findUser = true);

// The current dossier's own folder: gstrPath and the sub-folder, whichever form
// gstrDossierMap has on this kind of dossier (with its separator on file dossiers, without
// on server dossiers).
QString DossierFolder();
// gstrPath + gstrDossierMap + sep + gstrDatabaseNaam: the current file dossier's database.
QString DossierDatabasePath();
// gstrPath + sep + gstrTemplateDatabase: the empty template in the data folder.
QString TemplateDatabasePath();
// "PROVIDER=SQLite; Data Source=<file>;", the file quoted where its name needs it (a ';' in a
// folder name must not start another clause).
QString FileConnectionString(const QString& file);
// The file behind a "PROVIDER=SQLite; Data Source=...;" string ("" for other providers).
QString FileOfConnection(const QString& connection);

// Opens a connection on the string; a file database that does not exist is an error
// (53, "Bestand niet gevonden"), never created empty. Throws db::Error.
db::Connection OpenConnection(const QString& connection);
// The same on core::g.gstrConnection, the current dossier.
db::Connection OpenDossier();

// A file database attached to a file connection as `alias` (a fixed name, never typed text)
// for one scope. A missing file is an error (53, "Bestand niet gevonden", from `procedure`),
// never created empty. At the end what the scope left open is rolled back (SQLite detaches no
// database inside a transaction) and the file detached.
class AttachedFile {
public:
    AttachedFile(db::Connection& c, const QString& file, const QString& alias, const QString& procedure);
    ~AttachedFile();
    AttachedFile(const AttachedFile&) = delete;
    AttachedFile& operator=(const AttachedFile&) = delete;

private:
    db::Connection& c_;
    QString alias_;
};

} // namespace core
