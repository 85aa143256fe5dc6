#pragma once
// Why a server's certificate was refused, as the TLS layer says it: asked of the server by a
// handshake of its own, after the PostgreSQL request for TLS and before any login, so nothing of
// the login (user, database, password) goes to a server that was not verified.
#include <QString>

namespace db {

enum class CertificateVerdict {
    NoTls,          // no server answers TLS there (the way there, or a server without TLS)
    Missing,        // the root file is not on this workstation
    Untrusted,      // not signed by the root file's certificate, or refused otherwise
    OtherHost,      // trusted, but made for another host name
    Expired,
    NotYetValid,
    Sound,          // nothing the TLS layer finds wrong
};

// `host` and `port` as libpq takes them ("" port: PGPORT or 5432); `rootFile` the trusted root
// certificates; `checkHost`: the certificate must name `host` (verify-full).
CertificateVerdict JudgeServerCertificate(const QString& host, const QString& port, const QString& rootFile, bool checkHost,
                                          int timeoutSeconds);

} // namespace db
