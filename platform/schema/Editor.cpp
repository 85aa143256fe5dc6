#include "platform/schema/Editor.h"

#include "platform/db/Recordset.h"
#include "platform/schema/Ddl.h"

#include <QRegularExpression>

namespace schema {

namespace {

using Rows = QVector<QVector<db::Value>>;

db::Error notFound(const QString& what)
{
    return db::Error(db::err::ItemNotFound, what, QStringLiteral("schema::Editor"));
}

ColType typeFromDecl(const QString& declared, bool isKey, bool autoincrement, int& width)
{
    const QString d = declared.toUpper().trimmed();
    width = 0;
    if (isKey && autoincrement)
        return ColType::AutoKey;
    static const QRegularExpression sized(QStringLiteral("^\\w+\\s*\\(\\s*(\\d+)"));
    auto m = sized.match(d);
    if (d.startsWith("VARCHAR") || d.startsWith("CHAR") || d.startsWith("NVARCHAR")) {
        width = m.hasMatch() ? m.captured(1).toInt() : 0;
        return width > 0 ? ColType::Text : ColType::Memo;
    }
    if (d.contains("BOOL") || d == "YESNO" || d == "BIT")
        return ColType::Boolean;
    if (d.contains("DATE") || d.contains("TIME"))
        return ColType::Date;
    if (d.contains("TINYINT") || d == "BYTE")
        return ColType::Byte;
    if (d.contains("SMALLINT") || d == "SHORT")
        return ColType::Integer;
    if (d.contains("INT") || d == "LONG")
        return ColType::Long;
    if (d.contains("CURRENCY") || d.contains("MONEY") || d.contains("DECIMAL") || d.contains("NUMERIC"))
        return ColType::Currency;
    if (d.contains("DOUB") || d.contains("REAL") || d.contains("FLOA"))
        return ColType::Double;
    return ColType::Memo;   // TEXT, LONGTEXT, MEMO and anything untyped
}

db::Value defaultFromSql(const db::Value& dflt, ColType type)
{
    if (dflt.isNullOrEmpty())
        return {};
    QString s = dflt.toString().trimmed();
    if (s.compare("NULL", Qt::CaseInsensitive) == 0)
        return {};
    while (s.startsWith('(') && s.endsWith(')'))
        s = s.mid(1, s.size() - 2).trimmed();
    if (s.startsWith('\'') && s.endsWith('\'') && s.size() >= 2) {
        QString text = s.mid(1, s.size() - 2).replace("''", "'");
        if (type == ColType::Date)
            return db::Value(QDate::fromString(text, Qt::ISODate));
        return db::Value(text);
    }
    switch (type) {
    case ColType::Boolean: return db::Value(s.toLongLong() != 0);
    case ColType::Double:
    case ColType::Currency: return db::Value(s.toDouble());
    case ColType::Text:
    case ColType::Memo: return db::Value(s);
    default: return db::Value(s.toLongLong());
    }
}

std::function<void(const QString&)>& rebuildFault()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

} // namespace

void Editor::setRebuildFault(std::function<void(const QString& table)> hook)
{
    rebuildFault() = std::move(hook);
}

void Editor::changeTable(const QString& table, const std::function<void(Table&, QVector<Relation>&)>& change)
{
    rebuild(table, change);
}

Editor::Editor(db::Connection& c) : c_(c)
{
    if (!c_.isOpen() || c_.provider() != db::Provider::SQLite)
        throw db::Error(db::err::Generic, QStringLiteral("De lay-out kan alleen in een bestandsdossier gewijzigd worden."),
                        QStringLiteral("schema::Editor"));
}

// ---- finding ------------------------------------------------------------------------

QString Editor::actualTableName(const QString& table)
{
    Rows r = c_.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                      {table}).getRows();
    return r.isEmpty() ? QString() : r[0][0].toString();
}

QStringList Editor::tableNames()
{
    QStringList out;
    for (const auto& row : c_.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                   "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name")).getRows())
        out << row[0].toString();
    return out;
}

bool Editor::hasTable(const QString& table)
{
    return !actualTableName(table).isEmpty();
}

Table Editor::table(const QString& table)
{
    const QString name = actualTableName(table);
    if (name.isEmpty())
        throw notFound(QStringLiteral("Tabel %1 bestaat niet.").arg(table));
    const QString sql = c_.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {name})
                            .toString();
    const bool autoincrement = sql.contains(QStringLiteral("AUTOINCREMENT"), Qt::CaseInsensitive);

    Table t;
    t.name = name;
    t.createdBy.clear();
    static const QRegularExpression pkName(QStringLiteral("CONSTRAINT\\s+(\\w+)\\s+PRIMARY\\s+KEY"),
                                           QRegularExpression::CaseInsensitiveOption);
    auto m = pkName.match(sql);
    if (m.hasMatch())
        t.primaryIndexName = m.captured(1);
    for (const auto& row : c_.query(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?) "
                                                   "ORDER BY cid"), {name}).getRows()) {
        Column col;
        col.name = row[0].toString();
        const bool isKey = row[4].toLong() > 0;
        col.type = typeFromDecl(row[1].toString(), isKey, autoincrement, col.width);
        col.required = row[2].toLong() != 0 && col.type != ColType::AutoKey;
        col.defaultValue = defaultFromSql(row[3], col.type);
        if (col.type == ColType::Text || col.type == ColType::Memo)
            col.allowEmpty = !sql.contains(QStringLiteral("CHECK (%1 <> '')").arg(col.name), Qt::CaseInsensitive);
        col.createdBy.clear();
        if (isKey)
            t.primaryKey = col.name;
        t.columns << col;
    }
    return t;
}

bool Editor::hasColumn(const QString& table, const QString& column)
{
    return this->column(table, column).has_value();
}

std::optional<Column> Editor::column(const QString& table, const QString& column)
{
    if (!hasTable(table))
        return std::nullopt;
    Table t = this->table(table);
    const Column* c = t.column(column);
    if (!c)
        return std::nullopt;
    return *c;
}

QVector<Index> Editor::indexes(const QString& table)
{
    QVector<Index> out;
    const QString name = actualTableName(table);
    if (name.isEmpty())
        return out;
    for (const auto& row : c_.query(QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?) WHERE origin = 'c' "
                                                   "ORDER BY name"), {name}).getRows()) {
        Index i;
        i.table = name;
        const QString stored = row[0].toString();
        const QString prefix = name + '_';
        i.name = stored.startsWith(prefix, Qt::CaseInsensitive) ? stored.mid(prefix.size()) : stored;
        i.unique = row[1].toLong() != 0;
        i.createdBy.clear();
        for (const auto& f : c_.query(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {stored}).getRows())
            i.fields << f[0].toString();
        out << i;
    }
    return out;
}

bool Editor::hasIndex(const QString& table, const QString& index)
{
    return this->index(table, index).has_value();
}

std::optional<Index> Editor::index(const QString& table, const QString& index)
{
    for (const Index& i : indexes(table))
        if (sameName(i.name, index) || sameName(physicalIndexName(i.table, i.name), index))
            return i;
    return std::nullopt;
}

QVector<Relation> Editor::relationsOf(const QString& manyTable)
{
    QVector<Relation> out;
    const QString name = actualTableName(manyTable);
    if (name.isEmpty())
        return out;
    const QString sql = c_.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {name})
                            .toString();
    // Relation names live only in the CREATE TABLE text.
    static const QRegularExpression named(
        QStringLiteral("CONSTRAINT\\s+(\\w+)\\s+FOREIGN\\s+KEY\\s*\\(\\s*(\\w+)\\s*\\)\\s*REFERENCES\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    QVector<QStringList> names;   // name, field, parent
    for (auto it = named.globalMatch(sql); it.hasNext();) {
        auto m = it.next();
        names << QStringList{m.captured(1), m.captured(2), m.captured(3)};
    }
    for (const auto& row : c_.query(QStringLiteral("SELECT \"table\", \"from\", \"to\", on_delete, seq FROM "
                                                   "pragma_foreign_key_list(?) WHERE seq = 0 ORDER BY id DESC"), {name}).getRows()) {
        Relation r;
        r.table = row[0].toString();
        r.foreignTable = name;
        r.foreignField = row[1].toString();
        r.field = row[2].toString();
        r.cascadeDelete = row[3].toString().compare("CASCADE", Qt::CaseInsensitive) == 0;
        r.createdBy.clear();
        if (r.field.isEmpty()) {
            const QString parent = actualTableName(r.table);
            r.field = parent.isEmpty() ? r.table + "ID" : table(parent).primaryKey;
        }
        for (const QStringList& n : names)
            if (sameName(n[1], r.foreignField) && sameName(n[2], r.table))
                r.name = n[0];
        if (r.name.isEmpty())
            r.name = r.table + name;
        out << r;
    }
    return out;
}

QVector<Relation> Editor::relations()
{
    QVector<Relation> out;
    for (const QString& t : tableNames())
        out << relationsOf(t);
    return out;
}

bool Editor::hasRelation(const QString& name)
{
    return relation(name).has_value();
}

std::optional<Relation> Editor::relation(const QString& name)
{
    for (const Relation& r : relations())
        if (sameName(r.name, name))
            return r;
    return std::nullopt;
}

QStringList Editor::queryNames()
{
    QStringList out;
    for (const auto& row : c_.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name")).getRows())
        out << row[0].toString();
    return out;
}

bool Editor::hasQuery(const QString& name)
{
    return !c_.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE"), {name})
                .getRows().isEmpty();
}

QString Editor::querySql(const QString& name)
{
    Rows r = c_.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE"), {name})
                 .getRows();
    if (r.isEmpty())
        return {};
    static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+VIEW\\s+\\S+\\s+AS\\s+"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString sql = r[0][0].toString();
    sql.remove(head);
    return sql;
}

// ---- the rebuild machinery ----------------------------------------------------------

QVector<QPair<QString, QString>> Editor::views()
{
    QVector<QPair<QString, QString>> out;
    for (const auto& row : c_.query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'view' ORDER BY rowid")).getRows())
        out << qMakePair(row[0].toString(), row[1].toString());
    return out;
}

// SQLite checks every view when a table or column is renamed; views are dropped for the
// change and put back unchanged afterwards.
void Editor::dropViews(const QVector<QPair<QString, QString>>& v)
{
    for (const auto& [name, sql] : v)
        c_.execute("DROP VIEW " + name);
}

void Editor::restoreViews(const QVector<QPair<QString, QString>>& v)
{
    for (const auto& [name, sql] : v)
        c_.execute(sql);
}

void Editor::withForeignKeysOff(const std::function<void()>& work, const QString& what)
{
    if (c_.inTransaction())
        throw db::Error(db::err::Generic,
                        QStringLiteral("%1: de tabel kan niet binnen een lopende transactie herbouwd worden.").arg(what),
                        QStringLiteral("schema::Editor"));
    const bool fkWasOn = c_.scalar(QStringLiteral("PRAGMA foreign_keys")).toLong() != 0;
    c_.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    try {
        c_.beginTrans();
        try {
            work();
            c_.commitTrans();
        } catch (...) {
            try { c_.rollbackTrans(); } catch (...) {}
            throw;
        }
    } catch (...) {
        if (fkWasOn)
            c_.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        throw;
    }
    if (fkWasOn)
        c_.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
}

void Editor::rebuild(const QString& tableName, const std::function<void(Table&, QVector<Relation>&)>& change)
{
    Table before = table(tableName);               // throws when absent
    const QString name = before.name;
    QVector<Relation> rels = relationsOf(name);
    Table after = before;
    change(after, rels);

    withForeignKeysOff([&] {
        QVector<QPair<QString, QString>> indexSql;  // name, CREATE text
        for (const auto& row : c_.query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' "
                                                       "AND tbl_name = ? AND sql IS NOT NULL ORDER BY rowid"), {name}).getRows())
            indexSql << qMakePair(row[0].toString(), row[1].toString());
        QStringList triggerSql;
        for (const auto& row : c_.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ? "
                                                       "ORDER BY rowid"), {name}).getRows())
            triggerSql << row[0].toString();
        const auto savedViews = views();
        const bool hasSequence = !actualTableName(QStringLiteral("sqlite_sequence")).isEmpty();
        db::Value seq = hasSequence ? c_.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {name})
                                    : db::Value::null();

        dropViews(savedViews);
        const QString tmp = name + QStringLiteral("_herbouw");
        c_.execute(createTableSql(after, rels, Dialect::SQLite, tmp));
        QStringList cols;
        for (const Column& col : after.columns)
            if (before.column(col.name))
                cols << col.name;
        if (!cols.isEmpty())
            c_.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(tmp, cols.join(", "), name));
        if (rebuildFault())
            rebuildFault()(name);
        c_.execute("DROP TABLE " + name);
        c_.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(tmp, name));

        // Indexes over a column that no longer exists go with it.
        for (const auto& [iname, isql] : indexSql) {
            bool keep = true;
            static const QRegularExpression fieldsRe(QStringLiteral("\\(([^)]*)\\)\\s*$"));
            auto fm = fieldsRe.match(isql);
            if (fm.hasMatch())
                for (QString f : fm.captured(1).split(',')) {
                    f = f.trimmed().section(' ', 0, 0);
                    if (!after.column(f))
                        keep = false;
                }
            if (keep)
                c_.execute(isql);
        }
        for (const QString& t : triggerSql)
            c_.execute(t);
        restoreViews(savedViews);

        if (!seq.isNullOrEmpty()) {
            if (c_.execute(QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"), {seq, name}) == 0)
                c_.execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {name, seq});
        }

        Rows broken = c_.query(QStringLiteral("SELECT \"table\", rowid, parent FROM pragma_foreign_key_check(?)"), {name}).getRows();
        if (!broken.isEmpty())
            throw db::Error(db::err::Constraint,
                            QStringLiteral("Tabel %1: %2 rij(en) verwijzen naar een onbestaande rij in %3.")
                                .arg(name).arg(broken.size()).arg(broken[0][2].toString()),
                            QStringLiteral("schema::Editor"));
    }, name);
}

// ---- tables -------------------------------------------------------------------------

void Editor::createTable(const Table& t, const QVector<Relation>& relations)
{
    if (hasTable(t.name))
        throw db::Error(db::err::Generic, QStringLiteral("Tabel %1 bestaat al.").arg(t.name), QStringLiteral("schema::Editor"));
    QVector<Relation> mine;
    for (const Relation& r : relations)
        if (sameName(r.foreignTable, t.name))
            mine << r;
    c_.execute(createTableSql(t, mine, Dialect::SQLite));
}

void Editor::dropTable(const QString& table)
{
    const QString name = actualTableName(table);
    if (name.isEmpty())
        throw notFound(QStringLiteral("Tabel %1 bestaat niet.").arg(table));
    // With relations off the drop deletes no rows elsewhere through a cascade.
    withForeignKeysOff([&] {
        const auto v = views();
        dropViews(v);
        c_.execute("DROP TABLE " + name);
        restoreViews(v);
    }, name);
}

// ---- columns ------------------------------------------------------------------------

void Editor::addColumn(const QString& table, const Column& c)
{
    const QString name = actualTableName(table);
    if (name.isEmpty())
        throw notFound(QStringLiteral("Tabel %1 bestaat niet.").arg(table));
    if (hasColumn(name, c.name))
        throw db::Error(db::err::Generic, QStringLiteral("Veld %1.%2 bestaat al.").arg(name, c.name), QStringLiteral("schema::Editor"));
    if (c.type == ColType::AutoKey) {
        rebuild(name, [&](Table& t, QVector<Relation>&) {
            t.columns.prepend(c);
            t.primaryKey = c.name;
        });
        return;
    }
    c_.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(name, columnSql(c, Dialect::SQLite)));
}

void Editor::dropColumn(const QString& table, const QString& column)
{
    if (!hasColumn(table, column))
        throw notFound(QStringLiteral("Veld %1.%2 bestaat niet.").arg(table, column));
    rebuild(table, [&](Table& t, QVector<Relation>& rels) {
        t.columns.removeAt(t.columnIndex(column));
        if (sameName(t.primaryKey, column)) {
            t.primaryKey.clear();
            t.primaryIndexName.clear();
        }
        rels.erase(std::remove_if(rels.begin(), rels.end(),
                                  [&](const Relation& r) { return sameName(r.foreignField, column); }),
                   rels.end());
    });
}

void Editor::widenColumn(const QString& table, const QString& column, int width)
{
    std::optional<Column> c = this->column(table, column);
    if (!c)
        throw notFound(QStringLiteral("Veld %1.%2 bestaat niet.").arg(table, column));
    c->type = ColType::Text;
    c->width = width;
    alterColumn(table, *c);
}

void Editor::alterColumn(const QString& table, const Column& c)
{
    if (!hasColumn(table, c.name))
        throw notFound(QStringLiteral("Veld %1.%2 bestaat niet.").arg(table, c.name));
    rebuild(table, [&](Table& t, QVector<Relation>&) {
        Column& target = *t.column(c.name);
        const QString keepName = target.name;
        target = c;
        target.name = keepName;
    });
}

void Editor::renameColumn(const QString& table, const QString& from, const QString& to)
{
    const QString name = actualTableName(table);
    std::optional<Column> c = column(table, from);
    if (!c)
        throw notFound(QStringLiteral("Veld %1.%2 bestaat niet.").arg(table, from));
    withForeignKeysOff([&] {
        const auto v = views();
        dropViews(v);
        c_.execute(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3").arg(name, c->name, to));
        restoreViews(v);
    }, name);
}

// ---- indexes ------------------------------------------------------------------------

void Editor::createIndex(const Index& i)
{
    const QString name = actualTableName(i.table);
    if (name.isEmpty())
        throw notFound(QStringLiteral("Tabel %1 bestaat niet.").arg(i.table));
    Index x = i;
    x.table = name;
    c_.execute(createIndexSql(x, Dialect::SQLite));
}

void Editor::replaceIndex(const Index& i)
{
    if (hasIndex(i.table, i.name))
        deleteIndex(i.table, i.name);
    createIndex(i);
}

void Editor::deleteIndex(const QString& table, const QString& index)
{
    std::optional<Index> i = this->index(table, index);
    if (!i)
        throw notFound(QStringLiteral("Index %1 van %2 bestaat niet.").arg(index, table));
    // The stored name is either "<table>_<index>" or, for an index made elsewhere, the name itself.
    Rows r = c_.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                     "AND (name = ? COLLATE NOCASE OR name = ? COLLATE NOCASE)"),
                      {i->table, physicalIndexName(i->table, i->name), i->name}).getRows();
    if (r.isEmpty())
        throw notFound(QStringLiteral("Index %1 van %2 bestaat niet.").arg(index, table));
    c_.execute("DROP INDEX " + r[0][0].toString());
}

// ---- relations ----------------------------------------------------------------------

void Editor::createRelation(const Relation& r)
{
    if (hasRelation(r.name))
        throw db::Error(db::err::Generic, QStringLiteral("Relatie %1 bestaat al.").arg(r.name), QStringLiteral("schema::Editor"));
    const QString one = actualTableName(r.table);
    if (one.isEmpty())
        throw notFound(QStringLiteral("Tabel %1 bestaat niet.").arg(r.table));
    if (!hasColumn(r.foreignTable, r.foreignField))
        throw notFound(QStringLiteral("Veld %1.%2 bestaat niet.").arg(r.foreignTable, r.foreignField));
    rebuild(r.foreignTable, [&](Table& t, QVector<Relation>& rels) {
        Relation x = r;
        x.table = one;
        x.foreignTable = t.name;
        rels << x;
    });
}

void Editor::deleteRelation(const QString& name)
{
    std::optional<Relation> r = relation(name);
    if (!r)
        throw notFound(QStringLiteral("Relatie %1 bestaat niet.").arg(name));
    rebuild(r->foreignTable, [&](Table&, QVector<Relation>& rels) {
        rels.erase(std::remove_if(rels.begin(), rels.end(), [&](const Relation& x) { return sameName(x.name, name); }),
                   rels.end());
    });
}

// ---- stored queries -----------------------------------------------------------------

void Editor::createQuery(const QString& name, const QString& select)
{
    Rows r = c_.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE"), {name})
                 .getRows();
    const bool own = !c_.inTransaction();
    if (own)
        c_.beginTrans();
    try {
        if (!r.isEmpty())
            c_.execute("DROP VIEW " + r[0][0].toString());
        c_.execute(createViewSql(name, select, Dialect::SQLite));
        if (own)
            c_.commitTrans();
    } catch (...) {
        if (own)
            try { c_.rollbackTrans(); } catch (...) {}
        throw;
    }
}

void Editor::deleteQuery(const QString& name)
{
    Rows r = c_.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE"), {name})
                 .getRows();
    if (r.isEmpty())
        throw notFound(QStringLiteral("Query %1 bestaat niet.").arg(name));
    c_.execute("DROP VIEW " + r[0][0].toString());
}

} // namespace schema
