#pragma once
// The open documents' joins as the payment runs first wrote them, right joins nested around
// the documents: the left joins must give the same rows, value for value. For the tests and
// the payments bench.
#include "payments/domestic/Run.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QString>

namespace paytest {

inline const QString kRightJoins = QStringLiteral(
    " FROM Gemeenten RIGHT JOIN (Landen RIGHT JOIN (Leveranciers RIGHT JOIN (Boekmaanden RIGHT JOIN (InkoopboekMaster "
    "LEFT JOIN (SELECT InkoopboekMasterID AS BetaaldID, Sum(Bedrag) AS Betaald FROM sp_LeveranciersRekening_Debet "
    "GROUP BY InkoopboekMasterID) P ON InkoopboekMaster.InkoopboekMasterID = P.BetaaldID) "
    "ON Boekmaanden.BoekmaandenID = InkoopboekMaster.BoekmaandenID) ON Leveranciers.LeveranciersID = "
    "InkoopboekMaster.LeveranciersID) ON Landen.LandenID = Leveranciers.LandenID) ON Gemeenten.GemeentenID = "
    "Leveranciers.GemeentenID");

// `sql` with its joins (from the first " FROM " to the first " WHERE " after it) replaced by
// the right joins.
inline QString withRightJoins(const QString& sql)
{
    const qsizetype from = sql.indexOf(QLatin1String(" FROM ")), where = sql.indexOf(QLatin1String(" WHERE "), from);
    if (from < 0 || where < 0)
        return {};
    return sql.left(from) + kRightJoins + sql.mid(where);
}

// A value as text that tells null, number, date and text apart.
inline QString valueText(const db::Value& v)
{
    switch (v.type()) {
    case db::Value::Type::Empty:
    case db::Value::Type::Null: return QStringLiteral("null");
    case db::Value::Type::Int:
    case db::Value::Type::Double:
    case db::Value::Type::Bool: return QStringLiteral("n") + QString::number(v.toDouble(), 'g', 17);
    case db::Value::Type::Date: return QStringLiteral("d") + v.toDate().toString(Qt::ISODate);
    case db::Value::Type::DateTime: return QStringLiteral("t") + v.toDateTime().toString(Qt::ISODateWithMs);
    case db::Value::Type::Text: break;
    }
    return QLatin1Char('"') + v.toString() + QLatin1Char('"');
}

// Every row of the query in its order, one line each.
inline QString rowsText(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    QString out;
    for (const QVector<db::Value>& row : c.query(sql, p).getRows()) {
        for (const db::Value& v : row)
            out += valueText(v) + QLatin1Char('|');
        out += QLatin1Char('\n');
    }
    return out;
}

// The scratch rows the row-by-row fill stored from the rows of `selection`: a missing amount
// as 0, the open amount the amount less the payments, the bank number without trailing blanks
// and null when empty; `user` last when not empty.
inline QString filledAsBefore(db::Connection& c, const QString& selection, const db::Params& p, const db::Value& user)
{
    db::Recordset sel = c.query(selection, p);
    QString out;
    for (; !sel.eof(); sel.moveNext()) {
        auto v = [&](const char* name) { return sel.value(QLatin1String(name)); };
        const double bedrag = v("Bedrag").toDouble();
        const db::Value betaald = v("Betaald");
        QString bank = v("Banknr").toString();
        while (bank.endsWith(QLatin1Char(' ')))
            bank.chop(1);
        const db::Value values[] = {v("LeveranciersID"), v("Refnr"), v("Naam"), v("StrippedNaam"), v("InkoopboekMasterID"),
                                    v("Soort"), v("Datum"), v("Vervaldag"), v("StatusOverschrijving"), bedrag, betaald,
                                    betaald.isNullOrEmpty() ? bedrag : bedrag - betaald.toDouble(),
                                    bank.isEmpty() ? db::Value::null() : db::Value(bank), v("Info"), v("Factuurnr"),
                                    v("Boekmaand"), 0, user};
        for (const db::Value& x : values)
            if (!x.isEmpty())
                out += valueText(x) + QLatin1Char('|');
        out += QLatin1Char('\n');
    }
    return out;
}

// A run's scratch rows in the columns `filledAsBefore` gives, in the order of filling.
inline QString scratchRows(domestic::Run& run)
{
    return rowsText(run.work(),
                    QStringLiteral("SELECT LeveranciersID, Refnr, Naam, StrippedNaam, InkoopboekMasterID, Soort, Datum, Vervaldag, "
                                   "StatusOverschrijving, Bedrag, Betaald, Saldo, Banknr, Info, Factuurnr, Boekmaand, Selectie%1 "
                                   "FROM %2%3 ORDER BY ID")
                        .arg(run.listing() ? QStringLiteral(", GebruikersID") : QString(), run.table(),
                             run.listing() ? QStringLiteral(" WHERE ") + run.ownRows() : QString()),
                    run.ownParams());
}

} // namespace paytest
