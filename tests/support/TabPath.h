#pragma once
// The way Tab alone goes through a shown, active window: the widgets it gives the focus to, in
// order, from the one after `start` until it comes back to `start` (or stops moving).
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <QWidgetList>
#include <algorithm>

namespace testsupport {

inline QWidgetList tabPath(QWidget* start, int most = 80)
{
    QWidgetList path;
    start->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    for (int i = 0; i < most; ++i) {
        QWidget* from = QApplication::focusWidget();
        if (!from)
            break;
        QTest::keyClick(from, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QWidget* now = QApplication::focusWidget();
        if (!now || now == start || now == from)
            break;
        path << now;
    }
    return path;
}

// The object names of the line edits on the path, in order.
inline QStringList fieldsOn(const QWidgetList& path)
{
    QStringList names;
    for (QWidget* w : path)
        if (qobject_cast<QLineEdit*>(w) && !names.contains(w->objectName()))
            names << w->objectName();
    return names;
}

// The line edits Tab may give the focus to (shown, enabled, not inside a grid), as they stand
// in the window: row by row from the top, each row from the left.
inline QWidgetList fieldsInReadingOrder(QWidget* window)
{
    struct Place {
        QWidget* w;
        QRect r;
    };
    QVector<Place> places;
    for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(window) || !e->isEnabled() || !(e->focusPolicy() & Qt::TabFocus))
            continue;
        bool inGrid = false;
        for (QWidget* p = e->parentWidget(); p && p != window; p = p->parentWidget())
            inGrid = inGrid || p->inherits("QAbstractItemView") || p->inherits("QComboBox") || p->inherits("QAbstractSpinBox");
        if (!inGrid)
            places.push_back({e, QRect(e->mapTo(window, QPoint(0, 0)), e->size())});
    }
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.r.center().y() < b.r.center().y(); });
    // Boxes whose middles lie within half a box of the first of a row share that row.
    for (qsizetype i = 0; i < places.size();) {
        qsizetype j = i + 1;
        while (j < places.size() && places[j].r.center().y() - places[i].r.center().y() <= places[i].r.height() / 2)
            ++j;
        std::sort(places.begin() + i, places.begin() + j, [](const Place& a, const Place& b) { return a.r.x() < b.r.x(); });
        i = j;
    }
    QWidgetList out;
    for (const Place& p : places)
        out << p.w;
    return out;
}

// A grid's cell made current with the focus in the grid (an editor opening on it if the grid
// opens one), then one Tab or Shift+Tab: the widget that has the focus after it, the grid
// itself when the focus stayed inside it.
inline QWidget* afterKeyInCell(QAbstractItemView* grid, int row, int column, Qt::Key key)
{
    grid->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    grid->setCurrentIndex(grid->model()->index(row, column));
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::processEvents();
    QWidget* now = QApplication::focusWidget();
    return now && grid->isAncestorOf(now) ? grid : now;
}

} // namespace testsupport
