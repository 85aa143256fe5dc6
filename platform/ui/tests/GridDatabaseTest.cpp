/*
 * Checks the grid model against a real SQLite table, comparing what a cell shows with what is
 * stored. The fixture fills two rows and gives one recordset to the model while keeping it as rs,
 * so a test can act as the grid through the model and as a form through rs, both on the same rows.
 * Results are read back with stored(), which asks the table itself. A test that expects a message
 * queues its answer before the edit that raises it.
 */
#include "platform/db/Connection.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/ScriptedResponder.h"

#include "tests/support/TestSupport.h"

#include <QTableView>
#include <gtest/gtest.h>

namespace {

class GridOnDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        c.open(QStringLiteral("PROVIDER=SQLite; Data Source=%1;").arg(folder.file("grid.mdb")));
        // The length check makes a write fail on demand: "Verkopen" has 8 characters and fits,
        // "Veel te lange omschrijving" has 26 and is refused. VD1 goes in first, yet ORDER BY Code
        // puts ID1 in row 0 and VD1 in row 1.
        c.executeScript("CREATE TABLE Dagboeken (DagboekenID INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "Code TEXT COLLATE NOCASE, Omschrijving TEXT COLLATE NOCASE "
                        "CHECK (length(Omschrijving) <= 10));"
                        "INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('VD1', 'Verkopen');"
                        "INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('ID1', 'Aankopen')");
        rs = c.query("SELECT * FROM Dagboeken ORDER BY Code");
        model.setRecordset(rs, {{"Code", "Code"}, {"Omschrijving", "", 0, true}});
        model.setErrorTitle("grdDagboeken_AfterColUpdate");
    }
    QString stored(const QString& code)
    {
        return c.scalar("SELECT Omschrijving FROM Dagboeken WHERE Code = ?", {code}).toString();
    }

    // Members are destroyed in reverse order, so the model and the set go before the connection,
    // and the folder with the database file goes last.
    testsupport::TempFolder folder;
    db::Connection c;
    db::Recordset rs;
    ui::RecordsetModel model;
};

TEST_F(GridOnDatabase, AnEditIsWrittenThroughOnAConnectedSet)
{
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), "ID1");
    EXPECT_TRUE(model.setData(model.index(0, 1), "Inkopen", Qt::EditRole));
    EXPECT_EQ(stored("ID1"), "Inkopen");
    EXPECT_EQ(stored("VD1"), "Verkopen");
}

TEST_F(GridOnDatabase, ADisconnectedSetKeepsTheEditUntilUpdateBatch)
{
    model.recordset().disconnect();
    EXPECT_TRUE(model.setData(model.index(1, 1), "Verkoop", Qt::EditRole));
    EXPECT_EQ(stored("VD1"), "Verkopen");
    EXPECT_TRUE(model.recordset().hasPendingChanges());
    // The set was cut off from its connection, so the batch write is handed one; up to here the
    // table kept the old text.
    model.recordset().updateBatch(c);
    EXPECT_EQ(stored("VD1"), "Verkoop");
}

TEST_F(GridOnDatabase, ARefusedEditIsReportedAndTheCellShowsTheStoredValue)
{
    ui::ScriptedScope script;
    script->expectMessage(ui::Answer::OK);
    EXPECT_FALSE(model.setData(model.index(1, 1), "Veel te lange omschrijving", Qt::EditRole));
    ASSERT_EQ(script->messages().size(), 1);
    EXPECT_EQ(script->messages()[0].title, "grdDagboeken_AfterColUpdate");
    EXPECT_EQ(script->messages()[0].icon, ui::Icon::Information);
    EXPECT_TRUE(script->messages()[0].text.contains(": ")) << script->messages()[0].text.toStdString();
    EXPECT_EQ(model.data(model.index(1, 1), Qt::DisplayRole).toString(), "Verkopen");
    EXPECT_EQ(stored("VD1"), "Verkopen");
    EXPECT_FALSE(model.recordset().editPending());

    // The row takes a good edit afterwards.
    EXPECT_TRUE(model.setData(model.index(1, 1), "Verkoop", Qt::EditRole));
    EXPECT_EQ(stored("VD1"), "Verkoop");
}

// A form's unsaved edit stays the form's: painting the grid (which reads every row) or editing
// another row in it never writes that edit; only the form's own update does.
TEST_F(GridOnDatabase, AFormsPendingEditSurvivesPaintingAndGridEdits)
{
    QTableView view;
    ui::setupGrid(&view, &model);
    view.resize(400, 200);
    rs.moveFirst();
    rs.moveNext();
    ASSERT_EQ(rs.value("Code").toString(), "VD1");
    // Without update() this stays a pending edit on row 1, visible through the shared rows but not
    // in the table.
    rs.setValue("Omschrijving", "Omzet");

    // Painting makes the view ask for cells; the loop after it reads every cell, also those
    // outside the painted area.
    view.grab();
    for (int r = 0; r < model.rowCount(); ++r)
        for (int col = 0; col < model.columnCount(); ++col)
            model.data(model.index(r, col), Qt::DisplayRole);
    EXPECT_EQ(stored("VD1"), "Verkopen");
    EXPECT_TRUE(rs.editPending());
    EXPECT_EQ(model.data(model.index(1, 1), Qt::DisplayRole).toString(), "Omzet") << "the grid shows the form's edit";

    EXPECT_TRUE(model.setData(model.index(0, 1), "Inkopen", Qt::EditRole));
    view.grab();
    EXPECT_EQ(stored("ID1"), "Inkopen");
    EXPECT_EQ(stored("VD1"), "Verkopen");
    EXPECT_TRUE(rs.editPending());
    EXPECT_EQ(rs.value("Omschrijving").toString(), "Omzet");

    rs.update();
    EXPECT_EQ(stored("VD1"), "Omzet");
}

TEST_F(GridOnDatabase, RowsAndBookmarksMapBothWaysUnderTheGridsOwnSort)
{
    rs.setSort("Code DESC");
    model.setRecordset(rs, {{"Code", "Code"}, {"DagboekenID", "Nr"}});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), "VD1");
    for (int r = 0; r < model.rowCount(); ++r) {
        // A bookmark identifies a row and not a position, so it can move rs, which has its own
        // cursor, to the row the grid shows at r.
        const db::Bookmark b = model.bookmarkAt(r);
        EXPECT_EQ(model.rowOf(b), r);
        rs.setBookmark(b);
        EXPECT_EQ(model.data(model.index(r, 0), Qt::DisplayRole).toString(), rs.value("Code").toString());
        EXPECT_EQ(model.rowOfId("DagboekenID", rs.value("DagboekenID").toLong()), r);
    }
    // An unknown bookmark or id gives -1, which can't be mistaken for a row number.
    EXPECT_EQ(model.rowOf(99), -1);
    EXPECT_EQ(model.rowOf(-1), -1);
    EXPECT_EQ(model.rowOfId("DagboekenID", 99), -1);

    // A row deleted through the form shows empty until the grid is read again.
    rs.setBookmark(model.bookmarkAt(0));
    rs.deleteCurrent();
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QString());
    model.refresh();
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), "ID1");
}

} // namespace
