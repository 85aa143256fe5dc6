#pragma once
// Saving and deleting a miscellaneous entry: the checks in the window's order, then one
// posting session (header, reversal of the stored lines, lines, suspense documents, declaration
// periods, open flags, balances) that sums the stored lines with SQL before it commits and
// takes everything back on any difference. Refusals come back as messages in order; an
// unexpected failure throws db::Error after the session has rolled back.
#include "core/posting/Ledger.h"
#include "journals/misc/posting/Entries.h"
#include "journals/misc/posting/Lines.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <functional>

namespace engine {
struct DossierContext;
class PostingSession;
}

namespace misc {

// Named steps of the save and the delete beside the engine's own.
namespace steps {
inline constexpr const char* Master = "DiversDagboekMaster";
inline constexpr const char* Undo = "UndoDetailRecords";
inline constexpr const char* LijnenWeg = "DiversDagboekDetailWeg";
inline constexpr const char* Wachtrekening = "Wachtrekening";
inline constexpr const char* Lijnen = "DiversDagboekDetail";
inline constexpr const char* Aangifte = "AangiftePeriode";
inline constexpr const char* UndoWachtrekening = "UndoWachtrekening";
inline constexpr const char* Balans = "Balans";
inline constexpr const char* Verwijderen = "Verwijderen";
}

// The entry as the window holds it.
struct Entry {
    bool nieuw = true;
    qint32 masterID = 0;                    // a changed entry
    qint32 dagboekenID = 0;
    QString volgnr;                         // as typed
    QString voorgesteld;                    // the number "Nieuw" proposed; "" when none
    QString datum;                          // as typed
    QDate boekmaand;                        // the month shown; invalid: taken from the date
    db::Recordset lines = NewLineSet();
};

enum class Outcome { Saved, Refused };

struct SaveResult {
    Outcome outcome = Outcome::Refused;
    QVector<Melding> meldingen;             // refusals, or the warnings of a save that went through
    qint32 masterID = 0;
    qint32 volgnr = 0;                      // the number stored
    bool focusLijnen = false;               // unbalanced: the line grid takes the focus
    bool toonVerschil = false;              // TxtVerschil shows `verschil`
    core::Money verschil;
};

// The save. Runs the open flags, the removal of empty lines and the totals on entry.lines
// (they stay so when the save is refused); nothing else of `entry` changes.
SaveResult SaveEntry(const engine::DossierContext& ctx, Entry& entry, const JournalIds& ids);

struct DeleteResult {
    Outcome outcome = Outcome::Refused;
    QVector<Melding> meldingen;             // empty also when the user answered No
    bool verdwenen = false;                 // the entry was no longer stored
    bool deleted() const { return outcome == Outcome::Saved; }
};

// Deletes stored entry `masterID` after its checks and `confirm` ("Doorgaan (Uitvoeren)").
DeleteResult DeleteEntry(const engine::DossierContext& ctx, qint32 masterID, const JournalIds& ids,
                         const std::function<bool()>& confirm);

// The reversal of stored lines inside the caller's session: dissolved matchings, balances
// taken back. Returns the suspense documents the lines used, for the removal of those that no
// line refers to any more, and the other documents they settled, whose open flags follow
// their payments once the lines are rewritten or gone (engine::RefreshDocuments).
using SuspenseDocs = engine::UndoneDocuments;
SuspenseDocs UndoDetailRecords(engine::PostingSession& s, const db::Recordset& stored, const JournalIds& ids);
// Deletes those of `docs` that no bank, cash or miscellaneous line refers to.
void UndoWachtrekening(engine::PostingSession& s, const SuspenseDocs& docs);

// The amount as the regional number format writes it, with all the dossier's decimals.
QString amountText(const core::Money& m);

} // namespace misc
