/*
 * Rebuilds each party's stored balance from grouped sums of its documents and payments. One
 * routine serves customers and suppliers, with the table and column names passed in.
 */
#include "core/PartyBalances.h"

#include "core/Rounding.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QPair>
#include <QVector>

namespace core {

namespace {

QHash<qint64, double> partySums(db::Connection& c, const QString& sql)
{
    QHash<qint64, double> out;
    // Rows without a party, or with a null sum, are left out.
    for (db::Recordset rs = c.query(sql); !rs.eof(); rs.moveNext())
        if (!rs.value(0).isNullOrEmpty() && !rs.value(1).isNullOrEmpty())
            out[rs.value(0).toLong()] += rs.value(1).toDouble();
    return out;
}

void recomputeBalances(db::Connection& c, const QString& table, const QString& key, const QString& documents,
                       const QString& payments)
{
    // Summed apart, because joining both tables would repeat rows: with 2 invoices and 3 payments,
    // each invoice would count three times.
    const auto docs = partySums(c, QStringLiteral("SELECT %1, SUM(Bedrag) FROM %2 GROUP BY %1").arg(key, documents));
    const auto paid = partySums(c, QStringLiteral("SELECT %1, SUM(Bedrag) FROM %2 GROUP BY %1").arg(key, payments));
    // Read to the end first, so no recordset on the table is open during the updates.
    QVector<QPair<qint64, db::Value>> rows;
    for (db::Recordset rs = c.query(QStringLiteral("SELECT %1, Saldo FROM %2").arg(key, table)); !rs.eof(); rs.moveNext())
        rows.push_back({rs.value(0).toLong(), rs.value(1)});
    for (const auto& [id, stored] : rows) {
        // A party without documents or payments gets 0 from value(). Documents of 150 and payments
        // of 30 give 120.
        const double saldo = RoundAmount(docs.value(id) - paid.value(id));
        // An empty balance counts as 0 wherever it is read.
        if (stored.isNullOrEmpty() ? saldo == 0 : stored.toDouble() == saldo)
            continue;
        c.execute(QStringLiteral("UPDATE %1 SET Saldo = ? WHERE %2 = ?").arg(table, key), {saldo, id});
    }
}

} // namespace

void RecomputePartyBalances(db::Connection& c)
{
    recomputeBalances(c, QStringLiteral("Klanten"), QStringLiteral("KlantenID"), QStringLiteral("VerkoopboekMaster"),
                      QStringLiteral("sp_KlantenRekening_Credit"));
    recomputeBalances(c, QStringLiteral("Leveranciers"), QStringLiteral("LeveranciersID"), QStringLiteral("InkoopboekMaster"),
                      QStringLiteral("sp_LeveranciersRekening_Debet"));
}

} // namespace core
