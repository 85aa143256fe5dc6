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

// Maps a declared SQL type back to a ColType by looking for words in it, so the order of the tests
// decides. The width is handed back through the reference and stays 0 for anything but sized text:
// "VARCHAR(50)" gives Text with width 50.
ColType typeFromDecl(const QString& declared, bool isKey, bool autoincrement, int& width)
{
    const QString d = declared.toUpper().trimmed();
    width = 0;
    // Tested before the declared type, because a key column declared INTEGER would otherwise come
    // out as Long further down.
    if (isKey && autoincrement)
        return ColType::AutoKey;
    static const QRegularExpression sized(QStringLiteral("^\\w+\\s*\\(\\s*(\\d+)"));
    auto m = sized.match(d);
    if (d.startsWith("VARCHAR") || d.startsWith("CHAR") || d.startsWith("NVARCHAR")) {
        width = m.hasMatch() ? m.captured(1).toInt() : 0;
        // Character types without a usable length, such as a bare VARCHAR, become Memo, since a
        // Text column here stands for one with a limit.
        return width > 0 ? ColType::Text : ColType::Memo;
    }
    if (d.contains("BOOL") || d == "YESNO" || d == "BIT")
        return ColType::Boolean;
    if (d.contains("DATE") || d.contains("TIME"))
        return ColType::Date;
    // The narrower integer names must be tested before the plain "INT" below: TINYINT and SMALLINT
    // both contain it and would otherwise read as Long.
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

// Turns the default expression that SQLite reports as SQL text into a typed value. The column type
// decides how the text is read: "-1" becomes true for a Boolean, -1.0 for a Double and the text
// "-1" for a Memo. An absent default and the word NULL both give an empty value.
db::Value defaultFromSql(const db::Value& dflt, ColType type)
{
    if (dflt.isNullOrEmpty())
        return {};
    QString s = dflt.toString().trimmed();
    if (s.compare("NULL", Qt::CaseInsensitive) == 0)
        return {};
    // Defaults may be written between brackets, even nested ones, so these are peeled off first:
    // "(('abc'))" becomes "'abc'" and is then recognised as a quoted text.
    while (s.startsWith('(') && s.endsWith(')'))
        s = s.mid(1, s.size() - 2).trimmed();
    if (s.startsWith('\'') && s.endsWith('\'') && s.size() >= 2) {
        // The outer quotes go and doubled quotes inside become single ones: 'it''s' is read as
        // it's.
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

// Holds the hook in a function-local static, so one hook serves all Editor objects in the process.
// It starts empty, and rebuild() tests for that before calling it.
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

// Runs a caller's change through rebuild() with rowsChecked_ set for its duration. With true,
// checkReferences() returns at once, so the caller vouches that the rows already satisfy the
// relations. The flag is cleared on the failing path too; otherwise later changes on this editor
// would skip the check as well.
void Editor::changeTable(const QString& table, const std::function<void(Table&, QVector<Relation>&)>& change,
                         bool rowsChecked)
{
    rowsChecked_ = rowsChecked;
    try {
        rebuild(table, change);
    } catch (...) {
        rowsChecked_ = false;
        throw;
    }
    rowsChecked_ = false;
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
    // Finds the table without regard to capitals and returns the spelling SQLite has stored, or an
    // empty string when there is none. Callers need that spelling because later queries compare
    // names exactly: asked for "orders", this returns "Orders", and "name = 'Orders'" then
    // matches.
    Rows r = c_.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                      {table}).getRows();
    return r.isEmpty() ? QString() : r[0][0].toString();
}

QStringList Editor::tableNames()
{
    QStringList out;
    // The underscore is escaped because LIKE takes a bare one for any character. The filter leaves
    // out SQLite's internal tables, such as sqlite_sequence.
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
        // Whether empty text is refused can be read only from the check's wording, so this literal
        // has to stay in step with how the column's CHECK is written. A check phrased in another
        // way reads as allowing empty text.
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
    // A missing table is reported the same way as a missing column, with nullopt; without this
    // test table() would throw, and hasColumn() with it.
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
    // Origin 'c' limits the list to indexes made by CREATE INDEX; those SQLite creates itself for
    // UNIQUE and PRIMARY KEY constraints are left out. The SQL text is fetched for partial indexes
    // alone, as it is needed only for their condition.
    for (const auto& row : c_.query(QStringLiteral("SELECT L.name, L.\"unique\", CASE WHEN L.partial THEN M.sql END FROM "
                                                   "pragma_index_list(?) L LEFT JOIN sqlite_master M ON M.name = L.name "
                                                   "WHERE L.origin = 'c' ORDER BY L.name"), {name}).getRows()) {
        Index i;
        i.table = name;
        const QString stored = row[0].toString();
        const QString prefix = name + '_';
        // Undoes the "<table>_<index>" naming: "Orders_Date" on table Orders is reported as
        // "Date". An index without that prefix keeps its whole stored name, and for that reason
        // deleteIndex() has to look for both forms.
        i.name = stored.startsWith(prefix, Qt::CaseInsensitive) ? stored.mid(prefix.size()) : stored;
        i.unique = row[1].toLong() != 0;
        i.createdBy.clear();
        // A partial index's condition: what its text holds after the last WHERE.
        const QString sql = row[2].toString();
        const qsizetype where = sql.lastIndexOf(QLatin1String(" WHERE "), -1, Qt::CaseInsensitive);
        // Seven is the length of " WHERE " with its blanks. An index that is not partial has a
        // null text here, so the search finds nothing and the condition stays as it was.
        if (where >= 0)
            i.where = sql.mid(where + 7).trimmed();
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
    // Accepts both the short name and the stored one, so "Date" and "Orders_Date" find the same
    // index of Orders.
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
    // SQLite numbers a table's foreign keys from the last declared to the first, so descending ids
    // give the order of the CREATE TABLE text. A key over several columns yields one row per
    // column, and seq = 0 keeps the first of them.
    for (const auto& row : c_.query(QStringLiteral("SELECT \"table\", \"from\", \"to\", on_delete, seq FROM "
                                                   "pragma_foreign_key_list(?) WHERE seq = 0 ORDER BY id DESC"), {name}).getRows()) {
        Relation r;
        r.table = row[0].toString();
        r.foreignTable = name;
        r.foreignField = row[1].toString();
        r.field = row[2].toString();
        r.cascadeDelete = row[3].toString().compare("CASCADE", Qt::CaseInsensitive) == 0;
        r.createdBy.clear();
        // A REFERENCES clause may leave out the column, which then means the parent's primary key.
        // It is looked up in the parent; if that table does not exist, the name is made from the
        // table name plus "ID".
        if (r.field.isEmpty()) {
            const QString parent = actualTableName(r.table);
            r.field = parent.isEmpty() ? r.table + "ID" : table(parent).primaryKey;
        }
        for (const QStringList& n : names)
            if (sameName(n[1], r.foreignField) && sameName(n[2], r.table))
                r.name = n[0];
        // An unnamed relation is called after its two tables, parent first: Customers and Orders
        // give "CustomersOrders". relation() counts on this form when it narrows down the tables
        // to search.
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
    // Only the tables that can hold it: a named relation stands in its many side's text, an
    // unnamed one is called after its two tables, the many side last.
    for (const auto& row : c_.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                                   "(instr(lower(sql), lower(?)) > 0 OR substr(lower(?), -length(name)) = lower(name))"),
                                    {name, name}).getRows())
        for (const Relation& r : relationsOf(row[0].toString()))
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

// Returns the bare SELECT by cutting "CREATE VIEW name AS" from the stored text, or an empty
// string when there is no such query. The pattern expects the view's name to contain no blanks.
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
    // Keeps each view's complete CREATE VIEW text, since restoreViews() executes it as it stands.
    // It must therefore be called before dropViews(), after which the text is gone from the
    // database.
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

// Throws when a relation names this table as its one side, including a relation of the table to
// itself. It guards the paths that must drop the table inside a caller's transaction, where
// foreign keys cannot be switched off. The second argument is the verb used in the message.
void Editor::refuseIfReferred(const QString& name, const QString& done)
{
    for (const Relation& r : relations())
        if (sameName(r.table, name))
            throw db::Error(db::err::Generic,
                            QStringLiteral("%1: de tabel kan niet binnen een lopende transactie %2 worden.").arg(name, done),
                            QStringLiteral("schema::Editor"));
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
        db::Transaction t(c_);
        work();
        t.commit();
    } catch (...) {
        if (fkWasOn)
            c_.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        throw;
    }
    if (fkWasOn)
        c_.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
}

namespace {

// SQLite's storage class of a declared type: columns that share it store their values alike.
char affinity(const QString& declared)
{
    // The order follows SQLite's own rules for column affinity: INT wins over the text words, and
    // those over BLOB and the floating-point words. A declaration that matches none, such as
    // BOOLEAN or DATE, is numeric.
    const QString d = declared.toUpper();
    if (d.contains(QLatin1String("INT")))
        return 'I';
    if (d.contains(QLatin1String("CHAR")) || d.contains(QLatin1String("CLOB")) || d.contains(QLatin1String("TEXT")))
        return 'T';
    if (d.isEmpty() || d.contains(QLatin1String("BLOB")))
        return 'B';
    if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) || d.contains(QLatin1String("DOUB")))
        return 'R';
    return 'N';
}

bool isText(const Column& c) { return c.type == ColType::Text || c.type == ColType::Memo; }

// The same values in the same places, compared the same way: only constraints differ.
bool sameStorage(const Column& a, const Column& b)
{
    // Decides whether a column can change without touching its rows. VARCHAR(50) to VARCHAR(100)
    // passes, as both have text affinity; INTEGER to DOUBLE does not, because the values would be
    // stored differently. Becoming or ceasing to be the automatic key also fails, since that
    // changes the nature of the column itself.
    return sameName(a.name, b.name) && (a.type == ColType::AutoKey) == (b.type == ColType::AutoKey)
        && affinity(declaredType(a, Dialect::SQLite)) == affinity(declaredType(b, Dialect::SQLite)) && isText(a) == isText(b);
}

bool sameStorage(const Table& a, const Table& b)
{
    // Columns are compared by position, so a changed order counts as different storage: rows hold
    // their values in column order, and rewritten text would assign them to the wrong names.
    if (a.columns.size() != b.columns.size() || !sameName(a.primaryKey, b.primaryKey)
        || a.primaryIndexName != b.primaryIndexName)
        return false;
    for (int i = 0; i < a.columns.size(); ++i)
        if (!sameStorage(a.columns[i], b.columns[i]))
            return false;
    return true;
}

// A CREATE TABLE text as its name and its parts (columns in order, then the relation
// clauses sorted), blanks and quotes evened out.
QStringList definitionParts(const QString& sql)
{
    // Reduces a definition to a list that can be compared. Text that does not end in a closing
    // bracket, for example one with WITHOUT ROWID behind it, gives an empty list. The table name
    // is put in capitals, whereas the columns keep their spelling.
    QString s = sql;
    s.remove(QLatin1Char('"'));
    s = s.simplified();
    const qsizetype open = s.indexOf(QLatin1Char('('));
    if (open < 0 || !s.endsWith(QLatin1Char(')')))
        return {};
    QStringList out{s.left(open).trimmed().toUpper()};
    QStringList columns, clauses;
    const QString body = s.mid(open + 1, s.size() - open - 2);
    int depth = 0;
    bool quoted = false;
    QString part;
    auto flush = [&] {
        const QString p = part.trimmed();
        // Relation clauses are gathered apart and sorted at the end because their order has no
        // meaning. Columns keep theirs, since it determines where the values stand in a row.
        if (p.startsWith(QLatin1String("CONSTRAINT"), Qt::CaseInsensitive) && p.contains(QLatin1String("FOREIGN KEY"), Qt::CaseInsensitive))
            clauses << p;
        else
            columns << p;
        part.clear();
    };
    for (QChar ch : body) {
        if (ch == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && ch == QLatin1Char('('))
            ++depth;
        else if (!quoted && ch == QLatin1Char(')'))
            --depth;
        // A comma separates parts only outside quotes and brackets: "a DECIMAL(10,2), b INTEGER"
        // gives two parts, as the comma in (10,2) is at depth 1. A doubled quote inside a literal
        // flips the quoted flag twice and so leaves it unchanged.
        if (!quoted && depth == 0 && ch == QLatin1Char(',')) {
            flush();
            continue;
        }
        part += ch;
    }
    flush();
    clauses.sort();
    return out + columns + clauses;
}

bool sameRelation(const Relation& a, const Relation& b)
{
    return sameName(a.name, b.name) && sameName(a.table, b.table) && sameName(a.field, b.field)
        && sameName(a.foreignField, b.foreignField) && a.cascadeDelete == b.cascadeDelete;
}

} // namespace

// The stored text is the one this editor writes for the table as read: then what it says
// of each column's storage is what SQLite does, and the text may be rewritten in place.
bool Editor::storedAsWritten(const Table& t, const QVector<Relation>& rels)
{
    // The model is written out again and compared with the stored text. Anything in the text that
    // Table and Relation cannot express, such as an unfamiliar constraint, makes the two differ
    // and keeps callers off the paths that rewrite it in place.
    const QString stored = c_.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {t.name})
                               .toString();
    return definitionParts(stored) == definitionParts(createTableSql(t, rels, Dialect::SQLite));
}

void Editor::checkReferences(const QString& name)
{
    if (rowsChecked_)
        return;
    Rows broken = c_.query(QStringLiteral("SELECT \"table\", rowid, parent FROM pragma_foreign_key_check(?)"), {name}).getRows();
    if (!broken.isEmpty())
        throw db::Error(db::err::Constraint,
                        QStringLiteral("Tabel %1: %2 rij(en) verwijzen naar een onbestaande rij in %3.")
                            .arg(name).arg(broken.size()).arg(broken[0][2].toString()),
                        QStringLiteral("schema::Editor"));
}

// Tables' stored definitions replaced in place, the schema's version raised once.
void Editor::writeDefinitions(const QVector<QPair<QString, QString>>& definitions)
{
    // Each caller in this class holds a transaction open, so the text and the version change
    // together. Raising schema_version makes SQLite read the definitions again; otherwise
    // connections would go on using the old parsed form.
    const qint64 version = c_.scalar(QStringLiteral("PRAGMA schema_version")).toLong();
    c_.execute(QStringLiteral("PRAGMA writable_schema = ON"));
    try {
        // The name is compared exactly, so it must be the stored spelling, as table() returns it.
        for (const auto& [name, sql] : definitions)
            c_.execute(QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE type = 'table' AND name = ?"), {sql, name});
        c_.execute(QStringLiteral("PRAGMA schema_version = %1").arg(version + 1));
    } catch (...) {
        // Switched off on the failing path as well, so that sqlite_master does not remain writable
        // for later statements on this connection.
        c_.execute(QStringLiteral("PRAGMA writable_schema = OFF"));
        throw;
    }
    c_.execute(QStringLiteral("PRAGMA writable_schema = OFF"));
}

// A change of constraints only: the stored definition is rewritten (the rows stay where they
// are), then the rows are checked against what became stricter.
void Editor::rewriteDefinition(const Table& before, const Table& after, const QVector<Relation>& relsBefore,
                               const QVector<Relation>& rels)
{
    const QString name = before.name;
    const QString sql = createTableSql(after, rels, Dialect::SQLite);
    // When both definitions produce the same text there is nothing to write, and neither the rows
    // nor the schema version are touched.
    if (sql == createTableSql(before, relsBefore, Dialect::SQLite))
        return;
    // A column added at the end reads as its default in every row there is.
    for (int i = before.columns.size(); i < after.columns.size(); ++i) {
        const Column& now = after.columns[i];
        const QString d = now.defaultValue.isNullOrEmpty() ? QString() : now.defaultValue.toString();
        // Existing rows will read the new column as its default, so the default itself must
        // satisfy the constraints: a required column needs one, "abcdef" does not fit a width of
        // 5, and an empty default is refused where empty text is not allowed. The loop over the
        // rows below does not cover added columns.
        if ((now.required && now.defaultValue.isNullOrEmpty()) || (now.type == ColType::Text && now.width > 0 && d.size() > now.width)
            || (isText(now) && !now.allowEmpty && !now.defaultValue.isNull() && d.isEmpty()))
            throw db::Error(db::err::Constraint,
                            QStringLiteral("Veld %1.%2: de standaardwaarde past niet in het veld.").arg(name, now.name),
                            QStringLiteral("schema::Editor"));
    }
    // Checked against the rows before the stricter form is in place: SQLite would take a
    // required column's "IS NULL" for false.
    for (int i = 0; i < before.columns.size(); ++i) {
        const Column& was = before.columns[i];
        const Column& now = after.columns[i];
        QStringList broken;
        // Only a rule that became stricter is checked. Narrowing from 50 to 20 adds "length(Name)
        // > 20", and a Memo that becomes Text is checked too, but widening from 50 to 100 adds
        // nothing. With no conditions the column is skipped without reading the table.
        if (now.required && !was.required)
            broken << QStringLiteral("%1 IS NULL").arg(now.name);
        if (now.type == ColType::Text && now.width > 0 && !(was.type == ColType::Text && was.width > 0 && was.width <= now.width))
            broken << QStringLiteral("length(%1) > %2").arg(now.name).arg(now.width);
        if (isText(now) && !now.allowEmpty && (was.allowEmpty || !isText(was)))
            broken << QStringLiteral("%1 = ''").arg(now.name);
        if (broken.isEmpty())
            continue;
        // The conditions are joined with OR, so a row that breaks two of them is counted once in
        // the message.
        const qint64 n = c_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(name, broken.join(QStringLiteral(" OR "))))
                             .toLong();
        if (n > 0)
            throw db::Error(db::err::Constraint,
                            QStringLiteral("Tabel %1: %2 rij(en) passen niet in de nieuwe vorm van %3.").arg(name).arg(n).arg(now.name),
                            QStringLiteral("schema::Editor"));
    }
    writeDefinitions({qMakePair(name, sql)});

    // Only relations that are new or altered call for a check of the rows; removing one cannot
    // leave a row in violation. As sameRelation() also compares the cascade setting and the name,
    // a change in either counts as new.
    bool newRelation = false;
    for (const Relation& r : rels) {
        bool had = false;
        for (const Relation& x : relsBefore)
            had = had || sameRelation(r, x);
        newRelation = newRelation || !had;
    }
    if (newRelation)
        checkReferences(name);
}

// Columns that go, and constraints of the others: the constraints first, then each column
// by DROP COLUMN, with the indexes over it and the views around it.
void Editor::dropColumns(const Table& before, const Table& after, const QVector<Relation>& relsBefore,
                         const QVector<Relation>& rels)
{
    Table kept = before;
    QStringList gone;
    kept.columns.clear();
    // Walks both column lists side by side. With A, B, C before and A, C after, kept becomes the
    // new A, the old B and the new C, and gone holds B. This gives rewriteDefinition() a form with
    // the same columns in the same places as the rows on disk.
    int j = 0;
    for (const Column& col : before.columns) {
        if (j < after.columns.size() && sameName(after.columns[j].name, col.name))
            kept.columns << after.columns[j++];
        else {
            kept.columns << col;
            gone << col.name;
        }
    }
    // Has to come before DROP COLUMN: SQLite refuses to drop a column that a foreign key still
    // uses, and this step removes the relation clauses that the change took out. The indexes over
    // the column are dropped next for the same reason.
    rewriteDefinition(before, kept, relsBefore, rels);
    for (const Index& i : indexes(before.name)) {
        bool over = false;
        for (const QString& f : i.fields)
            over = over || gone.contains(f, Qt::CaseInsensitive);
        if (over)
            deleteIndex(before.name, i.name);
    }
    const auto savedViews = views();
    dropViews(savedViews);
    for (const QString& col : gone)
        c_.execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(before.name, col));
    restoreViews(savedViews);
}

// The table copied into its new form under a work name, then put in the old one's place.
void Editor::copyInto(const Table& before, const Table& after, const QVector<Relation>& rels)
{
    const QString name = before.name;
    QVector<QPair<QString, QString>> indexSql;  // name, CREATE text
    // Index and trigger texts are collected first because DROP TABLE removes both along with the
    // table. Automatic indexes have no SQL text and are skipped; the constraints in the new CREATE
    // TABLE produce them again.
    for (const auto& row : c_.query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' "
                                                   "AND tbl_name = ? AND sql IS NOT NULL ORDER BY rowid"), {name}).getRows())
        indexSql << qMakePair(row[0].toString(), row[1].toString());
    QStringList triggerSql;
    for (const auto& row : c_.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ? "
                                                   "ORDER BY rowid"), {name}).getRows())
        triggerSql << row[0].toString();
    const auto savedViews = views();
    // SQLite creates sqlite_sequence only once a table with AUTOINCREMENT has existed, so
    // selecting from it without this test could fail.
    const bool hasSequence = !actualTableName(QStringLiteral("sqlite_sequence")).isEmpty();
    db::Value seq = hasSequence ? c_.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {name})
                                : db::Value::null();

    dropViews(savedViews);
    const QString tmp = name + QStringLiteral("_herbouw");
    c_.execute(createTableSql(after, rels, Dialect::SQLite, tmp));
    QStringList cols;
    // Only columns present in both forms are copied. New ones are left out of the INSERT and take
    // their default; removed ones are left behind. Columns are matched by name, so a changed order
    // is handled here as well.
    for (const Column& col : after.columns)
        if (before.column(col.name))
            cols << col.name;
    if (!cols.isEmpty())
        c_.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(tmp, cols.join(", "), name));
    // The old table goes and the copy takes over its name, rather than the old one being renamed
    // out of the way. The REFERENCES clauses of other tables keep naming the original and fit
    // again once the copy has been renamed.
    c_.execute("DROP TABLE " + name);
    // Triggers of other tables that name this one stay as they are written.
    c_.execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    try {
        c_.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(tmp, name));
    } catch (...) {
        c_.execute(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        throw;
    }
    c_.execute(QStringLiteral("PRAGMA legacy_alter_table = OFF"));

    // Indexes over a column that no longer exists go with it.
    for (const auto& [iname, isql] : indexSql) {
        bool keep = true;
        static const QRegularExpression fieldsRe(QStringLiteral("\\(([^)]*)\\)\\s*$"));
        auto fm = fieldsRe.match(isql);
        if (fm.hasMatch())
            for (QString f : fm.captured(1).split(',')) {
                // Keeps the first word of each entry, so that "Date DESC" in an index on (Date
                // DESC, Nr) is looked up as "Date". One missing column is enough to leave out the
                // whole index.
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

    // Keeps numbers of deleted rows from being handed out again. If keys ran to 10 and rows 9 and
    // 10 were deleted, the copy alone would bring the counter to 8; max(8, 10) restores 10 and the
    // next key is 11. When there is no counter row to update, one is inserted.
    if (!seq.isNullOrEmpty()) {
        if (c_.execute(QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"), {seq, name}) == 0)
            c_.execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {name, seq});
    }

    // Comes last, but before the caller commits: the copy may have run with foreign keys off, so a
    // violation found here still prevents the new table from being committed.
    checkReferences(name);
}

// Applies the change to copies of the definition and the relations, then takes the lightest way
// that fits. Equal storage means rewriting the text; columns that merely disappear go through DROP
// COLUMN; anything else is copied to a new table. The callback only edits values, so it must not
// expect the database to have changed when it returns.
void Editor::rebuild(const QString& tableName, const std::function<void(Table&, QVector<Relation>&)>& change)
{
    const Table before = table(tableName);          // throws when absent
    const QString name = before.name;
    const QVector<Relation> relsBefore = relationsOf(name);
    QVector<Relation> rels = relsBefore;
    Table after = before;
    change(after, rels);

    const bool asWritten = storedAsWritten(before, relsBefore);
    // Called after the work and before the commit on each path, so an exception from the hook
    // leaves the change uncommitted.
    auto fault = [&] {
        if (rebuildFault())
            rebuildFault()(name);
    };
    if (asWritten && sameStorage(before, after)) {
        db::Transaction t(c_);
        rewriteDefinition(before, after, relsBefore, rels);
        fault();
        t.commit();
        return;
    }
    // After is before less some columns, the kept ones in their order and stored as they were.
    bool drops = asWritten && after.columns.size() < before.columns.size() && sameName(after.primaryKey, before.primaryKey)
        && after.primaryIndexName == before.primaryIndexName;
    if (drops) {
        int j = 0;
        for (const Column& col : before.columns) {
            if (j < after.columns.size() && sameName(after.columns[j].name, col.name))
                drops = drops && sameStorage(col, after.columns[j++]);
            else if (sameName(col.name, before.primaryKey))
                drops = false;
        }
        // The new columns must all have been matched in order. From A, B, C to C, A only C is
        // matched, so j ends at 1 instead of 2 and the table is copied.
        drops = drops && j == after.columns.size();
    }
    if (drops) {
        db::Transaction t(c_);
        dropColumns(before, after, relsBefore, rels);
        fault();
        t.commit();
        return;
    }
    if (!c_.inTransaction()) {
        withForeignKeysOff([&] {
            copyInto(before, after, rels);
            fault();
        }, name);
        return;
    }
    // With the relations on, dropping a table that others refer to would touch their rows.
    refuseIfReferred(name, QStringLiteral("herbouwd"));
    db::Transaction t(c_);
    copyInto(before, after, rels);
    fault();
    t.commit();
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
    // Views are set aside for the drop and put back with their own text, including one that reads
    // the dropped table: SQLite does not check a view's tables when it is created.
    auto drop = [&] {
        const auto v = views();
        dropViews(v);
        c_.execute("DROP TABLE " + name);
        restoreViews(v);
    };
    if (!c_.inTransaction()) {
        // With relations off the drop deletes no rows elsewhere through a cascade.
        withForeignKeysOff(drop, name);
        return;
    }
    // Inside the caller's transaction only a table that no other table refers to.
    refuseIfReferred(name, QStringLiteral("verwijderd"));
    drop();
}

// ---- columns ------------------------------------------------------------------------

void Editor::addColumn(const QString& table, const Column& c)
{
    const QString name = actualTableName(table);
    if (name.isEmpty())
        throw notFound(QStringLiteral("Tabel %1 bestaat niet.").arg(table));
    if (hasColumn(name, c.name))
        throw db::Error(db::err::Generic, QStringLiteral("Veld %1.%2 bestaat al.").arg(name, c.name), QStringLiteral("schema::Editor"));
    // ALTER TABLE cannot add a primary key, so this goes through rebuild(), with the key as the
    // first column. The copy leaves it out of its INSERT, and SQLite numbers the existing rows.
    if (c.type == ColType::AutoKey) {
        rebuild(name, [&](Table& t, QVector<Relation>&) {
            t.columns.prepend(c);
            t.primaryKey = c.name;
        });
        return;
    }
    // Written into the definition: SQLite's own ADD COLUMN reads every row to check the new
    // column's constraints, which hold already since each row reads as the default.
    const Table before = this->table(name);
    const QVector<Relation> rels = relationsOf(name);
    if (storedAsWritten(before, rels)) {
        Table after = before;
        after.columns << c;
        db::Transaction t(c_);
        // The same relations are passed as before and after, so no references are checked; only
        // the default of the added column is tested against its own constraints.
        rewriteDefinition(before, after, rels, rels);
        t.commit();
        return;
    }
    c_.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(name, columnSql(c, Dialect::SQLite)));
}

void Editor::dropColumn(const QString& table, const QString& column)
{
    if (!hasColumn(table, column))
        throw notFound(QStringLiteral("Veld %1.%2 bestaat niet.").arg(table, column));
    // The change also clears the key's name when the key goes, and removes the relations that
    // start from this column, since their clauses would name a field that no longer exists.
    // Dropping an ordinary column can then use DROP COLUMN; dropping the key leads to a copy.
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
    // Sets the type to Text as well, so a Memo given a width becomes Text; the other properties
    // are kept. Nothing here demands a larger width. If it is smaller, rewriteDefinition() refuses
    // the change when a stored value is too long.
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
        // The whole definition is replaced, but the stored spelling of the name is retained.
        // Asking for "date" on a column called "Date" thus does not rename it; renameColumn() is
        // there for that.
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
    // RENAME COLUMN carries the new name into the table's own indexes, triggers and foreign keys.
    // The views come back with their old text, so one that mentions the old column name still does
    // afterwards.
    db::Transaction t(c_);
    const auto v = views();
    dropViews(v);
    c_.execute(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3").arg(name, c->name, to));
    restoreViews(v);
    t.commit();
}

// ---- indexes ------------------------------------------------------------------------

void Editor::createIndex(const Index& i)
{
    const QString name = actualTableName(i.table);
    if (name.isEmpty())
        throw notFound(QStringLiteral("Tabel %1 bestaat niet.").arg(i.table));
    // The copy carries the stored spelling of the table, whatever capitals the caller used.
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
    // The lookup yields the short name, while DROP INDEX needs the stored one, so sqlite_master is
    // asked again below under both forms.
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
    // Adding a clause leaves the column storage as it was, so a table with recognised text is
    // rewritten in place. As the relation is new, the rows are checked, and one without a parent
    // makes the change fail. Both table names are replaced by their stored spelling first.
    rebuild(r.foreignTable, [&](Table& t, QVector<Relation>& rels) {
        Relation x = r;
        x.table = one;
        x.foreignTable = t.name;
        rels << x;
    });
}

// Replaces the complete set of relations of several tables in one go. A table whose text is not
// recognised is left untouched and its name returned, so the caller can deal with it in another
// way. The rows are not checked on this path. A table that does not exist throws from table()
// before anything has been written.
QStringList Editor::replaceRelations(const QVector<QPair<QString, QVector<Relation>>>& tables)
{
    QStringList left;
    QVector<QPair<QString, QString>> definitions;        // name, CREATE TABLE text
    for (const auto& [asked, rels] : tables) {
        const Table t = table(asked);
        if (!storedAsWritten(t, relationsOf(t.name))) {
            left << t.name;
            continue;
        }
        QVector<Relation> mine = rels;
        for (Relation& r : mine)
            r.foreignTable = t.name;
        definitions << qMakePair(t.name, createTableSql(t, mine, Dialect::SQLite));
    }
    if (definitions.isEmpty())
        return left;
    // One transaction and one call for the whole set, so the definitions change together and the
    // schema version goes up once.
    db::Transaction tx(c_);
    writeDefinitions(definitions);
    tx.commit();
    return left;
}

void Editor::deleteRelation(const QString& name)
{
    std::optional<Relation> r = relation(name);
    if (!r)
        throw notFound(QStringLiteral("Relatie %1 bestaat niet.").arg(name));
    rebuild(r->foreignTable, [&](Table&, QVector<Relation>& rels) {
        // Matches on the name from relationsOf(), so an unnamed relation can be removed by its
        // derived name as well, such as "CustomersOrders".
        rels.erase(std::remove_if(rels.begin(), rels.end(), [&](const Relation& x) { return sameName(x.name, name); }),
                   rels.end());
    });
}

// ---- stored queries -----------------------------------------------------------------

void Editor::createQuery(const QString& name, const QString& select)
{
    Rows r = c_.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE"), {name})
                 .getRows();
    // Dropping the old view and creating the new one belong together, so a transaction is started
    // when none is open. Inside a caller's transaction nothing is committed or rolled back here;
    // after a failure that is up to the caller.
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
