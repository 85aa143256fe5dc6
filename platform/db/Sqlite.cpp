// The SQLite provider: file dossiers, side databases, the template and the work database.
#include "platform/db/NumberRows.h"
#include "platform/db/RecordsetData.h"
#include "platform/db/References.h"
#include "platform/db/ShownText.h"
#include "platform/db/ValueParse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace db {

namespace {

// Which column text the layer treats as a length check: the schema writes CHECK(length(col) <= n).
bool isLengthCheck(const QString& msg)
{
    return msg.contains(QLatin1String("length("), Qt::CaseInsensitive)
        || msg.contains(QLatin1String("_len"), Qt::CaseInsensitive)
        || msg.contains(QLatin1String("len_"), Qt::CaseInsensitive);
}

// The folder SQLite puts its temporary files in (sorts and results too large for memory), in
// the order its Unix layer looks.
QString sqliteTempFolder()
{
    QList<QByteArray> candidates;
    if (sqlite3_temp_directory)
        candidates << QByteArray(sqlite3_temp_directory);
    for (const char* env : {"SQLITE_TMPDIR", "TMPDIR"})
        if (const char* v = std::getenv(env))
            candidates << QByteArray(v);
    candidates << "/var/tmp" << "/usr/tmp" << "/tmp";
    for (const QByteArray& c : candidates) {
        struct stat st {};
        if (!c.isEmpty() && ::stat(c.constData(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(c.constData(), W_OK | X_OK) == 0)
            return QString::fromLocal8Bit(c);
    }
    return QStringLiteral(".");
}

bool almostFull(const QString& folder)
{
    struct statvfs v {};
    return ::statvfs(QFile::encodeName(folder).constData(), &v) == 0 && quint64(v.f_bavail) * v.f_frsize < 1024 * 1024;
}

// `readOnly`: the statement that failed writes no database.
Error sqliteError(sqlite3* h, int rc, bool readOnly = false)
{
    const int ext = h ? sqlite3_extended_errcode(h) : rc;
    QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
    int number = rc & 0xff;
    if ((ext & 0xff) == SQLITE_CONSTRAINT) {
        number = (ext == SQLITE_CONSTRAINT_CHECK && isLengthCheck(msg)) ? err::TextTooLong : err::Constraint;
    }
    // The busy timeout ran out: another workstation holds the dossier's write lock. A write
    // stops with its transaction, which goes back whole.
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        msg = (readOnly ? QStringLiteral("Een andere werkpost is aan het opslaan in dit dossier; probeer het straks opnieuw. (%1)")
                        : QStringLiteral("Een andere werkpost is aan het opslaan in dit dossier; er werd niets opgeslagen. "
                                         "Probeer het straks opnieuw. (%1)"))
                  .arg(msg);
    // "database or disk is full" reads as the dossier being full: a read only fills the
    // temporary folder, and a write may have as well.
    if ((rc & 0xff) == SQLITE_FULL) {
        const QString temp = sqliteTempFolder();
        if (readOnly || almostFull(temp))
            msg = QStringLiteral("De tijdelijke map %1 is vol; maak er plaats vrij of wijs met TMPDIR een andere map aan")
                      .arg(QDir::toNativeSeparators(temp));
    }
    return Error(number, msg, QStringLiteral("SQLite %1").arg(ext));
}

// Left( Right( and IsNull( are keywords to SQLite's parser: their calls go to jet_Left etc.
QString jetRewrite(const QString& sql)
{
    static const char* const words[] = {"left", "right", "isnull"};
    bool any = false;
    for (const char* w : words)
        if (sql.contains(QLatin1String(w), Qt::CaseInsensitive))
            any = true;
    if (!any)
        return sql;
    QString out;
    out.reserve(sql.size() + 16);
    const int n = int(sql.size());
    for (int i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            int j = i + 1;
            while (j < n) {
                if (sql[j] == close) {
                    if (close != QLatin1Char(']') && j + 1 < n && sql[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            j = std::min(j + 1, n);
            out += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            int j = sql.indexOf(QLatin1Char('\n'), i);
            j = j < 0 ? n : j;
            out += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_') || sql[j] == QLatin1Char('$')))
                ++j;
            const QStringView word = QStringView(sql).mid(i, j - i);
            bool hit = false;
            if (i == 0 || sql[i - 1] != QLatin1Char('.')) {
                for (const char* w : words)
                    if (word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0) {
                        int k = j;
                        while (k < n && sql[k].isSpace())
                            ++k;
                        hit = k < n && sql[k] == QLatin1Char('(');
                    }
            }
            if (hit)
                out += QLatin1String("jet_");
            out += word;
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

enum class Cat { Any, Bool, Date, Double, Integer };

void typeOfDecl(const char* decl, FieldType& type, int& size, Cat& cat)
{
    size = 0;
    cat = Cat::Any;
    if (!decl || !*decl) {
        type = FieldType::Unknown;
        return;
    }
    const QString d = QString::fromUtf8(decl).toUpper();
    const int open = d.indexOf(QLatin1Char('('));
    if (open > 0) {
        const int close = d.indexOf(QLatin1Char(')'), open);
        size = d.mid(open + 1, close - open - 1).section(QLatin1Char(','), 0, 0).trimmed().toInt();
    }
    if (d.contains(QLatin1String("BOOL")) || d.startsWith(QLatin1String("BIT")) || d.contains(QLatin1String("YESNO"))) {
        type = FieldType::Boolean;
        cat = Cat::Bool;
    } else if (d.contains(QLatin1String("DATE")) || d.contains(QLatin1String("TIME"))) {
        type = FieldType::Date;
        cat = Cat::Date;
    } else if (d.contains(QLatin1String("TINYINT")) || d.contains(QLatin1String("BYTE"))) {
        type = FieldType::Byte;
        cat = Cat::Integer;
    } else if (d.contains(QLatin1String("SMALLINT")) || d.startsWith(QLatin1String("SHORT"))) {
        type = FieldType::Integer;
        cat = Cat::Integer;
    } else if (d.contains(QLatin1String("INT")) || d.contains(QLatin1String("COUNTER")) || d.contains(QLatin1String("LONG"))) {
        type = FieldType::Long;
        cat = Cat::Integer;
    } else if (d.contains(QLatin1String("CURRENCY")) || d.contains(QLatin1String("MONEY"))
               || d.contains(QLatin1String("DECIMAL")) || d.contains(QLatin1String("NUMERIC"))) {
        type = FieldType::Currency;
        cat = Cat::Double;
    } else if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) || d.contains(QLatin1String("DOUB"))
               || d.contains(QLatin1String("SINGLE"))) {
        type = FieldType::Double;
        cat = Cat::Double;
    } else if (d.contains(QLatin1String("MEMO")) || d.contains(QLatin1String("CLOB")) || d.contains(QLatin1String("LONGTEXT"))) {
        type = FieldType::Memo;
    } else if (d.contains(QLatin1String("CHAR")) || d.contains(QLatin1String("TEXT"))) {
        type = size > 0 || d.contains(QLatin1String("CHAR")) ? FieldType::Text : FieldType::Memo;
        if (d == QLatin1String("TEXT"))
            type = FieldType::Text;
    } else {
        type = FieldType::Unknown;
    }
}

// The current row of a statement, its whole numbers and doubles taken as they are; anything
// else read as a Value would read it. A column's value is fetched once per question, without
// the handle's lock a column call takes twice.
class StatementNumbers final : public NumberRow {
public:
    explicit StatementNumbers(sqlite3_stmt* s) : s_(s), n_(sqlite3_column_count(s)) {}
    bool isNull(int i) const override { return !in(i) || sqlite3_value_type(sqlite3_column_value(s_, i)) == SQLITE_NULL; }
    qint64 toLong(int i) const override
    {
        if (!in(i))
            return 0;
        sqlite3_value* v = sqlite3_column_value(s_, i);
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: return sqlite3_value_int64(v);
        case SQLITE_NULL: return 0;
        default: return value(v).toLong();
        }
    }
    qint64 toLong(int i, qint64 ifNull) const override
    {
        if (!in(i))
            return ifNull;
        sqlite3_value* v = sqlite3_column_value(s_, i);
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: return sqlite3_value_int64(v);
        case SQLITE_NULL: return ifNull;
        default: return value(v).toLong();
        }
    }
    double toDouble(int i) const override
    {
        if (!in(i))
            return 0;
        sqlite3_value* v = sqlite3_column_value(s_, i);
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: return double(sqlite3_value_int64(v));
        case SQLITE_FLOAT: return sqlite3_value_double(v);
        case SQLITE_NULL: return 0;
        default: return value(v).toDouble();
        }
    }

private:
    bool in(int i) const { return i >= 0 && i < n_; }
    static Value value(sqlite3_value* v)
    {
        if (sqlite3_value_type(v) == SQLITE_FLOAT)
            return Value(sqlite3_value_double(v));
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return Value(QString::fromUtf8(p, sqlite3_value_bytes(v)));
    }
    sqlite3_stmt* s_;
    int n_;
};

class SqliteConnection final : public ConnectionImpl {
public:
    explicit SqliteConnection(sqlite3* h) : h_(h) {}
    ~SqliteConnection() override
    {
        for (sqlite3_stmt* s : std::as_const(cache_))
            sqlite3_finalize(s);
        sqlite3_close_v2(h_);
    }

    Provider provider() const override { return Provider::SQLite; }

    // A closing connection gathers no planner statistics: the bounded PRAGMA optimize that SQLite
    // advises samples a few hundred rows of an index, and on a large dossier those estimates
    // made windows slower than on a file without any (the barometer three times, after a VAT
    // return). The statements are written for a file without statistics; whatever statistics
    // the file holds stay as they are.

    qint64 execute(const QString& sql, const Params& params) override
    {
        Prepared st(this, sql);
        bind(st.s, params);
        int rc;
        while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            throw writeError(rc, sql, params, false);
        return sqlite3_changes64(h_);
    }

    void executeScript(const QString& sql) override
    {
        char* msg = nullptr;
        const QByteArray u = jetRewrite(sql).toUtf8();
        const int rc = sqlite3_exec(h_, u.constData(), nullptr, nullptr, &msg);
        if (msg)
            sqlite3_free(msg);
        if (rc != SQLITE_OK)
            throw sqliteError(h_, rc);
    }

    void query(const QString& sql, const Params& params, RecordsetData& out) override
    {
        read(sql, params, out, [&](std::vector<Value>& v) { out.rows.emplace_back().v = std::move(v); });
        // Expressions carry no declared type: take it from the first value.
        for (int i = 0; i < out.fields.size(); ++i) {
            if (out.fields[i].type != FieldType::Unknown)
                continue;
            for (const Row& r : out.rows) {
                const Value::Type t = r.v[i].type();
                if (t == Value::Type::Null)
                    continue;
                out.fields[i].type = t == Value::Type::Int ? FieldType::Long
                    : t == Value::Type::Double             ? FieldType::Double
                                                           : FieldType::Text;
                break;
            }
        }
    }

    void read(const QString& sql, const Params& params, RecordsetData& out,
              const std::function<void(std::vector<Value>&)>& each) override
    {
        Prepared st(this, sql);
        bind(st.s, params);
        const int n = sqlite3_column_count(st.s);
        out.fields.resize(n);
        out.origins.assign(n, {});
        std::vector<Cat> cats(n);
        for (int i = 0; i < n; ++i) {
            FieldDef& f = out.fields[i];
            f.name = QString::fromUtf8(sqlite3_column_name(st.s, i));
            typeOfDecl(sqlite3_column_decltype(st.s, i), f.type, f.size, cats[i]);
            if (const char* t = sqlite3_column_table_name(st.s, i)) {
                ColumnOrigin& o = out.origins[i];
                o.table = QString::fromUtf8(t);
                o.tableSql = quoteIdent(o.table, true);
                const char* schema = sqlite3_column_database_name(st.s, i);
                if (schema && qstrcmp(schema, "main") != 0)
                    o.tableSql = quoteIdent(QString::fromUtf8(schema), true) + QLatin1Char('.') + o.tableSql;
                if (const char* c = sqlite3_column_origin_name(st.s, i))
                    o.columnSql = quoteIdent(QString::fromUtf8(c), true);
            }
        }
        std::vector<Value> values;
        int rc;
        while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
            values.resize(size_t(n));       // the callback may have taken the last row's
            for (int i = 0; i < n; ++i)
                values[i] = column(st.s, i, cats[i]);
            each(values);
        }
        if (rc != SQLITE_DONE) {
            out.rows.clear();
            throw writeError(rc, sql, params, sqlite3_stmt_readonly(st.s) != 0);
        }
    }

    void readNumbers(const QString& sql, const Params& params, const std::function<void(const NumberRow&)>& row) override
    {
        Prepared st(this, sql);
        bind(st.s, params);
        const StatementNumbers numbers(st.s);
        int rc;
        while ((rc = sqlite3_step(st.s)) == SQLITE_ROW)
            row(numbers);
        if (rc != SQLITE_DONE)
            throw sqliteError(h_, rc, sqlite3_stmt_readonly(st.s) != 0);
    }

    qint64 lastInsertId() override { return sqlite3_last_insert_rowid(h_); }

    Value insertReturningKey(const QString& sql, const Params& params, const QString& keySql) override
    {
        RecordsetData d;
        query(sql + QStringLiteral(" RETURNING ") + keySql, params, d);
        return d.rows.empty() ? Value::null() : d.rows.front().v.front();
    }

    QString quoteIdent(const QString& name, bool) const override
    {
        QString q = name;
        q.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + q + QLatin1Char('"');
    }

private:
    // A relation refused the statement: which row it named that is gone, or which rows name the
    // row it would delete, found on the statement's own connection (its transaction goes on).
    Error writeError(int rc, const QString& sql, const Params& params, bool readOnly)
    {
        if (sqlite3_extended_errcode(h_) != SQLITE_CONSTRAINT_FOREIGNKEY)
            return sqliteError(h_, rc, readOnly);
        const QString source = QStringLiteral("SQLite %1").arg(SQLITE_CONSTRAINT_FOREIGNKEY);
        try {
            if (startsWithVerb(sql, "DELETE")) {
                const QString naming = namingTable(sql, params);
                return referenceRefusal(sql, {}, naming, naming.isEmpty() ? source : source + QLatin1Char(' ') + naming);
            }
            QString where;
            const QString parent = missingParent(sql, params, &where);
            return referenceRefusal(sql, parent, {}, source + where);
        } catch (const Error&) {
            return referenceRefusal(sql, {}, {}, source);
        }
    }

    // Rows of a plain statement, read apart from the statement cache.
    QVector<QStringList> rowsOf(const char* sql, const Params& args)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(h_, sql, -1, &s, nullptr) != SQLITE_OK)
            return {};
        bind(s, args);
        QVector<QStringList> out;
        while (sqlite3_step(s) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(s); ++i)
                row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
            out << row;
        }
        sqlite3_finalize(s);
        return out;
    }

    bool exists(const QString& table, const QString& column, const Value& v)
    {
        const QByteArray q = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                                 .arg(quoteIdent(table, true), quoteIdent(column, true)).toUtf8();
        return !rowsOf(q.constData(), {v}).isEmpty();
    }

    // `where` gets the column and value, for the error's source.
    QString missingParent(const QString& sql, const Params& params, QString* where)
    {
        const SetColumns set = columnsSetBy(sql, params);
        if (set.table.isEmpty())
            return {};
        for (const QStringList& fk : rowsOf("SELECT \"table\", \"from\", \"to\" FROM pragma_foreign_key_list(?)", {set.table})) {
            for (const auto& [column, value] : set.columns)
                if (column.compare(fk[1], Qt::CaseInsensitive) == 0 && !value.isNullOrEmpty() && !exists(fk[0], fk[2], value)) {
                    *where = QStringLiteral(" %1.%2=%3").arg(set.table, fk[1], value.toString());
                    return fk[0];
                }
        }
        return {};
    }

    // DELETE FROM t [WHERE ...]: the first table whose rows name a row the statement would
    // remove (a relation that takes its rows along stops nothing itself).
    QString namingTable(const QString& sql, const Params& params)
    {
        static const QRegularExpression head(
            QStringLiteral("^\\s*DELETE\\s+FROM\\s+\"?(\\w+)\"?(?:\\s+WHERE\\s+(.*?))?\\s*;?\\s*$"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = head.match(sql);
        if (!m.hasMatch())
            return {};
        const QString table = m.captured(1), where = m.captured(2);
        for (const QStringList& fk : rowsOf("SELECT m.name, f.\"from\", f.\"to\" FROM sqlite_master m, pragma_foreign_key_list(m.name) f "
                                            "WHERE m.type = 'table' AND f.\"table\" = ? COLLATE NOCASE AND f.on_delete NOT IN "
                                            "('CASCADE', 'SET NULL', 'SET DEFAULT') ORDER BY m.name",
                                            {table})) {
            const QByteArray named = QStringLiteral("SELECT 1 FROM %1 WHERE %2 IN (SELECT %3 FROM %4%5) LIMIT 1")
                                         .arg(quoteIdent(fk[0], true), quoteIdent(fk[1], true), quoteIdent(fk[2], true),
                                              quoteIdent(table, true), where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where)
                                         .toUtf8();
            if (!rowsOf(named.constData(), params).isEmpty())
                return fk[0];
        }
        return {};
    }

    struct Prepared {
        Prepared(SqliteConnection* c, const QString& sql) : c_(c), key_(sql)
        {
            auto it = c->cache_.find(sql);
            if (it != c->cache_.end()) {
                s = it.value();
                c->cache_.erase(it);    // taken out while in use, so a nested call prepares its own
                return;
            }
            const QByteArray u = jetRewrite(sql).toUtf8();
            const char* tail = nullptr;
            const int rc = sqlite3_prepare_v2(c->h_, u.constData(), int(u.size()), &s, &tail);
            if (rc != SQLITE_OK)
                throw sqliteError(c->h_, rc);
            if (!s)
                throw Error(err::Generic, QStringLiteral("The statement is empty."), QStringLiteral("SQLite"));
            if (tail && !onlySeparators(tail)) {
                sqlite3_finalize(s);
                s = nullptr;
                throw Error(err::Generic, QStringLiteral("Only one statement may be run at a time: %1").arg(sql),
                            QStringLiteral("SQLite"));
            }
        }
        ~Prepared()
        {
            if (!s)
                return;
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
            if (c_->cache_.size() >= 64) {
                for (sqlite3_stmt* x : std::as_const(c_->cache_))
                    sqlite3_finalize(x);
                c_->cache_.clear();
            }
            if (c_->cache_.contains(key_))
                sqlite3_finalize(s);
            else
                c_->cache_.insert(key_, s);
        }
        static bool onlySeparators(const char* p)
        {
            while (*p) {
                if (*p == ';' || *p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') {
                    ++p;
                } else if (p[0] == '-' && p[1] == '-') {
                    while (*p && *p != '\n')
                        ++p;
                } else if (p[0] == '/' && p[1] == '*') {
                    p += 2;
                    while (*p && !(p[0] == '*' && p[1] == '/'))
                        ++p;
                    if (*p)
                        p += 2;
                } else {
                    return false;
                }
            }
            return true;
        }
        SqliteConnection* c_;
        QString key_;
        sqlite3_stmt* s = nullptr;
    };

    void bind(sqlite3_stmt* s, const Params& params)
    {
        const int n = sqlite3_bind_parameter_count(s);
        if (n != params.size())
            throw Error(err::Generic,
                        QStringLiteral("The statement has %1 parameters, %2 were given.").arg(n).arg(params.size()),
                        QStringLiteral("SQLite"));
        for (int i = 0; i < n; ++i) {
            const Value& v = params[i];
            int rc = SQLITE_OK;
            switch (v.type()) {
            case Value::Type::Empty:
            case Value::Type::Null: rc = sqlite3_bind_null(s, i + 1); break;
            case Value::Type::Int: rc = sqlite3_bind_int64(s, i + 1, v.toLong()); break;
            case Value::Type::Double: rc = sqlite3_bind_double(s, i + 1, v.toDouble()); break;
            case Value::Type::Bool: rc = sqlite3_bind_int(s, i + 1, v.toBool() ? -1 : 0); break;
            case Value::Type::Text:
            case Value::Type::Date:
            case Value::Type::DateTime: {
                const QByteArray u = v.toString().toUtf8();
                rc = sqlite3_bind_text(s, i + 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
                break;
            }
            }
            if (rc != SQLITE_OK)
                throw sqliteError(h_, rc);
        }
    }

    static Value column(sqlite3_stmt* s, int i, Cat cat)
    {
        switch (sqlite3_column_type(s, i)) {
        case SQLITE_INTEGER: {
            const qint64 x = sqlite3_column_int64(s, i);
            if (cat == Cat::Bool)
                return Value(x != 0);
            if (cat == Cat::Double)
                return Value(double(x));
            return Value(x);
        }
        case SQLITE_FLOAT: {
            const double x = sqlite3_column_double(s, i);
            if (cat == Cat::Bool)
                return Value(x != 0);
            return Value(x);
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const char* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
            const int len = sqlite3_column_bytes(s, i);
            QString t = QString::fromUtf8(p, len);
            if (cat == Cat::Date)
                return detail::dateValueFromText(t);
            return Value(t);
        }
        default: return Value::null();
        }
    }

    sqlite3* h_;
    QHash<QString, sqlite3_stmt*> cache_;
};

// Where a side file (a connection with "Side File=True") is opened: its folder, opened once
// (links in the folder's path are followed, as in any path), and its name there. SQLite gets the
// folder's path without links, so its own refusal of links meets only one at the name itself.
struct SideFile {
    int dir = -1;
    QByteArray folder, name;
    QString shown;
    struct stat judged {};                    // what stood at the name; st_ino 0: nothing
    SideFile() = default;
    SideFile(const SideFile&) = delete;
    SideFile& operator=(const SideFile&) = delete;
    ~SideFile()
    {
        if (dir >= 0)
            ::close(dir);
    }
    QByteArray path() const { return folder + '/' + name; }
};

Error linkAtTheName(const QString& shown)
{
    return Error(err::ConnectionFailed, QStringLiteral("%1 is een koppeling; een hulpdatabank wordt niet geopend langs een koppeling "
                                                       "op haar eigen naam (wel in een map die een koppeling is)")
                                            .arg(shown));
}

// What stands at a side file's name is opened only as a plain file of one name.
void judgeKind(const struct stat& st, const QString& shown)
{
    if (S_ISLNK(st.st_mode))
        throw linkAtTheName(shown);
    if (!S_ISREG(st.st_mode))
        throw Error(err::ConnectionFailed, QStringLiteral("%1 is geen gewoon bestand; het wordt niet als databank geopend").arg(shown));
    if (st.st_nlink > 1)
        throw Error(err::ConnectionFailed,
                    QStringLiteral("%1 heeft meer dan één naam (een harde koppeling); het wordt niet als hulpdatabank geopend").arg(shown));
}

// Nothing at all at the name is also good: made anew without following anything.
struct stat judgeEntry(int dir, const QByteArray& name, const QString& shown)
{
    struct stat st {};
    if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        judgeKind(st, shown);
    else
        st.st_ino = 0;
    return st;
}

// The side file and the names SQLite writes beside it (its journal, write-ahead log and shared
// memory): each a plain file of one name where it stands, or nothing.
void judgeSideFile(const QString& path, SideFile& s)
{
    const QFileInfo fi(path);
    s.shown = QDir::toNativeSeparators(fi.absoluteFilePath());
    s.name = QFile::encodeName(fi.fileName());
    char real[PATH_MAX];
    if (!::realpath(QFile::encodeName(fi.absolutePath()).constData(), real))
        return;                               // SQLite names the missing folder
    s.folder = real;
    s.dir = ::open(real, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (s.dir < 0)
        return;
    s.judged = judgeEntry(s.dir, s.name, s.shown);
    for (const char* beside : {"-journal", "-wal", "-shm"})
        judgeEntry(s.dir, s.name + beside, s.shown + QLatin1String(beside));
}

// The unix VFS's file object (os_unix.c, struct unixFile) begins with these members, the
// descriptor fourth; its layout has stayed so since that VFS took its present form.
struct UnixFileHead {
    const sqlite3_io_methods* methods;
    sqlite3_vfs* vfs;
    void* inode;
    int fd;
};

// The descriptor of the database file SQLite holds open for `h`; -1 when not known.
int heldDescriptor(sqlite3* h)
{
    sqlite3_vfs* vfs = nullptr;
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(h, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK || !vfs || !vfs->zName
        || qstrncmp(vfs->zName, "unix", 4) != 0)
        return -1;
    if (sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
        return -1;
    return reinterpret_cast<const UnixFileHead*>(f)->fd;
}

// What SQLite opened is judged, not only the name before it: the file judged at the name (or,
// where nothing stood, a file just made), still a plain file of one name that stands there. A
// file swapped in between (a hard link to another database) is refused before anything reads or
// writes it. Each count of names is looked at more than once: one read while a name is being
// taken away already counts one name less.
void judgeOpened(sqlite3* h, const SideFile& s)
{
    const int fd = heldDescriptor(h);
    struct stat held {}, named {};
    if (s.dir < 0 || fd < 0 || ::fstat(fd, &held) != 0)
        throw Error(err::ConnectionFailed, QStringLiteral("Van %1 kan niet nagegaan worden welk bestand geopend werd; het wordt niet "
                                                          "als hulpdatabank geopend").arg(s.shown));
    judgeKind(held, s.shown);
    const bool asJudged = s.judged.st_ino != 0 ? held.st_dev == s.judged.st_dev && held.st_ino == s.judged.st_ino : held.st_size == 0;
    if (!asJudged || ::fstatat(s.dir, s.name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 || named.st_dev != held.st_dev
        || named.st_ino != held.st_ino)
        throw Error(err::ConnectionFailed,
                    QStringLiteral("%1 werd vervangen terwijl het geopend werd; het wordt niet als hulpdatabank geopend").arg(s.shown));
    judgeKind(named, s.shown);
}

// A side file runs nothing of its own and is no other kind of database: SQL of its schema is
// not trusted, and views or triggers (the program makes none there) or a table named by
// "Refuse Table" refuse it, named.
void judgeSideSchema(sqlite3* h, const QString& path, const QString& refuseTable)
{
    sqlite3_exec(h, "PRAGMA trusted_schema=OFF", nullptr, nullptr, nullptr);
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    QStringList found;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT type, name FROM sqlite_master WHERE type IN ('view', 'trigger') ORDER BY type, name", -1, &st,
                           nullptr)
        != SQLITE_OK) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_finalize(st);
        throw Error(err::ConnectionFailed, QStringLiteral("%1 is geen leesbare databank: %2").arg(shown, msg));
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        found << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + QLatin1Char(' ')
                + ShownText(name, 60);
    }
    sqlite3_finalize(st);
    if (!found.isEmpty())
        throw Error(err::ConnectionFailed, QStringLiteral("%1 bevat wat Velora er niet in maakt (%2); het wordt niet geopend")
                                               .arg(shown, found.mid(0, 5).join(QStringLiteral(", "))));
    if (!refuseTable.isEmpty()) {
        sqlite3_stmt* t = nullptr;
        sqlite3_prepare_v2(h, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", -1, &t, nullptr);
        const QByteArray n = refuseTable.toUtf8();
        sqlite3_bind_text(t, 1, n.constData(), n.size(), SQLITE_TRANSIENT);
        const bool holds = t && sqlite3_step(t) == SQLITE_ROW;
        sqlite3_finalize(t);
        if (holds)
            throw Error(err::ConnectionFailed, QStringLiteral("%1 is de databank van een dossier, geen hulpdatabank; het wordt niet geopend")
                                                   .arg(shown));
    }
}

} // namespace

std::unique_ptr<ConnectionImpl> openSqlite(const ConnectionString& cs, const QString&)
{
    QString path = cs.value(QStringLiteral("DATA SOURCE"));
    if (path.isEmpty())
        throw Error(err::ConnectionFailed, QStringLiteral("No Data Source in the connection string."),
                    QStringLiteral("SQLite"));
    const QString mode = cs.value(QStringLiteral("MODE"));
    // A connection serves one thread at a time (its statement cache takes no lock either): no
    // mutex around every call.
    int flags = SQLITE_OPEN_NOMUTEX;
    if (mode.compare(QLatin1String("Read"), Qt::CaseInsensitive) == 0)
        flags |= SQLITE_OPEN_READONLY;
    else
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const bool side = cs.value(QStringLiteral("SIDE FILE")).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    SideFile sideFile;
    QByteArray u = path.toUtf8();
    if (side) {
        judgeSideFile(path, sideFile);
        if (sideFile.dir >= 0)
            u = sideFile.path();
        flags |= SQLITE_OPEN_NOFOLLOW;
    }
    sqlite3* h = nullptr;
    const int rc = sqlite3_open_v2(u.constData(), &h, flags, nullptr);
    if (rc != SQLITE_OK) {
        const bool link = h && sqlite3_extended_errcode(h) == SQLITE_CANTOPEN_SYMLINK;
        const QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(h);
        if (link)
            throw linkAtTheName(sideFile.shown);
        throw Error(err::ConnectionFailed, QStringLiteral("%1: %2").arg(msg, path), QStringLiteral("SQLite %1").arg(rc));
    }
    sqlite3_extended_result_codes(h, 1);
    auto c = std::make_unique<SqliteConnection>(h);
    if (side)
        judgeOpened(h, sideFile);
    // A second window or process waits for a lock; the rollback journal is safe on network shares.
    sqlite3_busy_timeout(h, 10000);
    if (side)
        judgeSideSchema(h, path, cs.value(QStringLiteral("REFUSE TABLE")));
    c->executeScript(QStringLiteral("PRAGMA foreign_keys=ON; PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"));
    registerJetFunctions(h);
    return c;
}

} // namespace db
