/*
 * Builds the pieces of SQL that differ between a SQLite file and a PostgreSQL server. Where the
 * engines part, the choice goes through isServer(), which looks only at the provider given at
 * construction; the methods run nothing and hold no other state. Arguments are pasted in as SQL
 * text, mostly inside brackets or a CAST, so that an operator in the caller's expression keeps its
 * own precedence.
 */
#include "platform/db/Dialect.h"

#include "platform/db/Connection.h"

namespace db {

bool Dialect::isServer() const { return p_ == Provider::PostgreSQL; }
int Dialect::trueValue() const { return isServer() ? 1 : -1; }
QString Dialect::isTrue(const QString& expr) const { return QStringLiteral("(%1) <> 0").arg(expr); }
QString Dialect::dbo() const { return isServer() ? QStringLiteral("dbo.") : QString(); }

QString Dialect::function(const QString& name, const QStringList& args) const
{
    return dbo() + name + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString Dialect::days(const QString& a, const QString& b) const
{
    // SQLite has no date type, so both sides become Julian day numbers: '2024-03-01' minus
    // '2024-02-28' gives 2.0.
    if (!isServer())
        return QStringLiteral("(julianday(%1) - julianday(%2))").arg(a, b);
    return QStringLiteral("(CAST(%1 AS date) - CAST(%2 AS date))").arg(a, b);
}

QString Dialect::today(int minusDays) const
{
    // SQLite's 'now' is UTC; without 'localtime' the day would be wrong around midnight.
    if (!isServer())
        return minusDays == 0 ? QStringLiteral("date('now', 'localtime')")
                              : QStringLiteral("date('now', 'localtime', '-%1 days')").arg(minusDays);
    return minusDays == 0 ? QStringLiteral("CURRENT_DATE") : QStringLiteral("(CURRENT_DATE - %1)").arg(minusDays);
}

QString Dialect::addDays(const QString& date, const QString& n) const
{
    // date() reads a bare number as a Julian day and drops its time.
    if (!isServer())
        return QStringLiteral("date(julianday(%1) + (%2))").arg(date, n);
    return QStringLiteral("(CAST(%1 AS date) + CAST(%2 AS integer))").arg(date, n);
}

QString Dialect::nocase(const QString& expr) const
{
    if (!isServer())
        return QStringLiteral("(%1) COLLATE NOCASE").arg(expr);
    return QStringLiteral("CAST(%1 AS citext)").arg(expr);
}

QString Dialect::equalsNocase(const QString& a, const QString& b) const
{
    // An explicit COLLATE on one operand governs the whole comparison.
    if (!isServer())
        return QStringLiteral("(%1) = (%2) COLLATE NOCASE").arg(a, b);
    return QStringLiteral("lower(%1) = lower(%2)").arg(a, b);
}

QString Dialect::likeNocase(const QString& a, const QString& pattern) const
{
    if (!isServer())
        return QStringLiteral("(%1) LIKE (%2)").arg(a, pattern);
    return QStringLiteral("(%1) ILIKE (%2)").arg(a, pattern);
}

QString Dialect::createTemporaryTable() const
{
    return isServer() ? QStringLiteral("CREATE TEMPORARY TABLE") : QStringLiteral("CREATE TEMP TABLE");
}

QString Dialect::createTemporaryTableAs(const QString& name, const QString& select) const
{
    return QStringLiteral("%1 %2 AS %3").arg(createTemporaryTable(), name, select);
}

QString Dialect::dropTemporaryTable(const QString& name) const
{
    // The schema prefix keeps the drop from reaching a permanent table of the same name.
    return QStringLiteral("DROP TABLE IF EXISTS %1.%2").arg(isServer() ? QStringLiteral("pg_temp") : QStringLiteral("temp"), name);
}

} // namespace db
