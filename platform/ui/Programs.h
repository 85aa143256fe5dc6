#pragma once
// The one way the program starts another program (a text viewer, the filing tool, the SEPA
// generator): a program and its argument list, never a command line, so a path with blanks
// or quotes stays one argument. Tests put a starter of their own in its place.
//
//   if (!ui::startProgram(ui::textViewer(), {path})) ... failed
#include <QString>
#include <QStringList>
#include <functional>

namespace ui {

using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;

// Starts the program without waiting; false when it could not be started.
bool startProgram(const QString& program, const QStringList& arguments);
// Replaces the starter (an empty function puts the real one back).
void setProgramStarter(ProgramStarter s);

// A program run to its end (the filing tool): whether it started, its exit code and what it
// wrote on its error output. The wait keeps the window's events flowing.
struct ProgramResult {
    bool started = false;
    int exitCode = -1;
    QString errorOutput;
};
using ProgramRunner = std::function<ProgramResult(const QString& program, const QStringList& arguments)>;
ProgramResult runProgram(const QString& program, const QStringList& arguments);
// Replaces the runner (an empty function puts the real one back).
void setProgramRunner(ProgramRunner r);

// The system's text viewer: the setting VELORA_TEXT_VIEWER of the environment, else xdg-open.
QString textViewer();

} // namespace ui
