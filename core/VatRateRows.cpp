/*
 * Finds the rate row of a sales or purchase VAT code that applies on a date, on the caller's
 * connection. Both queries keep the rows that start before the following day and sort the latest
 * start first; firstRow then takes the top one. An invalid date leaves as db::Error, while an
 * empty result is nullopt.
 */
#include "core/VatRates.h"

#include "platform/db/Connection.h"

namespace core {

namespace {

// Relies on the queries' column order: key first, rate second. A Null key or rate in the top row
// gives nullopt, without trying an older row.
std::optional<VatRateRow> firstRow(db::Connection& cnn, const QString& sql, const db::Params& params)
{
    db::Recordset rs = cnn.query(sql, params);
    if (rs.eof())
        return std::nullopt;
    const db::Value id = rs.value(0);
    const db::Value rate = rs.value(1);
    if (id.isNull() || rate.isNull())
        return std::nullopt;
    return VatRateRow{qint32(id.toLong()), rate.toDouble()};
}

// "On or before the date" as "before the next day", so a stored time of day cannot hide
// a row valid from that day.
db::Value nextDay(const QDate& d)
{
    // Thrown while the parameters are being built, so no query runs for an invalid date.
    if (!d.isValid())
        throw db::Error(db::err::Generic, QStringLiteral("Geen geldige datum"));
    // For 31 March the bound is 1 April: a row stored as 31 March 14:30 passes, one of 1 April
    // 00:00 does not.
    return db::Value(d.addDays(1));
}

} // namespace

// With 21 valid from 1 January and 6 from 1 July, 30 June gives 21 and 1 July gives 6. The inner
// joins leave out a row whose code or rate record does not exist.
std::optional<VatRateRow> GetBTWvoet_Verkoop(db::Connection& cnn, const QDate& datum, qint32 btwcodes_VerkoopID)
{
    // Rows sharing a valid-from date: the one entered last wins.
    return firstRow(cnn,
                    QStringLiteral("SELECT P.BTWvoetenPerCode_VerkoopID, BTWvoeten.BTWvoet, P.Geldigheidsdatum "
                                   "FROM BTWvoetenPerCode_Verkoop P "
                                   "INNER JOIN BTWcodes_Verkoop ON P.BTWcodes_VerkoopID = BTWcodes_Verkoop.BTWcodes_VerkoopID "
                                   "INNER JOIN BTWvoeten ON P.BTWvoetenID = BTWvoeten.BTWvoetenID "
                                   "WHERE P.BTWcodes_VerkoopID = ? AND P.Geldigheidsdatum < ? "
                                   "ORDER BY P.Geldigheidsdatum DESC, P.BTWvoetenPerCode_VerkoopID DESC"),
                    {db::Value(btwcodes_VerkoopID), nextDay(datum)});
}

std::optional<VatRateRow> GetBTWvoet_Inkoop(db::Connection& cnn, const QDate& datum, std::optional<qint32> systeemID,
                                            qint32 btwcodes_InkoopID)
{
    QString where;
    db::Params params;
    if (!systeemID) {
        // a row without a VAT system: Null on the file database, Null or 0 on the server
        where = cnn.dialect().isServer() ? QStringLiteral("(P.BTWsysteem_InkoopID IS NULL OR P.BTWsysteem_InkoopID = 0)")
                                         : QStringLiteral("P.BTWsysteem_InkoopID IS NULL");
    } else {
        where = QStringLiteral("P.BTWsysteem_InkoopID = ?");
        params << db::Value(*systeemID);
    }
    // Code and date come after the optional system, matching the order of the question marks in
    // the joined text.
    params << db::Value(btwcodes_InkoopID) << nextDay(datum);
    // The system table needs a LEFT JOIN because an inner join would drop the rows without a
    // system.
    return firstRow(cnn,
                    QStringLiteral("SELECT P.BTWvoetenPerCode_InkoopID, BTWvoeten.BTWvoet, P.Geldigheidsdatum "
                                   "FROM BTWvoetenPerCode_Inkoop P "
                                   "INNER JOIN BTWcodes_Inkoop ON P.BTWcodes_InkoopID = BTWcodes_Inkoop.BTWcodes_InkoopID "
                                   "INNER JOIN BTWvoeten ON P.BTWvoetenID = BTWvoeten.BTWvoetenID "
                                   "LEFT JOIN BTWsysteem_Inkoop ON P.BTWsysteem_InkoopID = BTWsysteem_Inkoop.BTWsysteem_InkoopID "
                                   "WHERE ")
                        + where
                        + QStringLiteral(" AND P.BTWcodes_InkoopID = ? AND P.Geldigheidsdatum < ? "
                                         "ORDER BY P.Geldigheidsdatum DESC, P.BTWvoetenPerCode_InkoopID DESC"),
                    params);
}

} // namespace core
