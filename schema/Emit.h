#pragma once
// The template database and the server script, written from the model.
#include "platform/schema/Ddl.h"
#include "schema/Model.h"

#include <QString>
#include <QStringList>

namespace schema {

// Every statement that builds an empty dossier database on SQLite, in order: tables with
// their relations, indexes, seed rows, views. Run with foreign keys off, then checked.
QStringList sqliteStatements(const Model& m);

// The PostgreSQL server script: extension, schema dbo, tables, indexes, seed rows,
// relations, the dbo functions and the views. The same text on every run.
QString postgresScript(const Model& m);

// The repeatable server upgrade "VeloraUpdate.sql": any older server dossier to the model.
QString postgresUpdateScript(const Model& m);
// "DocumentHoofdingen.sql": the document headings and their texts, made when missing.
QString postgresHeadingsScript(const Model& m);

// "INSERT INTO t (a, b) VALUES (..)" for one seed row; throws std::runtime_error on a
// column the table does not have.
QString seedInsertSql(const Model& m, const SeedRow& row, Dialect d);

// Writes the template file (replacing it); throws std::runtime_error on failure.
void writeSqliteTemplate(const Model& m, const QString& path);

} // namespace schema
