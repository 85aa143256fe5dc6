#pragma once
// Saving and deleting bank and cash operations and statements: the checks in the window's
// order, then one posting session per action (statement, operation, the undo of the stored
// lines, the lines and their effects, orphaned suspense documents, running statement
// balances). Refusals come back as the messages to show, in order; an unexpected failure
// throws db::Error after the session has taken everything back.
#include "core/posting/Ledger.h"
#include "journals/financial/posting/Lines.h"

#include <QPair>
#include <QString>
#include <QVector>
#include <functional>

namespace engine {
struct DossierContext;
class PostingSession;
}

namespace financial {

enum class Icon { Information, Critical, Question, Warning, None };

struct Melding {
    QString text;
    QString title;
    Icon icon = Icon::Information;
    bool operator==(const Melding&) const = default;
};

struct Rekening {
    qint32 id = 0;                      // 0: the dossier has no such account
    QString nr;
    QString omschrijving;
    bool exists() const { return id != 0; }
};

// What the window looks up once: the suspense journals, document type W and the fixed
// accounts, each cut to the dossier's account-number length.
struct Opzet {
    qint32 dwrk = 0, dwrl = 0, typeW = 0;
    Rekening r657, r757, r658, r758, r756, r580, r4994;
};

// Throws db::Error when DWRK, DWRL or type W is missing (a fixed account may be missing).
Opzet LookUpOpzet(db::Connection& cnn, int lengteRekeningnr);

// Named steps of the postings beside the engine's own.
namespace steps {
inline constexpr const char* Uittreksel = "FinancieelMaster";
inline constexpr const char* Verrichting = "FinancieelSubmaster";
inline constexpr const char* Undo = "UndoDetailRecords";
inline constexpr const char* Afpunten = "Afpunten";
inline constexpr const char* OudeRegels = "DeleteFinancieelDetail";
inline constexpr const char* Tegenboekingen = "FinancieelDetail";
inline constexpr const char* Wachtrekening = "Wachtrekening";
inline constexpr const char* Aangifteperiode = "AangiftePeriode";
inline constexpr const char* Verwijderen = "Verwijderen";
inline constexpr const char* WachtrekeningOpruimen = "UndoWachtrekening";
}

// One operation as the window holds it when "O&pslaan verrichting" is pressed.
struct Verrichting {
    qint32 dagboekenID = 0;
    qint32 financieelMasterID = 0;      // 0: a new statement (with its first operation)
    qint32 financieelSubmasterID = 0;   // 0: a new operation
    QString datum;                      // statement date as typed
    QString uittrekselnr;               // may be empty
    QDate boekmaand;                    // the statement's booking month
    qint32 boekmaandenID = 0;           // 0: none known
    double dagsaldo = 0;                // the shown day balance
    QString bedrag;                     // operation amount as typed; empty: the sum of the lines
    QString datumDetail;                // operation date as typed
    QString categorie;                  // of the line being edited
    QString info;                       // of the line being edited
    Regels regels;
};

enum class Outcome { Saved, Refused };

struct SaveResult {
    Outcome outcome = Outcome::Refused;
    QVector<Melding> meldingen;         // refusals, or the notes of a save that went on
    qint32 financieelMasterID = 0;
    qint32 financieelSubmasterID = 0;
    qint32 boekmaandenID = 0;           // as the month check found it
    bool saved() const { return outcome == Outcome::Saved; }
};

SaveResult SaveOperation(const engine::DossierContext& ctx, const Opzet& opzet, const Verrichting& v);

// What the window knows when a delete is asked.
struct DeleteRequest {
    qint32 dagboekenID = 0;
    qint32 financieelMasterID = 0;      // the shown statement (0: none)
    qint32 financieelSubmasterID = 0;   // the shown operation (operation delete)
    QDate boekmaand;
    qint32 boekmaandenID = 0;
    QString uittrekselnr;               // as shown
    bool newOperationMode = false;
    bool editPending = false;
    bool newerStatementExists = false;  // the shown statement is not the newest
    int operations = 0;                 // of the shown statement
};

struct DeleteResult {
    Outcome outcome = Outcome::Refused;
    QVector<Melding> meldingen;         // empty also when the user answered No or nothing applied
    bool deleted() const { return outcome == Outcome::Saved; }
};

// "Ve&rwijderen uittreksel" and "&Verwijderen verrichting": checks, `confirm` (the questions
// below, asked only when every check passed), then one transaction.
DeleteResult DeleteStatement(const engine::DossierContext& ctx, const Opzet& opzet, const DeleteRequest& r,
                             const std::function<bool()>& confirm);
DeleteResult DeleteOperation(const engine::DossierContext& ctx, const Opzet& opzet, const DeleteRequest& r,
                             const std::function<bool()>& confirm);
// Their questions: the statement with its journal and how many operations go with it; the
// operation with its place on the statement, its amount and its lines.
QString StatementDeleteQuestion(db::Connection& c, qint32 financieelMasterID);
QString OperationDeleteQuestion(db::Connection& c, qint32 financieelSubmasterID, int decimals);

// The suspense documents an undo found among the stored lines, and the documents they paid.
using Wachtrekeningen = engine::UndoneDocuments;

// Reverses the effects of stored lines inside the session: dissolves the matchings of matched
// R lines, gives the lines' amounts back to the party balances, and notes the documents they
// paid and the suspense documents they refer to.
void UndoLines(engine::PostingSession& s, const Opzet& opzet, const Regels& stored, Wachtrekeningen& suspense);
// Deletes the noted suspense documents that no bank, cash or miscellaneous line refers to.
void DeleteOrphanedSuspense(engine::PostingSession& s, const Wachtrekeningen& suspense);
// Dissolves matching `afpuntenMasterID`: its lines open again, its rows gone.
void DissolveMatching(engine::PostingSession& s, qint32 afpuntenMasterID);

// The opening balance of the journal in the current year, and the recomputation that follows
// a change of it, in one transaction: without a statement in the year statement 0 is added in
// `boekmaandenID` on `datum`; otherwise the oldest statement takes the amount.
void SaveBeginsaldo(const engine::DossierContext& ctx, qint32 dagboekenID, qint32 boekmaandenID, const QDate& datum,
                    double amount);

// Plain decimal text of an amount: regional separator, no grouping, no trailing zeros.
QString PlainAmount(double x);

} // namespace financial
