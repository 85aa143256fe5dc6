/*
 * Moves dates to a first of month, turns loose values into optional 32-bit keys, and switches or
 * empties a window's controls. The date and key routines report bad input themselves through
 * ui::showError and hand back an invalid date or an empty Value, so callers test the result
 * instead of catching. The window routines collect widgets by class through one filter that leaves
 * out the inner parts of combo boxes, spin boxes and grids.
 */
#include "core/DateControls.h"

#include "core/Checks.h"
#include "platform/ui/Errors.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>
#include <cmath>

namespace core {

namespace {

bool inDateRange(const QDate& d) { return d.isValid() && d.year() >= 100 && d.year() <= 9999; }

QDate firstOf(const QDate& d) { return QDate(d.year(), d.month(), 1); }

// The line edit inside a combo or spin box, a combo's popup list, a grid's headers and
// cell editors belong to that control, not to the window.
bool isInnerPart(const QWidget* w, const QWidget* window)
{
    // The walk starts at the parent and stops before the window, so neither the widget's own class
    // nor the window's counts.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

template <class T>
QList<T*> controls(QWidget* window)
{
    QList<T*> out;
    for (T* c : window->findChildren<T*>())
        if (!isInnerPart(c, window))
            out << c;
    return out;
}

void enableByName(QWidget* window, const char* name)
{
    for (QObject* o : window->findChildren<QObject*>(QString::fromLatin1(name))) {
        if (auto* w = qobject_cast<QWidget*>(o))
            w->setEnabled(true);
        else if (auto* a = qobject_cast<QAction*>(o))
            a->setEnabled(true);
    }
}

} // namespace

// Adding 31 days to a first of month lands between the 1st and the 4th of the next: 1 February
// 2023 gives 4 March, cut back to 1 March. Later days can pass over a short month: 30 January 2023
// gives 1 March. From 1 December 9999 the sum falls in year 10000 and is refused.
QDate NextMonth(const QDate& d)
{
    const QDate later = d.isValid() ? d.addDays(31) : QDate();
    if (!inDateRange(d) || !inDateRange(later)) {
        ui::showError(QStringLiteral("NextMonth"), ui::errnum::Overflow);
        return {};
    }
    return firstOf(later);
}

QDateTime NextMonth(const QDateTime& d)
{
    const QDate n = NextMonth(d.date());
    return n.isValid() ? QDateTime(n, d.time()) : QDateTime();
}

QDate FirstDayOfMonth(const QDate& d)
{
    if (!inDateRange(d)) {
        ui::showError(QStringLiteral("FirstDayOfMonth"), ui::errnum::Overflow);
        return {};
    }
    return firstOf(d);
}

QDateTime FirstDayOfMonth(const QDateTime& d)
{
    const QDate f = FirstDayOfMonth(d.date());
    return f.isValid() ? QDateTime(f, d.time()) : QDateTime();
}

db::Value CNull(const db::Value& v)
{
    if (v.isNullOrEmpty() || (v.type() == db::Value::Type::Text && v.toString().isEmpty()))
        return db::Value::null();
    bool ok = false;
    const double d = ToNumber(v, &ok);
    if (!ok) {
        ui::showError(QStringLiteral("CNull"), ui::errnum::TypeMismatch);
        return {};
    }
    // nearbyint follows the default rounding mode: 2.5 gives 2, 3.5 gives 4. The range is tested
    // after rounding, so 2147483647.4 passes and 2147483647.5 overflows.
    const double r = std::nearbyint(d);
    if (r < -2147483648.0 || r > 2147483647.0) {
        ui::showError(QStringLiteral("CNull"), ui::errnum::Overflow);
        return {};
    }
    return db::Value(qint64(r));
}

QDate MinDate(const QDate& a, const QDate& b) { return b < a ? b : a; }
double MinDate(double a, double b) { return b < a ? b : a; }

void EnableControls(QWidget* window, bool enabled)
{
    if (!window)
        return;
    for (auto* c : controls<QLineEdit>(window))
        c->setEnabled(enabled);
    for (auto* c : controls<QPlainTextEdit>(window))
        c->setEnabled(enabled);
    for (auto* c : controls<QTextEdit>(window))
        c->setEnabled(enabled);
    for (auto* c : controls<QAbstractItemView>(window))
        c->setEnabled(enabled);
    for (auto* c : controls<QPushButton>(window))
        c->setEnabled(enabled);
    // Actions are no widgets, so they bypass the controls() filter; those parented to a combo box
    // are left out here instead.
    for (auto* a : window->findChildren<QAction*>())
        if (!a->isSeparator() && !(a->parent() && qobject_cast<QComboBox*>(a->parent())))
            a->setEnabled(enabled);
    // Must come after the loops, which have just disabled these two as well.
    if (!enabled) {
        enableByName(window, "CmdNieuw");
        enableByName(window, "MnuAfsluiten");
    }
}

void ClearControls(QWidget* window)
{
    if (!window)
        return;
    for (auto* c : controls<QLineEdit>(window))
        c->clear();
    for (auto* c : controls<QPlainTextEdit>(window))
        c->clear();
    for (auto* c : controls<QTextEdit>(window))
        c->clear();
    for (auto* c : controls<QCheckBox>(window))
        c->setCheckState(Qt::Unchecked);
    // Views do not own their model, so this unbinds it without deleting it.
    for (auto* c : controls<QAbstractItemView>(window))
        c->setModel(nullptr);
}

} // namespace core
