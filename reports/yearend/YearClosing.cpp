/*
 * Closes a year and the years before it by deleting what is settled and then setting their closed
 * flag. AfsluitenBoekjaar locks the years, checks the flag again and lets purgeDocuments handle
 * sales and then purchases. After that it removes general-account lines and works upward to
 * operations, statements and entries that have no lines left. The whole runs in the caller's
 * PostingSession with a single commit at the end, so an exception on the way leaves the commit
 * unreached. NextYearOpening is a separate reading, meant to be asked before the purge.
 */
#include "reports/yearend/YearClosing.h"

#include "core/Rounding.h"
#include "core/posting/Session.h"
#include "journals/misc/posting/Entries.h"
#include "platform/db/Connection.h"

#include <QHash>
#include <QSet>

namespace reports {

namespace {

// Deletes the documents of one side settled by the cut-off month. A document with a payment booked
// after it stays whole: the open years keep every line they hold.
void purgeDocuments(engine::PostingSession& s, bool sales, const QDate& cutOff, const std::function<void(qint64)>& progress)
{
    db::Connection& c = s.connection();
    const QString doc = sales ? "VerkoopboekMaster" : "InkoopboekMaster";
    const QString key = doc + "ID";
    // Payments sit on the opposite side of the document: credits on the customer's account, debits
    // on the supplier's.
    const QString pay = sales ? "sp_KlantenRekening_Credit" : "sp_LeveranciersRekening_Debet";

    // Total paid per document up to and including the cut-off month. A document without payments
    // has no entry and counts as 0 below.
    QHash<qint64, double> paid;
    db::Recordset p = c.query(QStringLiteral("SELECT %1, SUM(Bedrag) AS Betaald FROM %2 WHERE Boekmaand <= ? GROUP BY %1").arg(key, pay),
                              {db::Value(cutOff)});
    for (; !p.eof(); p.moveNext())
        paid.insert(p.value(0).toLong(), p.value(1).toDouble());
    QSet<qint64> later;
    db::Recordset l = c.query(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE Boekmaand > ?").arg(key, pay), {db::Value(cutOff)});
    for (; !l.eof(); l.moveNext())
        later.insert(l.value(0).toLong());

    db::Recordset docs = c.query(QStringLiteral("SELECT M.%1, M.Bedrag FROM %2 M INNER JOIN Boekmaanden B ON B.BoekmaandenID = "
                                                "M.BoekmaandenID WHERE B.Boekmaand <= ? ORDER BY M.%1").arg(key, doc),
                                 {db::Value(cutOff)});
    const int dec = s.decimals();
    for (; !docs.eof(); docs.moveNext()) {
        const qint64 id = docs.value(0).toLong();
        if (docs.value(1).isNullOrEmpty() || later.contains(id))
            continue;
        // Both sides are rounded first, since sums of doubles rarely match exactly: payments of
        // 0.1 and 0.2 add up to 0.30000000000000004 and must still settle 0.30. A partly paid
        // document differs and stays.
        if (core::RoundHalfEven(docs.value(1).toDouble(), dec) != core::RoundHalfEven(paid.value(id, 0.0), dec))
            continue;
        // The payment lines go before the document they refer to, so none is left with the key of
        // a deleted document.
        c.execute(QStringLiteral("DELETE FROM FinancieelDetail WHERE %1 = ?").arg(key), {id});
        c.execute(QStringLiteral("DELETE FROM DiversDagboekDetail WHERE %1 = ?").arg(key), {id});
        c.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(doc, key), {id});
        if (progress)
            progress(id);
    }
}

} // namespace

bool AfsluitenBoekjaar(engine::PostingSession& s, int boekjaar, const QDate& cutOff, const std::function<void(qint64)>& progress)
{
    db::Connection& c = s.connection();
    s.holdYearsUpTo(boekjaar);
    // Another workstation may have closed it since the question: read again under the lock.
    const db::Value closed = c.scalar(QStringLiteral("SELECT Afgesloten FROM Boekjaren WHERE Boekjaar = ?"), {boekjaar});
    if (closed.isNullOrEmpty() || closed.toBool())
        return false;
    purgeDocuments(s, true, cutOff, progress);
    s.step(closingSteps::Verkoop);
    purgeDocuments(s, false, cutOff, progress);
    s.step(closingSteps::Inkoop);

    // Lines on customers and suppliers are left alone here: those still present belong to
    // documents that purgeDocuments kept, and their open amount depends on them.
    c.execute(QStringLiteral("DELETE FROM FinancieelDetail WHERE Categorie = 'R' AND FinancieelSubmasterID IN (SELECT S.FinancieelSubmasterID "
                             "FROM FinancieelSubmaster S INNER JOIN FinancieelMaster F ON F.FinancieelMasterID = S.FinancieelMasterID "
                             "INNER JOIN Boekmaanden B ON B.BoekmaandenID = F.BoekmaandenID WHERE B.Boekmaand <= ?)"),
              {db::Value(cutOff)});
    // Order counts from here: lines, then operations, then statements, because each delete looks
    // for parents that the previous one left empty.
    c.execute(QStringLiteral("DELETE FROM FinancieelSubmaster WHERE NOT EXISTS (SELECT 1 FROM FinancieelDetail L "
                             "WHERE L.FinancieelSubmasterID = FinancieelSubmaster.FinancieelSubmasterID)"));
    // Statement 0 holds a journal's opening balance of its year and never has operations; a
    // statement of an open year may still be waiting for its first.
    c.execute(QStringLiteral("DELETE FROM FinancieelMaster WHERE COALESCE(Uittrekselnr, 0) <> 0 AND BoekmaandenID IN (SELECT "
                             "BoekmaandenID FROM Boekmaanden WHERE Boekmaand <= ?) AND NOT EXISTS (SELECT 1 FROM "
                             "FinancieelSubmaster S WHERE S.FinancieelMasterID = FinancieelMaster.FinancieelMasterID)"),
              {db::Value(cutOff)});
    s.step(closingSteps::Financieel);

    c.execute(QStringLiteral("DELETE FROM DiversDagboekDetail WHERE Categorie = 'R' AND DiversDagboekMasterID IN (SELECT D.DiversDagboekMasterID "
                             "FROM DiversDagboekMaster D INNER JOIN Boekmaanden B ON B.BoekmaandenID = D.BoekmaandenID WHERE B.Boekmaand <= ?)"),
              {db::Value(cutOff)});
    // An entry that still holds a payment line of a kept document stays, without its
    // general-account lines.
    c.execute(QStringLiteral("DELETE FROM DiversDagboekMaster WHERE NOT EXISTS (SELECT 1 FROM DiversDagboekDetail L "
                             "WHERE L.DiversDagboekMasterID = DiversDagboekMaster.DiversDagboekMasterID)"));
    s.step(closingSteps::Divers);

    // The flag goes on every year up to this one, so closing 2023 also closes an open 2022. The
    // dialect supplies the literal because databases write true differently.
    c.execute(QStringLiteral("UPDATE Boekjaren SET Afgesloten = %1 WHERE Boekjaar <= ?").arg(c.dialect().trueLiteral()), {boekjaar});
    s.step(closingSteps::Boekjaren);
    s.commit();
    return true;
}

// Tells a year that does not exist from one that lacks its entry: for 2023 it first looks for 2024
// among the years, and only when that is found for its opening entry.
NextOpening NextYearOpening(db::Connection& c, int boekjaar)
{
    const qint64 years = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Boekjaren WHERE Boekjaar = ?"), {boekjaar + 1}).toLong();
    if (years == 0)
        return NextOpening::NoNextYear;
    return misc::OpeningEntryExists(c, boekjaar + 1) ? NextOpening::Present : NextOpening::Missing;
}

} // namespace reports
