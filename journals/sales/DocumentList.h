#pragma once
// The document list of an invoice journal, sales or purchase alike: journal mode (one journal,
// one year) read in keyset pages, latest month, highest number, highest key first; recall mode
// (one party in every journal but its suspense journal and every year) read at once, documents
// without a month last; the search by number. The journals differ only in their tables and
// the party columns they join.
#include "journals/sales/Centralisation.h"

#include <QDate>
#include <QVector>
#include <functional>
#include <optional>

namespace core {
struct BoekmaandRij;
}
namespace db {
class Connection;
class Recordset;
}

namespace sales {

struct DocumentTables {
    QString master;          // VerkoopboekMaster
    QString party;           // KlantenID
    QString columns;         // the SELECT list (after "SELECT ")
    QString joins;           // what the FROM clause joins onto master and its month and year
};

// The list columns and joins both invoice journals share: the document's key, month, number and
// party with its number, name, address, town line (`server`: the server's function), VAT
// number and default account, then `vatColumns` (the party's VAT defaults), the document's
// amount, dates, reference, kind and open flag, then `ownColumns`; the party's town, country
// and account joined, then `ownJoins`.
DocumentTables InvoiceDocumentTables(const QString& master, const QString& partyTable, bool server, const QString& vatColumns,
                                     const QString& ownColumns, const QString& ownJoins);

struct DocumentSelectie {
    qint32 dagboekenID = 0;
    int boekjaar = 0;
    qint32 partyID = 0;                     // not 0: recall mode
    qint32 suspenseDagboekenID = 0;         // left out in recall mode
};

// Where a page starts after: the last row of the page before.
struct DocumentKey {
    QDate boekmaand;
    qint32 factuurnr = 0;
    qint32 id = 0;
};

// Journal mode reads `limit` rows after `after` (from the top when none; 0: all), with
// `through` every row after `after` up to and including that one; recall mode every row.
Query DocumentListQuery(const DocumentTables& t, const DocumentSelectie& sel, const std::optional<DocumentKey>& after,
                        int limit, const std::optional<DocumentKey>& through);
// Journal mode within one booking month, in number order (served by the journal's index on
// journal, month and number).
Query DocumentListMonthQuery(const DocumentTables& t, const DocumentSelectie& sel, qint32 boekmaandenID,
                             const std::optional<DocumentKey>& after, int limit);
// The first document in list order whose number is `factuurnr` (`atMost`: at most it):
// its key, Boekmaand, Factuurnr; no row when none.
Query DocumentFindQuery(const DocumentTables& t, const DocumentSelectie& sel, qint32 factuurnr, bool atMost);

// A page of the list as the window reads it: journal mode month by month over `months` (the
// year's booking months, oldest first), so a page costs the same in a journal of 100 and of
// 100,000 documents; recall mode, or a key outside those months, by the whole-list query.
// `queries` gives, once a page, what runs that page's queries and gives their rows (a journal
// smaller than a page reads every month: one connection serves them all); the key is read from
// the row's columns 0, 2, 3.
using RunQuery = std::function<db::Recordset(const Query&)>;
using PageQueries = std::function<RunQuery()>;
using DocumentPage = std::function<db::Recordset(const QVector<db::Value>* after, int limit)>;
DocumentPage PagedDocumentList(const DocumentTables& t, const DocumentSelectie& sel, const QVector<core::BoekmaandRij>& months,
                               PageQueries queries);
// Runs a list query on a connection of its own to the program's dossier; the rows stay
// after it closes.
db::Recordset RunListQuery(const Query& q);
// Runs list queries on one connection to the program's dossier, opened at the first and closed
// with the runner; the rows stay after it closes.
RunQuery ListQueries();
// Runs each page's queries on `c`, which outlives the page function.
PageQueries QueriesOn(db::Connection& c);
// Every row after `after` up to and including `through`.
using DocumentRange = std::function<db::Recordset(const QVector<db::Value>* after, const QVector<db::Value>& through)>;
DocumentRange DocumentListRange(const DocumentTables& t, const DocumentSelectie& sel, RunQuery run);

} // namespace sales
