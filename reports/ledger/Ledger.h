#pragma once
// The general ledger of a period and a range of accounts: every account of the range with its
// postings (the posting rules of PostingQuery) and totals. Widget-free; throws db::Error.
#include "platform/db/Value.h"
#include "reports/ledger/PostingQuery.h"

#include <QString>
#include <QVector>
#include <optional>

namespace reports {

struct LedgerRequest {
    QString mstrVanMaand, mstrTotMaand;           // month texts
    QString mstrVanRekeningnr, mstrTotRekeningnr; // as typed; padded by the load
    qint64 mlngKostenplaatsenID = 0;
    bool mblnOpenstaand = false;
    bool filterBedrag = false;
    double bedrag = 0;
};

struct LedgerPosting {
    QString naam, refnr, factuurnr, info, kostenplaatsCode;
    QDate boekmaand, datum;
    double debet = 0, credit = 0;
    qint64 id = 0;
    int soort = 0;
};

struct LedgerAccount {
    QString rekeningnr, omschrijving;
    QString klasse, klasseOmschrijving, groep, groepOmschrijving, subgroep, subgroepOmschrijving;
    double debet = 0, credit = 0;                 // sums of its postings
    int first = 0, count = 0;                     // its postings in LedgerData::postings
};

struct LedgerData {
    QVector<LedgerAccount> accounts;              // every account of the range, by number
    QVector<LedgerPosting> postings;              // account by account, then month, date, key
    double totDebet = 0, totCredit = 0;           // unrounded
    QDate vanDatum, totDatum;                     // first and last day of the period
};

// The filter of a request: the period's days, the padded range (written back) and the journals.
PostingFilter ledgerFilter(db::Connection& c, LedgerRequest& r, int lengteRekeningnr);
LedgerData loadLedger(db::Connection& c, LedgerRequest& r, int lengteRekeningnr);

// The amount of the filter prompt; nullopt for a text that is no number.
std::optional<double> readFilterAmount(const QString& text);

} // namespace reports
