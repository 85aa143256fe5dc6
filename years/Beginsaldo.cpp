#include "years/Beginsaldo.h"

#include "core/Amount.h"
#include "core/Rounding.h"

namespace years {

std::optional<double> LeesBedrag(const QString& tekst)
{
    if (tekst.trimmed().isEmpty())
        return 0.0;
    return core::ReadAmount(tekst);
}

bool SchrijfBeginsaldo(db::Connection& c, qint32 financieelMasterID, qint32 dagboekenID, qint32 boekmaandenID,
                       const QDate& datum, double bedrag)
{
    bedrag = core::RoundAmount(bedrag);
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
