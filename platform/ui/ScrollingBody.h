#pragma once
// A part of a window that scrolls up and down when the window leaves it less height than it
// needs (a tall tab page on a laptop screen), so that the window fits and its buttons outside
// the part stay in view. The part keeps its width: the window makes room for it, and it never
// scrolls sideways.
#include <QScrollArea>

namespace ui {

class ScrollingBody : public QScrollArea {
public:
    // Takes `body` as its widget; `parent` as for any widget.
    explicit ScrollingBody(QWidget* body, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

// The widget a ScrollingBody shows, or `w` itself when it is none.
QWidget* unscrolled(QWidget* w);

} // namespace ui
