#include "platform/files/FileWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QTemporaryFile>
#include <filesystem>
#endif

namespace files {

namespace {

QString cleanAbsolute(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

OutputGuard& guard()
{
    static OutputGuard g;
    return g;
}

#ifdef Q_OS_UNIX
QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

QString randomTail()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString t;
    for (int i = 0; i < 8; ++i)
        t += QLatin1Char(kLetters[QRandomGenerator::system()->bounded(int(sizeof(kLetters) - 1))]);
    return t;
}
#endif

} // namespace

QString ResolvedPath(const QString& path)
{
    QFileInfo fi(cleanAbsolute(path));
    // A loop of links ends somewhere: what stands there is then replaced, not followed.
    for (int depth = 0; depth < 40 && fi.isSymLink(); ++depth)
        fi.setFile(fi.symLinkTarget());
    return cleanAbsolute(fi.filePath());
}

NewFile::NewFile(const QString& path) : path_(cleanAbsolute(path))
{
    const QFileInfo target(path_);
    // Hidden, beside the name, so that the rename stays within one file system.
    const QString stem = target.absolutePath() + QStringLiteral("/.") + target.fileName().left(200) + QLatin1Char('.');
#ifdef Q_OS_UNIX
    struct stat was {};
    const bool keepMode = ::lstat(QFile::encodeName(path_).constData(), &was) == 0 && S_ISREG(was.st_mode);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString aside = stem + randomTail();
        const int fd = ::open(QFile::encodeName(aside).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            error_ = systemError();
            return;
        }
        // The file replaced keeps who may read it.
        if (keepMode)
            ::fchmod(fd, was.st_mode & 07777);
        aside_ = aside;
        if (!file_.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            error_ = file_.errorString();
        }
        return;
    }
    error_ = QStringLiteral("geen vrije naam naast het bestand");
#else
    QTemporaryFile* t = new QTemporaryFile(stem + QStringLiteral("XXXXXX"));
    t->setAutoRemove(false);
    if (t->open()) {
        aside_ = t->fileName();
        t->close();
        file_.setFileName(aside_);
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            error_ = file_.errorString();
    } else {
        error_ = t->errorString();
    }
    delete t;
#endif
}

NewFile::~NewFile()
{
    file_.close();
    if (!committed_ && !aside_.isEmpty())
        QFile::remove(aside_);
}

bool NewFile::isOpen() const { return file_.isOpen(); }

QIODevice& NewFile::device() { return file_; }

QString NewFile::errorString() const { return error_; }

QString NewFile::commit()
{
    if (committed_)
        return {};
    if (!file_.isOpen())
        return error_.isEmpty() ? QStringLiteral("het bestand is niet geopend") : error_;
    if (file_.error() != QFileDevice::NoError || !file_.flush()) {
        error_ = file_.errorString();
        file_.close();
        return error_;
    }
#ifdef Q_OS_UNIX
    if (::fsync(file_.handle()) != 0) {
        error_ = systemError();
        file_.close();
        return error_;
    }
    file_.close();
    // rename() replaces whatever entry stands at the name, a link included, without following it.
    if (::rename(QFile::encodeName(aside_).constData(), QFile::encodeName(path_).constData()) != 0) {
        error_ = systemError();
        return error_;
    }
#else
    file_.close();
    std::error_code ec;
    std::filesystem::rename(aside_.toStdWString(), path_.toStdWString(), ec);
    if (ec) {
        error_ = QString::fromStdString(ec.message());
        return error_;
    }
#endif
    committed_ = true;
    return {};
}

QString WriteFile(const QString& path, const QByteArray& bytes)
{
    NewFile f(path);
    if (!f.isOpen())
        return f.errorString();
    if (f.device().write(bytes) != bytes.size())
        return f.device().errorString();
    return f.commit();
}

QString OpenForAppend(QFile& f, const QString& path)
{
    const QString native = QDir::toNativeSeparators(path);
#ifdef Q_OS_UNIX
    // Not blocking on a pipe someone put at the name; cleared once it is known to be a file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == ELOOP ? QStringLiteral("%1 is een koppeling naar een ander bestand en wordt niet beschreven").arg(native)
                              : systemError();
    struct stat st {};
    QString why;
    if (::fstat(fd, &st) != 0)
        why = systemError();
    else if (!S_ISREG(st.st_mode))
        why = QStringLiteral("%1 is geen gewoon bestand en wordt niet beschreven").arg(native);
    else if (st.st_nlink > 1)
        why = QStringLiteral("%1 is ook onder een andere naam bekend (een harde koppeling) en wordt niet beschreven").arg(native);
    else if (::fcntl(fd, F_SETFL, O_WRONLY | O_APPEND) != 0 || !f.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle))
        why = f.errorString().isEmpty() ? systemError() : f.errorString();
    if (!why.isEmpty())
        ::close(fd);
    return why;
#else
    if (QFileInfo(path).isSymLink())
        return QStringLiteral("%1 is een koppeling naar een ander bestand en wordt niet beschreven").arg(native);
    f.setFileName(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Append) ? QString() : f.errorString();
#endif
}

void SetOutputGuard(OutputGuard g) { guard() = std::move(g); }

QString GuardOutput(const QString& path)
{
    const OutputGuard& g = guard();
    return g ? g(path) : QString();
}

QString GuardedTarget(const QString& path, QString& refusal)
{
    // Resolved before the guard looks: a link put at the name later is replaced, not followed.
    const QString target = ResolvedPath(path);
    refusal = GuardOutput(path);
    if (refusal.isEmpty() && target != cleanAbsolute(path))
        refusal = GuardOutput(target);
    return refusal.isEmpty() ? target : QString();
}

} // namespace files
