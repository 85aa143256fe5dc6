#pragma once
// Month arithmetic of booking months, optional keys, and switching or clearing a window's
// input controls.
#include "platform/db/Value.h"

#include <QDate>
#include <QDateTime>

class QWidget;

namespace core {

// First day of the month that holds date + 31 days (for a first of month: the next month).
// The QDateTime forms keep the time of day. Out of range: message titled "NextMonth".
QDate NextMonth(const QDate& d);
QDateTime NextMonth(const QDateTime& d);
// First day of the date's month. Out of range: message titled "FirstDayOfMonth".
QDate FirstDayOfMonth(const QDate& d);
QDateTime FirstDayOfMonth(const QDateTime& d);

// "" / empty / null -> Null; else the value rounded half to even as a 32-bit integer;
// not numeric or out of range: message titled "CNull" and an empty Value.
db::Value CNull(const db::Value& v);

// b when b < a, else a.
QDate MinDate(const QDate& a, const QDate& b);
double MinDate(double a, double b);

// Sets the enabled state of every QLineEdit, item view (grid), QPushButton and QAction
// (menu item) of the window; with false, CmdNieuw and MnuAfsluiten (by object name) are
// enabled again. Check boxes, labels and other kinds keep theirs.
void EnableControls(QWidget* window, bool enabled);
// Empties every QLineEdit, unchecks every QCheckBox and unbinds every item view (model
// set to none) of the window.
void ClearControls(QWidget* window);

} // namespace core
