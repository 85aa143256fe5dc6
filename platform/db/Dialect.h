#pragma once
// The few places where one SQL text cannot serve both engines, chosen by the connection's
// provider (never by program-wide state: the main database stays a file beside a server dossier).
#include <QString>

namespace db {

enum class Provider;

class Dialect {
public:
    explicit Dialect(Provider p) : p_(p) {}
    Provider provider() const { return p_; }
    bool isServer() const;

    // Literal of true as the layer stores it: -1 (SQLite) or 1 (PostgreSQL).
    int trueValue() const;
    QString trueLiteral() const { return QString::number(trueValue()); }
    // Owner prefix of the server's own functions: "" or "dbo.".
    QString dbo() const;
    // Whole days from b to a.
    QString days(const QString& a, const QString& b) const;
    // The database's current date, minus n days.
    QString today(int minusDays = 0) const;
    // A composed text expression that still compares without regard to case.
    QString nocase(const QString& expr) const;
    // CREATE TEMPORARY TABLE prefix ("CREATE TEMP TABLE" / "CREATE TEMPORARY TABLE").
    QString createTemporaryTable() const;

private:
    Provider p_;
};

} // namespace db
