#include "core/posting/Numbering.h"

#include "core/posting/Context.h"
#include "core/posting/Faults.h"
#include "core/posting/Session.h"
#include "platform/db/Connection.h"
#include "platform/db/Presence.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QMap>
#include <QStringList>
#include <optional>
#include <tuple>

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

// The lists a dossier keeps beside a year's counter; a layout older than them (its upgrade
// makes them) keeps none.
struct Kept {
    bool free = false;                      // VrijeNummers: numbers given back
    bool held = false;                      // GehoudenNummers: numbers pending documents hold
};

Kept keptLists(db::Connection& c)
{
    const QString free = QStringLiteral("VrijeNummers"), held = QStringLiteral("GehoudenNummers");
    const qint64 n = c.dialect().isServer()
        ? c.scalar(QStringLiteral("SELECT CASE WHEN to_regclass(?) IS NULL THEN 0 ELSE 1 END + "
                                  "CASE WHEN to_regclass(?) IS NULL THEN 0 ELSE 2 END"),
                   {free.toLower(), held.toLower()})
              .toLong()
        : c.scalar(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN name = ? COLLATE NOCASE THEN 1 ELSE 2 END), 0) FROM sqlite_master "
                                  "WHERE type = 'table' AND (name = ? COLLATE NOCASE OR name = ? COLLATE NOCASE)"),
                   {free, free, held})
              .toLong();
    return {(n & 1) != 0, (n & 2) != 0};
}

// This process's presence, under which its pending documents hold their numbers (taken again
// when it was lost); the one on a dossier where it holds nothing any more ends when another is
// taken.
db::OwnedPresence holder(const QString& connectionString)
{
    return db::OwnPresenceMarks(connectionString, [](db::Connection& c, qint32 id) {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM GehoudenNummers WHERE Houder = ?"), {id}).toLong() > 0;
    });
}

db::PresenceMark markOf(const db::Value& houder, const db::Value& plek)
{
    return {qint32(houder.toLong()), plek.isNullOrEmpty() ? QString() : plek.toString()};
}

// A year's counter under the year row's lock: every take and give-back of the counter waits
// for the one before it, in any session.
struct LockedYear {
    db::Connection& c;
    const NumberedJournal& kind;
    int boekjaar;
    qint32 year;                            // BoekjarenID
    Kept kept;
    qint32 counter = 0;

    // A save that claims a number needs the lock, not the counter (`counted` false).
    LockedYear(db::Connection& cn, const NumberedJournal& k, int jaar, qint32 id, Kept lists, bool counted = true)
        : c(cn), kind(k), boekjaar(jaar), year(id), kept(lists)
    {
        db::Recordset rs = c.query(
            QStringLiteral("UPDATE Boekjaren SET %1 = %1 WHERE BoekjarenID = ? RETURNING %1").arg(kind.counterColumn()), {year});
        const db::Value v = rs.eof() ? db::Value::null() : rs.value(0);
        if (v.isNullOrEmpty() && (counted || rs.eof()))
            throw db::Error(db::err::RowNotFound, QStringLiteral("Het boekjaar heeft geen teller"));
        counter = v.isNullOrEmpty() ? 0 : qint32(v.toLong());
    }

    void storeCounter(qint64 value)
    {
        c.execute(QStringLiteral("UPDATE Boekjaren SET %1 = ? WHERE BoekjarenID = ?").arg(kind.counterColumn()), {value, year});
    }

    // The numbers given back and not yet taken again, lowest first.
    QVector<qint32> freeNumbers()
    {
        QVector<qint32> out;
        if (!kept.free)
            return out;
        db::Recordset rs = c.query(QStringLiteral("SELECT Factuurnr FROM VrijeNummers WHERE BoekjarenID = ? AND Teller = ? "
                                                  "ORDER BY Factuurnr"),
                                   {year, kind.counterColumn()});
        for (; !rs.eof(); rs.moveNext())
            out << qint32(rs.value(0).toLong());
        return out;
    }

    void dropFree(qint32 nr)
    {
        c.execute(QStringLiteral("DELETE FROM VrijeNummers WHERE BoekjarenID = ? AND Teller = ? AND Factuurnr = ?"),
                  {year, kind.counterColumn(), nr});
    }

    // Ends the holds of `nr` (of `by` only, when given); true when there was one.
    bool dropHold(qint32 nr, const std::optional<db::PresenceMark>& by = std::nullopt)
    {
        if (!kept.held)
            return false;
        QString sql = QStringLiteral("DELETE FROM GehoudenNummers WHERE BoekjarenID = ? AND Teller = ? AND Factuurnr = ?");
        db::Params p{year, kind.counterColumn(), nr};
        if (by) {
            sql += QStringLiteral(" AND Houder = ? AND COALESCE(Plek, '') = ?");
            p << by->id << by->place;
        }
        return c.execute(sql, p) > 0;
    }

    bool heldElsewhere(qint32 nr)
    {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM GehoudenNummers WHERE BoekjarenID = ? AND Teller = ? AND Factuurnr = ?"),
                        {year, kind.counterColumn(), nr})
                   .toLong()
            > 0;
    }

    // `nr` is held by this process's presence `by` (unless another holds it already).
    void hold(qint32 nr, const db::PresenceMark& by)
    {
        c.execute(QStringLiteral("INSERT INTO GehoudenNummers (BoekjarenID, Teller, Factuurnr, Houder, Plek) SELECT ?, ?, ?, ?, ? WHERE "
                                 "NOT EXISTS (SELECT 1 FROM GehoudenNummers WHERE BoekjarenID = ? AND Teller = ? AND Factuurnr = ?)"),
                  {year, kind.counterColumn(), nr, by.id, by.place.isEmpty() ? db::Value::null() : db::Value(by.place), year,
                   kind.counterColumn(), nr});
    }

    // The holds of this process's earlier presences are its present one's again, where other
    // workstations can judge them.
    void adopt(const db::OwnedPresence& own)
    {
        if (!kept.held)
            return;
        for (const db::PresenceMark& m : own.before)
            c.execute(QStringLiteral("UPDATE GehoudenNummers SET Houder = ?, Plek = ? WHERE Houder = ? AND COALESCE(Plek, '') = ?"),
                      {own.now.id, own.now.place.isEmpty() ? db::Value::null() : db::Value(own.now.place), m.id, m.place});
    }

    // Ends the holds of `nr` that are this process's or whose holder is certainly gone; false
    // (nothing ended) when a workstation that may still live holds it.
    bool release(qint32 nr, const db::OwnedPresence& own)
    {
        if (!kept.held)
            return true;
        db::Recordset rs = c.query(QStringLiteral("SELECT Houder, Plek FROM GehoudenNummers WHERE BoekjarenID = ? AND Teller = ? AND "
                                                  "Factuurnr = ?"),
                                   {year, kind.counterColumn(), nr});
        QVector<db::PresenceMark> holders;
        for (; !rs.eof(); rs.moveNext())
            holders << markOf(rs.value(0), rs.value(1));
        for (const db::PresenceMark& m : holders)
            if (!own.owns(m) && db::PresenceHeld(c, m.id, m.place))
                return false;
        dropHold(nr);
        return true;
    }

    // Gives `number` back: the counter goes back to it when it is the last one taken (and
    // over the free numbers just below it), else it waits for the next take. False when there
    // is nothing to give (never taken, saved after all, or nowhere to wait).
    bool giveBack(qint32 number)
    {
        if (number >= counter || carried(c, kind, boekjaar, number))
            return false;
        const QVector<qint32> free = freeNumbers();
        if (number != counter - 1) {
            if (!kept.free)
                return false;
            // Another session holds a later number: this one waits for the next take.
            if (!free.contains(number))
                c.execute(QStringLiteral("INSERT INTO VrijeNummers (BoekjarenID, Teller, Factuurnr) VALUES (?, ?, ?)"),
                          {year, kind.counterColumn(), number});
            return true;
        }
        counter = number;
        for (int i = int(free.size()) - 1; i >= 0 && free.at(i) == counter - 1; --i) {
            if (carried(c, kind, boekjaar, counter - 1))
                break;
            dropFree(--counter);
        }
        storeCounter(counter);
        return true;
    }

    // The numbers whose holder is gone (killed, crashed, its server session lost) come back as
    // if given back.
    void recoverAbandoned()
    {
        if (!kept.held)
            return;
        QVector<QPair<db::PresenceMark, qint32>> holds;         // holder, number
        db::Recordset rs = c.query(QStringLiteral("SELECT Houder, Plek, Factuurnr FROM GehoudenNummers WHERE BoekjarenID = ? AND "
                                                  "Teller = ? ORDER BY Factuurnr DESC"),
                                   {year, kind.counterColumn()});
        for (; !rs.eof(); rs.moveNext())
            holds.push_back({markOf(rs.value(0), rs.value(1)), qint32(rs.value(2).toLong())});
        QHash<QString, bool> alive;
        for (const auto& [by, nr] : holds) {
            const QString key = QString::number(by.id) + QLatin1Char(' ') + by.place;
            auto it = alive.find(key);
            if (it == alive.end())
                it = alive.insert(key, db::PresenceHeld(c, by.id, by.place));
            // A save of the number by hand in the meantime has ended the hold itself.
            if (!*it && dropHold(nr, by))
                giveBack(nr);
        }
    }
};

} // namespace

qint32 ProposeNumber(const DossierContext& ctx, const NumberedJournal& kind, qint32 dagboekenID, const std::optional<QDate>& maand)
{
    db::Connection c(ctx.connectionString);
    if (dagboekenID == kind.firstJournalID) {
        const Kept kept = keptLists(c);
        const db::OwnedPresence by = kept.held ? holder(ctx.connectionString) : db::OwnedPresence{};
        db::Transaction t(c);
        LockedYear y(c, kind, ctx.boekjaar, yearID(c, ctx), kept);
        y.adopt(by);
        y.recoverAbandoned();
        // A number given back is given again before the counter moves on, so no number is
        // lost; one a saved document carries meanwhile (typed by hand) is passed over, and
        // one the document's booking month could not carry in order waits for a month that can.
        std::optional<qint32> nr;
        for (const qint32 free : y.freeNumbers()) {
            if (carried(c, kind, ctx.boekjaar, free)) {
                y.dropFree(free);
                continue;
            }
            if (maand && !NumberInOrder(c, kind, ctx.boekjaar, dagboekenID, *maand, free, 0))
                continue;
            y.dropFree(free);
            nr = free;
            break;
        }
        // One another pending document holds, or a saved one carries (the counter was set
        // below it, or a number typed by hand ran ahead of it), is passed over.
        while (!nr || (kept.held && y.heldElsewhere(*nr)) || carried(c, kind, ctx.boekjaar, *nr))
            nr = ReserveDocumentNumber(c, kind.counter, y.year);
        if (kept.held)
            y.hold(*nr, by.now);
        faults::reached(steps::NummerGenomen);
        t.commit();
        return *nr;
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
    const Kept kept = keptLists(c);
    const db::OwnedPresence own = kept.held ? holder(ctx.connectionString) : db::OwnedPresence{};
    db::Transaction t(c);
    LockedYear y(c, kind, ctx.boekjaar, yearID(c, ctx), kept);
    y.adopt(own);
    // Taken meanwhile by a live workstation (this one's presence was judged gone): its own.
    const bool given = y.release(number, own) && y.giveBack(number);
    t.commit();
    return given;
}

qint32 CurrentCounter(const DossierContext& ctx, const NumberedJournal& kind)
{
    db::Connection c(ctx.connectionString);
    const db::Value v = c.scalar(QStringLiteral("SELECT %1 FROM Boekjaren WHERE BoekjarenID = ?").arg(kind.counterColumn()),
                                 {yearID(c, ctx)});
    return v.isNullOrEmpty() ? 0 : qint32(v.toLong());
}

void SetNextNumber(const DossierContext& ctx, const NumberedJournal& kind, qint32 next, bool pending,
                   std::optional<qint32> heldNumber)
{
    db::Connection c(ctx.connectionString);
    const Kept kept = keptLists(c);
    const bool moves = pending && heldNumber && kept.held;
    const db::OwnedPresence by = moves ? holder(ctx.connectionString) : db::OwnedPresence{};
    db::Transaction t(c);
    LockedYear y(c, kind, ctx.boekjaar, yearID(c, ctx), kept);
    y.adopt(by);
    // The pending document leaves its number for `next`: the number it leaves goes back.
    if (moves && *heldNumber != next && y.release(*heldNumber, by))
        y.giveBack(*heldNumber);
    y.storeCounter(pending ? qint64(next) + 1 : qint64(next));
    // The counter gives the numbers from `next` on again (the pending document holds `next`).
    if (kept.free)
        c.execute(QStringLiteral("DELETE FROM VrijeNummers WHERE BoekjarenID = ? AND Teller = ? AND Factuurnr >= ?"),
                  {y.year, kind.counterColumn(), next});
    if (moves)
        y.hold(next, by.now);
    t.commit();
}

bool ClaimNumber(db::Connection& c, const NumberedJournal& kind, int boekjaar, qint32 dagboekenID, qint32 factuurnr)
{
    if (dagboekenID != kind.firstJournalID)
        return true;
    const Kept kept = keptLists(c);
    if (!kept.held && !kept.free)
        return true;
    const db::Value jaar = c.scalar(QStringLiteral("SELECT BoekjarenID FROM Boekjaren WHERE Boekjaar = ?"), {boekjaar});
    if (jaar.isNullOrEmpty())
        throw db::Error(db::err::RowNotFound, QStringLiteral("Er is geen huidig boekjaar"));
    // This process's presence, taken again when it was lost, before the year's lock: its
    // other pending documents' holds are its own again.
    const db::OwnedPresence own = kept.held ? holder(c.connectionString()) : db::OwnedPresence{};
    LockedYear y(c, kind, boekjaar, qint32(jaar.toLong()), kept, false);
    y.adopt(own);
    if (!y.release(factuurnr, own))
        return false;
    if (kept.free)
        y.dropFree(factuurnr);
    return true;
}

namespace {

// Another document than `exceptID` of the first journal in the year carries `nr`, or another
// pending document holds it.
bool unavailable(db::Connection& c, const NumberedJournal& kind, const Kept& kept, int boekjaar, qint32 nr, qint32 exceptID)
{
    if (NumberTaken(c, kind, boekjaar, kind.firstJournalID, nr, exceptID))
        return true;
    return kept.held
        && c.scalar(QStringLiteral("SELECT COUNT(*) FROM GehoudenNummers G INNER JOIN Boekjaren J ON G.BoekjarenID = J.BoekjarenID "
                                   "WHERE J.Boekjaar = ? AND G.Teller = ? AND G.Factuurnr = ?"),
                    {boekjaar, kind.counterColumn(), nr})
                   .toLong()
            > 0;
}

// What "Nieuw" would give a document of month `maand` now, without taking it.
qint32 newNumber(db::Connection& c, const NumberedJournal& kind, const Kept& kept, int boekjaar, qint32 dagboekenID,
                 const QDate& maand, qint32 exceptID)
{
    if (dagboekenID != kind.firstJournalID) {
        const db::Value last = c.scalar(QStringLiteral("SELECT %1.Factuurnr ").arg(kind.masterTable) + inYear(kind)
                                            + QStringLiteral(" AND %1.%2 <> ? ORDER BY Boekmaanden.Boekmaand DESC, %1.Factuurnr DESC "
                                                             "LIMIT 1")
                                                  .arg(kind.masterTable, kind.keyColumn),
                                        {dagboekenID, boekjaar, exceptID});
        return last.isNullOrEmpty() ? 1 : qint32(last.toLong()) + 1;
    }
    const db::Value counter = c.scalar(QStringLiteral("SELECT %1 FROM Boekjaren WHERE Boekjaar = ?").arg(kind.counterColumn()), {boekjaar});
    const qint32 next = counter.isNullOrEmpty() ? 1 : qint32(counter.toLong());
    if (kept.free) {
        db::Recordset rs = c.query(QStringLiteral("SELECT N.Factuurnr FROM VrijeNummers N INNER JOIN Boekjaren ON N.BoekjarenID = "
                                                  "Boekjaren.BoekjarenID WHERE Boekjaren.Boekjaar = ? AND N.Teller = ? AND "
                                                  "N.Factuurnr < ? ORDER BY N.Factuurnr"),
                                   {boekjaar, kind.counterColumn(), next});
        QVector<qint32> free;
        for (; !rs.eof(); rs.moveNext())
            free << qint32(rs.value(0).toLong());
        for (const qint32 nr : free)
            if (!unavailable(c, kind, kept, boekjaar, nr, exceptID) && NumberInOrder(c, kind, boekjaar, dagboekenID, maand, nr, exceptID))
                return nr;
    }
    qint32 nr = next;
    while (unavailable(c, kind, kept, boekjaar, nr, exceptID))
        ++nr;
    return nr;
}

// The first number in the place of month `maand` in the series: above every number of that
// month and the months before it, below every number of the months after it; none, with the
// place's bounds, when the place holds no free number.
Offer numberInPlace(db::Connection& c, const NumberedJournal& kind, const Kept& kept, int boekjaar, qint32 dagboekenID,
                    const QDate& maand, qint32 exceptID)
{
    const auto bound = [&](const QString& edge, const QString& months) {
        return c.scalar(QStringLiteral("SELECT %1(%2.Factuurnr) ").arg(edge, kind.masterTable) + inYear(kind)
                            + QStringLiteral(" AND %1.%2 <> ? AND Boekmaanden.Boekmaand %3 ?").arg(kind.masterTable, kind.keyColumn, months),
                        {dagboekenID, boekjaar, exceptID, db::Value(maand)});
    };
    const db::Value low = bound(QStringLiteral("MAX"), QStringLiteral("<="));
    const db::Value high = bound(QStringLiteral("MIN"), QStringLiteral(">"));
    for (qint32 nr = low.isNullOrEmpty() ? 1 : qint32(low.toLong()) + 1; high.isNullOrEmpty() || nr < high.toLong(); ++nr) {
        const bool taken = dagboekenID == kind.firstJournalID ? unavailable(c, kind, kept, boekjaar, nr, exceptID)
                                                              : NumberTaken(c, kind, boekjaar, dagboekenID, nr, exceptID);
        if (!taken)
            return nr;
    }
    return Offer::none(low.isNullOrEmpty() ? 0 : qint32(low.toLong()), qint32(high.toLong()));
}

} // namespace

Offer OfferedNumber(db::Connection& c, const NumberedJournal& kind, int boekjaar, qint32 dagboekenID, const QDate& maand, qint32 id,
                    std::optional<qint32> held)
{
    const Kept kept = keptLists(c);
    if (held && dagboekenID == kind.firstJournalID && kept.held && !NumberTaken(c, kind, boekjaar, dagboekenID, *held, id)
        && NumberInOrder(c, kind, boekjaar, dagboekenID, maand, *held, id)) {
        const db::OwnedPresence own = holder(c.connectionString());
        db::Recordset rs = c.query(QStringLiteral("SELECT G.Houder, G.Plek FROM GehoudenNummers G INNER JOIN Boekjaren J ON "
                                                  "G.BoekjarenID = J.BoekjarenID WHERE J.Boekjaar = ? AND G.Teller = ? AND "
                                                  "G.Factuurnr = ?"),
                                   {boekjaar, kind.counterColumn(), *held});
        bool mine = !rs.eof();
        for (; !rs.eof(); rs.moveNext())
            mine = mine && own.owns(markOf(rs.value(0), rs.value(1)));
        if (mine)
            return *held;
    }
    const qint32 fresh = newNumber(c, kind, kept, boekjaar, dagboekenID, maand, id);
    if (NumberInOrder(c, kind, boekjaar, dagboekenID, maand, fresh, id))
        return fresh;
    // Not `fresh` when the place is full: the save would refuse it for the month's order.
    return numberInPlace(c, kind, kept, boekjaar, dagboekenID, maand, id);
}

namespace {

const NumberedJournal& kindOf(Counter counter)
{
    static const NumberedJournal sales = NumberedJournal::sales(), purchases = NumberedJournal::purchases();
    return counter == Counter::Verkoopfacturen ? sales : purchases;
}

// This process's presence, taken only once a hold nothing is known of asks for it: a start
// with none takes no presence of its own.
class LazyOwn {
public:
    explicit LazyOwn(QString connectionString) : cs_(std::move(connectionString)) {}
    bool owns(const db::PresenceMark& m)
    {
        if (!own_)
            own_ = holder(cs_);
        return own_->owns(m);
    }

private:
    QString cs_;
    std::optional<db::OwnedPresence> own_;
};

// The holds of the year whose holder nothing is known of any more, and not this process's.
QVector<qint32> unjudgedHolds(db::Connection& c, qint32 year, const NumberedJournal& kind, LazyOwn& own)
{
    QVector<qint32> out;
    db::Recordset rs = c.query(QStringLiteral("SELECT Houder, Plek, Factuurnr FROM GehoudenNummers WHERE BoekjarenID = ? AND "
                                              "Teller = ? ORDER BY Factuurnr"),
                               {year, kind.counterColumn()});
    QVector<QPair<db::PresenceMark, qint32>> holds;
    for (; !rs.eof(); rs.moveNext())
        holds.push_back({markOf(rs.value(0), rs.value(1)), qint32(rs.value(2).toLong())});
    for (const auto& [by, nr] : holds)
        if (!db::PresenceJudged(c, by.id, by.place) && !out.contains(nr) && !own.owns(by))
            out << nr;
    return out;
}

QString runsOf(const QVector<qint32>& numbers)
{
    QStringList runs;
    for (int i = 0; i < numbers.size();) {
        int j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        if (j - i >= 2) {
            runs << QStringLiteral("%1 tot en met %2").arg(numbers[i]).arg(numbers[j]);
            i = j + 1;
        } else {
            runs << QString::number(numbers[i++]);
        }
    }
    return runs.join(QStringLiteral(", "));
}

QString listOf(const QVector<WaitingNumbers>& waiting, QVector<qint32> WaitingNumbers::*which)
{
    QStringList lines;
    for (const WaitingNumbers& w : waiting)
        if (!(w.*which).isEmpty())
            lines << QStringLiteral("%1 %2: %3")
                         .arg(w.counter == Counter::Verkoopfacturen ? QStringLiteral("Verkoopfacturen") : QStringLiteral("Inkoopfacturen"))
                         .arg(w.boekjaar)
                         .arg(runsOf(w.*which));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QVector<WaitingNumbers> CollectWaitingNumbers(const QString& connectionString)
{
    db::Connection c(connectionString);
    const Kept kept = keptLists(c);
    if (!kept.free)
        return {};
    const Counter counters[] = {Counter::Verkoopfacturen, Counter::Inkoopfacturen};
    // Sales before purchases, each by year.
    QMap<QPair<int, int>, WaitingNumbers> found;
    const auto entry = [&](Counter k, int jaar) -> WaitingNumbers& {
        WaitingNumbers& w = found[{k == Counter::Verkoopfacturen ? 0 : 1, jaar}];
        w.boekjaar = jaar;
        w.counter = k;
        return w;
    };
    if (kept.held) {
        LazyOwn own(connectionString);
        db::Recordset rs = c.query(QStringLiteral("SELECT DISTINCT GehoudenNummers.BoekjarenID, Teller, Boekjaar FROM GehoudenNummers "
                                                  "INNER JOIN Boekjaren ON GehoudenNummers.BoekjarenID = Boekjaren.BoekjarenID"));
        QVector<std::tuple<qint32, QString, int>> years;
        for (; !rs.eof(); rs.moveNext())
            years.push_back({qint32(rs.value(0).toLong()), rs.value(1).toString(), int(rs.value(2).toLong())});
        for (const auto& [id, teller, jaar] : years)
            for (const Counter k : counters)
                if (kindOf(k).counterColumn() == teller) {
                    db::Transaction t(c);
                    LockedYear y(c, kindOf(k), jaar, id, kept);
                    y.recoverAbandoned();
                    const QVector<qint32> unjudged = unjudgedHolds(c, id, kindOf(k), own);
                    t.commit();
                    if (!unjudged.isEmpty())
                        entry(k, jaar).unjudged = unjudged;
                }
    }
    for (const Counter k : counters) {
        const NumberedJournal& kind = kindOf(k);
        db::Recordset rs = c.query(
            QStringLiteral("SELECT Boekjaren.Boekjaar, VrijeNummers.Factuurnr FROM VrijeNummers INNER JOIN Boekjaren ON "
                           "VrijeNummers.BoekjarenID = Boekjaren.BoekjarenID WHERE VrijeNummers.Teller = ? AND "
                           "COALESCE(Boekjaren.Afgesloten, 0) = 0 AND VrijeNummers.Factuurnr < Boekjaren.%1 "
                           "ORDER BY Boekjaren.Boekjaar, VrijeNummers.Factuurnr")
                .arg(kind.counterColumn()),
            {kind.counterColumn()});
        QVector<QPair<int, qint32>> free;
        for (; !rs.eof(); rs.moveNext())
            free.push_back({int(rs.value(0).toLong()), qint32(rs.value(1).toLong())});
        for (const auto& [jaar, nr] : free)
            if (!carried(c, kind, jaar, nr))
                entry(k, jaar).numbers << nr;
    }
    return found.values().toVector();
}

QString WaitingNumbersText(const QVector<WaitingNumbers>& waiting)
{
    const QString list = listOf(waiting, &WaitingNumbers::numbers);
    if (list.isEmpty())
        return {};
    return QStringLiteral("Deze factuurnummers werden genomen maar niet bewaard; \"Nieuw\" geeft ze eerst opnieuw "
                          "in een boekmaand waarin ze chronologisch passen:\n")
        + list;
}

QString UnjudgedNumbersText(const QVector<WaitingNumbers>& waiting)
{
    const QString list = listOf(waiting, &WaitingNumbers::unjudged);
    if (list.isEmpty())
        return {};
    return QStringLiteral("Deze factuurnummers zijn genomen door een nieuw document op een werkpost waarvan niet meer na te gaan "
                          "is of ze nog werkt (het bestand waarin de werkposten zich melden werd verwijderd of vervangen):\n")
        + list
        + QStringLiteral("\nWerkt geen enkele andere werkpost nog aan een nieuw document met zo'n nummer, dan kunnen ze "
                         "teruggegeven worden; \"Nieuw\" geeft ze dan opnieuw.\nDeze nummers teruggeven?");
}

int GiveBackUnjudged(const QString& connectionString, const QVector<WaitingNumbers>& waiting)
{
    db::Connection c(connectionString);
    const Kept kept = keptLists(c);
    if (!kept.held)
        return 0;
    LazyOwn own(connectionString);
    int given = 0;
    for (const WaitingNumbers& w : waiting) {
        if (w.unjudged.isEmpty())
            continue;
        const NumberedJournal& kind = kindOf(w.counter);
        const db::Value id = c.scalar(QStringLiteral("SELECT BoekjarenID FROM Boekjaren WHERE Boekjaar = ?"), {w.boekjaar});
        if (id.isNullOrEmpty())
            continue;
        db::Transaction t(c);
        LockedYear y(c, kind, w.boekjaar, qint32(id.toLong()), kept);
        // Judged again under the year's lock: a holder that came back meanwhile keeps its number.
        const QVector<qint32> still = unjudgedHolds(c, y.year, kind, own);
        for (const qint32 nr : w.unjudged)
            if (still.contains(nr) && y.dropHold(nr)) {
                y.giveBack(nr);
                ++given;
            }
        t.commit();
    }
    return given;
}

bool NumberTaken(db::Connection& c, const NumberedJournal& kind, int boekjaar, qint32 dagboekenID, qint32 factuurnr,
                 qint32 exceptID)
{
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
