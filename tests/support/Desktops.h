#pragma once
// The desktops a user's session may start the program under (C, en_US, nl_BE, fr_BE). A test
// runs itself once per desktop, each in a process of its own started with the environment such
// a session gives it (LANG), so that Qt's system locale and the C library's numbers are that
// desktop's until the program's start-up sets its own conventions; the parent compares what
// each process printed.
#include <QString>
#include <QStringList>
#include <vector>

namespace testsupport {

struct Desktop {
    const char* lang;           // LANG of the session
    const char* qtName;         // what Qt calls its system locale
    bool commaInTheCLibrary;    // the C library writes a decimal comma when the locale is there
};
const std::vector<Desktop>& desktops();

// True in a process started for one desktop by runUnderEveryDesktop.
bool startedForOneDesktop();

struct DesktopRun {
    Desktop desktop;
    bool finished = false;
    bool exitedNormally = false;
    int exitCode = -1;
    QString output;             // standard output
    QString errors;             // standard error
    QStringList lines;          // standard output, line by line
    bool cLibraryBuilt = false; // the C library's data of the desktop locale was at hand
};
// Runs this test program with --gtest_filter=`filter` once under each desktop.
std::vector<DesktopRun> runUnderEveryDesktop(const QString& filter);

// The lines of `lines` that begin with `prefix`.
QStringList linesStartingWith(const QStringList& lines, const QString& prefix);

} // namespace testsupport
