#pragma once
// Invoice numbers per sales journal and year, on the journals' one numbering (engine/Numbering.h).
// The first sales journal (DagboekenID 1) numbers
// from the year's counter, taken atomically when a new document starts; every other journal
// proposes its latest number plus 1; every journal refuses, when saving, a number another
// document of the journal and year already carries.
#include "core/posting/Numbering.h"

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace db {
class Connection;
}
namespace engine {
struct DossierContext;
}

namespace sales {

inline constexpr qint32 kEersteVerkoopdagboek = 1;

// The refusal of number `nr` that another document of the journal carries in `boekjaar`, and
// of one a new document of another workstation holds; both offer `next`, or say why the
// month's place in the series has no number left.
QString NumberCarriedText(qint32 nr, int boekjaar, const engine::Offer& next);
QString NumberHeldText(qint32 nr, const engine::Offer& next);
// The refusal of the number "Nieuw" gave this document, given back and to another document
// because this workstation's presence was judged gone: on a server its session ended (it was
// not connected); on a file dossier another workstation found no presence of it.
QString NumberLostText(qint32 nr, const engine::Offer& next, bool server);

// The number of a new document of `dagboekenID` in the context's year: journal 1 takes it
// from the counter (stored plus 1 at once, and held for this workstation until the save that
// carries it or its give-back; a holder gone gives it back); another journal 1 plus the
// number of its latest document (latest month, then highest number), 1 when none. A number
// waiting in journal 1 is given first when it keeps the order of booking month `maand`.
// Throws db::Error (no current year, no counter).
qint32 ProposeNumber(const engine::DossierContext& ctx, qint32 dagboekenID, const std::optional<QDate>& maand = std::nullopt);

// Gives `number`, taken by ProposeNumber for a document that was abandoned, back: journal 1
// gives it again at its next take (the counter goes back when it was the last one taken);
// true when it will. Other journals keep nothing and give nothing back.
bool GiveBackNumber(const engine::DossierContext& ctx, qint32 dagboekenID, qint32 number);

// Journal 1's counter of the context's year.
qint32 CurrentCounter(const engine::DossierContext& ctx);
// Sets journal 1's counter to `next` (the number menu); while a new document is pending it
// takes `next` itself, so the counter becomes next + 1, and the number it held in journal 1
// (`heldNumber`) goes back.
void SetNextNumber(const engine::DossierContext& ctx, qint32 next, bool pending, std::optional<qint32> heldNumber = std::nullopt);

// True when another document than `exceptID` of journal `dagboekenID` in year
// `boekjaar` carries `factuurnr`. On the caller's connection (the posting's).
bool NumberTaken(db::Connection& c, int boekjaar, qint32 dagboekenID, qint32 factuurnr, qint32 exceptID);

} // namespace sales
