// Every grid of every window the menus open is left by the keyboard: Tab from its last cell
// and Shift+Tab from its first give the focus to another control of the window, an empty grid
// is left both ways, and none keeps the keys going round its cells (a grid that is the only
// control of its window aside).
#include "shell/Commands.h"
#include "shell/FrmMain.h"
#include "shell/tests/ShellFixture.h"
#include "tests/support/TabPath.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

using namespace shelltest;

namespace {

class GridTabWalk : public MenuDossier {};

int firstColumnInView(const QAbstractItemView* v, bool last)
{
    const int n = v->model()->columnCount();
    const auto* t = qobject_cast<const QTableView*>(v);
    for (int i = 0; i < n; ++i) {
        const int c = last ? n - 1 - i : i;
        if (!t || !t->isColumnHidden(c))
            return c;
    }
    return -1;
}

// What keeps the focus in the grid: "<grid> Tab" or "<grid> Shift+Tab".
QStringList gridsHoldingTheFocus(QWidget* window)
{
    QStringList out;
    for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>()) {
        if (!v->isVisibleTo(window) || !v->isEnabled() || !(v->focusPolicy() & Qt::TabFocus) || !v->model()
            || qobject_cast<QComboBox*>(v->parentWidget()))
            continue;
        // A grid that is its window's only control on the Tab path has nowhere to go.
        bool others = false;
        for (QWidget* c : window->findChildren<QWidget*>())
            others = others || (c != v && !v->isAncestorOf(c) && c->window() == window && c->isVisibleTo(window) && c->isEnabled()
                                && (c->focusPolicy() & Qt::TabFocus) && !c->focusProxy());
        if (!others)
            continue;
        const int rows = v->model()->rowCount();
        const int last = firstColumnInView(v, true), first = firstColumnInView(v, false);
        const QString name = v->objectName().isEmpty() ? QString::fromLatin1(v->metaObject()->className()) : v->objectName();
        if (testsupport::afterKeyInCell(v, rows - 1, last, Qt::Key_Tab) == v)
            out << name + QStringLiteral(" Tab (%1 rows)").arg(rows);
        if (testsupport::afterKeyInCell(v, 0, first, Qt::Key_Backtab) == v)
            out << name + QStringLiteral(" Shift+Tab (%1 rows)").arg(rows);
    }
    return out;
}

} // namespace

TEST_F(GridTabWalk, EveryGridOfEveryMenuWindowIsLeftByTabAndShiftTab)
{
    shell::FrmMain w;
    {
        ui::ScriptedScope s;
        w.show();
        w.activate();
    }
    QApplication::processEvents();
    int grids = 0;
    QStringList found;
    forEveryMenuWindow(shell::wiredCommands(), [&](const QString& name) { w.runCommand(name); }, [&](const QString& name, QWidget* top) {
        top->activateWindow();
        if (!QTest::qWaitForWindowActive(top)) {
            found << name + QStringLiteral(": not active");
            return;
        }
        grids += int(top->findChildren<QAbstractItemView*>().size());
        ui::ScriptedScope s(false);
        for (const QString& f : gridsHoldingTheFocus(top))
            found << name + QStringLiteral(" (") + top->windowTitle() + QStringLiteral(") ") + f;
    });
    EXPECT_GE(grids, 20);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    ui::ScriptedScope s(false);
    w.close();
}
