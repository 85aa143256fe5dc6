#include "core/VatRates.h"

#include "core/Checks.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Regional.h"
#include "platform/db/Recordset.h"

namespace core {

namespace {

bool readKey(const db::Value& v, qint64& key)
{
    if (v.isNullOrEmpty() || !IsNumeric(v))
        return false;
    key = v.toLong();
    return true;
}

// "On or before the date" as "before the next day", so a stored time of day cannot hide
// a row valid from that day.
bool readDate(const db::Value& v, db::Value& nextDay)
{
    const QDate d = ToDate(v);
    if (!d.isValid())
        return false;
    nextDay = db::Value(d.addDays(1));
    return true;
}

bool firstRow(const QString& sql, const db::Params& params, const QString& keyField, qint32& rowID, double& voet)
{
    db::Connection cnn = OpenDossier();
    db::Recordset rs = cnn.query(sql, params);
    if (rs.eof())
        return false;
    const db::Value id = rs.value(keyField);
    const db::Value rate = rs.value(QStringLiteral("BTWvoet"));
    if (id.isNull() || rate.isNull())
        return false;
    rowID = qint32(id.toLong());
    voet = rate.toDouble();
    return true;
}

} // namespace

bool GetBTWvoet_Verkoop(const db::Value& datum, const db::Value& codeID, qint32& lngBTWvoetenPerCode_VerkoopID,
                        double& dblBTWvoet)
{
    try {
        db::Value nextDay;
        qint64 code = 0;
        if (!readDate(datum, nextDay) || !readKey(codeID, code))
            return false;
        // Rows sharing a valid-from date: the one entered last wins.
        return firstRow(QStringLiteral(
                            "SELECT P.BTWvoetenPerCode_VerkoopID, BTWvoeten.BTWvoet, P.Geldigheidsdatum "
                            "FROM BTWvoetenPerCode_Verkoop P "
                            "INNER JOIN BTWcodes_Verkoop ON P.BTWcodes_VerkoopID = BTWcodes_Verkoop.BTWcodes_VerkoopID "
                            "INNER JOIN BTWvoeten ON P.BTWvoetenID = BTWvoeten.BTWvoetenID "
                            "WHERE P.BTWcodes_VerkoopID = ? AND P.Geldigheidsdatum < ? "
                            "ORDER BY P.Geldigheidsdatum DESC, P.BTWvoetenPerCode_VerkoopID DESC"),
                        {db::Value(code), nextDay}, QStringLiteral("BTWvoetenPerCode_VerkoopID"),
                        lngBTWvoetenPerCode_VerkoopID, dblBTWvoet);
    } catch (...) {
        return false;
    }
}

bool GetBTWvoet_Inkoop(const db::Value& datum, const db::Value& systeemID, const db::Value& codeID,
                       qint32& lngBTWvoetenPerCode_InkoopID, double& dblBTWvoet)
{
    try {
        db::Value nextDay;
        qint64 code = 0;
        if (!readDate(datum, nextDay) || !readKey(codeID, code))
            return false;
        const bool noSystem = systeemID.isNullOrEmpty()
            || (systeemID.type() == db::Value::Type::Text && systeemID.toString().isEmpty());
        qint64 systeem = 0;
        if (!noSystem && !readKey(systeemID, systeem))
            return false;

        QString where;
        db::Params params;
        if (noSystem) {
            // a row without a VAT system: Null on the file database, Null or 0 on the server
            where = g.gblnSQL ? QStringLiteral("(P.BTWsysteem_InkoopID IS NULL OR P.BTWsysteem_InkoopID = 0)")
                              : QStringLiteral("P.BTWsysteem_InkoopID IS NULL");
        } else {
            where = QStringLiteral("P.BTWsysteem_InkoopID = ?");
            params << db::Value(systeem);
        }
        params << db::Value(code) << nextDay;
        return firstRow(QStringLiteral(
                            "SELECT P.BTWvoetenPerCode_InkoopID, BTWvoeten.BTWvoet, P.Geldigheidsdatum "
                            "FROM BTWvoetenPerCode_Inkoop P "
                            "INNER JOIN BTWcodes_Inkoop ON P.BTWcodes_InkoopID = BTWcodes_Inkoop.BTWcodes_InkoopID "
                            "INNER JOIN BTWvoeten ON P.BTWvoetenID = BTWvoeten.BTWvoetenID "
                            "LEFT JOIN BTWsysteem_Inkoop ON P.BTWsysteem_InkoopID = BTWsysteem_Inkoop.BTWsysteem_InkoopID "
                            "WHERE ")
                            + where
                            + QStringLiteral(" AND P.BTWcodes_InkoopID = ? AND P.Geldigheidsdatum < ? "
                                             "ORDER BY P.Geldigheidsdatum DESC, P.BTWvoetenPerCode_InkoopID DESC"),
                        params, QStringLiteral("BTWvoetenPerCode_InkoopID"), lngBTWvoetenPerCode_InkoopID,
                        dblBTWvoet);
    } catch (...) {
        return false;
    }
}

} // namespace core
