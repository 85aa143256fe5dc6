#pragma once
// Bare SQLite beside the program's own reading: statements on a handle of the bench's own.
#include "platform/db/Connection.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace benchgoals {

// Runs `sql` (every row of it read and dropped); a failure ends the bench, whose figures would
// say nothing.
inline void bareExec(sqlite3* h, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, err);
        std::exit(1);
    }
}

// A libpq connection of the bench's own to the server dossier `cs` names; the caller ends it.
inline PGconn* bareConnect(const db::ConnectionString& cs)
{
    const QByteArray host = cs.value(QStringLiteral("DATA SOURCE")).toUtf8(), port = cs.value(QStringLiteral("PORT")).toUtf8(),
                     name = cs.value(QStringLiteral("INITIAL CATALOG")).toUtf8(), user = cs.value(QStringLiteral("USER ID")).toUtf8();
    const char* keys[] = {"host", "port", "dbname", "user", nullptr};
    const char* values[] = {host.constData(), port.isEmpty() ? nullptr : port.constData(), name.constData(),
                            user.isEmpty() ? nullptr : user.constData(), nullptr};
    return PQconnectdbParams(keys, values, 0);
}

inline PGconn* bareConnect(const QString& connection) { return bareConnect(db::ConnectionString::parse(connection)); }

// The same, ended with its last owner.
inline std::shared_ptr<PGconn> bareServer(const db::ConnectionString& cs) { return std::shared_ptr<PGconn>(bareConnect(cs), PQfinish); }

// A statement read bare on a handle of its own, opened once: every column of every row fetched as
// text.
using Bare = std::function<void(const QString& sql)>;

inline Bare bareSqlite(const QString& file)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::shared_ptr<sqlite3> handle(db, sqlite3_close);
    return [handle](const QString& sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(handle.get(), sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(handle.get()));
            std::exit(1);
        }
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                (void)sqlite3_column_text(st, i);
        sqlite3_finalize(st);
    };
}

inline Bare barePostgres(const QString& connection)
{
    std::shared_ptr<PGconn> pg(bareConnect(connection), PQfinish);
    return [pg](const QString& sql) {
        PGresult* r = PQexec(pg.get(), sql.toUtf8().constData());
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            std::fprintf(stderr, "%s\n", PQerrorMessage(pg.get()));
            std::exit(1);
        }
        for (int row = 0; row < PQntuples(r); ++row)
            for (int i = 0; i < PQnfields(r); ++i)
                (void)PQgetvalue(r, row, i);
        PQclear(r);
    };
}


// Every row of a statement of the program read and dropped on a bare handle of the dossier of
// `connection` (sqlite3's step loop, or libpq row by row as psql's FETCH_COUNT reads), its '?'
// filled with the bench's own values; the rows, -1 when it failed.
inline qint64 bareRead(const QString& connection, const QString& sql, const db::Params& params)
{
    QString text;
    int next = 0;
    for (const QChar ch : sql)
        if (ch == QLatin1Char('?') && next < params.size()) {
            const db::Value& v = params[next++];
            text += v.type() == db::Value::Type::Int ? v.toString() : QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
        } else {
            text += ch;
        }
    const QByteArray u = text.toUtf8();
    qint64 rows = 0;
    const db::ConnectionString cs = db::ConnectionString::parse(connection);
    if (cs.provider == db::Provider::SQLite) {
        sqlite3* h = nullptr;
        sqlite3_open_v2(cs.value(QStringLiteral("DATA SOURCE")).toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, u.constData(), -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
            rows = -1;
        }
        for (; rows >= 0 && sqlite3_step(st) == SQLITE_ROW; ++rows)
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                (void)sqlite3_column_text(st, i);
        sqlite3_finalize(st);
        sqlite3_close(h);
        return rows;
    }
    const std::shared_ptr<PGconn> handle = bareServer(cs);
    PGconn* pg = handle.get();
    PQclear(PQexec(pg, "SET search_path TO \"$user\", public, dbo"));
    PQsendQuery(pg, u.constData());
    PQsetSingleRowMode(pg);
    while (PGresult* r = PQgetResult(pg)) {
        if (PQresultStatus(r) == PGRES_SINGLE_TUPLE) {
            ++rows;
            for (int i = 0; i < PQnfields(r); ++i)
                (void)PQgetvalue(r, 0, i);
        } else if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            std::fprintf(stderr, "%s\n", PQerrorMessage(pg));
            rows = -1;
        }
        PQclear(r);
    }
    return rows;
}

// A floor's rows read bare: how many, and the sum of the last column.
struct BareRows {
    qint64 rows = 0;
    double lastSum = 0;
};
using BareReader = std::function<BareRows(const QString& sql)>;

// A reader of floors on a handle of the dossier of `connection` opened once (sqlite3, or libpq
// with the whole result at once): every column of every row fetched as text. A statement that
// fails ends the bench.
inline BareReader bareReader(const QString& connection)
{
    const db::ConnectionString cs = db::ConnectionString::parse(connection);
    if (cs.provider == db::Provider::SQLite) {
        sqlite3* h = nullptr;
        sqlite3_open_v2(cs.value(QStringLiteral("DATA SOURCE")).toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        std::shared_ptr<sqlite3> handle(h, sqlite3_close);
        return [handle](const QString& sql) {
            BareRows out;
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(handle.get(), sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
                std::fprintf(stderr, "%s\n%s\n", sqlite3_errmsg(handle.get()), qPrintable(sql));
                std::exit(1);
            }
            const int n = sqlite3_column_count(st);
            while (sqlite3_step(st) == SQLITE_ROW) {
                ++out.rows;
                for (int i = 0; i < n; ++i)
                    (void)sqlite3_column_text(st, i);
                out.lastSum += sqlite3_column_double(st, n - 1);
            }
            sqlite3_finalize(st);
            return out;
        };
    }
    const std::shared_ptr<PGconn> pg = bareServer(cs);
    return [pg](const QString& sql) {
        BareRows out;
        PGresult* r = PQexec(pg.get(), sql.toUtf8().constData());
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            std::fprintf(stderr, "%s\n%s\n", PQerrorMessage(pg.get()), qPrintable(sql));
            std::exit(1);
        }
        const int n = PQnfields(r);
        for (int row = 0; row < PQntuples(r); ++row) {
            ++out.rows;
            for (int i = 0; i < n; ++i)
                (void)PQgetvalue(r, row, i);
            out.lastSum += std::atof(PQgetvalue(r, row, n - 1));
        }
        PQclear(r);
        return out;
    };
}

} // namespace benchgoals
