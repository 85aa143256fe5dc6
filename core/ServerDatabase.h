#pragma once
// The server database of the settings before a dossier is read from it: does the login pass,
// does the database exist and hold the program's tables. No box is shown here.
#include <QString>

namespace db {
class Connection;
}

namespace core {

enum class ServerState {
    Ready,          // logged in, the program's tables are there
    LoginRefused,   // no password, a wrong one or an unknown user
    NoDatabase,     // the server has no database of that name
    Empty,          // the database holds no table at all: the layout may be made in it
    Foreign,        // it holds tables, but not the program's
    Unreachable,    // no server answered (host, port, network)
    Certificate,    // the server's certificate is missing here, untrusted or for another host
};

struct ServerCheck {
    ServerState state = ServerState::Unreachable;
    QString detail;                 // the server's own message when it refused or failed
    QString source;                 // the refusal's source: its kind (db::Error::source)
};

// One connection on `connection`: its login and what the database holds.
ServerCheck CheckServerDatabase(const QString& connection);

// The connection's database has the table `name` (capitals aside), on either engine.
bool HasTable(db::Connection& c, const QString& name);
// The connection's database holds the dossier tables (Dossier, ParametersBoekhouding, Boekjaren).
bool HoldsDossier(db::Connection& c);
// The connection's database holds no table of its own (its schemas beside the server's).
bool HoldsNoTables(db::Connection& c);

// "velora_server.sql" of the program folder.
QString ServerScriptPath();

// Makes the dossier layout from the server script in one transaction on a database that
// holds no table yet: all of it or nothing. Throws db::Error (no script, a failing statement,
// a database that already holds tables).
void CreateServerLayout(db::Connection& c, const QString& scriptPath);

// The database, host and user named by a server connection string, for messages.
QString ServerDatabaseName(const QString& connection);
QString ServerHostName(const QString& connection);
QString ServerUserName(const QString& connection);

} // namespace core
