/*
 * An editable grid over a LineTable, in which typed text reaches the table through the commit
 * function of its column and not through the model. The delegate opens a line edit and sends its
 * keys and its loss of focus to the grid, which commits, refuses or moves on. Keys pressed without
 * an editor end up in the same handler. The table changes first and the model is told afterwards,
 * with the earlier line count, so that rows are inserted or removed in the view. An extra last row
 * takes new input and becomes a real line when something is entered there.
 */
#include "journals/window/LineGrid.h"

#include "platform/ui/GridTab.h"
#include "platform/ui/RecordsetModel.h"

#include <QAbstractTableModel>
#include <algorithm>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

namespace journalwin {

// Holds no cell data of its own. With 3 lines and the add row on, rowCount is 4, and row 3 is the
// add row, marked "*" in the row header.
class LineGridModel : public QAbstractTableModel {
public:
    LineGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    LineTable* table = nullptr;
    QVector<LineColumn> columns;
    bool addRow = true;

    int lines() const { return table ? table->lineCount() : 0; }
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : lines() + (addRow ? 1 : 0); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(columns.size()); }
    QVariant data(const QModelIndex& i, int role) const override
    {
        // The add row has no line behind it, so it yields no text and an editor opened there
        // starts empty.
        if (!i.isValid() || i.row() >= lines())
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return table->cellText(i.row(), columns[i.column()].field);
        if (role == Qt::TextAlignmentRole)
            return int(columns[i.column()].alignment);
        return {};
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (o == Qt::Vertical)
            return s < lines() ? QString() : QStringLiteral("*");
        return ui::columnHeading(columns[s].caption, columns[s].field);
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        if (!i.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (columns[i.column()].editable)
            f |= Qt::ItemIsEditable;
        return f;
    }
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    // The table is changed behind the model's back and a commit may touch other cells too, so the
    // whole grid is announced as changed.
    void changedAll()
    {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        emit headerDataChanged(Qt::Vertical, 0, std::max(0, rowCount() - 1));
    }
    // Lines appended or removed at the end: the trailing add row moves with them.
    void resized(int before)
    {
        // `before` is the count taken ahead of the change. Going from 3 to 4 lines with the add
        // row on inserts row 4: row 3, where the user was typing, keeps its index and becomes the
        // line, and the new row is the add row. Without an add row, row 3 is inserted. Removal
        // mirrors this, so deleting a line in the middle drops the last row and changedAll
        // repaints the rest.
        const int now = lines();
        if (now > before) {
            beginInsertRows({}, before + (addRow ? 1 : 0), now + (addRow ? 1 : 0) - 1);
            endInsertRows();
        } else if (now < before) {
            beginRemoveRows({}, now + (addRow ? 1 : 0), before + (addRow ? 1 : 0) - 1);
            endRemoveRows();
        }
        changedAll();
    }
};

class LineGridDelegate : public QStyledItemDelegate {
public:
    LineGridDelegate(LineGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* e = new QLineEdit(parent);
        e->setFrame(false);
        grid_->editorOpened(e, index);
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* e = static_cast<QLineEdit*>(editor);
        // Only when it opens: a line changing under an open editor keeps what is typed there.
        if (e->property("veloraStarted").toBool())
            return;
        e->setProperty("veloraStarted", true);
        e->setText(index.data(Qt::EditRole).toString());
        // The starting point for editPending. It is read back from the editor, so both sides of
        // that comparison come from the same widget.
        grid_->editorStart_ = e->text();
    }
    // Commits go through the grid's own rules only.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
    // NoHint keeps the view from opening or choosing another cell; moveOn decides where to go.
    void close(QWidget* editor) { emit const_cast<LineGridDelegate*>(this)->closeEditor(editor, NoHint); }

protected:
    // Takes the place of the base class filter, so its own handling of Tab, Enter and focus loss
    // does not run. True swallows a key, false lets the line edit have it.
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        auto* e = qobject_cast<QLineEdit*>(o);
        if (!e)
            return false;
        if (ev->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(ev);
            return grid_->handleKey(k->key(), k->modifiers(), true);
        }
        // busy_ stops a second round when the commit or the closing itself makes the editor lose
        // the focus, as a message box would.
        if (ev->type() == QEvent::FocusOut && !busy_) {
            const auto reason = static_cast<QFocusEvent*>(ev)->reason();
            // Changing to another window or opening a popup is not leaving the cell, so the editor
            // stays open.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                return false;
            // Leaving by a click: commit what was typed; a refusal keeps the editor and its text.
            // The focus goes where the click sent it.
            busy_ = true;
            if (!grid_->editPending())
                grid_->closeEditorQuietly(false);
            else if (grid_->editorIndex_.isValid() &&
                     grid_->commitAt(grid_->editorIndex_.row(), grid_->editorIndex_.column(), e->text()))
                grid_->closeEditorQuietly(false);
            busy_ = false;
            return false;
        }
        return false;
    }

private:
    LineGrid* grid_;
    bool busy_ = false;
};

LineGrid::LineGrid(QWidget* parent) : QTableView(parent)
{
    model_ = new LineGridModel(this);
    setModel(model_);
    setItemDelegate(new LineGridDelegate(this));
    // Single cells can be selected, and a whole row too; Delete relies on that difference to tell
    // a line from a cell.
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    ui::keepsOwnTab(this);
    setWordWrap(false);
    const int rowHeight = fontMetrics().height() + 6;
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    verticalHeader()->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("**")) + 10);
    horizontalHeader()->setStretchLastSection(false);
}

LineGrid::~LineGrid() = default;

void LineGrid::setLines(LineTable* table, const QVector<LineColumn>& columns)
{
    // The pointer is kept, not owned, and is read at every repaint. The table must live until
    // another one is set or the grid is gone.
    model_->table = table;
    model_->columns = columns;
    columns_ = columns;
    model_->reset();
    for (int i = 0; i < columns_.size(); ++i) {
        setColumnHidden(i, columns_[i].hidden);
        // A width of 0 leaves the view's default.
        if (columns_[i].width > 0)
            setColumnWidth(i, ui::widthForHeading(horizontalHeader()->fontMetrics(),
                                                  ui::columnHeading(columns_[i].caption, columns_[i].field), columns_[i].width));
    }
}

void LineGrid::reload()
{
    // Text not yet committed is dropped here; a caller that wants to keep it calls commitEditor
    // first. The reset would also make editorIndex_ invalid.
    closeEditorQuietly();
    model_->reset();
}

void LineGrid::setAddRow(bool on)
{
    if (model_->addRow == on)
        return;
    closeEditorQuietly();
    model_->addRow = on;
    model_->reset();
}

int LineGrid::currentLine() const
{
    // An open editor goes before the current index, which may already be on another cell, for
    // instance after a click while a refused text stays open.
    const QModelIndex i = editor_ && editorIndex_.isValid() ? QModelIndex(editorIndex_) : currentIndex();
    return i.isValid() ? i.row() : -1;
}

QString LineGrid::currentField() const
{
    const QModelIndex i = editor_ && editorIndex_.isValid() ? QModelIndex(editorIndex_) : currentIndex();
    return i.isValid() ? columns_.value(i.column()).field : QString();
}

int LineGrid::columnOf(const QString& field) const
{
    // Names must match exactly here, letter case included.
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].field == field)
            return i;
    return -1;
}

void LineGrid::setCurrentCell(int line, const QString& field)
{
    const int c = columnOf(field);
    // The add row counts as a valid line; a place outside the grid or an unknown field leaves the
    // current cell alone.
    if (c >= 0 && line >= 0 && line < model_->rowCount())
        setCurrentIndex(model_->index(line, c));
}

QLineEdit* LineGrid::editCell(int line, const QString& field)
{
    setCurrentCell(line, field);
    if (currentIndex().isValid())
        edit(currentIndex());
    // Null when no editor is open, as when the cell cannot be edited.
    return editor_;
}

bool LineGrid::editPending() const
{
    // Text typed and then put back to what it was does not count as pending.
    return editor_ && editor_->text() != editorStart_;
}

bool LineGrid::commitEditor()
{
    if (!editPending())
        return true;
    // False means the text was refused; the editor then stays open with it.
    if (!editorIndex_.isValid() || !commitAt(editorIndex_.row(), editorIndex_.column(), editor_->text()))
        return false;
    closeEditorQuietly();
    return true;
}

void LineGrid::editorOpened(QLineEdit* e, const QModelIndex& index)
{
    editor_ = e;
    editorIndex_ = index;
    connect(e, &QObject::destroyed, this, [this, e] {
        // An old editor may be destroyed after a new one has opened; the test keeps the new one
        // registered.
        if (editor_ == e)
            editor_ = nullptr;
    });
}

void LineGrid::closeEditorQuietly(bool keepFocus)
{
    if (!editor_)
        return;
    QPointer<QLineEdit> e = editor_;
    // Cleared before the close, so a focus loss caused by it finds nothing pending and commits
    // nothing. Any typed text is dropped.
    editor_ = nullptr;
    static_cast<LineGridDelegate*>(itemDelegate())->close(e);
    // Code that closes the editor because a click sent the focus elsewhere passes false, so the
    // focus is not pulled back.
    if (keepFocus)
        setFocus(Qt::OtherFocusReason);
}

bool LineGrid::commitAt(int row, int column, const QString& text)
{
    if (!model_->table || column < 0 || column >= columns_.size())
        return true;
    LineTable* t = model_->table;
    const int before = t->lineCount();
    const bool adding = row >= before;
    if (adding) {
        // Blank text in the add row creates no line and counts as accepted, so the user can move
        // on.
        if (text.trimmed().isEmpty())
            return true;
        // The line must exist before the column's commit function runs, since that is given its
        // row number.
        t->appendLine();
        model_->resized(before);
    }
    const LineColumn& c = columns_[column];
    const bool ok = c.commit ? c.commit(row, text, adding) : true;
    // A refused first entry takes its line away again: 3 lines become 4 and go back to 3. The line
    // stays if the commit function put something in it, and the count is tested because that
    // function may have changed the lines itself.
    if (!ok && adding && row < t->lineCount() && t->lineEmpty(row)) {
        const int n = t->lineCount();
        t->removeLine(row);
        model_->resized(n);
    } else {
        model_->changedAll();
    }
    // Sent after the model has been brought up to date, so a receiver sees rows that match the
    // table.
    if (ok)
        emit linesChanged();
    return ok;
}

void LineGrid::moveOn(int row, int column)
{
    int next = -1;
    // A column can name its successor; otherwise the next visible editable column to the right is
    // taken, and after that the first such column one row down.
    if (column >= 0 && column < columns_.size() && !columns_[column].next.isEmpty())
        next = columnOf(columns_[column].next);
    if (next < 0)
        for (int c = column + 1; c < columns_.size(); ++c)
            if (columns_[c].editable && !columns_[c].hidden) {
                next = c;
                break;
            }
    if (next < 0) {
        ++row;
        for (int c = 0; c < columns_.size(); ++c)
            if (columns_[c].editable && !columns_[c].hidden) {
                next = c;
                break;
            }
    }
    // On the last row there is no row below, so the move ends in that same row, at its first
    // editable column.
    row = std::min(row, model_->rowCount() - 1);
    if (row >= 0 && next >= 0)
        setCurrentIndex(model_->index(row, next));
}

bool LineGrid::handleKey(int key, Qt::KeyboardModifiers mods, bool inEditor)
{
    // True is returned for a key that is used up here, even when nothing moved; false passes it on
    // to the editor or the table view.
    const bool plain = !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    QModelIndex at = inEditor && editorIndex_.isValid() ? QModelIndex(editorIndex_) : currentIndex();
    if (!at.isValid()) {
        if (key != Qt::Key_Tab && key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_F6)
            return false;
        // No current cell: the first editable column of the first row.
        setCurrentCell(0, columns_.isEmpty() ? QString() : columns_.first().field);
        for (const auto& c : columns_)
            if (c.editable && !c.hidden) {
                setCurrentCell(0, c.field);
                break;
            }
        at = currentIndex();
        if (!at.isValid())
            return false;
    }
    const int row = at.row(), col = at.column();
    // While an editor is open its typed text counts, not the stored cell text.
    const QString text = inEditor && editor_ ? editor_->text() : model_->data(at, Qt::EditRole).toString();

    if (key == Qt::Key_F6 && plain) {
        const LineColumn& c = columns_[col];
        // F6 in a column without a pick function is used up and does nothing.
        if (!c.pick)
            return true;
        LineTable* t = model_->table;
        const int before = t->lineCount();
        const bool adding = row >= before;
        if (adding) {
            // As in commitAt, a pick in the add row gets a real line first, which is removed again
            // if nothing was chosen and it is still empty.
            t->appendLine();
            model_->resized(before);
        }
        const bool chose = c.pick(row, text, adding);
        if (!chose && adding && row < t->lineCount() && t->lineEmpty(row)) {
            const int n = t->lineCount();
            t->removeLine(row);
            model_->resized(n);
        } else {
            model_->changedAll();
        }
        if (chose) {
            // The choice replaces what was typed, so the editor closes without a commit.
            closeEditorQuietly();
            moveOn(row, col);
            emit linesChanged();
        }
        return true;
    }
    if ((key == Qt::Key_Tab && plain) || key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (inEditor && editPending()) {
            // After a refusal the key is used up and the editor stays open on the cell.
            if (!commitAt(row, col, text))
                return true;
        }
        if (inEditor)
            closeEditorQuietly();
        // Past the last cell of the last row (a committed text there added a row) the buttons come next.
        if (key == Qt::Key_Tab && row == model_->rowCount() - 1 && columns_[col].next.isEmpty()
            && std::none_of(columns_.begin() + col + 1, columns_.end(), [](const LineColumn& c) { return c.editable && !c.hidden; })) {
            // With 3 lines the add row is row 3. Tab in its last column after typing makes a
            // fourth line, so row 3 is no longer last and the move goes to row 4; with nothing
            // typed, the focus leaves the grid.
            ui::leaveCells(this, true);
            return true;
        }
        moveOn(row, col);
        return true;
    }
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && (mods & Qt::ShiftModifier))) {
        if (inEditor && editPending() && !commitAt(row, col, text))
            return true;
        if (inEditor)
            closeEditorQuietly();
        // Going back looks to the left within the row only. The grid is left backwards from the
        // first row; further down the current cell stays.
        for (int c = col - 1; c >= 0; --c)
            if (columns_[c].editable && !columns_[c].hidden) {
                setCurrentIndex(model_->index(row, c));
                return true;
            }
        if (row == 0)
            ui::leaveCells(this, false);
        return true;
    }
    // Gives up the typed text and keeps the stored one.
    if (key == Qt::Key_Escape && inEditor) {
        closeEditorQuietly();
        return true;
    }
    if (key == Qt::Key_Delete && !inEditor) {
        LineTable* t = model_->table;
        // Removes a line only when its whole row is selected, and the add row is ruled out by the
        // count. Inside an editor, Delete falls through and erases text as usual.
        if (t && row < t->lineCount() && selectionModel()->isRowSelected(row, {})) {
            const int n = t->lineCount();
            t->removeLine(row);
            model_->resized(n);
            emit linesChanged();
            return true;
        }
    }
    return false;
}

bool LineGrid::pressKey(int key, Qt::KeyboardModifiers mods)
{
    // Acts on the open editor when there is one, else on the current cell.
    return handleKey(key, mods, editor_ != nullptr);
}

void LineGrid::keyPressEvent(QKeyEvent* e)
{
    // This event comes when the grid itself has the focus, so the key is handled as one outside an
    // editor.
    if (handleKey(e->key(), e->modifiers(), false)) {
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

void LineGrid::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    const auto reason = e->reason();
    // The check is for a user entering the grid, as by Tab or a click. closeEditorQuietly gives
    // the focus back with OtherFocusReason, which would otherwise run it after each cell.
    if (!entryCheck_ || inEntryCheck_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        reason == Qt::OtherFocusReason)
        return;
    // The check may move the focus itself, for example with a message box; the flag keeps it from
    // starting again inside its own call.
    inEntryCheck_ = true;
    entryCheck_();
    inEntryCheck_ = false;
}

} // namespace journalwin
