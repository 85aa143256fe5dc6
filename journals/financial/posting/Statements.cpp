/*
 * Reads a journal's statements and their operations into plain lists, and picks rows or a next
 * number from those lists without going back to the database. ProposedNumber, FindByDate and
 * FindByNumber depend on the newest-first order that LoadStatements gives. The last two functions
 * look up a party or an account by the number a user knows rather than by its key.
 */
#include "journals/financial/posting/Statements.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Format.h"

namespace financial {

// The year is that of the booking month, not of Datum, so a statement dated in January but booked
// in December belongs to the old year. The fields are read by position and must keep the order of
// the SELECT.
QVector<Uittreksel> LoadStatements(db::Connection& c, qint32 dagboekenID, int boekjaar)
{
    db::Recordset rs = c.query(
        QStringLiteral("SELECT FinancieelMaster.FinancieelMasterID, FinancieelMaster.BoekmaandenID, Boekmaanden.Boekmaand, "
                       "FinancieelMaster.Uittrekselnr, FinancieelMaster.Datum, FinancieelMaster.Dagsaldo, FinancieelMaster.Vorige_datum, "
                       "FinancieelMaster.Vorig_saldo FROM (FinancieelMaster INNER JOIN Boekmaanden ON FinancieelMaster.BoekmaandenID = "
                       "Boekmaanden.BoekmaandenID) INNER JOIN Boekjaren ON Boekjaren.BoekjarenID = Boekmaanden.BoekjarenID "
                       "WHERE FinancieelMaster.DagboekenID = ? AND Boekjaren.Boekjaar = ? "
                       "ORDER BY FinancieelMaster.Datum DESC, FinancieelMaster.FinancieelMasterID DESC"),
        {dagboekenID, boekjaar});
    QVector<Uittreksel> out;
    for (; !rs.eof(); rs.moveNext()) {
        Uittreksel u;
        u.financieelMasterID = qint32(rs.value(0).toLong());
        u.boekmaandenID = qint32(rs.value(1).toLong());
        u.boekmaand = rs.value(2).toDate();
        u.uittrekselnr = rs.value(3);
        u.datum = rs.value(4).toDate();
        u.dagsaldo = rs.value(5).toDouble();
        u.vorigeDatum = rs.value(6).toDate();
        u.vorigSaldo = rs.value(7).toDouble();
        out << u;
    }
    return out;
}

QVector<VerrichtingRij> LoadOperations(db::Connection& c, qint32 financieelMasterID)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT FinancieelSubmasterID, Bedrag FROM FinancieelSubmaster WHERE FinancieelMasterID = ? "
                                              "ORDER BY FinancieelSubmasterID"),
                               {financieelMasterID});
    QVector<VerrichtingRij> out;
    for (; !rs.eof(); rs.moveNext())
        out << VerrichtingRij{qint32(rs.value(0).toLong()), rs.value(1).toDouble()};
    return out;
}

std::optional<qint32> ProposedNumber(const QVector<Uittreksel>& statements, const QString& journalAccount)
{
    // The test for an empty list must stand before first(), which needs an element. A newest
    // statement numbered 12 proposes 13.
    if (journalAccount.startsWith(QLatin1String("57")) || statements.isEmpty() || statements.first().uittrekselnr.isNullOrEmpty())
        return std::nullopt;
    return qint32(statements.first().uittrekselnr.toLong() + 1);
}

// With statements of 31, 20 and 10 March, a search for 25 March gives row 1. Row 0 is also the
// answer when every statement is later or the list is empty, so the result alone does not prove a
// match.
int FindByDate(const QVector<Uittreksel>& statements, const QDate& d)
{
    for (int i = 0; i < statements.size(); ++i)
        if (statements[i].datum <= d)
            return i;
    return 0;
}

// The first fit in date order wins, not the closest number: with 12, no number and 10, a search
// for 11 skips the unnumbered row and gives row 2.
int FindByNumber(const QVector<Uittreksel>& statements, qint32 n)
{
    for (int i = 0; i < statements.size(); ++i)
        if (!statements[i].uittrekselnr.isNullOrEmpty() && statements[i].uittrekselnr.toLong() <= n)
            return i;
    return 0;
}

} // namespace financial

#include "core/Checks.h"

namespace financial {

std::optional<PartyFields> FindParty(db::Connection& c, Partij partij, qint32 refnr)
{
    // A table name cannot be a bound value, so it is put into the text, from these two literals
    // only; `refnr` stays bound.
    const QString t = partij == Partij::Klant ? QStringLiteral("Klanten") : QStringLiteral("Leveranciers");
    db::Recordset rs = c.query(QStringLiteral("SELECT %1.%1ID, %1.Refnr, %1.Naam, %1.Naam2, %1.Adres, %1.Woonplaats, Landen.LandCode, "
                                              "Gemeenten.Postnr, Gemeenten.Gemeente FROM (%1 LEFT JOIN Landen ON Landen.LandenID = "
                                              "%1.LandenID) LEFT JOIN Gemeenten ON Gemeenten.GemeentenID = %1.GemeentenID "
                                              "WHERE %1.Refnr = ?").arg(t),
                               {refnr});
    if (rs.eof())
        return std::nullopt;
    PartyFields p;
    p.id = qint32(rs.value(0).toLong());
    p.nr = rs.value(1).toString();
    p.naam = rs.value(2).toString();
    p.naam2 = rs.value(3).toString();
    p.adres = rs.value(4).toString();
    p.woonplaats = TownLine(rs.value(6), rs.value(7), rs.value(8), rs.value(5));
    return p;
}

Rekening FindAccount(db::Connection& c, const QString& nr, int length)
{
    // Trimming comes first, or blanks would take up places in the number: " 657 " with length 6
    // becomes 657000.
    const QString padded = core::Padr(nr.trimmed(), length, QStringLiteral("0"));
    db::Recordset rs = c.query(QStringLiteral("SELECT RekeningenID, Rekeningnr, Omschrijving FROM Rekeningen WHERE Rekeningnr = ?"), {padded});
    if (rs.eof())
        return {};
    return {qint32(rs.value(0).toLong()), rs.value(1).toString(), rs.value(2).toString()};
}

} // namespace financial
