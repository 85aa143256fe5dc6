/*
 * Builds the SQL text that rounds an expression, per engine.
 */
#include "reports/turnover/Rounding.h"

#include "platform/db/Dialect.h"

namespace reports::turnover {

QString roundedSql(const db::Dialect& d, const QString& expr, int decimals)
{
    // The outer cast turns the server's numeric back into a double.
    if (d.isServer())
        return QStringLiteral("CAST(round(CAST(%1 AS numeric), %2) AS double precision)").arg(expr).arg(decimals);
    return QStringLiteral("round(%1, %2)").arg(expr).arg(decimals);
}

} // namespace reports::turnover
