#pragma once
// Internals shared by Connection and Recordset: the rows of a set and the provider interface.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <functional>
#include <memory>
#include <vector>

struct sqlite3;

namespace db {

// Where a result column comes from; empty when it is an expression.
struct ColumnOrigin {
    QString table;          // table name as the engine reports it
    QString tableSql;       // the table as it is written in SQL (schema-qualified, quoted)
    QString columnSql;      // the column as it is written in SQL
};

struct Row {
    std::vector<Value> v;               // current values, pending edits included
    std::vector<Value> orig;            // values as the database has them; empty when unchanged
    std::vector<Value> editBackup;      // values before the pending edit
    RowStatus status = RowStatus::Unmodified;
    bool editing = false;               // setValue since the last update()
    std::vector<quint64> editors;       // cursors (views) whose edit or addNew this is
    bool removed = false;               // deleted: hidden from every view
    bool inserted = false;              // addNew not yet update()d
};

namespace crit { struct Node; }
class NumberRow;

struct RecordsetData {
    QVector<FieldDef> fields;
    std::vector<ColumnOrigin> origins;
    std::vector<Row> rows;              // indexed by bookmark; rows are never erased
    quint64 version = 0;                // bumped when rows come or go

    LockMode lock = LockMode::Optimistic;
    ConnectionImpl* conn = nullptr;
    std::weak_ptr<int> connAlive;
    bool disconnected = false;
    bool inMemory = false;
    QString baseTable;                  // as reported / given
    QString baseTableSql;               // as written in SQL
    QString keyField;
    int keyIndex = -1;

    struct Relation {
        QString name;
        Recordset child;
        int parentKey = -1;
        QString childKey;
    };
    std::vector<Relation> relations;

    // The last criterion parsed, so loops of Find with one text parse it once.
    QString lastCriterion;
    std::shared_ptr<crit::Node> lastPredicate;

    int indexOf(const QString& name) const;
};

class ConnectionImpl {
public:
    virtual ~ConnectionImpl() = default;
    virtual Provider provider() const = 0;
    virtual qint64 execute(const QString& sql, const Params& params) = 0;
    virtual void executeScript(const QString& sql) = 0;
    // Runs the query and fills fields, origins and rows of `out`.
    virtual void query(const QString& sql, const Params& params, RecordsetData& out) = 0;
    // Runs the query, fills the fields of `head` and hands over each row without keeping it.
    // By default the rows are read whole first. The callback may take the values.
    virtual void read(const QString& sql, const Params& params, RecordsetData& head,
                      const std::function<void(std::vector<Value>&)>& row);
    // Runs a query of numbers and hands over each row (NumberRows.h); by default through read().
    virtual void readNumbers(const QString& sql, const Params& params, const std::function<void(const NumberRow&)>& row);
    virtual qint64 lastInsertId() = 0;
    // Runs an INSERT and returns the key the row got (`keySql` names the key column); Null when
    // no row went in.
    virtual Value insertReturningKey(const QString& sql, const Params& params, const QString& keySql) = 0;
    // Writes a name as SQL: `exact` names come from the catalogue and keep their case.
    virtual QString quoteIdent(const QString& name, bool exact) const = 0;
    // May serve another Connection of the same string once this one closes: no transaction
    // open and nothing of this session (temporary tables, settings, locks) left behind.
    virtual bool reusable() const { return false; }
    // Still connected and idle, checked without a round trip, before an idle one is reused.
    virtual bool stillUp() { return false; }

    void beginTrans();
    void commitTrans();
    void rollbackTrans();

    QString connectionString;
    int transDepth = 0;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

// The statements of the row writer, on names already written as SQL.
namespace rows {
Value insert(ConnectionImpl& c, const QString& tableSql, const QStringList& columnsSql, const Params& values,
             const QString& keySql);
// UPDATE ... WHERE key = ?; the number of rows changed.
qint64 update(ConnectionImpl& c, const QString& tableSql, const QStringList& columnsSql, const Params& values,
              const QString& keySql, const Value& key);
qint64 remove(ConnectionImpl& c, const QString& tableSql, const QString& keySql, const Value& key);
[[noreturn]] void rowGone(bool deleting);
} // namespace rows

std::unique_ptr<ConnectionImpl> openSqlite(const ConnectionString& cs, const QString& text);
std::unique_ptr<ConnectionImpl> openPostgres(const ConnectionString& cs, const QString& text);

// Registers the file engine's functions (IIf, Mid, Format, ...) on an SQLite handle.
void registerJetFunctions(::sqlite3* db);

} // namespace db
