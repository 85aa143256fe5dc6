#pragma once
// Document numbers per journal and year, for every journal whose documents are numbered from
// the first journal's year counter (sales: journal 1, purchases: journal 2) and, in the other
// journals of the kind, from their latest number plus 1. The counter is taken atomically; an
// abandoned number goes back to the counter when it was the last one taken, else onto the
// year's free numbers (VrijeNummers), which the next take gives first: no number is lost
// and none is given twice, whatever two workstations do in between; the other journals
// refuse a number another document of the journal and year carries, every journal alike; and
// every number keeps the booking-month order of its journal and year.
// A number taken stays held (GehoudenNummers) under the taking process's presence
// (db::OwnPresence) until the save that carries it commits or it is given back: when its
// holder is certainly gone (killed before or during the save, crashed, its session lost), the
// next take of any workstation, or the next start, gives it back; a holder whose presence
// cannot be judged (the side file it locked in gone under every name) is taken for alive.
#include "core/posting/Ledger.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <QtGlobal>
#include <optional>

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

// The number of a new document of `dagboekenID` in the context's year; a waiting number only
// when it keeps the order of booking month `maand` (when given). Throws db::Error (no current
// year, no counter).
qint32 ProposeNumber(const DossierContext& ctx, const NumberedJournal& kind, qint32 dagboekenID,
                     const std::optional<QDate>& maand = std::nullopt);

// Gives an abandoned `number` back; true when it will be given again (false: another journal,
// a number a saved document carries, or one above the counter).
bool GiveBackNumber(const DossierContext& ctx, const NumberedJournal& kind, qint32 dagboekenID, qint32 number);

// The first journal's counter of the context's year; setting it (the number menu) while a
// new document is pending gives that document `next` and the counter next + 1; the number
// the document held (`heldNumber`, when it is one of the first journal's) goes back.
qint32 CurrentCounter(const DossierContext& ctx, const NumberedJournal& kind);
void SetNextNumber(const DossierContext& ctx, const NumberedJournal& kind, qint32 next, bool pending,
                   std::optional<qint32> heldNumber = std::nullopt);

// On the posting's connection, once its number passed: `factuurnr` of the first journal in
// `boekjaar` is the saved document's, neither held nor waiting any more, under the year's
// lock that orders the taking of numbers. False (nothing changed) when another workstation's
// pending document holds it and that workstation may still live; a hold of this process, or
// of one certainly gone, ends. The commit of the posting makes that so; its rollback (a kill
// during the save among them) leaves it held.
bool ClaimNumber(db::Connection& c, const NumberedJournal& kind, int boekjaar, qint32 dagboekenID, qint32 factuurnr);

// What a refusal of a number offers instead: a number the save accepts, or none when the
// month's place in the series holds no free number, with the numbers that bound the place.
struct Offer {
    std::optional<qint32> number;
    qint32 below = 0;                       // none: the highest number of the month and the months before (0: none)
    qint32 above = 0;                       // and the lowest of the months after it
    Offer() = default;
    Offer(qint32 n) : number(n) {}          // a number offered
    static Offer none(qint32 below, qint32 above)
    {
        Offer o;
        o.below = below;
        o.above = above;
        return o;
    }
    bool operator==(const Offer&) const = default;
};

// On the caller's connection: the number document `id` of the journal in month `maand` of
// `boekjaar` may take instead of a refused one, without taking it: `held` (the number "Nieuw"
// gave it) while this process still holds it and it keeps the month's order; else the number
// "Nieuw" would give now, when that keeps the order; else the first free number of the
// month's place in the series (above its month and the months before, below the months after);
// else none, the place being full.
Offer OfferedNumber(db::Connection& c, const NumberedJournal& kind, int boekjaar, qint32 dagboekenID, const QDate& maand, qint32 id,
                    std::optional<qint32> held);

// The numbers of a counter that wait for a new document in one open year.
struct WaitingNumbers {
    int boekjaar = 0;
    Counter counter = Counter::Verkoopfacturen;
    QVector<qint32> numbers;                // ascending
    // Held by a new document of a workstation nothing is known of any more (its side file and
    // the copy under its mark gone): only a person can tell they are abandoned.
    QVector<qint32> unjudged;               // ascending
    bool operator==(const WaitingNumbers&) const = default;
};
// Every open year's waiting numbers (sales, then purchases, by year), once the numbers whose
// holder is gone are given back. Throws db::Error.
QVector<WaitingNumbers> CollectWaitingNumbers(const QString& connectionString);
// The start-up message naming them; "" when none wait.
QString WaitingNumbersText(const QVector<WaitingNumbers>& waiting);
// The start-up question naming the unjudged holds, asking to give them back; "" when none.
QString UnjudgedNumbersText(const QVector<WaitingNumbers>& waiting);
// Gives the unjudged holds back that are still unjudged under their year's lock; how many.
int GiveBackUnjudged(const QString& connectionString, const QVector<WaitingNumbers>& waiting);

// On the caller's (the posting's) connection: another document than `exceptID` of the
// journal in `boekjaar` carries `factuurnr`.
bool NumberTaken(db::Connection& c, const NumberedJournal& kind, int boekjaar, qint32 dagboekenID, qint32 factuurnr,
                 qint32 exceptID);

// On the caller's connection: document `id` numbered `nr` in month `maand` keeps the order of
// its journal and year (the one after it has no lower number, the one before it no higher).
bool NumberInOrder(db::Connection& c, const NumberedJournal& kind, int boekjaar, qint32 dagboekenID, const QDate& maand,
                   qint32 nr, qint32 id);

} // namespace engine
