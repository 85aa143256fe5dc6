#pragma once
// A dossier as an older one stands while the update still waits to make its keys or relations
// (its twins or dangling rows not settled yet): a rule held by a lock is raced there too, where
// nothing but the lock holds it. Header-only: the tests that include this link the schema.
#include "platform/db/Connection.h"
#include "platform/schema/Ddl.h"
#include "platform/schema/Editor.h"
#include "schema/Model.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>

namespace testsupport {

// Drops the unique keys the update makes once nothing is held twice, those of `table` only
// when one is named.
inline void dropUniqueKeys(db::Connection& c, const QString& table = {})
{
    for (const schema::Index& i : schema::dossierModel().indexes)
        if (i.createdBy == QLatin1String("UpdateUniekeSleutels") && (table.isEmpty() || schema::sameName(i.table, table)))
            c.execute(schema::dropIndexSql(i.table, i.name));
}

// Drops the layout's relations `which` picks, each table's in one change (a file dossier's
// definition is rewritten, its rows stay where they are).
inline void dropRelations(db::Connection& c, const std::function<bool(const schema::Relation&)>& which)
{
    QStringList tables;
    QHash<QString, QStringList> names;
    for (const schema::Relation& r : schema::dossierModel().relations)
        if (which(r)) {
            if (!names.contains(r.foreignTable))
                tables << r.foreignTable;
            names[r.foreignTable] << r.name;
        }
    if (c.provider() != db::Provider::SQLite) {
        for (const QString& t : tables)
            for (const QString& n : names[t])
                c.execute(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT IF EXISTS %2").arg(t, n));
        return;
    }
    schema::Editor ed(c);
    for (const QString& t : tables)
        ed.changeTable(t, [&](schema::Table&, QVector<schema::Relation>& rels) {
            rels.erase(std::remove_if(rels.begin(), rels.end(),
                                      [&](const schema::Relation& x) { return names[t].contains(x.name, Qt::CaseInsensitive); }),
                       rels.end());
        });
}

// The relations the reference step makes, as a dossier from before it lacks them.
inline void dropReferenceRelations(db::Connection& c)
{
    dropRelations(c, [](const schema::Relation& r) { return r.createdBy == QLatin1String("UpdateReferenties"); });
}

// Drops the layout's relation `name`.
inline void dropRelation(db::Connection& c, const QString& name)
{
    if (!schema::dossierModel().relation(name))
        throw db::Error(db::err::Generic, QStringLiteral("Geen relatie %1").arg(name));
    dropRelations(c, [&](const schema::Relation& r) { return schema::sameName(r.name, name); });
}

} // namespace testsupport
