/*
 * Writes files so that a reader of the name finds either the old content or the complete new one.
 * A Place opens the target's folder once and keeps it open; on Unix the later steps work relative
 * to that descriptor, so a folder path changed in between does not redirect them. NewFile collects
 * the bytes in a file without a name, or in a hidden one beside the target, and commit() gives it
 * the real name as the last step. Functions that return a QString report failure that way: an
 * empty text means success. Callers that want the output guard consulted go through GuardedPlace()
 * first and write to the Place it returns.
 */
#include "platform/files/FileWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <filesystem>
#endif

namespace files {

namespace {

// A relative path is completed with the working directory of this moment, and "." and ".." are
// taken out of the text alone, without following links.
QString cleanAbsolute(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// The guard lives inside a function so that it exists from the first use, also when that comes
// from the start-up code of another source file.
OutputGuard& guard()
{
    static OutputGuard g;
    return g;
}

#ifdef Q_OS_UNIX
// Reads errno, so it has to be called before anything else that could change it, a close()
// included.
QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Eight characters out of 36 give about 2.8 million million tails, so a clash is rare, and the
// callers simply try again on one. Length and alphabet are what removeStaleAsides() recognises its
// files by: change them in both places.
QString randomTail()
{
    // The length of the array counts the closing zero, which the minus 1 below keeps out of the
    // draw: 37 - 1 = 36.
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString t;
    for (int i = 0; i < 8; ++i)
        t += QLatin1Char(kLetters[QRandomGenerator::system()->bounded(int(sizeof(kLetters) - 1))]);
    return t;
}

QByteArray encoded(const QString& name) { return QFile::encodeName(name); }

// A file without a name can only be given one through its entry in /proc/self/fd, so without that
// folder the nameless way is not taken at all.
bool procFds() { return ::access("/proc/self/fd", X_OK) == 0; }

// What an earlier write of the same name left when it was killed between naming its file and
// the rename: ".<name>.<eight letters or digits>", plain files only.
void removeStaleAsides(int dir, const QString& name)
{
    // The stem must be built exactly as in openAside() and commit(), cut at 200 characters
    // included, or leftovers are no longer found. For "a.csv" it is ".a.csv." and a leftover is 7
    // + 8 = 15 bytes long.
    const QByteArray stem = encoded(QStringLiteral(".") + name.left(200) + QLatin1Char('.'));
    // closedir() also closes the descriptor it was given, so the listing works on a duplicate and
    // the Place keeps its own.
    const int again = ::dup(dir);
    DIR* d = again >= 0 ? ::fdopendir(again) : nullptr;
    if (!d) {
        if (again >= 0)
            ::close(again);
        return;
    }
    while (const dirent* e = ::readdir(d)) {
        const QByteArray n(e->d_name);
        if (n.size() != stem.size() + 8 || !n.startsWith(stem))
            continue;
        bool ours = true;
        for (char ch : n.mid(stem.size()))
            ours = ours && ((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9'));
        // The entry is looked at without following links: a link or a folder that happens to fit
        // the pattern stays.
        struct stat st {};
        if (ours && ::fstatat(dir, n.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(dir, n.constData(), 0);
    }
    ::closedir(d);
}
#endif

} // namespace

// Follows the links at the end of a path, one at a time and at most 40, and gives the result as
// text. It holds nothing open, so the answer can be out of date by the time it is used;
// Place::reached() is the form that keeps the folder.
QString ResolvedPath(const QString& path)
{
    QFileInfo fi(cleanAbsolute(path));
    // A loop of links ends somewhere: what stands there is then replaced, not followed.
    for (int depth = 0; depth < 40 && fi.isSymLink(); ++depth)
        fi.setFile(fi.symLinkTarget());
    return cleanAbsolute(fi.filePath());
}

// ---- Place ------------------------------------------------------------------------------

struct Place::Handle {
    // Owns the folder's descriptor. Copies of a Place share one Handle, so the folder stays open
    // until the last copy is gone. On other systems fd stays -1 and the Handle only marks that the
    // folder was found.
    int fd = -1;
    ~Handle()
    {
#ifdef Q_OS_UNIX
        if (fd >= 0)
            ::close(fd);
#endif
    }
};

// Splits the path into folder and name and opens the folder, which must exist. The name itself
// need not exist and is not looked at. On failure dir_ stays empty and error_ says why, so callers
// test isOpen() before using the Place.
Place Place::at(const QString& path)
{
    Place p;
    p.named_ = cleanAbsolute(path);
    const QFileInfo fi(p.named_);
    p.folder_ = fi.absolutePath();
    p.name_ = fi.fileName();
    // The root of the file system, for instance, has an empty name and leaves nothing to write to.
    if (p.name_.isEmpty() || p.name_ == QLatin1String(".") || p.name_ == QLatin1String("..")) {
        p.error_ = QStringLiteral("%1 is geen bestandsnaam").arg(QDir::toNativeSeparators(p.named_));
        return p;
    }
#ifdef Q_OS_UNIX
    // Links in the folder's path are followed once, here: the folder they reach now is the one
    // judged and written in, whatever they reach later.
    const int fd = ::open(encoded(p.folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        p.error_ = QStringLiteral("de map %1 kan niet geopend worden: %2").arg(QDir::toNativeSeparators(p.folder_), systemError());
        return p;
    }
    p.dir_ = std::make_shared<Handle>();
    p.dir_->fd = fd;
#else
    if (!QFileInfo(p.folder_).isDir()) {
        p.error_ = QStringLiteral("de map %1 bestaat niet").arg(QDir::toNativeSeparators(p.folder_));
        return p;
    }
    p.dir_ = std::make_shared<Handle>();
#endif
    return p;
}

// Follows links at the name itself and gives the Place where a write would really land, while
// named_ keeps the path that was asked for. Each step opens the folder of the next target, and the
// entry is then read through that open folder.
Place Place::reached(const QString& path)
{
    const QString named = cleanAbsolute(path);
    QString at = named;
    Place p;
    // A loop of links ends somewhere: what stands there is then replaced, not followed.
    for (int depth = 0; depth < 40; ++depth) {
        p = Place::at(at);
        p.named_ = named;
        if (!p.isOpen())
            return p;
#ifdef Q_OS_UNIX
        struct stat st {};
        // A name that does not exist, or that is no link, is the end of the chain. A new file
        // therefore comes back as it was asked for.
        if (::fstatat(p.folder(), encoded(p.name_).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode))
            return p;
        QByteArray target(4096, '\0');
        const ssize_t n = ::readlinkat(p.folder(), encoded(p.name_).constData(), target.data(), size_t(target.size()));
        // readlinkat() cuts a target that is too long without saying so. A completely filled
        // buffer may be such a cut, so the link is then not followed.
        if (n <= 0 || n >= target.size())
            return p;
        target.truncate(int(n));
        const QString t = QFile::decodeName(target);
        // A relative target counts from the folder the link stands in, not from the working
        // directory: a link /a/b holding "../c" leads to /a/c.
        at = QDir::cleanPath(QDir::isAbsolutePath(t) ? t : p.folder_ + QLatin1Char('/') + t);
#else
        const QFileInfo fi(p.path());
        if (!fi.isSymLink())
            return p;
        at = cleanAbsolute(fi.symLinkTarget());
#endif
    }
    return p;
}

// Tests the Handle and not the descriptor, which stays -1 on systems other than Unix even when the
// folder is there.
bool Place::isOpen() const { return dir_ != nullptr; }

// Another name in the same open folder. The folder is not opened again, so both Places are certain
// to mean the same one.
Place Place::sibling(const QString& name) const
{
    Place p = *this;
    p.name_ = name;
    p.named_ = p.path();
    return p;
}

// The path as text, for messages and for the calls on other systems. On Unix the writing itself
// goes through folder() and name().
QString Place::path() const { return QDir::cleanPath(folder_ + QLatin1Char('/') + name_); }

int Place::folder() const { return dir_ ? dir_->fd : -1; }

// On Unix a link is Other, even when it leads to a plain file, and an entry that cannot be
// examined counts as None, as does any entry of a Place that is not open.
Place::Kind Place::kind(const QString& entry) const
{
#ifdef Q_OS_UNIX
    struct stat st {};
    if (!dir_ || ::fstatat(dir_->fd, encoded(entry).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return Kind::None;
    return S_ISREG(st.st_mode) ? Kind::File : S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
#else
    const QFileInfo fi(QDir(folder_).filePath(entry));
    return !fi.exists() && !fi.isSymLink() ? Kind::None : fi.isFile() ? Kind::File : fi.isDir() ? Kind::Folder : Kind::Other;
#endif
}

// Unlike kind(), this follows a link, because what counts is the program that would run. A folder
// also carries the execute bit, hence the test for a plain file.
bool Place::executable(const QString& entry) const
{
#ifdef Q_OS_UNIX
    struct stat st {};
    return dir_ && ::fstatat(dir_->fd, encoded(entry).constData(), &st, 0) == 0 && S_ISREG(st.st_mode)
        && ::faccessat(dir_->fd, encoded(entry).constData(), X_OK, 0) == 0;
#else
    return QFileInfo(QDir(folder_).filePath(entry)).isExecutable();
#endif
}

// Compares device and inode instead of text, so another spelling of the path, or a link to the
// folder, is recognised as the same folder. An empty path is never a match.
bool Place::isFolder(const QString& path) const
{
    if (!dir_ || path.trimmed().isEmpty())
        return false;
#ifdef Q_OS_UNIX
    struct stat mine {}, there {};
    return ::fstat(dir_->fd, &mine) == 0 && ::stat(encoded(path).constData(), &there) == 0 && mine.st_dev == there.st_dev
        && mine.st_ino == there.st_ino;
#else
    return QFileInfo(path).canonicalFilePath().compare(QFileInfo(folder_).canonicalFilePath(), Qt::CaseInsensitive) == 0;
#endif
}

// ---- NewFile ----------------------------------------------------------------------------

NewFile::NewFile(const QString& path) : NewFile(Place::at(path)) {}

// Prepares the file to write into and leaves the target alone until commit(). A failure is not
// thrown: isOpen() is then false and errorString() tells why.
NewFile::NewFile(const Place& place) : place_(place)
{
    if (!place_.isOpen()) {
        error_ = place_.error();
        return;
    }
#ifdef Q_OS_UNIX
    // The mode of the existing file is taken before anything is written, and only from a plain
    // file, not from a link. A file with mode 0600 is thus replaced by one that is 0600 too, where
    // a new file would get 0666 less the umask.
    struct stat was {};
    const bool keepMode = ::fstatat(place_.folder(), encoded(place_.name()).constData(), &was, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISREG(was.st_mode);
    removeStaleAsides(place_.folder(), place_.name());
    // Without a name until it is whole: a write killed halfway leaves nothing in the folder.
    int fd = -1;
#ifdef O_TMPFILE
    if (procFds())
        fd = ::openat(place_.folder(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#endif
    if (fd < 0) {
        // Reached without /proc as well as when the file system refuses O_TMPFILE. From here
        // aside_ is filled, and that is how commit() tells the two ways apart.
        openAside();
        if (!file_.isOpen())
            return;
        fd = file_.handle();
    } else if (!file_.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error_ = file_.errorString();
        return;
    }
    // The file replaced keeps who may read it.
    if (keepMode)
        ::fchmod(fd, was.st_mode & 07777);
#else
    openAside();
#endif
}

// A hidden file beside the name, for a file system that makes no file without a name.
void NewFile::openAside()
{
    const QString stem = QStringLiteral(".") + place_.name().left(200) + QLatin1Char('.');
#ifdef Q_OS_UNIX
    // O_EXCL makes the creation fail when the name is taken, so a file of someone else is never
    // opened. Only that failure is worth another tail; a full disk or a missing right would fail a
    // hundred times alike.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString aside = stem + randomTail();
        const int fd = ::openat(place_.folder(), encoded(aside).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            error_ = systemError();
            return;
        }
        // Noted before the QFile is opened, so that the destructor removes the file even when that
        // step fails.
        aside_ = aside;
        if (!file_.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            error_ = file_.errorString();
        }
        return;
    }
    error_ = QStringLiteral("geen vrije naam naast het bestand");
#else
    QTemporaryFile* t = new QTemporaryFile(QDir(place_.folderPath()).filePath(stem + QStringLiteral("XXXXXX")));
    // QTemporaryFile serves only to find a free name and create the file. Without this line,
    // deleting it below would take the file away too.
    t->setAutoRemove(false);
    if (t->open()) {
        aside_ = QFileInfo(t->fileName()).fileName();
        t->close();
        file_.setFileName(QDir(place_.folderPath()).filePath(aside_));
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
    // Closing comes first, since some systems do not remove an open file. A file without a name
    // disappears with this close; only one that has a name beside the target needs removing, and
    // only when commit() did not succeed.
    file_.close();
    if (!committed_ && !aside_.isEmpty()) {
#ifdef Q_OS_UNIX
        ::unlinkat(place_.folder(), encoded(aside_).constData(), 0);
#else
        QFile::remove(QDir(place_.folderPath()).filePath(aside_));
#endif
    }
}

bool NewFile::isOpen() const { return file_.isOpen(); }

QIODevice& NewFile::device() { return file_; }

QString NewFile::errorString() const { return error_; }

// A path by which this process can open the unfinished file a second time. The /proc form holds
// only in this process and while the file is open, and bytes still in the QFile's buffer are not
// visible through it.
QString NewFile::reopenPath() const
{
    if (!file_.isOpen())
        return {};
#ifdef Q_OS_UNIX
    if (procFds())
        return QStringLiteral("/proc/self/fd/%1").arg(file_.handle());
#endif
    return QDir(place_.folderPath()).filePath(aside_);
}

// Makes the file final. A second call after success does nothing and returns an empty text; after
// a failure that closed the file, a second call returns the same error again.
QString NewFile::commit()
{
    if (committed_)
        return {};
    if (!file_.isOpen())
        return error_.isEmpty() ? QStringLiteral("het bestand is niet geopend") : error_;
    // An earlier write that failed is caught here as well, so a caller who did not check each
    // write still cannot put a damaged file in place.
    if (file_.error() != QFileDevice::NoError || !file_.flush()) {
        error_ = file_.errorString();
        file_.close();
        return error_;
    }
#ifdef Q_OS_UNIX
    const int dir = place_.folder();
    const QByteArray name = encoded(place_.name());
    // The bytes go to the disk before the file gets its name. The other way round, a power cut
    // could leave the name on an empty or partial file.
    if (::fsync(file_.handle()) != 0) {
        error_ = systemError();
        file_.close();
        return error_;
    }
    if (aside_.isEmpty()) {
        // The file without a name gets one: the name itself when nothing stands there, else a
        // name beside it for the moment of the rename.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(file_.handle());
        // A link is never made over an existing entry, so this succeeds only for a new name.
        // Replacing a file fails with EEXIST and takes the longer way: a name beside it, then a
        // rename over it.
        if (::linkat(AT_FDCWD, self.constData(), dir, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
            file_.close();
            committed_ = true;
            return {};
        }
        if (errno != EEXIST) {
            error_ = systemError();
            file_.close();
            return error_;
        }
        for (int attempt = 0; attempt < 100 && aside_.isEmpty(); ++attempt) {
            const QString aside = QStringLiteral(".") + place_.name().left(200) + QLatin1Char('.') + randomTail();
            if (::linkat(AT_FDCWD, self.constData(), dir, encoded(aside).constData(), AT_SYMLINK_FOLLOW) == 0)
                aside_ = aside;
            else if (errno != EEXIST)
                break;
        }
        if (aside_.isEmpty()) {
            error_ = systemError();
            file_.close();
            return error_;
        }
    }
    // aside_ is filled at this point, whichever way the file was made. If the rename fails,
    // committed_ stays false and the destructor removes the aside.
    file_.close();
    // renameat() replaces whatever entry stands at the name, a link included, without following it.
    if (::renameat(dir, encoded(aside_).constData(), dir, name.constData()) != 0) {
        error_ = systemError();
        return error_;
    }
#else
    file_.close();
    std::error_code ec;
    std::filesystem::rename(QDir(place_.folderPath()).filePath(aside_).toStdWString(), place_.path().toStdWString(), ec);
    if (ec) {
        error_ = QString::fromStdString(ec.message());
        return error_;
    }
#endif
    committed_ = true;
    return {};
}

// On any early return the NewFile is destroyed uncommitted, so the existing file keeps its old
// content. Empty bytes are valid and give an empty file.
QString WriteFile(const Place& place, const QByteArray& bytes)
{
    NewFile f(place);
    if (!f.isOpen())
        return f.errorString();
    if (f.device().write(bytes) != bytes.size())
        return f.device().errorString();
    return f.commit();
}

QString WriteFile(const QString& path, const QByteArray& bytes) { return WriteFile(Place::at(path), bytes); }

QString OpenForAppend(QFile& f, const QString& path) { return OpenForAppend(f, Place::at(path)); }

// Appending happens in the file itself, not in a copy, so the checks have to be made on the opened
// file. An empty result means that f is open and owns the descriptor; in the other cases it is
// closed here.
QString OpenForAppend(QFile& f, const Place& place)
{
    const QString native = QDir::toNativeSeparators(place.path());
    if (!place.isOpen())
        return place.error();
#ifdef Q_OS_UNIX
    // Not blocking on a pipe someone put at the name; cleared once it is known to be a file.
    const int fd = ::openat(place.folder(), encoded(place.name()).constData(),
                            O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    // O_NOFOLLOW makes the open fail with ELOOP when the name is a link, which gets a message of
    // its own.
    if (fd < 0)
        return errno == ELOOP ? QStringLiteral("%1 is een koppeling naar een ander bestand en wordt niet beschreven").arg(native)
                              : systemError();
    // Examines the descriptor and not the name, so the file judged is the file written, whatever
    // is put at the name meanwhile. A link count above 1 is refused because the added text would
    // also appear under the other name.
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
    if (QFileInfo(place.path()).isSymLink())
        return QStringLiteral("%1 is een koppeling naar een ander bestand en wordt niet beschreven").arg(native);
    f.setFileName(place.path());
    return f.open(QIODevice::WriteOnly | QIODevice::Append) ? QString() : f.errorString();
#endif
}

// Replaces whatever file stands at the target; RenameNew() is the form that refuses to. Both
// Places must be open.
QString Rename(const Place& from, const Place& to)
{
    if (!from.isOpen())
        return from.error();
    if (!to.isOpen())
        return to.error();
#ifdef Q_OS_UNIX
    if (::renameat(from.folder(), encoded(from.name()).constData(), to.folder(), encoded(to.name()).constData()) != 0)
        return systemError();
    return {};
#else
    std::error_code ec;
    std::filesystem::rename(from.path().toStdWString(), to.path().toStdWString(), ec);
    return ec ? QString::fromStdString(ec.message()) : QString();
#endif
}

// Renames only to a free name. *taken, when given, becomes true only when the name was already in
// use, so a caller can try another name then and stop at other errors.
QString RenameNew(const Place& from, const Place& to, bool* taken)
{
    if (taken)
        *taken = false;
    if (!from.isOpen())
        return from.error();
    if (!to.isOpen())
        return to.error();
#ifdef Q_OS_UNIX
    const QByteArray source = encoded(from.name()), target = encoded(to.name());
    // Checking and renaming are one step for the system, so no file can appear at the target in
    // between.
    int done = ::renameat2(from.folder(), source.constData(), to.folder(), target.constData(), RENAME_NOREPLACE);
    // A file system without that kind of rename: a second name, which is never given over an
    // existing one, then the first name taken away.
    if (done != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
        done = ::linkat(from.folder(), source.constData(), to.folder(), target.constData(), 0);
        if (done == 0)
            ::unlinkat(from.folder(), source.constData(), 0);
    }
    if (done == 0)
        return {};
    if (errno == EEXIST && taken)
        *taken = true;
    return systemError();
#else
    if (to.kind() != Place::Kind::None) {
        if (taken)
            *taken = true;
        return QStringLiteral("%1 bestaat al").arg(QDir::toNativeSeparators(to.path()));
    }
    return Rename(from, to);
#endif
}

void SetOutputGuard(OutputGuard g) { guard() = std::move(g); }

// An empty text lets the write go on, a text is the reason to refuse it. With no guard set,
// nothing is refused.
QString GuardOutput(const Place& place)
{
    const OutputGuard& g = guard();
    return g ? g(place) : QString();
}

// Gives an open Place with an empty refusal, or a closed Place with the reason in refusal. The
// caller must write through the returned Place: opening the path again would lose the link between
// what was judged and what is written.
Place GuardedPlace(const QString& path, QString& refusal)
{
    // Opened before the guard looks: what it judges is where the file goes, whatever is put at
    // the name or the folder's path later.
    Place p = Place::reached(path);
    if (!p.isOpen()) {
        refusal = p.error();
        return {};
    }
    refusal = GuardOutput(p);
    return refusal.isEmpty() ? p : Place{};
}

std::unique_ptr<QTemporaryFile> OpenScratchFile(const QString& stem)
{
    const QString folder = QDir::tempPath();
    auto t = std::make_unique<QTemporaryFile>(QDir(folder).filePath(stem + QStringLiteral("XXXXXX")));
    // The cast is needed because QTemporaryFile keeps open() with a mode protected; through QFile
    // it is public, and the virtual call still ends in QTemporaryFile. Any failure gives a null
    // pointer.
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || !static_cast<QFile&>(*t).open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return nullptr;
#ifdef Q_OS_UNIX
    // The open file stays usable without its name, and its space is freed at the close, even after
    // a crash. Automatic removal is then switched off, or it would delete whatever had taken the
    // same name since.
    if (QFile::remove(t->fileName()))
        t->setAutoRemove(false);
#endif
    return t;
}

} // namespace files
