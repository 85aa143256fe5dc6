#pragma once
// The way Tab alone goes through a shown, active window: the widgets it gives the focus to, in
// order, from the one after `start` until it comes back to `start` (or stops moving).
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <QWidgetList>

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

} // namespace testsupport
