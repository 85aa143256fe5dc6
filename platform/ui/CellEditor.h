#pragma once
// The cell editors of an editable grid: typing stops at a column's length limit with a beep,
// a pasted text is cut to it, and Enter moves on to the next cell as Tab does.
#include <QStyledItemDelegate>
#include <functional>

namespace ui {

class CellEditDelegate : public QStyledItemDelegate {
public:
    // limitOf: the length limit of a column, 0 for none; without it no column has one.
    explicit CellEditDelegate(QObject* parent, std::function<int(int column)> limitOf = {});

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::function<int(int)> limitOf_;
};

} // namespace ui
