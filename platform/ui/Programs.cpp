#include "platform/ui/Programs.h"

#include <QProcess>

namespace ui {

namespace {
ProgramStarter& starter()
{
    static ProgramStarter s;
    return s;
}
} // namespace

bool startProgram(const QString& program, const QStringList& arguments)
{
    if (starter())
        return starter()(program, arguments);
    return QProcess::startDetached(program, arguments);
}

void setProgramStarter(ProgramStarter s) { starter() = std::move(s); }

QString textViewer()
{
    const QString v = qEnvironmentVariable("VELORA_TEXT_VIEWER");
    return v.isEmpty() ? QStringLiteral("xdg-open") : v;
}

} // namespace ui
