#include "core/Balances.h"

#include "core/Globals.h"
#include "core/Rounding.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Errors.h"

#include <QDate>
#include <QVector>

namespace core {

namespace {

struct Statement {
    db::Value id;
    db::Value datum;
    db::Value dagsaldo;
};

void recompute(qint32 startID, db::Connection& cnn, qint32 dagboekID)
{
    if (g.gintBoekjaar == 0)
        return;
    db::Recordset rs = cnn.query(
        QStringLiteral("SELECT FinancieelMaster.FinancieelMasterID, FinancieelMaster.Datum, FinancieelMaster.Dagsaldo, "
                       "FinancieelMaster.Vorige_datum, FinancieelMaster.Vorig_saldo "
                       "FROM FinancieelMaster "
                       "INNER JOIN Boekmaanden ON FinancieelMaster.BoekmaandenID = Boekmaanden.BoekmaandenID "
                       "INNER JOIN Boekjaren ON Boekmaanden.BoekjarenID = Boekjaren.BoekjarenID "
                       "WHERE Boekjaren.Boekjaar = ? AND FinancieelMaster.DagboekenID = ? "
                       "ORDER BY FinancieelMaster.Datum, FinancieelMaster.FinancieelMasterID"),
        {db::Value(g.gintBoekjaar), db::Value(dagboekID)});
    QVector<Statement> rows;
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({rs.value(0), rs.value(1), rs.value(2)});
    rs.close();

    int start = -1;
    if (startID != 0) {
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].id.toLong() == startID) {
                start = i;
                break;
            }
        if (start < 0)
            return;                         // not a statement of this journal and year
    } else {
        if (rows.size() < 2)
            return;
        start = 1;
    }
    if (start == 0)
        throw db::Error(db::err::NoCurrentRecord,
                        QStringLiteral("Het eerste uittreksel van het boekjaar heeft geen voorganger"));

    auto needed = [](const db::Value& v) {
        if (v.isNullOrEmpty())
            throw ui::makeError(ui::errnum::InvalidNull);
        return v;
    };
    double saldo = RoundAmount(needed(rows[start - 1].dagsaldo).toDouble());
    QDate datum = needed(rows[start - 1].datum).toDate();
    if (!datum.isValid())
        throw ui::makeError(ui::errnum::TypeMismatch);

    for (int i = start; i < rows.size(); ++i) {
        const db::Value sum = cnn.scalar(
            QStringLiteral("SELECT SUM(Bedrag) FROM FinancieelSubmaster WHERE FinancieelMasterID = ?"), {rows[i].id});
        const double dagsaldo = RoundAmount(sum.isNull() ? saldo : saldo + sum.toDouble());
        const QDate eigen = needed(rows[i].datum).toDate();
        if (!eigen.isValid())
            throw ui::makeError(ui::errnum::TypeMismatch);
        cnn.execute(QStringLiteral("UPDATE FinancieelMaster SET Vorige_datum = ?, Vorig_saldo = ?, Dagsaldo = ? "
                                   "WHERE FinancieelMasterID = ?"),
                    {db::Value(datum), db::Value(saldo), db::Value(dagsaldo), rows[i].id});
        saldo = dagsaldo;
        datum = eigen;
    }
}

} // namespace

bool HerrekenSaldi(qint32 lngFinancieelMasterID, db::Connection& cnn, qint32 lngDagboekenID)
{
    try {
        recompute(lngFinancieelMasterID, cnn, lngDagboekenID);
        return true;
    } catch (const std::exception& e) {
        if (cnn.inTransaction())
            throw;
        ui::showError(QStringLiteral("HerrekenSaldi"), e);
        return false;
    }
}

} // namespace core
