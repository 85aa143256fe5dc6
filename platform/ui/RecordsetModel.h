#pragma once
// Shows a record set in a QTableView. Rows are answered from the set on demand (no per-row
// work on open, no column sized by measuring rows). Columns are chosen and captioned by the
// form; a column may be editable, and an edit sets the field of that row (the set's own
// mode decides whether it is written through or kept for UpdateBatch).
#include "platform/db/Recordset.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>
#include <functional>
#include <vector>

class QFontMetrics;
class QAbstractItemView;
class QTableView;

namespace ui {

struct GridColumn {
    QString field;                          // field of the record set
    QString caption;                        // header text; the field name when empty
    int width = 0;                          // pixels; 0 = the view's default
    bool editable = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int decimals = -1;                      // >= 0: a number shown with this many decimals, Belgian format
    bool checkBox = false;                  // a boolean shown as a check box
    bool month = false;                     // a date shown as its month, as month fields show it
};

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsetModel(QObject* parent = nullptr);

    // The model keeps its own clone of `rs` (same rows), so the form's cursor is its own.
    void setRecordset(const db::Recordset& rs, const QVector<GridColumn>& columns);
    const db::Recordset& recordset() const { return rs_; }
    db::Recordset& recordset() { return rs_; }
    // Re-reads rows after the set changed outside the model (filter, sort, new rows).
    void refresh();
    // The bookmark of a view row, and back; -1 when not shown.
    db::Bookmark bookmarkAt(int row) const;
    int rowOf(db::Bookmark b) const;
    // The view row whose `field` holds the whole number `id` (a key); -1 when none.
    int rowOfId(const QString& field, qint64 id) const;
    const QVector<GridColumn>& columns() const { return columns_; }
    // Title of the box shown when an edit is refused by the set (the form's procedure name).
    void setErrorTitle(const QString& title) { errorTitle_ = title; }
    // The text of a row's header (the new-row marker "*" of a grid that adds lines); none
    // when not set.
    void setRowHeader(std::function<QString(int row)> header) { rowHeader_ = std::move(header); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void fieldEdited(int row, const QString& field);

private:
    bool seek(int row) const;               // moves rs_ to a view row (to edit it)
    db::Value valueAt(int row, int column) const;
    void readRows();

    mutable db::Recordset rs_;               // read without moving; its cursor only serves edits
    QVector<GridColumn> columns_;
    QStringList headings_;                   // of each column, set with the columns
    QVector<int> fieldIndex_;                // of each column in rs_, -1 when absent
    QVector<db::Bookmark> rows_;
    std::vector<int> rowIndex_;              // bookmark -> view row, -1 when not shown
    QString errorTitle_;
    std::function<QString(int)> rowHeader_;
};

// The heading of a column that its form does not caption: the field's name as words ("Rooster
// factuur" for Rooster_Factuur, "BTW-code" for BTWcode, "Landcode" for LandCode). A key column
// ("...ID") has no heading: it is no column to show.
QString headingOf(const QString& field);
bool isKeyColumn(const QString& field);
// A column's header: its caption, or the heading of its field when it has none.
QString columnHeading(const QString& caption, const QString& field);
// A column's width never narrower than its heading (`heading` shown in `header`'s font).
int widthForHeading(const QFontMetrics& header, const QString& heading, int width);

// A value as a grid shows it: numbers with the column's decimals, a date as its month in a
// month column, Waar/Onwaar, a text in a date field read as a date; "" for null.
QString displayText(const db::Value& v, const GridColumn& c, db::FieldType t = db::FieldType::Unknown);

// Sets up a QTableView for a record set grid (row selection, no row sizing by content).
void setupGrid(QTableView* view, RecordsetModel* model);
// The same, and `rowChanged` hears the bookmark of each row the view moves to; rows without a
// bookmark are not passed on. The form still checks its own set has the bookmark.
void setupGrid(QTableView* view, RecordsetModel* model, std::function<void(db::Bookmark)> rowChanged);
// After a list is read: `rs` on its first record and the view's first row selected; nothing
// when the list is empty.
void selectFirstRow(QTableView* view, db::Recordset& rs);
// `rs` on the record of view row `row` (of `model`, which shows `rs`) and that row selected.
void selectGridRow(QTableView* view, RecordsetModel* model, db::Recordset& rs, int row);
// A move the form refused: `putBack` puts `view` on the row still shown, now and again once the
// event that moved it is done, since a mouse press selects the row it hit after the move is heard.
void putListBack(QAbstractItemView* view, const std::function<void()>& putBack);

} // namespace ui
