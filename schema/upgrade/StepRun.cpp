/*
 * Brings the objects that the model records under one step's name into the dossier database, and
 * writes only what is missing or differs, so a rerun finds little to do. ensureModel drives the
 * rest in a fixed order: tables, columns, indexes, seed rows, relations, stored queries. The
 * presence of ed_ divides the two kinds of dossier: a SQLite file goes through the layout editor,
 * while for a server ensureModel writes seed rows alone. What a run added comes back as Made,
 * which tells a step whether to fill a new column.
 */
#include "schema/upgrade/StepRun.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"

namespace upgrade {

using namespace schema;

namespace {

// One hook for the whole process, built at first use and empty until setStepFault fills it; both
// places that call it test it first.
std::function<void(const QString&, const QString&)>& stepFault()
{
    static std::function<void(const QString&, const QString&)> hook;
    return hook;
}

// Decides whether align must rebuild. The name is not compared. Boolean defaults are compared by
// truth value and others by text, so another spelling of the same boolean causes no rebuild.
bool sameColumn(const Column& a, const Column& b)
{
    if (a.type != b.type || a.width != b.width || a.required != b.required)
        return false;
    if (a.defaultValue.isEmpty() != b.defaultValue.isEmpty())
        return false;
    if (a.defaultValue.isEmpty())
        return true;
    if (a.type == ColType::Boolean)
        return a.defaultValue.toBool() == b.defaultValue.toBool();
    return a.defaultValue.toString() == b.defaultValue.toString();
}

} // namespace

void setStepFault(std::function<void(const QString& step, const QString& point)> hook)
{
    stepFault() = std::move(hook);
}

void stepFaultAt(const QString& step, const QString& point)
{
    if (stepFault())
        stepFault()(step, point);
}

StepRun::StepRun(db::Connection& conn, const QString& name, RunResult* r)
    : c(conn), m(dossierModel()), step(name), result(r)
{
    if (c.provider() == db::Provider::SQLite)
        ed_.emplace(c);
}

Editor& StepRun::ed()
{
    if (!ed_)
        throw db::Error(db::err::Generic, QStringLiteral("Deze stap past alleen een bestandsdossier aan."), step);
    return *ed_;
}

int StepRun::yes() const
{
    return c.provider() == db::Provider::SQLite ? -1 : 1;
}

void StepRun::fault(const QString& point)
{
    if (stepFault())
        stepFault()(step, point);
}

void StepRun::note(const QString& text)
{
    if (result)
        result->notes << text;
}

bool StepRun::Made::added(const QString& table, const QString& column) const
{
    for (const QString& s : columns)
        if (sameName(s, table + '.' + column))
            return true;
    return false;
}

bool StepRun::Made::addedTable(const QString& table) const
{
    for (const QString& s : tables)
        if (sameName(s, table))
            return true;
    return false;
}

// Builds a cut-down copy of the model table. A column that a later step owns is left out on
// purpose: if it came now, that step's ensureModel would not report it as added and its first
// values would not be filled in.
void StepRun::createModelTable(const QString& name)
{
    const Table* mt = m.table(name);
    if (!mt)
        throw db::Error(db::err::ItemNotFound, QStringLiteral("Tabel %1 is onbekend.").arg(name), step);
    Table t = *mt;
    t.columns.clear();
    for (const Column& col : mt->columns)
        if (col.createdBy == mt->createdBy || col.createdBy == step)
            t.columns << col;
    QVector<Relation> rels;
    // A relation whose one side does not exist yet is left out here; for those of this step,
    // ensureModel's relation pass looks again.
    for (const Relation& r : m.relations)
        if (sameName(r.foreignTable, t.name) && (r.createdBy == step || r.createdBy == mt->createdBy)
            && t.column(r.foreignField) && ed().hasTable(r.table))
            rels << r;
    // The table, its key and its indexes come together or not at all.
    db::Transaction tx(c);
    ed().createTable(t, rels);
    fault(QStringLiteral("createTable"));
    for (const Index& i : m.indexesOf(t.name))
        if ((i.createdBy == step || i.createdBy == mt->createdBy) && [&] {
                for (const QString& f : i.fields)
                    if (!t.column(f))
                        return false;
                return true;
            }())
            ed().createIndex(i);
    tx.commit();
}

// On a server dossier the answer is false each time, as ensureModel returns an empty Made there,
// and the caller's fill is skipped.
bool StepRun::ensureModelAdding(const QString& table, const QString& column)
{
    if (!ensureModel().added(table, column))
        return false;
    fault(QStringLiteral("data"));
    return true;
}

StepRun::Made StepRun::ensureModel()
{
    Made made;
    if (!ed_) {
        ensureSeeds({}, step);
        return made;
    }
    for (const Table& t : m.tables)
        if (t.createdBy == step && !ed().hasTable(t.name)) {
            createModelTable(t.name);
            made.tables << t.name;
        }
    // Only columns that a step other than the table's own adds: the rest came with
    // createModelTable. A table that is absent is passed over.
    for (const Table& t : m.tables)
        for (const Column& col : t.columns)
            if (col.createdBy == step && col.createdBy != t.createdBy && ed().hasTable(t.name)
                && !ed().hasColumn(t.name, col.name)) {
                fault(QStringLiteral("column"));
                // The existing rows get what the step gives them, never the value of the
                // template's row that happens to have the same key.
                ed().addColumn(t.name, col);
                made.columns << t.name + '.' + col.name;
            }
    for (const Index& i : m.indexes)
        if (i.createdBy == step)
            ensureIndex(i);
    // Seed rows before the relations: a relation to a new table needs its rows (language 1).
    ensureSeeds({}, step);
    // A table's new relations come in one rebuild.
    QStringList manySides;
    for (const Relation& r : m.relations)
        if (r.createdBy == step && !manySides.contains(r.foreignTable, Qt::CaseInsensitive))
            manySides << r.foreignTable;
    for (const QString& t : manySides) {
        QVector<Relation> rels;
        // A relation for which leftOutWhenBroken holds is tried only when no row breaks it; any
        // other goes ahead whatever the rows hold.
        for (const Relation& r : m.relations)
            if (r.createdBy == step && sameName(r.foreignTable, t) && !(leftOutWhenBroken(r) && brokenByRows(r)))
                rels << r;
        ensureRelations(rels);
    }
    for (const StoredQuery& q : m.queries)
        if (q.createdBy == step)
            ensureQuery(q.name);
    return made;
}

// Compares before any rebuild, so a table already in shape is not touched and the "widen" fault
// point is not reached.
void StepRun::align(const QString& table, const QStringList& columns)
{
    const Table* mt = m.table(table);
    if (!mt || !ed().hasTable(table))
        return;
    const Table now = ed().table(table);
    QVector<Column> changes;
    for (const QString& name : columns) {
        const Column* want = mt->column(name);
        const Column* have = now.column(name);
        if (want && have && !sameColumn(*want, *have))
            changes << *want;
    }
    if (changes.isEmpty())
        return;
    fault(QStringLiteral("widen"));
    ed().changeTable(table, [&](Table& t, QVector<Relation>&) {
        for (const Column& want : changes) {
            Column* col = t.column(want.name);
            // The whole definition is taken over, then the name goes back to the spelling the
            // table already had.
            const QString keep = col->name;
            *col = want;
            col->name = keep;
        }
    });
}

void StepRun::ensureIndex(const Index& i)
{
    if (!ed().hasTable(i.table))
        return;
    for (const QString& f : i.fields)
        if (!ed().hasColumn(i.table, f))
            return;
    const std::optional<Index> have = ed().index(i.table, i.name);
    if (have) {
        // Field order counts: an index on (A, B) does not serve for one on (B, A) and is replaced.
        bool same = have->unique == i.unique && have->fields.size() == i.fields.size();
        for (int k = 0; same && k < i.fields.size(); ++k)
            same = sameName(have->fields[k], i.fields[k]);
        if (same)
            return;
    }
    db::Transaction tx(c);
    ed().replaceIndex(i);
    tx.commit();
}

// All relations passed in must share one foreignTable, because the rebuild is done on the table of
// the first one still to do. Relations already in the wanted form, or naming an absent table or
// column, drop out before that.
void StepRun::ensureRelations(const QVector<Relation>& wanted, bool rowsChecked)
{
    QVector<Relation> todo;
    for (const Relation& r : wanted) {
        if (!ed().hasTable(r.table) || !ed().hasColumn(r.table, r.field) || !ed().hasColumn(r.foreignTable, r.foreignField))
            continue;
        const std::optional<Relation> have = ed().relation(r.name);
        if (have && have->cascadeDelete == r.cascadeDelete && sameName(have->table, r.table)
            && sameName(have->foreignField, r.foreignField))
            continue;
        todo << r;
    }
    if (todo.isEmpty())
        return;
    // A lone relation takes the simpler path, but only when rowsChecked is false: ensureRelation
    // has no way to pass that promise on.
    if (todo.size() == 1 && !rowsChecked) {
        ensureRelation(todo.first());
        return;
    }
    ed().changeTable(todo.first().foreignTable, [&](Table& t, QVector<Relation>& rels) {
        for (const Relation& r : todo) {
            bool replaced = false;
            for (Relation& x : rels)
                if (sameName(x.name, r.name)) {
                    x = r;
                    replaced = true;
                }
            if (!replaced) {
                Relation x = r;
                x.foreignTable = t.name;
                rels << x;
            }
        }
    }, rowsChecked);
}

// Counts the many-side rows whose value has no match. With one-side keys 1 and 2 and values 1, 5
// and null the count is 1, so the answer is true; a null does not count. A relation that already
// exists gives false without a look at the rows.
bool StepRun::brokenByRows(const Relation& r)
{
    if (!ed().hasTable(r.table) || !ed().hasColumn(r.table, r.field) || !ed().hasColumn(r.foreignTable, r.foreignField)
        || ed().relation(r.name))
        return false;
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 f WHERE f.%2 IS NOT NULL AND NOT EXISTS "
                                   "(SELECT 1 FROM %3 p WHERE p.%4 = f.%2)")
                        .arg(r.foreignTable, r.foreignField, r.table, r.field))
               .toLong()
           > 0;
}

void StepRun::ensureRelation(const Relation& r)
{
    if (!ed().hasTable(r.table) || !ed().hasColumn(r.table, r.field) || !ed().hasColumn(r.foreignTable, r.foreignField))
        return;
    const std::optional<Relation> have = ed().relation(r.name);
    if (have && have->cascadeDelete == r.cascadeDelete && sameName(have->table, r.table)
        && sameName(have->foreignField, r.foreignField))
        return;
    if (!have) {
        ed().createRelation(r);
        return;
    }
    // Another form of the same relation: replaced in the one rebuild.
    ed().changeTable(r.foreignTable, [&](Table&, QVector<Relation>& rels) {
        for (Relation& x : rels)
            if (sameName(x.name, r.name))
                x = r;
    });
}

void StepRun::ensureQuery(const QString& name)
{
    const StoredQuery* q = m.query(name);
    if (!q || q->sqlite.isEmpty())
        return;
    // Blanks at either end are ignored, so they alone do not cause the query to be made again.
    if (ed().querySql(q->name).trimmed() == q->sqlite.trimmed())
        return;
    fault(QStringLiteral("query"));
    ed().createQuery(q->name, q->sqlite);
}

// An empty table name means every table, and rows marked stepWrites are skipped. A row already
// present is not updated, so values changed since it was written stay as they are.
void StepRun::ensureSeeds(const QString& table, const QString& createdBy)
{
    // In the model's order, which puts a parent row before its children.
    QStringList inserted;
    for (const SeedRow& s : m.seeds) {
        if (s.createdBy != createdBy || s.stepWrites || s.values.isEmpty() || (!table.isEmpty() && !sameName(s.table, table)))
            continue;
        const Table* mt = m.table(s.table);
        if (!mt)
            continue;
        if (ed_ && !ed().hasTable(mt->name)) {
            // The step that makes the table has failed: this row waits for it, so that at the
            // rerun both come in their order and the row is not taken for one that step made.
            if (mt->createdBy != QLatin1String("template") && mt->createdBy != step)
                throw db::Error(db::err::ItemNotFound,
                                QStringLiteral("Tabel %1 ontbreekt; stap %2 maakt ze.").arg(mt->name, mt->createdBy), step);
            continue;
        }
        // Found by its key when the row carries one, else by its first value.
        QPair<QString, db::Value> probe = s.values.first();
        // With primary key LandenID and a row giving LandCode and LandenID 5, the search is on
        // LandenID = 5; a dossier row with that key then counts as this seed, whatever its other
        // columns hold.
        for (const auto& v : s.values)
            if (!mt->primaryKey.isEmpty() && sameName(v.first, mt->primaryKey))
                probe = v;
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(mt->name, probe.first), {probe.second})
                .toLong() > 0)
            continue;
        QStringList cols, marks;
        db::Params params;
        for (const auto& [col, v] : s.values) {
            cols << col;
            marks << QStringLiteral("?");
            params << v;
        }
        // Kept outside the try, so that an error raised on purpose here is not mistaken for a
        // refused row.
        fault(QStringLiteral("data"));
        try {
            // A refused row leaves the step's transaction usable (the server ends it otherwise).
            db::Transaction row(c);
            c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(mt->name, cols.join(", "), marks.join(", ")),
                      params);
            row.commit();
            // Noted only after the commit: a table whose rows were all refused needs no counter
            // change.
            if (!inserted.contains(mt->name))
                inserted << mt->name;
        } catch (const db::Error& e) {
            // A seed row that a relation or a unique index refuses stays out.
            if (e.number() != db::err::Constraint)
                throw;
        }
    }
    // A server key counter follows the rows written with their own keys.
    if (c.provider() != db::Provider::PostgreSQL)
        return;
    for (const QString& name : inserted) {
        const Table* mt = m.table(name);
        // After setval the next key is one higher: with 7 as the highest key, the next row gets 8.
        // GREATEST keeps the value at 1 or more, the lowest a serial sequence accepts by default.
        // The column name is put in lower case because pg_get_serial_sequence does not fold it.
        if (!mt->primaryKey.isEmpty())
            c.execute(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), GREATEST((SELECT max(%2) FROM %1), 1))")
                          .arg(mt->name.toLower(), mt->primaryKey.toLower()));
    }
}

} // namespace upgrade
