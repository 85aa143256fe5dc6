#include "core/posting/Numbering.h"

#include "core/posting/Context.h"
#include "platform/db/Connection.h"

namespace engine {

NumberedJournal NumberedJournal::purchases()
{
    return {Counter::Inkoopfacturen, 2, QStringLiteral("InkoopboekMaster"), QStringLiteral("InkoopboekMasterID")};
}

NumberedJournal NumberedJournal::sales()
{
    return {Counter::Verkoopfacturen, 1, QStringLiteral("VerkoopboekMaster"), QStringLiteral("VerkoopboekMasterID")};
}

QString NumberedJournal::counterColumn() const
{
    return counter == Counter::Verkoopfacturen ? QStringLiteral("Actueelnr_Verkoopfacturen")
                                               : QStringLiteral("Actueelnr_Inkoopfacturen");
}

namespace {

qint32 yearID(db::Connection& c, const DossierContext& ctx)
{
    const db::Value id = c.scalar(QStringLiteral("SELECT BoekjarenID FROM Boekjaren WHERE Boekjaar = ?"), {ctx.boekjaar});
    if (id.isNullOrEmpty())
        throw db::Error(db::err::RowNotFound, QStringLiteral("Er is geen huidig boekjaar"));
    return qint32(id.toLong());
}

// Table and column names are the program's own, never typed text.
QString inYear(const NumberedJournal& k)
{
    return QStringLiteral("FROM (%1 INNER JOIN Boekmaanden ON %1.BoekmaandenID = Boekmaanden.BoekmaandenID) "
                          "INNER JOIN Boekjaren ON Boekmaanden.BoekjarenID = Boekjaren.BoekjarenID "
                          "WHERE %1.DagboekenID = ? AND Boekjaren.Boekjaar = ?")
        .arg(k.masterTable);
}

} // namespace

qint32 ProposeNumber(const DossierContext& ctx, const NumberedJournal& kind, qint32 dagboekenID)
{
    db::Connection c(ctx.connectionString);
    if (dagboekenID == kind.firstJournalID)
        return ReserveDocumentNumber(c, kind.counter, yearID(c, ctx));
    const db::Value last = c.scalar(QStringLiteral("SELECT %1.Factuurnr ").arg(kind.masterTable) + inYear(kind)
                                        + QStringLiteral(" ORDER BY Boekmaanden.Boekmaand DESC, %1.Factuurnr DESC LIMIT 1")
                                              .arg(kind.masterTable),
                                    {dagboekenID, ctx.boekjaar});
    return last.isNullOrEmpty() ? 1 : qint32(last.toLong()) + 1;
}

bool GiveBackNumber(const DossierContext& ctx, const NumberedJournal& kind, qint32 dagboekenID, qint32 number)
{
    if (dagboekenID != kind.firstJournalID)
        return false;
    db::Connection c(ctx.connectionString);
    // One statement: a number another window took since stays taken, and so does ours.
    const QString col = kind.counterColumn();
    return c.execute(QStringLiteral("UPDATE Boekjaren SET %1 = ? WHERE BoekjarenID = ? AND %1 = ?").arg(col),
                     {number, yearID(c, ctx), qint64(number) + 1})
        == 1;
}

qint32 CurrentCounter(const DossierContext& ctx, const NumberedJournal& kind)
{
    db::Connection c(ctx.connectionString);
    const db::Value v = c.scalar(QStringLiteral("SELECT %1 FROM Boekjaren WHERE BoekjarenID = ?").arg(kind.counterColumn()),
                                 {yearID(c, ctx)});
    return v.isNullOrEmpty() ? 0 : qint32(v.toLong());
}

void SetNextNumber(const DossierContext& ctx, const NumberedJournal& kind, qint32 next, bool pending)
{
    db::Connection c(ctx.connectionString);
    c.execute(QStringLiteral("UPDATE Boekjaren SET %1 = ? WHERE BoekjarenID = ?").arg(kind.counterColumn()),
              {pending ? qint64(next) + 1 : qint64(next), yearID(c, ctx)});
}

bool NumberTaken(db::Connection& c, const NumberedJournal& kind, int boekjaar, qint32 dagboekenID, qint32 factuurnr,
                 qint32 exceptID)
{
    if (dagboekenID == kind.firstJournalID)
        return false;
    return c.scalar(QStringLiteral("SELECT COUNT(*) ") + inYear(kind)
                        + QStringLiteral(" AND %1.Factuurnr = ? AND %1.%2 <> ?").arg(kind.masterTable, kind.keyColumn),
                    {dagboekenID, boekjaar, factuurnr, exceptID})
               .toLong()
        > 0;
}

bool NumberInOrder(db::Connection& c, const NumberedJournal& kind, int boekjaar, qint32 dagboekenID, const QDate& maand,
                   qint32 nr, qint32 id)
{
    const QString t = kind.masterTable, key = kind.keyColumn;
    const QString from = QStringLiteral("SELECT %1.Factuurnr ").arg(t) + inYear(kind) + QStringLiteral(" AND %1.%2 <> ? AND ").arg(t, key);
    const db::Value m(maand);
    const db::Value next = c.scalar(
        from + QStringLiteral("(Boekmaanden.Boekmaand > ? OR (Boekmaanden.Boekmaand = ? AND (%1.Factuurnr > ? OR "
                              "(%1.Factuurnr = ? AND %1.%2 > ?)))) ORDER BY Boekmaanden.Boekmaand, %1.Factuurnr, %1.%2 LIMIT 1")
                   .arg(t, key),
        {dagboekenID, boekjaar, id, m, m, nr, nr, id});
    if (!next.isNullOrEmpty() && next.toLong() < nr)
        return false;
    const db::Value previous = c.scalar(
        from + QStringLiteral("(Boekmaanden.Boekmaand < ? OR (Boekmaanden.Boekmaand = ? AND (%1.Factuurnr < ? OR "
                              "(%1.Factuurnr = ? AND %1.%2 < ?)))) ORDER BY Boekmaanden.Boekmaand DESC, %1.Factuurnr DESC, "
                              "%1.%2 DESC LIMIT 1")
                   .arg(t, key),
        {dagboekenID, boekjaar, id, m, m, nr, nr, id});
    return previous.isNullOrEmpty() || previous.toLong() <= nr;
}

} // namespace engine
