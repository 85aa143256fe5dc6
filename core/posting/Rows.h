#pragma once
// The documents and parties a posting changes, locked before it changes any of them and in the
// one order every posting keeps: documents before parties, sales before purchase documents and
// customers before suppliers, each by key. Two postings on the server then wait for each other
// but never deadlock, and a posting that pays a document judges it with every other payment
// on it in view. On the file database the session's write lock already holds every row.
//
//   engine::PostingRows rows;
//   rows.pay(engine::Document::Verkoop, invoiceID, amount);   // a new line pays it
//   rows.document(engine::Document::Verkoop, storedID);       // a stored line is undone
//   rows.party(engine::Party::Klant, advanceParty);           // an advance makes a document
//   rows.lock(s);
//   ... undo and delete the stored lines ...
//   const QStringList refused = rows.paidTwice(s);
#include "core/Money.h"
#include "core/posting/Ledger.h"

#include <QMap>
#include <QPair>
#include <QStringList>
#include <optional>
#include <set>

namespace engine {

class PostingSession;

// A document: (sales, key).
using DocumentKey = QPair<bool, qint32>;

class PostingRows {
public:
    // A document the posting changes.
    void document(Document doc, qint32 id);
    // A document the posting's new lines pay `payment` on, signed as Paid gives it.
    void pay(Document doc, qint32 id, const core::Money& payment);
    // A party the posting changes besides the documents' own; `number` as the window shows it
    // names the party in the refusal when it was deleted meanwhile.
    void party(Party party, qint32 id, const QString& number = {});
    // A customer's or supplier's line of a bank, cash or miscellaneous posting: the document it
    // pays, or without one (an advance) its party; `payment` what a new line pays, none for a
    // stored line that is undone.
    void line(bool klant, qint32 document, qint32 partyID, const std::optional<core::Money>& payment,
              const QString& number = {});

    // Locks the documents, then the parties, each document's own party among them. The
    // documents that do not exist, in order. A party deleted meanwhile throws db::Error
    // ("De klant 508 werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen.").
    QVector<DocumentKey> lock(PostingSession& s);

    // Once the posting's own stored lines are out: the refusal of each document that other
    // payments have settled and the new lines would pay again, naming it. Lines that give a
    // payment back are never refused, nor a document of amount 0 (a suspense document).
    QStringList paidTwice(PostingSession& s) const;

private:
    // (0 sales or customer, 1 purchase or supplier; key): the order the locks are taken in.
    using Row = std::pair<int, qint32>;
    std::set<Row> documents_, parties_;
    QMap<Row, core::Money> payments_;
    QMap<Row, QString> numbers_;
};

// "Factuur 12 van dagboek VK1", as a refusal names a document.
QString DocumentName(db::Connection& c, Document doc, qint32 id);

} // namespace engine
