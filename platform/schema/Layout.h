#pragma once
// The parts of a database layout: tables with their columns, indexes, relations and
// stored queries. The dossier model (schema/Model.h) is built from them, the DDL writer
// turns them into SQL and the editor reads them back from a database.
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
    db::Value defaultValue{};               // Empty = no default
    QString createdBy{};                    // "template" or the upgrade step's name
    bool allowEmpty = true;                 // Text/Memo: false refuses a zero-length text
};

struct Table {
    QString name;
    QVector<Column> columns;
    QString primaryKey{};                   // "" when the table has no key of its own
    QString primaryIndexName{};             // "" = same as the key
    QString createdBy = "template";

    const Column* column(const QString& name) const;        // case-insensitive
    Column* column(const QString& name);
    int columnIndex(const QString& name) const;             // -1 when absent
};

struct Index {
    QString name;
    QString table;
    QStringList fields;
    bool unique = false;
    QString createdBy = "template";
    QString where;      // a partial index: the condition of the rows it holds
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

// A stored query (a view). `postgres` empty = the SQLite text serves both;
// `sqlite` empty = the query exists only on a server dossier.
struct StoredQuery {
    QString name;
    QString sqlite;
    QString postgres;
    QString createdBy = "template";
};

// Names compare without regard to capitals, as the original engines did.
inline bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

const char* colTypeName(ColType t);          // "Text", "Long", ... for messages and tests

} // namespace schema
