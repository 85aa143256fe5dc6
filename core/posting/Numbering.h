#pragma once
// Document numbers per journal and year, for every journal whose documents are numbered from
// the first journal's year counter (sales: journal 1, purchases: journal 2) and, in the other
// journals of the kind, from their latest number plus 1. The counter is taken atomically; an
// abandoned number goes back to the counter when it was the last one taken, else onto the
// year's free numbers (VrijeNummers), which the next take gives first: no number is lost
// and none is given twice, whatever two workstations do in between; the other journals
// refuse a number another document of the journal and year carries; and every number keeps
// the booking-month order of its journal and year.
#include "core/posting/Ledger.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace db {
class Connection;
}

namespace engine {

struct DossierContext;

struct NumberedJournal {
    Counter counter;                        // the year counter of the first journal
    qint32 firstJournalID = 0;              // the journal numbered from that counter
    QString masterTable;                    // "InkoopboekMaster"
    QString keyColumn;                      // "InkoopboekMasterID"

    static NumberedJournal purchases();
    static NumberedJournal sales();
    QString counterColumn() const;
};

// The number of a new document of `dagboekenID` in the context's year. Throws db::Error (no
// current year, no counter).
qint32 ProposeNumber(const DossierContext& ctx, const NumberedJournal& kind, qint32 dagboekenID);

// Gives an abandoned `number` back; true when it will be given again (false: another journal,
// a number a saved document carries, or one above the counter).
bool GiveBackNumber(const DossierContext& ctx, const NumberedJournal& kind, qint32 dagboekenID, qint32 number);

// The first journal's counter of the context's year; setting it (the number menu) while a
// new document is pending gives that document `next` and the counter next + 1.
qint32 CurrentCounter(const DossierContext& ctx, const NumberedJournal& kind);
void SetNextNumber(const DossierContext& ctx, const NumberedJournal& kind, qint32 next, bool pending);

// On the caller's (the posting's) connection: another document than `exceptID` of the
// journal (not the first) in `boekjaar` carries `factuurnr`.
bool NumberTaken(db::Connection& c, const NumberedJournal& kind, int boekjaar, qint32 dagboekenID, qint32 factuurnr,
                 qint32 exceptID);

// On the caller's connection: document `id` numbered `nr` in month `maand` keeps the order of
// its journal and year (the one after it has no lower number, the one before it no higher).
bool NumberInOrder(db::Connection& c, const NumberedJournal& kind, int boekjaar, qint32 dagboekenID, const QDate& maand,
                   qint32 nr, qint32 id);

} // namespace engine
