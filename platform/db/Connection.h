#pragma once
// A database connection opened from a connection string in the program's form:
//   "PROVIDER=SQLite; Data Source=C:\\path\\Velora.mdb;"
//   "PROVIDER=PostgreSQL; Data Source=/tmp/sock; Port=5432; Initial Catalog=velora; User ID=me; PWD=secret;"
// Keys are case-insensitive; "Database" is a synonym of "Initial Catalog", "Password" of "PWD",
// "User" / "UID" of "User ID", "Host" / "Server" of "Data Source". A value in quotes may hold
// ';' and '=' (connectionValue writes one so); the PostgreSQL values reach libpq one by one,
// never as a text of their own.
// Statements use '?' placeholders; values are always bound, never spliced into the text.
// One statement per execute/query/scalar (a second one is refused); executeScript runs several.
// SQLite: the file is created when missing ("Mode=Read" opens read-only); foreign keys on, a 10 s
// busy timeout, rollback journal with synchronous=FULL; the file engine's functions (IIf, Mid,
// Format, ...) are registered. PostgreSQL: search_path "$user", public, dbo.
// Nested beginTrans calls become savepoints: an inner rollback undoes only the inner work.
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/Value.h"

#include <QMap>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class Recordset;
struct RecordsetOptions;
struct RecordsetData;

// One row of a forward-only read, valid only while its callback runs.
class RowView {
public:
    RowView(const RecordsetData& head, const std::vector<Value>& values) : head_(head), values_(values) {}
    int fieldIndex(const QString& name) const;   // case-insensitive; -1 when absent
    int fieldCount() const { return int(values_.size()); }
    QString fieldName(int index) const;
    const Value& value(int index) const;         // Null out of range
    Value value(const QString& name) const { return value(fieldIndex(name)); }

private:
    const RecordsetData& head_;
    const std::vector<Value>& values_;
};

enum class Provider { SQLite, PostgreSQL };

// One "key=value" clause of a connection string as written. A value holding ';', '=', a quote
// or outer blanks is written in double quotes with its own double quotes doubled ("a;""b");
// a value in single quotes doubles its single quotes. A clause without '=' has an empty key.
struct ConnectionClause {
    QString key;                            // as written, blanks around it dropped
    QString raw;                            // the value's text as written (quotes included), trimmed
    QString value;                          // the value itself, quotes taken off
    // Where the clause lies in the text: the key from keyBegin, the raw value at
    // [valueBegin, valueEnd), the clause up to its ';' (or the end of the text) at end.
    int keyBegin = 0, valueBegin = 0, valueEnd = 0, end = 0;
};
QVector<ConnectionClause> splitConnectionString(const QString& text);
// A value as it must be written into a connection string to read back as exactly itself.
QString connectionValue(const QString& value);

// Parsed connection string; unknown keys are kept.
struct ConnectionString {
    Provider provider = Provider::SQLite;
    QMap<QString, QString> keys;            // upper-cased key -> value, e.g. "DATA SOURCE"
    static ConnectionString parse(const QString& text);   // throws Error on an unknown provider
    QString value(const QString& key) const;               // by any synonym, "" when absent
};

class ConnectionImpl;

// Asked before every connection opens; it may refuse by throwing Error (the window layer
// refuses while the user acts in a window that belongs to data the program has left).
using OpenGuard = std::function<void()>;
void setOpenGuard(OpenGuard guard);

class Connection {
public:
    Connection();
    explicit Connection(const QString& connectionString);  // opens; throws Error
    ~Connection();
    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void open(const QString& connectionString);
    void close();
    bool isOpen() const;
    Provider provider() const;
    Dialect dialect() const { return Dialect(provider()); }
    const QString& connectionString() const;

    // Runs one statement; returns the number of rows changed.
    qint64 execute(const QString& sql, const Params& params = {});
    // Runs several statements separated by ';' without parameters (scripts, DDL).
    void executeScript(const QString& sql);
    // First column of the first row; Null when there is no row.
    Value scalar(const QString& sql, const Params& params = {});
    // Client-side static record set of the query (see Recordset).
    Recordset query(const QString& sql, const Params& params = {});
    Recordset query(const QString& sql, const Params& params, const RecordsetOptions& options);
    // Hands each row of the query to `row` as it is read and keeps none: for long walks that
    // neither edit nor move back. The connection may run other statements from the callback.
    void forEachRow(const QString& sql, const Params& params, const std::function<void(const RowView&)>& row);
    // Runs one INSERT and returns the key the new row got, read back with the statement itself
    // (RETURNING), so a trigger or another session cannot hand back a foreign key.
    // keyColumn "" = the table the statement inserts into, plus "ID".
    qint64 insertReturningKey(const QString& insertSql, const Params& params = {}, const QString& keyColumn = {});
    // The key given to the last row inserted through this connection (lastval() on the server,
    // which a trigger's insert changes): prefer insertReturningKey.
    qint64 lastInsertId();

    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const;

    ConnectionImpl* impl() const { return impl_.get(); }

    // A server connection that closes idle and clean waits a little (a minute at most) for the
    // next open of the same string, which then logs in no more; a file database is opened anew.
    // closeIdle ends every waiting one (a dossier switch, before a database is dropped).
    static void closeIdle();
    // Server connections this process asked for, and the logins they took (the rest reused
    // a waiting one).
    static qint64 serverOpens();
    static qint64 serverLogins();

private:
    std::unique_ptr<ConnectionImpl> impl_;
};

// Rolls back on scope exit unless committed: a posting is all or nothing.
class Transaction {
public:
    explicit Transaction(Connection& c) : c_(c) { c_.beginTrans(); }
    ~Transaction() { if (active_) { try { c_.rollbackTrans(); } catch (...) {} } }
    void commit() { c_.commitTrans(); active_ = false; }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& c_;
    bool active_ = true;
};

} // namespace db

// query() hands back a Recordset: callers get its definition with the connection.
#include "platform/db/Recordset.h"
