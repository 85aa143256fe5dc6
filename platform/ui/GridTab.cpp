#include "platform/ui/GridTab.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <typeinfo>

namespace ui {

CellEnd modelEnd(const QAbstractItemView* grid, const QModelIndex& i)
{
    const QAbstractItemModel* m = grid->model();
    if (!m || !i.isValid())
        return CellEnd::Inside;
    const int rows = m->rowCount(), cols = m->columnCount();
    if (i.row() == rows - 1 && i.column() == cols - 1)
        return CellEnd::Last;
    return i.row() == 0 && i.column() == 0 ? CellEnd::First : CellEnd::Inside;
}

void leaveCells(QAbstractItemView* grid, bool forward)
{
    QWidget* n = grid;
    do
        n = forward ? n->nextInFocusChain() : n->previousInFocusChain();
    while (n != grid && (grid->isAncestorOf(n) || n->window() != grid->window() || !n->isVisible() || !n->isEnabled()
                         || !(n->focusPolicy() & Qt::TabFocus)));
    n->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

namespace {

class EndsFilter : public QObject {
public:
    EndsFilter(QAbstractItemView* grid, std::function<CellEnd(const QModelIndex&)> end)
        : QObject(grid), grid_(grid), end_(std::move(end))
    {
        grid->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != grid_ || e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool tab = k->key() == Qt::Key_Tab && !(k->modifiers() & ~Qt::KeypadModifier);
        const bool back = k->key() == Qt::Key_Backtab;
        if (!tab && !back)
            return false;
        const QModelIndex i = grid_->currentIndex();
        const CellEnd at = end_ ? end_(i) : modelEnd(grid_, i);
        if ((tab && at == CellEnd::Last) || (back && at == CellEnd::First)) {
            leaveCells(grid_, tab);
            return true;
        }
        return false;
    }

private:
    QAbstractItemView* grid_;
    std::function<CellEnd(const QModelIndex&)> end_;
};

// The plain delegate's Tab closes the editor with "edit the next item", which the view takes
// round from the last cell to the first.
class EndsDelegate : public QStyledItemDelegate {
public:
    EndsDelegate(QAbstractItemView* grid, std::function<CellEnd(const QModelIndex&)> end, std::function<bool()> taken)
        : QStyledItemDelegate(grid), grid_(grid), end_(std::move(end)), taken_(std::move(taken))
    {
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !o->isWidgetType())
            return QStyledItemDelegate::eventFilter(o, e);
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool tab = k->key() == Qt::Key_Tab && !(k->modifiers() & ~Qt::KeypadModifier);
        const bool back = k->key() == Qt::Key_Backtab;
        const QModelIndex i = grid_->currentIndex();
        const CellEnd at = end_ ? end_(i) : modelEnd(grid_, i);
        if (!(tab && at == CellEnd::Last) && !(back && at == CellEnd::First))
            return QStyledItemDelegate::eventFilter(o, e);
        auto* editor = static_cast<QWidget*>(o);
        emit commitData(editor);
        if (taken_ && !taken_())
            return true;
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        leaveCells(grid_, tab);
        return true;
    }

private:
    QAbstractItemView* grid_;
    std::function<CellEnd(const QModelIndex&)> end_;
    std::function<bool()> taken_;
};

} // namespace

void tabLeavesAtEnds(QAbstractItemView* grid, std::function<CellEnd(const QModelIndex&)> end, std::function<bool()> taken)
{
    new EndsFilter(grid, end);
    QAbstractItemDelegate* d = grid->itemDelegate();
    if (d && typeid(*d) == typeid(QStyledItemDelegate))   // a window's own delegate keeps its keys
        grid->setItemDelegate(new EndsDelegate(grid, std::move(end), std::move(taken)));
}

} // namespace ui
