#pragma once
// The locks a rule over several rows is held by: every writer of the rule takes the same row in
// its own transaction before it reads what the rule judges. On the server that row's lock orders
// the writers; a file dossier's write transaction (BEGIN IMMEDIATE) already does, so there they
// only read.
#include "platform/db/Error.h"
#include "platform/db/Value.h"

#include <QString>
#include <functional>

namespace db {

class Connection;

enum class RowLock {
    Write,      // a writer of a rule the row stands for (an update of a column that is no key)
    Delete,     // a delete that judges what still refers to the row
    Refer,      // a save that stores a reference to the row: the row stays until it commits
};

// Locks the row of `table` whose `keyColumn` is `key` until the caller's transaction ends and
// says whether it exists. Table and column are the program's own names, never typed text.
bool lockRow(Connection& c, const QString& table, const QString& keyColumn, const Value& key,
             RowLock how = RowLock::Write);

// The refusal of a save naming a row another workstation deleted: "`what` werd intussen op een
// andere werkpost verwijderd; er werd niets opgeslagen."
Error deletedMeanwhile(const QString& what);

// For a save that refers to the row (an empty key refers to nothing): the row is held as by
// RowLock::Refer, or db::Error saying `what` was deleted on another workstation. A save that
// also rewrites what belongs to the row holds it as RowLock::Write.
void requireReferenced(Connection& c, const QString& table, const QString& keyColumn, const Value& key, const QString& what,
                       RowLock how = RowLock::Refer);

// The delete of a row other rows may name, in one transaction on `c`: the row locked, `inUse`
// asked and, only when nothing names it, `remove` run. False when it was in use (nothing
// deleted). The saves that name the row take it with requireReferenced or change it.
bool deleteUnlessInUse(Connection& c, const QString& table, const QString& keyColumn, const Value& key,
                       const std::function<bool(Connection&)>& inUse, const std::function<void(Connection&)>& remove);

} // namespace db
