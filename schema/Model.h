#pragma once
// The one model of the dossier database layout. The template database and the server
// script are emitted from it, and the upgrade is proven against it.
#include "platform/db/Value.h"
#include "platform/schema/Layout.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace schema {

// ColType, Column, Table, Index, Relation and StoredQuery: platform/schema/Layout.h.

struct SeedRow {
    QString table;
    QVector<QPair<QString, db::Value>> values;
    QString createdBy = "template";
    // A row a new dossier starts with, which the user then keeps as his own (the postcodes):
    // the template and the server creation script carry it, an upgrade never adds it.
    bool starter = false;
    // A row its step writes itself, finding what it links to by code or number: the template
    // and the server creation script carry it as here, no upgrade adds it as it stands.
    bool stepWrites = false;
};

struct Model {
    QVector<Table> tables;
    QVector<Index> indexes;
    QVector<Relation> relations;
    QVector<StoredQuery> queries;
    QVector<SeedRow> seeds;

    const Table* table(const QString& name) const;          // case-insensitive
    const StoredQuery* query(const QString& name) const;
    const Relation* relation(const QString& name) const;
    const Index* index(const QString& table, const QString& name) const;
    QVector<Index> indexesOf(const QString& table) const;
    QVector<Relation> relationsTo(const QString& foreignTable) const;  // many side = table
    QVector<SeedRow> seedsOf(const QString& table) const;
};

// The current layout of a dossier database.
const Model& dossierModel();

// What an older dossier already had before any upgrade step: every object the model
// marks "template". The upgrade is proven by running every step on it.
Model oldestLayout(const Model& m);

// True for a relation whose step skips what fails: when the dossier's rows break it (a value
// naming no row), the step leaves it out and does the rest; the next run tries it again.
bool leftOutWhenBroken(const Relation& r);

// The runtime folder of the office application's labels when an older dossier names none.
inline constexpr char kAccessRuntimeFolder[] = "C:\\Program Files\\Common Files\\Microsoft Shared\\Access Runtime\\Office10";

} // namespace schema
