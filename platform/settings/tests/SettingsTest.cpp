/*
 * Checks the settings functions against a real INI file: values per section, text that must come
 * back unchanged, switching stores and the permissions of the file. The store folder is shared by
 * the whole process, so the fixture points it at a temporary folder before a test and back
 * afterwards. The tests then go through the public functions, and look at the file itself where
 * its place, content or permissions matter.
 */
#include "platform/settings/Settings.h"

#include "tests/support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // storeFile() gives a file while setStoreFolder() takes a folder and adds the file name
        // itself, so only the folder part is kept. It must be read before the switch, or TearDown
        // would return to the temporary folder.
        previous = QFileInfo(settings::storeFile()).absolutePath();
        settings::setStoreFolder(folder.path());
    }
    void TearDown() override { settings::setStoreFolder(previous); }

    QString previous;                       // the test run's own store
    testsupport::TempFolder folder;
};

TEST_F(SettingsTest, ValuesLiveInTheirSectionOfTheIniFileInThePrivateFolder)
{
    // Reading with a default hands it back without storing it, so the key is still missing on the
    // next line.
    EXPECT_EQ(settings::getSetting("Database", "Pad", "C:\\Velora"), "C:\\Velora");
    EXPECT_FALSE(settings::hasSetting("Database", "Pad"));

    settings::saveSetting("Database", "Pad", "/data/velora");
    settings::saveSetting("Afdrukken", "Pad", "/data/print");
    EXPECT_TRUE(settings::hasSetting("Database", "Pad"));
    EXPECT_EQ(settings::getSetting("Database", "Pad"), "/data/velora");
    EXPECT_EQ(settings::getSetting("Afdrukken", "Pad"), "/data/print");

    const QString file = settings::storeFile();
    EXPECT_TRUE(file.startsWith(folder.path())) << file.toStdString();
    ASSERT_TRUE(QFileInfo::exists(file));
    // A separate QSettings reads the file directly, which shows that the value reached the disk
    // under section/key and was not just remembered.
    QSettings raw(file, QSettings::IniFormat);
    EXPECT_EQ(raw.value("Database/Pad").toString(), "/data/velora");

    settings::deleteSetting("Database", "Pad");
    EXPECT_FALSE(settings::hasSetting("Database", "Pad"));
    EXPECT_EQ(settings::getSetting("Afdrukken", "Pad"), "/data/print");
}

TEST_F(SettingsTest, TextComesBackUnchanged)
{
    // An empty value is a value, not a missing key; separators and quotes survive the INI form.
    const QStringList texts{"", "PROVIDER=SQLite; Data Source=C:\\a;b\\Velora.mdb;", "a=b, \"c\" 'd' % #x",
                            "Één café", "  spaties  "};
    // The same key is overwritten on each round, and a default that differs from the texts makes a
    // lost value show up.
    for (const QString& t : texts) {
        settings::saveSetting("Database", "Connection", t);
        EXPECT_TRUE(settings::hasSetting("Database", "Connection"));
        EXPECT_EQ(settings::getSetting("Database", "Connection", "default"), t) << t.toStdString();
    }
}

TEST_F(SettingsTest, SwitchingTheFolderSwitchesTheStore)
{
    settings::saveSetting("Database", "Key", "first");
    testsupport::TempFolder other;
    settings::setStoreFolder(other.path());
    EXPECT_FALSE(settings::hasSetting("Database", "Key"));
    settings::saveSetting("Database", "Key", "second");
    // The store goes back to the first folder before other is destroyed at the end of the test.
    // Its value must still be there, untouched by the second write.
    settings::setStoreFolder(folder.path());
    EXPECT_EQ(settings::getSetting("Database", "Key"), "first");
}


// The file may hold the server's connection string with its password: its owner's alone, from
// its first write on, and one that others could read is closed at the next write.
TEST_F(SettingsTest, TheFileIsReadableByItsOwnerOnly)
{
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
        | QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    const QString file = settings::storeFile();
    // The file must not exist yet, otherwise the check after the save would say nothing about how
    // a new file is created.
    ASSERT_FALSE(QFileInfo::exists(file));
    settings::saveSetting("Database", "ConnectionSQL", "PROVIDER=PostgreSQL; Data Source=db; PWD=geheim;");
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(QFile::permissions(file) & others, QFileDevice::Permissions());
    EXPECT_TRUE(QFile::permissions(file) & QFileDevice::ReadOwner);
    EXPECT_TRUE(QFile::permissions(file) & QFileDevice::WriteOwner);

    // Opens the file to others on purpose, then writes. Saving and deleting are tried separately
    // because both rewrite the file.
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    settings::saveSetting("Database", "SQL", "1");
    EXPECT_EQ(QFile::permissions(file) & others, QFileDevice::Permissions());
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ReadOther);
    settings::deleteSetting("Database", "SQL");
    EXPECT_EQ(QFile::permissions(file) & others, QFileDevice::Permissions());
    EXPECT_EQ(settings::getSetting("Database", "ConnectionSQL"), "PROVIDER=PostgreSQL; Data Source=db; PWD=geheim;");
}

} // namespace
