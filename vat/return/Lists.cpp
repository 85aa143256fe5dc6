/*
 * Reads the lists that accompany a return straight from the books. Voorschotten() gathers the
 * advances as structs and VoorschotRegel() turns one of them into display text, while
 * VoorschotFacturen() hands back an open recordset for the caller to walk. Nothing is kept between
 * calls.
 */
#include "vat/return/Lists.h"

#include "core/Globals.h"
#include "core/Regional.h"
#include "platform/db/Connection.h"


namespace vat {

QVector<Voorschot> Voorschotten(db::Connection& c, int lengteRekeningnr)
{
    QVector<Voorschot> out;
    // The account number is cut to the length in use: with six digits the statement looks for
    // "499400". The line key as second sort key settles the order of lines with the same date.
    db::Recordset rs = c.query(
        QStringLiteral("SELECT FinancieelDetail.Datum, Rekeningen.Rekeningnr, Rekeningen.Omschrijving, FinancieelDetail.Info, "
                       "FinancieelDetail.Bedrag FROM Rekeningen INNER JOIN FinancieelDetail ON Rekeningen.RekeningenID = "
                       "FinancieelDetail.RekeningenID WHERE Rekeningen.Rekeningnr = ? "
                       "ORDER BY FinancieelDetail.Datum DESC, FinancieelDetail.FinancieelDetailID DESC"),
        {QStringLiteral("49940000").left(lengteRekeningnr)});
    for (; !rs.eof(); rs.moveNext())
        out << Voorschot{rs.value(0).toDate(), rs.value(4).toDouble(), rs.value(3).toString()};
    return out;
}

QString VoorschotRegel(const Voorschot& v)
{
    QString amount = QString::number(v.bedrag, 'f', 2);
    if (core::g.gblnDecimaleKomma)
        amount.replace(QLatin1Char('.'), QLatin1Char(','));
    // A tiny negative such as -0.004 rounds to "-0.00"; only the sign goes, so it shows as zero.
    // Both spellings are tested because the separator may already have been replaced.
    if (amount == QLatin1String("-0,00") || amount == QLatin1String("-0.00"))
        amount.remove(0, 1);
    QString s = QString(8, QLatin1Char(' ')) + core::FormatDatum(v.datum) + QString(5, QLatin1Char(' ')) + amount;
    if (!v.info.isEmpty())
        s += QString(5, QLatin1Char(' ')) + v.info;
    return s;
}

db::Recordset VoorschotFacturen(db::Connection& c, bool nietOpgenomen, const QDate& vanMaand, const QDate& totMaand)
{
    // Each document once, however many lines it has.
    QString sql = QStringLiteral(
        "SELECT Boekmaanden.Boekmaand AS Boekmaand, VerkoopboekMaster.AangiftePeriode AS AangiftePeriode, "
        "VerkoopboekMaster.Datum AS Datum, VerkoopboekMaster.Soort AS Soort, VerkoopboekMaster.Factuurnr AS Factuurnr, "
        "VerkoopboekMaster.Bedrag AS Bedrag, Klanten.Naam AS Naam, Klanten.Refnr AS Refnr "
        "FROM VerkoopboekMaster LEFT JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = VerkoopboekMaster.BoekmaandenID "
        "LEFT JOIN Klanten ON Klanten.KlantenID = VerkoopboekMaster.KlantenID "
        "WHERE EXISTS (SELECT 1 FROM VerkoopboekDetail WHERE VerkoopboekDetail.VerkoopboekMasterID = VerkoopboekMaster.VerkoopboekMasterID) "
        "AND ") + c.dialect().isTrue(QStringLiteral("VerkoopboekMaster.VoorschotFactuur"));
    // Each branch adds its own condition and binds exactly the values it asks for; without a
    // declaration period the two dates are not used.
    db::Params p;
    if (nietOpgenomen) {
        sql += QStringLiteral(" AND VerkoopboekMaster.AangiftePeriode IS NULL");
    } else {
        // The outer join keeps invoices without a booking month, but a Null month fails both
        // comparisons, so this branch drops them.
        sql += QStringLiteral(" AND Boekmaanden.Boekmaand >= ? AND Boekmaanden.Boekmaand <= ?");
        p << vanMaand << totMaand;
    }
    sql += QStringLiteral(" ORDER BY Boekmaanden.Boekmaand, VerkoopboekMaster.Factuurnr, VerkoopboekMaster.VerkoopboekMasterID");
    return c.query(sql, p);
}

} // namespace vat
