/*
 * Follows the application's focus changes and shows or clears a field's hint as the focus enters
 * or leaves it.
 */
#include "platform/ui/StatusHint.h"

#include <QApplication>
#include <QPointer>
#include <QStatusBar>
#include <QWidget>

namespace ui {

namespace {

class Hint : public QObject {
public:
    // The field is the parent, so this object ends with it and field_ can be a plain pointer; the
    // bar may go earlier, hence the QPointer.
    Hint(QWidget* field, QStatusBar* bar, const QString& hint, bool showOnEntry)
        : QObject(field), field_(field), bar_(bar), hint_(hint), showOnEntry_(showOnEntry)
    {
        connect(qApp, &QApplication::focusChanged, this, [this] { followFocus(); });
    }

private:
    void followFocus()
    {
        QWidget* f = QApplication::focusWidget();
        // Only a move inside the field's own window counts.
        if (!f || !bar_ || f->window() != field_->window())
            return;
        const bool in = f == field_ || field_->isAncestorOf(f);
        // A move between two children of the field is no new entry, so the hint is not shown again
        // over a later message.
        if (in == inside_)
            return;
        inside_ = in;
        if (in) {
            if (showOnEntry_)
                bar_->showMessage(hint_);
        } else if (bar_->currentMessage() == hint_) {
            // Reached only while the bar still shows this hint, so another message stays.
            bar_->clearMessage();
        }
    }

    QWidget* field_;
    QPointer<QStatusBar> bar_;
    QString hint_;
    bool showOnEntry_;
    bool inside_ = false;
};

} // namespace

void statusHint(QWidget* field, QStatusBar* bar, const QString& hint, bool showOnEntry)
{
    new Hint(field, bar, hint, showOnEntry);
}

} // namespace ui
