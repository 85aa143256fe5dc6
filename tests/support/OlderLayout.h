#pragma once
// A dossier as an older one is: without relations its update makes. Each table loses them in
// one change (a file dossier's definition is rewritten, its rows stay where they are).
#include "platform/db/Connection.h"
#include "platform/schema/Editor.h"
#include "schema/Model.h"

#include <QHash>
#include <QStringList>
#include <functional>

namespace testsupport {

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

} // namespace testsupport
