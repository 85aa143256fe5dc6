/*
 * Builds the SELECT statements for a list of invoice documents and wraps them in functions that
 * read that list in pages or ranges. Each builder grows the SQL text and its positional parameters
 * together, so a clause and its parameters must be appended in the same order. The row order given
 * by order(), the key conditions and the columns read by keyOf form one agreement: changing one of
 * them means changing the others. PagedDocumentList decides for each page between one query over
 * the whole list and a walk over the booking months, and runs either through the runner its caller
 * supplies.
 */
#include "journals/sales/DocumentList.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace sales {

namespace {

// Month and year are LEFT JOINed, so a document without a booking month still comes through here;
// whether it stays is decided by where(). The joins of `t` come last because they build on the
// master table.
QString from(const DocumentTables& t)
{
    return QStringLiteral(" FROM %1 LEFT JOIN Boekmaanden ON %1.BoekmaandenID = Boekmaanden.BoekmaandenID"
                          " LEFT JOIN Boekjaren ON Boekmaanden.BoekjarenID = Boekjaren.BoekjarenID")
               .arg(t.master) +
        t.joins;
}

QString order(const DocumentTables& t)
{
    // The key breaks ties between equal numbers in one month. That makes the order total, which
    // paging needs: with ties left open a row could be skipped or read twice.
    return QStringLiteral(" ORDER BY Boekmaanden.Boekmaand DESC, %1.Factuurnr DESC, %1.%1ID DESC").arg(t.master);
}

// Opens the WHERE clause in both branches, so callers add further conditions with AND.
void where(const DocumentTables& t, Query& q, const DocumentSelectie& sel)
{
    if (sel.partyID != 0) {
        // The IS NULL test keeps documents without a journal: `NULL <> ?` is not true in SQL, so
        // they would otherwise drop out.
        q.sql += QStringLiteral(" WHERE %1.%2 = ? AND (%1.DagboekenID IS NULL OR %1.DagboekenID <> ?)").arg(t.master, t.party);
        q.params << sel.partyID << sel.suspenseDagboekenID;
    } else {
        // The condition on the joined year also drops documents without a month, so the key
        // comparisons that follow need no case for them.
        q.sql += QStringLiteral(" WHERE %1.DagboekenID = ? AND Boekjaren.Boekjaar = ?").arg(t.master);
        q.params << sel.dagboekenID << sel.boekjaar;
    }
}

void limitTo(Query& q, int limit)
{
    // Zero or less means no limit. The clause and its parameter have to come last, after ORDER BY.
    if (limit > 0) {
        q.sql += QStringLiteral(" LIMIT ?");
        q.params << limit;
    }
}

DocumentKey keyOf(const QVector<db::Value>& r)
{
    // Positions in the column list of InvoiceDocumentTables: 0 is the key, 2 the month, 3 the
    // number. A column inserted before these breaks paging.
    return DocumentKey{r.value(2).toDate(), qint32(r.value(3).toLong()), qint32(r.value(0).toLong())};
}

} // namespace

DocumentTables InvoiceDocumentTables(const QString& master, const QString& partyTable, bool server, const QString& vatColumns,
                                     const QString& ownColumns, const QString& ownJoins)
{
    const QString& m = master;
    const QString& p = partyTable;
    const QString party = p + QStringLiteral("ID");
    DocumentTables t;
    t.master = master;
    t.party = party;
    t.columns = QStringLiteral("%1.%1ID, %1.BoekmaandenID, Boekmaanden.Boekmaand, %1.Factuurnr, %1.%3, %2.Refnr, %2.Naam, %2.Naam2, "
                               "%2.Adres, ")
                    .arg(m, p, party);
    // Both variants give the same alias WOONPL. The second one writes postcode, two spaces and
    // town for country code B, and the party's own town text otherwise.
    t.columns += server ? QStringLiteral("dbo.fWoonplaats(Landen.LandCode, Gemeenten.Postnr, Gemeenten.Gemeente, %1.Woonplaats) AS WOONPL,").arg(p)
                        : QStringLiteral("IIf(Landen.LandCode='B',Gemeenten.Postnr || '  ' || Gemeenten.Gemeente,%1.Woonplaats) AS WOONPL,").arg(p);
    t.columns += QStringLiteral(" %2.ISOcode, %2.RekeningenID, Rekeningen.Rekeningnr, %3, %1.Bedrag, %1.Datum, %1.Vervaldag, %1.Info, "
                                "%1.Soort, %1.Openstaand, %4")
                     .arg(m, p, vatColumns, ownColumns);
    t.joins = QStringLiteral(" LEFT JOIN %2 ON %1.%3 = %2.%3"
                             " LEFT JOIN Gemeenten ON %2.GemeentenID = Gemeenten.GemeentenID"
                             " LEFT JOIN Landen ON %2.LandenID = Landen.LandenID"
                             " LEFT JOIN Rekeningen ON %2.RekeningenID = Rekeningen.RekeningenID")
                  .arg(m, p, party)
        + ownJoins;
    return t;
}

Query DocumentListQuery(const DocumentTables& t, const DocumentSelectie& sel, const std::optional<DocumentKey>& after,
                        int limit, const std::optional<DocumentKey>& through)
{
    Query q;
    q.sql = QStringLiteral("SELECT ") + t.columns + from(t);
    where(t, q, sel);
    // Recall mode returns here, so `after`, `through` and `limit` have no effect on it.
    if (sel.partyID != 0) {
        q.sql += order(t);
        // Works on the exact text order() produces, comma included. If that text changes, the
        // replacement finds nothing and the place of documents without a month is left to the
        // database.
        q.sql.replace(QStringLiteral("Boekmaanden.Boekmaand DESC,"), QStringLiteral("Boekmaanden.Boekmaand DESC NULLS LAST,"));
        return q;
    }
    const QString& m = t.master;
    if (after) {
        const db::Value month(after->boekmaand);
        // With `after` at March, number 15, key 40, this lets through earlier months, March
        // numbers below 15, and number 15 with a key below 40. Month and number are bound twice
        // because they are compared twice.
        q.sql += QStringLiteral(" AND (Boekmaanden.Boekmaand < ? OR (Boekmaanden.Boekmaand = ? AND (%1.Factuurnr < ? OR "
                                "(%1.Factuurnr = ? AND %1.%1ID < ?))))")
                     .arg(m);
        q.params << month << month << after->factuurnr << after->factuurnr << after->id;
    }
    if (through) {
        const db::Value month(through->boekmaand);
        // The mirror image of the condition above, but with >= on the key so that the row of
        // `through` itself is included.
        q.sql += QStringLiteral(" AND (Boekmaanden.Boekmaand > ? OR (Boekmaanden.Boekmaand = ? AND (%1.Factuurnr > ? OR "
                                "(%1.Factuurnr = ? AND %1.%1ID >= ?))))")
                     .arg(m);
        q.params << month << month << through->factuurnr << through->factuurnr << through->id;
    }
    q.sql += order(t);
    limitTo(q, limit);
    return q;
}

Query DocumentListMonthQuery(const DocumentTables& t, const DocumentSelectie& sel, qint32 boekmaandenID,
                             const std::optional<DocumentKey>& after, int limit)
{
    // The copy without a party makes where() take its journal branch, whatever the selection held.
    DocumentSelectie journal = sel;
    journal.partyID = 0;
    const QString& m = t.master;
    Query q;
    q.sql = QStringLiteral("SELECT ") + t.columns + from(t);
    where(t, q, journal);
    q.sql += QStringLiteral(" AND %1.BoekmaandenID = ?").arg(m);
    q.params << boekmaandenID;
    if (after) {
        q.sql += QStringLiteral(" AND (%1.Factuurnr < ? OR (%1.Factuurnr = ? AND %1.%1ID < ?))").arg(m);
        q.params << after->factuurnr << after->factuurnr << after->id;
    }
    q.sql += QStringLiteral(" ORDER BY %1.Factuurnr DESC, %1.%1ID DESC").arg(m);
    limitTo(q, limit);
    return q;
}

Query DocumentFindQuery(const DocumentTables& t, const DocumentSelectie& sel, qint32 factuurnr, bool atMost)
{
    Query q;
    // Here the month and number stand at positions 1 and 2, so keyOf cannot read these rows.
    q.sql = QStringLiteral("SELECT %1.%1ID, Boekmaanden.Boekmaand, %1.Factuurnr").arg(t.master) + from(t);
    where(t, q, sel);
    q.sql += QStringLiteral(" AND %1.Factuurnr %2 ?").arg(t.master, atMost ? QStringLiteral("<=") : QStringLiteral("=")) +
        order(t) + QStringLiteral(" LIMIT 1");
    q.params << factuurnr;
    return q;
}

DocumentPage PagedDocumentList(const DocumentTables& t, const DocumentSelectie& sel, const QVector<core::BoekmaandRij>& months,
                               PageQueries queries)
{
    // The walk has to meet the months in the order of the list, newest first.
    QVector<core::BoekmaandRij> latestFirst = months;
    std::reverse(latestFirst.begin(), latestFirst.end());
    // Everything is captured by value, so the page function does not depend on the arguments it
    // was made from.
    return [t, sel, latestFirst, queries](const QVector<db::Value>* after, int limit) {
        const RunQuery run = queries();
        const std::optional<DocumentKey> k = after ? std::optional<DocumentKey>(keyOf(*after)) : std::nullopt;
        if (sel.partyID != 0)
            return run(DocumentListQuery(t, sel, std::nullopt, 0, std::nullopt));
        if (latestFirst.isEmpty() || limit <= 0)
            return run(DocumentListQuery(t, sel, k, limit, std::nullopt));
        int i = 0;
        if (k) {
            // Resumes in the month of the last row read; newer months are already behind it.
            while (i < latestFirst.size() && latestFirst[i].Boekmaand != k->boekmaand)
                ++i;
            if (i == latestFirst.size())
                return run(DocumentListQuery(t, sel, k, limit, std::nullopt));
        }
        db::Recordset out;
        for (bool first = true; i < latestFirst.size(); ++i, first = false) {
            // What the page still lacks: with a limit of 100 and 30 rows from the first month, the
            // next month is asked for 70.
            const int need = limit - (out.isOpen() ? out.recordCount() : 0);
            if (need <= 0)
                break;
            // Only the month the page resumes in is cut off at the key; the older months after it
            // are read from their top.
            db::Recordset rs = run(DocumentListMonthQuery(t, sel, latestFirst[i].BoekmaandenID, first ? k : std::nullopt, need));
            // The columns come from the first result, so a page without rows still has its fields.
            if (!out.isOpen())
                out = db::Recordset(rs.fields());
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                out.addNew();
                for (int f = 0; f < rs.fieldCount(); ++f)
                    out.setValue(f, rs.value(f));
                out.update();
            }
        }
        return out;
    };
}

RunQuery ListQueries()
{
    // Opening a file dossier reads its whole schema again, several times a query's own cost.
    auto c = std::make_shared<std::optional<db::Connection>>();
    // The shared pointer lets copies of the runner use one connection, which is opened by the
    // first query.
    return [c](const Query& q) {
        if (!*c)
            c->emplace(core::g.gstrConnection);
        db::Recordset rs = (*c)->query(q.sql, q.params);
        // Detaches the rows from the connection, which may close before they are read.
        rs.disconnect();
        return rs;
    };
}

db::Recordset RunListQuery(const Query& q) { return ListQueries()(q); }

PageQueries QueriesOn(db::Connection& c)
{
    return [&c] { return RunQuery([&c](const Query& q) { return c.query(q.sql, q.params); }); };
}

DocumentRange DocumentListRange(const DocumentTables& t, const DocumentSelectie& sel, RunQuery run)
{
    return [t, sel, run](const QVector<db::Value>* after, const QVector<db::Value>& through) {
        // A limit of 0 leaves the range bounded by its two keys alone.
        return run(DocumentListQuery(t, sel, after ? std::optional<DocumentKey>(keyOf(*after)) : std::nullopt, 0, keyOf(through)));
    };
}

} // namespace sales
