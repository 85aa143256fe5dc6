// A server whose certificate a verifying connection refuses is told nothing of the login: a
// stand-in at the server's address, with a certificate the workstation does not trust (or one
// expired, or made for another name), that asks for the password in clear, never receives one,
// and the refusal still names its cause.
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/ui/ErrorText.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

Key newKey() { return Key(EVP_EC_gen("P-256"), EVP_PKEY_free); }

// A certificate for `name` valid from `fromDays` to `toDays` from now, signed by `issuer` (by
// itself when there is none).
Certificate certificate(const std::string& name, EVP_PKEY* key, long fromDays, long toDays, X509* issuer = nullptr,
                        EVP_PKEY* issuerKey = nullptr, bool authority = false)
{
    static long serial = 1;
    Certificate c(X509_new(), X509_free);
    X509_set_version(c.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c.get()), serial++);
    X509_gmtime_adj(X509_getm_notBefore(c.get()), fromDays * 86400);
    X509_gmtime_adj(X509_getm_notAfter(c.get()), toDays * 86400);
    X509_set_pubkey(c.get(), key);
    X509_NAME* subject = X509_get_subject_name(c.get());
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
    X509_set_issuer_name(c.get(), issuer ? X509_get_subject_name(issuer) : subject);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer ? issuer : c.get(), c.get(), nullptr, nullptr, 0);
    const std::string alternative = "DNS:" + name;
    for (const auto& [nid, value] : {std::pair<int, const char*>{NID_basic_constraints, authority ? "critical,CA:TRUE" : "CA:FALSE"},
                                     {NID_subject_alt_name, authority ? nullptr : alternative.c_str()}}) {
        if (!value)
            continue;
        X509_EXTENSION* e = X509V3_EXT_nconf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(c.get(), e, -1);
        X509_EXTENSION_free(e);
    }
    X509_sign(c.get(), issuerKey ? issuerKey : key, EVP_sha256());
    return c;
}

void writePem(X509* c, const QString& path)
{
    FILE* f = std::fopen(QFile::encodeName(path).constData(), "w");
    ASSERT_TRUE(f);
    PEM_write_X509(f, c);
    std::fclose(f);
}

quint32 bigEndian(const unsigned char* p) { return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3]; }

// A PostgreSQL server as far as the password: it takes TLS with its certificate, reads the
// start-up message, asks for the password in clear and counts the password messages it gets.
class StandIn {
public:
    StandIn(X509* certificate, EVP_PKEY* key) : context_(SSL_CTX_new(TLS_server_method()), SSL_CTX_free)
    {
        SSL_CTX_use_certificate(context_.get(), certificate);
        SSL_CTX_use_PrivateKey(context_.get(), key);
        listening_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        ::bind(listening_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listening_, 8);
        ::getsockname(listening_, reinterpret_cast<sockaddr*>(&a), &size);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~StandIn()
    {
        finish();
        ::close(listening_);
    }
    // Serves the connection at hand to its end and stops.
    void finish()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    int port() const { return port_; }
    int passwords() const { return passwords_; }
    int handshakes() const { return handshakes_; }

private:
    void serve()
    {
        while (!stop_) {
            pollfd p{listening_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const int fd = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            const timeval wait{5, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            talk(fd);
            ::close(fd);
        }
    }

    void talk(int fd)
    {
        std::unique_ptr<SSL, decltype(&SSL_free)> ssl(nullptr, SSL_free);
        auto get = [&](void* to, int n) {
            for (char* p = static_cast<char*>(to); n > 0;) {
                const int got = ssl ? SSL_read(ssl.get(), p, n) : int(::recv(fd, p, size_t(n), 0));
                if (got <= 0)
                    return false;
                p += got;
                n -= got;
            }
            return true;
        };
        auto put = [&](const char* from, int n) { return ssl ? SSL_write(ssl.get(), from, n) == n : ::send(fd, from, size_t(n), MSG_NOSIGNAL) == n; };
        unsigned char head[8];
        for (;;) {
            if (!get(head, 8))
                return;
            const quint32 length = bigEndian(head), code = bigEndian(head + 4);
            if (length == 8 && code == 80877104 && !ssl) {           // GSS encryption: none here
                put("N", 1);
                continue;
            }
            if (length == 8 && code == 80877103 && !ssl) {           // TLS
                put("S", 1);
                ssl.reset(SSL_new(context_.get()));
                SSL_set_fd(ssl.get(), fd);
                if (SSL_accept(ssl.get()) != 1)
                    return;
                ++handshakes_;
                continue;
            }
            std::vector<char> rest(length > 8 && length < 10000 ? length - 8 : 0);
            if (rest.empty() || !get(rest.data(), int(rest.size())))
                return;
            break;
        }
        static const char askPassword[] = {'R', 0, 0, 0, 8, 0, 0, 0, 3};
        char type = 0;
        if (put(askPassword, sizeof askPassword) && get(&type, 1) && type == 'p')
            ++passwords_;
        static const std::string fields("SFATAL\0C28P01\0Mpassword authentication failed\0\0", 47);
        const quint32 length = htonl(quint32(4 + fields.size()));
        const std::string refused = 'E' + std::string(reinterpret_cast<const char*>(&length), 4) + fields;
        put(refused.data(), int(refused.size()));
    }

    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context_;
    int listening_ = -1, port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> passwords_{0}, handshakes_{0};
    std::thread thread_;
};

// An environment variable set for the test's time.
class Setting {
public:
    Setting(const char* name, const QByteArray& value) : name_(name), was_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~Setting()
    {
        if (had_)
            qputenv(name_, was_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    QByteArray was_;
    bool had_;
};

TEST(CertificateRefusal, NoPasswordGoesToAServerWhoseCertificateIsRefusedAndTheRefusalNamesItsCause)
{
    // A client that went away must not end the test with its closed socket.
    struct NoPipeSignal {
        void (*was)(int) = std::signal(SIGPIPE, SIG_IGN);
        ~NoPipeSignal() { std::signal(SIGPIPE, was); }
    } noPipeSignal;
    testsupport::TempFolder folder;
    const Key authorityKey = newKey(), key = newKey(), rogueKey = newKey();
    const Certificate authority = certificate("Velora proef-CA", authorityKey.get(), -1, 30, nullptr, nullptr, true);
    const Certificate rogue = certificate("localhost", rogueKey.get(), -1, 30);
    const Certificate expired = certificate("localhost", key.get(), -30, -1, authority.get(), authorityKey.get());
    const Certificate early = certificate("localhost", key.get(), 2, 30, authority.get(), authorityKey.get());
    const Certificate elsewhere = certificate("elders.example", key.get(), -1, 30, authority.get(), authorityKey.get());
    const QString root = folder.file(QStringLiteral("root.crt"));
    writePem(authority.get(), root);
    // The password also stands in a password file, which a connection would read by itself.
    const QString passfile = folder.file(QStringLiteral("pgpass"));
    {
        QFile f(passfile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("*:*:*:*:uit-het-wachtwoordbestand\n");
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    const Setting passwords("PGPASSFILE", QFile::encodeName(passfile)), noCrl("PGSSLCRL", QByteArray("/dev/null/geen"));

    struct Case {
        const char* what;
        X509* served;
        EVP_PKEY* key;
        const char* mode;
        bool rootHere;
        const char* state;
        const char* says;
    };
    const QByteArray missing = QFile::encodeName(folder.file(QStringLiteral("geen.crt")));
    const Case cases[] = {
        {"untrusted, verify-full", rogue.get(), rogueKey.get(), "verify-full", true, db::kCertificateUntrusted, "wordt niet vertrouwd"},
        {"untrusted, verify-ca", rogue.get(), rogueKey.get(), "verify-ca", true, db::kCertificateUntrusted, "wordt niet vertrouwd"},
        {"untrusted, no root file, verify-full", rogue.get(), rogueKey.get(), "verify-full", false, db::kCertificateMissing, "ontbreekt"},
        {"untrusted, no root file, verify-ca", rogue.get(), rogueKey.get(), "verify-ca", false, db::kCertificateMissing, "ontbreekt"},
        {"expired, verify-full", expired.get(), key.get(), "verify-full", true, db::kCertificateExpired, "is verlopen"},
        {"expired, verify-ca", expired.get(), key.get(), "verify-ca", true, db::kCertificateExpired, "is verlopen"},
        {"expired, no root file", expired.get(), key.get(), "verify-full", false, db::kCertificateMissing, "ontbreekt"},
        {"not valid yet", early.get(), key.get(), "verify-full", true, db::kCertificateNotYetValid, "nog niet geldig"},
        {"made for another name", elsewhere.get(), key.get(), "verify-full", true, db::kCertificateOtherHost, "andere servernaam"},
    };
    for (const Case& k : cases) {
        for (const bool inSettings : {true, false}) {
            SCOPED_TRACE(std::string(k.what) + (inSettings ? ", password in the settings" : ", password in the password file"));
            const Setting rootFile("PGSSLROOTCERT", k.rootHere ? QFile::encodeName(root) : missing);
            StandIn server(k.served, k.key);
            const QString cs = QStringLiteral("PROVIDER=PostgreSQL; Data Source=localhost; Port=%1; Initial Catalog=velora; User ID=velora; "
                                              "SSLMODE=%2; Connect Timeout=5;%3")
                                   .arg(QString::number(server.port()), QString::fromLatin1(k.mode),
                                        inSettings ? QStringLiteral(" PWD=geheim-uit-de-instelling;") : QString());
            try {
                db::Connection c(cs);
                ADD_FAILURE() << "connected";
            } catch (const db::Error& e) {
                EXPECT_EQ(e.number(), db::err::Certificate) << e.description().toStdString();
                EXPECT_EQ(e.source(), QStringLiteral("PostgreSQL ") + QLatin1String(k.state));
                const QString shown = ui::userDescription(e);
                EXPECT_TRUE(shown.startsWith(ui::certificateProblem(e.source()))) << shown.toStdString();
                EXPECT_TRUE(shown.contains(QString::fromUtf8(k.says))) << shown.toStdString();
            }
            server.finish();
            EXPECT_EQ(server.passwords(), 0);
            EXPECT_GT(server.handshakes(), 0);      // the stand-in was reached and spoke TLS
        }
    }
}

} // namespace
