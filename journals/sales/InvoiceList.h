#pragma once
// The queries behind the journal window's invoice list and line set: the list read on demand
// in keyset pages in list order (latest month, highest number, highest key first), a search
// by number answered by SQL, and the lines of one document. Text plus bound parameters for
// the dialect of the connection they run on.
#include "journals/sales/DocumentList.h"

#include <QDate>
#include <optional>

namespace sales {

struct ListSelectie {
    qint32 dagboekenID = 0;                 // journal mode: this journal in year `boekjaar`
    int boekjaar = 0;
    qint32 klantenID = 0;                   // not 0: recall mode, this customer in every year
    qint32 dagboekenID_DWRK = 0;            // left out in recall mode
    DocumentSelectie selectie() const;
};

// Where a page starts after: the last row of the page before.
using ListKey = DocumentKey;

// The list's columns VerkoopboekMasterID .. AangiftePeriode. Journal mode reads `limit` rows
// after `after` (from the top when none; limit 0: all); recall mode reads every row at once,
// documents without a month last.
// With `through`: every row after `after` up to and including `through` (a search's target).
Query InvoiceListQuery(const db::Dialect& dialect, const ListSelectie& sel, const std::optional<ListKey>& after = std::nullopt,
                       int limit = 0, const std::optional<ListKey>& through = std::nullopt);
// Journal mode within one booking month (in number order, served by the journal's index).
Query InvoiceListMonthQuery(const db::Dialect& dialect, const ListSelectie& sel, qint32 boekmaandenID,
                            const std::optional<ListKey>& after, int limit);

// The journal's tables and list columns, for PagedDocumentList.
DocumentTables InvoiceListTables(const db::Dialect& dialect);

// The first document in list order whose number is `factuurnr`: VerkoopboekMasterID, Boekmaand,
// Factuurnr (no row when none).
Query FindByNumberQuery(const ListSelectie& sel, qint32 factuurnr);

// The first document in list order whose number is at most `factuurnr`: the search's answer.
Query FindAtMostQuery(const ListSelectie& sel, qint32 factuurnr);

// The line set of a document (0: an empty set), in the order the lines were written.
Query LineSetQuery(qint32 verkoopboekMasterID);

} // namespace sales
