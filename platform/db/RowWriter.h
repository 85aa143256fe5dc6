#pragma once
// One row of a table written by its key, every value bound. Table and column names come from the
// program, never from typed text: a name that is not a plain identifier (letters, digits, '_',
// at most one "schema." prefix) is refused with Error(err::Generic).
// The key column is the table's name plus "ID" unless given.
#include "platform/db/Value.h"

#include <QString>
#include <QVector>

namespace db {

class Connection;

struct ColumnValue {
    QString column;
    Value value;
};
using RowValues = QVector<ColumnValue>;

// INSERT of the values (none: the table's defaults); returns the key the row got, as the
// database gives it (whole number or text).
Value insertRow(Connection& c, const QString& table, const RowValues& values, const QString& keyColumn = {});
// UPDATE of the values of the row whose key is `key`; a row that is no longer there raises
// Error(err::RowNotFound), also when there is nothing to change.
void updateRow(Connection& c, const QString& table, const Value& key, const RowValues& values,
               const QString& keyColumn = {});
// DELETE of the row whose key is `key`; false when there was none.
bool deleteRow(Connection& c, const QString& table, const Value& key, const QString& keyColumn = {});

} // namespace db
