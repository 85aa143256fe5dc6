#pragma once
// A write an enforced relation of the layout refused, said in the words of the rule instead of
// the engine's: a delete of a row that other rows name is in use, a save that names a row
// deleted meanwhile stores nothing. Both engines' providers turn their foreign-key errors into
// these, so no window shows "FOREIGN KEY constraint failed" or the server's English.
#include "platform/db/Error.h"
#include "platform/db/Value.h"

#include <QString>
#include <functional>

namespace db {

// What the user calls a row of a table: the noun and whether it takes "het" ("kostenplaats",
// false; "artikel", true). The program names its tables once; a table it does not name reads
// as "gegeven uit de tabel <naam>".
struct RowName {
    QString noun;
    bool het = false;
};
void setRowNames(std::function<RowName(const QString& table)> names);
// The noun of a row of `table`; an empty noun when the program does not name its rows.
RowName rowName(const QString& table);

// "De kostenplaats", "Het artikel".
QString definiteRowName(const QString& table);
// "een kostenplaats", "een artikel".
QString indefiniteRowName(const QString& table);

// The refusal of a statement a relation stopped. `sql` is the statement; `named` the table of
// the row a save names (empty when unknown), `naming` the table whose rows name the row a
// delete would remove (empty when unknown).
Error referenceRefusal(const QString& sql, const QString& named, const QString& naming, const QString& source);

// The engine-independent part of a SQLite diagnosis: the columns a plain INSERT or UPDATE sets
// and the value each gets (a bound parameter or a literal number); empty when the statement is
// of another form.
struct SetColumns {
    QString table;
    QVector<QPair<QString, Value>> columns;
};
SetColumns columnsSetBy(const QString& sql, const Params& params);

bool startsWithVerb(const QString& sql, const char* verb);

} // namespace db
