/*
 * Checks the dossier template, and the code that writes it, against the model. Each fixture test
 * opens its own copy of the template, so it may add, delete or rebuild freely; Editor reads the
 * layout back, and the shared fixtures supply rows, view counts and the relation check. The first
 * tests compare layout and seed rows, the next ones try what the engine runs, accepts and refuses,
 * and the last two emit a database and a script straight from the model, without the fixture.
 */
#include "platform/schema/Editor.h"
#include "schema/Emit.h"
#include "schema/tests/SchemaFixtures.h"

#include <QFile>
#include <QSet>

using namespace schema;
using namespace schemafixtures;

namespace {

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override { c.open(copyTemplate(dir)); }
    // Declared before the connection, so it is destroyed after it: the file is closed before its
    // folder goes.
    testsupport::TempFolder dir;
    db::Connection c;
    const Model& m = dossierModel();
};

bool sameValue(const db::Value& a, const db::Value& b, ColType t)
{
    // A null and an empty value count as equal, and either one differs from a real value.
    if (a.isNullOrEmpty() || b.isNullOrEmpty())
        return a.isNullOrEmpty() == b.isNullOrEmpty();
    // The column's type decides how both are read, since an engine may hand a value back in
    // another form than the model states it. Doubles and currency are compared exactly, without a
    // margin.
    switch (t) {
    case ColType::Boolean: return a.toBool() == b.toBool();
    case ColType::Date: return a.toDate() == b.toDate();
    case ColType::Double:
    case ColType::Currency: return a.toDouble() == b.toDouble();
    case ColType::Text:
    case ColType::Memo: return a.toString() == b.toString();
    default: return a.toLong() == b.toLong();
    }
}

TEST_F(TemplateTest, TablesAndColumnsEqualTheModel)
{
    Editor ed(c);
    QStringList modelNames;
    for (const Table& t : m.tables)
        modelNames << t.name;
    QStringList fileNames = ed.tableNames();
    // SQLite keeps its autoincrement counters in this table, which the model does not list.
    fileNames.removeAll("sqlite_sequence");
    // Sorting ignores case but the comparison after it does not, so the order of the tables is
    // free and their spelling is not.
    modelNames.sort(Qt::CaseInsensitive);
    fileNames.sort(Qt::CaseInsensitive);
    EXPECT_EQ(fileNames, modelNames);

    for (const Table& mt : m.tables) {
        SCOPED_TRACE(mt.name.toStdString());
        ASSERT_TRUE(ed.hasTable(mt.name));
        const Table ft = ed.table(mt.name);
        EXPECT_EQ(ft.name, mt.name);
        EXPECT_EQ(ft.primaryKey, mt.primaryKey);
        EXPECT_EQ(ft.primaryIndexName, mt.primaryIndexName);
        // A stop rather than a note: the loop below reads both lists by position. That also makes
        // column order part of the match.
        ASSERT_EQ(ft.columns.size(), mt.columns.size());
        for (int i = 0; i < mt.columns.size(); ++i) {
            const Column& a = mt.columns[i];
            const Column& b = ft.columns[i];
            SCOPED_TRACE(a.name.toStdString());
            EXPECT_EQ(b.name, a.name);
            EXPECT_EQ(colTypeName(b.type), std::string(colTypeName(a.type)));
            EXPECT_EQ(b.width, a.width);
            EXPECT_EQ(b.required, a.required);
            EXPECT_TRUE(sameValue(b.defaultValue, a.defaultValue, a.type) && b.defaultValue.isEmpty() == a.defaultValue.isEmpty())
                << b.defaultValue.toString().toStdString() << " against " << a.defaultValue.toString().toStdString();
            EXPECT_FALSE(a.createdBy.isEmpty());
        }
    }
}

TEST_F(TemplateTest, IndexesRelationsAndViewsEqualTheModel)
{
    Editor ed(c);
    int fileIndexes = 0;
    for (const Table& t : m.tables)
        fileIndexes += ed.indexes(t.name).size();
    // Equal totals rule out an index that the file has and the model lacks; the loop then looks up
    // each one of the model. The relations and views below are checked the same way.
    EXPECT_EQ(fileIndexes, m.indexes.size());
    for (const Index& i : m.indexes) {
        SCOPED_TRACE((i.table + "." + i.name).toStdString());
        auto f = ed.index(i.table, i.name);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->fields, i.fields);
        EXPECT_EQ(f->unique, i.unique);
    }

    EXPECT_EQ(ed.relations().size(), m.relations.size());
    // The server knows a relation by its name without capitals, and a refusal names its rows by it.
    QSet<QString> relationNames;
    QStringList twice;
    // Two names that differ only in capitals, say KlantenTalen and klantentalen, land on one entry
    // here, and the second is reported.
    for (const Relation& r : m.relations)
        if (relationNames.contains(r.name.toLower()))
            twice << r.name;
        else
            relationNames.insert(r.name.toLower());
    EXPECT_TRUE(twice.isEmpty()) << twice.join(' ').toStdString();
    for (const Relation& r : m.relations) {
        SCOPED_TRACE(r.name.toStdString());
        auto f = ed.relation(r.name);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->name, r.name);
        EXPECT_TRUE(sameName(f->table, r.table));
        EXPECT_TRUE(sameName(f->field, r.field));
        EXPECT_TRUE(sameName(f->foreignTable, r.foreignTable));
        EXPECT_TRUE(sameName(f->foreignField, r.foreignField));
        EXPECT_EQ(f->cascadeDelete, r.cascadeDelete);
    }

    QStringList views;
    for (const StoredQuery& q : m.queries)
        if (!q.sqlite.trimmed().isEmpty()) {
            views << q.name;
            EXPECT_TRUE(ed.hasQuery(q.name)) << q.name.toStdString();
        }
    EXPECT_EQ(ed.queryNames().size(), views.size());
}

TEST_F(TemplateTest, SeedRowsAreInTheTemplate)
{
    for (const SeedRow& s : m.seeds) {
        const Table* t = m.table(s.table);
        ASSERT_NE(t, nullptr) << s.table.toStdString();
        QStringList cols;
        for (const auto& p : s.values)
            cols << p.first;
        // Seed rows carry their key as the first value.
        auto rows = c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(cols.join(", "), t->name, cols[0]),
                            {s.values[0].second}).getRows();
        ASSERT_EQ(rows.size(), 1) << s.table.toStdString() << " " << s.values[0].second.toString().toStdString();
        for (int i = 0; i < s.values.size(); ++i) {
            const Column* col = t->column(s.values[i].first);
            EXPECT_TRUE(sameValue(rows[0][i], s.values[i].second, col->type))
                << s.table.toStdString() << "." << col->name.toStdString();
        }
    }
    // What the program looks up by value.
    struct Lookup { const char* sql; qint64 expected; };
    // Flags are tested as not zero, because true is stored as -1 in SQLite. The keys 6 and 7 are
    // the ones addFewRows gives its second sale and purchase. A highest GemeentenID equal to the
    // row count fits keys without gaps, and it keeps 5000 free for the added municipality.
    const Lookup lookups[] = {
        {"SELECT count(*) FROM ParametersBoekhouding WHERE ParametersBoekhoudingID = 1", 1},
        {"SELECT count(*) FROM ParametersOrders_en_Facturatie WHERE ParametersOrders_en_FacturatieID = 1", 1},
        {"SELECT count(*) FROM Dossier", 1},
        {"SELECT DagboekenID FROM Dagboeken WHERE Code = 'DWRK'", 6},
        {"SELECT DagboekenID FROM Dagboeken WHERE Code = 'DWRL'", 7},
        {"SELECT count(*) FROM Landen WHERE LandCode = 'B' AND IntraStatCode = 'BE'", 1},
        {"SELECT count(*) FROM Landen WHERE Lid_EU <> 0", 27},
        {"SELECT count(*) FROM Munten WHERE Voorkeur <> 0 AND Decimalen = 2", 1},
        {"SELECT count(*) FROM BTWvoeten WHERE BTWvoet IN (0, 6, 12, 21)", 4},
        {"SELECT count(*) FROM Rekeningen WHERE Beveiligd <> 0", 26},
        {"SELECT count(*) FROM Klanten WHERE Refnr = 1", 1},
        {"SELECT count(*) FROM BTWcodes_Verkoop WHERE Belgisch <> 0", 5},
        // The Belgian postcodes of schema/data/be-postcodes.csv.
        {"SELECT count(*) FROM Gemeenten", 2776},
        {"SELECT count(DISTINCT Postnr) FROM Gemeenten", 1146},
        {"SELECT count(*) FROM Gemeenten WHERE Hoofdgemeente <> 0", 560},
        {"SELECT count(*) FROM Gemeenten WHERE Postnr = '9308' AND Gemeente IN ('GIJZEGEM', 'HOFSTADE')", 2},
        {"SELECT max(GemeentenID) FROM Gemeenten", 2776},
    };
    for (const Lookup& l : lookups)
        EXPECT_EQ(count(c, l.sql), l.expected) << l.sql;
}

TEST_F(TemplateTest, EveryViewRunsEmptyAndWithRows)
{
    // The result is dropped: this pass is there for the failures viewCounts records while just the
    // seed rows exist.
    viewCounts(c, m);
    addFewRows(c);
    const auto counts = viewCounts(c, m);
    // The map's keys are lower case. A view missing from it reads as 0, so this also fails if the
    // view could not run.
    EXPECT_GT(counts.value("sp_klantenrekening_credit"), 0);
    EXPECT_GT(counts.value("sp_leveranciersrekening_debet"), 0);
}

TEST_F(TemplateTest, EveryRelationCascadesOrRefuses)
{
    checkEveryRelation(c, m);
}

TEST_F(TemplateTest, TextLongerThanItsColumnIsRefused)
{
    // 50 characters are accepted and one more is refused, which pins the width on both sides.
    put(c, "Klanten", {{"KlantenID", 200}, {"Refnr", 2}, {"Naam", QString(50, 'n')}, {"Status", 1}});
    try {
        c.execute("UPDATE Klanten SET Naam = ? WHERE KlantenID = 200", {QString(51, 'n')});
        FAIL() << "a 51-character name was stored";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::TextTooLong) << e.description().toStdString();
    }
    EXPECT_EQ(c.scalar("SELECT length(Naam) FROM Klanten WHERE KlantenID = 200").toLong(), 50);
}

// Names the program spells in more than one way, and text compared without case.
TEST_F(TemplateTest, NameVariantsAndCaseResolveToOneObject)
{
    const char* queries[] = {
        "SELECT FinancieelSubMasterID FROM FinancieelSubMaster",
        "SELECT Intrastatcode, Landcode FROM LANDEN",
        "SELECT KortingsGroepenID FROM KlantenAdministratie",
        "SELECT KostenPlaatsenID FROM KostenPlaatsen",
        "SELECT TekstBlokkenID FROM TekstblokOmschrijvingen",
        "SELECT CTGroupHeaderID FROM ctgroupheader",
        "SELECT * FROM qr_CheckupInkoopfacturen",
        "SELECT * FROM Sp_KlantenRekening_Credit",
    };
    // Running without an error is the whole test, as an unknown table, column or view would throw.
    for (const char* q : queries)
        EXPECT_NO_THROW(c.query(q)) << q;
    // In SQLite an equals sign minds capitals unless the column is declared otherwise, so this
    // proves the column's own case rule; LIKE ignores them for plain letters by default.
    EXPECT_EQ(count(c, "SELECT count(*) FROM Dagboeken WHERE Code = 'vd'"), 1);
    EXPECT_EQ(count(c, "SELECT count(*) FROM Landen WHERE Naam LIKE 'belg%'"), 1);
    EXPECT_THROW(put(c, "BTWcodes_Verkoop", {{"BTWcode", "es"}}), db::Error);   // the ES step relies on it
    EXPECT_THROW(put(c, "Rekeningen", {{"Rekeningnr", "451000"}, {"Omschrijving", "dubbel"}}), db::Error);
}

// The upgrade's two rebuilds on the real layout: every row, key, relation and view stays.
TEST_F(TemplateTest, WideningAndAddingARelationKeepRowsKeysAndRelations)
{
    addFewRows(c);
    // Uses up key 150 and gives it free again, so the counter stands above the highest key left in
    // the table.
    put(c, "Klanten", {{"KlantenID", 150}, {"Refnr", 15}, {"Naam", "Weg"}, {"Status", 1}});
    c.execute("DELETE FROM Klanten WHERE KlantenID = 150");      // the counter stays at 150
    // Sorted by the first column, because a rebuild may change the order in which rows come back.
    auto snapshot = [&](const QString& table) {
        QStringList out;
        for (const auto& r : c.query("SELECT * FROM " + table + " ORDER BY 1").getRows()) {
            QStringList cells;
            for (const auto& v : r)
                cells << v.toString();
            out << cells.join('|');
        }
        return out;
    };
    const QStringList klanten = snapshot("Klanten"), documents = snapshot("VerkoopboekMaster");
    const auto viewsBefore = viewCounts(c, m);

    Editor ed(c);
    // The documents' relation to their customer as an older dossier lacks it.
    ed.deleteRelation("KlantenVerkoopboekMaster");
    ed.widenColumn("Klanten", "Naam", 60);
    ed.createRelation({"KlantenVerkoopboekMaster", "Klanten", "KlantenID", "VerkoopboekMaster", "KlantenID", false});
    EXPECT_EQ(snapshot("Klanten"), klanten);
    EXPECT_EQ(snapshot("VerkoopboekMaster"), documents);
    EXPECT_EQ(viewCounts(c, m), viewsBefore);
    EXPECT_EQ(ed.relations().size(), m.relations.size());
    for (const Relation& r : m.relations)
        EXPECT_TRUE(ed.hasRelation(r.name)) << r.name.toStdString();
    EXPECT_EQ(ed.indexes("VerkoopboekMaster").size(), m.indexesOf("VerkoopboekMaster").size());
    EXPECT_EQ(ed.column("Klanten", "Naam")->width, 60);
    EXPECT_EQ(count(c, "SELECT count(*) FROM pragma_foreign_key_check"), 0);

    // 151 and not 101 shows that the counter came through the rebuild, and the 60-character name
    // that the new width is in force.
    EXPECT_EQ(putKey(c, "Klanten", {{"Refnr", 16}, {"Naam", QString(60, 'n')}, {"Status", 1}}), 151);
    EXPECT_THROW(c.execute("DELETE FROM Klanten WHERE KlantenID = 100"), db::Error);     // has documents now
    // addFewRows left document 101 without lines, so it gets one here for the cascade to remove.
    put(c, "VerkoopboekDetail", {{"VerkoopboekMasterID", 101}, {"RekeningenID", 4}, {"Bedrag", 50.0}});
    c.execute("DELETE FROM VerkoopboekMaster WHERE VerkoopboekMasterID = 101");
    EXPECT_EQ(count(c, "SELECT count(*) FROM VerkoopboekDetail WHERE VerkoopboekMasterID = 101"), 0);   // cascade kept
}

// The start of the upgrade proof: the objects no step creates form a database of their own.
TEST(Emission, TheOldestLayoutIsACoherentDatabase)
{
    testsupport::TempFolder dir;
    const QString path = dir.file("old.mdb");
    ASSERT_NO_THROW(writeSqliteTemplate(oldestLayout(dossierModel()), path));
    db::Connection c("PROVIDER=SQLite; Data Source=" + path + ";");
    Editor ed(c);
    EXPECT_FALSE(ed.hasTable("Talen"));
    EXPECT_FALSE(ed.hasTable("CTGroupHeader"));
    // The layout is cut by column as well as by table: Klanten is there with Naam but without
    // IBAN, and its relation to the absent Talen is gone too.
    EXPECT_TRUE(ed.hasColumn("Klanten", "Naam"));
    EXPECT_FALSE(ed.hasColumn("Klanten", "IBAN"));
    EXPECT_FALSE(ed.hasRelation("KlantenTalen"));
    EXPECT_TRUE(ed.hasRelation("VerkoopboekMasterVerkoopboekDetail"));
    EXPECT_EQ(count(c, "SELECT count(*) FROM Rekeningen WHERE Rekeningnr = '451700'"), 0);   // the ES step adds it
    EXPECT_EQ(count(c, "SELECT count(*) FROM Rekeningen WHERE Rekeningnr = '451000'"), 1);
}

TEST(Emission, TheServerScriptIsTheSameOnEveryRunAndMatchesTheFile)
{
    const Model& m = dossierModel();
    const QString script = postgresScript(m);
    // A second call must give the same text, or the comparison with the stored file could fail at
    // random.
    EXPECT_EQ(script, postgresScript(m));
    // Any change of the model that alters this script needs the stored file renewed. A missing
    // file reads as empty text and fails here.
    EXPECT_EQ(script, readText(testsupport::serverScriptPath()));
    EXPECT_EQ(sqliteStatements(m), sqliteStatements(m));
}

} // namespace
