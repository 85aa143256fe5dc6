#pragma once
// The general ledger of a period and a range of accounts: every account of the range with its
// postings (the posting rules of PostingQuery) and totals. Widget-free; throws db::Error.
#include "platform/db/Value.h"
#include "reports/ledger/PostingQuery.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <limits>
#include <memory>
#include <optional>

namespace report { class Rows; }

namespace reports {

struct LedgerRequest {
    QString mstrVanMaand, mstrTotMaand;           // month texts
    QString mstrVanRekeningnr, mstrTotRekeningnr; // as typed; padded by the load
    qint64 mlngKostenplaatsenID = 0;
    bool mblnOpenstaand = false;
    bool filterBedrag = false;
    double bedrag = 0;
};

// One posting as the tree shows it, 40 bytes: its party and texts are kept once in LedgerData.
// A posting row carries an amount on one side only.
struct LedgerPosting {
    double bedrag = 0;                            // on the side `opCredit` tells
    qint64 id = 0;                                // its row's key, the last of the ledger's order
    quint32 text = 0;                             // its Factuurnr, then its Info, in LedgerData::texts
    qint32 datum = kNoDay;                        // Julian day
    qint32 party = 0;                             // in LedgerData::parties
    qint32 account = 0;                           // in LedgerData::accounts
    qint16 maand = 0;                             // booking month: (year - 1900) * 12 + month - 1
    quint16 factuurnrLength = 0, infoLength = 0;  // in bytes
    bool opCredit = false;
    static constexpr qint32 kNoDay = std::numeric_limits<qint32>::min();

    double debet() const { return opCredit ? 0 : bedrag; }
    double credit() const { return opCredit ? bedrag : 0; }
};

struct LedgerParty {
    QString naam, refnr;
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
    QVector<LedgerParty> parties;                 // each name and reference once; the first is none
    QByteArray texts;                             // UTF-8
    double totDebet = 0, totCredit = 0;           // unrounded
    QDate vanDatum, totDatum;                     // first and last day of the period

    const QString& naam(const LedgerPosting& p) const { return parties[p.party].naam; }
    const QString& refnr(const LedgerPosting& p) const { return parties[p.party].refnr; }
    QString factuurnr(const LedgerPosting& p) const { return QString::fromUtf8(texts.constData() + p.text, p.factuurnrLength); }
    QString info(const LedgerPosting& p) const
    {
        return QString::fromUtf8(texts.constData() + p.text + p.factuurnrLength, p.infoLength);
    }
    QDate datum(const LedgerPosting& p) const { return p.datum == LedgerPosting::kNoDay ? QDate() : QDate::fromJulianDay(p.datum); }
};

// The filter of a request: the period's days, the padded range (written back) and the journals.
PostingFilter ledgerFilter(db::Connection& c, LedgerRequest& r, int lengteRekeningnr);
// The ledger of the request, read row by row: per posting only what the tree shows.
LedgerData loadLedger(db::Connection& c, LedgerRequest& r, int lengteRekeningnr);
// The printed ledger's rows for the filter in the printout's order: the printed columns (with
// the cost centre's code when `kostenplaats`), kept as the tree keeps its postings.
std::shared_ptr<const report::Rows> ledgerPrintRows(db::Connection& c, const PostingFilter& f, bool kostenplaats);

// The amount of the filter prompt; nullopt for a text that is no number.
std::optional<double> readFilterAmount(const QString& text);

} // namespace reports
