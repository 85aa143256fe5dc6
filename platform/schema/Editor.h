#pragma once
// The layout operations the upgrade steps perform on a file dossier (SQLite):
//
//   schema::Editor ed(conn);
//   if (!ed.hasColumn("Klanten", "IBAN"))
//       ed.addColumn("Klanten", {"IBAN", ColType::Text, 34});
//   ed.widenColumn("Klanten", "eMail", 200);
//   ed.createRelation({"KlantenBrieven", "Klanten", "KlantenID", "Brieven", "KlantenID"});
//
// Names are found without regard to capitals. Every change joins the caller's transaction
// when there is one (as a savepoint), so a caller can change a table and fill it as one
// piece. A change that leaves each column stored as it was (a width, required flag or
// default, a relation added, changed or removed) is written into the table's stored
// definition and the rows are checked against what it tightened; a dropped column goes by
// SQLite's own DROP COLUMN; any other change (a column's kind, a new key) copies the table
// into its new form. Every row, key, the key counter, index, trigger, view and relation is
// kept, and the relations are checked before the change is done. A copy of a table that
// other tables refer to cannot run inside a caller's transaction (db::Error).
// All failures are db::Error.
#include "platform/db/Connection.h"
#include "platform/schema/Layout.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace schema {

class Editor {
public:
    explicit Editor(db::Connection& c);

    // Finding
    QStringList tableNames();
    bool hasTable(const QString& table);
    Table table(const QString& table);                       // throws err::ItemNotFound
    bool hasColumn(const QString& table, const QString& column);
    std::optional<Column> column(const QString& table, const QString& column);
    QVector<Index> indexes(const QString& table);
    bool hasIndex(const QString& table, const QString& index);
    std::optional<Index> index(const QString& table, const QString& index);
    QVector<Relation> relations();                           // every relation of the database
    QVector<Relation> relationsOf(const QString& manyTable);
    bool hasRelation(const QString& name);
    std::optional<Relation> relation(const QString& name);
    QStringList queryNames();
    bool hasQuery(const QString& name);
    QString querySql(const QString& name);                   // the SELECT text; "" when absent

    // Tables
    void createTable(const Table& t, const QVector<Relation>& relations = {});
    void dropTable(const QString& table);

    // Columns
    void addColumn(const QString& table, const Column& c);
    void dropColumn(const QString& table, const QString& column);
    void widenColumn(const QString& table, const QString& column, int width);
    void alterColumn(const QString& table, const Column& c);   // type, width, required, default
    void renameColumn(const QString& table, const QString& from, const QString& to);

    // Indexes (the name is the table's own; see physicalIndexName)
    void createIndex(const Index& i);
    void replaceIndex(const Index& i);                       // drops one of that name first
    void deleteIndex(const QString& table, const QString& index);

    // Relations. createRelation refuses (err::Constraint) when existing rows break it,
    // and then leaves the table as it was.
    void createRelation(const Relation& r);
    void deleteRelation(const QString& name);

    // Stored queries (views)
    void createQuery(const QString& name, const QString& select);   // replaces one of that name
    void deleteQuery(const QString& name);

    // Several changes to one table (columns, key, its relations) in one rebuild. `rowsChecked`:
    // the caller has just found, inside its own transaction, that the table's rows name only rows
    // that exist, so its new relations are written without reading every row once more.
    void changeTable(const QString& table, const std::function<void(Table&, QVector<Relation>&)>& change,
                     bool rowsChecked = false);

    // Several tables' relations replaced at once (each table with the whole list it is to have),
    // in their stored definitions, the schema's version raised once: for a caller that checks
    // the rows itself inside its transaction (PRAGMA foreign_key_check). A table not stored as
    // this editor writes it is left as it is and returned, for changeTable.
    QStringList replaceRelations(const QVector<QPair<QString, QVector<Relation>>>& tables);

    // Tests make a change of a table's form fail once its work is done, before it ends:
    // the hook gets the table's name and throws. An empty function removes it.
    static void setRebuildFault(std::function<void(const QString& table)> hook);

private:
    struct Saved;
    QString actualTableName(const QString& table);            // "" when absent
    void rebuild(const QString& table,
                 const std::function<void(Table&, QVector<Relation>&)>& change);
    bool storedAsWritten(const Table& t, const QVector<Relation>& rels);
    void writeDefinitions(const QVector<QPair<QString, QString>>& definitions);   // name, CREATE TABLE text
    void rewriteDefinition(const Table& before, const Table& after, const QVector<Relation>& relsBefore,
                           const QVector<Relation>& rels);
    void dropColumns(const Table& before, const Table& after, const QVector<Relation>& relsBefore,
                     const QVector<Relation>& rels);
    void copyInto(const Table& before, const Table& after, const QVector<Relation>& rels);
    // Throws when a row of `name` points at a row that is not there.
    void checkReferences(const QString& name);
    void withForeignKeysOff(const std::function<void()>& work, const QString& what);
    // Inside a transaction: throws when another table refers to `name` ("herbouwd", "verwijderd").
    void refuseIfReferred(const QString& name, const QString& done);
    QVector<QPair<QString, QString>> views();                 // name, CREATE text
    void dropViews(const QVector<QPair<QString, QString>>& v);
    void restoreViews(const QVector<QPair<QString, QString>>& v);

    db::Connection& c_;
    bool rowsChecked_ = false;
};

} // namespace schema
