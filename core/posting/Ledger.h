#pragma once
// The effects every journal's posting shares: running party balances, amounts paid on a
// document and its open flag, the running statement balances and the document counters.
// Each runs on the session's connection inside its transaction, passes its named step and
// throws db::Error.
#include "core/Money.h"
#include "core/Payments.h"

#include <QPair>
#include <QVector>
#include <QtGlobal>
#include <functional>

namespace db {
class Connection;
}

namespace engine {

class PostingSession;

enum class Party { Klant, Leverancier };
enum class Document { Verkoop, Inkoop };

// Klanten.Saldo / Leveranciers.Saldo of the party plus `delta`, in one statement (a missing
// balance counts as 0). A party that does not exist: db::Error 3197.
void AddToSaldo(PostingSession& s, Party party, qint32 partyID, const core::Money& delta);

// What has been paid on the document (SumBetalingen_Verkoop / _Inkoop, signed as they are:
// negative for a paid purchase document), leaving out one line of one table, rounded half
// to even to the session's decimals.
core::Money Paid(PostingSession& s, Document doc, qint32 masterID, qint32 excludedLine = 0,
                 core::ExcludeLine from = core::ExcludeLine::Both);

// The document stays open unless its payments equal its amount (a purchase document's
// payments negated). Both at the same decimals.
bool StaysOpen(Document doc, const core::Money& bedrag, const core::Money& paid);

// Sets the document's Openstaand from its Bedrag and all its payments, read with the row
// locked (the server); returns the flag. A document that does not exist: db::Error 3197.
bool RefreshOpenstaand(PostingSession& s, Document doc, qint32 masterID);
// Sets the document's Openstaand as given.
void SetOpenstaand(PostingSession& s, Document doc, qint32 masterID, bool open);

// Whether any bank, cash or miscellaneous line pays (or is an advance on) the document.
bool HasPayments(db::Connection& c, Document doc, qint32 masterID);

// The running balances of the journal's statements of the session's year from statement
// `startID` on (0: from the second), at the session's decimals (HerrekenSaldi).
void RecomputeStatements(PostingSession& s, qint32 startID, qint32 dagboekenID);

enum class Counter { Verkoopfacturen, Inkoopfacturen };

// Takes the next invoice number of the first sales or purchase journal of year `boekjarenID`
// (Boekjaren.Actueelnr_...) and stores it plus 1, in one statement, so two workstations
// never take the same number. Outside a transaction it is kept at once. A year without the
// row or the counter: db::Error.
qint32 ReserveDocumentNumber(db::Connection& cnn, Counter counter, qint32 boekjarenID);
// The same for the session's current year.
qint32 ReserveDocumentNumber(PostingSession& s, Counter counter);

// A sales document or a purchase document.
inline Document DocumentOf(bool sales) { return sales ? Document::Verkoop : Document::Inkoop; }

// The party of a document (KlantenID / LeveranciersID); 0 when it has none or is gone.
qint32 PartyOfDocument(db::Connection& c, Document doc, qint32 masterID);

// What the undo of stored bank, cash or miscellaneous lines noted: the suspense documents the
// lines used, deleted once no line refers to them any more, and every document they paid,
// (sales document, id), whose open flag follows its payments once the lines are rewritten or
// gone (RefreshDocuments).
struct UndoneDocuments {
    QVector<qint32> verkoop;                // on DWRK
    QVector<qint32> inkoop;                 // on DWRL
    QVector<QPair<bool, qint32>> documenten;
};

// A journal's own test of a suspense document, from its DagboekenID, Soort and Bedrag as stored.
using SuspenseTest = std::function<bool(Document doc, const db::Value& dagboekenID, const db::Value& soort, const db::Value& bedrag)>;
// Each document's Openstaand from its Bedrag and all its payments, once per document;
// documents that are gone and those `isSuspense` picks out are left alone.
void RefreshDocuments(PostingSession& s, const QVector<QPair<bool, qint32>>& docs, const SuspenseTest& isSuspense);

} // namespace engine
