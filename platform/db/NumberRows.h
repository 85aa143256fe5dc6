#pragma once
// Reads whose every column is a number (keys, amounts, flags the engine evaluated): each row's
// numbers handed over as the engine holds them, no Value made per column. A walk over every
// line of a period spends more on making its values than on reading them.
#include "platform/db/Connection.h"

#include <functional>

namespace db {

// One row of such a read, valid only while its callback runs. A column reads as Value reads the
// number it holds: null gives 0, text is parsed, a double becomes whole half to even; a yes/no
// column gives the number stored.
class NumberRow {
public:
    virtual bool isNull(int index) const = 0;
    virtual qint64 toLong(int index) const = 0;
    // A key that may be null in one question: `ifNull` when it is.
    virtual qint64 toLong(int index, qint64 ifNull) const = 0;
    virtual double toDouble(int index) const = 0;

protected:
    ~NumberRow() = default;
};

// Hands each row of the query to `row` as it is read and keeps none (see forEachRow).
void forEachNumberRow(Connection& c, const QString& sql, const Params& params, const std::function<void(const NumberRow&)>& row);

} // namespace db
