#pragma once
// Saving and deleting a purchase document: the checks in the window's order, then one posting
// session (master row, numbering order, lines rewritten in place by their key, investments of
// class-2 lines, supplier balances, the steps later registers add). Refusals come back as the
// messages to show, in order; an unexpected failure throws db::Error after the session has
// taken everything back. The document passed in keeps what was typed.
#include "journals/purchase/Document.h"
#include "journals/sales/Posting.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <functional>

namespace db {
class Connection;
}
namespace engine {
struct DossierContext;
class PostingSession;
}

namespace purchase {

using sales::DeleteResult;
using sales::DocumentTypes;
using sales::Icon;
using sales::Melding;
using sales::Outcome;
using sales::LookUpDocumentTypes;

inline constexpr qint32 kEersteInkoopdagboek = 2;

// A step a later register (quantities, history, Intrastat arrivals) adds to the save or the
// deletion: run on the posting's connection inside its transaction, after the document's own
// rows are written (save) or before its master row goes (deletion); a throw takes back all.
struct PostingStep {
    QByteArray name;                    // the fault hook's name of the step
    std::function<void(engine::PostingSession&, qint32 inkoopboekMasterID)> run;
};

struct SaveResult {
    Outcome outcome = Outcome::Refused;
    QVector<Melding> meldingen;
    qint32 inkoopboekMasterID = 0;      // the saved document
    bool focusLijnen = false;           // the lines do not add up: the grid takes the focus
};

namespace steps {
inline constexpr const char* Master = "InkoopboekMaster";
inline constexpr const char* Chronologie = "Chronologie";
inline constexpr const char* Lijnen = "InkoopboekDetail";
inline constexpr const char* Investeringen = "Investeringen";
inline constexpr const char* Verwijderen = "Verwijderen";
}

// The save. Lines with nothing stored in them are dropped from `doc` first (they stay dropped
// when the save is refused later); nothing else of `doc` changes.
SaveResult SaveDocument(const engine::DossierContext& ctx, InkoopDocument& doc, const DocumentTypes& types,
                        const QVector<PostingStep>& extra = {});

// Deletes the stored document after its checks and `confirm` (asked only when every check
// passed). The supplier's balance loses the stored amount of the stored supplier.
DeleteResult DeleteDocument(const engine::DossierContext& ctx, qint32 inkoopboekMasterID, const std::function<bool()>& confirm,
                            const QVector<PostingStep>& extra = {});
// The question `confirm` asks: "Factuur 12 van dagboek ID (leverancier 40 Peeters, 121,00) wordt
// verwijderd, met 3 lijnen." and "Doorgaan (Uitvoeren)".
QString DeleteQuestion(const engine::DossierContext& ctx, qint32 inkoopboekMasterID);

// The line set of a stored document as the window loads it (lines whose account is gone
// are not shown), in key order.
QVector<InkoopLijn> LoadLines(db::Connection& c, qint32 inkoopboekMasterID);

// A month field's text as the first day of that month; invalid when it is neither a month
// nor a date.
QDate ReadBoekmaand(const QString& text);

} // namespace purchase
