/*
 * Wraps a widget in a scroll area that asks for the body's full size plus the scroll bar's width,
 * yet lets its height be squeezed.
 */
#include "platform/ui/ScrollingBody.h"

#include <QScrollBar>
#include <algorithm>

namespace ui {

namespace {
constexpr int kLeastHeight = 120;           // a few rows of the body, and the scroll bar
}

ScrollingBody::ScrollingBody(QWidget* body, QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(body);
}

QSize ScrollingBody::sizeHint() const
{
    const QWidget* body = widget();
    if (!body)
        return QScrollArea::sizeHint();
    const QSize s = body->sizeHint().expandedTo(body->minimumSizeHint());
    // The bar's width is counted even while no bar shows, so that its appearance does not take
    // width the body asked for.
    return QSize(s.width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(), s.height() + 2 * frameWidth());
}

QSize ScrollingBody::minimumSizeHint() const
{
    const QWidget* body = widget();
    if (!body)
        return QScrollArea::minimumSizeHint();
    const QSize least = body->minimumSizeHint().expandedTo(body->minimumSize());
    // A body that needs at least 400 in height gives 120 here, one that needs 80 stays at 80; the
    // width is not reduced.
    return QSize(least.width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(),
                 std::min(least.height(), kLeastHeight) + 2 * frameWidth());
}

QWidget* unscrolled(QWidget* w)
{
    if (auto* s = dynamic_cast<ScrollingBody*>(w); s && s->widget())
        return s->widget();
    return w;
}

} // namespace ui
