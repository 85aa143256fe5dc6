/*
 * Builds and runs the statements that insert, update or delete one row by its key. The public
 * functions check the names, split the values into columns and parameters of the same order, and
 * pass them to the functions in rows. Those put names into the SQL as they get them and bind the
 * values, so whoever calls them directly must bring names already checked or quoted.
 */
#include "platform/db/RowWriter.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/RecordsetData.h"

#include <QRegularExpression>

namespace db {

namespace rows {

Value insert(ConnectionImpl& c, const QString& tableSql, const QStringList& columnsSql, const Params& values,
             const QString& keySql)
{
    QString sql;
    // An INSERT with empty brackets is no valid SQL in SQLite or PostgreSQL, so a row without
    // values takes this form.
    if (columnsSql.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tableSql);
    } else {
        QStringList marks;
        for (qsizetype i = 0; i < columnsSql.size(); ++i)
            marks << QStringLiteral("?");
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(tableSql, columnsSql.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }
    // Without a key expression there is nothing to return, and the caller gets a default Value.
    if (keySql.isEmpty()) {
        c.execute(sql, values);
        return {};
    }
    return c.insertReturningKey(sql, values, keySql);
}

qint64 update(ConnectionImpl& c, const QString& tableSql, const QStringList& columnsSql, const Params& values,
              const QString& keySql, const Value& key)
{
    Params params = values;
    // The key goes last because its mark does: columns a and b give SET a = ?, b = ? WHERE id = ?,
    // with three parameters.
    params << key;
    // An UPDATE needs at least one assignment. With none, the matching rows are counted instead,
    // so the caller still learns that the row is gone.
    if (columnsSql.isEmpty()) {
        RecordsetData d;
        c.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(tableSql, keySql), {key}, d);
        return qint64(d.rows.size());
    }
    QStringList sets;
    for (const QString& col : columnsSql)
        sets << col + QStringLiteral(" = ?");
    return c.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(tableSql, sets.join(QStringLiteral(", ")), keySql),
                     params);
}

qint64 remove(ConnectionImpl& c, const QString& tableSql, const QString& keySql, const Value& key)
{
    return c.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tableSql, keySql), {key});
}

void rowGone(bool deleting)
{
    throw Error(err::RowNotFound,
                QStringLiteral("Row cannot be located for %1. Some values may have been changed since it was last read.")
                    .arg(deleting ? QStringLiteral("deleting") : QStringLiteral("updating")));
}

} // namespace rows

namespace {

// A bound mark can stand for a value but not for a name, so names become part of the SQL text and
// must pass this pattern first.
const QString& checkedName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^(?:[A-Za-z_][A-Za-z0-9_]*\\.)?[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw Error(err::Generic, QStringLiteral("\"%1\" is not a table or column name.").arg(name));
    return name;
}

QString keyOf(const QString& table, const QString& keyColumn)
{
    if (!keyColumn.isEmpty())
        return checkedName(keyColumn);
    // main.Artikel gives ArtikelID. checkedName returns a reference to this temporary, which is
    // copied into the result before the temporary ends.
    return checkedName(table.section(QLatin1Char('.'), -1) + QStringLiteral("ID"));
}

ConnectionImpl& open(Connection& c)
{
    if (!c.impl())
        throw Error(err::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    return *c.impl();
}

void split(const RowValues& values, QStringList& columns, Params& params)
{
    for (const ColumnValue& cv : values) {
        columns << checkedName(cv.column);
        params << cv.value;
    }
}

} // namespace

Value insertRow(Connection& c, const QString& table, const RowValues& values, const QString& keyColumn)
{
    QStringList columns;
    Params params;
    split(values, columns, params);
    return rows::insert(open(c), checkedName(table), columns, params, keyOf(table, keyColumn));
}

void updateRow(Connection& c, const QString& table, const Value& key, const RowValues& values, const QString& keyColumn)
{
    QStringList columns;
    Params params;
    split(values, columns, params);
    // Both engines count the rows matched, also when the new values equal the old, so 0 means that
    // no row has this key.
    if (rows::update(open(c), checkedName(table), columns, params, keyOf(table, keyColumn), key) == 0)
        rows::rowGone(false);
}

bool deleteRow(Connection& c, const QString& table, const Value& key, const QString& keyColumn)
{
    return rows::remove(open(c), checkedName(table), keyOf(table, keyColumn), key) > 0;
}

} // namespace db
