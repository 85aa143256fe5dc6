/*
 * Runs a query through the connection's row-by-row read and shows each row to the callback as
 * numbers, by way of a thin view over the values just read.
 */
#include "platform/db/NumberRows.h"

#include "platform/db/RecordsetData.h"

namespace db {

namespace {

// A row of values read as numbers, for the engines that read values.
class ValueNumbers final : public NumberRow {
public:
    explicit ValueNumbers(const std::vector<Value>& values) : values_(values) {}
    bool isNull(int index) const override { return at(index).isNullOrEmpty(); }
    qint64 toLong(int index) const override { return at(index).toLong(); }
    qint64 toLong(int index, qint64 ifNull) const override { return isNull(index) ? ifNull : toLong(index); }
    double toDouble(int index) const override { return at(index).toDouble(); }

private:
    // An index outside the row reads as null instead of failing: in a row of three values, 3 or -1
    // makes toLong(index, 7) give 7.
    const Value& at(int index) const
    {
        static const Value none = Value::null();
        return index >= 0 && index < int(values_.size()) ? values_[size_t(index)] : none;
    }
    // Refers to the reader's own vector, which the PostgreSQL read refills for the next row, so a
    // view kept after its callback would dangle or show other values.
    const std::vector<Value>& values_;
};

} // namespace

void ConnectionImpl::readNumbers(const QString& sql, const Params& params, const std::function<void(const NumberRow&)>& row)
{
    RecordsetData head;
    read(sql, params, head, [&](std::vector<Value>& values) { row(ValueNumbers(values)); });
}

void forEachNumberRow(Connection& c, const QString& sql, const Params& params, const std::function<void(const NumberRow&)>& row)
{
    if (!c.impl())
        throw Error(err::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    c.impl()->readNumbers(sql, params, row);
}

} // namespace db
