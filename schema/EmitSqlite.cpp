/*
 * Turns the model into SQLite statements and runs them to make the template file. sqliteStatements
 * lists the statements in creation order, with seedInsertSql for the rows; writeSqliteTemplate
 * runs that list in one transaction on a temporary file, checks the foreign keys and then puts the
 * file in the place of the old one. Errors in the model or from running a statement come out as
 * std::runtime_error.
 */
#include "schema/Emit.h"

#include "platform/schema/Ddl.h"

#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

namespace schema {

QString seedInsertSql(const Model& m, const SeedRow& row, Dialect d)
{
    const Table* t = m.table(row.table);
    if (!t)
        throw std::runtime_error(("seed row for unknown table " + row.table).toStdString());
    QStringList cols, vals;
    for (const auto& [name, value] : row.values) {
        const Column* c = t->column(name);
        if (!c)
            throw std::runtime_error(("seed row for unknown column " + row.table + "." + name).toStdString());
        cols << c->name;
        vals << sqlLiteral(value, c->type, d);
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t->name, cols.join(", "), vals.join(", "));
}

QStringList sqliteStatements(const Model& m)
{
    QStringList out;
    // SQLite can't add a foreign key to an existing table, so the relations go into CREATE TABLE
    // itself.
    for (const Table& t : m.tables)
        out << createTableSql(t, m.relationsTo(t.name), Dialect::SQLite);
    for (const Index& i : m.indexes)
        out << createIndexSql(i, Dialect::SQLite);
    for (const SeedRow& s : m.seeds)
        out << seedInsertSql(m, s, Dialect::SQLite);
    for (const StoredQuery& q : m.queries)
        if (!q.sqlite.trimmed().isEmpty())
            out << createViewSql(q.name, q.sqlite, Dialect::SQLite);
    return out;
}

namespace {

struct Db {
    sqlite3* h = nullptr;
    // SQLite hands out a handle even when opening fails, so the close depends on h alone; it also
    // runs when exec throws.
    ~Db() { if (h) sqlite3_close(h); }
    void exec(const QString& sql)
    {
        char* err = nullptr;
        if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            QString msg = QString::fromUtf8(err ? err : "unknown error");
            sqlite3_free(err);
            throw std::runtime_error((msg + "\nin: " + sql.left(300)).toStdString());
        }
    }
};

} // namespace

void writeSqliteTemplate(const Model& m, const QString& path)
{
    const QString tmp = path + ".tmp";
    // A failed run leaves its temporary file behind; without this its tables could already exist.
    QFile::remove(tmp);
    {
        Db db;
        if (sqlite3_open_v2(tmp.toUtf8().constData(), &db.h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            throw std::runtime_error(("cannot create " + tmp).toStdString());
        db.exec("PRAGMA page_size = 4096");
        db.exec("PRAGMA foreign_keys = OFF");
        db.exec("BEGIN");
        for (const QString& s : sqliteStatements(m))
            db.exec(s);
        db.exec("COMMIT");

        // Every seed row must satisfy the relations it is subject to.
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db.h, "PRAGMA foreign_key_check", -1, &st, nullptr);
        QString broken;
        while (sqlite3_step(st) == SQLITE_ROW)
            broken += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + ' ';
        sqlite3_finalize(st);
        if (!broken.isEmpty())
            throw std::runtime_error(("seed rows break relations in: " + broken).toStdString());
        db.exec("VACUUM");
    }
    // The inner block has closed the database by now. QFile::rename refuses an existing target, so
    // the old file goes first.
    QFile::remove(path);
    if (!QFile::rename(tmp, path))
        throw std::runtime_error(("cannot write " + path).toStdString());
}

} // namespace schema
