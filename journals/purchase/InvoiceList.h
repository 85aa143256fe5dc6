#pragma once
// The queries behind the purchase journal window's invoice list: journal mode (one journal,
// one year) or recall mode (one supplier in every journal but the suspense journal and every
// year), latest month and highest number first; the search by number. Text plus bound
// parameters for the dialect of the connection they run on.
#include "journals/sales/Centralisation.h"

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
};

// InkoopboekMasterID, BoekmaandenID, Boekmaand, Factuurnr, LeveranciersID, Refnr, Naam, Naam2,
// Adres, WOONPL, ISOcode, RekeningenID, Rekeningnr, BTWsysteem_InkoopID, BTWcodes_InkoopID,
// BTWsysteemCode, BTWcode, Bedrag, Datum, Vervaldag, Info, Soort, Openstaand, RekeningenID2 ..
// RekeningenID5, and the supplier's payment days and term code.
Query InvoiceListQuery(const db::Dialect& dialect, const ListSelectie& sel);

// The first document in list order whose number is at most `factuurnr` (the search): its
// InkoopboekMasterID; no row when none.
Query FindAtMostQuery(const ListSelectie& sel, qint32 factuurnr);

// How many documents other than `exceptID` (0: none left out) of the supplier (0: of every
// supplier) carry the reference `info`, compared in capitals.
Query SameReferenceQuery(const db::Dialect& dialect, qint32 leveranciersID, const QString& info, qint32 exceptID);

} // namespace purchase
