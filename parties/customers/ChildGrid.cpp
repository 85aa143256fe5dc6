/*
 * Edits a list of child rows in a table that shows one blank row below them. Typed text goes from
 * itemChanged through cellEdited to enter, which stores it and runs the field's lookup; F6 goes
 * through pick, which runs the same lookup on a copy. Both then redraw the row from rows_, which
 * holds the data while the cells only display it. The flag showing_ marks the grid's own cell
 * writes, so that they are not taken for typing.
 */
#include "parties/customers/ChildGrid.h"

#include "platform/ui/CellEditor.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>

namespace parties {

namespace {

// Twips per pixel at 96 dots per inch (1440 / 96): a width of 1500 twips becomes 100 pixels.
constexpr int kTwips = 15;

} // namespace

ChildGrid::ChildGrid(const QVector<Column>& columns, QWidget* parent) : QTableWidget(0, int(columns.size()), parent), cols_(columns)
{
    QStringList captions;
    for (const Column& c : cols_)
        captions << c.caption;
    setHorizontalHeaderLabels(captions);
    // every header readable, however narrow its column was drawn
    for (int i = 0; i < cols_.size(); ++i)
        setColumnWidth(i, std::max(cols_[i].twips / kTwips, horizontalHeader()->fontMetrics().horizontalAdvance(cols_[i].caption) + 16));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The lambda keeps its own copy of the columns; a column beyond them gets limit 0.
    setItemDelegate(new ui::CellEditDelegate(this, [cols = cols_](int c) { return c < cols.size() ? cols.at(c).limit : 0; }));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) { cellEdited(it); });
    show();
}

int ChildGrid::columnOf(const QString& field) const
{
    for (int i = 0; i < cols_.size(); ++i)
        if (cols_[i].field == field)
            return i;
    return -1;
}

// Starts a fresh editing state: dirty_ is cleared and edited is not emitted.
void ChildGrid::setRows(const ChildRows& rows)
{
    rows_ = rows;
    dirty_ = false;
    show();
}

void ChildGrid::show()
{
    showing_ = true;
    // Going through 0 rows deletes the old items, so showRow builds each cell anew.
    setRowCount(0);
    setRowCount(int(rows_.rows.size()) + 1);
    for (int r = 0; r <= rows_.rows.size(); ++r)
        showRow(r);
    showing_ = false;
}

void ChildGrid::showRow(int r)
{
    // The previous value is restored instead of false, because show calls this for row after row
    // and needs the flag to stay set.
    const bool was = showing_;
    showing_ = true;
    const ChildRow blank;
    const ChildRow& row = r < rows_.rows.size() ? rows_.rows.at(r) : blank;
    for (int c = 0; c < cols_.size(); ++c) {
        auto* it = item(r, c);
        if (!it) {
            it = new QTableWidgetItem;
            setItem(r, c, it);
        }
        const db::Value v = row.value(cols_[c].field);
        it->setText(v.isNullOrEmpty() ? QString() : v.toString());
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        // Without an applies_ rule every field applies.
        const bool applies = !applies_ || applies_(row, cols_[c].field);
        if (!cols_[c].readOnly && applies)
            f |= Qt::ItemIsEditable;
        if (!applies)
            f &= ~Qt::ItemIsEnabled;          // Tab passes over it
        it->setFlags(f);
    }
    showing_ = was;
}

// With two data rows the table needs three; once the blank row has become data, a new one is added
// here.
void ChildGrid::ensureBlankRow()
{
    if (rowCount() == rows_.rows.size() + 1)
        return;
    const bool was = showing_;
    showing_ = true;
    setRowCount(int(rows_.rows.size()) + 1);
    showRow(int(rows_.rows.size()));
    showing_ = was;
}

void ChildGrid::cellEdited(QTableWidgetItem* it)
{
    if (showing_)
        return;
    const int r = it->row();
    const QString field = cols_.value(it->column()).field;
    if (field.isEmpty())
        return;
    const QString text = it->text();
    // Typing in the blank row makes it a data row, unless the text is empty.
    if (r >= rows_.rows.size()) {
        if (text.isEmpty())
            return;
        rows_.rows.push_back(ChildRow{});
    }
    dirty_ = true;
    emit edited();
    // A refused text is already stored in the row. Moving the cursor waits for the event loop,
    // since the editor is still closing when itemChanged arrives.
    if (!enter(r, field, text)) {
        // the cell stays current with what was typed
        QTimer::singleShot(0, this, [this, r, c = it->column()] {
            setCurrentCell(r, c);
            editItem(item(r, c));
        });
        return;
    }
    ensureBlankRow();
    if (moveTo_.contains(field) && columnOf(moveTo_.value(field)) >= 0)
        QTimer::singleShot(0, this, [this, r, c = columnOf(moveTo_.value(field))] { setCurrentCell(r, c); });
}

// Needs r no larger than the number of data rows: the single append covers the blank row only. The
// result is the lookup's verdict, true for a field without one.
bool ChildGrid::enter(int r, const QString& field, const QString& text)
{
    if (r < 0)
        return true;
    if (r >= rows_.rows.size()) {
        rows_.rows.push_back(ChildRow{});
        dirty_ = true;
    }
    ChildRow& row = rows_.rows[r];
    row.values[field] = text;
    bool ok = true;
    if (lookups_.contains(field))
        ok = lookups_.value(field)(row, text, false);
    showRow(r);
    ensureBlankRow();
    return ok;
}

void ChildGrid::pick(int r, const QString& field)
{
    if (r < 0 || !lookups_.contains(field))
        return;
    // The lookup works on a copy, so a pick that yields nothing leaves rows_ and dirty_ untouched.
    ChildRow candidate = r < rows_.rows.size() ? rows_.rows.at(r) : ChildRow{};
    if (!lookups_.value(field)(candidate, candidate.value(field).toString(), true))
        return;
    if (r >= rows_.rows.size())
        rows_.rows.push_back(candidate);
    else
        rows_.rows[r] = candidate;
    dirty_ = true;
    emit edited();
    showRow(r);
    ensureBlankRow();
}

void ChildGrid::deleteCurrentRow()
{
    const int r = currentRow();
    if (r < 0 || r >= rows_.rows.size())
        return;
    if (table_)
        rows_.remove(r, *table_);
    else
        rows_.rows.removeAt(r);
    dirty_ = true;
    emit edited();
    show();
    // Deleting row 2 of three leaves two, so the cursor lands on row 2, now the blank one.
    setCurrentCell(qMin(r, int(rows_.rows.size())), 0);
}

void ChildGrid::keyPressEvent(QKeyEvent* e)
{
    const int c = currentColumn();
    const QString field = cols_.value(c).field;
    if (e->key() == Qt::Key_F6 && e->modifiers() == Qt::NoModifier && lookups_.contains(field)) {
        pick(currentRow(), field);
        return;
    }
    if (e->key() == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier)) {
        deleteCurrentRow();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, e->modifiers() & Qt::ShiftModifier);
        QTableWidget::keyPressEvent(&tab);
        return;
    }
    QTableWidget::keyPressEvent(e);
}

bool ChildGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // a picker cell opens its picker on F6, never an editor
    if (event && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F6)
        return false;
    return QTableWidget::edit(index, trigger, event);
}

} // namespace parties
