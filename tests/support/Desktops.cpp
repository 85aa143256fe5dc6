/*
 * Starts the test program again as a child process, once for each desktop in a fixed list and one
 * after another, and hands back what each child printed and how it ended. Before the first child,
 * the locales are compiled into a temporary folder when the machine has the tool for it, and each
 * child is pointed there through its environment. A marker variable in that environment tells a
 * child that it is one, so a test can print its results there instead of starting children again.
 */
#include "tests/support/Desktops.h"

#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

namespace testsupport {

namespace {

constexpr const char* kDesktop = "VELORA_DESKTOP_UNDER_TEST";

// The C library's data of the desktop locales, built from the system's locale sources where it
// has them (a test machine often has only C); without them Qt still meets the desktop's
// language through LANG.
QString buildLocales(const QString& folder)
{
    const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
    if (localedef.isEmpty())
        return {};
    std::vector<std::unique_ptr<QProcess>> runs;
    for (const Desktop& d : desktops()) {
        const QString lang = QString::fromLatin1(d.lang);
        if (lang == QLatin1String("C"))
            continue;
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::MergedChannels);
        // The source name is the part before the dot and the folder keeps the full name:
        // "nl_BE.UTF-8" is built from "nl_BE" into "nl_BE.UTF-8", the name LANG then asks for.
        p->start(localedef, {QStringLiteral("-i"), lang.section(QLatin1Char('.'), 0, 0), QStringLiteral("-f"),
                             QStringLiteral("UTF-8"), QDir(folder).filePath(lang)});
        runs.push_back(std::move(p));
    }
    // The compilers run side by side; their exit codes are not read, as cLibraryBuilt later looks
    // for each folder.
    for (auto& p : runs)
        p->waitForFinished(60000);
    return folder;
}

} // namespace

const std::vector<Desktop>& desktops()
{
    static const std::vector<Desktop> all = {
        {"C", "C", false},
        {"en_US.UTF-8", "en_US", false},
        {"nl_BE.UTF-8", "nl_BE", true},
        {"fr_BE.UTF-8", "fr_BE", true},
    };
    return all;
}

bool startedForOneDesktop() { return qEnvironmentVariableIsSet(kDesktop); }

std::vector<DesktopRun> runUnderEveryDesktop(const QString& filter)
{
    // Must outlive the children, whose LOCPATH points into it.
    TempFolder locales;
    const QString locpath = buildLocales(locales.path());
    std::vector<DesktopRun> out;
    for (const Desktop& d : desktops()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The C library puts LC_ALL and the LC_ variables before LANG, so one inherited from the
        // tester's session would hide the desktop's locale.
        for (const char* v : {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LC_MONETARY", "LC_CTYPE", "LC_MESSAGES", "LANGUAGE"})
            env.remove(QString::fromLatin1(v));
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(d.lang));
        env.insert(QString::fromLatin1(kDesktop), QString::fromLatin1(d.lang));
        if (!locpath.isEmpty())
            env.insert(QStringLiteral("LOCPATH"), locpath);
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
        DesktopRun r;
        r.desktop = d;
        // False after two minutes without an end; exitedNormally and exitCode say nothing about
        // the run then.
        r.finished = child.waitForFinished(120000);
        r.exitedNormally = child.exitStatus() == QProcess::NormalExit;
        r.exitCode = child.exitCode();
        r.output = QString::fromUtf8(child.readAllStandardOutput());
        r.errors = QString::fromUtf8(child.readAllStandardError());
        r.lines = r.output.split(QLatin1Char('\n'));
        r.cLibraryBuilt = QFileInfo::exists(QDir(locpath).filePath(QString::fromLatin1(d.lang)));
        out.push_back(r);
    }
    return out;
}

QStringList linesStartingWith(const QStringList& lines, const QString& prefix)
{
    QStringList out;
    for (const QString& l : lines)
        if (l.startsWith(prefix))
            out << l;
    return out;
}

} // namespace testsupport
