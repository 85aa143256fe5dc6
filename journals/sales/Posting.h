#pragma once
// Saving and deleting a sales document: the checks in the window's order, then one posting
// session (master row, numbering order, lines, customer balances, open flag). Refusals come
// back as the messages to show, in order; an unexpected failure throws db::Error after the
// session has taken everything back. The document passed in keeps what was typed.
#include "journals/sales/Document.h"

#include <QString>
#include <QVector>
#include <functional>

namespace engine {
struct DossierContext;
}

namespace sales {

enum class Icon { Information, Critical, Question, None };

struct Melding {
    QString text;
    QString title;
    Icon icon = Icon::Information;
    bool operator==(const Melding&) const = default;
};

// The DocumentTypes ids of "F" and "C", looked up by code once by the window.
struct DocumentTypes {
    qint32 factuur = 0;
    qint32 creditnota = 0;
};

enum class Outcome { Saved, Refused };

struct SaveResult {
    Outcome outcome = Outcome::Refused;
    QVector<Melding> meldingen;
    qint32 verkoopboekMasterID = 0;     // the saved document
    bool focusLijnen = false;           // the lines do not add up: the grid takes the focus
};

// Named steps of the save and the deletion beside the engine's own.
namespace steps {
inline constexpr const char* Master = "VerkoopboekMaster";
inline constexpr const char* Chronologie = "Chronologie";
inline constexpr const char* Lijnen = "VerkoopboekDetail";
inline constexpr const char* Verwijderen = "Verwijderen";
}

// The save. Lines with nothing stored in them are dropped from `doc` first (they stay dropped
// when the save is refused later); nothing else of `doc` changes.
SaveResult SaveDocument(const engine::DossierContext& ctx, VerkoopDocument& doc, const DocumentTypes& types);

struct DeleteResult {
    Outcome outcome = Outcome::Refused;
    QVector<Melding> meldingen;         // empty also when the user answered No
    bool deleted() const { return outcome == Outcome::Saved; }
};

// Deletes the stored document `verkoopboekMasterID` after its checks and `confirm` (asked
// only when every check passed; DeleteQuestion). The customer's balance loses the
// stored amount of the stored customer.
DeleteResult DeleteDocument(const engine::DossierContext& ctx, qint32 verkoopboekMasterID,
                            const std::function<bool()>& confirm);
// The question `confirm` asks: "Factuur 12 van dagboek VD (klant 501 Jansens, 121,00) wordt
// verwijderd, met 3 lijnen." and "Doorgaan (Uitvoeren)".
QString DeleteQuestion(const engine::DossierContext& ctx, qint32 verkoopboekMasterID);

// The ids of the document types "F" and "C" (0 when missing).
DocumentTypes LookUpDocumentTypes(const QString& connectionString);

} // namespace sales
