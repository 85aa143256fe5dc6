#pragma once
// The one model of the dossier database layout. The template database and the server
// script are emitted from it, and the upgrade is proven against it.
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace schema {

enum class ColType { AutoKey, Long, Integer, Byte, Double, Currency, Boolean, Date, Text, Memo };

struct Column {
    QString name;
    ColType type = ColType::Text;
    int width = 0;                          // Text: characters (enforced); 0 otherwise
    bool required = false;
    db::Value defaultValue;                 // Empty = no default
    QString createdBy;                      // "template" or the upgrade step's name
};

struct Table {
    QString name;
    QVector<Column> columns;
    QString primaryKey;                     // "" when the table has no key of its own
    QString primaryIndexName;               // "" = same as the key
    QString createdBy = "template";
};

struct Index {
    QString name;
    QString table;
    QStringList fields;
    bool unique = false;
    QString createdBy = "template";
};

// One side `table`.`field` to many side `foreignTable`.`foreignField`.
struct Relation {
    QString name;
    QString table;
    QString field;
    QString foreignTable;
    QString foreignField;
    bool cascadeDelete = false;
    QString createdBy = "template";
};

// A stored query (a view). `postgres` empty = the SQLite text serves both.
struct StoredQuery {
    QString name;
    QString sqlite;
    QString postgres;
    QString createdBy = "template";
};

struct SeedRow {
    QString table;
    QVector<QPair<QString, db::Value>> values;
    QString createdBy = "template";
};

struct Model {
    QVector<Table> tables;
    QVector<Index> indexes;
    QVector<Relation> relations;
    QVector<StoredQuery> queries;
    QVector<SeedRow> seeds;

    const Table* table(const QString& name) const;          // case-insensitive
    const StoredQuery* query(const QString& name) const;
};

// The current layout of a dossier database.
const Model& dossierModel();

} // namespace schema
