/*
 * Keeps the rows of a query, or of a set built in memory, and lets several cursors read, filter,
 * sort and edit them. The rows live in one shared RecordsetData, while each cursor has its own
 * View with the visible order, the position and the filter. Structural changes raise a version in
 * the shared data, and a cursor that finds its own version behind rebuilds its order on its next
 * access through need(). An edit starts in setValue or addNew and is finished by update(),
 * explicitly or when the cursor leaves the row. It then goes to the database through Writer at
 * once, or stays in the row as a status and original values until updateBatch writes all pending
 * rows in one transaction.
 */
#include "platform/db/Recordset.h"
#include "platform/db/Criterion.h"
#include "platform/db/RecordsetData.h"
#include "platform/db/ValueParse.h"

#include <algorithm>
#include <atomic>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace db {

// Looks up a field without regard to case, so the first of two fields with the same name wins. One
// pair of square brackets around the name is dropped: "[ID]" has four characters, and mid(1, 2)
// leaves "ID". Returns -1 when nothing matches.
int RecordsetData::indexOf(const QString& name) const
{
    QStringView n(name);
    if (n.size() >= 2 && n.front() == QLatin1Char('[') && n.back() == QLatin1Char(']'))
        n = n.mid(1, n.size() - 2);
    for (int i = 0; i < fields.size(); ++i)
        if (QStringView(fields[i].name).compare(n, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// One column of a sort; rebuild() compares by these in order, and a later key only decides when
// the earlier ones tie.
struct SortKey {
    int field;
    bool desc;
};

// The state of one cursor over shared rows. Row numbers in `order` index RecordsetData::rows, and
// `pos` indexes `order`, so the two must not be mixed.
struct Recordset::View {
    View() : id(++lastId) {}
    static inline std::atomic<quint64> lastId{0};
    const quint64 id;                   // names this cursor as the owner of its edits
    std::vector<int> order;             // visible rows, as bookmarks
    std::vector<int> posOf;             // bookmark -> index in order, -1 when hidden
    bool posValid = false;
    int pos = 0;                        // index in order; -1 = BOF, order.size() = EOF
    bool onDeleted = false;             // the current row was just deleted (ADO keeps it current)
    // The data version that `order` was built from; a difference with RecordsetData::version means
    // another cursor added, removed or restored rows.
    quint64 version = 0;
    QString filter;
    std::shared_ptr<crit::Node> filterPred;
    QString sort;
    std::vector<SortKey> sortKeys;
    int keyField = -1;                  // child view: only rows whose keyField equals keyValue
    Value keyValue;
    // The row to return to when an addNew is cancelled, kept as a bookmark because positions shift
    // when the order changes.
    Bookmark beforeAddNew = -1;

    // Inverts `order`. With 4 rows and order {2, 0}, posOf becomes {1, -1, 0, -1}: row 2 is shown
    // first, row 0 second, and rows 1 and 3 are hidden.
    void reindex(size_t rowCount)
    {
        posOf.assign(rowCount, -1);
        for (size_t i = 0; i < order.size(); ++i)
            posOf[size_t(order[i])] = int(i);
        posValid = true;
    }
    // Index of bookmark b in order, -1 when the row is not visible.
    int indexOf(size_t rowCount, qint64 b)
    {
        // The table is rebuilt only when asked for. Code that erases from `order` just clears
        // posValid, and a differing row count shows that rows were added since.
        if (!posValid || posOf.size() != rowCount)
            reindex(rowCount);
        return b >= 0 && size_t(b) < posOf.size() ? posOf[size_t(b)] : -1;
    }
    // A row can have several editors, because a second cursor that sets a value joins the edit
    // already under way.
    bool owns(const Row& r) const { return std::find(r.editors.begin(), r.editors.end(), id) != r.editors.end(); }
};

namespace {

const QString kClosed = QStringLiteral("Operation is not allowed when the object is closed.");
const QString kNoCurrent = QStringLiteral(
    "Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record.");

[[noreturn]] void itemNotFound(const QString& name)
{
    throw Error(err::ItemNotFound,
                QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal: %1")
                    .arg(name));
}

// Decides whether update() writes a column. Null and Empty count as equal, so a change from one to
// the other is not written; values that compare equal but differ in type, such as an integer 1 and
// a double 1.0, count as changed.
bool sameValue(const Value& a, const Value& b)
{
    if (a.isNullOrEmpty() || b.isNullOrEmpty())
        return a.isNullOrEmpty() && b.isNullOrEmpty();
    return a == b && a.type() == b.type();
}

// Cuts at the last dot: "main.Orders" becomes "Orders", and a name without a dot comes back whole.
QString stripSchema(const QString& table)
{
    const int dot = table.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? table.mid(dot + 1) : table;
}

// The key by its field name, else by the base table column it was read from (an alias).
int findKey(const RecordsetData& d)
{
    // Without a key name there is no key column; the set can still be read, but Writer::keySql()
    // refuses updates and deletes.
    if (d.keyField.isEmpty())
        return -1;
    const int i = d.indexOf(d.keyField);
    if (i >= 0)
        return i;
    // For a column read under another name, such as ID AS Nr, no field is called ID, but its
    // origin still is. Origins run parallel to the fields, so the index found here is also the
    // field index. Both the quoted and the bare spelling are accepted.
    const QString quoted = QLatin1Char('"') + d.keyField + QLatin1Char('"');
    for (size_t k = 0; k < d.origins.size(); ++k) {
        const ColumnOrigin& o = d.origins[k];
        if (o.table.compare(stripSchema(d.baseTable), Qt::CaseInsensitive) == 0
            && (o.columnSql.compare(quoted, Qt::CaseInsensitive) == 0 || o.columnSql.compare(d.keyField, Qt::CaseInsensitive) == 0))
            return int(k);
    }
    return -1;
}

// The SQL writer of one set: which columns go to the base table and under what names.
struct Writer {
    // Held by reference: a Writer is made for one operation and must not outlive the set's data or
    // the connection.
    RecordsetData& d;
    ConnectionImpl& c;

    // Tells whether the query reported where its columns come from. If not one column has an
    // origin, column() falls back to the field names.
    bool anyOrigin() const
    {
        for (const ColumnOrigin& o : d.origins)
            if (!o.table.isEmpty())
                return true;
        return false;
    }

    // The SQL name to write field i under, or an empty string when the field does not belong to
    // the base table. In a join of Orders and Customers with base table Orders, the Customers
    // columns give an empty string, and callers skip them instead of failing.
    QString column(int i) const
    {
        if (i < 0)
            return {};
        if (size_t(i) < d.origins.size() && !d.origins[size_t(i)].table.isEmpty()) {
            const ColumnOrigin& o = d.origins[size_t(i)];
            if (o.table.compare(stripSchema(d.baseTable), Qt::CaseInsensitive) == 0 && !o.columnSql.isEmpty())
                return o.columnSql;
            return {};
        }
        if (anyOrigin())
            return {};      // an expression of a query: nothing to write
        return c.quoteIdent(d.fields[i].name, false);
    }

    void needTable() const
    {
        if (d.baseTableSql.isEmpty())
            throw Error(err::NotUpdatable, QStringLiteral("Insufficient base table information for updating or refreshing."));
    }

    // Updates and deletes address a row by its key alone, so a missing key column has to stop them
    // before any SQL is built.
    QString keySql() const
    {
        const QString k = column(d.keyIndex);
        if (k.isEmpty())
            throw Error(err::NotUpdatable, QStringLiteral("Insufficient key column information for updating or refreshing."));
        return k;
    }

    // Returns the key the row got; reads back the columns the database filled in.
    qint64 insert(std::vector<Value>& v)
    {
        // Throws before anything is sent when the set has no base table, as with a join for which
        // none was named.
        needTable();
        QStringList cols;
        Params params;
        std::vector<int> unset;
        for (int i = 0; i < d.fields.size(); ++i) {
            const QString col = column(i);
            if (col.isEmpty())
                continue;
            // An empty value is left out of the INSERT, so that the database can fill the column
            // itself, and is read back below. A Null in an ordinary column is different: it is
            // written as Null.
            if (v[size_t(i)].isEmpty()) {
                unset.push_back(i);
                continue;
            }
            // A Null key is treated as not given, which leaves the numbering of the row to the
            // database.
            if (i == d.keyIndex && v[size_t(i)].isNull()) {
                unset.push_back(i);
                continue;
            }
            cols << col;
            params << v[size_t(i)];
        }
        const QString key = column(d.keyIndex);
        const Value got = rows::insert(c, d.baseTableSql, cols, params, key);
        // Without a key column the new row cannot be found again, so nothing is read back and the
        // caller's values stay as they were.
        if (key.isEmpty())
            return 0;
        const qint64 id = got.toLong();
        // One extra SELECT fetches just the omitted columns, in the order of `unset`. If fields 0
        // and 3 were left out, back's column 0 goes to field 0 and its column 1 to field 3.
        if (!unset.empty()) {
            QStringList sel;
            for (int i : unset)
                sel << column(i);
            RecordsetData back;
            c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(sel.join(QStringLiteral(", ")), d.baseTableSql, key),
                    {Value(id)}, back);
            if (!back.rows.empty())
                for (size_t k = 0; k < unset.size(); ++k)
                    v[size_t(unset[k])] = back.rows.front().v[k];
        }
        // Set last, also when the key was among the columns read back, so the row in memory
        // carries the key that later updates and deletes search by.
        v[size_t(d.keyIndex)] = Value(id);
        return id;
    }

    void update(const std::vector<Value>& before, const std::vector<Value>& now)
    {
        needTable();
        const QString key = keySql();
        // The key comes from the values before the edit: if the key itself was changed from 5 to
        // 8, the row must still be looked up as 5.
        const Value keyValue = before[size_t(d.keyIndex)];
        if (keyValue.isNullOrEmpty())
            throw Error(err::NotUpdatable, QStringLiteral("The row has no key value to update it by."));
        QStringList cols;
        Params params;
        // Only changed columns go into the statement, so columns this edit did not touch keep
        // whatever another user wrote to them meanwhile.
        for (int i = 0; i < d.fields.size(); ++i) {
            if (sameValue(before[size_t(i)], now[size_t(i)]))
                continue;
            const QString col = column(i);
            if (col.isEmpty())
                continue;
            cols << col;
            params << now[size_t(i)];
        }
        // Nothing writable changed: no statement is sent, and so a row that has since disappeared
        // is not noticed here.
        if (cols.isEmpty())
            return;
        // No row affected means the key no longer exists in the table, which is reported through
        // rowGone instead of passing as a successful save.
        if (rows::update(c, d.baseTableSql, cols, params, key, keyValue) == 0)
            rows::rowGone(false);
    }

    void remove(const std::vector<Value>& v)
    {
        needTable();
        const QString key = keySql();
        const Value keyValue = v[size_t(d.keyIndex)];
        // A row without a key value cannot be addressed, so no statement is sent; the caller still
        // takes it out of the set.
        if (keyValue.isNullOrEmpty())
            return;
        if (rows::remove(c, d.baseTableSql, key, keyValue) == 0)
            rows::rowGone(true);
    }
};

// Brings a value to the type of its field before it is stored, so that comparing, sorting and
// binding see one type per column. What cannot be converted is mostly passed on unchanged, which
// leaves the refusal to the database.
Value coerce(const FieldDef& f, const Value& v, bool checkSize)
{
    if (v.isNullOrEmpty())
        return v;
    switch (f.type) {
    case FieldType::Long:
    case FieldType::Integer:
    case FieldType::Byte:
        if (v.type() == Value::Type::Text && v.isNumeric()) {
            // Text "12" is stored as the integer 12, while "12.5" stays a double, so the fraction
            // is not lost silently.
            double d = 0;
            detail::parseNumber(v.toString(), d);
            if (d == std::floor(d))
                return Value(Value(d).toLong());   // refuses a number beyond 64 bits
            return Value(d);
        }
        return v;   // a Bool stays one: it binds as the engine's true (-1 or 1)
    case FieldType::Double:
    case FieldType::Currency:
        if (v.type() == Value::Type::Int || (v.type() == Value::Type::Text && v.isNumeric()))
            return Value(v.toDouble());
        return v;
    case FieldType::Boolean:
        if (v.type() == Value::Type::Int || v.type() == Value::Type::Double || v.type() == Value::Type::Text)
            return Value(v.toBool());
        return v;
    case FieldType::Date:
        if (v.type() == Value::Type::Text) {
            // Text that is not recognised as a date comes back as text; then the original value is
            // kept, including its surrounding spaces.
            const Value d = detail::dateValueFromText(v.toString().trimmed());
            return d.type() == Value::Type::Text ? v : d;
        }
        return v;
    case FieldType::Text:
        // The limit counts QString units, and a size of 0 means that the field has no limit.
        if (checkSize && f.size > 0 && v.toString().size() > f.size)
            throw Error(err::TextTooLong, QStringLiteral("The field '%1' is too small to accept the amount of data you "
                                                         "attempted to add (at most %2 characters).")
                                              .arg(f.name)
                                              .arg(f.size));
        return v;
    default: return v;
    }
}

} // namespace

// ---- construction ------------------------------------------------------------------------

Recordset::Recordset() = default;

// A set without a database behind it. The batch lock makes update() keep changes as row statuses,
// which updateBatch can write later once a connection and a base table are given.
Recordset::Recordset(const QVector<FieldDef>& fields)
    : d_(std::make_shared<RecordsetData>()), v_(std::make_shared<View>())
{
    d_->fields = fields;
    d_->inMemory = true;
    d_->disconnected = true;
    d_->lock = LockMode::BatchOptimistic;
}

namespace {

// A register of 100,000 rows is read again after every save. By default the allocator hands the
// memory of the set it frees back to the system and the next reading faults every page in anew,
// which costs more than reading the rows. Keep freed memory in the process instead (up to a
// bound), and take the large blocks (a set's row array) from the heap so that they are reused too.
bool keepFreedMemory()
{
#if defined(__GLIBC__)
    // These settings hold for the whole process, not just for record sets. Setting a threshold by
    // hand also switches off glibc's own adjustment of it, so blocks below 32 MB keep coming from
    // the heap.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
    return true;
}

} // namespace

// Runs the query and works out where changes are to be written. The new cursor stands on the first
// row, or at BOF and EOF at once when there are no rows.
Recordset Recordset::open(Connection& c, const QString& sql, const Params& params, const RecordsetOptions& options)
{
    // The static initialiser runs once per process, at the first open, also when several threads
    // open sets at the same time.
    static const bool memoryKept = keepFreedMemory();
    (void)memoryKept;
    if (!c.impl())
        throw Error(err::ObjectClosed, kClosed);
    Recordset rs;
    rs.d_ = std::make_shared<RecordsetData>();
    rs.v_ = std::make_shared<View>();
    RecordsetData& d = *rs.d_;
    c.impl()->query(sql, params, d);
    d.lock = options.lock;
    // The set keeps a plain pointer and does not own the connection. connAlive is what tells
    // whether the pointer may still be used; connection() tests it first.
    d.conn = c.impl();
    d.connAlive = c.impl()->alive;
    if (!options.baseTable.isEmpty()) {
        d.baseTable = options.baseTable;
        d.baseTableSql = options.baseTable;
        // Columns report the table as the catalogue spells it: use that spelling to write.
        for (const ColumnOrigin& o : d.origins)
            if (o.table.compare(stripSchema(options.baseTable), Qt::CaseInsensitive) == 0) {
                d.baseTableSql = o.tableSql;
                break;
            }
    } else {
        // Without a named base table, one is deduced only if every column that has an origin comes
        // from the same table. Expressions such as COUNT(*) have no origin and do not count
        // against it; a join of two tables leaves the base table empty, which makes the set
        // unwritable.
        QString table, tableSql;
        bool single = true;
        for (const ColumnOrigin& o : d.origins) {
            if (o.table.isEmpty())
                continue;
            if (table.isEmpty()) {
                table = o.table;
                tableSql = o.tableSql;
            } else if (o.table.compare(table, Qt::CaseInsensitive) != 0 || o.tableSql != tableSql) {
                single = false;
            }
        }
        if (single && !table.isEmpty()) {
            d.baseTable = table;
            d.baseTableSql = tableSql;
        }
    }
    // The key defaults to the table name plus "ID", so "main.Orders" gives "OrdersID". This must
    // come after the base table is settled, and findKey after both.
    d.keyField = options.keyField.isEmpty() && !d.baseTable.isEmpty() ? stripSchema(d.baseTable) + QStringLiteral("ID")
                                                                     : options.keyField;
    d.keyIndex = findKey(d);
    rs.rebuild();
    return rs;
}

bool Recordset::isOpen() const { return d_ != nullptr; }

// Drops this object's hold on the data and the cursor. An edit that was not finished by update()
// is not written here; clones keep the shared rows alive.
void Recordset::close()
{
    d_.reset();
    v_.reset();
}

// ---- internals ---------------------------------------------------------------------------

void Recordset::need() const
{
    if (!d_)
        throw Error(err::ObjectClosed, kClosed);
    // The order is refreshed lazily. A const reader may therefore rebuild the view, which changes
    // the positions but keeps the cursor on its row as far as that still exists.
    if (v_->version != d_->version)
        const_cast<Recordset*>(this)->rebuild();
}

// Makes the visible order anew from the rows, the child key, the filter and the sort, and then
// puts the cursor back. Callers that want to start at the top set pos to -2 beforehand and to 0
// afterwards.
void Recordset::rebuild()
{
    View& v = *v_;
    RecordsetData& d = *d_;
    // Remember where the cursor is so it stays on the same row.
    int current = -1;
    if (v.pos >= 0 && v.pos < int(v.order.size()))
        current = v.order[size_t(v.pos)];
    // An empty order is excluded, because its position 0 also satisfies the comparison: a cursor
    // on an empty set should land on the first row when rows appear. After a deletion the position
    // may equal the size without the cursor being at EOF.
    const bool wasEof = v.pos >= int(v.order.size()) && !v.onDeleted && !v.order.empty();
    const int oldPos = v.pos;
    std::vector<int> old;
    old.swap(v.order);
    v.posValid = false;
    v.order.reserve(d.rows.size());
    for (int i = 0; i < int(d.rows.size()); ++i) {
        const Row& r = d.rows[size_t(i)];
        if (r.removed)
            continue;
        if (v.keyField >= 0) {
            bool ok;
            if (crit::compare(r.v[size_t(v.keyField)], v.keyValue, ok) != 0 || !ok)
                continue;
        }
        if (v.filterPred && !v.filterPred->eval(r.v))
            continue;
        v.order.push_back(i);
    }
    if (!v.sortKeys.empty()) {
        const auto& keys = v.sortKeys;
        // Rows enter `order` by ascending row number, and the stable sort keeps them that way when
        // all keys are equal, so a rebuild does not shuffle ties.
        std::stable_sort(v.order.begin(), v.order.end(), [&](int a, int b) {
            const Row& ra = d.rows[size_t(a)];
            const Row& rb = d.rows[size_t(b)];
            for (const SortKey& k : keys) {
                const int c = crit::compareForSort(ra.v[size_t(k.field)], rb.v[size_t(k.field)]);
                if (c != 0)
                    return k.desc ? c > 0 : c < 0;
            }
            return false;
        });
    }
    v.version = d.version;
    v.reindex(d.rows.size());
    if (wasEof) {
        v.pos = int(v.order.size());
        return;
    }
    // With old order {4, 7, 9}, the cursor on row 7 and row 7 gone, the new order is {4, 9}. The
    // search starts at old position 1, finds 7 hidden, then finds 9 at position 1 and stops there.
    if (current >= 0) {
        // The row itself, else (it went) the next one of the old order that is still there.
        for (size_t k = size_t(oldPos); k < old.size(); ++k) {
            const int at = v.posOf[size_t(old[k])];
            if (at >= 0) {
                v.pos = at;
                return;
            }
        }
        v.pos = int(v.order.size());
        return;
    }
    if (v.pos > int(v.order.size()))
        v.pos = int(v.order.size());
}

// For a caller that has already adjusted its own order by hand. The other cursors see the new
// version and rebuild, while this one is marked as up to date and is spared that work.
void Recordset::touch()
{
    ++d_->version;
    v_->version = d_->version;
}

// Returns a row number, not a position, and -1 at BOF, at EOF and on a row just deleted. It does
// not refresh the view, so callers go through need() first.
int Recordset::currentRow() const
{
    const View& v = *v_;
    if (v.onDeleted || v.pos < 0 || v.pos >= int(v.order.size()))
        return -1;
    return v.order[size_t(v.pos)];
}

// The reference points into the shared rows and is meant for short use: addNew appends to them and
// may move them.
Row& Recordset::current() const
{
    need();
    const int r = currentRow();
    if (r < 0)
        throw Error(err::NoCurrentRecord, kNoCurrent);
    return d_->rows[size_t(r)];
}

bool Recordset::writesThrough() const
{
    // Does not look at whether the connection still lives. If it has gone, connection() throws, so
    // a save fails visibly instead of turning into a pending change.
    return d_->lock != LockMode::BatchOptimistic && !d_->disconnected && !d_->inMemory && d_->conn;
}

ConnectionImpl& Recordset::connection() const
{
    if (!d_->conn || d_->connAlive.expired())
        throw Error(err::ObjectClosed, QStringLiteral("The record set has no open connection to write to."));
    return *d_->conn;
}

// Called before the position changes. If update() throws, the cursor still stands on the row with
// its edit intact. An edit that belongs to another cursor only is left alone.
void Recordset::leaveRow()
{
    const int r = currentRow();
    if (r >= 0) {
        const Row& row = d_->rows[size_t(r)];
        if ((row.editing || row.inserted) && v_->owns(row))
            update();
    }
    v_->onDeleted = false;
}

// ---- fields -------------------------------------------------------------------------------

int Recordset::fieldCount() const { return d_ ? int(d_->fields.size()) : 0; }

QString Recordset::fieldName(int index) const { return field(index).name; }

int Recordset::fieldIndex(const QString& name) const { return d_ ? d_->indexOf(name) : -1; }

const FieldDef& Recordset::field(int index) const
{
    if (!d_)
        throw Error(err::ObjectClosed, kClosed);
    if (index < 0 || index >= d_->fields.size())
        itemNotFound(QString::number(index));
    return d_->fields[index];
}

const QVector<FieldDef>& Recordset::fields() const
{
    static const QVector<FieldDef> none;
    return d_ ? d_->fields : none;
}

Value Recordset::value(const QString& name) const
{
    if (!d_)
        throw Error(err::ObjectClosed, kClosed);
    const int i = d_->indexOf(name);
    if (i < 0)
        itemNotFound(name);
    return value(i);
}

Value Recordset::value(int index) const
{
    const Row& r = current();
    if (index < 0 || index >= d_->fields.size())
        itemNotFound(QString::number(index));
    return r.v[size_t(index)];
}

void Recordset::setValue(const QString& name, const Value& v)
{
    if (!d_)
        throw Error(err::ObjectClosed, kClosed);
    const int i = d_->indexOf(name);
    if (i < 0)
        itemNotFound(name);
    setValue(i, v);
}

void Recordset::setValue(int index, const Value& v)
{
    Row& r = current();
    if (index < 0 || index >= d_->fields.size())
        itemNotFound(QString::number(index));
    // Checked before the edit begins, as is the conversion below, so a refused value leaves the
    // row out of editing mode.
    if (d_->lock == LockMode::ReadOnly)
        throw Error(err::NotUpdatable, QStringLiteral("The record set is read-only."));
    // Sets of a query leave the width to the database's own check, so both engines refuse alike.
    const Value c = coerce(d_->fields[index], v, d_->inMemory);
    // The backup is taken at the first change only; later changes in the same edit must not
    // overwrite it, or cancelUpdate would restore half-edited values.
    if (!r.editing) {
        r.editBackup = r.v;
        r.editing = true;
    }
    if (!v_->owns(r))
        r.editors.push_back(v_->id);   // a second cursor editing the row joins the one edit
    r.v[size_t(index)] = c;
}

Value Recordset::originalValue(const QString& name) const
{
    const Row& r = current();
    const int i = d_->indexOf(name);
    if (i < 0)
        itemNotFound(name);
    // The oldest known values win. If the database holds 5 and a batch set changes it to 7, calls
    // update() and then sets 9, editBackup holds 7 but orig still holds 5, and 5 is returned.
    if (!r.orig.empty())
        return r.orig[size_t(i)];
    if (r.editing && !r.inserted)
        return r.editBackup[size_t(i)];
    if (r.inserted || r.status == RowStatus::New)
        return Value();
    return r.v[size_t(i)];
}

// ---- cursor -------------------------------------------------------------------------------

bool Recordset::eof() const
{
    need();
    const View& v = *v_;
    // On a row just deleted both eof() and bof() are false, although there is no current row to
    // read until the cursor moves.
    if (v.onDeleted)
        return false;
    return v.order.empty() || v.pos >= int(v.order.size());
}

bool Recordset::bof() const
{
    need();
    const View& v = *v_;
    if (v.onDeleted)
        return false;
    return v.order.empty() || v.pos < 0;
}

int Recordset::recordCount() const
{
    if (!d_)
        return 0;
    need();
    return int(v_->order.size());
}

int Recordset::absolutePosition() const
{
    need();
    const int r = currentRow();
    // Counts from 1; 0 means that there is no current row.
    return r < 0 ? 0 : v_->pos + 1;
}

void Recordset::setAbsolutePosition(int pos)
{
    need();
    leaveRow();
    // Position 1 becomes index 0. Zero and below end at BOF, and anything past the last row ends
    // at EOF.
    v_->pos = std::clamp(pos - 1, -1, int(v_->order.size()));
}

void Recordset::moveFirst()
{
    need();
    leaveRow();
    v_->pos = 0;
}

void Recordset::moveLast()
{
    need();
    leaveRow();
    v_->pos = int(v_->order.size()) - 1;
    // An empty order would give -1; with 0 the cursor stands on the first row if rows are added
    // later.
    if (v_->order.empty())
        v_->pos = 0;
}

void Recordset::moveNext() { move(1); }

void Recordset::movePrevious() { move(-1); }

void Recordset::move(int offset)
{
    need();
    // Has to be read before leaveRow(), which clears it.
    const bool wasDeleted = v_->onDeleted;
    leaveRow();
    View& v = *v_;
    int p = v.pos;
    // With rows a, b, c and b deleted, the order is a, c and pos is still 1. Moving on by one adds
    // 0 and gives c; moving back by one gives a.
    if (wasDeleted && offset > 0)
        p += offset - 1;        // the deleted row's place is already taken by the next one
    else
        p += offset;
    v.pos = std::clamp(p, -1, int(v.order.size()));
}

Bookmark Recordset::bookmark() const
{
    // Called for its check alone: it throws when there is no current row. A bookmark is a row
    // number and is valid in every cursor on the same data, since rows are marked as removed and
    // not erased.
    current();
    return currentRow();
}

void Recordset::setBookmark(Bookmark b)
{
    need();
    const int at = v_->indexOf(d_->rows.size(), b);
    if (at < 0) {
        if (b < 0 || b >= Bookmark(d_->rows.size()) || d_->rows[size_t(b)].removed)
            throw Error(err::NoCurrentRecord, QStringLiteral("The bookmark refers to a row that is no longer there."));
        throw Error(err::NoCurrentRecord, QStringLiteral("The bookmark refers to a row outside the filter."));
    }
    leaveRow();             // writing the row left keeps the order
    v_->pos = at;
}

bool Recordset::hasBookmark(Bookmark b) const
{
    need();
    return v_->indexOf(d_->rows.size(), b) >= 0;     // removed rows are in no view's index
}

int Recordset::positionOf(Bookmark b) const
{
    need();
    // Counts from 1 like absolutePosition(); a hidden row's -1 becomes 0.
    return v_->indexOf(d_->rows.size(), b) + 1;
}

QVector<Bookmark> Recordset::bookmarks() const
{
    need();
    return QVector<Bookmark>(v_->order.begin(), v_->order.end());
}

Value Recordset::valueAt(Bookmark b, int field) const
{
    if (!d_)
        throw Error(err::ObjectClosed, kClosed);
    if (field < 0 || field >= d_->fields.size())
        itemNotFound(QString::number(field));
    // Reads a row without moving the cursor, also one that the filter hides. A removed or
    // impossible bookmark gives an empty value, whereas a wrong field index throws.
    if (b < 0 || b >= Bookmark(d_->rows.size()) || d_->rows[size_t(b)].removed)
        return {};
    return d_->rows[size_t(b)].v[size_t(field)];
}

// ---- searching and views -------------------------------------------------------------------

std::shared_ptr<crit::Node> Recordset::predicate(const QString& criterion) const
{
    // Remembers the last parsed criterion. It sits in the shared data, so repeated finds with the
    // same text, also from clones, parse it once.
    if (d_->lastPredicate && d_->lastCriterion == criterion)
        return d_->lastPredicate;
    auto p = crit::parse(criterion, *d_);
    d_->lastCriterion = criterion;
    d_->lastPredicate = p;
    return p;
}

bool Recordset::find(const QString& criterion, int skip, SearchDirection dir)
{
    need();
    // Parsed before leaveRow(), so a faulty criterion throws without writing a pending edit or
    // moving the cursor.
    const auto pred = predicate(criterion);
    const bool wasDeleted = v_->onDeleted;
    leaveRow();
    View& v = *v_;
    const int n = int(v.order.size());
    int i = v.pos;
    if (dir == SearchDirection::Forward) {
        if (i < 0)
            i = 0;
        // A skip of 0 tests the current row itself and 1 starts at the row after it. After a
        // deletion the next row already stands at this position, so one step less is needed.
        i += wasDeleted ? std::max(0, skip - 1) : skip;
        for (; i < n; ++i)
            if (pred->eval(d_->rows[size_t(v.order[size_t(i)])].v)) {
                v.pos = i;
                return true;
            }
        // Without a match the cursor ends at EOF, and a backward search ends at BOF; it does not
        // stay on the row it came from.
        v.pos = n;
    } else {
        if (i >= n)
            i = n - 1;
        i -= wasDeleted ? skip + 1 : skip;
        for (; i >= 0; --i)
            if (pred->eval(d_->rows[size_t(v.order[size_t(i)])].v)) {
                v.pos = i;
                return true;
            }
        v.pos = -1;
    }
    return false;
}

// An empty or blank criterion removes the filter. The filter is applied when the order is rebuilt,
// and update() does not cause that, so an edited row that no longer matches stays visible until
// the next rebuild.
void Recordset::setFilter(const QString& criterion)
{
    need();
    std::shared_ptr<crit::Node> pred;
    if (!criterion.trimmed().isEmpty())
        pred = predicate(criterion);
    leaveRow();
    v_->filter = criterion.trimmed().isEmpty() ? QString() : criterion;
    v_->filterPred = pred;
    v_->pos = -2;   // no current row to keep
    rebuild();
    v_->pos = 0;
}

QString Recordset::filter() const { return v_ ? v_->filter : QString(); }

void Recordset::setSort(const QString& sort)
{
    need();
    std::vector<SortKey> keys;
    const QStringList parts = sort.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        QStringList words = part.simplified().split(QLatin1Char(' '));
        if (words.isEmpty() || words.front().isEmpty())
            continue;
        bool desc = false;
        // A direction is looked for only behind a name, so a field called Desc can be sorted by on
        // its own. In "Order Date DESC" the last word is taken off; in "Order Date" it is put
        // back, in capitals, which does no harm as the lookup ignores case.
        if (words.size() > 1) {
            const QString dir = words.takeLast().toUpper();
            if (dir == QLatin1String("DESC"))
                desc = true;
            else if (dir != QLatin1String("ASC"))
                words << dir;
        }
        const QString name = words.join(QLatin1Char(' '));
        int idx = d_->indexOf(name);
        // A field given with its table, such as "Orders.Date", is tried whole first and then by
        // the part after the last dot.
        if (idx < 0 && name.contains(QLatin1Char('.')))
            idx = d_->indexOf(name.section(QLatin1Char('.'), -1));
        if (idx < 0)
            throw Error(err::BadCriterion, QStringLiteral("The sort \"%1\" names no field of the record set: %2").arg(sort, name));
        keys.push_back({idx, desc});
    }
    leaveRow();
    // Must precede the move below, which takes the contents out of `keys`.
    v_->sort = keys.empty() ? QString() : sort;
    v_->sortKeys = std::move(keys);
    v_->pos = -2;
    rebuild();
    v_->pos = 0;
}

QString Recordset::sort() const { return v_ ? v_->sort : QString(); }

// A second cursor on the same rows: edits and bookmarks are shared, the position is not. The clone
// keeps the restriction to a parent's rows but starts without filter and sort, on its first row.
Recordset Recordset::clone() const
{
    need();
    Recordset r;
    r.d_ = d_;
    r.v_ = std::make_shared<View>();
    r.v_->keyField = v_->keyField;
    r.v_->keyValue = v_->keyValue;
    r.rebuild();
    r.v_->pos = 0;
    return r;
}

QVector<QVector<Value>> Recordset::getRows(int rows, const QStringList& fields) const
{
    need();
    std::vector<int> cols;
    if (fields.isEmpty()) {
        for (int i = 0; i < d_->fields.size(); ++i)
            cols.push_back(i);
    } else {
        for (const QString& f : fields) {
            const int i = d_->indexOf(f);
            if (i < 0)
                itemNotFound(f);
            cols.push_back(i);
        }
    }
    QVector<QVector<Value>> out;
    const View& v = *v_;
    // Reads from the current row on, or from the first row at BOF, and leaves the cursor where it
    // is. A negative count means up to the end.
    int start = std::max(v.pos, 0);
    const int n = int(v.order.size());
    const int end = rows < 0 ? n : std::min(n, start + rows);
    out.reserve(std::max(0, end - start));
    for (int i = start; i < end; ++i) {
        const Row& r = d_->rows[size_t(v.order[size_t(i)])];
        QVector<Value> line;
        line.reserve(int(cols.size()));
        for (int c : cols)
            line.push_back(r.v[size_t(c)]);
        out.push_back(std::move(line));
    }
    return out;
}

// ---- editing -------------------------------------------------------------------------------

void Recordset::addNew()
{
    need();
    if (d_->lock == LockMode::ReadOnly)
        throw Error(err::NotUpdatable, QStringLiteral("The record set is read-only."));
    leaveRow();
    View& v = *v_;
    // Taken after leaveRow(), which clears the deleted mark, so after a deletion this is the row
    // that moved into its place.
    v.beforeAddNew = currentRow();
    Row row;
    row.v.resize(size_t(d_->fields.size()));
    row.inserted = true;
    row.status = RowStatus::New;
    row.editors.push_back(v.id);
    // In a child view the new row gets the parent's key at once; otherwise it would drop out of
    // the view at the next rebuild.
    if (v.keyField >= 0)
        row.v[size_t(v.keyField)] = v.keyValue;
    d_->rows.push_back(std::move(row));
    const int id = int(d_->rows.size()) - 1;
    // The new row goes to the end regardless of sort and filter; in this view it takes its sorted
    // place, or disappears, at a later rebuild.
    v.order.push_back(id);
    v.pos = int(v.order.size()) - 1;
    // Keeps posOf as long as the row list, which saves a full reindex for each added row.
    if (v.posValid)
        v.posOf.push_back(v.pos);
    touch();
}

void Recordset::update()
{
    Row& r = current();
    if (!r.editing && !r.inserted)
        return;
    if (!v_->owns(r))
        return;             // another cursor's edit: only that cursor writes it
    if (writesThrough()) {
        Writer w{*d_, connection()};
        if (r.inserted) {
            // The insert works on a copy because it fills in key and defaults. If it throws, the
            // row keeps its own values and stays in editing mode, ready for another attempt or a
            // cancel.
            std::vector<Value> v = r.v;
            w.insert(v);
            r.v = std::move(v);
        } else {
            w.update(r.editBackup, r.v);
        }
        r.status = RowStatus::Unmodified;
        // Batch mode stores the originals at the first change only. A row that is already Modified
        // keeps its older originals, and a New row needs none, as updateBatch inserts it whole.
        r.orig.clear();
    } else if (!r.inserted && r.status == RowStatus::Unmodified) {
        r.orig = r.editBackup;
        r.status = RowStatus::Modified;
    }
    r.inserted = false;
    r.editing = false;
    r.editBackup.clear();
    // Ends the edit for every cursor that joined it, not just for this one.
    r.editors.clear();
}

void Recordset::cancelUpdate()
{
    need();
    const int id = currentRow();
    if (id < 0)
        return;
    Row& r = d_->rows[size_t(id)];
    if (!v_->owns(r))
        return;
    r.editors.clear();
    if (r.inserted) {
        // The row is marked and not erased, because erasing would shift the bookmarks of the rows
        // behind it in all cursors.
        r.removed = true;
        r.inserted = false;
        r.editing = false;
        View& v = *v_;
        v.order.erase(v.order.begin() + v.pos);
        v.posValid = false;
        touch();
        // Goes back to the row that was current before addNew, or to EOF when there was none or it
        // is no longer visible.
        const int at = v.indexOf(d_->rows.size(), v.beforeAddNew);
        v.pos = at >= 0 ? at : int(v.order.size());
        return;
    }
    if (r.editing) {
        r.v = r.editBackup;
        r.editBackup.clear();
        r.editing = false;
    }
}

void Recordset::deleteCurrent()
{
    Row& r = current();
    if (d_->lock == LockMode::ReadOnly)
        throw Error(err::NotUpdatable, QStringLiteral("The record set is read-only."));
    // The values as they were before an unfinished edit. This is a reference into the row, so it
    // has to be used before editBackup is cleared below.
    const std::vector<Value>& dbValues = r.editing ? r.editBackup : r.v;
    if (r.inserted || r.status == RowStatus::New) {
        // Never reached the database: it just goes.
    } else if (writesThrough()) {
        Writer w{*d_, connection()};
        w.remove(r.orig.empty() ? dbValues : r.orig);
    } else {
        // The originals are kept for two uses: updateBatch takes the key for the DELETE from them,
        // and cancelBatch restores the row with them.
        if (r.orig.empty())
            r.orig = dbValues;
        r.status = RowStatus::Deleted;
    }
    r.removed = true;
    r.inserted = false;
    r.editing = false;
    r.editBackup.clear();
    r.editors.clear();
    View& v = *v_;
    v.order.erase(v.order.begin() + v.pos);
    v.posValid = false;
    // The position now points at the next row, but the cursor counts as standing on the deleted
    // one until it moves.
    v.onDeleted = true;
    touch();
}

bool Recordset::editPending() const
{
    need();
    const int id = currentRow();
    if (id < 0)
        return false;
    const Row& r = d_->rows[size_t(id)];
    return (r.editing || r.inserted) && v_->owns(r);
}

RowStatus Recordset::status() const
{
    const Row& r = current();
    return r.status;
}

void Recordset::updateBatch()
{
    need();
    updateBatchOn(connection());
}

void Recordset::updateBatch(Connection& c)
{
    need();
    if (!c.impl())
        throw Error(err::ObjectClosed, kClosed);
    updateBatchOn(*c.impl());
}

// Writes all pending rows in row order within one transaction: either every change is saved or
// none is.
void Recordset::updateBatchOn(ConnectionImpl& c)
{
    if (currentRow() >= 0) {
        const Row& cr = d_->rows[size_t(currentRow())];
        // Finishes an open edit on the current row first, so that its values and status take part
        // in this batch.
        if (cr.editing || cr.inserted)
            update();
    }
    RecordsetData& d = *d_;
    Writer w{d, c};
    // What has to be changed in memory once the commit has succeeded. Until then the rows keep
    // their statuses, so after a failure the same batch can be tried again.
    struct Done {
        size_t row;
        std::vector<Value> values;
    };
    std::vector<Done> done;
    c.beginTrans();
    try {
        for (size_t i = 0; i < d.rows.size(); ++i) {
            const Row& r = d.rows[i];
            if (r.status == RowStatus::Deleted) {
                w.remove(r.orig.empty() ? r.v : r.orig);
                done.push_back({i, {}});
            } else if (r.removed) {
                // Passes over rows that were added and removed again before reaching the database,
                // and rows whose deletion was already saved.
                continue;
            } else if (r.status == RowStatus::New) {
                std::vector<Value> v = r.v;
                w.insert(v);
                done.push_back({i, std::move(v)});
            } else if (r.status == RowStatus::Modified) {
                w.update(r.orig, r.v);
                done.push_back({i, {}});
            }
        }
        c.commitTrans();
    } catch (...) {
        try {
            // A failed commit may already have ended the transaction. Errors from the rollback are
            // swallowed so that the caller gets the error that caused it.
            if (c.transDepth > 0)
                c.rollbackTrans();
        } catch (...) {
        }
        throw;
    }
    for (Done& x : done) {
        Row& r = d.rows[x.row];
        // Only inserted rows get values back, namely the key and the columns the database filled
        // in. Deleted rows stay marked as removed.
        if (r.status == RowStatus::New)
            r.v = std::move(x.values);
        r.status = RowStatus::Unmodified;
        r.orig.clear();
    }
}

// Undoes everything that was not written, for all cursors on the data and not only for this one.
void Recordset::cancelBatch()
{
    need();
    for (Row& r : d_->rows) {
        r.editors.clear();
        // The open edit is undone first and the batch change after it. A value that went from 5 to
        // 7 and was being edited to 9 goes back to 7 here and to 5 below.
        if (r.editing && !r.inserted) {
            r.v = r.editBackup;
            r.editing = false;
            r.editBackup.clear();
        }
        if (r.inserted || (r.status == RowStatus::New && !r.removed)) {
            r.removed = true;
            r.inserted = false;
            r.editing = false;
        } else if (r.status == RowStatus::Modified) {
            r.v = r.orig;
            r.orig.clear();
            r.status = RowStatus::Unmodified;
        } else if (r.status == RowStatus::Deleted) {
            r.v = r.orig;
            r.orig.clear();
            r.removed = false;
            r.status = RowStatus::Unmodified;
        }
    }
    // The own view's version is not raised here, since rebuild() sets it; touch() would mark the
    // old order as current.
    ++d_->version;
    v_->onDeleted = false;
    rebuild();
}

bool Recordset::hasPendingChanges() const
{
    if (!d_)
        return false;
    for (const Row& r : d_->rows) {
        if (r.editing || r.inserted || r.status == RowStatus::Deleted)
            return true;
        // A row added and then removed is not pending, as the database has nothing to learn of it.
        if (!r.removed && r.status != RowStatus::Unmodified)
            return true;
    }
    return false;
}

// ---- connection state ----------------------------------------------------------------------

void Recordset::disconnect()
{
    need();
    d_->disconnected = true;
}

void Recordset::setActiveConnection(Connection* c)
{
    need();
    if (!c || !c->impl()) {
        d_->disconnected = true;
        return;
    }
    d_->conn = c->impl();
    d_->connAlive = c->impl()->alive;
    d_->disconnected = false;
    // A set built in memory becomes writable this way, and setValue then stops checking text
    // widths. The lock mode does not change, so such a set still writes through updateBatch only.
    d_->inMemory = false;
}

bool Recordset::isDisconnected() const
{
    return !d_ || d_->disconnected || d_->inMemory || !d_->conn || d_->connAlive.expired();
}

LockMode Recordset::lockMode() const { return d_ ? d_->lock : LockMode::ReadOnly; }

const QString& Recordset::baseTable() const
{
    static const QString none;
    return d_ ? d_->baseTable : none;
}

const QString& Recordset::keyField() const
{
    static const QString none;
    return d_ ? d_->keyField : none;
}

void Recordset::setBaseTable(const QString& table, const QString& keyField)
{
    need();
    d_->baseTable = table;
    d_->baseTableSql = table;
    // The same rule as in open(): take over the spelling that the columns report for this table,
    // if one of them comes from it.
    for (const ColumnOrigin& o : d_->origins)
        if (!o.table.isEmpty() && o.table.compare(stripSchema(table), Qt::CaseInsensitive) == 0) {
            d_->baseTableSql = o.tableSql;
            break;
        }
    d_->keyField = keyField.isEmpty() ? stripSchema(table) + QStringLiteral("ID") : keyField;
    d_->keyIndex = findKey(*d_);
}

// ---- hierarchical sets ---------------------------------------------------------------------

void Recordset::relate(const QString& name, const Recordset& child, const QString& parentKey, const QString& childKey)
{
    need();
    if (!child.d_)
        throw Error(err::ObjectClosed, kClosed);
    const int p = d_->indexOf(parentKey);
    if (p < 0)
        itemNotFound(parentKey);
    if (child.d_->indexOf(childKey) < 0)
        itemNotFound(childKey);
    // Relating a second set under an existing name replaces the first, without regard to case.
    for (auto& rel : d_->relations)
        if (rel.name.compare(name, Qt::CaseInsensitive) == 0) {
            rel.child = child;
            rel.parentKey = p;
            rel.childKey = childKey;
            return;
        }
    d_->relations.push_back({name, child, p, childKey});
}

// Gives a new cursor on the child set's own rows, limited to those that belong to the current
// parent row. The key is read at the time of the call, so the result does not follow when the
// parent cursor moves; ask again after moving.
Recordset Recordset::childRows(const QString& name) const
{
    need();
    for (const auto& rel : d_->relations) {
        if (rel.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        Recordset r;
        r.d_ = rel.child.d_;
        r.v_ = std::make_shared<View>();
        r.v_->keyField = r.d_->indexOf(rel.childKey);
        const int row = currentRow();
        // Without a current parent row the key is Null.
        r.v_->keyValue = row >= 0 ? d_->rows[size_t(row)].v[size_t(rel.parentKey)] : Value::null();
        r.rebuild();
        r.v_->pos = 0;
        return r;
    }
    itemNotFound(name);
}

QStringList Recordset::childNames() const
{
    QStringList out;
    if (d_)
        for (const auto& rel : d_->relations)
            out << rel.name;
    return out;
}

} // namespace db
