#pragma once
// Matching without the window: suspense items of a customer or supplier settled against one
// invoice, and open lines of a general account closed against each other.
#include "journals/financial/posting/Entry.h"
#include "journals/financial/posting/Posting.h"

namespace financial {

// Moves every bank, cash and miscellaneous payment line of suspense document `suspenseID`
// onto document `invoiceID` and deletes the suspense document, inside the session.
void MoveSuspenseToInvoice(engine::PostingSession& s, Partij partij, qint32 suspenseID, qint32 invoiceID);

struct MatchResult {
    bool done = false;
    QVector<Melding> meldingen;
};

// "Oproepen rekening" after the open-items dialog: the ticked rows must hold exactly one
// invoice or credit note and net to zero, a suspense item counting whole; then one transaction.
MatchResult MatchSuspense(const engine::DossierContext& ctx, Partij partij, const QVector<OpenDocument>& ticked);

// One open line of a general account as the matching window lists it.
struct OpenLine {
    QString dagboek;
    db::Value volgnr;
    QDate datum;
    double bedrag = 0;                  // a debit negative, on both kinds of line
    QString info;
    qint32 financieelDetailID = 0;      // 0 on a miscellaneous line
    qint32 diversDagboekDetailID = 0;
};

// The unmatched lines of account `rekeningenID` in year `boekjaar`, bank and cash lines first.
QVector<OpenLine> OpenLines(db::Connection& cnn, qint32 rekeningenID, int boekjaar);

// The balance of the selected lines, rounded.
double MatchBalance(const QVector<OpenLine>& selected, int decimals);

// "&Kies": the selected lines become one matching of the account, their open flags cleared.
// Refused when nothing is selected or the balance is not 0, and, with every line locked until
// the commit, when another workstation matched a line ("Intussen afgepunt ...") or deleted one
// ("Intussen verwijderd ...") meanwhile.
MatchResult RecordMatching(const engine::DossierContext& ctx, qint32 rekeningenID, const QVector<OpenLine>& selected);

// The account a typed number means: the number padded with "0" (or cut) to the account-number
// length, compared with the start of each listed number; 0 when none.
struct AccountItem {
    qint32 id = 0;
    QString nr;
    QString omschrijving;
};
qint32 ResolveAccount(const QVector<AccountItem>& accounts, const QString& typed, int lengteRekeningnr);

} // namespace financial
