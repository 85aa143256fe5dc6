#include "platform/db/Presence.h"

#include "platform/db/RecordsetData.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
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

// The side file, opened without following a link at its name: a link there would take the
// presences, and the file made for them, to a file outside the dossier's folder (another
// dossier's side file among them). Throws Error naming the file.
int openSide(const QString& path, int flags)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == ELOOP)
            throw Error(err::Generic, QStringLiteral("%1 is een koppeling naar een ander bestand; verwijder de koppeling, het programma maakt het bestand "
                                                  "dan opnieuw").arg(path));
        return -1;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw Error(err::Generic, QStringLiteral("%1 is geen gewoon bestand; verwijder het, het programma maakt het dan opnieuw").arg(path));
    }
    return fd;
}

bool sameFile(int fd, const QString& path)
{
    struct stat mine {}, now {};
    return fstat(fd, &mine) == 0 && stat(QFile::encodeName(path).constData(), &now) == 0 && mine.st_dev == now.st_dev
        && mine.st_ino == now.st_ino;
}

struct Held {
    QString identity, connectionString, path;
    qint32 id = 0;
    pid_t pid = getpid();
    std::unique_ptr<Connection> session;    // server
    int fd = -1;                            // file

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
    }

    bool up() const
    {
        if (session)
            return session->isOpen() && session->impl()->stillUp();
        return fd >= 0 && sameFile(fd, path);
    }

    // Takes the presence, under `preferred` when that is free.
    void take(qint32 preferred)
    {
        const ConnectionString cs = ConnectionString::parse(connectionString);
        if (cs.provider == Provider::PostgreSQL) {
            session = std::make_unique<Connection>(connectionString);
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
        fd = openSide(path, O_RDWR | O_CREAT);
        if (fd < 0)
            throw Error(err::Generic, QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(strerror(errno))));
        for (int i = 0; i < 20; ++i) {
            const qint32 n = i == 0 && preferred ? preferred : anyNumber();
            short type = F_WRLCK;
            if (byteLock(fd, n, F_OFD_SETLK, type)) {
                id = n;
                return;
            }
            if (errno != EAGAIN && errno != EACCES)
                throw Error(err::Generic, QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(strerror(errno))));
        }
        throw Error(err::Generic, QStringLiteral("Geen vrij sessienummer in ") + path);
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

qint32 OwnPresence(const QString& connectionString, const PresenceNeeded& needed)
{
    const ConnectionString cs = ConnectionString::parse(connectionString);
    const QString identity = identityOf(cs);
    Registry& r = registry();
    std::lock_guard lock(r.m);
    std::erase_if(r.held, [](const std::unique_ptr<Held>& h) { return h->pid != getpid(); });
    qint32 preferred = 0;
    for (auto it = r.held.begin(); it != r.held.end(); ++it)
        if ((*it)->identity == identity) {
            if ((*it)->up())
                return (*it)->id;
            preferred = (*it)->id;
            r.held.erase(it);
            break;
        }
    std::erase_if(r.held, [&](const std::unique_ptr<Held>& h) { return !h->up() || (needed && !h->wanted(needed)); });
    auto h = std::make_unique<Held>();
    h->identity = identity;
    h->connectionString = connectionString;
    h->take(preferred);
    r.held.push_back(std::move(h));
    return r.held.back()->id;
}

bool PresenceHeld(Connection& c, qint32 id)
{
    if (c.provider() == Provider::PostgreSQL)
        return !c.scalar(QStringLiteral("SELECT pg_try_advisory_xact_lock(?, ?)"), {kPresenceKeys, id}).toBool();
    const QString path = sideFile(ConnectionString::parse(c.connectionString()));
    const int fd = openSide(path, O_RDONLY);
    if (fd < 0) {
        if (errno == ENOENT)
            return false;
        throw Error(err::Generic, QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(strerror(errno))));
    }
    short type = F_WRLCK;
    const bool asked = byteLock(fd, id, F_OFD_GETLK, type);
    const int failure = errno;
    ::close(fd);
    if (!asked)
        throw Error(err::Generic, QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(strerror(failure))));
    return type != F_UNLCK;
}

} // namespace db
