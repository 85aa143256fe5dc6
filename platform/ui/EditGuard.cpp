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

bool EditGuard::mayClose() const
{
    if (!(unsaved ? unsaved() : isPending()))
        return true;
    const Answer a = askSavePending(owner, closeDefault);
    if (a == Answer::Cancel)
        return false;
    if (a != Answer::Yes)
        return true;
    return save && save();
}

} // namespace ui
