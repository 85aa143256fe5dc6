/*
 * Adds up what was paid on one invoice from two tables, the bank lines and the miscellaneous
 * journal lines. Both public functions pass their own invoice key column to one shared helper,
 * which queries the two tables on the caller's connection and combines the results into a signed,
 * unrounded double.
 */
#include "core/Payments.h"

#include "platform/db/Connection.h"

namespace core {

namespace {

double sumBetalingen(db::Connection& cnn, const QString& masterKey, qint32 masterID, qint32 exclude, ExcludeLine from)
{
    const qint32 exclFin = from == ExcludeLine::Divers ? 0 : exclude;
    const qint32 exclDiv = from == ExcludeLine::Financieel ? 0 : exclude;
    double sum = 0;
    const db::Value bank = cnn.scalar(
        QStringLiteral("SELECT SUM(Bedrag) FROM FinancieelDetail WHERE %1 = ? AND FinancieelDetailID <> ?").arg(masterKey),
        {db::Value(masterID), db::Value(exclFin)});
    if (!bank.isNull())
        sum = bank.toDouble();

    // Debit lines count against the payment, every other line (C or anything else) for it.
    const QString totals = cnn.dialect().isServer()
        ? QStringLiteral("SUM(CASE WHEN Debet_Credit = 'D' THEN Bedrag ELSE NULL END) AS Debet, "
                         "SUM(CASE WHEN Debet_Credit = 'D' THEN NULL ELSE Bedrag END) AS Credit")
        : QStringLiteral("SUM(IIf(Debet_Credit = 'D', Bedrag, NULL)) AS Debet, "
                         "SUM(IIf(Debet_Credit = 'D', NULL, Bedrag)) AS Credit");
    db::Recordset rs = cnn.query(
        QStringLiteral("SELECT %1 FROM DiversDagboekDetail WHERE %2 = ? AND DiversDagboekDetailID <> ?").arg(totals, masterKey),
        {db::Value(masterID), db::Value(exclDiv)});
    // An aggregate without GROUP BY gives one row even when no line matches; its sums are then
    // NULL and leave the total alone. Bank 60, debit 10 and credit 25 give 75.
    if (!rs.eof()) {
        const db::Value debet = rs.value(QStringLiteral("Debet"));
        const db::Value credit = rs.value(QStringLiteral("Credit"));
        if (!debet.isNull())
            sum -= debet.toDouble();
        if (!credit.isNull())
            sum += credit.toDouble();
    }
    return sum;
}

} // namespace

double SumBetalingen_Verkoop(db::Connection& cnn, qint32 lngVerkoopboekMasterID, qint32 lngExclude, ExcludeLine from)
{
    return sumBetalingen(cnn, QStringLiteral("VerkoopboekMasterID"), lngVerkoopboekMasterID, lngExclude, from);
}

double SumBetalingen_Inkoop(db::Connection& cnn, qint32 lngInkoopboekMasterID, qint32 lngExclude, ExcludeLine from)
{
    return sumBetalingen(cnn, QStringLiteral("InkoopboekMasterID"), lngInkoopboekMasterID, lngExclude, from);
}

} // namespace core
