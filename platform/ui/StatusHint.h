#pragma once
// The hint of a field in its window's status bar: while the field (or anything inside it, a
// grid's cell editor) has the focus, the bar's text is the hint; leaving the field for another
// control of the window empties it. A message box or another window taking the focus is no
// leave, so the hint is there again when it closes.
#include <QString>

class QStatusBar;
class QWidget;

namespace ui {

// `showOnEntry` false: the field shows the hint itself on entry (a grid that first checks
// whether it may be entered); leaving it still empties the bar while the bar shows the hint.
void statusHint(QWidget* field, QStatusBar* bar, const QString& hint, bool showOnEntry = true);

} // namespace ui
