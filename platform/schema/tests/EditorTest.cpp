/*
 * Runs schema::Editor against a SQLite file and checks both what the editor reports afterwards and
 * what the database then does with rows. The fixture builds a small database, the tests change its
 * layout through an Editor on the shared connection, and detailRows() and kRows show whether the
 * data came through. Raw SQL on that same connection tests whether widths, relations, indexes and
 * the key counter hold in practice. The expected counts rest on the rows inserted in SetUp, so a
 * change there shifts numbers in many tests.
 */
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/schema/Editor.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace schema;

namespace {

// Two tables with rows, a gap in the keys (the counter is ahead of the highest key),
// an index, a trigger and a view over both.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        c.open("PROVIDER=SQLite; Data Source=" + dir.file("edit.mdb") + ";");
        Editor ed(c);
        Table master{"Master", {{"MasterID", ColType::AutoKey}, {"Naam", ColType::Text, 10}}, "MasterID"};
        Table detail{"Detail",
                     {{"DetailID", ColType::AutoKey},
                      {"MasterID", ColType::Long},
                      {"Info", ColType::Text, 5},
                      {"Bedrag", ColType::Double},
                      {"Openstaand", ColType::Boolean, 0, false, db::Value(false)}},
                     "DetailID"};
        ed.createTable(master);
        ed.createTable(detail);
        ed.createIndex({"Info", "Detail", {"Info"}});
        ed.createIndex({"MasterBedrag", "Detail", {"MasterID", "Bedrag"}});
        c.execute("CREATE TABLE Log (Tekst TEXT)");
        // The trigger is in place before the first Detail row, so Log holds six rows when a test
        // starts. Deleting key 6 below does not take its Log row away.
        c.execute("CREATE TRIGGER DetailLog AFTER INSERT ON Detail BEGIN INSERT INTO Log VALUES ('nieuw'); END");
        ed.createQuery("qr_Lijnen", "SELECT Master.Naam, Detail.Info, Detail.Bedrag FROM Master INNER JOIN Detail "
                                    "ON Master.MasterID = Detail.MasterID");
        for (int i = 1; i <= 3; ++i)
            c.execute("INSERT INTO Master (Naam) VALUES (?)", {QString("M%1").arg(i)});
        // Master 1 gets the Detail keys 1 and 2, master 2 gets key 3 and master 3 gets keys 4 to
        // 6. Bedrag is 1.5 times the master's key: 1.5, 3 or 4.5. Openstaand is not given, which
        // leaves it to the column's default.
        const int masters[] = {1, 1, 2, 3, 3, 3};
        for (int m : masters)
            c.execute("INSERT INTO Detail (MasterID, Info, Bedrag) VALUES (?, ?, ?)", {m, QString("i%1").arg(m), m * 1.5});
        c.execute("DELETE FROM Detail WHERE DetailID = 6");   // counter stays at 6
    }

    QVector<QVector<db::Value>> rows(const QString& sql) { return c.query(sql).getRows(); }
    QString detailRows() // every row and key, as one text
    {
        // SQLite promises no row order without ORDER BY, and a copied table could return its rows
        // differently. Sorting by key makes the texts before and after a change comparable.
        // Openstaand is not part of the text.
        QStringList out;
        for (const auto& r : rows("SELECT DetailID, MasterID, Info, Bedrag FROM Detail ORDER BY DetailID"))
            out << QString("%1:%2:%3:%4").arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString());
        return out.join(' ');
    }
    // Finds the next key by really inserting a row, so a call also adds one to Detail and, through
    // the trigger, one to Log. Count rows before calling it, or allow for the extra one.
    qint64 nextKey()
    {
        return c.insertReturningKey("INSERT INTO Detail (MasterID, Info) VALUES (1, 'n')");
    }

    // Members are destroyed in reverse order: the connection goes before the folder that holds its
    // file, so keep dir declared first.
    testsupport::TempFolder dir;
    db::Connection c;
};

// The text detailRows() gives for the untouched fixture, as key:master:Info:Bedrag. Key 4 belongs
// to master 3, hence 4:3:i3:4.5; key 6 is missing because SetUp deletes it.
const char* kRows = "1:1:i1:1.5 2:1:i1:1.5 3:2:i2:3 4:3:i3:4.5 5:3:i3:4.5";

TEST_F(EditorTest, FindsEveryObjectWithoutRegardToCapitals)
{
    Editor ed(c);
    ed.createRelation({"MasterDetail", "Master", "MasterID", "Detail", "MasterID", true});
    EXPECT_TRUE(ed.hasTable("mASTER"));
    EXPECT_FALSE(ed.hasTable("Masters"));
    EXPECT_TRUE(ed.hasColumn("DETAIL", "info"));
    EXPECT_FALSE(ed.hasColumn("Detail", "Infos"));
    EXPECT_FALSE(ed.hasColumn("Nothing", "Info"));
    EXPECT_TRUE(ed.hasIndex("detail", "INFO"));
    EXPECT_TRUE(ed.hasRelation("masterdetail"));
    EXPECT_TRUE(ed.hasQuery("QR_LIJNEN"));
    EXPECT_EQ(ed.table("detail").name, "Detail");

    // The layout is read back from the database here, so type, width and default must survive the
    // trip through SQL and not just sit in the Table that SetUp passed in.
    const Column info = *ed.column("Detail", "Info");
    EXPECT_EQ(info.type, ColType::Text);
    EXPECT_EQ(info.width, 5);
    const Column flag = *ed.column("Detail", "Openstaand");
    EXPECT_EQ(flag.type, ColType::Boolean);
    EXPECT_EQ(flag.defaultValue, db::Value(false));
    EXPECT_EQ(ed.table("Detail").primaryKey, "DetailID");
    EXPECT_EQ(ed.index("Detail", "MasterBedrag")->fields, (QStringList{"MasterID", "Bedrag"}));
    const Relation r = *ed.relation("MasterDetail");
    EXPECT_EQ(r.table, "Master");
    EXPECT_EQ(r.foreignTable, "Detail");
    EXPECT_EQ(r.foreignField, "MasterID");
    EXPECT_TRUE(r.cascadeDelete);
    EXPECT_TRUE(ed.querySql("qr_lijnen").startsWith("SELECT Master.Naam"));
}

TEST_F(EditorTest, WideningKeepsRowsKeysCounterIndexesTriggersAndViews)
{
    Editor ed(c);
    ed.widenColumn("detail", "INFO", 20);
    // Both sides are compared as std::string, which lets the test framework print readable text
    // when they differ.
    EXPECT_EQ(detailRows().toStdString(), kRows);
    EXPECT_EQ(ed.column("Detail", "Info")->width, 20);
    EXPECT_TRUE(ed.hasIndex("Detail", "Info"));
    EXPECT_TRUE(ed.hasIndex("Detail", "MasterBedrag"));
    EXPECT_EQ(rows("SELECT * FROM qr_Lijnen").size(), 5);
    EXPECT_EQ(nextKey(), 7);                                  // the deleted key 6 is not reused
    EXPECT_EQ(rows("SELECT * FROM Log").size(), 7);           // the trigger still fires

    // The new width is tried at its edge: 20 characters fit, 21 are refused. This shows the width
    // is enforced on writing, not merely reported by column().
    c.execute("UPDATE Detail SET Info = ? WHERE DetailID = 1", {QString(20, 'x')});
    try {
        c.execute("UPDATE Detail SET Info = ? WHERE DetailID = 1", {QString(21, 'x')});
        FAIL() << "a text longer than its column was stored";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::TextTooLong) << e.description().toStdString();
    }
}

TEST_F(EditorTest, AddingARelationKeepsRowsAndThenCascadesOrRefuses)
{
    struct Case { bool cascade; };
    // The order of the cases matters. The cascade pass removes master 3 with Detail keys 4 and 5,
    // and the second pass works on the three rows that are left, using master 1, which still has
    // two.
    for (Case k : {Case{true}, Case{false}}) {
        SCOPED_TRACE(k.cascade ? "cascade" : "no cascade");
        Editor ed(c);
        // The second pass finds the relation of the first one under the same name; it has to go
        // before it can be made again without the cascade.
        if (ed.hasRelation("MasterDetail"))
            ed.deleteRelation("MasterDetail");
        const QString before = detailRows();
        ed.createRelation({"MasterDetail", "Master", "MasterID", "Detail", "MasterID", k.cascade});
        EXPECT_EQ(detailRows().toStdString(), before.toStdString());
        EXPECT_TRUE(ed.hasIndex("Detail", "MasterBedrag"));
        EXPECT_EQ(ed.relation("MasterDetail")->cascadeDelete, k.cascade);

        if (k.cascade) {
            c.execute("DELETE FROM Master WHERE MasterID = 3");
            EXPECT_EQ(rows("SELECT * FROM Detail WHERE MasterID = 3").size(), 0);
        } else {
            EXPECT_THROW(c.execute("DELETE FROM Master WHERE MasterID = 1"), db::Error);
            EXPECT_EQ(rows("SELECT * FROM Detail WHERE MasterID = 1").size(), 2);
        }
        // No Master row has key 99, so the insert must fail whichever way deletes are handled.
        EXPECT_THROW(c.execute("INSERT INTO Detail (MasterID) VALUES (99)"), db::Error);
    }
    Editor ed(c);
    ed.deleteRelation("MASTERDETAIL");
    EXPECT_FALSE(ed.hasRelation("MasterDetail"));
    EXPECT_EQ(rows("SELECT * FROM Detail").size(), 3);
    c.execute("INSERT INTO Detail (MasterID) VALUES (99)");   // no longer checked
}

TEST_F(EditorTest, ARelationThatRowsBreakIsRefusedAndTheTableStaysAsItWas)
{
    // There is no relation yet, so this row without a master is accepted. It is what makes
    // createRelation fail below.
    c.execute("INSERT INTO Detail (MasterID, Info) VALUES (42, 'wees')");
    const QString before = detailRows();
    Editor ed(c);
    try {
        ed.createRelation({"MasterDetail", "Master", "MasterID", "Detail", "MasterID", true});
        FAIL() << "a relation that rows break was created";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::Constraint);
    }
    EXPECT_FALSE(ed.hasRelation("MasterDetail"));
    EXPECT_EQ(detailRows().toStdString(), before.toStdString());
    // A refusal must also leave the connection usable: foreign keys still enforced and no
    // transaction left open. Otherwise later statements could store unmatched rows or wait for a
    // commit that does not come.
    EXPECT_EQ(c.scalar("PRAGMA foreign_keys").toLong(), 1);
    EXPECT_FALSE(c.inTransaction());
}

TEST_F(EditorTest, ColumnsAreAddedDroppedAlteredAndRenamed)
{
    Editor ed(c);
    ed.createRelation({"MasterDetail", "Master", "MasterID", "Detail", "MasterID", true});

    ed.addColumn("Detail", {"Aantal", ColType::Double, 0, false, db::Value(1.0)});
    // The five existing rows must carry the default too, not just rows inserted later. The next
    // check adds the same name in other capitals, which counts as a duplicate.
    EXPECT_EQ(rows("SELECT * FROM Detail WHERE Aantal = 1").size(), 5);
    EXPECT_THROW(ed.addColumn("Detail", {"aantal", ColType::Long}), db::Error);

    ed.dropColumn("Detail", "Bedrag");
    EXPECT_FALSE(ed.hasColumn("Detail", "Bedrag"));
    EXPECT_FALSE(ed.hasIndex("Detail", "MasterBedrag"));      // went with its column
    EXPECT_TRUE(ed.hasIndex("Detail", "Info"));
    EXPECT_TRUE(ed.hasRelation("MasterDetail"));
    EXPECT_EQ(rows("SELECT DetailID FROM Detail").size(), 5);

    // Width, required and default change in one call. The rows already stored satisfy the new
    // form: Info is filled everywhere and its texts are two characters long.
    Column req{"Info", ColType::Text, 8, true, db::Value("-")};
    ed.alterColumn("Detail", req);
    const Column info = *ed.column("Detail", "Info");
    EXPECT_TRUE(info.required);
    EXPECT_EQ(info.width, 8);
    EXPECT_EQ(info.defaultValue, db::Value("-"));

    ed.renameColumn("Detail", "info", "Omschrijving");
    EXPECT_TRUE(ed.hasColumn("Detail", "Omschrijving"));
    EXPECT_EQ(rows("SELECT * FROM Detail WHERE Omschrijving = 'I3'").size(), 2);   // compared without case
}

TEST_F(EditorTest, IndexesAndQueriesAreReplacedAndDeleted)
{
    Editor ed(c);
    // A unique index on Info alone could not be built, since i1 and i3 both occur twice. With
    // DetailID in front the pairs differ, so the replacement succeeds.
    ed.replaceIndex({"Info", "Detail", {"DetailID", "Info"}, true});
    EXPECT_TRUE(ed.index("Detail", "info")->unique);
    EXPECT_EQ(ed.index("Detail", "info")->fields.size(), 2);
    ed.deleteIndex("Detail", "INFO");
    EXPECT_FALSE(ed.hasIndex("Detail", "Info"));
    EXPECT_THROW(ed.deleteIndex("Detail", "Info"), db::Error);

    // Creating a query whose name differs just in capitals replaces the old one: a single name
    // remains, in the new spelling, and it returns the three Master rows instead of the five
    // joined ones.
    ed.createQuery("QR_lijnen", "SELECT Naam FROM Master");
    EXPECT_EQ(ed.queryNames(), QStringList{"QR_lijnen"});
    EXPECT_EQ(rows("SELECT * FROM qr_lijnen").size(), 3);
    ed.deleteQuery("qr_LIJNEN");
    EXPECT_FALSE(ed.hasQuery("qr_Lijnen"));
}

// A partial index holds the rows of its condition, is read back with it and keeps it when its
// table is rebuilt.
TEST_F(EditorTest, APartialIndexKeepsItsConditionThroughARebuild)
{
    Editor ed(c);
    ed.createIndex({"Groot", "Detail", {"MasterID", "Bedrag"}, false, "template", "Bedrag > 3"});
    // INDEXED BY makes SQLite fail the statement if it cannot use that index, so a count proves
    // that the index exists and fits the condition. In the database its name carries the table's
    // name in front. Of the values 1.5, 1.5, 3, 4.5 and 4.5 two are above 3.
    const auto held = [&] { return c.scalar("SELECT COUNT(*) FROM Detail INDEXED BY Detail_Groot WHERE Bedrag > 3").toLong(); };
    EXPECT_EQ(held(), 2);
    EXPECT_EQ(ed.index("Detail", "groot")->where, "Bedrag > 3");
    EXPECT_EQ(ed.index("Detail", "MasterBedrag")->where, "");
    ed.widenColumn("Detail", "Info", 30);
    EXPECT_EQ(ed.index("Detail", "Groot")->where, "Bedrag > 3");
    EXPECT_EQ(held(), 2);
}

TEST_F(EditorTest, ChangesJoinTheCallersTransactionAndGoWithItsRollback)
{
    Editor ed(c);
    // The SQL text of the whole layout, taken before any change. After the rollback it must match
    // to the letter, which also covers the index, trigger and view that are not checked by name.
    const QString layout = c.scalar("SELECT group_concat(sql, ';') FROM sqlite_master").toString();
    // Rollback comes first because it must restore the starting point, so the commit pass can run
    // the same changes on an unchanged database.
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        c.beginTrans();
        ed.widenColumn("Detail", "Info", 30);
        ed.createRelation({"MasterDetail", "Master", "MasterID", "Detail", "MasterID", true});
        ed.dropColumn("Detail", "Bedrag");
        ed.alterColumn("Detail", {"Info", ColType::Text, 30, true, db::Value("-")});
        c.execute("UPDATE Detail SET Info = ? WHERE DetailID = 2", {QString(30, 'y')});
        // The editor's own steps must not have ended the caller's transaction, or the rollback
        // below would have nothing left to undo.
        EXPECT_TRUE(c.inTransaction());
        EXPECT_THROW(c.execute("INSERT INTO Detail (MasterID) VALUES (99)"), db::Error);   // the relation holds at once
        if (commit)
            c.commitTrans();
        else
            c.rollbackTrans();
        EXPECT_EQ(ed.hasColumn("Detail", "Bedrag"), !commit);
        EXPECT_EQ(ed.hasRelation("MasterDetail"), commit);
        EXPECT_EQ(ed.column("Detail", "Info")->width, commit ? 30 : 5);
        // Row 2 belongs to master 1, so its text goes back to i1 after a rollback. After a commit
        // it keeps the 30 characters that fit just because of the widening.
        EXPECT_EQ(c.scalar("SELECT Info FROM Detail WHERE DetailID = 2").toString(), commit ? QString(30, 'y') : "i1");
        if (!commit) {
            EXPECT_EQ(rows("SELECT * FROM qr_Lijnen").size(), 5);
            EXPECT_EQ(c.scalar("SELECT group_concat(sql, ';') FROM sqlite_master").toString().toStdString(), layout.toStdString());
        }
    }
    EXPECT_EQ(rows("SELECT DetailID FROM Detail").size(), 5);
    // Neither the failed inserts nor the rolled-back changes may move the counter: 6 was the last
    // key handed out, so 7 follows.
    EXPECT_EQ(nextKey(), 7);
    EXPECT_EQ(c.scalar("PRAGMA foreign_keys").toLong(), 1);
    EXPECT_EQ(c.scalar("PRAGMA integrity_check").toString(), "ok");
}

TEST_F(EditorTest, ATighterFormThatRowsBreakIsRefusedAndTheTableStaysAsItWas)
{
    // This empty Info is what the required case trips over. The narrower case fails on the other
    // rows, whose texts such as i1 have two characters against a width of 1.
    c.execute("UPDATE Detail SET Info = NULL WHERE DetailID = 3");
    const QString before = detailRows();
    Editor ed(c);
    struct Case {
        const char* what;
        Column column;
    };
    const Case cases[] = {
        {"narrower than a stored text", {"Info", ColType::Text, 1}},
        {"required beside an empty row", {"Info", ColType::Text, 5, true}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        try {
            ed.alterColumn("Detail", k.column);
            // ADD_FAILURE notes the failure and goes on, where FAIL would leave the test and skip
            // the remaining case.
            ADD_FAILURE() << "a form that rows break was made";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), db::err::Constraint) << e.description().toStdString();
        }
        EXPECT_EQ(ed.column("Detail", "Info")->width, 5);
        EXPECT_FALSE(ed.column("Detail", "Info")->required);
        EXPECT_EQ(detailRows().toStdString(), before.toStdString());
        EXPECT_FALSE(c.inTransaction());
    }
}

TEST_F(EditorTest, ACopyOfATableOthersReferToIsRefusedInsideATransaction)
{
    Editor ed(c);
    ed.createRelation({"MasterDetail", "Master", "MasterID", "Detail", "MasterID", true});
    // Another kind of column cannot stay where it is stored: the table is copied.
    c.beginTrans();
    // Detail refers to Master, so copying Master within the open transaction is refused. The same
    // change of type on Detail goes through, and the caller's transaction is still there to roll
    // it back.
    EXPECT_THROW(ed.alterColumn("Master", {"Naam", ColType::Long}), db::Error);
    ed.alterColumn("Detail", {"Info", ColType::Long});           // nothing refers to Detail
    EXPECT_EQ(ed.column("Detail", "Info")->type, ColType::Long);
    c.rollbackTrans();
    EXPECT_EQ(ed.column("Detail", "Info")->type, ColType::Text);
    EXPECT_EQ(rows("SELECT * FROM Detail WHERE MasterID = 3").size(), 2);
    // Outside one, the same copy keeps every row on both sides.
    ed.alterColumn("Master", {"Naam", ColType::Memo});
    EXPECT_EQ(ed.column("Master", "Naam")->type, ColType::Memo);
    ed.alterColumn("Master", {"Naam", ColType::Long});
    EXPECT_EQ(ed.column("Master", "Naam")->type, ColType::Long);
    // Master was rebuilt twice under a cascading relation. Had its old rows been deleted with the
    // relation in force, their Detail rows would have gone with them.
    EXPECT_EQ(detailRows().toStdString(), kRows);
    // A table this editor did not write is copied too.
    ed.alterColumn("Log", {"Tekst", ColType::Text, 20});
    EXPECT_EQ(ed.column("Log", "Tekst")->width, 20);
    EXPECT_EQ(rows("SELECT * FROM Log").size(), 6);
}

TEST_F(EditorTest, DroppingATableDeletesNoRowsElsewhere)
{
    Editor ed(c);
    ed.createRelation({"MasterDetail", "Master", "MasterID", "Detail", "MasterID", true});
    // The relation cascades, so deleting the Master rows one way or another before the drop could
    // empty Detail. All five rows have to stay.
    ed.dropTable("master");
    EXPECT_FALSE(ed.hasTable("Master"));
    EXPECT_EQ(rows("SELECT * FROM Detail").size(), 5);
}

} // namespace
