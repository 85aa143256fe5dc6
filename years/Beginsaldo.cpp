#include "years/Beginsaldo.h"

#include "core/Checks.h"
#include "core/Rounding.h"

namespace years {

std::optional<double> LeesBedrag(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return 0.0;
    const db::Value v = core::PointToComma(db::Value(t));
    bool ok = false;
    const double x = core::ToNumber(v, &ok);
    if (!ok)
        return std::nullopt;
    return core::RoundAmount(x);
}

bool SchrijfBeginsaldo(db::Connection& c, qint32 financieelMasterID, qint32 dagboekenID, qint32 boekmaandenID,
                       const QDate& datum, double bedrag)
{
    if (financieelMasterID == 0) {
        c.execute(QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Datum, Uittrekselnr, "
                                 "Dagsaldo, Vorig_saldo) VALUES (?, ?, ?, 0, ?, ?)"),
                  {db::Value(dagboekenID), db::Value(boekmaandenID), db::Value(datum), db::Value(bedrag),
                   db::Value(bedrag)});
        return false;
    }
    const qint64 n = c.execute(
        QStringLiteral("UPDATE FinancieelMaster SET Dagsaldo = ?, Vorig_saldo = ? WHERE FinancieelMasterID = ?"),
        {db::Value(bedrag), db::Value(bedrag), db::Value(financieelMasterID)});
    if (n == 0)
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("Het beginsaldo-uittreksel bestaat niet meer"));
    return true;
}

} // namespace years
