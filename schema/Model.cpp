/*
 * Builds the layout model and answers lookups on it. buildModel gathers the tables, indexes,
 * relations, seed rows and queries, and dossierModel keeps the one result for the whole program.
 * The createdBy mark, which build::table passes on from a table's first column, ties an object to
 * the upgrade step that makes it; oldestLayout and leftOutWhenBroken both decide by it.
 */
#include "schema/Model.h"
#include "schema/ModelBuild.h"
#include "schema/Queries.h"

namespace schema {

namespace build {

Table table(const char* name, std::initializer_list<C> cols, const char* primaryIndexName)
{
    Table t;
    t.name = QString::fromLatin1(name);
    t.primaryIndexName = QString::fromLatin1(primaryIndexName);
    for (const C& c : cols)
        t.columns << c.c;
    // The first AutoKey column becomes the key; a table without one keeps an empty primaryKey,
    // which the emitters and namingColumns test for.
    for (const Column& c : t.columns)
        if (c.type == ColType::AutoKey) {
            t.primaryKey = c.name;
            break;
        }
    // The table comes with its first column (the key, where it has one).
    if (!t.columns.isEmpty() && !t.columns.first().createdBy.isEmpty())
        t.createdBy = t.columns.first().createdBy;
    // Columns without a step of their own take the table's. If the first column is marked with one
    // step and the third with another, the table and the unmarked columns get the first step and
    // the third column keeps its own.
    for (Column& c : t.columns)
        if (c.createdBy.isEmpty())
            c.createdBy = t.createdBy;
    return t;
}

} // namespace build

// The pointer leads into tables and holds until that vector changes; null means no such table.
// query, relation and index work the same way.
const Table* Model::table(const QString& name) const
{
    for (const Table& t : tables)
        if (sameName(t.name, name))
            return &t;
    return nullptr;
}

const StoredQuery* Model::query(const QString& name) const
{
    for (const StoredQuery& q : queries)
        if (sameName(q.name, name))
            return &q;
    return nullptr;
}

const Relation* Model::relation(const QString& name) const
{
    for (const Relation& r : relations)
        if (sameName(r.name, name))
            return &r;
    return nullptr;
}

const Index* Model::index(const QString& tableName, const QString& name) const
{
    for (const Index& i : indexes)
        if (sameName(i.table, tableName) && sameName(i.name, name))
            return &i;
    return nullptr;
}

QVector<Index> Model::indexesOf(const QString& tableName) const
{
    QVector<Index> out;
    for (const Index& i : indexes)
        if (sameName(i.table, tableName))
            out << i;
    return out;
}

QVector<Relation> Model::relationsTo(const QString& foreignTable) const
{
    QVector<Relation> out;
    for (const Relation& r : relations)
        if (sameName(r.foreignTable, foreignTable))
            out << r;
    return out;
}

QVector<SeedRow> Model::seedsOf(const QString& tableName) const
{
    QVector<SeedRow> out;
    for (const SeedRow& s : seeds)
        if (sameName(s.table, tableName))
            out << s;
    return out;
}

// The order of these calls is the order in which the emitters create the tables and insert the
// rows.
static Model buildModel()
{
    Model m;
    build::addTablesAtoJ(m.tables);
    build::addTablesKtoZ(m.tables);
    build::addIndexes(m.indexes);
    build::addRelations(m.relations);
    build::addSeeds(m.seeds);
    m.queries = storedQueries();
    return m;
}

// The step name has to match exactly, case included, so a step that is renamed must be renamed
// here too.
bool leftOutWhenBroken(const Relation& r)
{
    static const QStringList steps{QStringLiteral("UpdateLeveranciers"), QStringLiteral("UpdateFinancieel"),
                                   QStringLiteral("UpdateDocumentTypes"), QStringLiteral("UpdateRelaties"),
                                   QStringLiteral("UpdateBTWvoetenPerCode_Verkoop2"), QStringLiteral("CreateHerinneringsbrieven"),
                                   QStringLiteral("CreateAfschrijvingen"), QStringLiteral("UpdateBrieven")};
    return steps.contains(r.createdBy);
}

Model oldestLayout(const Model& m)
{
    // An empty mark counts as old, just like "template".
    auto old = [](const QString& by) { return by.isEmpty() || by == QLatin1String("template"); };
    Model out;
    for (const Table& t : m.tables) {
        if (!old(t.createdBy))
            continue;
        Table x = t;
        x.columns.clear();
        for (const Column& c : t.columns)
            if (old(c.createdBy))
                x.columns << c;
        out.tables << x;
    }
    // Looks in out, not in m, so the tables must be finished first. An index marked "template" on
    // a column that a later step adds is dropped this way.
    auto columnsExist = [&](const QString& table, const QStringList& fields) {
        const Table* t = out.table(table);
        if (!t)
            return false;
        for (const QString& f : fields)
            if (!t->column(f))
                return false;
        return true;
    };
    for (const Index& i : m.indexes)
        if (old(i.createdBy) && columnsExist(i.table, i.fields))
            out.indexes << i;
    for (const Relation& r : m.relations)
        if (old(r.createdBy) && columnsExist(r.table, {r.field}) && columnsExist(r.foreignTable, {r.foreignField}))
            out.relations << r;
    for (const StoredQuery& q : m.queries)
        if (old(q.createdBy))
            out.queries << q;
    for (const SeedRow& s : m.seeds) {
        if (!old(s.createdBy) || !out.table(s.table))
            continue;
        // Values for columns left out above go too; seedInsertSql would throw on them.
        SeedRow x = s;
        x.values.clear();
        for (const auto& v : s.values)
            if (out.table(s.table)->column(v.first))
                x.values << v;
        out.seeds << x;
    }
    return out;
}

const Model& dossierModel()
{
    // Built on the first call, and once even with several threads. As the model is const, pointers
    // from its lookups stay good.
    static const Model m = buildModel();
    return m;
}

} // namespace schema
