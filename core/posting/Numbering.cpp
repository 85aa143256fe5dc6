#include "core/posting/Numbering.h"

#include "core/posting/Context.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <optional>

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

// A document of the first journal in the year carries `nr`.
bool carried(db::Connection& c, const NumberedJournal& kind, int boekjaar, qint32 nr)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) ") + inYear(kind) + QStringLiteral(" AND %1.Factuurnr = ?").arg(kind.masterTable),
                    {kind.firstJournalID, boekjaar, nr})
               .toLong()
        > 0;
}

// A dossier whose layout has no VrijeNummers yet (its upgrade makes it) keeps no free numbers.
bool keepsFreeNumbers(db::Connection& c)
{
    const QString table = QStringLiteral("VrijeNummers");
    const db::Value n = c.dialect().isServer()
        ? c.scalar(QStringLiteral("SELECT CASE WHEN to_regclass(?) IS NULL THEN 0 ELSE 1 END"), {table.toLower()})
        : c.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {table});
    return n.toLong() > 0;
}

// The numbers given back and not yet taken again, lowest first; nullopt when the dossier
// keeps none.
std::optional<QVector<qint32>> freeNumbers(db::Connection& c, const NumberedJournal& kind, qint32 year)
{
    if (!keepsFreeNumbers(c))
        return std::nullopt;
    db::Recordset rs = c.query(QStringLiteral("SELECT Factuurnr FROM VrijeNummers WHERE BoekjarenID = ? AND Teller = ? "
                                              "ORDER BY Factuurnr"),
                               {year, kind.counterColumn()});
    QVector<qint32> out;
    for (; !rs.eof(); rs.moveNext())
        out << qint32(rs.value(0).toLong());
    return out;
}

void dropFree(db::Connection& c, const NumberedJournal& kind, qint32 year, qint32 nr)
{
    c.execute(QStringLiteral("DELETE FROM VrijeNummers WHERE BoekjarenID = ? AND Teller = ? AND Factuurnr = ?"),
              {year, kind.counterColumn(), nr});
}

// Takes the year row's lock: every take and give-back of the year's counter waits for the one
// before it, in any session.
qint32 lockedCounter(db::Connection& c, const NumberedJournal& kind, qint32 year)
{
    db::Recordset rs = c.query(QStringLiteral("UPDATE Boekjaren SET %1 = %1 WHERE BoekjarenID = ? RETURNING %1").arg(kind.counterColumn()),
                               {year});
    const db::Value v = rs.eof() ? db::Value::null() : rs.value(0);
    if (v.isNullOrEmpty())
        throw db::Error(db::err::RowNotFound, QStringLiteral("Het boekjaar heeft geen teller"));
    return qint32(v.toLong());
}

} // namespace

qint32 ProposeNumber(const DossierContext& ctx, const NumberedJournal& kind, qint32 dagboekenID)
{
    db::Connection c(ctx.connectionString);
    if (dagboekenID == kind.firstJournalID) {
        // A number given back is given again before the counter moves on, so no number is
        // lost; one a saved document carries meanwhile (typed by hand) is passed over.
        db::Transaction t(c);
        const qint32 year = yearID(c, ctx);
        lockedCounter(c, kind, year);
        if (const auto free = freeNumbers(c, kind, year))
            for (const qint32 nr : *free) {
                dropFree(c, kind, year, nr);
                if (!carried(c, kind, ctx.boekjaar, nr)) {
                    t.commit();
                    return nr;
                }
            }
        const qint32 nr = ReserveDocumentNumber(c, kind.counter, year);
        t.commit();
        return nr;
    }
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
    db::Transaction t(c);
    const qint32 year = yearID(c, ctx);
    qint32 counter = lockedCounter(c, kind, year);
    // Never taken (the counter was set below it since), or saved after all: nothing to give.
    if (number >= counter || carried(c, kind, ctx.boekjaar, number))
        return false;
    const std::optional<QVector<qint32>> free = freeNumbers(c, kind, year);
    if (!free) {
        // Without the list of free numbers only the last number taken can go back.
        if (number != counter - 1)
            return false;
        c.execute(QStringLiteral("UPDATE Boekjaren SET %1 = ? WHERE BoekjarenID = ?").arg(kind.counterColumn()), {number, year});
        t.commit();
        return true;
    }
    if (number != counter - 1) {
        // Another session holds a later number: this one waits for the next take.
        if (!free->contains(number))
            c.execute(QStringLiteral("INSERT INTO VrijeNummers (BoekjarenID, Teller, Factuurnr) VALUES (?, ?, ?)"),
                      {year, kind.counterColumn(), number});
        t.commit();
        return true;
    }
    // The last number taken: the counter goes back to it, and over the free numbers just below.
    counter = number;
    for (int i = int(free->size()) - 1; i >= 0 && free->at(i) == counter - 1; --i) {
        if (carried(c, kind, ctx.boekjaar, counter - 1))
            break;
        dropFree(c, kind, year, --counter);
    }
    c.execute(QStringLiteral("UPDATE Boekjaren SET %1 = ? WHERE BoekjarenID = ?").arg(kind.counterColumn()), {counter, year});
    t.commit();
    return true;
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
    db::Transaction t(c);
    const qint32 year = yearID(c, ctx);
    lockedCounter(c, kind, year);
    c.execute(QStringLiteral("UPDATE Boekjaren SET %1 = ? WHERE BoekjarenID = ?").arg(kind.counterColumn()),
              {pending ? qint64(next) + 1 : qint64(next), year});
    // The counter gives the numbers from `next` on again (the pending document holds `next`).
    if (keepsFreeNumbers(c))
        c.execute(QStringLiteral("DELETE FROM VrijeNummers WHERE BoekjarenID = ? AND Teller = ? AND Factuurnr >= ?"),
                  {year, kind.counterColumn(), next});
    t.commit();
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
