#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// The one error type of the data layer: a number and the engine's description.
class Error : public std::runtime_error {
public:
    Error(int number, const QString& description, const QString& source = {})
        : std::runtime_error(description.toStdString()), number_(number),
          description_(description), source_(source) {}
    int number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& source() const { return source_; }

private:
    int number_;
    QString description_;
    QString source_;
};

// Numbers the layer itself raises (engine errors carry the engine's own code).
namespace err {
constexpr int Overflow = 6;                  // a number beyond the whole numbers (as Basic's "Overflow")
constexpr int Generic = 3000;
constexpr int ConnectionFailed = 3001;
constexpr int Certificate = 3002;            // the server's certificate is missing here, untrusted or for another host
constexpr int LoginFailed = 3029;            // the server refused the user or password
constexpr int NoDatabase = 3024;             // the server has no database of that name
constexpr int NoCurrentRecord = 3021;        // as ADO: BOF or EOF is true
constexpr int ItemNotFound = 3265;           // no field of that name
constexpr int BadCriterion = 3001 + 100;     // Find/Filter/Sort text not understood
constexpr int NotUpdatable = 3251;
constexpr int TextTooLong = 3163;            // value longer than its column
constexpr int Constraint = 3200;             // key, relation or check refused the write
constexpr int RowNotFound = 3197;            // the row to update or delete is gone or its key changed
constexpr int ObjectClosed = 3704;           // the record set or connection is closed
}

// The states a server error's source carries when the connection was lost inside a
// transaction, which the server then took back whole (the layer's own "08V01"), and while it
// committed, when nobody can tell whether the server carried the commit out (SQLSTATE 08007).
inline constexpr const char* kLostInTransaction = "08V01";
inline constexpr const char* kLostInCommit = "08007";

// The layer's own states of a server certificate refused (db::err::Certificate): its root file
// is missing on this workstation, it was made for another host name, it is not trusted, it has
// expired, or it is not valid yet.
inline constexpr const char* kCertificateMissing = "08V11";
inline constexpr const char* kCertificateOtherHost = "08V12";
inline constexpr const char* kCertificateUntrusted = "08V13";
inline constexpr const char* kCertificateExpired = "08V14";
inline constexpr const char* kCertificateNotYetValid = "08V15";

} // namespace db
