#include "platform/ui/GridTab.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>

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

} // namespace

void tabLeavesAtEnds(QAbstractItemView* grid, std::function<CellEnd(const QModelIndex&)> end)
{
    new EndsFilter(grid, std::move(end));
}

} // namespace ui
