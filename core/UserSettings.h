#pragma once
// Per-user settings of section "Database" of application "Velora": the data folder,
// the server connection, and the values other windows read and write themselves.
#include <QString>

// Path: the data folder. Empty (the default) means the user's data folder, never the program
// folder: a rebuild or reinstall replaces the program folder, not the books.

namespace core {

extern const QString kSettingsSection;        // "Database"
extern const QString kDefaultSqlConnection;   // "PROVIDER = PostgreSQL; Data Source = localhost;"

// The program's own folder (default: the executable's folder); tests point it elsewhere.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

// The user's own data folder of the program, GenericDataLocation + "/Velora"
// (~/.local/share/Velora on Linux: what AppDataLocation gives for the application "Velora"),
// the same for the program and its sibling tools whatever their application names.
QString UserDataFolder();
// The data folder a value of the setting Path names: the value itself when it is not empty,
// else UserDataFolder().
QString DataFolderFor(const QString& pathSetting);
// Makes the user's data folder when it is missing and copies the empty template into it from
// the program folder when it has none; false (after a message titled "ReadSettings") when the
// folder cannot be made or the template not copied.
bool PrepareUserDataFolder();

// Reads every value once per run, writes the default of each missing one, keeps what the
// core needs in core::g, asks the server password ("Login SQL") when the server string has
// none, and ends with SetConnectionStrings. A value that is not a whole number or a truth
// value is reported by name in a message and its default is used.
void ReadSettings();

// Setting SQL: missing -> writes "0" and gives false; "0" false; any other text true.
bool IsSQL();

// The password of a connection string: the value of its PWD= (or Pwd=) clause, else of its
// Password= clause, read as the connection reads it (a quoted value may hold ';' and '=',
// blanks around an unquoted one are dropped); "" when there is none or a key of the string
// names "Integrated Security". Also sets core::g.gblnIntegratedSecurity.
QString GetConnectionPassword(const QString& connection);

// core::g.gblnIntegratedSecurity = a key of the string contains "Integrated Security" (exact case).
void IsIntegratedSecurity(const QString& connection);

// Asks the server password ("Login SQL") and writes it into gstrPaswoordSQL and both server
// strings (gstrConnectionSQL, gstrConnectionSQLtemp); the connection strings derived from them
// are the caller's to rebuild. False, nothing changed, when left with Annuleren or empty.
bool AskServerPassword();

// Writes core::g.gstrPaswoordSQL, quoted where it needs it, as the value of the PWD= (else
// Password=) clause of the string, or appends "PWD=<password>;" when it has neither; the
// blanks around each "=" are dropped, the rest of the text stays as written.
void SetConnectionPassword(QString& connection);

} // namespace core
