#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace settings {

namespace {

const QString kOrganisation = QStringLiteral("Velora");
const QString kApplication = QStringLiteral("Velora");

QMutex& mutex()
{
    static QMutex m;
    return m;
}

// Empty = the user's own configuration folder.
QString& privateFolder()
{
    static QString folder;
    return folder;
}

QString userFile()
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication);
    return s.fileName();
}

// A fresh QSettings per call keeps every caller in step with the file (another window or
// process may have written it); QSettings caches per file, so this stays cheap.
std::unique_ptr<QSettings> store()
{
    const QString& folder = privateFolder();
    if (folder.isEmpty())
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                           kOrganisation, kApplication);
    return std::make_unique<QSettings>(QDir(folder).filePath(kApplication + QStringLiteral(".ini")),
                                       QSettings::IniFormat);
}

// The file may hold the server's connection string with its password: it is created readable
// and writable by its owner only, and one that others could read is made so before a write.
void keepPrivate(const QString& file)
{
#ifdef Q_OS_UNIX
    const QFileInfo fi(file);
    if (!fi.absoluteDir().exists()) {
        QDir().mkpath(fi.absolutePath());
        QFile::setPermissions(fi.absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QByteArray path = QFile::encodeName(file);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    ::chmod(path.constData(), 0600);
#else
    Q_UNUSED(file);
#endif
}

QString keyOf(const QString& section, const QString& key)
{
    return section.isEmpty() ? key : section + QLatin1Char('/') + key;
}

} // namespace

QString getSetting(const QString& section, const QString& key, const QString& defaultValue)
{
    QMutexLocker lock(&mutex());
    auto s = store();
    const QVariant v = s->value(keyOf(section, key));
    return v.isValid() ? v.toString() : defaultValue;
}

void saveSetting(const QString& section, const QString& key, const QString& value)
{
    QMutexLocker lock(&mutex());
    auto s = store();
    keepPrivate(s->fileName());
    s->setValue(keyOf(section, key), value);
    s->sync();
    keepPrivate(s->fileName());
}

bool hasSetting(const QString& section, const QString& key)
{
    QMutexLocker lock(&mutex());
    return store()->contains(keyOf(section, key));
}

void deleteSetting(const QString& section, const QString& key)
{
    QMutexLocker lock(&mutex());
    auto s = store();
    keepPrivate(s->fileName());
    s->remove(keyOf(section, key));
    s->sync();
    keepPrivate(s->fileName());
}

void setStoreFolder(const QString& folder)
{
    QMutexLocker lock(&mutex());
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    privateFolder() = folder;
}

QString storeFile()
{
    QMutexLocker lock(&mutex());
    const QString& folder = privateFolder();
    if (folder.isEmpty())
        return userFile();
    return QDir(folder).filePath(kApplication + QStringLiteral(".ini"));
}

} // namespace settings
