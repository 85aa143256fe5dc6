#include "platform/ui/MaskedBox.h"

#include <QApplication>
#include <algorithm>
#include <QLineEdit>
#include <QMouseEvent>

namespace ui {

namespace {

class MaskedBoxFilter : public QObject {
protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
            return false;
        auto* box = qobject_cast<QLineEdit*>(obj);
        if (!box || box->inputMask().isEmpty() || box->hasSelectedText())
            return false;
        // A masked box moves its cursor onto an editable position in the direction it moves:
        // coming from the start, it lands on the first blank at or after the typed end.
        const int end = maskTypedEnd(box);
        if (box->cursorPosition() > end) {
            box->setCursorPosition(0);
            if (end > 0)
                box->setCursorPosition(end);
        }
        return false;
    }
};

class FocusMask : public QObject {
public:
    FocusMask(QLineEdit* box, const QString& mask, std::function<bool(const QString&)> fits)
        : QObject(box), box_(box), mask_(mask), fits_(std::move(fits))
    {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Setting or taking off a mask empties the box: its text is put back.
        const QString text = box_->text();
        if (e->type() == QEvent::FocusIn && box_->inputMask().isEmpty() && (!fits_ || fits_(text))) {
            box_->setInputMask(mask_);
            box_->setText(text);
        } else if (e->type() == QEvent::FocusOut && !box_->inputMask().isEmpty()) {
            // Nothing typed leaves the box empty, not showing the mask's separators (a mask's
            // own letters, as a code's prefix, stay).
            const bool typed = !maskIsEmpty(box_) || std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.isLetterOrNumber(); });
            box_->setInputMask(QString());
            box_->setText(typed ? text : QString());
        }
        return false;
    }

private:
    QLineEdit* box_;
    QString mask_;
    std::function<bool(const QString&)> fits_;
};

} // namespace

void maskWhileFocused(QLineEdit* box, const QString& mask, std::function<bool(const QString&)> fits)
{
    new FocusMask(box, mask, std::move(fits));
}

int maskTypedEnd(const QLineEdit* box)
{
    if (!box)
        return 0;
    if (box->inputMask().isEmpty())
        return int(box->text().size());
    QLineEdit empty;
    empty.setInputMask(box->inputMask());
    const QString shown = box->displayText();
    const QString blank = empty.displayText();
    for (int i = int(std::min(shown.size(), blank.size())) - 1; i >= 0; --i)
        if (shown.at(i) != blank.at(i))
            return i + 1;
    return 0;
}

bool maskIsEmpty(const QLineEdit* box)
{
    return box && !box->inputMask().isEmpty() && maskTypedEnd(box) == 0;
}

void installMaskedBoxes()
{
    static MaskedBoxFilter* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new MaskedBoxFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

} // namespace ui
