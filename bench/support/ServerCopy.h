#pragma once
// A generated file dossier's books copied to a server dossier, keys kept, so that a bench
// measures both engines on the same rows.
#include "core/Connections.h"
#include "bench/support/Bare.h"
#include "bench/support/Timing.h"
#include "platform/db/Connection.h"
#include "tests/support/DossierFixture.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>

namespace benchgoals {

// Every row of `name`'s `columns` in the file sent in COPY's text form to a table the server holds
// no row of: ten million lines in minutes, where statements of a few thousand rows take a quarter
// of an hour. `whole` marks the server's integer columns, where the file may hold a real.
inline bool copyRows(PGconn* pg, sqlite3* lite, const QString& name, const QStringList& columns, const QVector<bool>& whole)
{
    const QByteArray list = columns.join(QStringLiteral(", ")).toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(lite, "SELECT " + list + " FROM " + name.toUtf8(), -1, &st, nullptr) != SQLITE_OK)
        return false;
    PGresult* start = PQexec(pg, "COPY " + name.toUtf8() + " (" + list + ") FROM STDIN");
    const bool copying = PQresultStatus(start) == PGRES_COPY_IN;
    PQclear(start);
    if (!copying) {
        sqlite3_finalize(st);
        return false;
    }
    QByteArray buffer;
    char number[32];
    bool sent = true;
    while (sent && sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < columns.size(); ++i) {
            if (i)
                buffer += '\t';
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_NULL:
                buffer += "\\N";
                break;
            case SQLITE_INTEGER:
                buffer += QByteArray::number(sqlite3_column_int64(st, i));
                break;
            case SQLITE_FLOAT:
                if (whole[i])
                    buffer += QByteArray::number(qint64(std::llround(sqlite3_column_double(st, i))));
                else {
                    std::snprintf(number, sizeof number, "%.17g", sqlite3_column_double(st, i));
                    buffer += number;
                }
                break;
            case SQLITE_BLOB:
                buffer += "\\\\x" + QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)).toHex();
                break;
            default:
                for (const char* c = reinterpret_cast<const char*>(sqlite3_column_text(st, i)); *c; ++c)
                    switch (*c) {
                    case '\\': buffer += "\\\\"; break;
                    case '\n': buffer += "\\n"; break;
                    case '\r': buffer += "\\r"; break;
                    case '\t': buffer += "\\t"; break;
                    default: buffer += *c;
                    }
            }
        }
        buffer += '\n';
        if (buffer.size() > (1 << 20)) {
            sent = PQputCopyData(pg, buffer.constData(), int(buffer.size())) == 1;
            buffer.clear();
        }
    }
    sqlite3_finalize(st);
    if (sent && !buffer.isEmpty())
        sent = PQputCopyData(pg, buffer.constData(), int(buffer.size())) == 1;
    PQputCopyEnd(pg, sent ? nullptr : "not sent");
    bool ok = sent;
    while (PGresult* r = PQgetResult(pg)) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            std::fprintf(stderr, "COPY %s: %s\n", qPrintable(name), PQerrorMessage(pg));
            ok = false;
        }
        PQclear(r);
    }
    return ok;
}

// The planner's statistics a copy is left with: every table analysed, or as the server's
// autovacuum leaves freshly loaded books, which analyses (and vacuums) a table once more rows than
// its threshold have changed, so that a small table such as the booking months or the journals
// keeps none.
enum class Statistics { Analysed, AsAutovacuumLeaves };

// The tables autovacuum would take up after a load into empty tables: vacuumed and analysed
// here and now, so that a run does not depend on when its daemon wakes.
inline void leaveAsAutovacuum(db::Connection& pg)
{
    const qint64 threshold = pg.scalar(QStringLiteral("SELECT current_setting('autovacuum_analyze_threshold')::int")).toLong();
    QStringList analysed;
    for (db::Recordset rs = pg.query(QStringLiteral("SELECT quote_ident(schemaname) || '.' || quote_ident(relname) FROM "
                                                    "pg_stat_user_tables ORDER BY 1"));
         !rs.eof(); rs.moveNext()) {
        const QString table = rs.value(0).toString();
        if (pg.scalar(QStringLiteral("SELECT Count(*) FROM %1").arg(table)).toLong() > threshold)
            analysed << table;
    }
    for (const QString& table : analysed)
        pg.execute(QStringLiteral("VACUUM ANALYZE %1").arg(table));
}

// The rows of `tables` (every table of the file that the server has too, when empty) in the
// columns both have; rows whose key the server has already are left as they are (those tables
// by statements, the rest by COPY). References are
// not checked: a bench may leave behind tables its work never reads.
inline void copyToServer(const QString& file, db::Connection& pg, QStringList tables = {},
                         Statistics statistics = Statistics::Analysed)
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
    // The tables the server has no row of go by COPY on a connection of their own.
    const std::shared_ptr<PGconn> bulk(bareConnect(pg.connectionString()), PQfinish);
    PQclear(PQexec(bulk.get(), "SET session_replication_role = replica; SET search_path TO \"$user\", public, dbo; "
                               "SET datestyle TO 'ISO, YMD'"));
    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const std::shared_ptr<sqlite3> rawFile(raw, sqlite3_close);
    db::Transaction t(pg);
    for (const QString& name : tables) {
        QStringList columns;
        QVector<bool> whole;
        QHash<QString, bool> integral;
        for (db::Recordset rs = pg.query(QStringLiteral("SELECT lower(column_name), data_type FROM information_schema.columns WHERE "
                                                        "lower(table_name) = lower(?)"),
                                         {db::Value(name)});
             !rs.eof(); rs.moveNext())
            integral.insert(rs.value(0).toString(), rs.value(1).toString().contains(QLatin1String("int")));
        const db::Recordset here = lite.query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(name));
        for (const db::FieldDef& f : here.fields())
            if (integral.contains(f.name.toLower())) {
                columns << f.name;
                whole << integral.value(f.name.toLower());
            }
        if (columns.isEmpty())
            continue;
        // The key's sequence, where the first column has one, goes on after the copied keys.
        const auto sequenceOn = [&] {
            if (!pg.scalar(QStringLiteral("SELECT pg_get_serial_sequence(?, ?)"), {name.toLower(), columns.first().toLower()}).isNull())
                pg.scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), Max(%2)) FROM %1")
                              .arg(name.toLower(), columns.first().toLower()));
        };
        // Asked on the COPY's connection: a read in `t` would hold a lock the dropping of an index waits for.
        PGresult* any = PQexec(bulk.get(), ("SELECT 1 FROM " + name + " LIMIT 1").toUtf8().constData());
        const bool empty = PQresultStatus(any) == PGRES_TUPLES_OK && PQntuples(any) == 0;
        PQclear(any);
        if (empty) {
            // Its indexes made again after the rows, each from sorted keys; those of a key stay.
            QStringList made;
            for (db::Recordset rs = pg.query(QStringLiteral("SELECT quote_ident(n.nspname) || '.' || quote_ident(i.relname), "
                                                            "pg_get_indexdef(i.oid) FROM pg_index x JOIN pg_class i ON i.oid = "
                                                            "x.indexrelid JOIN pg_class r ON r.oid = x.indrelid JOIN pg_namespace n ON "
                                                            "n.oid = i.relnamespace WHERE lower(r.relname) = lower(?) AND NOT EXISTS "
                                                            "(SELECT 1 FROM pg_constraint c WHERE c.conindid = i.oid)"),
                                             {db::Value(name)});
                 !rs.eof(); rs.moveNext()) {
                PQclear(PQexec(bulk.get(), ("DROP INDEX " + rs.value(0).toString()).toUtf8().constData()));
                made << rs.value(1).toString();
            }
            const bool copied = copyRows(bulk.get(), rawFile.get(), name, columns, whole);
            for (const QString& index : made)
                PQclear(PQexec(bulk.get(), index.toUtf8().constData()));
            if (copied) {
                sequenceOn();
                continue;
            }
        }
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
        sequenceOn();
    }
    t.commit();
    pg.execute(QStringLiteral("SET session_replication_role = DEFAULT"));
    if (statistics == Statistics::Analysed)
        pg.execute(QStringLiteral("ANALYZE"));
    else
        leaveAsAutovacuum(pg);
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
