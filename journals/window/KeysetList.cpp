/*
 * Serves a table view from rows that arrive in pages through two functions given to reset. The
 * last loaded row is the starting point for the next read, so rows_ must stay in list order and
 * without gaps. Scrolling appends one page at a time, while positionOn appends the whole stretch
 * up to a wanted row. atEnd_ stops both once a page comes back short, empty or failed. The columns
 * shown are tied to result fields by name, and that tie is worked out again whenever either side
 * changes.
 */
#include "journals/window/KeysetList.h"

#include "platform/ui/Format.h"

#include <QHeaderView>
#include <QTableView>

namespace journalwin {

int fieldIn(const QStringList& fields, const QString& name)
{
    // The server folds unquoted column names to lower case; the program's spelling still finds them.
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

KeysetListModel::KeysetListModel(QObject* parent) : QAbstractTableModel(parent) {}

// May come before or after reset. Before the first read no field names are known, so the columns
// map to -1 and are matched when the page arrives.
void KeysetListModel::setColumns(const QVector<ui::GridColumn>& columns)
{
    beginResetModel();
    columns_ = columns;
    columnField_.clear();
    for (const auto& c : columns_)
        columnField_ << fieldIn(fields_, c.field);
    endResetModel();
}

void KeysetListModel::clear()
{
    beginResetModel();
    page_ = {};
    range_ = {};
    rows_.clear();
    // With no page function there is nothing to fetch; atEnd_ also keeps positionOn from trying a
    // range query.
    atEnd_ = true;
    endResetModel();
}

void KeysetListModel::reset(PageFn page, RangeFn range, int pageSize)
{
    beginResetModel();
    page_ = std::move(page);
    range_ = std::move(range);
    pageSize_ = pageSize > 0 ? pageSize : 200;
    rows_.clear();
    atEnd_ = false;
    try {
        db::Recordset rs = page_(nullptr, pageSize_);
        fields_.clear();
        for (int i = 0; i < rs.fieldCount(); ++i)
            fields_ << rs.fieldName(i);
        columnField_.clear();
        for (const auto& c : columns_)
            columnField_ << fieldIn(fields_, c.field);
        append(rs, true);
    } catch (...) {
        // The reset must be closed even on failure, or attached views would stay in the middle of
        // it. The error then goes on to the caller.
        atEnd_ = true;
        endResetModel();
        throw;
    }
    endResetModel();
}

// Callers that add to a filled list announce the rows first, and the count they announce must
// equal what is added here.
void KeysetListModel::append(const db::Recordset& rs, bool wholePage)
{
    // Every row, wherever the page function left the set's cursor.
    db::Recordset all = rs.clone();
    if (all.recordCount() > 0)
        all.moveFirst();
    const QVector<QVector<db::Value>> got = all.recordCount() > 0 ? all.getRows() : QVector<QVector<db::Value>>();
    rows_ += got;
    // With a page size of 200, a page of 180 rows ends the list. A full last page of 200 does not;
    // the next read then returns nothing and ends it. The size of a range read says nothing about
    // the end, hence wholePage.
    if (wholePage && got.size() < pageSize_)
        atEnd_ = true;
}

bool KeysetListModel::loadNextPage()
{
    if (atEnd_ || !page_)
        return false;
    // The pointer goes into rows_ and holds for this call only, since append may move the storage.
    db::Recordset rs = page_(rows_.isEmpty() ? nullptr : &rows_.last(), pageSize_);
    const int n = rs.recordCount();
    if (n > 0) {
        beginInsertRows({}, int(rows_.size()), int(rows_.size()) + n - 1);
        append(rs, true);
        endInsertRows();
    } else {
        atEnd_ = true;
    }
    return n > 0;
}

db::Value KeysetListModel::value(int r, const QString& field) const
{
    const int f = fieldIn(fields_, field);
    if (r < 0 || r >= rows_.size() || f < 0)
        return db::Value::null();
    return rows_[r].value(f);
}

int KeysetListModel::rowOfKey(const QString& keyField, qint64 id) const
{
    const int f = fieldIn(fields_, keyField);
    if (f < 0)
        return -1;
    // Searches the loaded rows from the top. A null or empty key is passed over, so it cannot be
    // taken for a number.
    for (int r = 0; r < rows_.size(); ++r)
        if (!rows_[r].value(f).isNullOrEmpty() && rows_[r].value(f).toLong() == id)
            return r;
    return -1;
}

int KeysetListModel::positionOn(const ListRow& target, const QStringList& targetFields, const QString& keyField)
{
    const int tk = fieldIn(targetFields, keyField);
    if (tk < 0)
        return -1;
    // The loaded rows are tried first and cost no query. Say 200 rows are loaded and the target is
    // the 1350th: one range query brings the 1150 rows in between, and the result is 1349.
    const qint64 id = target.value(tk).toLong();
    int r = rowOfKey(keyField, id);
    if (r >= 0 || atEnd_ || !range_)
        return r;
    // The target in the list's own field order, for the range query.
    ListRow through(fields_.size());
    // Fields are matched by name, so the target may have another order or fewer fields; those it
    // lacks stay default values in `through`.
    for (int i = 0; i < targetFields.size(); ++i) {
        const int f = fieldIn(fields_, targetFields[i]);
        if (f >= 0)
            through[f] = target[i];
    }
    db::Recordset rs = range_(rows_.isEmpty() ? nullptr : &rows_.last(), through);
    const int n = rs.recordCount();
    if (n > 0) {
        beginInsertRows({}, int(rows_.size()), int(rows_.size()) + n - 1);
        append(rs, false);
        endInsertRows();
    }
    // Still -1 when the range did not contain the target, for instance because it was deleted. The
    // rows read stay loaded, and paging goes on after them.
    return rowOfKey(keyField, id);
}

int KeysetListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int KeysetListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant KeysetListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size() || index.column() >= columns_.size())
        return {};
    const ui::GridColumn& c = columns_[index.column()];
    // A column whose field is not in the result maps to -1 and is shown as a null value.
    const int f = columnField_.value(index.column(), -1);
    const db::Value v = f >= 0 ? rows_[index.row()].value(f) : db::Value::null();
    switch (role) {
    // A check box column gives no text, so only the tick is drawn.
    case Qt::DisplayRole: return c.checkBox ? QVariant() : QVariant(ui::displayText(v, c));
    case Qt::CheckStateRole:
        if (!c.checkBox)
            return {};
        return v.toBool() ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: return int(c.alignment);
    default: return {};
    }
}

QVariant KeysetListModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole || section >= columns_.size())
        return {};
    const auto& c = columns_[section];
    return ui::columnHeading(c.caption, c.field);
}

bool KeysetListModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !atEnd_ && page_;
}

void KeysetListModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid())
        return;
    // The view calls this from its own event handling, where an exception must not pass through
    // Qt.
    try {
        loadNextPage();
    } catch (const std::exception&) {
        // A page that cannot be read ends the list here; the next reset tries again.
        atEnd_ = true;
    }
}

void setupListGrid(QTableView* view, KeysetListModel* model)
{
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    const int rowHeight = view->fontMetrics().height() + 6;
    QHeaderView* rows = view->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(rowHeight);
    rows->hide();
    view->horizontalHeader()->setStretchLastSection(false);
    auto apply = [view, model] {
        const auto& cols = model->columns();
        const QFontMetrics fm = view->horizontalHeader()->fontMetrics();
        for (int i = 0; i < cols.size(); ++i)
            view->setColumnWidth(i, ui::widthForHeading(fm, ui::columnHeading(cols[i].caption, cols[i].field), cols[i].width));
    };
    apply();
    // Widths are set again after every model reset, so a width the user dragged lasts until the
    // next reload.
    QObject::connect(model, &QAbstractItemModel::modelReset, view, apply);
}

int currentListRow(const QTableView* view)
{
    const QModelIndex i = view->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void selectListRow(QTableView* view, int row)
{
    if (row < 0 || row >= view->model()->rowCount()) {
        // Clearing the selection leaves the current index in place, so both are cleared; otherwise
        // currentListRow would still report the old row.
        view->clearSelection();
        view->setCurrentIndex({});
        return;
    }
    view->setCurrentIndex(view->model()->index(row, 0));
    view->selectRow(row);
}

} // namespace journalwin
