#pragma once
// Tab in a grid of cells moves from cell to cell; past the last cell (Shift+Tab before the
// first) it goes on to the window's next (previous) control instead of going round the cells,
// so the buttons under a grid are reached by Tab alone.
#include <QModelIndex>
#include <functional>

class QAbstractItemView;

namespace ui {

// Where a cell stands on the grid's Tab path.
enum class CellEnd { Inside, First, Last };

// The model's first and last cells.
CellEnd modelEnd(const QAbstractItemView* grid, const QModelIndex& i);

// Gives the focus to the next (previous) control of the grid's window that takes Tab.
void leaveCells(QAbstractItemView* grid, bool forward);

// Tab at a Last cell and Shift+Tab at a First one leave the grid; `end` says where a cell stands,
// by default modelEnd. A grid with the plain delegate does the same from an open cell editor: the
// typed text is written first and, when `taken` says the window refused it, the editor stays open.
void tabLeavesAtEnds(QAbstractItemView* grid, std::function<CellEnd(const QModelIndex&)> end = {},
                     std::function<bool()> taken = {});

} // namespace ui
