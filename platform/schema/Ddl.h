#pragma once
// The one place that writes layout SQL for both engines: the template emitter, the
// server script and the schema editor all call these, so a column reads the same
// wherever it is created.
//
// SQLite: text is VARCHAR(n) COLLATE NOCASE with a CHECK on its length (the data layer
// reads "length(" in a refusal as a value too long), memo LONGTEXT COLLATE NOCASE,
// booleans BOOLEAN (-1/0), dates DATE (ISO text), doubles DOUBLE, the key INTEGER
// PRIMARY KEY AUTOINCREMENT, relations FOREIGN KEY clauses inside CREATE TABLE.
// PostgreSQL: text is citext with a CHECK on char_length, booleans smallint (1/0), dates
// date, keys integer identity columns, relations added by ALTER TABLE after every table.
// Identifiers are never quoted, so both engines resolve them without regard to capitals.
#include "platform/schema/Layout.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace schema {

enum class Dialect { SQLite, PostgreSQL };

// A value as an SQL literal for a column of the given type.
QString sqlLiteral(const db::Value& v, ColType type, Dialect d);

// The declared type of a column ("VARCHAR(50)", "INTEGER", "citext", ...).
QString declaredType(const Column& c, Dialect d);

// One column definition as it appears inside CREATE TABLE.
QString columnSql(const Column& c, Dialect d, const QString& primaryIndexName = {});

// The FOREIGN KEY clause of a relation, as a table constraint.
QString foreignKeySql(const Relation& r, Dialect d);

// CREATE TABLE. SQLite writes the relations whose many side is this table into the
// statement; PostgreSQL ignores them here (see addRelationSql).
QString createTableSql(const Table& t, const QVector<Relation>& relations, Dialect d,
                       const QString& asName = {});

QString addRelationSql(const Relation& r);                    // PostgreSQL only

// Index names are per table in the layout but per database in both engines, so the
// stored name is "<table>_<index>".
QString physicalIndexName(const QString& table, const QString& index);
QString createIndexSql(const Index& i, Dialect d);
QString dropIndexSql(const QString& table, const QString& index);

QString createViewSql(const QString& name, const QString& select, Dialect d);

} // namespace schema
