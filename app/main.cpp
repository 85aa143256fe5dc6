#include "core/OutputFiles.h"
#include "platform/ui/Dialogs.h"
#include "shell/FrmMain.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velora"));
    QApplication::setOrganizationName(QStringLiteral("Velora"));
    // The message boxes have Dutch buttons of their own; this covers Qt's other dialogs.
    ui::installDutchTranslation();
    // A report's PDF and a print to a file never land on a database or program file either.
    core::InstallOutputGuard();
    shell::FrmMain w;
    w.setCommandLine(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    w.show();
    return app.exec();
}
