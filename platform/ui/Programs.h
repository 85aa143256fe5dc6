#pragma once
// The one way the program starts another program (a text viewer, the filing tool, the SEPA
// generator): a program and its argument list, never a command line, so a path with blanks
// or quotes stays one argument. Tests put a starter of their own in its place.
//
//   if (!ui::startProgram(ui::textViewer(), {path})) ... failed
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace ui {

using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;

// Starts the program without waiting; false when it could not be started.
bool startProgram(const QString& program, const QStringList& arguments);
// Replaces the starter (an empty function puts the real one back).
void setProgramStarter(ProgramStarter s);

// A program run to its end: its exit code (-1 when it could not be started or crashed)
// and what it wrote on standard error. `input` goes to its standard input (a password the
// program must not see on its command line), then the input is closed.
struct ProgramResult {
    bool started = false;
    int exitCode = -1;
    QString errorText;
};
using ProgramRunner = std::function<ProgramResult(const QString& program, const QStringList& arguments,
                                                  const QByteArray& input)>;
ProgramResult runProgram(const QString& program, const QStringList& arguments, const QByteArray& input = {});
// Replaces the runner (an empty function puts the real one back).
void setProgramRunner(ProgramRunner r);

// The system's text viewer: the setting VELORA_TEXT_VIEWER of the environment, else xdg-open.
QString textViewer();

} // namespace ui
