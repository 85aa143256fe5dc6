/*
 * Makes a TLS handshake with a PostgreSQL server and derives from it what is wrong with the
 * server's certificate. JudgeServerCertificate connects, asks for TLS and lets OpenSSL finish the
 * handshake whatever the verification finds, while collectFault gathers the errors in a set
 * reached through a thread-local pointer. The verdict is then drawn from that set, the root file
 * and the host name, in a fixed order. A failure up to the end of the handshake, local OpenSSL
 * setup included, gives NoTls.
 */
#include "platform/db/ServerCertificate.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <netdb.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <csignal>
#include <poll.h>
#include <pthread.h>
#include <set>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace db {

namespace {

// Owns the descriptor and closes it on each way out of the function. A copy would close it twice.
struct Socket {
    int fd = -1;
    ~Socket()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool waitFor(int fd, short events, const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd p{fd, events, 0};
        // The remaining time is asked anew after an interrupted wait. poll waits without end on a
        // negative time, hence the floor of 0.
        const int n = ::poll(&p, 1, int(std::max<qint64>(deadline.remainingTime(), 0)));
        if (n < 0 && errno == EINTR)
            continue;
        // Also true when poll reports an error on the descriptor, so connectTo still has to ask
        // how the connection ended.
        return n > 0;
    }
}

// A connected socket to the first address of `host` that answers; -1 when none does in time.
int connectTo(const QByteArray& host, const QByteArray& port, const QDeadlineTimer& deadline)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.constData(), port.constData(), &hints, &found) != 0)
        return -1;
    int fd = -1;
    for (const addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0)
            continue;
        int error = 0;
        socklen_t size = sizeof error;
        // On a non-blocking socket EINPROGRESS means that the connection is under way. Writable
        // then means decided, not succeeded: SO_ERROR tells which. The addresses share one
        // deadline.
        const bool up = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0
            || (errno == EINPROGRESS && waitFor(fd, POLLOUT, deadline) && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0
                && error == 0);
        if (!up) {
            ::close(fd);
            // Keeps the loop going to the next address and marks the descriptor as closed.
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    if (fd < 0)
        return -1;
    // The rest waits as a blocking socket does, for what is left of the time.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // A zero timeout would mean waiting without limit, so at least 1 ms is set. With 2500 ms left,
    // tv becomes 2 s and 500000 µs; it limits a single read or write, not the handshake as a
    // whole.
    const qint64 left = std::max<qint64>(deadline.remainingTime(), 1);
    const timeval tv{time_t(left / 1000), suseconds_t(left % 1000 * 1000)};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    return fd;
}

// The server agrees to TLS: PostgreSQL's SSLRequest answered with "S".
bool startsTls(int fd)
{
    static const unsigned char request[8] = {0, 0, 0, 8, 0x04, 0xd2, 0x16, 0x2f};
    char answer = 0;
    // Exactly one byte is read, because what follows on the socket belongs to the TLS handshake.
    return ::send(fd, request, sizeof request, MSG_NOSIGNAL) == ssize_t(sizeof request) && ::recv(fd, &answer, 1, 0) == 1
        && answer == 'S';
}

// A write to a socket the server closed raises SIGPIPE, which would end the program: held back
// while the handshake runs and dropped, as libpq does for its own.
class NoPipeSignal {
public:
    NoPipeSignal()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &was_);
        sigset_t pending;
        sigpending(&pending);
        // A SIGPIPE that was already pending is not from this handshake, and the destructor leaves
        // it in place.
        pendingBefore_ = sigismember(&pending, SIGPIPE) == 1;
    }
    ~NoPipeSignal()
    {
        sigset_t pending;
        // The pending signal is taken before the old mask returns, or it would be delivered at
        // that moment. The zero time makes sigtimedwait return at once.
        if (!pendingBefore_ && sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
            const timespec none{0, 0};
            sigtimedwait(&pipe_, nullptr, &none);
        }
        pthread_sigmask(SIG_SETMASK, &was_, nullptr);
    }

private:
    sigset_t pipe_, was_;
    bool pendingBefore_ = false;
};

// Every fault the verification of the server's chain meets; the handshake goes on regardless.
thread_local std::set<int>* tFaults = nullptr;

int collectFault(int, X509_STORE_CTX* ctx)
{
    const int e = X509_STORE_CTX_get_error(ctx);
    if (tFaults && e != X509_V_OK)
        tFaults->insert(e);
    // Returning 1 lets the verification go on after a fault, so later faults are gathered as well.
    return 1;
}

// The certificate names `host` as libpq reads it: its alternative names, or without any its
// common name (for an address too).
bool names(X509* certificate, const QByteArray& host)
{
    in_addr v4 {};
    in6_addr v6 {};
    const bool address = ::inet_pton(AF_INET, host.constData(), &v4) == 1 || ::inet_pton(AF_INET6, host.constData(), &v6) == 1;
    if (!address)
        return X509_check_host(certificate, host.constData(), size_t(host.size()), 0, nullptr) == 1;
    if (X509_check_ip_asc(certificate, host.constData(), 0) == 1)
        return true;
    // The common name counts for an address just when the certificate has no alternative names at
    // all. For a host name, X509_check_host makes that choice itself.
    return X509_get_ext_by_NID(certificate, NID_subject_alt_name, -1) < 0
        && X509_check_host(certificate, host.constData(), size_t(host.size()), 0, nullptr) == 1;
}

} // namespace

CertificateVerdict JudgeServerCertificate(const QString& hostName, const QString& portText, const QString& rootFile, bool checkHost,
                                          int timeoutSeconds)
{
    const QByteArray host = hostName.trimmed().toUtf8();
    QByteArray port = portText.trimmed().toUtf8();
    if (port.isEmpty())
        port = qEnvironmentVariableIsEmpty("PGPORT") ? QByteArray("5432") : qgetenv("PGPORT");
    // A local socket carries no TLS.
    if (host.isEmpty() || host.startsWith('/') || host.startsWith('@'))
        return CertificateVerdict::NoTls;
    const QDeadlineTimer deadline(qint64(timeoutSeconds) * 1000);
    Socket s;
    s.fd = connectTo(host, port, deadline);
    if (s.fd < 0 || !startsTls(s.fd))
        return CertificateVerdict::NoTls;

    const std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
    if (!context)
        return CertificateVerdict::NoTls;
    // Kept apart from rootRead: an absent file gives Missing, one that is there but cannot be
    // loaded gives Untrusted.
    const bool rootHere = QFileInfo::exists(rootFile);
    const bool rootRead = rootHere && SSL_CTX_load_verify_locations(context.get(), QFile::encodeName(rootFile).constData(), nullptr) == 1;
    const std::unique_ptr<SSL, decltype(&SSL_free)> ssl(SSL_new(context.get()), SSL_free);
    if (!ssl || SSL_set_fd(ssl.get(), s.fd) != 1)
        return CertificateVerdict::NoTls;
    // With SSL_VERIFY_NONE a client completes the handshake despite verification errors, and the
    // callback still hears of them.
    SSL_set_verify(ssl.get(), SSL_VERIFY_NONE, collectFault);
    in_addr v4 {};
    in6_addr v6 {};
    // The server name extension carries host names, not addresses.
    if (::inet_pton(AF_INET, host.constData(), &v4) != 1 && ::inet_pton(AF_INET6, host.constData(), &v6) != 1)
        SSL_set_tlsext_host_name(ssl.get(), host.constData());
    const NoPipeSignal noPipeSignal;
    std::set<int> faults;
    tFaults = &faults;
    const int shaken = SSL_connect(ssl.get());
    // The pointer must not outlive the local set it refers to.
    tFaults = nullptr;
    if (shaken != 1)
        return CertificateVerdict::NoTls;
    if (!rootHere)
        return CertificateVerdict::Missing;
    const std::unique_ptr<X509, decltype(&X509_free)> peer(SSL_get1_peer_certificate(ssl.get()), X509_free);
    // The two date faults are taken out first, so what remains is a fault of another kind. An
    // expired certificate from an unknown issuer leaves the issuer fault and gives Untrusted; one
    // that is merely expired leaves an empty set and gives Expired.
    const bool expired = faults.erase(X509_V_ERR_CERT_HAS_EXPIRED) > 0, early = faults.erase(X509_V_ERR_CERT_NOT_YET_VALID) > 0;
    if (!rootRead || !peer || !faults.empty())
        return CertificateVerdict::Untrusted;
    if (expired)
        return CertificateVerdict::Expired;
    if (early)
        return CertificateVerdict::NotYetValid;
    // Judged last, so OtherHost means that the verification found no other fault.
    if (checkHost && !names(peer.get(), host))
        return CertificateVerdict::OtherHost;
    return CertificateVerdict::Sound;
}

} // namespace db
