// The one main() of every test executable: an offscreen application, private settings,
// GoogleTest, and the private PostgreSQL server stopped at the end.
#include "platform/settings/Settings.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // A box nobody scripted fails the running test instead of throwing out of an event loop.
    ui::ScriptedResponder::setFailureHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    int rc = 1;
    {
        testsupport::TempFolder settingsFolder;
        settings::setStoreFolder(settingsFolder.path());
        rc = RUN_ALL_TESTS();
        settings::setStoreFolder({});
    }
    testsupport::stopPgServer();
    return rc;
}
