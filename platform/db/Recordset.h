#pragma once
// Client-side static record set: opening runs the query and keeps every row in memory.
// Several Recordset objects can share one set of rows (Clone), each with its own cursor,
// filter and sort. Writes go through to the base table by its key (table name + "ID")
// unless the set is in batch mode or disconnected; then UpdateBatch writes them.
//
// Criteria (Find, Filter) use the forms' expression language:
//   "Rekeningnr >= '40'", "KlantenID = 12", "Naam LIKE 'VD*'", "Datum >= #2024-01-31#",
//   "Afgesloten = -1", "Code = 'A' AND (Bedrag > 0 OR Bedrag < -5)", "Memo = NULL"
// Text compares case-insensitively; '*' and '%' are wildcards in LIKE. A criterion
// the parser does not understand raises Error(err::BadCriterion).
// Sort: "Naam", "Naam DESC, Refnr ASC" (stable; null first ascending). Setting a filter or a
// sort moves the cursor to the first visible row.
// Copying a Recordset gives a second reference to the same set and cursor (as `Set rs2 = rs`);
// clone() gives the same rows with a cursor, filter and sort of its own.
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace db {

enum class FieldType { Text, Memo, Long, Integer, Byte, Double, Currency, Boolean, Date, Unknown };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;                           // width of a text field, 0 when unbounded
};

enum class LockMode { Optimistic, BatchOptimistic, ReadOnly };

struct RecordsetOptions {
    LockMode lock = LockMode::Optimistic;
    QString baseTable;                      // "" = the single table the columns come from
    QString keyField;                       // "" = baseTable + "ID"
};

enum class RowStatus { Unmodified, Modified, New, Deleted };

enum class SearchDirection { Forward, Backward };

using Bookmark = qint64;                    // stable for the life of the rows, across sort and filter

struct RecordsetData;
struct Row;
class ConnectionImpl;
namespace crit { struct Node; }

class Recordset {
public:
    Recordset();                            // closed, no fields
    // In-memory set built from field definitions; always disconnected.
    explicit Recordset(const QVector<FieldDef>& fields);
    static Recordset open(Connection& c, const QString& sql, const Params& params = {},
                          const RecordsetOptions& options = {});

    bool isOpen() const;
    void close();

    // Fields
    int fieldCount() const;
    QString fieldName(int index) const;
    int fieldIndex(const QString& name) const;   // case-insensitive; -1 when absent
    const FieldDef& field(int index) const;
    const QVector<FieldDef>& fields() const;
    // Current row's value; throws NoCurrentRecord at EOF/BOF, ItemNotFound for a bad name.
    Value value(const QString& name) const;
    Value value(int index) const;
    Value operator[](const QString& name) const { return value(name); }
    // Changes the current row's value (an edit until Update, in any mode).
    void setValue(const QString& name, const Value& v);
    void setValue(int index, const Value& v);
    Value originalValue(const QString& name) const;

    // Cursor. Moving off a row with pending edits writes them (as ADO does), but only the edits this
    // cursor made: a clone moving over a row another cursor is editing leaves that edit pending. A
    // second cursor that edits the same row joins the edit, and either one's update writes it. Moving past EOF or
    // before BOF stays there. After deleteCurrent the deleted row stays current (its fields raise
    // NoCurrentRecord) until the next move; moveNext then lands on the row after it.
    bool eof() const;
    bool bof() const;
    int recordCount() const;                 // rows visible under the filter
    int absolutePosition() const;            // 1-based; 0 at BOF/EOF or when empty
    void setAbsolutePosition(int pos);
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(int offset);
    Bookmark bookmark() const;
    void setBookmark(Bookmark b);            // throws when the row is gone
    bool hasBookmark(Bookmark b) const;

    // Reading without a cursor (for models): nothing moves and nothing is written.
    QVector<Bookmark> bookmarks() const;     // the visible rows in order
    int positionOf(Bookmark b) const;        // 1-based place among them; 0 when hidden or gone
    Value valueAt(Bookmark b, int field) const;   // pending edits included; Empty when the row is gone

    // Searching and views
    // Searches from the current row (skipping `skip` rows) in the direction; lands on EOF/BOF when none.
    bool find(const QString& criterion, int skip = 0, SearchDirection dir = SearchDirection::Forward);
    void setFilter(const QString& criterion);   // "" clears; cursor moves to the first visible row
    QString filter() const;
    void setSort(const QString& sort);          // "" restores the query's order
    QString sort() const;
    Recordset clone() const;                    // same rows, own cursor/filter/sort
    // Visible rows from the current row on, at most `rows` (-1 = all), optionally only some fields.
    // Row-major: result[row][field]. The cursor does not move.
    QVector<QVector<Value>> getRows(int rows = -1, const QStringList& fields = {}) const;

    // Editing. Write-through needs the base table and its key: given in RecordsetOptions or
    // setBaseTable, else taken from the columns when they all come from one table. A field left
    // Empty in addNew is not written, so the column's default applies and is read back.
    void addNew();                           // appends a new row and makes it current
    void update();                           // writes the current row's edits (write-through unless batch)
    void cancelUpdate();                     // drops the current row's pending edits (a new row vanishes)
    void deleteCurrent();                    // deletes the current row (write-through unless batch)
    bool editPending() const;                // the current row has edits of this cursor not yet Update'd
    RowStatus status() const;                // of the current row
    // Writes every pending change of a batch or disconnected set in one transaction on `c`
    // (or the set's own connection); keys of new rows are read back. Throws Error, leaving the set as it was.
    void updateBatch();
    void updateBatch(Connection& c);
    void cancelBatch();
    bool hasPendingChanges() const;

    // Connection state
    void disconnect();                       // edits stay in memory from now on
    void setActiveConnection(Connection* c); // for write-through again
    bool isDisconnected() const;
    LockMode lockMode() const;
    const QString& baseTable() const;
    const QString& keyField() const;
    void setBaseTable(const QString& table, const QString& keyField = {});

    // Hierarchical sets: each parent row carries a child set of the rows of `child`
    // whose `childKey` equals the parent's `parentKey`. Returns the child rows of the current row.
    void relate(const QString& name, const Recordset& child, const QString& parentKey, const QString& childKey);
    Recordset childRows(const QString& name) const;
    QStringList childNames() const;

    std::shared_ptr<RecordsetData> data() const { return d_; }

private:
    void need() const;                       // throws when closed; brings the view up to date
    void rebuild();
    void touch();
    int currentRow() const;
    Row& current() const;
    bool writesThrough() const;
    ConnectionImpl& connection() const;
    void leaveRow();
    std::shared_ptr<crit::Node> predicate(const QString& criterion) const;
    void updateBatchOn(ConnectionImpl& c);

    std::shared_ptr<RecordsetData> d_;       // rows, shared by clones
    struct View;
    std::shared_ptr<View> v_;                // this object's cursor, filter and sort
};

} // namespace db
