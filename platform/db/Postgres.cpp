// The PostgreSQL provider: server dossiers through libpq.
#include "platform/db/RecordsetData.h"
#include "platform/db/ServerCertificate.h"
#include "platform/db/References.h"
#include "platform/db/ValueParse.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <charconv>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <libpq-fe.h>
#include <cerrno>
#include <poll.h>

namespace db {

namespace {

// Type OIDs of the built-in types (pg_type.h); everything else (citext, ...) reads as text.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
              kNumeric = 1700, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184, kVarchar = 1043, kBpchar = 1042;

// The server writes numbers with a decimal point; strtod would read them the desktop's way.
double serverDouble(const char* p, int len)
{
    double d = 0;
    const char* b = p;
    if (len > 0 && *b == '+')
        ++b;
    const auto r = std::from_chars(b, p + len, d);
    return r.ec == std::errc() ? d : 0.0;
}

struct ResultPtr {
    PGresult* r = nullptr;
    explicit ResultPtr(PGresult* x) : r(x) {}
    ~ResultPtr() { if (r) PQclear(r); }
    ResultPtr(const ResultPtr&) = delete;
    ResultPtr& operator=(const ResultPtr&) = delete;
};

// '?' placeholders become $1, $2, ... outside quotes, identifiers and comments.
QByteArray convertPlaceholders(const QString& sql, int& count)
{
    QString out;
    out.reserve(sql.size() + 16);
    count = 0;
    const int n = sql.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            out += c;
            for (++i; i < n; ++i) {
                out += sql[i];
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) {
                        out += sql[++i];
                        continue;
                    }
                    break;
                }
            }
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                out += sql[i++];
            if (i < n)
                out += sql[i];
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            out += QLatin1String("/*");
            i += 2;
            while (i < n && !(sql[i] == QLatin1Char('*') && i + 1 < n && sql[i + 1] == QLatin1Char('/')))
                out += sql[i++];
            if (i < n) {
                out += QLatin1String("*/");
                ++i;
            }
        } else if (c == QLatin1Char('$') && (i == 0 || !(sql[i - 1].isLetterOrNumber() || sql[i - 1] == QLatin1Char('_')))) {
            // Dollar quoting: $tag$ ... $tag$
            int j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')) && !sql[j].isDigit())
                ++j;
            if (j < n && sql[j] == QLatin1Char('$')) {
                const QString tag = sql.mid(i, j - i + 1);
                const int end = sql.indexOf(tag, j + 1);
                const int stop = end < 0 ? n : end + int(tag.size());
                out += QStringView(sql).mid(i, stop - i);
                i = stop - 1;
            } else {
                out += c;
            }
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('$');
            out += QString::number(++count);
        } else {
            out += c;
        }
    }
    return out.toUtf8();
}

bool startsWithWord(const QString& sql, const char* word)
{
    const QString t = sql.trimmed();
    return t.startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

// A table as a result's columns name it: its quoted name and its columns by number.
struct TableInfo {
    QString name;
    QString sql;
    QHash<int, QString> columns;    // attnum -> name
};

// What the catalogue of one database tells the connections of this process: kept once for all
// of them, so that a new connection asks nothing of it again. A statement that changes the
// schema on any of them drops it; a column or a constraint name it does not know is looked up.
struct Catalogue {
    std::mutex m;
    QHash<Oid, TableInfo> tables;
    QSet<QString> lengthChecks;     // the CHECK constraints that limit a text's length
    QHash<QString, QString> foreignKeys;    // a relation's name -> the table of the rows it names
    bool checksRead = false;
};

std::shared_ptr<Catalogue> catalogueOf(PGconn* c)
{
    static std::mutex m;
    static std::map<QByteArray, std::shared_ptr<Catalogue>> all;
    const QByteArray key = QByteArray(PQhost(c)) + '\n' + PQport(c) + '\n' + PQdb(c);
    std::lock_guard<std::mutex> lock(m);
    std::shared_ptr<Catalogue>& cat = all[key];
    if (!cat)
        cat = std::make_shared<Catalogue>();
    return cat;
}

class PgConnection final : public ConnectionImpl {
public:
    explicit PgConnection(PGconn* c) : c_(c), cat_(catalogueOf(c)) {}
    ~PgConnection() override { PQfinish(c_); }

    Provider provider() const override { return Provider::PostgreSQL; }

    qint64 execute(const QString& sql, const Params& params) override
    {
        noteSessionState(sql);
        // Inside a transaction a failed statement leaves no way to ask the catalogue which
        // CHECK it broke: the length checks are read before one begins, once.
        if (transDepth == 0 && startsWithWord(sql, "BEGIN"))
            readLengthChecks(false);
        ResultPtr r(run(sql, params));
        if (isDdl(sql))
            ddlChanged();
        const char* t = PQcmdTuples(r.r);
        return (t && *t) ? QByteArray(t).toLongLong() : 0;
    }

    void executeScript(const QString& sql) override
    {
        noteSessionState(sql);
        settle();
        const QByteArray u = sql.toUtf8();
        ResultPtr r(PQexec(c_, u.constData()));
        check(r.r, sql);
        if (tracking_)
            ddlChanged();
    }

    void query(const QString& sql, const Params& params, RecordsetData& out) override
    {
        noteSessionState(sql);
        ResultPtr r(run(sql, params));
        fill(r.r, out);
    }

    // Row by row (libpq's single-row mode): the result is never held whole.
    void read(const QString& sql, const Params& params, RecordsetData& head,
              const std::function<void(std::vector<Value>&)>& each) override
    {
        noteSessionState(sql);
        settle();
        const Bound b = bind(sql, params);
        if (!PQsendQueryParams(c_, b.text.constData(), int(b.values.size()), b.types.data(), b.values.data(), nullptr,
                               nullptr, 0))
            throw Error(err::ConnectionFailed, QString::fromUtf8(PQerrorMessage(c_)).trimmed(), QStringLiteral("PostgreSQL"));
        PQsetSingleRowMode(c_);
        Stream s;
        stream_ = &s;
        try {
            std::vector<Oid> types;
            bool described = false;
            std::vector<Value> values;
            while (PGresult* got = next(s)) {
                ResultPtr r(got);
                const ExecStatusType st = PQresultStatus(r.r);
                if (st != PGRES_SINGLE_TUPLE && st != PGRES_TUPLES_OK) {
                    settle();
                    check(r.r, sql);
                    continue;
                }
                if (!described) {
                    types = fields(r.r, head, false);
                    described = true;
                }
                for (int k = 0; k < PQntuples(r.r); ++k) {
                    rowValues(r.r, k, types, values);
                    each(values);
                }
            }
        } catch (...) {
            // The rest of the result is read and dropped, so that the connection serves again.
            if (stream_ == &s)
                settle();
            throw;
        }
    }

    qint64 lastInsertId() override
    {
        const bool sp = transDepth > 0;
        if (sp)
            execute(QStringLiteral("SAVEPOINT velora_lastval"), {});
        try {
            RecordsetData d;
            query(QStringLiteral("SELECT lastval()"), {}, d);
            if (sp)
                execute(QStringLiteral("RELEASE SAVEPOINT velora_lastval"), {});
            return d.rows.empty() ? 0 : d.rows.front().v.front().toLong();
        } catch (const Error&) {
            if (sp) {
                execute(QStringLiteral("ROLLBACK TO SAVEPOINT velora_lastval"), {});
                execute(QStringLiteral("RELEASE SAVEPOINT velora_lastval"), {});
            }
            return 0;
        }
    }

    Value insertReturningKey(const QString& sql, const Params& params, const QString& keySql) override
    {
        RecordsetData d;
        query(sql + QStringLiteral(" RETURNING ") + keySql, params, d);
        return d.rows.empty() ? Value::null() : d.rows.front().v.front();
    }

    QString quoteIdent(const QString& name, bool exact) const override
    {
        if (!exact)
            return name;    // folded to lower case by the server, as the schema's own names are
        QString q = name;
        q.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + q + QLatin1Char('"');
    }

    bool reusable() const override
    {
        return !sessionState_ && transDepth == 0 && PQstatus(c_) == CONNECTION_OK
            && PQtransactionStatus(c_) == PQTRANS_IDLE;
    }

    bool stillUp() override
    {
        if (PQstatus(c_) != CONNECTION_OK || PQtransactionStatus(c_) != PQTRANS_IDLE)
            return false;
        // An idle session is sent nothing: anything waiting on its socket is the server's
        // goodbye (a restart, a dropped database, a terminated session) or its closing.
        pollfd p{PQsocket(c_), POLLIN, 0};
        return p.fd >= 0 && poll(&p, 1, 0) == 0;
    }

    // The open's own settings are the session's start; what comes after may outlive a reuse.
    void startTracking() { tracking_ = true; }

    // The length checks of the database, unless this process read them since the schema last
    // changed (`again`: read them anyway).
    void readLengthChecks(bool again)
    {
        {
            std::lock_guard<std::mutex> lock(cat_->m);
            if (cat_->checksRead && !again)
                return;
        }
        settle();
        // The relations too: a failed statement's transaction cannot ask which table one names.
        ResultPtr r(PQexec(c_, "SELECT conname, contype, confrelid::regclass::text FROM pg_constraint WHERE "
                               "(contype = 'c' AND pg_get_constraintdef(oid) ILIKE '%length(%') OR contype = 'f'"));
        if (PQresultStatus(r.r) != PGRES_TUPLES_OK)
            return;
        QSet<QString> names;
        QHash<QString, QString> keys;
        for (int i = 0; i < PQntuples(r.r); ++i) {
            const QString name = QString::fromUtf8(PQgetvalue(r.r, i, 0));
            if (*PQgetvalue(r.r, i, 1) == 'f')
                keys.insert(name, QString::fromUtf8(PQgetvalue(r.r, i, 2)).section(QLatin1Char('.'), -1));
            else
                names.insert(name);
        }
        std::lock_guard<std::mutex> lock(cat_->m);
        cat_->lengthChecks = std::move(names);
        cat_->foreignKeys = std::move(keys);
        cat_->checksRead = true;
    }

private:
    void noteSessionState(const QString& sql)
    {
        if (!tracking_ || sessionState_)
            return;
        // Conservative: a word that may leave something in the session keeps it from reuse, and
        // so does a SET of its own (not one local to a transaction). TEMP is a word of its own:
        // a table such as Template_Dagontvangsten leaves nothing behind, nor does a lock that
        // ends with the transaction.
        static const QRegularExpression marks(
            QStringLiteral("\\bTEMP(?:ORARY)?\\b|pg_temp|advisory(?!_xact_)|\\bLISTEN\\b|\\bPREPARE\\b|set_config"
                           "|\\bWITH\\s+HOLD\\b|\\bSESSION\\s+AUTHORIZATION\\b|\\bSET\\s+ROLE\\b"
                           "|(?:^|;)\\s*SET\\s+(?!LOCAL\\b|TRANSACTION\\b)"),
            QRegularExpression::CaseInsensitiveOption);
        if (marks.match(sql).hasMatch())
            sessionState_ = true;
    }

    static bool isDdl(const QString& sql)
    {
        return startsWithWord(sql, "CREATE") || startsWithWord(sql, "ALTER") || startsWithWord(sql, "DROP");
    }

    void ddlChanged()
    {
        std::lock_guard<std::mutex> lock(cat_->m);
        cat_->tables.clear();
        cat_->checksRead = false;
    }

    // A statement's text and its parameters as libpq takes them.
    struct Bound {
        QByteArray text;
        std::vector<QByteArray> buf;
        std::vector<const char*> values;
        std::vector<Oid> types;
    };

    PGresult* run(const QString& sql, const Params& params)
    {
        settle();
        const Bound b = bind(sql, params);
        committing_ = transDepth == 1 && startsWithWord(sql, "COMMIT");
        PGresult* r = PQexecParams(c_, b.text.constData(), int(b.values.size()), b.types.data(), b.values.data(), nullptr,
                                   nullptr, 0);
        try {
            check(r, sql);
        } catch (...) {
            PQclear(r);
            throw;
        }
        return r;
    }

    Bound bind(const QString& sql, const Params& params)
    {
        int count = 0;
        const QByteArray text = convertPlaceholders(sql, count);
        if (count != params.size())
            throw Error(err::Generic,
                        QStringLiteral("The statement has %1 parameters, %2 were given.").arg(count).arg(params.size()),
                        QStringLiteral("PostgreSQL"));
        std::vector<QByteArray> buf(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        std::vector<Oid> types(params.size(), 0);
        for (int i = 0; i < params.size(); ++i) {
            const Value& v = params[i];
            switch (v.type()) {
            case Value::Type::Empty:
            case Value::Type::Null: continue;
            case Value::Type::Text: buf[i] = v.toString().toUtf8(); types[i] = 0; break;
            case Value::Type::Int: {
                const qint64 x = v.toLong();
                buf[i] = QByteArray::number(x);
                types[i] = (x >= INT32_MIN && x <= INT32_MAX) ? kInt4 : kInt8;
                break;
            }
            case Value::Type::Double: buf[i] = QByteArray::number(v.toDouble(), 'g', 17); types[i] = kFloat8; break;
            case Value::Type::Bool: buf[i] = v.toBool() ? "1" : "0"; types[i] = kInt4; break;
            case Value::Type::Date: buf[i] = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toLatin1(); types[i] = kDate; break;
            case Value::Type::DateTime:
                buf[i] = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
                types[i] = kTimestamp;
                break;
            }
            values[i] = buf[i].constData();
        }
        return Bound{text, std::move(buf), std::move(values), std::move(types)};
    }

    void check(PGresult* r, const QString& sql)
    {
        const ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY)
            return;
        if (PQstatus(c_) == CONNECTION_BAD) {
            // The session is gone, and an open transaction with it; only a COMMIT whose answer
            // never came may have been carried out. The states say which.
            QString msg = r ? QString::fromUtf8(PQresultErrorMessage(r)).trimmed() : QString();
            if (msg.isEmpty())
                msg = QString::fromUtf8(PQerrorMessage(c_)).trimmed();
            const char* state = committing_ ? kLostInCommit : transDepth > 0 ? kLostInTransaction : "08000";
            throw Error(err::ConnectionFailed, msg, QStringLiteral("PostgreSQL %1").arg(QLatin1String(state)));
        }
        if (!r)
            throw Error(err::ConnectionFailed, QString::fromUtf8(PQerrorMessage(c_)).trimmed(),
                        QStringLiteral("PostgreSQL"));
        const QString state = QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
        QString msg = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
        if (msg.isEmpty())
            msg = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        const QString detail = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_DETAIL));
        if (!detail.isEmpty())
            msg += QLatin1Char(' ') + detail;
        int number = err::Generic;
        bool ok = false;
        const int numeric = state.toInt(&ok);
        if (ok)
            number = numeric;
        if (state == QLatin1String("23503")) {
            // The relation's own table: the rows that name the row a delete would remove, or
            // the table of a save's row.
            const QString name = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_CONSTRAINT_NAME));
            const QString naming = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_TABLE_NAME));
            // A relation made since the catalogue was read: read again now, or, inside a
            // transaction that can ask nothing more, before the next one begins.
            if (!knownRelation(name)) {
                if (transDepth == 0) {
                    readLengthChecks(true);
                } else {
                    std::lock_guard<std::mutex> lock(cat_->m);
                    cat_->checksRead = false;
                }
            }
            throw referenceRefusal(sql, namedBy(name), naming, QStringLiteral("PostgreSQL %1 %2").arg(state, name));
        }
        if (state.startsWith(QLatin1String("23"))) {
            number = err::Constraint;
            if (state == QLatin1String("23514")) {
                const QString name = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_CONSTRAINT_NAME));
                // The schema may have come from another session: look again when we can.
                if (transDepth == 0 && !isLengthCheck(name))
                    readLengthChecks(true);
                if (isLengthCheck(name) || name.contains(QLatin1String("_len"), Qt::CaseInsensitive)
                    || name.contains(QLatin1String("len_"), Qt::CaseInsensitive))
                    number = err::TextTooLong;
            }
        } else if (state.startsWith(QLatin1String("08"))) {
            number = err::ConnectionFailed;
        }
        throw Error(number, msg, QStringLiteral("PostgreSQL %1").arg(state));
    }

    bool knownRelation(const QString& name)
    {
        std::lock_guard<std::mutex> lock(cat_->m);
        return cat_->foreignKeys.contains(name);
    }

    QString namedBy(const QString& relation)
    {
        std::lock_guard<std::mutex> lock(cat_->m);
        return cat_->foreignKeys.value(relation);
    }

    bool isLengthCheck(const QString& name)
    {
        std::lock_guard<std::mutex> lock(cat_->m);
        return cat_->lengthChecks.contains(name);
    }

    // The tables of `oids` with their columns, each read once for the process; a table in
    // `again` is read anew (a column another session added since). All in one statement.
    QHash<Oid, TableInfo> tablesOf(const QSet<Oid>& oids, const QSet<Oid>& again = {})
    {
        QHash<Oid, TableInfo> out;
        QStringList missing;
        {
            std::lock_guard<std::mutex> lock(cat_->m);
            for (const Oid t : oids) {
                const auto it = cat_->tables.constFind(t);
                if (it != cat_->tables.constEnd() && !again.contains(t))
                    out.insert(t, it.value());
                else
                    missing << QString::number(t);
            }
        }
        if (missing.isEmpty())
            return out;
        settle();
        const QByteArray list = '{' + missing.join(QLatin1Char(',')).toLatin1() + '}';
        const char* v[1] = {list.constData()};
        ResultPtr r(PQexecParams(c_,
                                 "SELECT c.oid, n.nspname, c.relname, a.attnum, a.attname FROM pg_class c "
                                 "JOIN pg_namespace n ON n.oid = c.relnamespace LEFT JOIN pg_attribute a ON a.attrelid = c.oid "
                                 "AND a.attnum > 0 AND NOT a.attisdropped WHERE c.oid = ANY($1::oid[])",
                                 1, nullptr, v, nullptr, nullptr, 0));
        if (PQresultStatus(r.r) != PGRES_TUPLES_OK)
            return out;
        QHash<Oid, TableInfo> read;
        for (int i = 0; i < PQntuples(r.r); ++i) {
            const Oid t = Oid(strtoul(PQgetvalue(r.r, i, 0), nullptr, 10));
            TableInfo& info = read[t];
            if (info.sql.isEmpty()) {
                info.name = QString::fromUtf8(PQgetvalue(r.r, i, 2));
                info.sql = quoteIdent(QString::fromUtf8(PQgetvalue(r.r, i, 1)), true) + QLatin1Char('.') + quoteIdent(info.name, true);
            }
            if (!PQgetisnull(r.r, i, 3))
                info.columns.insert(atoi(PQgetvalue(r.r, i, 3)), QString::fromUtf8(PQgetvalue(r.r, i, 4)));
        }
        std::lock_guard<std::mutex> lock(cat_->m);
        for (auto it = read.cbegin(); it != read.cend(); ++it) {
            cat_->tables.insert(it.key(), it.value());
            out.insert(it.key(), it.value());
        }
        return out;
    }

    static Value parseTimestamp(const char* p, int len)
    {
        QString s = QString::fromLatin1(p, len);
        // Drop a zone suffix ("+01", "-05:30"); times are kept as the wall-clock time.
        const int plus = std::max(int(s.lastIndexOf(QLatin1Char('+'))), s.size() > 19 ? int(s.lastIndexOf(QLatin1Char('-'))) : -1);
        if (plus > 18)
            s.truncate(plus);
        return detail::dateValueFromText(s);
    }

    // The fields of a result; with `origins` also the table column each comes from, which
    // takes catalogue look-ups (a stream, which the connection is busy with, needs none).
    std::vector<Oid> fields(PGresult* r, RecordsetData& out, bool origins)
    {
        const int n = PQnfields(r);
        out.fields.resize(n);
        out.origins.assign(n, {});
        std::vector<Oid> types(n);
        for (int i = 0; i < n; ++i) {
            FieldDef& f = out.fields[i];
            f.name = QString::fromUtf8(PQfname(r, i));
            types[i] = PQftype(r, i);
            switch (types[i]) {
            case kBool: f.type = FieldType::Boolean; break;
            case kInt2: f.type = FieldType::Integer; break;
            case kInt4:
            case kInt8:
            case kOid: f.type = FieldType::Long; break;
            case kFloat4:
            case kFloat8: f.type = FieldType::Double; break;
            case kNumeric: f.type = FieldType::Currency; break;
            case kDate:
            case kTimestamp:
            case kTimestampTz: f.type = FieldType::Date; break;
            case kVarchar:
            case kBpchar:
                f.type = FieldType::Text;
                f.size = PQfmod(r, i) > 4 ? PQfmod(r, i) - 4 : 0;
                break;
            default: f.type = FieldType::Text; break;
            }
        }
        if (!origins)
            return types;
        QSet<Oid> oids;
        for (int i = 0; i < n; ++i)
            if (PQftable(r, i) != InvalidOid)
                oids.insert(PQftable(r, i));
        if (oids.isEmpty())
            return types;
        QHash<Oid, TableInfo> tables = tablesOf(oids);
        // A column another session added since this process read the table.
        QSet<Oid> again;
        for (int i = 0; i < n; ++i) {
            const auto it = tables.constFind(PQftable(r, i));
            if (it != tables.constEnd() && !it->columns.contains(PQftablecol(r, i)))
                again.insert(it.key());
        }
        if (!again.isEmpty())
            tables = tablesOf(oids, again);
        for (int i = 0; i < n; ++i) {
            const auto it = tables.constFind(PQftable(r, i));
            if (it == tables.constEnd())
                continue;
            const QString col = it->columns.value(PQftablecol(r, i));
            if (!col.isEmpty()) {
                out.origins[i].table = it->name;
                out.origins[i].tableSql = it->sql;
                out.origins[i].columnSql = quoteIdent(col, true);
            }
        }
        return types;
    }

    static void rowValues(PGresult* r, int k, const std::vector<Oid>& types, std::vector<Value>& v)
    {
        const int n = int(types.size());
        v.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            if (PQgetisnull(r, k, i)) {
                v[i] = Value::null();
                continue;
            }
            const char* p = PQgetvalue(r, k, i);
            const int len = PQgetlength(r, k, i);
            switch (types[i]) {
            case kBool: v[i] = Value(p[0] == 't'); break;
            case kInt2:
            case kInt4:
            case kInt8:
            case kOid: v[i] = Value(qint64(strtoll(p, nullptr, 10))); break;
            case kFloat4:
            case kFloat8:
            case kNumeric: v[i] = Value(serverDouble(p, len)); break;
            case kDate: v[i] = detail::dateValueFromText(QString::fromLatin1(p, len)); break;
            case kTimestamp:
            case kTimestampTz: v[i] = parseTimestamp(p, len); break;
            default: v[i] = Value(QString::fromUtf8(p, len)); break;
            }
        }
    }

    void fill(PGresult* r, RecordsetData& out)
    {
        const std::vector<Oid> types = fields(r, out, true);
        const int rows = PQntuples(r);
        out.rows.reserve(out.rows.size() + rows);
        for (int k = 0; k < rows; ++k)
            rowValues(r, k, types, out.rows.emplace_back().v);
    }

    // A forward read's results, row by row off the connection; the ones read ahead of their
    // turn, because another statement had to run meanwhile, wait in `ahead`.
    struct Stream {
        std::deque<PGresult*> ahead;
        bool onWire = true;
        ~Stream()
        {
            for (PGresult* r : ahead)
                PQclear(r);
        }
    };

    // Before anything else goes to the server: the rest of an open read is taken off the
    // connection first (libpq runs one statement at a time), and the read goes on from there.
    void settle()
    {
        if (!stream_)
            return;
        Stream* s = stream_;
        stream_ = nullptr;
        while (PGresult* r = PQgetResult(c_))
            s->ahead.push_back(r);
        s->onWire = false;
    }

    PGresult* next(Stream& s)
    {
        if (!s.ahead.empty()) {
            PGresult* r = s.ahead.front();
            s.ahead.pop_front();
            return r;
        }
        if (!s.onWire)
            return nullptr;
        PGresult* r = PQgetResult(c_);
        if (!r) {
            s.onWire = false;
            stream_ = nullptr;
        }
        return r;
    }

    PGconn* c_;
    bool committing_ = false;           // the statement on the wire ends the transaction
    Stream* stream_ = nullptr;          // the forward read whose rows are still on the connection
    bool tracking_ = false;
    bool sessionState_ = false;
    std::shared_ptr<Catalogue> cat_;
};

void ignoreNotice(void*, const char*) {}

} // namespace

namespace {

// One try at a connection. Its refusal is read by what does not depend on the language libpq or
// the server writes in: the server's SQLSTATE (which libpq puts in its message when asked for
// verbose messages) and whether the server asked for a password.
struct Attempt {
    PGconn* conn = nullptr;             // open; nullptr when refused
    QString text;                       // libpq's words, without the SQLSTATE and the source location
    QString state;                      // the server's SQLSTATE; "" when it said none or was not reached
    bool needsPassword = false;
    // Past the way there and any TLS handshake: the server itself answered.
    bool reachedServer() const { return conn || !state.isEmpty() || needsPassword; }
};

struct OpenParams {
    QList<QByteArray> keys, vals;
    void set(const char* k, const QString& v)
    {
        const int i = keys.indexOf(QByteArray(k));
        if (i >= 0) {
            vals[i] = v.toUtf8();
        } else if (!v.isEmpty()) {
            keys << QByteArray(k);
            vals << v.toUtf8();
        }
    }
};

Attempt attempt(const OpenParams& p, int timeoutSeconds)
{
    std::vector<const char*> k, v;
    for (int i = 0; i < p.keys.size(); ++i) {
        k.push_back(p.keys[i].constData());
        v.push_back(p.vals[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    Attempt a;
    PGconn* c = PQconnectStartParams(k.data(), v.data(), 0);
    if (!c) {
        a.text = QStringLiteral("out of memory");
        return a;
    }
    PQsetErrorVerbosity(c, PQERRORS_VERBOSE);
    // Polled here, so the time-out is this loop's: libpq keeps it only for a blocking open.
    QDeadlineTimer deadline(qint64(timeoutSeconds) * 1000);
    PostgresPollingStatusType st = PQstatus(c) == CONNECTION_BAD ? PGRES_POLLING_FAILED : PGRES_POLLING_WRITING;
    bool timedOut = false;
    while (st == PGRES_POLLING_READING || st == PGRES_POLLING_WRITING) {
        pollfd fd{PQsocket(c), short(st == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        if (fd.fd < 0)
            break;
        const int n = ::poll(&fd, 1, int(std::max<qint64>(deadline.remainingTime(), 0)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            timedOut = n == 0;
            break;
        }
        st = PQconnectPoll(c);
    }
    if (st == PGRES_POLLING_OK && PQstatus(c) == CONNECTION_OK) {
        PQsetErrorVerbosity(c, PQERRORS_DEFAULT);
        a.conn = c;
        return a;
    }
    QString msg = timedOut ? QStringLiteral("geen antwoord van de server binnen %1 seconden").arg(timeoutSeconds)
                           : QString::fromUtf8(PQerrorMessage(c));
    // "FATAL:  28P01: ..." whatever the words around it.
    static const QRegularExpression code(QStringLiteral(":  ([0-9A-Z]{5}): "));
    if (const QRegularExpressionMatch m = code.match(msg); m.hasMatch())
        a.state = m.captured(1);
    msg.replace(code, QStringLiteral(":  "));
    // "LOCATION:  auth_failed, auth.c:334", in French "EMPLACEMENT : auth_failed, auth.c : 334".
    static const QRegularExpression location(QStringLiteral("\\n[^\\n]*:\\s+\\w+, [\\w.\\-]+\\s*:\\s*\\d+(?=\\n|$)"));
    msg.remove(location);
    a.text = msg.trimmed();
    a.needsPassword = PQconnectionNeedsPassword(c);
    PQfinish(c);
    return a;
}

// The TLS mode the connection asks for, as libpq takes it.
QString sslMode(const ConnectionString& cs)
{
    const QString m = cs.value(QStringLiteral("SSLMODE")).trimmed().toLower();
    if (!m.isEmpty())
        return m;
    const QString env = qEnvironmentVariable("PGSSLMODE").trimmed().toLower();
    return env.isEmpty() ? QStringLiteral("prefer") : env;
}

// Why a verifying connection that reached no server was refused, as the TLS layer says it:
// nullptr when the server is not reached over TLS at all (the way there). Nothing of the login
// goes there.
const char* certificateState(const QString& host, const QString& port, const QString& mode, const QString& rootCertificate,
                             int timeout)
{
    switch (JudgeServerCertificate(host, port, rootCertificate, mode == QLatin1String("verify-full"), timeout)) {
    case CertificateVerdict::NoTls: return nullptr;
    case CertificateVerdict::Missing: return kCertificateMissing;
    case CertificateVerdict::OtherHost: return kCertificateOtherHost;
    case CertificateVerdict::Expired: return kCertificateExpired;
    case CertificateVerdict::NotYetValid: return kCertificateNotYetValid;
    case CertificateVerdict::Untrusted:
    case CertificateVerdict::Sound: break;      // what libpq alone refused (a revocation list) is not trusted either
    }
    return kCertificateUntrusted;
}

} // namespace

std::unique_ptr<ConnectionImpl> openPostgres(const ConnectionString& cs, const QString&)
{
    QString host = cs.value(QStringLiteral("DATA SOURCE"));
    QString port = cs.value(QStringLiteral("PORT"));
    const int comma = host.indexOf(QLatin1Char(','));
    if (comma > 0 && port.isEmpty()) {
        port = host.mid(comma + 1).trimmed();
        host = host.left(comma).trimmed();
    }
    const QString timeoutText = cs.value(QStringLiteral("CONNECT TIMEOUT"));
    const int timeout = timeoutText.toInt() > 0 ? timeoutText.toInt() : 15;
    const QString mode = sslMode(cs);
    const bool verifying = mode == QLatin1String("verify-ca") || mode == QLatin1String("verify-full");
    // Named here, so that whether it is there is known without reading libpq's words.
    const QString rootCertificate = qEnvironmentVariableIsEmpty("PGSSLROOTCERT")
                                        ? QDir::homePath() + QStringLiteral("/.postgresql/root.crt")
                                        : qEnvironmentVariable("PGSSLROOTCERT");
    OpenParams params;
    params.set("host", host);
    params.set("port", port);
    params.set("dbname", cs.value(QStringLiteral("INITIAL CATALOG")));
    params.set("user", cs.value(QStringLiteral("USER ID")));
    params.set("password", cs.value(QStringLiteral("PWD")));
    params.set("sslmode", cs.value(QStringLiteral("SSLMODE")));
    if (verifying)
        params.set("sslrootcert", rootCertificate);
    params.set("client_encoding", QStringLiteral("UTF8"));
    params.set("application_name", QStringLiteral("Velora"));
    const Attempt a = attempt(params, timeout);
    PGconn* c = a.conn;
    if (!c) {
        int number = err::ConnectionFailed;
        QString state = a.state;
        // The server refused who logs in (no or a wrong password, an unknown role), not the
        // way there: the caller may ask the password again.
        if (a.needsPassword || state.startsWith(QLatin1String("28"))) {
            number = err::LoginFailed;
        } else if (state == QLatin1String("3D000")) {
            number = err::NoDatabase;
        } else if (verifying && !a.reachedServer()) {
            if (const char* why = certificateState(host, port, mode, rootCertificate, timeout)) {
                number = err::Certificate;
                state = QString::fromLatin1(why);
            }
        }
        throw Error(number, a.text, state.isEmpty() ? QStringLiteral("PostgreSQL") : QStringLiteral("PostgreSQL ") + state);
    }
    PQsetNoticeProcessor(c, ignoreNotice, nullptr);
    auto impl = std::make_unique<PgConnection>(c);
    // Server functions live in the dbo schema: found with and without the prefix.
    impl->executeScript(QStringLiteral("SET search_path TO \"$user\", public, dbo; SET datestyle TO 'ISO, YMD'"));
    impl->startTracking();
    return impl;
}

} // namespace db
