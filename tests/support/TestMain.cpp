// The one main() of every test executable: an offscreen application, private settings,
// GoogleTest, and the private PostgreSQL server stopped at the end.
#include "platform/settings/Settings.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/Engines.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// A test's server database is of no use once the test is over; kept, a program's hundred
// databases fill the server's folder with gigabytes that its end waits to delete.
class DropTestDatabase : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        try {
            testsupport::dropTestDatabase();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "the test's database stays: %s\n", e.what());
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Windows are laid out for the screen users have (1280x800, or VELORA_TEST_SCREEN such as
    // "1366x768"), not the offscreen 800x600.
    QTemporaryFile screens;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screens.open()) {
        QByteArray width = "1280", height = "800";
        if (const QList<QByteArray> wh = qgetenv("VELORA_TEST_SCREEN").split('x'); wh.size() == 2) {
            width = wh[0];
            height = wh[1];
        }
        screens.write(R"({"screens": [{"name": "offscreen", "x": 0, "y": 0, "width": )" + width + R"(, "height": )"
                      + height + R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }
    // The offscreen plugin says so for every window with a minimum size; nothing is wrong.
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType t, const QMessageLogContext& c, const QString& m) {
        if (m.startsWith(QLatin1String("This plugin does not support propagateSizeHints")))
            return;
        if (previous)
            previous(t, c, m);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(t, c, m)));
    });
    // The user's data folder (an empty setting Path) of every test lies in a private folder,
    // never in the developer's own ~/.local/share.
    QTemporaryDir userData;
    if (userData.isValid())
        qputenv("XDG_DATA_HOME", userData.path().toLocal8Bit());
    // Child processes (workstations, tools) read the user's settings file; two test programs
    // running side by side must not share one.
    QTemporaryDir userConfig;
    if (userConfig.isValid())
        qputenv("XDG_CONFIG_HOME", userConfig.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DropTestDatabase);
    if (!testsupport::leaveOutTheOtherEnginesCases())
        return 1;
    QApplication app(argc, argv);
    // A box nobody scripted fails the running test instead of throwing out of an event loop.
    ui::ScriptedResponder::setFailureHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    // The wait after a round of wrong passwords passes at once; a test of the wait records it.
    ui::setWaitHandler([](int, const QString&) { return true; });
    int rc = 1;
    {
        testsupport::TempFolder settingsFolder;
        settings::setStoreFolder(settingsFolder.path());
        rc = RUN_ALL_TESTS();
        settings::setStoreFolder({});
    }
    testsupport::stopPgServer();
    return rc == 0 && testsupport::schemaCasesSkipped() ? testsupport::kSchemasSkipped : rc;
}
