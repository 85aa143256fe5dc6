#include "platform/db/Presence.h"

#include "platform/db/RecordsetData.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace db {

namespace {

// The server's advisory key space of presences (the first of the two keys).
constexpr qint32 kPresenceKeys = 0x56454C52;

QString sideFile(const ConnectionString& cs)
{
    return QFileInfo(cs.value(QStringLiteral("DATA SOURCE"))).absoluteFilePath() + QStringLiteral("-sessies");
}

QString identityOf(const ConnectionString& cs)
{
    if (cs.provider == Provider::PostgreSQL)
        return QStringLiteral("server %1 %2 %3")
            .arg(cs.value(QStringLiteral("DATA SOURCE")), cs.value(QStringLiteral("PORT")), cs.value(QStringLiteral("INITIAL CATALOG")));
    return QStringLiteral("file ") + sideFile(cs);
}

qint32 anyNumber()
{
    return qint32(QRandomGenerator::system()->bounded(1, std::numeric_limits<qint32>::max()));
}

// A lock of the open `fd` (not of the process: another open in this process sees it as well).
bool byteLock(int fd, qint32 id, int command, short& type)
{
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = off_t(id);
    l.l_len = 1;
    if (fcntl(fd, command, &l) != 0)
        return false;
    type = l.l_type;
    return true;
}

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

Error fileError(const QString& path, int failure)
{
    return Error(err::Generic, QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(strerror(failure))));
}

// The name itself, never what a link there points to.
bool sameFile(int fd, const QString& path)
{
    struct stat mine {}, now {};
    return fstat(fd, &mine) == 0 && lstat(encoded(path).constData(), &now) == 0 && mine.st_dev == now.st_dev
        && mine.st_ino == now.st_ino;
}

// The side file's first line: its mark and the inode it was made as. A copy carries the
// mark of another inode.
constexpr char kSideHeader[] = "velora-sessies";

std::optional<QString> markOf(int fd)
{
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    char buf[128] = {};
    const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0)
        return std::nullopt;
    const QList<QByteArray> words = QByteArray(buf, int(n)).split('\n').value(0).split(' ');
    if (words.size() != 3 || words[0] != kSideHeader || words[1].isEmpty())
        return std::nullopt;
    bool ok = false;
    const qulonglong ino = words[2].toULongLong(&ok);
    if (!ok || ino != qulonglong(st.st_ino))
        return std::nullopt;
    return QString::fromLatin1(words[1]);
}

// The side file at `path` opened without following a link: -1 with errno when there is none
// (ENOENT), a link (ELOOP) or another kind of file.
int openSide(const QString& path, int mode)
{
    const int fd = ::open(encoded(path).constData(), mode | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// A side file's own name beside the side file, under its mark: what stands at the side file's
// name may be replaced, deleted or turned into a link, but its holders' locks stay visible
// there for as long as they live.
QString markedName(const QString& path, const QString& mark)
{
    return path + QLatin1Char('.') + mark;
}

bool isMark(const QString& mark)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{1,16}$"));
    return hex.match(mark).hasMatch();
}

// A new side file put at `path`, over what stands there when `replace` (a copy, a link), else
// only where there is none; -1 when another process put one there first.
int putSideFile(const QString& path, bool replace)
{
    QString marked;
    QByteArray mark;
    int fd = -1;
    for (int i = 0; i < 20 && fd < 0; ++i) {
        mark = QByteArray::number(anyNumber(), 16) + QByteArray::number(anyNumber(), 16);
        marked = markedName(path, QString::fromLatin1(mark));
        fd = ::open(encoded(marked).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            throw fileError(marked, errno);
    }
    if (fd < 0)
        throw fileError(marked, EEXIST);
    struct stat st {};
    bool written = fstat(fd, &st) == 0;
    const QByteArray line = QByteArray(kSideHeader) + ' ' + mark + ' ' + QByteArray::number(qulonglong(st.st_ino)) + '\n';
    written = written && ::write(fd, line.constData(), size_t(line.size())) == ssize_t(line.size());
    int failure = errno;
    bool put = false;
    if (written && replace) {
        const QString aside = path + QStringLiteral(".neu%1").arg(anyNumber(), 0, 16);
        put = ::link(encoded(marked).constData(), encoded(aside).constData()) == 0
            && ::rename(encoded(aside).constData(), encoded(path).constData()) == 0;
        failure = errno;
        ::unlink(encoded(aside).constData());
    } else if (written) {
        put = ::link(encoded(marked).constData(), encoded(path).constData()) == 0;
        failure = errno;
    }
    if (!put) {
        ::unlink(encoded(marked).constData());
        ::close(fd);
        if (written && failure == EEXIST)
            return -1;
        throw fileError(written ? path : marked, failure);
    }
    return fd;
}

struct Held {
    QString identity, connectionString, path, mark;
    qint32 id = 0;
    QVector<PresenceMark> before;
    pid_t pid = getpid();
    std::unique_ptr<Connection> session;    // server
    int fd = -1;                            // file
    std::vector<int> earlier;               // the files it held before, its locks kept there

    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    ~Held()
    {
        // A parent's presence, seen in a forked child, is the parent's: ending its session
        // from here would end it for the parent.
        if (pid != getpid()) {
            (void)session.release();
            return;
        }
        session.reset();
        if (fd >= 0)
            ::close(fd);
        for (const int e : earlier)
            ::close(e);
    }

    bool up() const
    {
        if (session)
            return session->isOpen() && session->impl()->stillUp();
        // Its file still at the name and still naming itself: judges can see its lock.
        return fd >= 0 && sameFile(fd, path) && markOf(fd) == std::optional<QString>(mark);
    }

    // Takes the presence, under `preferred` when that is free.
    void take(qint32 preferred)
    {
        const ConnectionString cs = ConnectionString::parse(connectionString);
        if (cs.provider == Provider::PostgreSQL) {
            session = std::make_unique<Connection>(connectionString);
            // The session idles by design: a server's idle-session limit must not end it.
            session->scalar(QStringLiteral("SELECT COUNT(set_config(name, '0', false)) FROM pg_settings WHERE name = "
                                           "'idle_session_timeout'"));
            for (int i = 0; i < 20; ++i) {
                const qint32 n = i == 0 && preferred ? preferred : anyNumber();
                if (session->scalar(QStringLiteral("SELECT pg_try_advisory_lock(?, ?)"), {kPresenceKeys, n}).toBool()) {
                    id = n;
                    return;
                }
            }
            throw Error(err::Generic, QStringLiteral("Geen vrij sessienummer op de server"));
        }
        path = sideFile(cs);
        for (int round = 0; round < 20; ++round) {
            fd = openSide(path, O_RDWR);
            const int failure = fd < 0 ? errno : 0;
            if (fd < 0 && failure != ENOENT && failure != ELOOP)
                throw fileError(path, failure);
            std::optional<QString> m = fd >= 0 ? markOf(fd) : std::nullopt;
            if (!m) {
                const bool standing = fd >= 0 || failure == ELOOP;
                if (fd >= 0)
                    ::close(fd);
                fd = putSideFile(path, standing);
                if (fd < 0)
                    continue;
                m = markOf(fd);
            }
            if (lockIn(preferred) && sameFile(fd, path) && m) {
                mark = *m;
                return;
            }
            // Replaced while taking it: the holders go to the new one.
            ::close(fd);
            fd = -1;
        }
        throw Error(err::Generic, QStringLiteral("Geen vrij sessienummer in ") + path);
    }

    bool lockIn(qint32 preferred)
    {
        for (int i = 0; i < 20; ++i) {
            const qint32 n = i == 0 && preferred ? preferred : anyNumber();
            short type = F_WRLCK;
            if (byteLock(fd, n, F_OFD_SETLK, type)) {
                id = n;
                return true;
            }
            if (errno != EAGAIN && errno != EACCES)
                throw fileError(path, errno);
        }
        return false;
    }

    // Whether `needed` still wants it; a database that cannot be asked keeps it.
    bool wanted(const PresenceNeeded& needed)
    {
        try {
            if (session)
                return needed(*session, id);
            if (!QFileInfo::exists(ConnectionString::parse(connectionString).value(QStringLiteral("DATA SOURCE"))))
                return false;
            Connection c(connectionString);
            return needed(c, id);
        } catch (const std::exception&) {
            return true;
        }
    }
};

struct Registry {
    std::mutex m;
    std::vector<std::unique_ptr<Held>> held;
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

OwnedPresence OwnPresenceMarks(const QString& connectionString, const PresenceNeeded& needed)
{
    const ConnectionString cs = ConnectionString::parse(connectionString);
    const QString identity = identityOf(cs);
    Registry& r = registry();
    std::lock_guard lock(r.m);
    std::erase_if(r.held, [](const std::unique_ptr<Held>& h) { return h->pid != getpid(); });
    qint32 preferred = 0;
    QVector<PresenceMark> before;
    std::vector<int> earlier;
    for (auto it = r.held.begin(); it != r.held.end(); ++it)
        if ((*it)->identity == identity) {
            if ((*it)->up())
                return {{(*it)->id, (*it)->mark}, (*it)->before};
            preferred = (*it)->id;
            before = (*it)->before;
            before << PresenceMark{(*it)->id, (*it)->mark};
            // Its lock in the file it leaves stays: its holds made there are judged there until
            // they are moved to the new one.
            std::swap(earlier, (*it)->earlier);
            if ((*it)->fd >= 0)
                earlier.push_back(std::exchange((*it)->fd, -1));
            r.held.erase(it);
            break;
        }
    std::erase_if(r.held, [&](const std::unique_ptr<Held>& h) { return !h->up() || (needed && !h->wanted(needed)); });
    auto h = std::make_unique<Held>();
    h->identity = identity;
    h->connectionString = connectionString;
    h->earlier = std::move(earlier);
    h->take(preferred);
    h->before = before;
    h->before.removeAll(PresenceMark{h->id, h->mark});
    r.held.push_back(std::move(h));
    return {{r.held.back()->id, r.held.back()->mark}, r.held.back()->before};
}

qint32 OwnPresence(const QString& connectionString, const PresenceNeeded& needed)
{
    return OwnPresenceMarks(connectionString, needed).now.id;
}

bool PresenceHeld(Connection& c, qint32 id, const QString& place)
{
    return PresenceJudged(c, id, place).value_or(true);
}

std::optional<bool> PresenceJudged(Connection& c, qint32 id, const QString& place)
{
    if (c.provider() == Provider::PostgreSQL)
        return !c.scalar(QStringLiteral("SELECT pg_try_advisory_xact_lock(?, ?)"), {kPresenceKeys, id}).toBool();
    const QString path = sideFile(ConnectionString::parse(c.connectionString()));
    int fd = openSide(path, O_RDONLY);
    if (fd < 0 && errno != ENOENT && errno != ELOOP && errno != EINVAL)
        throw fileError(path, errno);
    if (!place.isEmpty() && (fd < 0 || markOf(fd) != std::optional<QString>(place))) {
        // Another file at the name, or none: the holder's own file, under its mark.
        if (fd >= 0)
            ::close(fd);
        fd = isMark(place) ? openSide(markedName(path, place), O_RDONLY) : -1;
        if (fd >= 0 && markOf(fd) != std::optional<QString>(place)) {
            ::close(fd);
            fd = -1;
        }
    }
    // Neither: nothing is known of the holder.
    if (fd < 0)
        return std::nullopt;
    short type = F_WRLCK;
    const bool asked = byteLock(fd, id, F_OFD_GETLK, type);
    const int failure = errno;
    ::close(fd);
    if (!asked)
        throw fileError(path, failure);
    return type != F_UNLCK;
}

} // namespace db
