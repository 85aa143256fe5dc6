#pragma once
// A dossier as an older one stands while the update still waits to make its keys or relations
// (its twins or dangling rows not settled yet): a rule held by a lock is raced there too, where
// nothing but the lock holds it. Header-only: the tests that include this link the schema.
#include "platform/db/Connection.h"
#include "platform/schema/Ddl.h"
#include "platform/schema/Editor.h"
#include "schema/Model.h"

#include <QString>

namespace testsupport {

// Drops the unique keys the update makes once nothing is held twice, those of `table` only
// when one is named.
inline void dropUniqueKeys(db::Connection& c, const QString& table = {})
{
    for (const schema::Index& i : schema::dossierModel().indexes)
        if (i.createdBy == QLatin1String("UpdateUniekeSleutels") && (table.isEmpty() || schema::sameName(i.table, table)))
            c.execute(schema::dropIndexSql(i.table, i.name));
}

// Drops the layout's relation `name`.
inline void dropRelation(db::Connection& c, const QString& name)
{
    const schema::Relation* r = schema::dossierModel().relation(name);
    if (!r)
        throw db::Error(db::err::Generic, QStringLiteral("Geen relatie %1").arg(name));
    if (c.dialect().isServer())
        c.execute(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(r->foreignTable, r->name));
    else
        schema::Editor(c).deleteRelation(r->name);
}

} // namespace testsupport
