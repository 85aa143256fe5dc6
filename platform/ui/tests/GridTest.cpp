/*
 * Checks the grid model on a recordset built in memory, and the functions that turn values into
 * text and typed text back into values. The model tests pair the rows of lijnen() with the columns
 * of kolommen() and address cells by row and column index, so the order in both helpers matters.
 * The form's set and the model share rows, but each has its own cursor, filter and sort, and the
 * model keeps its list of rows until refresh(). The last two tests call the formatting and parsing
 * functions directly, without a model.
 */
#include "platform/ui/Format.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/ScriptedResponder.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::Value;

db::Recordset lijnen()
{
    db::Recordset rs({{"LijnenID", FieldType::Long},
                      {"Omschrijving", FieldType::Text, 20},
                      {"Bedrag", FieldType::Double},
                      {"Datum", FieldType::Date},
                      {"Afgesloten", FieldType::Boolean},
                      {"Aantal", FieldType::Long}});
    struct Row {
        int id;
        Value omschrijving, bedrag, datum, afgesloten, aantal;
    };
    // The values are chosen for their edge cases: a null and an empty text, a null date, a null
    // boolean, and -0.004, which rounds to zero at two decimals and must show as "0,00" without a
    // minus sign.
    const std::vector<Row> rows{
        {1, "Huur", 1234.5, QDate(2024, 1, 31), true, 3},
        {2, Value::null(), -0.004, Value::null(), false, Value::null()},
        {3, "", 1234567.891, QDate(2024, 12, 1), Value::null(), -12},
    };
    for (const Row& r : rows) {
        rs.addNew();
        rs.setValue("LijnenID", r.id);
        rs.setValue("Omschrijving", r.omschrijving);
        rs.setValue("Bedrag", r.bedrag);
        rs.setValue("Datum", r.datum);
        rs.setValue("Afgesloten", r.afgesloten);
        rs.setValue("Aantal", r.aantal);
        // Completes the row begun by addNew(), so no row is left pending when the set is handed
        // out.
        rs.update();
    }
    // Adding rows moves the cursor; tests rely on the set starting at position 1.
    rs.moveFirst();
    return rs;
}

QVector<ui::GridColumn> kolommen()
{
    // LijnenID is left out, so grid column 0 is Omschrijving and column 4 is Aantal, the one
    // column that is not editable. Datum has an empty caption, for which the header falls back on
    // the field name.
    ui::GridColumn omschrijving{"Omschrijving", "Omschrijving", 200, true};
    ui::GridColumn bedrag{"Bedrag", "Bedrag", 90, true, Qt::AlignRight | Qt::AlignVCenter, 2};
    ui::GridColumn datum{"Datum", "", 0, true};
    ui::GridColumn afgesloten{"Afgesloten", "Afg.", 30, true};
    afgesloten.checkBox = true;
    ui::GridColumn aantal{"Aantal", "Aantal", 0, false};
    return {omschrijving, bedrag, datum, afgesloten, aantal};
}

TEST(RecordsetModel, ShowsEveryRowInTheBelgianFormats)
{
    db::Recordset rs = lijnen();
    ui::RecordsetModel model;
    model.setRecordset(rs, kolommen());
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 5);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Omschrijving");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Datum");  // no caption
    EXPECT_EQ(model.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "Afg.");

    const auto text = [&](int r, int c) { return model.data(model.index(r, c), Qt::DisplayRole).toString(); };
    const auto check = [&](int r) { return model.data(model.index(r, 3), Qt::CheckStateRole); };
    struct Cell {
        int row, column;
        QString shown;
    };
    // Null and empty text both show as nothing here; the edit test below is where the two are told
    // apart. Bedrag gets grouping and two decimals from its column, so 1234567.891 becomes
    // "1.234.567,89", while Aantal has no decimals set and shows -12 as it is.
    const std::vector<Cell> cells{
        {0, 0, "Huur"}, {0, 1, "1.234,50"}, {0, 2, "31-01-2024"}, {0, 4, "3"},
        {1, 0, ""}, {1, 1, "0,00"}, {1, 2, ""}, {1, 4, ""},
        {2, 0, ""}, {2, 1, "1.234.567,89"}, {2, 2, "01-12-2024"}, {2, 4, "-12"},
        {0, 3, ""},                         // a check box shows no text
    };
    for (const Cell& c : cells)
        EXPECT_EQ(text(c.row, c.column), c.shown) << c.row << "," << c.column;
    EXPECT_EQ(check(0), Qt::Checked);
    EXPECT_EQ(check(1), Qt::Unchecked);
    EXPECT_EQ(check(2), Qt::Unchecked);     // null
    EXPECT_EQ(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));

    // Reading rows moves the model's own cursor, not the form's.
    EXPECT_EQ(rs.absolutePosition(), 1);
    // Reads the third row, which would leave rs at position 3 if the model used the form's cursor.
    text(2, 0);
    EXPECT_EQ(rs.absolutePosition(), 1);

    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(model.rowOf(model.bookmarkAt(r)), r);
    // Row 3 is one past the end. Both directions answer -1 for something that isn't there, so the
    // result of one lookup can be passed to the other without a special case.
    EXPECT_EQ(model.bookmarkAt(3), db::Bookmark(-1));
    EXPECT_EQ(model.rowOf(db::Bookmark(987654)), -1);

    // The check box column was declared editable too, but it is offered as a tick and not as a
    // text editor, so it carries the checkable flag instead of the editable one.
    const auto flags = [&](int c) { return model.flags(model.index(0, c)); };
    EXPECT_TRUE(flags(0) & Qt::ItemIsEditable);
    EXPECT_TRUE(flags(3) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(flags(3) & Qt::ItemIsEditable);
    EXPECT_FALSE(flags(4) & Qt::ItemIsEditable);
}

TEST(RecordsetModel, AnEditReachesTheSetAndATextThatIsNoValueIsRefused)
{
    db::Recordset rs = lijnen();
    ui::RecordsetModel model;
    model.setRecordset(rs, kolommen());
    // Has to listen before the first edit, because the count at the end covers the whole table.
    QSignalSpy edited(&model, &ui::RecordsetModel::fieldEdited);

    struct Edit {
        int row, column;
        QVariant input;
        int role;
        bool accepted;
        QString field;
        Value stored;
    };
    // The edits run in order on the same rows, so an entry can depend on the one before: "twaalf"
    // is refused and leaves the 1234.56 of the previous edit, and 31 February leaves the 15
    // February just stored.
    const std::vector<Edit> edits{
        {0, 1, "12,5", Qt::EditRole, true, "Bedrag", 12.5},
        {0, 1, "1.234,56", Qt::EditRole, true, "Bedrag", 1234.56},
        {0, 1, "twaalf", Qt::EditRole, false, "Bedrag", 1234.56},
        {0, 1, "", Qt::EditRole, true, "Bedrag", Value::null()},
        {0, 2, "15-02-2024", Qt::EditRole, true, "Datum", QDate(2024, 2, 15)},
        {0, 2, "31-02-2024", Qt::EditRole, false, "Datum", QDate(2024, 2, 15)},
        {0, 0, "Huur maart", Qt::EditRole, true, "Omschrijving", "Huur maart"},
        {1, 0, "", Qt::EditRole, true, "Omschrijving", Value::null()},   // null stays null
        {2, 0, "x", Qt::EditRole, true, "Omschrijving", "x"},
        {2, 0, "", Qt::EditRole, true, "Omschrijving", ""},              // text emptied is ""
        {1, 3, int(Qt::Checked), Qt::CheckStateRole, true, "Afgesloten", true},
        {0, 4, "7", Qt::EditRole, false, "Aantal", 3},                   // read-only column
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.input.toString().toStdString());
        EXPECT_EQ(model.setData(model.index(e.row, e.column), e.input, e.role), e.accepted);
        // The form's set shares the rows: it sees the edit.
        rs.setBookmark(model.bookmarkAt(e.row));
        const Value v = rs.value(e.field);
        EXPECT_EQ(v, e.stored);
        // Compared separately, so that a null stored in place of an empty text, or the reverse,
        // fails even if the two values compare equal.
        EXPECT_EQ(v.isNull(), e.stored.isNull());
        EXPECT_FALSE(rs.editPending());
    }
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), "Huur maart");
    // The edit role also gives the Belgian text, the same form that setData() accepted above.
    EXPECT_EQ(model.data(model.index(0, 2), Qt::EditRole).toString(), "15-02-2024");
    // Accepted edits that changed something were signalled (the null->null edit changed nothing).
    EXPECT_EQ(edited.count(), 8);
}

TEST(RecordsetModel, RefreshFollowsTheModelsFilterAndNewRows)
{
    db::Recordset rs = lijnen();
    ui::RecordsetModel model;
    model.setRecordset(rs, kolommen());
    const auto bedrag = [&](int r) { return model.data(model.index(r, 1), Qt::DisplayRole).toString(); };
    // Set on the model's own recordset, so the form's rs still counts three rows. The filter drops
    // the row with -0.004 and keeps 1234.5 and 1234567.891.
    model.recordset().setFilter("Bedrag > 1000");
    model.refresh();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(bedrag(0), "1.234,50");
    EXPECT_EQ(bedrag(1), "1.234.567,89");
    model.recordset().setSort("Bedrag DESC");
    EXPECT_EQ(bedrag(0), "1.234,50");       // rows keep their place until refresh()
    model.refresh();
    EXPECT_EQ(bedrag(0), "1.234.567,89");
    EXPECT_EQ(bedrag(1), "1.234,50");
    EXPECT_EQ(rs.recordCount(), 3);         // the form's set keeps its own view
    model.recordset().setFilter("");
    model.recordset().setSort("");
    // The row is added through rs, and the model lists it after refresh(). Filter and sort were
    // cleared first, because the new row has no Bedrag and "Bedrag > 1000" would hide it.
    rs.addNew();
    rs.setValue("LijnenID", 4);
    rs.update();
    model.refresh();
    EXPECT_EQ(model.rowCount(), 4);
}

TEST(RecordsetModel, TheGridSelectsRowsAndSizesNoRowByItsContent)
{
    db::Recordset rs = lijnen();
    ui::RecordsetModel model;
    model.setRecordset(rs, kolommen());
    QTableView view;
    ui::setupGrid(&view, &model);
    EXPECT_EQ(view.model(), &model);
    EXPECT_EQ(view.selectionBehavior(), QAbstractItemView::SelectRows);
    // With a fixed resize mode the view doesn't measure content to find a row's height, so rows
    // with different texts come out equally high.
    EXPECT_EQ(view.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(view.columnWidth(0), 200);
    EXPECT_EQ(view.columnWidth(1), 90);
    EXPECT_NE(view.editTriggers(), QAbstractItemView::NoEditTriggers);
    const int h = view.rowHeight(0);
    EXPECT_GT(h, 0);
    EXPECT_EQ(view.rowHeight(2), h);
}

// ---------------------------------------------------------------------------------------

TEST(RecordsetModel, OneTextOfAValueForEveryGrid)
{
    // The journal lists show values through this too: a time of day only when there is one.
    ui::GridColumn plain, twee, maand;
    plain.field = QStringLiteral("Veld");
    twee.field = QStringLiteral("Bedrag");
    twee.decimals = 2;
    maand.field = QStringLiteral("Boekmaand");
    maand.month = true;
    struct Case {
        const char* name;
        Value v;
        // Held by reference, so the three columns must outlive the table of cases.
        const ui::GridColumn& c;
        FieldType t;
        QString shown;
    };
    // Column and field type decide together. Midnight counts as no time and is dropped, while
    // 14:05:09 is shown. A text is read as a date only when the field is a date; under an unknown
    // type the same characters come back unchanged. Numbers are grouped when the column sets
    // decimals: 1234.567 gives "1.234,57", but 1234.5 in a plain column gives "1234,5".
    const std::vector<Case> cases{
        {"null", Value::null(), twee, FieldType::Double, ""},
        {"date", QDate(2024, 3, 7), plain, FieldType::Date, "07-03-2024"},
        {"date time at midnight", QDateTime(QDate(2024, 3, 7), QTime(0, 0)), plain, FieldType::Date, "07-03-2024"},
        {"date time with a time", QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9)), plain, FieldType::Date, "07-03-2024 14:05:09"},
        {"date as month", QDate(2024, 3, 7), maand, FieldType::Date, "03-2024"},
        {"date time as month", QDateTime(QDate(2024, 11, 30), QTime(23, 59)), maand, FieldType::Date, "11-2024"},
        {"decimals", 1234.567, twee, FieldType::Double, "1.234,57"},
        {"plain number", 1234.5, plain, FieldType::Double, "1234,5"},
        {"whole number", 42, twee, FieldType::Long, "42,00"},
        {"true", true, plain, FieldType::Boolean, "Waar"},
        {"false", false, plain, FieldType::Boolean, "Onwaar"},
        {"text in a date field", "2024-03-07 08:30:00", plain, FieldType::Date, "07-03-2024 08:30:00"},
        {"the same text elsewhere", "2024-03-07 08:30:00", plain, FieldType::Unknown, "2024-03-07 08:30:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::displayText(c.v, c.c, c.t), c.shown) << c.name;
}

TEST(Format, NumbersAndDatesTheBelgianWay)
{
    struct Shown {
        double v;
        int decimals;
        bool grouped;
        QString text;
    };
    // Halves go to the even neighbour, judged on the decimal digits: 0.5 gives 0 and 1.5 gives 2.
    // The double nearest 2.675 lies just below it and the one nearest 2.665 just above, so
    // rounding the raw binary value would give 2,67 for both instead of 2,68 and 2,66.
    const std::vector<Shown> shown{
        {1234.56, 2, true, "1.234,56"}, {-1234.5, 2, true, "-1.234,50"}, {0.5, 0, true, "0"}, {1.5, 0, true, "2"}, {2.675, 2, true, "2,68"}, {2.665, 2, true, "2,66"},
        {-2.665, 2, true, "-2,66"},
        {1234567.0, 0, true, "1.234.567"}, {1234.56, 2, false, "1234,56"}, {-0.001, 2, true, "0,00"},
    };
    for (const auto& s : shown)
        EXPECT_EQ(ui::formatNumber(s.v, s.decimals, s.grouped), s.text) << s.v;
    EXPECT_EQ(ui::formatNumberPlain(1234.5), "1234,5");
    EXPECT_EQ(ui::formatNumberPlain(12), "12");

    struct Read {
        QString text;
        std::optional<double> v;
    };
    // With a comma present, dots are grouping and must fit: "1.234,56" is read, "12.34,5" has two
    // digits after its dot and is refused. Without a comma, the dot in "1234.56" is the decimal
    // point. Empty text gives no value instead of zero, so a cleared field can be told from a
    // typed 0.
    const std::vector<Read> reads{
        {"1234,56", 1234.56}, {"1.234,56", 1234.56}, {"1234.56", 1234.56}, {"-12", -12.0}, {" 7 ", 7.0},
        {"", std::nullopt}, {"12,3,4", std::nullopt}, {"1.2.3", std::nullopt}, {"12a", std::nullopt},
        {"12.34,5", std::nullopt}, {",5", 0.5},
    };
    for (const auto& r : reads)
        EXPECT_EQ(ui::parseNumber(r.text), r.v) << r.text.toStdString();

    EXPECT_EQ(ui::formatDate(QDate(2024, 1, 5)), "05-01-2024");
    EXPECT_EQ(ui::formatDate(QDate()), "");
    // The four spellings mean the same day. The day comes before the month, so "5/1/2024" is 5
    // January, unless the year stands first. Text that names no existing day gives an invalid
    // QDate, which formatDate() in turn shows as empty.
    EXPECT_EQ(ui::parseDate("05-01-2024"), QDate(2024, 1, 5));
    EXPECT_EQ(ui::parseDate("5/1/2024"), QDate(2024, 1, 5));
    EXPECT_EQ(ui::parseDate("05012024"), QDate(2024, 1, 5));
    EXPECT_EQ(ui::parseDate("2024-01-05"), QDate(2024, 1, 5));
    EXPECT_FALSE(ui::parseDate("31-02-2024").isValid());
    EXPECT_FALSE(ui::parseDate("gisteren").isValid());
}

} // namespace
