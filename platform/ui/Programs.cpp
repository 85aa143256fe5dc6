#include "platform/ui/Programs.h"

#include <QApplication>
#include <QEventLoop>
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

namespace {
ProgramRunner& runner()
{
    static ProgramRunner r;
    return r;
}
} // namespace

ProgramResult runProgram(const QString& program, const QStringList& arguments)
{
    if (runner())
        return runner()(program, arguments);
    ProgramResult r;
    QProcess p;
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            loop.quit();
    });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    p.start(program, arguments);
    if (p.state() != QProcess::NotRunning || p.error() != QProcess::FailedToStart)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();
    r.started = p.error() != QProcess::FailedToStart;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.errorOutput = QString::fromUtf8(p.readAllStandardError());
    return r;
}

void setProgramRunner(ProgramRunner r) { runner() = std::move(r); }

QString textViewer()
{
    const QString v = qEnvironmentVariable("VELORA_TEXT_VIEWER");
    return v.isEmpty() ? QStringLiteral("xdg-open") : v;
}

} // namespace ui
