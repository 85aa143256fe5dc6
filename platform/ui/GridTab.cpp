#include "platform/ui/GridTab.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <typeinfo>

namespace ui {

namespace {

const char* kOwnTab = "veloraOwnTab";

bool columnInView(const QAbstractItemView* grid, int column)
{
    const auto* t = qobject_cast<const QTableView*>(grid);
    return !t || !t->isColumnHidden(column);
}

} // namespace

CellEnd modelEnd(const QAbstractItemView* grid, const QModelIndex& i)
{
    const QAbstractItemModel* m = grid->model();
    if (!m || !i.isValid())
        return CellEnd::Inside;
    const int rows = m->rowCount(), cols = m->columnCount();
    auto noneInView = [&](int from, int to) {
        for (int c = from; c < to; ++c)
            if (columnInView(grid, c))
                return false;
        return true;
    };
    if (i.row() == rows - 1 && noneInView(i.column() + 1, cols))
        return CellEnd::Last;
    return i.row() == 0 && noneInView(0, i.column()) ? CellEnd::First : CellEnd::Inside;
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

// A widget shown in a cell (setIndexWidget) is a cell's editor to the view's look-ups too; only
// the view's state tells an editor the user opened.
struct ViewState : QAbstractItemView {
    using QAbstractItemView::state;
    static constexpr State kEditing = EditingState;
};

bool editing(const QAbstractItemView* grid)
{
    return (grid->*(&ViewState::state))() == ViewState::kEditing;
}

class EndsFilter : public QObject {
public:
    EndsFilter(QAbstractItemView* grid, std::function<CellEnd(const QModelIndex&)> end, bool editors,
               std::function<bool()> taken = {})
        : QObject(grid), grid_(grid), end_(std::move(end)), editors_(editors), taken_(std::move(taken))
    {
        setObjectName(QStringLiteral("veloraTabEnds"));
        grid->installEventFilter(this);
        // An editor is polished as it is shown, after its delegate set its own filter on it:
        // this one, set then, sees the editor's keys before the delegate moves on to a cell.
        if (editors)
            grid->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (editors_ && o == grid_->viewport() && e->type() == QEvent::ChildPolished) {
            auto* child = static_cast<QChildEvent*>(e)->child();
            if (child->isWidgetType() && child != this)
                child->installEventFilter(this);
            return false;
        }
        if (e->type() != QEvent::KeyPress)
            return false;
        QWidget* editor = nullptr;
        if (o != grid_) {
            if (!editors_ || !o->isWidgetType() || static_cast<QWidget*>(o)->parentWidget() != grid_->viewport())
                return false;
            editor = static_cast<QWidget*>(o);
        }
        const auto* k = static_cast<QKeyEvent*>(e);
        const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
        const bool tab = k->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier);
        const bool back = k->key() == Qt::Key_Backtab || (k->key() == Qt::Key_Tab && (mods & Qt::ShiftModifier));
        if ((!tab && !back) || (mods & ~(Qt::ShiftModifier | Qt::ControlModifier)))
            return false;
        const bool ctrl = mods & Qt::ControlModifier;
        const QModelIndex i = grid_->currentIndex();
        const QAbstractItemModel* m = grid_->model();
        const bool empty = !m || m->rowCount() == 0 || !i.isValid();
        const CellEnd at = empty ? CellEnd::Inside : end_ ? end_(i) : modelEnd(grid_, i);
        if (!ctrl && !empty && !(tab && at == CellEnd::Last) && !(back && at == CellEnd::First))
            return false;
        if (editor && editing(grid_)) {   // an editor opened on the cell, not a widget shown in it
            // What was typed counts, as leaving the cell by Tab anywhere else would have it.
            QPointer<QWidget> guard(editor);
            if (QAbstractItemDelegate* d = grid_->itemDelegateForIndex(i)) {
                emit d->commitData(editor);
                // Text the window refused keeps its cell open.
                if (taken_ && !taken_())
                    return true;
                if (guard)
                    emit d->closeEditor(editor, QAbstractItemDelegate::NoHint);
            }
        }
        leaveCells(grid_, tab);
        return true;
    }

private:
    QAbstractItemView* grid_;
    std::function<CellEnd(const QModelIndex&)> end_;
    bool editors_;
    std::function<bool()> taken_;
};

bool hasEnds(const QAbstractItemView* grid)
{
    return grid->findChild<EndsFilter*>(QStringLiteral("veloraTabEnds"), Qt::FindDirectChildrenOnly);
}

} // namespace

void tabLeavesAtEnds(QAbstractItemView* grid, std::function<CellEnd(const QModelIndex&)> end, std::function<bool()> taken)
{
    // A window's own delegate keeps its editors' keys; the plain one would take Tab round from
    // the last cell to the first.
    QAbstractItemDelegate* d = grid->itemDelegate();
    const bool plain = d && typeid(*d) == typeid(QStyledItemDelegate);
    new EndsFilter(grid, std::move(end), plain, std::move(taken));
}

void tabLeavesWhenEntered(QAbstractItemView* grid)
{
    if (grid->property(kOwnTab).toBool() || hasEnds(grid))
        return;
    new EndsFilter(grid, {}, true);
}

void keepsOwnTab(QAbstractItemView* grid)
{
    grid->setProperty(kOwnTab, true);
}

} // namespace ui
