/*
 * Turns a VAT code or VAT system code into its row key by comparing capitals without trailing
 * blanks on both sides: vatCodeKey prepares the caller's text and keyOf wraps the column in the
 * matching SQL. The finders hand both to firstKey, whose single value is the lowest matching key
 * because the queries sort by it.
 */
#include "core/VatCodes.h"

#include "core/Globals.h"

namespace core {

namespace {

std::optional<qint32> firstKey(db::Connection& c, const QString& sql, const db::Params& p)
{
    const db::Value v = c.scalar(sql, p);
    if (v.isNullOrEmpty())
        return std::nullopt;
    return qint32(v.toLong());
}

// UCase through the owner prefix: the engines' own upper-casing differs on accented letters.
QString keyOf(const char* column)
{
    return QStringLiteral("%1UCase(RTRIM(%2))").arg(g.gstrDbo, QLatin1String(column));
}

} // namespace

QString vatCodeKey(const QString& code)
{
    // Only the space character is cut, and only at the end: " a1  " becomes " A1".
    qsizetype n = code.size();
    while (n > 0 && code.at(n - 1) == QLatin1Char(' '))
        --n;
    return code.left(n).toUpper();
}

std::optional<qint32> findBTWcodeVerkoop(db::Connection& c, const QString& code)
{
    return firstKey(c,
                    QStringLiteral("SELECT BTWcodes_VerkoopID FROM BTWcodes_Verkoop WHERE %1 = ? ORDER BY BTWcodes_VerkoopID")
                        .arg(keyOf("BTWcode")),
                    {vatCodeKey(code)});
}

std::optional<qint32> findBTWcodeInkoop(db::Connection& c, const QString& code)
{
    return firstKey(c,
                    QStringLiteral("SELECT BTWcodes_InkoopID FROM BTWcodes_Inkoop WHERE %1 = ? ORDER BY BTWcodes_InkoopID")
                        .arg(keyOf("BTWcode")),
                    {vatCodeKey(code)});
}

std::optional<qint32> findBTWsysteem(db::Connection& c, const QString& code)
{
    const QString key = vatCodeKey(code);
    // The parameters follow the order of the question marks: "  " gives 1 and "", so Null codes
    // match too, while "a" gives 0 and "A", which switches the Null test off.
    return firstKey(c,
                    QStringLiteral("SELECT BTWsysteem_InkoopID FROM BTWsysteem_Inkoop WHERE (? <> 0 AND BTWsysteemCode IS NULL) "
                                   "OR %1 = ? ORDER BY BTWsysteem_InkoopID")
                        .arg(keyOf("BTWsysteemCode")),
                    {key.isEmpty() ? 1 : 0, key});
}

} // namespace core
