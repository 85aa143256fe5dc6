/*
 * Bulk repairs and deletions on the journal, party and print-queue tables, followed by the
 * correction of the stored balances they affect. The counting and describing functions tell the
 * user what a deletion or clean-up would take, using the same table lists and conditions as the
 * routine that does it. Changing routines open a transaction and commit as their last step, so an
 * exception on the way skips the commit. Rounding and orphan clean-up collect a change per
 * statement and hand the map to RecomputeStatements, which opens no transaction itself and relies
 * on its caller's. The invoice check-up and the relation test only read.
 */
#include "shell/Maintenance.h"

#include "core/Balances.h"
#include "core/Globals.h"
#include "core/Rounding.h"
#include "platform/db/RuleLock.h"
#include "platform/schema/Editor.h"

#include <QHash>
#include <QSet>
#include <QVector>
#include <algorithm>
#include <functional>
#include <limits>

namespace shell {

namespace {

// Null or empty amounts count as 0, so sums over optional columns need no separate test.
double num(const db::Value& v)
{
    return v.isNullOrEmpty() ? 0.0 : v.toDouble();
}

// Adds each collected change to the Saldo of the row with that id. Table and key names are put
// into the SQL text because a parameter can't stand for an identifier; ids and amounts are bound.
void addToBalances(db::Connection& c, const QString& table, const QString& key, const QHash<qint64, double>& deltas)
{
    for (auto it = deltas.begin(); it != deltas.end(); ++it) {
        // Changes that cancelled out exactly, such as +0.005 and -0.005 on one party, need no
        // write.
        if (it.value() == 0.0)
            continue;
        const db::Value stored =
            c.scalar(QStringLiteral("SELECT Saldo FROM %1 WHERE %2 = ?").arg(table, key), {it.key()});
        c.execute(QStringLiteral("UPDATE %1 SET Saldo = ? WHERE %2 = ?").arg(table, key),
                  {core::RoundAmount(num(stored) + it.value()), it.key()});
    }
}

} // namespace

// Works in two steps: group the changed statements by journal and year, then find in each group
// the earliest one and recompute from there. Only an opening statement has its change added here;
// for later ones the map merely marks where the recomputation starts, and the amounts come from
// HerrekenSaldi. The operations must therefore already hold their new amounts when this is called.
void RecomputeStatements(db::Connection& c, const QMap<qint64, double>& deltas)
{
    // The changed statements by journal and year; each chain is recomputed as the journal does
    // it, from its earliest changed statement on.
    QMap<QPair<qint64, int>, QSet<qint64>> chains;
    for (auto it = deltas.begin(); it != deltas.end(); ++it) {
        db::Recordset rs = c.query(
            QStringLiteral("SELECT FinancieelMaster.DagboekenID, Boekjaren.Boekjaar FROM FinancieelMaster "
                           "INNER JOIN Boekmaanden ON FinancieelMaster.BoekmaandenID = Boekmaanden.BoekmaandenID "
                           "INNER JOIN Boekjaren ON Boekmaanden.BoekjarenID = Boekjaren.BoekjarenID "
                           "WHERE FinancieelMaster.FinancieelMasterID = ?"),
            {it.key()});
        // A statement that has no row through the joins, or lacks a journal or year, belongs to no
        // chain and is left out.
        if (!rs.eof() && !rs.value(0).isNullOrEmpty() && !rs.value(1).isNullOrEmpty())
            chains[{rs.value(0).toLong(), int(rs.value(1).toLong())}].insert(it.key());
    }
    for (auto ch = chains.begin(); ch != chains.end(); ++ch) {
        const auto [journal, boekjaar] = ch.key();
        // -1 means no changed statement was found, 0 that the chain's first statement changed, and
        // another value is the id of the earliest changed one. With statements 5, 8, 9 in date
        // order and changes on 8 and 9, the walk skips 5 and stops at 8, so start is 8. With a
        // change on 5, its balance is written here and start is 0.
        qint64 start = -1;
        bool first = true;
        // The id breaks ties between statements of the same date, so the order is fixed. The flag
        // first is cleared in the loop's step, which also runs after a continue, so it is true for
        // the first row of the year only.
        for (db::Recordset rs = c.query(
                 QStringLiteral("SELECT FinancieelMaster.FinancieelMasterID, FinancieelMaster.Dagsaldo FROM FinancieelMaster "
                                "INNER JOIN Boekmaanden ON FinancieelMaster.BoekmaandenID = Boekmaanden.BoekmaandenID "
                                "INNER JOIN Boekjaren ON Boekmaanden.BoekjarenID = Boekjaren.BoekjarenID "
                                "WHERE Boekjaren.Boekjaar = ? AND FinancieelMaster.DagboekenID = ? "
                                "ORDER BY FinancieelMaster.Datum, FinancieelMaster.FinancieelMasterID"),
                 {boekjaar, journal});
             !rs.eof(); rs.moveNext(), first = false) {
            const qint64 id = rs.value(0).toLong();
            if (!ch.value().contains(id))
                continue;
            if (first) {
                // The opening statement has no predecessor: it keeps its own balance plus its change.
                c.execute(QStringLiteral("UPDATE FinancieelMaster SET Dagsaldo = ? WHERE FinancieelMasterID = ?"),
                          {core::RoundAmount(num(rs.value(1)) + deltas.value(id)), id});
                start = 0;
            } else {
                start = id;
            }
            // One start point covers the chain: later changed statements are reached by the
            // recomputation from here.
            break;
        }
        if (start >= 0)
            core::HerrekenSaldi(c, qint32(start), qint32(journal), boekjaar, core::g.gintDecimalen);
    }
}

namespace {

// A master table with the singular and plural Dutch words for its rows, as DescribeAreaRows prints
// them.
struct AreaTable {
    const char* table;
    const char* one;
    const char* many;
};
const AreaTable kBoekhoudingRows[] = {
    {"FinancieelMaster", "bank- of kasuittreksel", "bank- en kasuittreksels"},
    {"DiversDagboekMaster", "diverse boeking", "diverse boekingen"},
    {"VerkoopboekMaster", "verkoopdocument", "verkoopdocumenten"},
    {"InkoopboekMaster", "aankoopdocument", "aankoopdocumenten"},
    {"Investeringen", "investering", "investeringen"},
};
// Counting and deletion both walk this list, so a queue added here is included in both.
const char* const kPrintQueues[] = {"RapportBackOrders", "RapportFacturatie", "RapportLeveranciersBestellingen", "RapportOrders"};

// The table name is joined straight into the SQL, so pass only names from the constant lists
// above.
qint64 rowsOf(db::Connection& c, const char* table)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toLong();
}

} // namespace

// Bookkeeping gives one entry per kind, also when its count is 0; the print queues are summed into
// a single entry. With neither area ticked the result is empty.
QVector<AreaRows> CountDataByArea(db::Connection& c, bool boekhouding, bool printService)
{
    QVector<AreaRows> out;
    if (boekhouding)
        for (const AreaTable& t : kBoekhoudingRows)
            out.push_back({QStringLiteral("Boekhouding"), QString::fromUtf8(t.one), QString::fromUtf8(t.many), rowsOf(c, t.table)});
    if (printService) {
        qint64 n = 0;
        for (const char* table : kPrintQueues)
            n += rowsOf(c, table);
        out.push_back({QStringLiteral("Queue print service"), QStringLiteral("rij"), QStringLiteral("rijen"), n});
    }
    return out;
}

// Starts a new line whenever the area name changes, so entries of one area must be adjacent.
// Counts 3, 1 and 2 for the first three kinds give "Boekhouding: 3 bank- en kasuittreksels, 1
// diverse boeking en 2 verkoopdocumenten". A count of 0 takes the plural, and an empty list gives
// an empty string.
QString DescribeAreaRows(const QVector<AreaRows>& rows)
{
    QStringList lines;
    for (int i = 0; i < rows.size();) {
        const QString area = rows[i].area;
        QStringList parts;
        for (; i < rows.size() && rows[i].area == area; ++i)
            parts << QStringLiteral("%1 %2").arg(rows[i].rows).arg(rows[i].rows == 1 ? rows[i].one : rows[i].many);
        // The inner loop always takes at least the row it started on, so parts is never empty
        // here. The last part is split off to be joined with "en" instead of a comma.
        QString text = parts.takeLast();
        if (!parts.isEmpty())
            text = parts.join(QStringLiteral(", ")) + QStringLiteral(" en ") + text;
        lines << area + QStringLiteral(": ") + text;
    }
    return lines.join(QLatin1Char('\n'));
}

QVector<AreaRows> DeleteDataByArea(db::Connection& c, bool boekhouding, bool printService)
{
    if (!boekhouding && !printService)
        return {};
    db::Transaction t(c);
    // Counted inside the transaction and before the first DELETE, because afterwards the counts
    // would be 0. This is also the value returned.
    QVector<AreaRows> done = CountDataByArea(c, boekhouding, printService);
    if (boekhouding) {
        // Lines first: not every line table cascades from its master in every dossier.
        static const char* const tables[] = {
            "AfpuntenDetail",      "AfpuntenMaster",      "FinancieelDetail",  "FinancieelSubmaster",
            "FinancieelMaster",    "DiversDagboekDetail", "DiversDagboekMaster", "VerkoopboekDetail",
            "VerkoopboekMaster",   "Afschrijvingen",      "Investeringen",     "InkoopboekDetail",
            "InkoopboekMaster"};
        // Investments hang off purchase lines; deleting them before the purchase documents
        // keeps the order of the areas while every line goes with its master.
        for (const char* table : tables)
            c.execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        // Must follow the deletions: it derives the party balances from the documents that remain.
        RecomputePartyBalances(c);
    }
    if (printService) {
        for (const char* table : kPrintQueues)
            c.execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    }
    t.commit();
    return done;
}

// Runs every table through the same select, round and update loop, while the carry functions add
// up what each change does to customers, suppliers and statements. The balances are written once
// at the end, from those totals.
int RoundJournalAmounts(db::Connection& c, int decimals)
{
    db::Transaction t(c);
    QHash<qint64, double> klanten, leveranciers;
    QMap<qint64, double> statements;
    int changed = 0;

    // Each table: its key, the extra columns the balances need, and what a change of one amount moves.
    struct Pass {
        // The key column is taken to be the table name plus "ID". In a carry function, column 0 is
        // the key, 1 is Bedrag, and the extra columns start at 2, so changing the extra list
        // shifts the indexes used there. An empty carry means the amount moves no balance here.
        const char* table;
        const char* extra;                  // further columns selected after key and Bedrag
        std::function<void(const db::Recordset&, double delta)> carry;
    };
    // Document masters move the party's balance and FinancieelSubmaster moves its statement. The
    // detail lines of sales and purchase documents are rounded without touching a balance, since
    // the master's amount already carries it.
    const Pass passes[] = {
        {"VerkoopboekMaster", "KlantenID",
         [&](const db::Recordset& rs, double d) {
             if (!rs.value(2).isNullOrEmpty())
                 klanten[rs.value(2).toLong()] += d;
         }},
        {"VerkoopboekDetail", "", {}},
        {"InkoopboekMaster", "LeveranciersID",
         [&](const db::Recordset& rs, double d) {
             if (!rs.value(2).isNullOrEmpty())
                 leveranciers[rs.value(2).toLong()] += d;
         }},
        {"InkoopboekDetail", "", {}},
        {"DiversDagboekDetail",
         "(SELECT KlantenID FROM VerkoopboekMaster WHERE VerkoopboekMaster.VerkoopboekMasterID = "
         "DiversDagboekDetail.VerkoopboekMasterID), (SELECT LeveranciersID FROM InkoopboekMaster WHERE "
         "InkoopboekMaster.InkoopboekMasterID = DiversDagboekDetail.InkoopboekMasterID), Debet_Credit",
         [&](const db::Recordset& rs, double d) {
             // Upper-cased so that "c" and "d" count as well. A credit line rounded from 0.375 to
             // 0.38 settles 0.005 more, so the customer's balance drops by 0.005; the same change
             // on a debit line raises it by 0.005.
             const QString dc = rs.value(4).toString().toUpper();
             // A credit settles a customer's invoice, a debit a supplier's.
             if (!rs.value(2).isNullOrEmpty())
                 klanten[rs.value(2).toLong()] -= (dc == QLatin1String("C") ? d : -d);
             if (!rs.value(3).isNullOrEmpty())
                 leveranciers[rs.value(3).toLong()] -= (dc == QLatin1String("D") ? d : -d);
         }},
        {"FinancieelSubmaster", "FinancieelMasterID",
         [&](const db::Recordset& rs, double d) {
             if (!rs.value(2).isNullOrEmpty())
                 statements[rs.value(2).toLong()] += d;
         }},
        {"FinancieelDetail",
         "(SELECT KlantenID FROM VerkoopboekMaster WHERE VerkoopboekMaster.VerkoopboekMasterID = "
         "FinancieelDetail.VerkoopboekMasterID), (SELECT LeveranciersID FROM InkoopboekMaster WHERE "
         "InkoopboekMaster.InkoopboekMasterID = FinancieelDetail.InkoopboekMasterID)",
         [&](const db::Recordset& rs, double d) {
             // Money received lowers what a customer owes; money paid out (negative) lowers a supplier's.
             if (!rs.value(2).isNullOrEmpty())
                 klanten[rs.value(2).toLong()] -= d;
             // The plus sign follows from payments being negative: -50.125 rounded to -50.12 is a
             // change of +0.005, so slightly less was paid and the supplier's balance rises by
             // 0.005.
             if (!rs.value(3).isNullOrEmpty())
                 leveranciers[rs.value(3).toLong()] += d;
         }},
    };
    for (const Pass& p : passes) {
        const QString table = QLatin1String(p.table);
        const QString key = table + QStringLiteral("ID");
        QString sql = QStringLiteral("SELECT %1, Bedrag").arg(key);
        if (*p.extra)
            sql += QStringLiteral(", ") + QLatin1String(p.extra);
        // Null amounts are left Null and are not counted as changed.
        sql += QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE Bedrag IS NOT NULL");
        db::Recordset rs = c.query(sql);
        for (; !rs.eof(); rs.moveNext()) {
            const double amount = rs.value(1).toDouble();
            // A half goes to the even neighbour: at 2 decimals 0.125 becomes 0.12 and 0.375
            // becomes 0.38.
            const double rounded = core::RoundHalfEven(amount, decimals);
            // Only amounts that really differ are written, counted and carried, so a second run
            // with the same decimals has little or nothing left to do.
            if (rounded == amount)
                continue;
            c.execute(QStringLiteral("UPDATE %1 SET Bedrag = ? WHERE %2 = ?").arg(table, key), {rounded, rs.value(0)});
            ++changed;
            if (p.carry)
                p.carry(rs, rounded - amount);
        }
    }
    // Balances come after all passes, because one party can collect changes from several tables,
    // and RecomputeStatements needs the rounded operations in place.
    addToBalances(c, QStringLiteral("Klanten"), QStringLiteral("KlantenID"), klanten);
    addToBalances(c, QStringLiteral("Leveranciers"), QStringLiteral("LeveranciersID"), leveranciers);
    RecomputeStatements(c, statements);
    t.commit();
    return changed;
}

namespace {

// The number is a unique key, judged row by row as a statement writes: the numbers first move
// all together to a range that holds neither an old nor a new one, then to their new place.
// A spread too wide for such a range moves one row at a time, in the order that frees each
// new number before it is taken.
void moveNumbers(db::Connection& c, const QString& table, const RenumberPlan& plan, qint64 base)
{
    // Refnr has to stay within 32 bits at every step, also while the numbers are parked; the
    // arithmetic itself is done in 64 bits.
    constexpr qint64 lowestNumber = std::numeric_limits<qint32>::min(), highestNumber = std::numeric_limits<qint32>::max();
    const qint64 spread = plan.highest - plan.lowest;
    // Both values are offsets, not numbers. Adding below puts the highest old number just under
    // the old and new ranges; adding above puts the lowest one just over them. For numbers 1 to
    // 100 and base 50, below is 1 - 1 - 100 = -100, so they park at -99 to 0.
    const qint64 below = std::min(plan.lowest, plan.lowest + base) - 1 - plan.highest;
    const qint64 above = std::max(plan.highest, plan.highest + base) + 1 - plan.lowest;
    std::optional<qint64> aside;
    if (plan.lowest + below >= lowestNumber)
        aside = below;
    else if (plan.lowest + above + spread <= highestNumber)
        aside = above;
    if (aside) {
        const QString move = QStringLiteral("UPDATE %1 SET Refnr = Refnr + ? WHERE Refnr IS NOT NULL").arg(table);
        c.execute(move, {*aside});
        // Takes back the detour and adds base in one step: with base 50 and an offset of -100
        // every number gets +150, so -99 to 0 become 51 to 150. Both statements must run in the
        // caller's transaction, since between them the parties carry parked numbers.
        c.execute(move, {base - *aside});
        return;
    }
    QVector<qint64> numbers;
    // Going up, the highest number moves first: with 1, 2, 3 and base 1, 3 becomes 4 before 2
    // becomes 3. Going down, the lowest moves first. The numbers are read into a list beforehand
    // because the updates change the very column the query sorts on.
    c.forEachRow(QStringLiteral("SELECT Refnr FROM %1 WHERE Refnr IS NOT NULL ORDER BY Refnr %2").arg(table, base > 0 ? "DESC" : "ASC"),
                 {}, [&](const db::RowView& r) { numbers << r.value(0).toLong(); });
    for (const qint64 n : std::as_const(numbers))
        c.execute(QStringLiteral("UPDATE %1 SET Refnr = ? WHERE Refnr = ?").arg(table), {n + base, n});
}

} // namespace

// Reads only and changes nothing, so it can serve as a preview. Parties without a number are left
// out, as they are in the move.
RenumberPlan PlanRenumbering(db::Connection& c, bool suppliers, qint64 base)
{
    const QString table = suppliers ? QStringLiteral("Leveranciers") : QStringLiteral("Klanten");
    const QString party = suppliers ? QStringLiteral("leverancier") : QStringLiteral("klant");
    RenumberPlan plan;
    QHash<qint64, qint64> taken;                   // new number -> old number
    // The ascending order is what makes the first row the lowest number and the last row the
    // highest.
    for (db::Recordset rs = c.query(QStringLiteral("SELECT Refnr FROM %1 WHERE Refnr IS NOT NULL ORDER BY Refnr").arg(table));
         !rs.eof(); rs.moveNext()) {
        const qint64 old = rs.value(0).toLong();
        const qint64 nieuw = old + base;
        if (plan.count == 0)
            plan.lowest = old;
        plan.highest = old;
        ++plan.count;
        // Only the first refusal is kept, but the loop goes on so that count and highest still
        // cover all parties.
        if (plan.refusal)
            continue;
        // With base -10, number 10 would become 0 and is refused, while 11 becomes 1 and passes.
        if (nieuw <= 0)
            plan.refusal = QStringLiteral("Met deze basis krijgt %1 %2 het nummer %3: een nummer moet groter zijn dan 0.")
                               .arg(party).arg(old).arg(nieuw);
        else if (nieuw > std::numeric_limits<qint32>::max())
            plan.refusal = QStringLiteral("Met deze basis krijgt %1 %2 het nummer %3: dat nummer is te groot.")
                               .arg(party).arg(old).arg(nieuw);
        else if (taken.contains(nieuw))
            plan.refusal = QStringLiteral("Met deze basis krijgt %1 %2 het nummer %3, dat een andere %1 ook krijgt.")
                               .arg(party).arg(old).arg(nieuw);
        taken.insert(nieuw, old);
    }
    return plan;
}

// Returns the refusal text when nothing was changed, and nullopt on success, also when there was
// no party to renumber.
std::optional<QString> RenumberParties(db::Connection& c, bool suppliers, qint64 base)
{
    const QString table = suppliers ? QStringLiteral("Leveranciers") : QStringLiteral("Klanten");
    db::Transaction t(c);
    // A party saved meanwhile on another workstation is renumbered with the others, or waits.
    db::holdRule(c, table + QStringLiteral(".Refnr"));
    // Planned again under the lock, not taken from an earlier preview, because moveNumbers depends
    // on lowest and highest matching the rows it moves.
    const RenumberPlan plan = PlanRenumbering(c, suppliers, base);
    if (plan.refusal)
        return plan.refusal;
    if (plan.count > 0)
        moveNumbers(c, table, plan, base);
    t.commit();
    return std::nullopt;
}

namespace {

// NOT EXISTS rather than NOT IN: one line without an operation must not hide every orphan.
const QString kOrphanOperation = QStringLiteral(
    "NOT EXISTS (SELECT 1 FROM FinancieelDetail WHERE FinancieelDetail.FinancieelSubmasterID = "
    "FinancieelSubmaster.FinancieelSubmasterID)");
// A line counts as orphan when its link is Null or points to an operation that doesn't exist. The
// text has an OR at its top level, so it needs brackets around it if it is ever combined with
// another condition; here it forms the whole WHERE clause.
const QString kOrphanLine = QStringLiteral(
    "FinancieelDetail.FinancieelSubmasterID IS NULL OR NOT EXISTS (SELECT 1 FROM FinancieelSubmaster WHERE "
    "FinancieelSubmaster.FinancieelSubmasterID = FinancieelDetail.FinancieelSubmasterID)");

} // namespace

// Uses the same two conditions as CleanUpOrphans. The kinds don't influence each other: an orphan
// operation has no lines to leave behind, and an orphan line has no operation to leave empty.
OrphanResult CountOrphans(db::Connection& c)
{
    OrphanResult out;
    out.operations = int(c.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancieelSubmaster WHERE ") + kOrphanOperation).toLong());
    out.lines = int(c.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancieelDetail WHERE ") + kOrphanLine).toLong());
    return out;
}

// Singular is used for exactly 1, so 0 gives "0 verrichtingen".
QString DescribeOrphans(const OrphanResult& r)
{
    return QStringLiteral("%1 %2 zonder tegenboekingslijn en %3 %4 zonder verrichting")
        .arg(QString::number(r.operations), r.operations == 1 ? QStringLiteral("verrichting") : QStringLiteral("verrichtingen"),
             QString::number(r.lines), r.lines == 1 ? QStringLiteral("tegenboekingslijn") : QStringLiteral("tegenboekingslijnen"));
}

// Reads the orphan operations first, since their statement and amount are needed after the rows
// are gone, then deletes them, then the orphan lines, and recomputes the statements last.
OrphanResult CleanUpOrphans(db::Connection& c)
{
    db::Transaction t(c);
    OrphanResult out;
    QMap<qint64, double> statements;
    QVector<qint64> ops;
    for (db::Recordset rs = c.query(
             QStringLiteral("SELECT FinancieelSubmasterID, FinancieelMasterID, Bedrag FROM FinancieelSubmaster WHERE ")
             + kOrphanOperation);
         !rs.eof(); rs.moveNext()) {
        ops.push_back(rs.value(0).toLong());
        // Removing an operation of 25 changes its statement by -25; several on one statement add
        // up. A Null amount adds 0 but still marks the statement for recomputation.
        if (!rs.value(1).isNullOrEmpty())
            statements[rs.value(1).toLong()] -= num(rs.value(2));
    }
    for (qint64 id : ops)
        out.operations += int(c.execute(QStringLiteral("DELETE FROM FinancieelSubmaster WHERE FinancieelSubmasterID = ?"), {id}));

    // Must precede the deletion of the lines: the subquery finds the settlement rows through lines
    // that still exist.
    c.execute(QStringLiteral("DELETE FROM AfpuntenDetail WHERE FinancieelDetailID IN (SELECT FinancieelDetailID FROM "
                             "FinancieelDetail WHERE ")
              + kOrphanLine + QStringLiteral(")"));
    out.lines = int(c.execute(QStringLiteral("DELETE FROM FinancieelDetail WHERE ") + kOrphanLine));
    RecomputeStatements(c, statements);
    t.commit();
    return out;
}

// The comparison itself is done by the two stored queries in the database; this only chooses
// between them.
db::Recordset CheckupFacturen(db::Connection& c, int klantOfLeverancier)
{
    return c.query(klantOfLeverancier == 0 ? QStringLiteral("SELECT * FROM qr_CheckupVerkoopfacturen")
                                           : QStringLiteral("SELECT * FROM qr_CheckupInkoopfacturen"));
}

// Goes by names: a column containing "ID" is taken as a link, and the table it points to is
// derived from the column name and checked against the relations.
QStringList UncoveredLinkFields(db::Connection& c)
{
    schema::Editor ed(c);
    const QVector<schema::Relation> relations = ed.relations();
    // Matches a pair of tables in either direction and ignores the columns, so one relation
    // between two tables covers every link field between them.
    auto related = [&](const QString& a, const QString& b) {
        for (const auto& r : relations)
            if ((r.table == a && r.foreignTable == b) || (r.table == b && r.foreignTable == a))
                return true;
        return false;
    };
    QStringList out;
    for (const QString& table : ed.tableNames()) {
        // Skips the system tables of Access and SQLite.
        if (table.startsWith(QLatin1String("MSys")) || table.startsWith(QLatin1String("sqlite_")))
            continue;
        for (const auto& col : ed.table(table).columns) {
            const QString& field = col.name;
            // The table's own key, its name plus "ID", is not a link.
            if (!field.contains(QLatin1String("ID")) || field == table + QStringLiteral("ID"))
                continue;
            // Two guesses at the table name. RekeningenID_Verkoop gives "Rekeningen_Verkoop" with
            // the "ID" taken out and "Rekeningen" as the part before it, and the second names the
            // table. A field starting with "ID" has an empty stem, so there only the first can
            // match.
            QString full = field;
            full.remove(QStringLiteral("ID"));
            const QString stem = field.left(field.indexOf(QLatin1String("ID")));
            if (related(table, full) || related(table, stem))
                continue;
            out << QStringLiteral("      Tabel : ") + table + QStringLiteral(" ;   Veld : ") + field;
        }
    }
    return out;
}

} // namespace shell
