/*
 * Shows a db::Recordset in a table view and writes edited cells back to it. setRecordset() takes a
 * clone, and readRows() lists its bookmarks, so that cells are read by bookmark while the view
 * paints. setData() is the way back: the text becomes a value, seek() moves the clone to the row,
 * and the field is set and updated. The free functions at the end make headings from field names
 * and tie a view, its model and a form's set together.
 */
#include "platform/ui/RecordsetModel.h"

#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <optional>

namespace ui {

// The order of the tests decides: null or empty gives no text, then a fixed number of decimals
// wins, then the month format, and only then the value's own type. A numeric value in a column
// with decimals 2 thus never reaches the switch; a negative decimals means no fixed number.
QString displayText(const db::Value& v, const GridColumn& c, db::FieldType t)
{
    if (v.isNullOrEmpty())
        return {};
    if (c.decimals >= 0 && v.isNumeric())
        return formatNumber(v.toDouble(), c.decimals);
    if (c.month && (v.type() == db::Value::Type::Date || v.type() == db::Value::Type::DateTime))
        return formatMonth(v.toDate());
    switch (v.type()) {
    case db::Value::Type::Date: return formatDate(v.toDate());
    case db::Value::Type::DateTime: return formatDateTime(v.toDateTime());
    case db::Value::Type::Double: return formatNumberPlain(v.toDouble());
    case db::Value::Type::Bool: return v.toBool() ? QStringLiteral("Waar") : QStringLiteral("Onwaar");
    case db::Value::Type::Text:
        // Text in a date field is shown as a date when it can be read as one, else just as it
        // stands.
        if (t == db::FieldType::Date) {
            const QDateTime dt = v.toDateTime();
            if (dt.isValid())
                return formatDateTime(dt);
        }
        return v.toString();
    default: return v.toString();
    }
}

namespace {

using Kind = ValueKind;

// Only numbers get a text of their own in the editor; the other kinds are edited as displayed.
QString editText(const db::Value& v, const GridColumn& c, db::FieldType t)
{
    if (v.isNullOrEmpty())
        return {};
    const Kind k = valueKindOf(t, v);
    if (k == Kind::Number && v.isNumeric())
        return c.decimals >= 0 ? formatNumber(v.toDouble(), c.decimals, false) : formatNumberPlain(v.toDouble());
    return displayText(v, c, t);
}

} // namespace

RecordsetModel::RecordsetModel(QObject* parent) : QAbstractTableModel(parent) {}

void RecordsetModel::setRecordset(const db::Recordset& rs, const QVector<GridColumn>& columns)
{
    beginResetModel();
    // A set that is not open gives a model with its columns and headings but no rows.
    rs_ = rs.isOpen() ? rs.clone() : db::Recordset();
    if (rs_.isOpen()) {
        // The grid starts out showing what the form's set shows.
        if (!rs.sort().isEmpty() && rs_.sort() != rs.sort())
            rs_.setSort(rs.sort());
        if (!rs.filter().isEmpty() && rs_.filter() != rs.filter())
            rs_.setFilter(rs.filter());
    }
    columns_ = columns;
    headings_.clear();
    fieldIndex_.clear();
    // headings_ and fieldIndex_ run parallel to columns_. A column whose field the set lacks gets
    // -1, which makes its cells empty and read-only.
    for (const GridColumn& c : columns_) {
        headings_.append(columnHeading(c.caption, c.field));
        fieldIndex_.append(rs_.isOpen() ? rs_.fieldIndex(c.field) : -1);
    }
    readRows();
    endResetModel();
}

// Fills both directions: rows_ gives the bookmark of a row, rowIndex_ the row of a bookmark, with
// -1 for bookmarks not shown. Bookmarks 4, 0, 2 give top 4 and a rowIndex_ of 1, -1, 2, -1, 0.
// Without rows top stays -1 and the index is empty. Call it between beginResetModel() and
// endResetModel(), as the row count changes here.
void RecordsetModel::readRows()
{
    rows_.clear();
    rowIndex_.clear();
    if (!rs_.isOpen())
        return;
    rows_ = rs_.bookmarks();
    db::Bookmark top = -1;
    for (const db::Bookmark b : rows_)
        top = std::max(top, b);
    rowIndex_.assign(size_t(top + 1), -1);
    for (int r = 0; r < rows_.size(); ++r)
        rowIndex_[size_t(rows_.at(r))] = r;
}

// Field numbers are looked up again along with the rows, so a field that has moved within the set
// is still found by name.
void RecordsetModel::refresh()
{
    beginResetModel();
    if (rs_.isOpen())
        for (int i = 0; i < columns_.size(); ++i)
            fieldIndex_[i] = rs_.fieldIndex(columns_[i].field);
    readRows();
    endResetModel();
}

db::Bookmark RecordsetModel::bookmarkAt(int row) const
{
    // -1 stands for no row; callers test for it before using the bookmark.
    return row >= 0 && row < rows_.size() ? rows_.at(row) : db::Bookmark(-1);
}

int RecordsetModel::rowOf(db::Bookmark b) const
{
    return b >= 0 && size_t(b) < rowIndex_.size() ? rowIndex_[size_t(b)] : -1;
}

// The first match in the shown order wins; -1 when the set is closed, the field unknown or the id
// absent.
int RecordsetModel::rowOfId(const QString& field, qint64 id) const
{
    const int f = rs_.isOpen() ? rs_.fieldIndex(field) : -1;
    if (f < 0)
        return -1;
    for (int r = 0; r < rows_.size(); ++r) {
        const db::Value v = rs_.valueAt(rows_.at(r), f);
        // Whole numbers are compared as such, since a double holds them exactly only up to 2^53.
        if (v.type() == db::Value::Type::Int ? v.toLong() == id : v.isNumeric() && v.toDouble() == double(id))
            return r;
    }
    return -1;
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so any valid parent counts none.
    return parent.isValid() ? 0 : int(rows_.size());
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

// Makes the row the current record of rs_, which setValue() and update() work on. The row may have
// gone since rows_ was read, so the bookmark is checked first, and a database error also comes
// back as false.
bool RecordsetModel::seek(int row) const
{
    if (row < 0 || row >= rows_.size() || !rs_.isOpen())
        return false;
    const db::Bookmark b = rows_.at(row);
    try {
        if (!rs_.hasBookmark(b))
            return false;
        rs_.setBookmark(b);
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

db::Value RecordsetModel::valueAt(int row, int column) const
{
    const int field = fieldIndex_.value(column, -1);
    if (field < 0 || row < 0 || row >= rows_.size() || !rs_.isOpen())
        return {};
    return rs_.valueAt(rows_.at(row), field);   // a row deleted outside the model shows empty
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size() || index.column() >= columns_.size())
        return {};
    const GridColumn& c = columns_.at(index.column());
    switch (role) {
    case Qt::DisplayRole: {
        // The state goes out under CheckStateRole; a text here would put Waar or Onwaar beside the
        // box.
        if (c.checkBox)
            return {};
        const int field = fieldIndex_.at(index.column());
        return displayText(valueAt(index.row(), index.column()), c,
                           field >= 0 ? rs_.field(field).type : db::FieldType::Unknown);
    }
    case Qt::EditRole: {
        if (c.checkBox)
            return {};
        const int field = fieldIndex_.at(index.column());
        return editText(valueAt(index.row(), index.column()), c,
                        field >= 0 ? rs_.field(field).type : db::FieldType::Unknown);
    }
    case Qt::CheckStateRole:
        if (!c.checkBox)
            return {};
        return valueAt(index.row(), index.column()).toBool() ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return int(c.alignment);
    default:
        return {};
    }
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= rows_.size() || index.column() >= columns_.size())
        return false;
    const GridColumn& c = columns_.at(index.column());
    const int field = fieldIndex_.at(index.column());
    if (!c.editable || field < 0)
        return false;
    // A check box column takes only its check state and the others only edited text, so a column
    // cannot be written through the wrong role.
    if (c.checkBox ? role != Qt::CheckStateRole : role != Qt::EditRole)
        return false;

    const db::Value current = valueAt(index.row(), index.column());
    db::Value next;
    if (c.checkBox) {
        next = db::Value(value.toInt() == Qt::Checked);
    } else {
        const auto v = valueOfText(value.toString(), valueKindOf(rs_.field(field).type, current), current);
        if (!v)
            return false;                   // the editor stays open on text that is no value
        next = *v;
    }
    // An unchanged value counts as accepted, without a write or a fieldEdited signal. The type is
    // compared too, so an equal value of another type is still written.
    if (next == current && next.type() == current.type())
        return true;

    if (!seek(index.row()))
        return false;
    try {
        rs_.setValue(field, next);
        rs_.update();
    } catch (const db::Error& e) {
        // The refused edit is taken back so that it does not stay pending on the record. An error
        // while doing so is swallowed, and the user sees the first one, the cause.
        try {
            rs_.cancelUpdate();
        } catch (const db::Error&) {
        }
        showError(errorTitle_, e);
        return false;
    }
    // The whole row is announced, so its other cells and its row heading are read again as well.
    // fieldEdited comes last, when the record is already written.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    if (rowHeader_)
        emit headerDataChanged(Qt::Vertical, index.row(), index.row());
    emit fieldEdited(index.row(), c.field);
    return true;
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation o, int role) const
{
    // Without a rowHeader_ function the vertical header falls through to Qt's own row numbers.
    if (o == Qt::Vertical && rowHeader_) {
        if (role == Qt::DisplayRole)
            return section >= 0 && section < rows_.size() ? rowHeader_(section) : QString();
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }
    if (o != Qt::Horizontal || section < 0 || section >= columns_.size())
        return QAbstractTableModel::headerData(section, o, role);
    const GridColumn& c = columns_.at(section);
    if (role == Qt::DisplayRole)
        return headings_.at(section);
    // The heading follows its column's horizontal alignment but is centred vertically, whatever
    // the cells do.
    if (role == Qt::TextAlignmentRole)
        return int((c.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.column() >= columns_.size())
        return Qt::NoItemFlags;
    const GridColumn& c = columns_.at(index.column());
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The same condition as in setData(): no editor opens on a column that could not be stored.
    if (c.editable && fieldIndex_.at(index.column()) >= 0)
        f |= c.checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

// A lower-case letter must stand before the ID: KlantID is a key column, while BTWID and a bare ID
// are not.
bool isKeyColumn(const QString& field)
{
    return field.size() > 2 && field.endsWith(QLatin1String("ID")) && field.at(field.size() - 3).isLower();
}

// Makes a readable heading of a field name, empty for a key column. Naam_Klant becomes "Naam
// klant", BTWcode "BTW-code" and KostenplaatsCode "Kostenplaatscode". A capital followed by
// another capital is kept, so KlantBTW stays as it is.
QString headingOf(const QString& field)
{
    if (isKeyColumn(field))
        return {};
    QString h;
    const QStringList words = field.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    for (int i = 0; i < words.size(); ++i) {
        QString w = words[i];
        // "BTWcode": the capitals are an abbreviation, the rest a word of its own.
        int caps = 0;
        while (caps < w.size() && w.at(caps).isUpper())
            ++caps;
        // More than one capital is needed, else Naam would be split after its N; a word all in
        // capitals has no rest to split off.
        if (caps > 1 && caps < w.size() && w.at(caps).isLower())
            w = w.left(caps) + QLatin1Char('-') + w.mid(caps);
        // "KostenplaatsCode": the parts of a Dutch compound are written as one word.
        for (int k = 1; k < w.size(); ++k)
            if (w.at(k).isUpper() && w.at(k - 1).isLower() && !(k + 1 < w.size() && w.at(k + 1).isUpper()))
                w[k] = w.at(k).toLower();
        // Words after the first lose their capital, but only before a lower-case letter, so an
        // abbreviation such as BTW keeps its own.
        if (i > 0) {
            h += QLatin1Char(' ');
            if (w.size() > 1 && w.at(0).isUpper() && w.at(1).isLower())
                w[0] = w.at(0).toLower();
        }
        h += w;
    }
    return h;
}

QString columnHeading(const QString& caption, const QString& field)
{
    return caption.isEmpty() ? headingOf(field) : caption;
}

// The given width is a minimum; a longer heading widens the column to its text plus 16 pixels.
int widthForHeading(const QFontMetrics& header, const QString& heading, int width)
{
    return std::max(width, header.horizontalAdvance(heading) + 16);
}

void setupGrid(QTableView* view, RecordsetModel* model)
{
    // The model comes first, as the column widths set below need the columns it brings.
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setWordWrap(false);
    view->setSortingEnabled(false);

    const int rowHeight = view->fontMetrics().height() + 6;
    QHeaderView* rows = view->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(rowHeight);
    rows->setDefaultSectionSize(rowHeight);
    rows->hide();

    QHeaderView* header = view->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(false);

    // Depends on the model's columns, so it runs now and again after each reset, when
    // setRecordset() may have brought others. A width of 0 or less leaves the column as wide as it
    // is.
    auto apply = [view, model] {
        bool anyEditable = false;
        const auto& cols = model->columns();
        for (int i = 0; i < cols.size(); ++i) {
            if (cols[i].width > 0)
                view->setColumnWidth(i, cols[i].width);
            anyEditable = anyEditable || cols[i].editable;
        }
        // One editable column is enough to turn editing on for the view; flags() still keeps the
        // other columns closed.
        view->setEditTriggers(anyEditable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                                | QAbstractItemView::AnyKeyPressed
                                          : QAbstractItemView::NoEditTriggers);
    };
    apply();
    QObject::connect(model, &QAbstractItemModel::modelReset, view, apply);
}

void setupGrid(QTableView* view, RecordsetModel* model, std::function<void(db::Bookmark)> rowChanged)
{
    setupGrid(view, model);
    // Connected only after the model is set, because setModel() gives the view a new selection
    // model. Setting a model again later would leave this connection on the old one.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [model, rowChanged = std::move(rowChanged)](const QModelIndex& cur) {
                         if (!cur.isValid())
                             return;
                         const db::Bookmark b = model->bookmarkAt(cur.row());
                         // rowChanged is called with real bookmarks only, not when the current row
                         // is cleared.
                         if (b >= 0)
                             rowChanged(b);
                     });
}

void selectFirstRow(QTableView* view, db::Recordset& rs)
{
    if (rs.eof())
        return;
    // The set moves before the selection does, so whoever reacts to the new row finds the set
    // already on its first record.
    rs.moveFirst();
    view->selectRow(0);
}

// Runs putBack twice: at once, and again when control is back in the event loop, which overrides
// what the event in progress still does to the view. Whatever putBack refers to must live until
// then; the second run is dropped if the view is destroyed first.
void putListBack(QAbstractItemView* view, const std::function<void()>& putBack)
{
    putBack();
    QTimer::singleShot(0, view, putBack);
}

// The model's bookmark is used on the caller's own set, so rs must share its bookmarks with the
// set given to the model, and row must be one of the model's rows. As in selectFirstRow(), the set
// moves first.
void selectGridRow(QTableView* view, RecordsetModel* model, db::Recordset& rs, int row)
{
    rs.setBookmark(model->bookmarkAt(row));
    view->selectRow(row);
}

} // namespace ui
