#pragma once
// The queries behind the purchase journal window's invoice list: journal mode (one journal,
// one year) or recall mode (one supplier in every journal but the suspense journal and every
// year), latest month and highest number first; the search by number. Text plus bound
// parameters for the dialect of the connection they run on.
#include "journals/sales/DocumentList.h"

#include <QDate>
#include <optional>

namespace db {
class Dialect;
}

namespace purchase {

using sales::Query;

struct ListSelectie {
    qint32 dagboekenID = 0;                 // journal mode: this journal in year `boekjaar`
    int boekjaar = 0;
    qint32 leveranciersID = 0;              // not 0: recall mode, this supplier
    qint32 dagboekenID_DWRL = 0;            // left out in recall mode
    sales::DocumentSelectie selectie() const;
};

// InkoopboekMasterID, BoekmaandenID, Boekmaand, Factuurnr, LeveranciersID, Refnr, Naam, Naam2,
// Adres, WOONPL, ISOcode, RekeningenID, Rekeningnr, BTWsysteem_InkoopID, BTWcodes_InkoopID,
// BTWsysteemCode, BTWcode, Bedrag, Datum, Vervaldag, Info, Soort, Openstaand, RekeningenID2 ..
// RekeningenID5, and the supplier's payment days and term code. Journal mode reads `limit` rows
// after `after` (from the top when none; 0: all), with `through` every row up to that one;
// recall mode reads every row at once, documents without a month last.
using ListKey = sales::DocumentKey;     // where a page starts after
Query InvoiceListQuery(const db::Dialect& dialect, const ListSelectie& sel, const std::optional<ListKey>& after = std::nullopt,
                       int limit = 0, const std::optional<ListKey>& through = std::nullopt);

// The journal's tables and list columns, for sales::PagedDocumentList.
sales::DocumentTables InvoiceListTables(const db::Dialect& dialect);

// The first document in list order whose number is at most `factuurnr` (the search):
// InkoopboekMasterID, Boekmaand, Factuurnr; no row when none.
Query FindAtMostQuery(const ListSelectie& sel, qint32 factuurnr);

// How many documents other than `exceptID` (0: none left out) of the supplier (0: of every
// supplier) carry the reference `info`, compared in capitals.
Query SameReferenceQuery(const db::Dialect& dialect, qint32 leveranciersID, const QString& info, qint32 exceptID);

} // namespace purchase
