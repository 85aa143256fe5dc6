/*
 * Locks a row by selecting its key in the caller's transaction, and builds on that a check that a
 * referenced row still exists and a delete that first asks whether the row is in use.
 */
#include "platform/db/RowLock.h"

#include "platform/db/Connection.h"

namespace db {

bool lockRow(Connection& c, const QString& table, const QString& keyColumn, const Value& key, RowLock how)
{
    QString lock;
    if (c.dialect().isServer())
        lock = how == RowLock::Delete ? QStringLiteral(" FOR UPDATE")
             : how == RowLock::Refer  ? QStringLiteral(" FOR KEY SHARE")
                                      : QStringLiteral(" FOR NO KEY UPDATE");
    return !c.scalar(QStringLiteral("SELECT %2 FROM %1 WHERE %2 = ?%3").arg(table, keyColumn, lock), {key}).isNullOrEmpty();
}

Error deletedMeanwhile(const QString& what)
{
    return Error(err::RowNotFound, QStringLiteral("%1 werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen.").arg(what));
}

void requireReferenced(Connection& c, const QString& table, const QString& keyColumn, const Value& key, const QString& what,
                       RowLock how)
{
    // An empty or zero key counts as no reference, so nothing is locked or refused.
    if (key.isNullOrEmpty() || key.toLong() == 0)
        return;
    if (!lockRow(c, table, keyColumn, key, how))
        throw deletedMeanwhile(what);
}

bool deleteUnlessInUse(Connection& c, const QString& table, const QString& keyColumn, const Value& key,
                       const std::function<bool(Connection&)>& inUse, const std::function<void(Connection&)>& remove)
{
    Transaction t(c);
    // The lock must come before the question: the other way round, a save could store a reference
    // between the answer and the delete.
    lockRow(c, table, keyColumn, key, RowLock::Delete);
    if (inUse && inUse(c))
        return false;
    remove(c);
    t.commit();
    return true;
}

} // namespace db
