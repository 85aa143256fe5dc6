#include "journals/window/JournalWindow.h"
#include "journals/window/KeysetList.h"
#include "journals/window/LineGrid.h"
#include "platform/db/Connection.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/TabPath.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QTableView>
#include <gtest/gtest.h>

using journalwin::KeysetListModel;
using journalwin::ListRow;

namespace {

// Documents numbered 1..n in list order n..1 (highest number first), keyed by their number.
struct Numbers {
    testsupport::TempFolder folder;
    db::Connection c{QStringLiteral("PROVIDER=SQLite; Data Source=") + folder.file(QStringLiteral("n.db"))};
    int pages = 0;
    explicit Numbers(int n)
    {
        c.execute(QStringLiteral("CREATE TABLE D (ID INTEGER PRIMARY KEY, Nr INTEGER)"));
        for (int i = 1; i <= n; ++i)
            c.execute(QStringLiteral("INSERT INTO D (ID, Nr) VALUES (?, ?)"), {i, i});
    }
    KeysetListModel::PageFn page()
    {
        return [this](const ListRow* after, int limit) {
            ++pages;
            return after ? c.query(QStringLiteral("SELECT ID, Nr FROM D WHERE Nr < ? ORDER BY Nr DESC LIMIT ?"),
                                   {after->at(1), limit})
                         : c.query(QStringLiteral("SELECT ID, Nr FROM D ORDER BY Nr DESC LIMIT ?"), {limit});
        };
    }
    KeysetListModel::RangeFn range()
    {
        return [this](const ListRow* after, const ListRow& through) {
            ++pages;
            return c.query(QStringLiteral("SELECT ID, Nr FROM D WHERE Nr < ? AND Nr >= ? ORDER BY Nr DESC"),
                           {after ? after->at(1) : db::Value(1 << 30), through.at(1)});
        };
    }
};

// One page on opening, the next as the view asks, and a far row reached in one more query.
TEST(KeysetList, PagesAndPositioning)
{
    Numbers d(25);
    KeysetListModel m;
    m.setColumns({{QStringLiteral("Nr")}});
    m.reset(d.page(), d.range(), 10);
    EXPECT_EQ(m.loadedRows(), 10);
    EXPECT_EQ(m.value(0, QStringLiteral("Nr")).toInt(), 25);
    EXPECT_TRUE(m.canFetchMore({}));
    m.fetchMore({});
    EXPECT_EQ(m.loadedRows(), 20);
    EXPECT_EQ(d.pages, 2);

    const int r = m.positionOn({3, 3}, {QStringLiteral("ID"), QStringLiteral("Nr")}, QStringLiteral("ID"));
    EXPECT_EQ(r, 22);
    EXPECT_EQ(d.pages, 3);
    EXPECT_EQ(m.positionOn({99, 99}, {QStringLiteral("ID"), QStringLiteral("Nr")}, QStringLiteral("ID")), -1);

    // A list that fits one page ends there.
    Numbers small(4);
    m.reset(small.page(), small.range(), 10);
    EXPECT_EQ(m.loadedRows(), 4);
    EXPECT_FALSE(m.canFetchMore({}));
}

// The server names its columns in lower case: the list still shows, finds and positions by
// the program's spelling of them.
TEST(KeysetList, ColumnsFoundWhateverTheirCase)
{
    testsupport::TempFolder folder;
    db::Connection c(QStringLiteral("PROVIDER=SQLite; Data Source=") + folder.file(QStringLiteral("l.db")));
    c.execute(QStringLiteral("CREATE TABLE D (ID INTEGER PRIMARY KEY, Nr INTEGER, Naam TEXT)"));
    for (int i = 1; i <= 6; ++i)
        c.execute(QStringLiteral("INSERT INTO D (ID, Nr, Naam) VALUES (?, ?, ?)"), {i * 10, i + 500, QStringLiteral("Klant %1").arg(i)});
    const QString cols = QStringLiteral("SELECT ID AS id, Nr AS nr, Naam AS naam FROM D ");
    KeysetListModel m;
    m.setColumns({{QStringLiteral("Nr")}, {QStringLiteral("Naam")}});
    m.reset(
        [&](const ListRow* after, int limit) {
            return after ? c.query(cols + QStringLiteral("WHERE Nr < ? ORDER BY Nr DESC LIMIT ?"), {after->at(1), limit})
                         : c.query(cols + QStringLiteral("ORDER BY Nr DESC LIMIT ?"), {limit});
        },
        [&](const ListRow* after, const ListRow& through) {
            return c.query(cols + QStringLiteral("WHERE Nr < ? AND Nr >= ? ORDER BY Nr DESC"),
                           {after ? after->at(1) : db::Value(1 << 30), through.at(1)});
        },
        2);
    ASSERT_EQ(m.loadedRows(), 2);
    EXPECT_EQ(m.data(m.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("506"));
    EXPECT_EQ(m.data(m.index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("Klant 5"));
    EXPECT_EQ(m.value(1, QStringLiteral("Nr")).toInt(), 505);
    EXPECT_EQ(m.fieldIndex(QStringLiteral("NAAM")), 2);
    EXPECT_EQ(m.rowOfKey(QStringLiteral("ID"), 50), 1);
    EXPECT_EQ(m.positionOn({20, 502}, {QStringLiteral("ID"), QStringLiteral("NR")}, QStringLiteral("id")), 4);
    EXPECT_EQ(m.value(4, QStringLiteral("Naam")).toString(), QStringLiteral("Klant 2"));
}

struct Line {
    QString code, amount;
};

class Grid : public ::testing::Test {
protected:
    QVector<Line> lines;
    journalwin::VectorLines<Line> table{&lines,
                                        {{QStringLiteral("Code"), [](const Line& l) { return l.code; }},
                                         {QStringLiteral("Bedrag"), [](const Line& l) { return l.amount; }}},
                                        [](const Line& l) { return l.code.isEmpty() && l.amount.isEmpty(); }};
    journalwin::LineGrid grid;
    int commits = 0;
    std::optional<QString> picked;          // what the picker chooses; nullopt: nothing
    int changes = 0;

    void SetUp() override
    {
        grid.setLines(&table,
                      {{.field = QStringLiteral("Code"),
                        .commit =
                            [this](int line, const QString& t, bool) {
                                ++commits;
                                if (t != QStringLiteral("OK"))
                                    return false;
                                lines[line].code = t;
                                return true;
                            },
                        .pick =
                            [this](int line, const QString&, bool) {
                                if (!picked)
                                    return false;
                                lines[line].code = *picked;
                                return true;
                            }},
                       {.field = QStringLiteral("Bedrag"), .commit = [this](int line, const QString& t, bool) {
                            lines[line].amount = t;
                            return true;
                        }}});
        QObject::connect(&grid, &journalwin::LineGrid::linesChanged, [this] { ++changes; });
        grid.resize(400, 200);
        grid.show();
    }
};

// A refused commit keeps the editor and its text; a line appended for it goes again; the next
// Enter tries again; an accepted one moves on.
TEST_F(Grid, RefusedCommitKeepsTheCursor)
{
    QLineEdit* e = grid.editCell(0, QStringLiteral("Code"));
    ASSERT_TRUE(e);
    e->setText(QStringLiteral("bad"));
    EXPECT_TRUE(grid.pressKey(Qt::Key_Return));
    EXPECT_EQ(commits, 1);
    EXPECT_TRUE(lines.isEmpty());
    ASSERT_EQ(grid.openEditor(), e);
    EXPECT_EQ(e->text(), QStringLiteral("bad"));
    EXPECT_EQ(changes, 0);

    e->setText(QStringLiteral("OK"));
    grid.pressKey(Qt::Key_Tab);
    EXPECT_EQ(commits, 2);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].code, QStringLiteral("OK"));
    EXPECT_EQ(grid.openEditor(), nullptr);
    EXPECT_EQ(grid.currentField(), QStringLiteral("Bedrag"));
    EXPECT_EQ(changes, 1);
}

// Passing through a cell commits nothing; F6 fills the line and moves on; a picker closed
// without a choice leaves no line; Delete on a selected line removes it.
TEST_F(Grid, PassThroughPickAndDelete)
{
    lines = {{QStringLiteral("OK"), QStringLiteral("1")}};
    grid.reload();
    QLineEdit* e = grid.editCell(0, QStringLiteral("Code"));
    ASSERT_TRUE(e);
    grid.pressKey(Qt::Key_Tab);
    EXPECT_EQ(commits, 0);
    EXPECT_EQ(grid.currentField(), QStringLiteral("Bedrag"));

    grid.setCurrentCell(1, QStringLiteral("Code"));
    grid.pressKey(Qt::Key_F6);
    EXPECT_EQ(lines.size(), 1);
    picked = QStringLiteral("P");
    grid.pressKey(Qt::Key_F6);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].code, QStringLiteral("P"));
    EXPECT_EQ(grid.currentField(), QStringLiteral("Bedrag"));

    grid.selectRow(0);
    grid.setCurrentCell(0, QStringLiteral("Code"));
    grid.selectRow(0);
    EXPECT_TRUE(grid.pressKey(Qt::Key_Delete));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].code, QStringLiteral("P"));
}

// A click on another control from an open cell editor commits what was typed there and goes
// to that control: the grid does not take the focus back, typed or not.
TEST_F(Grid, AClickElsewhereGoesThere)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    grid.setParent(&window);
    layout->addWidget(&grid);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const QString typed : {QStringLiteral("OK"), QString()}) {
        SCOPED_TRACE(typed.toStdString());
        QLineEdit* e = grid.editCell(0, QStringLiteral("Code"));
        ASSERT_TRUE(e);
        e->setFocus();
        QTest::keyClicks(e, typed);
        QTest::mouseClick(other, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), other);
        EXPECT_EQ(grid.openEditor(), nullptr);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0].code, QStringLiteral("OK"));
    }
    layout->removeWidget(&grid);
    grid.setParent(nullptr);
}

// Tab past the last cell of the last row goes on to the control after the grid and Shift+Tab
// before the first cell to the one before it; Tab from a line's last cell goes to the next row,
// the row below the last line included, and a text committed there adds a line and moves on.
TEST_F(Grid, TabLeavesAtTheEndsOfTheLines)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    grid.setParent(&window);
    auto* after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(&grid);
    layout->addWidget(after);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    lines = {{QStringLiteral("OK"), QStringLiteral("3")}, {QStringLiteral("OK"), QStringLiteral("4")}};
    grid.reload();

    struct Case { bool addRow; int row; int column; Qt::Key key; QWidget* lands; int line; };
    const Case cases[] = {{true, 2, 1, Qt::Key_Tab, after, -1},
                          {true, 0, 0, Qt::Key_Backtab, before, -1},
                          {true, 1, 1, Qt::Key_Tab, &grid, 2},
                          {true, 0, 0, Qt::Key_Tab, &grid, 0},
                          {true, 1, 0, Qt::Key_Backtab, &grid, 1},
                          {false, 1, 1, Qt::Key_Tab, after, -1},
                          {false, 1, 0, Qt::Key_Tab, &grid, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row * 100 + c.column * 10 + (c.key == Qt::Key_Tab) + (c.addRow ? 1000 : 0));
        grid.setAddRow(c.addRow);
        grid.reload();
        QWidget* now = testsupport::afterKeyInCell(&grid, c.row, c.column, c.key);
        EXPECT_EQ(now, c.lands) << qPrintable(now ? now->objectName() : QString());
        if (c.line >= 0) {
            EXPECT_EQ(grid.currentLine(), c.line);
        }
    }
    EXPECT_EQ(lines.size(), 2);

    // An amount typed on the row below the lines and left with Tab: a third line, the cursor on.
    grid.setAddRow(true);
    grid.reload();
    grid.setFocus();
    QLineEdit* e = grid.editCell(2, QStringLiteral("Bedrag"));
    ASSERT_TRUE(e);
    e->setFocus();
    QTest::keyClicks(e, QStringLiteral("7"));
    QTest::keyClick(e, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[2].amount, QStringLiteral("7"));
    EXPECT_TRUE(grid.isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == &grid);
    EXPECT_EQ(grid.currentLine(), 3);
    layout->removeWidget(&grid);
    grid.setParent(nullptr);
}

// A window whose save can be made to fail: the close question, the give-back and the move guard.
class Window : public journalwin::JournalWindow {
public:
    Numbers d{3};
    bool edited = false, saveWorks = true;
    int givenBack = 0, saves = 0;
    QVector<int> shown;

    journalwin::ListSource listSource() override { return {d.page(), d.range()}; }
    QString keyField() const override { return QStringLiteral("ID"); }
    void FirstActivation() override { RefreshMaster(); }
    void showRow(int row) override { shown << row; }
    bool documentEdited() const override { return edited; }
    bool saveDocument() override
    {
        ++saves;
        if (!saveWorks)
            return false;
        edited = false;
        RefreshMaster(keyOfRow(shownRow()));
        return true;
    }
    void giveBackNumber() override { ++givenBack; }
    std::optional<journalwin::RowKey> findNumber(qint32 n) override
    {
        return journalwin::RowKey{{n, n}, {QStringLiteral("ID"), QStringLiteral("Nr")}};
    }
};

TEST(JournalWindow, TypedInputIsNeverDropped)
{
    ui::ScriptedScope script;
    Window w;
    w.activate();
    ASSERT_EQ(w.shown, QVector<int>{0});

    // A move with typed input asks; a refused save stays on the document.
    w.edited = true;
    w.saveWorks = false;
    script->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
    EXPECT_FALSE(w.moveToRow(2));
    EXPECT_EQ(w.shownRow(), 0);
    // The close asks too; a refused save keeps the window open.
    script->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
    EXPECT_FALSE(w.unload());
    // The search finds by number (3 stands on row 0, 1 on row 2) after the question.
    w.saveWorks = true;
    script->expectInput(QStringLiteral("1"), QStringLiteral("Op te zoeken factuurnr:"));
    script->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
    w.MnuZoeken_Click();
    EXPECT_EQ(w.shownRow(), 2);
    EXPECT_EQ(w.saves, 3);
    // An answer that is no number: the box, the first row.
    script->expectInput(QStringLiteral("abc"), QStringLiteral("Op te zoeken factuurnr:"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("13: Typen komen niet overeen"));
    w.MnuZoeken_Click();
    EXPECT_EQ(w.shownRow(), 0);

    // A pending new document answered No gives its number back, at the close as at a refresh.
    w.mblnNieuw = true;
    w.edited = true;
    script->expectMessage(ui::Answer::No, QStringLiteral("Opslaan"));
    w.MnuRefresh_Click();
    EXPECT_EQ(w.givenBack, 1);
    EXPECT_FALSE(w.mblnNieuw);
    w.mblnNieuw = true;
    w.edited = true;
    script->expectMessage(ui::Answer::No, QStringLiteral("Opslaan"));
    EXPECT_TRUE(w.unload());
    EXPECT_EQ(w.givenBack, 2);
    // One nothing was typed into goes without a question.
    w.activate();
    w.edited = false;
    w.mblnNieuw = true;
    EXPECT_TRUE(w.unload());
    EXPECT_EQ(w.givenBack, 3);
}

} // namespace
