#pragma once
// What the saves and deletions of the two invoice journals, sales and purchase, share: the
// checks before the session, the stored document a change starts from, the refusal of a party
// change on a paid document, the open flag, the numbering order, the party balances and the
// whole deletion. Each journal keeps its own master and line writes and what only it checks.
#include "core/Money.h"
#include "core/posting/Context.h"
#include "core/posting/Ledger.h"
#include "core/posting/Numbering.h"
#include "core/posting/Session.h"
#include "journals/sales/DocumentChecks.h"
#include "journals/sales/Posting.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <algorithm>
#include <functional>
#include <optional>

namespace sales {

// One invoice journal as the shared steps see it.
struct InvoiceJournal {
    engine::Document document;
    engine::Party party;
    engine::NumberedJournal numbering;      // its master table and key
    QString partyRefusal;                   // "Klant: niet leeg"
    bool klant() const { return party == engine::Party::Klant; }
    QString partyKey() const { return klant() ? QStringLiteral("KlantenID") : QStringLiteral("LeveranciersID"); }
};
const InvoiceJournal& SalesJournal();
const InvoiceJournal& PurchaseJournal();

// The closed-year refusal of a save (title "Opslaan") or a deletion ("Verwijderen").
Melding YearClosedRefusal(const QString& title);
// The refusal of a save or deletion in month `boekmaandenID` whose year or month another
// workstation closed since this one read its year (engine::PostingSession::periodRefusal).
std::optional<Melding> PeriodRefusal(engine::PostingSession& s, qint32 boekmaandenID, const QString& title);

// The checks before a save: a closed year alone; every header field; then the lines, with the
// empty ones first dropped from `lines` (they stay dropped when a later check refuses). The
// checked header, or nothing with the refusals appended to `out`.
template <typename Line>
std::optional<CheckedHeader> CheckDocument(const engine::DossierContext& ctx, const InvoiceJournal& j, const HeaderText& h,
                                           QVector<Line>& lines, DifferenceText style, QVector<Melding>& out, bool& focusLijnen)
{
    if (ctx.boekjaarAfgesloten) {
        out.push_back(YearClosedRefusal(QStringLiteral("Opslaan")));
        return std::nullopt;
    }
    const CheckedHeader c = CheckHeader(ctx, h, j.partyRefusal, out);
    if (!out.isEmpty())
        return std::nullopt;
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const Line& l) { return l.isEmpty(); }), lines.end());
    QVector<LineFacts> facts;
    for (const Line& l : lines)
        facts.push_back({l.rekeningnr, bool(l.rekeningenID), l.bedrag, bool(l.kostenplaatsenID)});
    if (!CheckLines(ctx, facts, *c.totaal, style, out, focusLijnen))
        return std::nullopt;
    return c;
}

// The posting session of a document of journal `dagboekenID`, serialised on that journal.
engine::SerialisingRow JournalLock(qint32 dagboekenID);

// The code rows a document line stores (its VAT rate row of `rateTable`, cost centre and
// unit; Null: none), held until the save commits: their deletes judge the lines naming them.
void HoldLineCodes(db::Connection& c, const QString& rateTable, const db::Value& rate, const db::Value& kostenplaats,
                   const db::Value& eenheid);

// A stored document as a change or deletion starts from it.
struct StoredDocument {
    qint32 id = 0;
    core::Money bedrag;
    std::optional<qint32> party;
    QDate boekmaand;                        // invalid when it has none
};
// Read in the session after the document's row is locked, so that a payment of another
// session in progress is waited for and then seen; the document's stored party and `party`
// (the one the save gives it, shown as `number`) are locked after it, in the order every
// posting keeps. Called before the session writes. Throws db::Error (RowNotFound) when the
// document or `party` is gone.
StoredDocument ReadStoredDocument(engine::PostingSession& s, const InvoiceJournal& j, qint32 id,
                                  std::optional<qint32> party = std::nullopt, const QString& number = {});
// The party of a new document, shown as `number`, held until the save commits; db::Error
// naming it by that number when another workstation deleted it.
void HoldParty(engine::PostingSession& s, const InvoiceJournal& j, qint32 party, const QString& number);

// A change moves the document out of the month it is stored in, and a blocked month keeps its
// documents: the refusal when that month, judged in the session, is not open (nothing when the
// document stays in month `maand`, which the save has judged already).
std::optional<Melding> StoredMonthRefusal(engine::PostingSession& s, const StoredDocument& stored, const QDate& maand);

// A document with payments keeps its party: the refusal of a change to `party`, if any.
std::optional<Melding> PartyChangeRefusal(db::Connection& c, const InvoiceJournal& j, const StoredDocument& stored, qint32 party);

// The open flag of the document saved with `bedrag`: open until its stored payments make it up
// (a new document has none).
bool OpenAfterSave(engine::PostingSession& s, const InvoiceJournal& j, const core::Money& bedrag,
                   const std::optional<StoredDocument>& stored);

// The master row of a save, its columns beside their values: inserted when `nieuw`, else row
// `id` updated (db::Error RowNotFound when it is gone). The row's id.
using MasterColumns = QVector<std::pair<const char*, db::Value>>;
qint32 WriteMaster(db::Connection& c, const InvoiceJournal& j, bool nieuw, qint32 id, const MasterColumns& columns);

// After the master row is written: the refusal of a number another document of the journal
// carries, one out of the booking-month order, or one a new document of another live
// workstation holds (passes the step "Chronologie"), each offering the number the save would
// take (engine::OfferedNumber; `taken` is the number "Nieuw" gave the document, if any); a
// number that passes is the document's, no longer held or waiting (engine::ClaimNumber).
std::optional<Melding> NumberingRefusal(engine::PostingSession& s, const InvoiceJournal& j, qint32 dagboekenID, const QDate& maand,
                                        qint32 nr, qint32 id, std::optional<qint32> taken);

// The party balances: the new amount less the stored one on the party; on a change of party
// the stored amount leaves the stored party.
void MoveBalance(engine::PostingSession& s, const InvoiceJournal& j, const std::optional<StoredDocument>& stored, qint32 party,
                 const core::Money& bedrag);

// What a journal adds to the shared deletion.
struct DeleteSteps {
    // A refusal of its own, read before the question and before the payments are looked at.
    std::function<std::optional<Melding>(db::Connection&, qint32 id)> refusal;
    // Run in the session before the master row goes.
    std::function<void(engine::PostingSession&, qint32 id)> beforeDelete;
};

// The question before document `id` is deleted: its kind and number, journal, party and
// amount, and how many lines go with it.
QString InvoiceDeleteQuestion(db::Connection& c, const InvoiceJournal& j, qint32 id, int decimals);

// The deletion: a closed year, a month that is not open or a paid document refuse; then
// `confirm`, and in one session (the payments looked at again) the master row goes and the
// stored party loses the stored amount.
DeleteResult DeleteInvoiceDocument(const engine::DossierContext& ctx, const InvoiceJournal& j, qint32 id,
                                   const std::function<bool()>& confirm, const DeleteSteps& own = {});

} // namespace sales
