#include "platform/ui/Errors.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorText.h"

namespace ui {

void showError(const QString& procedure, int number, const QString& description)
{
    msgBox(QStringLiteral("%1: %2").arg(number).arg(description), Buttons::OK, Icon::Information, procedure);
}

void showError(const QString& procedure, const db::Error& e)
{
    showError(procedure, e.number(), userDescription(e));
}

void showErrorCritical(const QString& procedure, int number, const QString& description)
{
    msgBox(QStringLiteral("%1 (%2)").arg(description).arg(number), Buttons::OK, Icon::Critical, procedure);
}

void showErrorCritical(const QString& procedure, const db::Error& e)
{
    showErrorCritical(procedure, e.number(), userDescription(e));
}

void showError(const QString& procedure, const std::exception& e)
{
    if (auto* dbe = dynamic_cast<const db::Error*>(&e)) {
        showError(procedure, *dbe);
        return;
    }
    showError(procedure, 0, QString::fromStdString(e.what()));
}

} // namespace ui
