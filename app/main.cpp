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
    shell::FrmMain w;
    w.setCommandLine(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    w.show();
    return app.exec();
}
