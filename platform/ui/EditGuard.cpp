/*
 * Asks the one save question and turns its answer into a verdict for the window: leave() decides,
 * and mayClose() reduces that to whether the window may go.
 */
#include "platform/ui/EditGuard.h"

namespace ui {

QString savePendingTitle(const QWidget* asker)
{
    const QString base = QStringLiteral("Huidig record");
    const QWidget* w = asker ? asker->window() : nullptr;
    const QString caption = w ? w->windowTitle().simplified() : QString();
    return caption.isEmpty() ? base : base + QStringLiteral(" - ") + caption;
}

Answer askSavePending(const QWidget* asker, DefaultButton def)
{
    return msgBox(QStringLiteral("Opslaan"), Buttons::YesNoCancel, Icon::Information, savePendingTitle(asker), def);
}

EditGuard::Leave EditGuard::leave() const
{
    if (!(unsaved ? unsaved() : isPending())) {
        // Reached with input pending only when `unsaved` is set and false: that input is dropped
        // without a question.
        if (discard && isPending())
            discard();
        return Leave::Left;
    }
    const Answer a = askSavePending(owner, closeDefault);
    if (a == Answer::Cancel)
        return Leave::Kept;
    if (a != Answer::Yes) {
        if (discard)
            discard();
        return Leave::Left;
    }
    // With no `save` set, Yes keeps the window.
    return save && save() ? Leave::Saved : Leave::Kept;
}

bool EditGuard::mayClose() const
{
    return leave() != Leave::Kept;
}

} // namespace ui
