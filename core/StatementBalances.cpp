/*
 * Recomputes the chain of daily balances of one journal in one book year. The statements are read
 * in date order; from the starting one on, each gets the date and balance of the one before it and
 * its own new balance, which feeds the next. It opens no transaction itself, so a caller that
 * wants all or nothing must hold one on the connection.
 */
#include "core/Balances.h"

#include "core/Rounding.h"

#include <QDate>
#include <QVector>

namespace core {

// Error numbers of a statement row that cannot be computed.
constexpr int kTypeMismatch = 13;
constexpr int kInvalidNull = 94;

namespace {

struct Statement {
    db::Value id;
    db::Value datum;
    db::Value dagsaldo;
};

const db::Value& needed(const db::Value& v)
{
    if (v.isNullOrEmpty())
        throw db::Error(kInvalidNull, QStringLiteral("Ongeldig gebruik van Null"));
    return v;
}

QDate dateOf(const db::Value& v)
{
    const QDate d = needed(v).toDate();
    if (!d.isValid())
        throw db::Error(kTypeMismatch, QStringLiteral("Typen komen niet overeen"));
    return d;
}

} // namespace

// startID 0 recomputes from the second statement on, another value from that statement on. Year 0
// and an unknown startID change nothing.
void HerrekenSaldi(db::Connection& cnn, qint32 startID, qint32 dagboekenID, int boekjaar, int decimals)
{
    if (boekjaar == 0)
        return;
    db::Recordset rs = cnn.query(
        QStringLiteral("SELECT FinancieelMaster.FinancieelMasterID, FinancieelMaster.Datum, FinancieelMaster.Dagsaldo "
                       "FROM FinancieelMaster "
                       "INNER JOIN Boekmaanden ON FinancieelMaster.BoekmaandenID = Boekmaanden.BoekmaandenID "
                       "INNER JOIN Boekjaren ON Boekmaanden.BoekjarenID = Boekjaren.BoekjarenID "
                       "WHERE Boekjaren.Boekjaar = ? AND FinancieelMaster.DagboekenID = ? "
                       "ORDER BY FinancieelMaster.Datum, FinancieelMaster.FinancieelMasterID"),
        {db::Value(boekjaar), db::Value(dagboekenID)});
    QVector<Statement> rows;
    // The rows are copied and the recordset closed before the updates start on the same
    // connection.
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
        // The first statement has no predecessor to build on, so fewer than two leave nothing to
        // do.
        if (rows.size() < 2)
            return;
        start = 1;
    }
    if (start == 0)
        throw db::Error(db::err::NoCurrentRecord,
                        QStringLiteral("Het eerste uittreksel van het boekjaar heeft geen voorganger"));

    // The predecessor's balance is carried as stored; only the recomputed ones are rounded.
    double saldo = needed(rows[start - 1].dagsaldo).toDouble();
    QDate datum = dateOf(rows[start - 1].datum);
    for (int i = start; i < rows.size(); ++i) {
        const db::Value sum = cnn.scalar(
            QStringLiteral("SELECT SUM(Bedrag) FROM FinancieelSubmaster WHERE FinancieelMasterID = ?"), {rows[i].id});
        // With 100.00 carried and lines of 25.50 and -10.25 the balance is 115.25. Without lines
        // the sum is NULL and the carried balance is taken over, rounded.
        const double dagsaldo = RoundHalfEven(sum.isNull() ? saldo : saldo + sum.toDouble(), decimals);
        // Read before the update, so a missing date throws before this row is written.
        const QDate eigen = dateOf(rows[i].datum);
        cnn.execute(QStringLiteral("UPDATE FinancieelMaster SET Vorige_datum = ?, Vorig_saldo = ?, Dagsaldo = ? "
                                   "WHERE FinancieelMasterID = ?"),
                    {db::Value(datum), db::Value(saldo), db::Value(dagsaldo), rows[i].id});
        // The rounded balance is carried on, so the next Vorig_saldo equals this Dagsaldo.
        saldo = dagsaldo;
        datum = eigen;
    }
}

} // namespace core
