/*
 * Turns a connection string into an open session and passes each Connection call on to the
 * ConnectionImpl behind it. The string is cut into clauses, its keys are brought to one spelling,
 * and the provider found there decides which engine opens. Nested transactions share one depth
 * counter in ConnectionImpl, which picks between a real transaction and a savepoint. Closing rolls
 * back whatever is still open and then either hands the session to a process-wide pool of idle
 * sessions or ends it. Opening a PostgreSQL string looks in that pool before logging in, so close
 * and open work as a pair.
 */
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/RecordsetData.h"

#include <QRegularExpression>

#include <atomic>
#include <chrono>
#include <mutex>
#include <unistd.h>

namespace db {

// ---- connection string ---------------------------------------------------------------

static QString canonicalKey(const QString& upper)
{
    // The comparisons are exact, so the caller must upper-case the key first, as parse and value
    // both do: "Uid" arrives as "UID" and leaves as "USER ID". An unlisted key comes back
    // unchanged.
    if (upper == QLatin1String("DATABASE"))
        return QStringLiteral("INITIAL CATALOG");
    if (upper == QLatin1String("PASSWORD"))
        return QStringLiteral("PWD");
    if (upper == QLatin1String("USER") || upper == QLatin1String("UID") || upper == QLatin1String("USERNAME"))
        return QStringLiteral("USER ID");
    if (upper == QLatin1String("HOST") || upper == QLatin1String("SERVER") || upper == QLatin1String("DATASOURCE"))
        return QStringLiteral("DATA SOURCE");
    return upper;
}

// One pass from left to right, one clause per turn of the loop. For `A="x;y" ; B` the first clause
// has key A, raw `"x;y"` with its quotes and value `x;y`; the second has no key and the value B.
QVector<ConnectionClause> splitConnectionString(const QString& text)
{
    QVector<ConnectionClause> out;
    const int n = int(text.size());
    auto skipBlanks = [&](int i) {
        while (i < n && text.at(i).isSpace())
            ++i;
        return i;
    };
    // Stops at `from`, so a stretch of nothing but blanks gives an empty range and never a
    // negative length.
    auto trimEnd = [&](int from, int to) {
        while (to > from && text.at(to - 1).isSpace())
            --to;
        return to;
    };
    int i = 0;
    while (i < n) {
        ConnectionClause c;
        c.keyBegin = skipBlanks(i);
        int j = c.keyBegin;
        while (j < n && text.at(j) != QLatin1Char('=') && text.at(j) != QLatin1Char(';'))
            ++j;
        // The ';' or the end of the text came before any '=', so there is no key to cut off.
        if (j >= n || text.at(j) == QLatin1Char(';')) {
            // a clause without '=': kept as text, with no key
            c.valueBegin = c.keyBegin;
            c.valueEnd = trimEnd(c.keyBegin, j);
            c.end = j;
            c.raw = c.value = text.mid(c.valueBegin, c.valueEnd - c.valueBegin);
            // Empty clauses, as in ";;" or after a last ';', are left out of the result.
            if (!c.raw.isEmpty())
                out << c;
            i = j + 1;
            continue;
        }
        c.key = text.mid(c.keyBegin, trimEnd(c.keyBegin, j) - c.keyBegin);
        c.valueBegin = skipBlanks(j + 1);
        int k = c.valueBegin;
        bool quoted = false;
        if (k < n && (text.at(k) == QLatin1Char('"') || text.at(k) == QLatin1Char('\''))) {
            const QChar q = text.at(k++);
            QString v;
            while (k < n) {
                if (text.at(k) == q) {
                    // Two quotes in a row stand for one inside the value and do not close it:
                    // `"a;""b"` gives `a;"b`.
                    if (k + 1 < n && text.at(k + 1) == q) {
                        v += q;
                        k += 2;
                        continue;
                    }
                    quoted = true;
                    ++k;
                    break;
                }
                v += text.at(k++);
            }
            // Set only once the closing quote was found. k is already past that quote, so raw
            // keeps both quotes while value has neither.
            if (quoted) {
                c.value = v;
                c.valueEnd = k;
            }
        }
        if (!quoted) {
            // an unclosed quote is plain text
            k = c.valueBegin;
            while (k < n && text.at(k) != QLatin1Char(';'))
                ++k;
            c.valueEnd = trimEnd(c.valueBegin, k);
            c.value = text.mid(c.valueBegin, c.valueEnd - c.valueBegin);
        }
        // whatever follows a closing quote up to ';' is not part of the value
        while (k < n && text.at(k) != QLatin1Char(';'))
            ++k;
        // Here k is at the ';' or at the end of the text, and the next clause starts one past it.
        c.end = k;
        c.raw = text.mid(c.valueBegin, c.valueEnd - c.valueBegin);
        out << c;
        i = k + 1;
    }
    return out;
}

// The counterpart of splitConnectionString: `a"b;c` is written `"a""b;c"` and splits back into the
// same value. Outer blanks force quotes too, because the splitter trims an unquoted value. An
// empty value is written as nothing and reads back empty.
QString connectionValue(const QString& value)
{
    const bool plain = !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('=')) && !value.contains(QLatin1Char('"'))
        && !value.contains(QLatin1Char('\'')) && value.trimmed() == value;
    if (plain)
        return value;
    QString q = value;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

ConnectionString ConnectionString::parse(const QString& text)
{
    ConnectionString cs;
    for (const ConnectionClause& c : splitConnectionString(text)) {
        const QString key = canonicalKey(c.key.toUpper());
        // A clause without a key is dropped here. Synonyms land on the same key, so the last one
        // written wins: with "Server=a; Host=b" the data source is b.
        if (!key.isEmpty())
            cs.keys.insert(key, c.value);
    }
    // No provider at all means SQLite. The names are matched by their beginning, so a version
    // suffix does not matter; only "PG" must match in full. The names of the older file engines
    // select SQLite and SQLOLEDB selects PostgreSQL, so strings written for those still open.
    const QString prov = cs.keys.value(QStringLiteral("PROVIDER")).trimmed();
    if (prov.isEmpty() || prov.startsWith(QLatin1String("SQLite"), Qt::CaseInsensitive)
        || prov.startsWith(QLatin1String("Microsoft.Jet"), Qt::CaseInsensitive)
        || prov.startsWith(QLatin1String("Microsoft.ACE"), Qt::CaseInsensitive))
        cs.provider = Provider::SQLite;
    else if (prov.startsWith(QLatin1String("PostgreSQL"), Qt::CaseInsensitive)
             || prov.compare(QLatin1String("PG"), Qt::CaseInsensitive) == 0
             || prov.startsWith(QLatin1String("SQLOLEDB"), Qt::CaseInsensitive))
        cs.provider = Provider::PostgreSQL;
    else
        throw Error(err::ConnectionFailed, QStringLiteral("Provider cannot be found: %1").arg(prov));
    return cs;
}

QString ConnectionString::value(const QString& key) const
{
    return keys.value(canonicalKey(key.trimmed().toUpper()));
}

// ---- transactions (nested ones become savepoints) -------------------------------------

void ConnectionImpl::beginTrans()
{
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so a competing writer is met here and not
    // halfway through the work.
    if (transDepth == 0)
        execute(provider() == Provider::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"), {});
    else
        execute(QStringLiteral("SAVEPOINT velora_sp%1").arg(transDepth), {});
    // Raised only after the statement succeeded, so a failed begin leaves the depth as it was.
    // Three begins run BEGIN, velora_sp1 and velora_sp2 and leave the depth at 3.
    ++transDepth;
}

void ConnectionImpl::commitTrans()
{
    if (transDepth == 0)
        throw Error(err::Generic, QStringLiteral("No transaction is active."));
    // Only the outermost commit makes the work permanent. At depth 3 this releases velora_sp2,
    // whose changes then belong to the enclosing level.
    if (transDepth == 1)
        execute(QStringLiteral("COMMIT"), {});
    else
        execute(QStringLiteral("RELEASE SAVEPOINT velora_sp%1").arg(transDepth - 1), {});
    // Lowered after the statement, so when COMMIT throws the transaction still counts as open and
    // can be rolled back.
    --transDepth;
}

void ConnectionImpl::rollbackTrans()
{
    if (transDepth == 0)
        throw Error(err::Generic, QStringLiteral("No transaction is active."));
    // Lowered before the statement, unlike in commitTrans, so the level is gone from the count
    // even when the rollback throws. The new depth is also the number in the name of the savepoint
    // to undo.
    --transDepth;
    if (transDepth == 0) {
        execute(QStringLiteral("ROLLBACK"), {});
    } else {
        execute(QStringLiteral("ROLLBACK TO SAVEPOINT velora_sp%1").arg(transDepth), {});
        // ROLLBACK TO undoes the work but keeps the savepoint, so it must be released as well, or
        // it would stay behind under a name the next beginTrans uses again.
        execute(QStringLiteral("RELEASE SAVEPOINT velora_sp%1").arg(transDepth), {});
    }
}

// ---- idle server connections ----------------------------------------------------------

namespace {

// Server connections closed by their Connection wait here, per connection string, for the
// next Connection of the same string: a window action opens a connection per look-up, and
// each new one costs the network round trips of a login. Only an idle session with nothing
// of its own left is kept, so the next user finds it as a fresh one.
class IdlePool {
public:
    static constexpr int kPerString = 4;
    static constexpr auto kKeptFor = std::chrono::seconds(60);

    ~IdlePool() { clear(); }

    // Returns null when nothing suitable waits, and the caller then logs in itself. The string is
    // compared as text, so two spellings of the same target do not share sessions.
    std::unique_ptr<ConnectionImpl> take(const QString& text)
    {
        const auto now = std::chrono::steady_clock::now();
        // Declared outside the locked block, so expired sessions are destroyed after the mutex is
        // free and other threads do not wait for them to end.
        std::vector<std::unique_ptr<ConnectionImpl>> stale;
        std::unique_ptr<ConnectionImpl> got;
        {
            std::lock_guard<std::mutex> lock(m_);
            for (auto it = idle_.begin(); it != idle_.end();) {
                // Entries of another process are left in the list even when they are too old,
                // since erasing them would destroy them.
                if (it->pid == getpid() && now - it->since > kKeptFor) {
                    stale.push_back(std::move(it->impl));
                    it = idle_.erase(it);
                } else {
                    ++it;
                }
            }
            // The most recent first: the one least likely to have been ended by the server.
            // A forked child never takes its parent's sessions: their sockets are the parent's.
            for (size_t i = idle_.size(); i-- > 0;)
                if (idle_[i].pid == getpid() && idle_[i].impl->connectionString == text) {
                    got = std::move(idle_[i].impl);
                    idle_.erase(idle_.begin() + std::ptrdiff_t(i));
                    break;
                }
        }
        // Checked without the lock, as it may take time. One candidate is tried; if it has died,
        // the result is null.
        if (got && !got->stillUp()) {
            stale.push_back(std::move(got));
            got.reset();
        }
        return got;
    }

    void give(std::unique_ptr<ConnectionImpl> impl)
    {
        // Declared before the lock, so it is destroyed after it: the session pushed out ends with
        // the mutex already released.
        std::unique_ptr<ConnectionImpl> dropped;
        std::lock_guard<std::mutex> lock(m_);
        // A string that has its share waiting gives up its oldest.
        int same = 0;
        // New entries go to the back, so the first match is the oldest. The count goes up only for
        // matches; with four waiting, a fifth replaces the first.
        auto oldest = idle_.end();
        for (auto it = idle_.begin(); it != idle_.end(); ++it)
            if (it->pid == getpid() && it->impl->connectionString == impl->connectionString && same++ == 0)
                oldest = it;
        if (same >= kPerString) {
            dropped = std::move(oldest->impl);
            idle_.erase(oldest);
        }
        idle_.push_back({std::move(impl), std::chrono::steady_clock::now(), getpid()});
    }

    void clear()
    {
        // The list is swapped out under the lock and destroyed after it. Entries of another
        // process are released, not destroyed, so no destructor touches their session.
        std::vector<Idle> gone;
        {
            std::lock_guard<std::mutex> lock(m_);
            gone.swap(idle_);
        }
        // Ending a parent's session from a forked child would end it for the parent too.
        for (Idle& i : gone)
            if (i.pid != getpid())
                (void)i.impl.release();
    }

    // The first counter goes up before the pool is searched, the second only after a login has
    // succeeded. Both are atomic because they are changed outside the mutex.
    std::atomic<qint64> asked{0};
    std::atomic<qint64> opened{0};

private:
    struct Idle {
        std::unique_ptr<ConnectionImpl> impl;
        // When the session went idle, on the steady clock, so changes of the system time do not
        // shorten or lengthen its wait.
        std::chrono::steady_clock::time_point since;
        pid_t pid;
    };
    std::mutex m_;
    std::vector<Idle> idle_;
};

IdlePool& idlePool()
{
    // Built on first use and destroyed at process exit, when its destructor clears the sessions
    // still waiting.
    static IdlePool p;
    return p;
}

} // namespace

void Connection::closeIdle() { idlePool().clear(); }

qint64 Connection::serverOpens() { return idlePool().asked.load(); }
qint64 Connection::serverLogins() { return idlePool().opened.load(); }

// ---- Connection ----------------------------------------------------------------------

Connection::Connection() = default;
Connection::Connection(const QString& connectionString) { open(connectionString); }
Connection::~Connection() { close(); }
Connection::Connection(Connection&&) noexcept = default;

Connection& Connection::operator=(Connection&& o) noexcept
{
    // The present session goes through close(), so its open work is rolled back and it may be
    // pooled. Without the self test, moving a connection onto itself would close it.
    if (this != &o) {
        close();
        impl_ = std::move(o.impl_);
    }
    return *this;
}

static OpenGuard& openGuard()
{
    // A local static is ready whenever it is first asked for, whatever the order in which other
    // statics are set up.
    static OpenGuard g;
    return g;
}

void setOpenGuard(OpenGuard guard) { openGuard() = std::move(guard); }

void Connection::open(const QString& connectionString)
{
    // Runs before anything changes, so a refusal leaves the present connection open. An empty
    // guard means no check.
    if (const OpenGuard& g = openGuard())
        g();
    // Closing first lets a reopen with the same string pick up the very session just given to the
    // pool. It also means that a string that fails to parse leaves this connection closed.
    close();
    const ConnectionString cs = ConnectionString::parse(connectionString);
    if (cs.provider == Provider::PostgreSQL) {
        ++idlePool().asked;
        impl_ = idlePool().take(connectionString);
        // A pooled session already carries its string, since that is what it was found by.
        if (impl_)
            return;
        impl_ = openPostgres(cs, connectionString);
        ++idlePool().opened;
    } else {
        impl_ = openSqlite(cs, connectionString);
    }
    // The pool compares this text later, so it must be the string exactly as the caller gave it.
    impl_->connectionString = connectionString;
}

void Connection::close()
{
    if (impl_ && impl_->transDepth > 0) {
        try {
            // Undoes one level per turn, savepoints first. An error ends the loop and is
            // swallowed, because close also runs from the destructor.
            while (impl_->transDepth > 0)
                impl_->rollbackTrans();
        } catch (...) {
        }
    }
    // Asked after the rollback, so that a session is judged by the state it would have in the
    // pool.
    if (impl_ && impl_->reusable()) {
        // Record sets read through this Connection no longer reach the session.
        impl_->alive = std::make_shared<int>(0);
        try {
            idlePool().give(std::move(impl_));
        } catch (...) {
        }
    }
    // After a hand-over impl_ is already empty and this does nothing; otherwise it ends the
    // session.
    impl_.reset();
}

bool Connection::isOpen() const { return impl_ != nullptr; }

// The single check behind the calls that need a session: a closed connection gives ObjectClosed
// and no null pointer is followed.
static ConnectionImpl& need(const std::unique_ptr<ConnectionImpl>& p)
{
    if (!p)
        throw Error(err::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    return *p;
}

// A closed connection answers SQLite, so dialect() works without a session.
Provider Connection::provider() const { return impl_ ? impl_->provider() : Provider::SQLite; }

const QString& Connection::connectionString() const
{
    // Gives the closed case something to refer to. The reference returned for an open connection
    // belongs to its session and lasts no longer than that.
    static const QString none;
    return impl_ ? impl_->connectionString : none;
}

qint64 Connection::execute(const QString& sql, const Params& params) { return need(impl_).execute(sql, params); }
void Connection::executeScript(const QString& sql) { need(impl_).executeScript(sql); }

Value Connection::scalar(const QString& sql, const Params& params)
{
    // No row limit is added to the statement; the result is fetched into d and the first value
    // taken from it.
    RecordsetData d;
    need(impl_).query(sql, params, d);
    if (d.rows.empty() || d.rows.front().v.empty())
        return Value::null();
    return d.rows.front().v.front();
}

void ConnectionImpl::read(const QString& sql, const Params& params, RecordsetData& head,
                          const std::function<void(std::vector<Value>&)>& row)
{
    // The query is finished before the first callback, so the callback can use the same
    // connection. Swapping the rows out leaves head with the field descriptions alone; the rows
    // stay in memory until the walk ends.
    query(sql, params, head);
    std::vector<Row> rows;
    rows.swap(head.rows);
    for (Row& r : rows)
        row(r.v);
}

int RowView::fieldIndex(const QString& name) const { return head_.indexOf(name); }

QString RowView::fieldName(int index) const
{
    return index >= 0 && index < int(head_.fields.size()) ? head_.fields[index].name : QString();
}

const Value& RowView::value(int index) const
{
    // A static Null, so that a reference can be returned for an index out of range, including the
    // -1 of an unknown name.
    static const Value none = Value::null();
    return index >= 0 && index < int(values_.size()) ? values_[size_t(index)] : none;
}

void Connection::forEachRow(const QString& sql, const Params& params, const std::function<void(const RowView&)>& row)
{
    RecordsetData head;
    // The view only refers to head and values, which is why a callback must copy whatever it wants
    // to keep.
    need(impl_).read(sql, params, head, [&](std::vector<Value>& values) { row(RowView(head, values)); });
}

Recordset Connection::query(const QString& sql, const Params& params)
{
    return Recordset::open(*this, sql, params);
}

Recordset Connection::query(const QString& sql, const Params& params, const RecordsetOptions& options)
{
    return Recordset::open(*this, sql, params, options);
}

qint64 Connection::lastInsertId() { return need(impl_).lastInsertId(); }

qint64 Connection::insertReturningKey(const QString& insertSql, const Params& params, const QString& keyColumn)
{
    QString key = keyColumn;
    if (key.isEmpty()) {
        // Takes the table name after an optional schema and opening quote: "INSERT INTO dbo.Landen
        // (...)" gives Landen and so the key LandenID. A statement that does not begin this way
        // needs an explicit keyColumn.
        static const QRegularExpression into(QStringLiteral("^\\s*INSERT\\s+INTO\\s+(?:\\w+\\.)?\"?(\\w+)"),
                                             QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = into.match(insertSql);
        if (!m.hasMatch())
            throw Error(err::Generic, QStringLiteral("The statement names no table to insert into: %1").arg(insertSql));
        key = m.captured(1) + QStringLiteral("ID");
    }
    const Value got = need(impl_).insertReturningKey(insertSql, params, key);
    // 0 stands for no key, when the statement gave back Null.
    return got.isNull() ? 0 : got.toLong();
}
void Connection::beginTrans() { need(impl_).beginTrans(); }
void Connection::commitTrans() { need(impl_).commitTrans(); }
void Connection::rollbackTrans() { need(impl_).rollbackTrans(); }
bool Connection::inTransaction() const { return impl_ && impl_->transDepth > 0; }

} // namespace db
