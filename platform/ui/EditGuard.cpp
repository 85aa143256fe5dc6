#include "platform/ui/EditGuard.h"

namespace ui {

bool EditGuard::mayClose() const
{
    if (!(unsaved ? unsaved() : isPending()))
        return true;
    const Answer a = msgBox(QStringLiteral("Opslaan"), Buttons::YesNo, Icon::Information,
                            QStringLiteral("Huidig record"), closeDefault);
    if (a != Answer::Yes)
        return true;
    return save && save();
}

} // namespace ui
