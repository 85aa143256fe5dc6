#include "schema/Emit.h"

#include "platform/schema/Ddl.h"
#include "schema/ServerFunctions.h"

namespace schema {

QString postgresScript(const Model& m)
{
    QStringList out;
    out << "-- Velora dossier database, server form. Generated from the layout model; do not edit.";
    out << "CREATE EXTENSION IF NOT EXISTS citext;";
    out << "CREATE SCHEMA IF NOT EXISTS dbo;";
    out << "";
    for (const Table& t : m.tables)
        out << createTableSql(t, {}, Dialect::PostgreSQL) + ";\n";
    for (const Index& i : m.indexes)
        out << createIndexSql(i, Dialect::PostgreSQL) + ";";
    out << "";
    QStringList seeded;
    for (const SeedRow& s : m.seeds) {
        out << seedInsertSql(m, s, Dialect::PostgreSQL) + ";";
        if (!seeded.contains(s.table, Qt::CaseInsensitive))
            seeded << s.table;
    }
    // Rows inserted with their own keys: the identity continues after the highest.
    for (const QString& name : seeded) {
        const Table* t = m.table(name);
        if (t && !t->primaryKey.isEmpty())
            out << QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), (SELECT max(%3) FROM %1));")
                       .arg(t->name.toLower(), t->primaryKey.toLower(), t->primaryKey);
    }
    out << "";
    for (const Relation& r : m.relations)
        out << addRelationSql(r) + ";";
    out << "";
    const QString functions = serverFunctionsScript().trimmed();
    if (!functions.isEmpty())
        out << functions << "";
    for (const StoredQuery& q : m.queries) {
        const QString sql = q.postgres.trimmed().isEmpty() ? q.sqlite : q.postgres;
        if (!sql.trimmed().isEmpty())
            out << createViewSql(q.name, sql, Dialect::PostgreSQL) + ";\n";
    }
    // Every role may connect to a new database: a dossier is reached by its own role only, so
    // the login of one dossier of an office's server cannot open another.
    out << "DO $$ BEGIN"
        << "  EXECUTE format('REVOKE CONNECT ON DATABASE %I FROM PUBLIC', current_database());"
        << "  EXECUTE format('GRANT CONNECT ON DATABASE %I TO %I', current_database(),"
        << "                 (SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database()));"
        << "END $$;";
    return out.join('\n') + '\n';
}

} // namespace schema
