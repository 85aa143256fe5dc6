#pragma once
// Tab in a grid of cells moves from cell to cell; past the last cell (Shift+Tab before the
// first) it goes on to the window's next (previous) control instead of going round the cells,
// so the buttons under a grid are reached by Tab alone. Ctrl+Tab (Ctrl+Shift+Tab) leaves the
// grid from any cell. Every grid where cells are typed in gets this when it first takes the
// focus (see tabLeavesWhenEntered); a window with its own idea of a grid's ends says so with
// tabLeavesAtEnds.
#include <QModelIndex>
#include <functional>

class QAbstractItemView;

namespace ui {

// Where a cell stands on the grid's Tab path.
enum class CellEnd { Inside, First, Last };

// The first and last cells in view (hidden columns are no stop).
CellEnd modelEnd(const QAbstractItemView* grid, const QModelIndex& i);

// Gives the focus to the next (previous) control of the grid's window that takes Tab.
void leaveCells(QAbstractItemView* grid, bool forward);

// Tab at a Last cell and Shift+Tab at a First one leave the grid; `end` says where a cell stands,
// by default modelEnd. A grid with the plain delegate does the same from an open cell editor: the
// typed text is written first and, when `taken` says the window refused it, the editor stays open.
// A window's own delegate handles its editors' keys.
void tabLeavesAtEnds(QAbstractItemView* grid, std::function<CellEnd(const QModelIndex&)> end = {},
                     std::function<bool()> taken = {});

// The same for a grid no window set up: its cell editors too, an edited cell being committed
// before the focus leaves. Nothing for a grid that has it already or keeps Tab for itself.
void tabLeavesWhenEntered(QAbstractItemView* grid);
// A grid whose own key handling takes Tab at its ends (the journals' line grids).
void keepsOwnTab(QAbstractItemView* grid);

} // namespace ui
