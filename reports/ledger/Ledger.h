#pragma once
// The general ledger of a period and a range of accounts: every account of the range with its
// postings (the posting rules of PostingQuery) and totals. Widget-free; throws db::Error.
#include "platform/db/Value.h"
#include "reports/ledger/PostingQuery.h"

#include <QString>
#include <QVector>
#include <memory>
#include <optional>

namespace report { class CompactRows; class Rows; }

namespace reports {

// The postings' bytes a ledger keeps in memory before the rest go to a file.
inline constexpr qint64 kLedgerKeepBytes = qint64(2) << 20;

struct LedgerRequest {
    QString mstrVanMaand, mstrTotMaand;           // month texts
    QString mstrVanRekeningnr, mstrTotRekeningnr; // as typed; padded by the load
    qint64 mlngKostenplaatsenID = 0;
    bool mblnOpenstaand = false;
    bool filterBedrag = false;
    double bedrag = 0;
};

struct LedgerAccount {
    QString rekeningnr, omschrijving;
    QString klasse, klasseOmschrijving, groep, groepOmschrijving, subgroep, subgroepOmschrijving;
    double debet = 0, credit = 0;                 // sums of its postings
    int first = 0, count = 0;                     // its postings, by their place in the ledger
};

// The ledger as read: every account of the range with its sums, and the postings in the ledger's
// order kept as a printout keeps its rows (a few MiB in memory, the rest in a temporary file), so
// that a ledger of the whole books takes no more memory than one of a month. A posting carries
// an amount on one side only.
struct LedgerData {
    enum Column { Naam, Refnr, Datum, Factuurnr, Debet, Credit, Info, KostenplaatsCode };
    QVector<LedgerAccount> accounts;              // every account of the range, by number
    std::shared_ptr<report::CompactRows> postings;   // account by account, then month, date, key
    double totDebet = 0, totCredit = 0;           // unrounded
    QDate vanDatum, totDatum;                     // first and last day of the period

    int postingCount() const;
    db::Value value(int posting, Column c) const;
    QString text(int posting, Column c) const { return value(posting, c).toString(); }
    double amount(int posting, Column c) const { return value(posting, c).toDouble(); }
    QDate datum(int posting) const { return value(posting, Datum).toDate(); }
    // The account of a posting, by its place.
    int accountOf(int posting) const;
};

// The filter of a request: the period's days, the padded range (written back) and the journals.
PostingFilter ledgerFilter(db::Connection& c, LedgerRequest& r, int lengteRekeningnr);
// The ledger of the request in the engine's order, each posting kept as it comes (what the tree
// shows) and added to its account's sums; past `keepBytes` of postings the rest wait in a file.
LedgerData loadLedger(db::Connection& c, LedgerRequest& r, int lengteRekeningnr, qint64 keepBytes = kLedgerKeepBytes);
// The printed ledger's rows for the filter in the printout's order: the printed columns (with
// the cost centre's code when `kostenplaats`), kept as the tree keeps its postings.
std::shared_ptr<const report::Rows> ledgerPrintRows(db::Connection& c, const PostingFilter& f, bool kostenplaats,
                                                    qint64 keepBytes = kLedgerKeepBytes);

// The amount of the filter prompt; nullopt for a text that is no number.
std::optional<double> readFilterAmount(const QString& text);

} // namespace reports
