#pragma once
// A generated file dossier's books copied to a server dossier, keys kept, so that a bench
// measures both engines on the same rows.
#include "core/Connections.h"
#include "bench/support/Timing.h"
#include "platform/db/Connection.h"
#include "tests/support/DossierFixture.h"

#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>

namespace benchgoals {

// The rows of `tables` (every table of the file that the server has too, when empty) in the
// columns both have; rows whose key the server has already are left as they are. References are
// not checked: a bench may leave behind tables its work never reads.
inline void copyToServer(const QString& file, db::Connection& pg, QStringList tables = {})
{
    db::Connection lite(core::FileConnectionString(file));
    if (tables.isEmpty()) {
        for (db::Recordset rs = lite.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                                          "'sqlite%' ORDER BY name"));
             !rs.eof(); rs.moveNext())
            if (pg.scalar(QStringLiteral("SELECT Count(*) FROM information_schema.tables WHERE lower(table_name) = lower(?) "
                                         "AND table_type = 'BASE TABLE'"),
                          {rs.value(0)})
                    .toLong()
                > 0)
                tables << rs.value(0).toString();
    }
    pg.execute(QStringLiteral("SET session_replication_role = replica"));
    db::Transaction t(pg);
    for (const QString& name : tables) {
        QStringList columns;
        const db::Recordset server = pg.query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(name));
        const db::Recordset here = lite.query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(name));
        for (const db::FieldDef& f : here.fields())
            if (server.fieldIndex(f.name) >= 0)
                columns << f.name;
        if (columns.isEmpty())
            continue;
        const int perStatement = std::max(1, 30000 / int(columns.size()));
        const QString row = QStringLiteral("(") + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QStringLiteral(")");
        db::Params params;
        int rows = 0;
        auto flush = [&] {
            if (rows == 0)
                return;
            pg.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES %3 ON CONFLICT DO NOTHING")
                           .arg(name, columns.join(QStringLiteral(", ")), QStringList(rows, row).join(QLatin1Char(','))),
                       params);
            params.clear();
            rows = 0;
        };
        lite.forEachRow(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), name), {},
                        [&](const db::RowView& r) {
                            for (int i = 0; i < columns.size(); ++i)
                                params << r.value(i);
                            if (++rows == perStatement)
                                flush();
                        });
        flush();
        // The key's sequence, where the first column has one, goes on after the copied keys.
        if (!pg.scalar(QStringLiteral("SELECT pg_get_serial_sequence(?, ?)"), {name.toLower(), columns.first().toLower()}).isNull())
            pg.scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), Max(%2)) FROM %1")
                          .arg(name.toLower(), columns.first().toLower()));
    }
    t.commit();
    pg.execute(QStringLiteral("SET session_replication_role = DEFAULT"));
    pg.execute(QStringLiteral("ANALYZE"));
}

// A bench's arguments: the journal lines (`lines` unless the first argument gives them) and
// "--file-only", which leaves the server dossier out.
struct BenchArgs {
    qint64 lines = 0;
    bool fileOnly = false;
};
inline BenchArgs benchArgs(int argc, char** argv, qint64 lines)
{
    BenchArgs a{argc > 1 && argv[1][0] != '-' ? QString::fromLocal8Bit(argv[1]).toLongLong() : lines, false};
    for (int i = 1; i < argc; ++i)
        a.fileOnly = a.fileOnly || QByteArray(argv[i]) == "--file-only";
    return a;
}

// `measure` on a server dossier of its own holding the file's `tables` (every one when empty),
// which the globals point at meanwhile; the server stops afterwards.
inline void onServerCopy(const QString& file, const QString& database, const QStringList& tables,
                         const std::function<void(const QString& connection)>& measure)
{
    testsupport::ServerDossier s(database, false);
    {
        db::Connection pg(s.connectionString());
        const double ms = msOf([&] { copyToServer(file, pg, tables); });
        std::printf("server dossier copied in %.0f ms\n", ms);
    }
    s.activate();
    measure(s.connectionString());
    db::Connection::closeIdle();
    testsupport::stopPgServer();
}

} // namespace benchgoals
