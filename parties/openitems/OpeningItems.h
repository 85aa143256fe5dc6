#pragma once
// The open items at the start of the first bookkeeping year: documents without lines of the
// journals "DOSK" (sales) and "DOSL" (purchases) in the first month of the first year. Their
// save and delete are postings: the document, the party's balance and the open flag in one
// transaction on one connection. Widget-free; the windows show what comes back.
#include "journals/sales/Posting.h"
#include "parties/openitems/OpenItems.h"

#include <QDate>
#include <QString>
#include <functional>

namespace engine {
struct DossierContext;
}

namespace parties::openitems {

using sales::Melding;
using sales::Outcome;

// What the window reads once at its first activation.
struct OpeningSetup {
    qint32 dagboekenID = 0;                 // mlngDagboekenID
    qint32 boekmaandenID = 0;               // mlngBoekmaandenID, 0 when there is no month
    QDate boekmaand;                        // mdteBoekmaand
    bool boekjaarAfgesloten = false;        // mblnBoekjaarAfgesloten
    qint32 typeF = 0;                       // mlngDocumentTypesID_F
    qint32 typeC = 0;                       // mlngDocumentTypesID_C
};

enum class Activation { Ready, NoMonth, Blocked };

struct ActivationResult {
    Activation state = Activation::NoMonth;
    OpeningSetup setup;
};

// "DOSK" / "DOSL".
QString OpeningJournalCode(Kind k);
// The journal, the first month of the first year and the document types. A missing journal:
// db::Error.
ActivationResult ReadOpeningSetup(db::Connection& cnn, Kind k);

// The journal's documents, newest first, with the sixteen list columns. One '?': the journal.
QString OpeningListSql(Kind k, const db::Dialect& d);

// The entry fields as typed.
struct OpeningEntry {
    QString factuurnr;
    QString bedrag;
    QString vervaldag;                      // dd-MM-yyyy
    QString partyID;                        // the party label: "" when none
    QString soort;
    QString info;
};

// The field checks in the window's order, each with its message (title "Opslaan").
QVector<Melding> CheckOpeningEntry(Kind k, const OpeningEntry& e);

struct OpeningSaveResult {
    Outcome outcome = Outcome::Refused;
    QVector<Melding> meldingen;
    qint32 key = 0;                         // the stored document
};

namespace steps {
inline constexpr const char* Document = "Document";
inline constexpr const char* Verwijderen = "Verwijderen";
}

// Stores the entry as a new document (storedKey 0) or over the stored one. The balance moves
// by the change: on a change of party the stored amount leaves the stored party. Refusals
// come back as messages; a database failure throws db::Error with nothing written.
OpeningSaveResult SaveOpeningItem(const engine::DossierContext& ctx, Kind k, const OpeningSetup& setup,
                                  const OpeningEntry& e, qint32 storedKey);

struct OpeningDeleteResult {
    Outcome outcome = Outcome::Refused;
    QVector<Melding> meldingen;             // empty also when the user answered No
    bool deleted() const { return outcome == Outcome::Saved; }
};

// The question `confirm` asks: the document's kind, number, journal, party and amount.
QString OpeningDeleteQuestion(const engine::DossierContext& ctx, Kind k, qint32 key);
// Deletes the stored document after `confirm`; its party and amount
// are the stored ones. A document that payments refer to is refused.
OpeningDeleteResult DeleteOpeningItem(const engine::DossierContext& ctx, Kind k, const OpeningSetup& setup,
                                      qint32 key, const std::function<bool()>& confirm);

} // namespace parties::openitems
