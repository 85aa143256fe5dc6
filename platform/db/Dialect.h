#pragma once
// The few places where one SQL text cannot serve both engines, chosen by the connection's
// provider (never by program-wide state: the main database stays a file beside a server dossier).
// Every method returns SQL text around expressions the caller writes; values still go in as
// bound parameters ('?'), never through these texts.
#include <QString>
#include <QStringList>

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
    QString boolLiteral(bool b) const { return b ? trueLiteral() : QStringLiteral("0"); }
    // A stored boolean read as true: any non-zero number (never the keyword TRUE).
    QString isTrue(const QString& expr) const;

    // Owner prefix of the server's own functions: "" or "dbo.".
    QString dbo() const;
    // A call of one of the file engine's functions (IIf, Mid, UCase, Format, ...), which the server
    // keeps under dbo: function("UCase", {"Naam"}) -> "UCase(Naam)" / "dbo.UCase(Naam)".
    QString function(const QString& name, const QStringList& args) const;

    // Whole days from b to a.
    QString days(const QString& a, const QString& b) const;
    // The database's current date, minus n days.
    QString today(int minusDays = 0) const;
    // The date part of `date` plus `n` whole days (n an SQL expression, may be negative): a date on
    // the server, ISO text ("YYYY-MM-DD") in a file, so it compares with bound dates on both.
    QString addDays(const QString& date, const QString& n) const;

    // A composed text expression that still compares without regard to case.
    QString nocase(const QString& expr) const;
    // a = b and a LIKE pattern ('%', '_') without regard to case, for texts that are not columns.
    QString equalsNocase(const QString& a, const QString& b) const;
    QString likeNocase(const QString& a, const QString& pattern) const;

    // CREATE TEMPORARY TABLE prefix ("CREATE TEMP TABLE" / "CREATE TEMPORARY TABLE").
    QString createTemporaryTable() const;
    // A temporary table of this connection filled by a query, and its drop (quiet when missing).
    // The server takes no parameters in CREATE ... AS: bound values go in a following INSERT ... SELECT.
    QString createTemporaryTableAs(const QString& name, const QString& select) const;
    QString dropTemporaryTable(const QString& name) const;

private:
    Provider p_;
};

} // namespace db
