/*
 * Starts other programs through QProcess, detached or run to their end, unless a replacement
 * function is set. The two replacements sit in function-local statics, empty until set, and
 * startProgram() and runProgram() look there first.
 */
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
ProgramRunner& runner()
{
    static ProgramRunner r;
    return r;
}
} // namespace

ProgramResult runProgram(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    if (runner())
        return runner()(program, arguments, input);
    ProgramResult r;
    QProcess p;
    p.start(program, arguments);
    // The untouched result already says it: not started, exit code -1, no error text.
    if (!p.waitForStarted())
        return r;
    r.started = true;
    if (!input.isEmpty())
        p.write(input);
    // Closed even when there was no input: a program reading to the end of its input would
    // otherwise keep waiting.
    p.closeWriteChannel();
    // The wait keeps the window's paint events flowing; typed input waits till the end.
    if (p.state() != QProcess::NotRunning) {
        QEventLoop loop;
        QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
        const bool gui = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
        if (gui)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        // Asked again right before the wait, since a process that has already finished sends no
        // further signal to end the loop.
        if (p.state() != QProcess::NotRunning)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (gui)
            QApplication::restoreOverrideCursor();
    }
    r.errorText = QString::fromUtf8(p.readAllStandardError()).trimmed();
    // After a crash exitCode() means nothing, hence -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

void setProgramRunner(ProgramRunner r) { runner() = std::move(r); }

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
