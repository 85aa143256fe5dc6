/*
 * Finds out what a server connection leads to and builds the dossier layout in an empty database.
 * The check opens one connection, looks for the dossier tables first and for any tables next, and
 * turns a database error into a state for the caller. Creation repeats the emptiness test inside
 * its own transaction. The last functions read names out of a connection string without
 * connecting.
 */
#include "core/ServerDatabase.h"

#include "core/UserSettings.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QFile>

namespace core {

namespace {

const char* const kDossierTables[] = {"Dossier", "ParametersBoekhouding", "Boekjaren"};

} // namespace

// On PostgreSQL to_regclass searches the schemas of the search path and gives NULL for an unknown
// name; the name is lower-cased because the server folds unquoted names that way. SQLite ignores
// case in the comparison instead.
bool HasTable(db::Connection& c, const QString& name)
{
    const db::Value v = c.provider() == db::Provider::PostgreSQL
                            ? c.scalar(QStringLiteral("SELECT CASE WHEN to_regclass(?) IS NULL THEN 0 ELSE 1 END"), {name.toLower()})
                            : c.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND "
                                                      "name = ? COLLATE NOCASE"),
                                       {name});
    return v.toLong() != 0;
}

bool HoldsDossier(db::Connection& c)
{
    for (const char* t : kDossierTables)
        if (!HasTable(c, QString::fromLatin1(t)))
            return false;
    return true;
}

// On PostgreSQL this looks beyond the search path that HasTable uses, and views count on both
// engines: a database with a single view is not empty.
bool HoldsNoTables(db::Connection& c)
{
    if (c.provider() != db::Provider::PostgreSQL)
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type IN ('table', 'view')")).toLong() == 0;
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_class k JOIN pg_catalog.pg_namespace n ON "
                                   "n.oid = k.relnamespace WHERE k.relkind IN ('r', 'v', 'p', 'm', 'f') AND n.nspname NOT IN "
                                   "('pg_catalog', 'information_schema') AND n.nspname NOT LIKE 'pg_toast%'"))
               .toLong()
        == 0;
}

ServerCheck CheckServerDatabase(const QString& connection)
{
    ServerCheck out;
    try {
        db::Connection c(connection);
        // The dossier test goes first: a dossier holds tables too and would otherwise be reported
        // as Foreign.
        if (HoldsDossier(c))
            out.state = ServerState::Ready;
        else
            out.state = HoldsNoTables(c) ? ServerState::Empty : ServerState::Foreign;
    } catch (const db::Error& e) {
        out.detail = e.description();
        out.source = e.source();
        // An error number without a state of its own ends as Unreachable, also when a query fails
        // after the login.
        out.state = e.number() == db::err::LoginFailed  ? ServerState::LoginRefused
                  : e.number() == db::err::NoDatabase ? ServerState::NoDatabase
                  : e.number() == db::err::Certificate ? ServerState::Certificate
                                                      : ServerState::Unreachable;
    }
    return out;
}

QString ServerScriptPath() { return QDir(ProgramFolder()).filePath(QStringLiteral("velora_server.sql")); }

void CreateServerLayout(db::Connection& c, const QString& scriptPath)
{
    QFile f(scriptPath);
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(53, QStringLiteral("Bestand niet gevonden: %1").arg(scriptPath), QStringLiteral("CreateServerLayout"));
    // The script is read before the transaction starts, so a missing file leaves the database
    // untouched.
    const QString script = QString::fromUtf8(f.readAll());
    db::Transaction t(c);
    // Never over another program's tables, nor over a dossier made meanwhile.
    if (!HoldsNoTables(c))
        throw db::Error(db::err::Generic, QStringLiteral("De database bevat al tabellen; er is niets aangemaakt."),
                        QStringLiteral("CreateServerLayout"));
    c.executeScript(script);
    t.commit();
}

QString ServerDatabaseName(const QString& connection)
{
    try {
        return db::ConnectionString::parse(connection).value(QStringLiteral("Initial Catalog"));
    } catch (const db::Error&) {
        return {};
    }
}

QString ServerHostName(const QString& connection)
{
    try {
        const QString h = db::ConnectionString::parse(connection).value(QStringLiteral("Data Source"));
        // A string that names no host means this computer; one that cannot be parsed gives an
        // empty name.
        return h.isEmpty() ? QStringLiteral("localhost") : h;
    } catch (const db::Error&) {
        return {};
    }
}

QString ServerUserName(const QString& connection)
{
    try {
        return db::ConnectionString::parse(connection).value(QStringLiteral("User ID"));
    } catch (const db::Error&) {
        return {};
    }
}

} // namespace core
