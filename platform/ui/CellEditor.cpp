/*
 * Makes the line edit for a cell that an item view opens and handles its keys. createEditor sets
 * the column's length limit on the edit and installs the delegate as its event filter, so
 * eventFilter sees a key press before the edit does.
 */
#include "platform/ui/CellEditor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

CellEditDelegate::CellEditDelegate(QObject* parent, std::function<int(int)> limitOf)
    : QStyledItemDelegate(parent), limitOf_(std::move(limitOf))
{
}

QWidget* CellEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* e = new QLineEdit(parent);
    const int limit = limitOf_ ? limitOf_(index.column()) : 0;
    if (limit > 0)
        e->setMaxLength(limit);
    e->installEventFilter(const_cast<CellEditDelegate*>(this));
    return e;
}

bool CellEditDelegate::eventFilter(QObject* o, QEvent* ev)
{
    auto* e = qobject_cast<QLineEdit*>(o);
    if (e && ev->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(ev);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            emit commitData(e);
            emit closeEditor(e, QAbstractItemDelegate::EditNextItem);
            return true;
        }
        // Backspace and the arrow keys carry no printable text and pass; so does typing over a
        // selection, which makes room first.
        if (e->text().size() >= e->maxLength() && !k->text().isEmpty() && k->text().at(0).isPrint() && !e->hasSelectedText()) {
            QApplication::beep();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(o, ev);
}

} // namespace ui
