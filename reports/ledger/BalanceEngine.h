#pragma once
// The balance engine: for a period of booking months and a range of accounts, the debit, credit
// and balance of every account over all journals, and on request those of the comparable period
// of equal length just before it. Widget-free: the trial-balance window, its printout, the
// opening balance of a new year and the export all run it. Throws db::Error; shows nothing.
//
//   reports::BalanceEngine e;
//   e.mstrVanMaand = "01-2024"; e.mstrTotMaand = "12-2024";
//   e.mstrVanRekeningnr = "1"; e.mstrTotRekeningnr = "9";
//   e.Initialiseer(c); e.InlezenRekeningen(c);   // e.RsTmp, e.totDebet, e.totCredit
#include "platform/db/Recordset.h"
#include "reports/ledger/PostingQuery.h"

#include <QDate>
#include <QString>

namespace reports {

class BalanceEngine {
public:
    BalanceEngine();

    // Inputs
    QString mstrVanMaand, mstrTotMaand;             // month texts
    QString mstrVanRekeningnr, mstrTotRekeningnr;   // leading digits; Initialiseer pads them in place
    bool mblnNultotalen = false;
    bool mblnJaar_1 = false;                        // Initialiseer clears it when there is no comparable period
    bool mblnSaldiBalans = false;                   // passed on to the printout only
    int lengteRekeningnr;                           // from the program state
    int decimalen;

    // Outputs
    SqlText mstrRecordsetSource;                    // the period's query
    SqlText mstrRecordsetSource1;                   // the comparable period's query (with mblnJaar_1)
    PostingFilter filter, filter1;                  // the postings of either query, which the sums read
    db::Recordset RsTmp;                            // Rekeningnr (number), Omschrijving, Debet, Credit, Saldo,
                                                    // Debet1, Credit1, Saldo1, RekeningenID
    double totDebet = 0, totCredit = 0;             // unrounded sums of the listed accounts
    bool geenVergelijkbarePeriode = false;          // the comparison was asked for and none exists
    QDate vanMaand, totMaand;                       // the period (first days of its months)
    QDate vanMaand1, totMaand1;                     // the comparable period, when one was found

    // The period's dates and query texts; with mblnJaar_1 the comparable period's too.
    void Initialiseer(db::Connection& c);
    // Sums the texts' postings (accountSums: the same figures, each table read once) and builds
    // RsTmp and the totals.
    void InlezenRekeningen(db::Connection& c);

    // The accounts' sums of the period and, with mblnJaar_1 and postings in the period, of the
    // comparable period. Throws db::Error before Initialiseer.
    struct Sums {
        QVector<AccountSums> period, previous;
    };
    Sums sums(db::Connection& c) const;

    static QVector<db::FieldDef> fields();
    static const QString kNoComparablePeriod;       // the message the windows show

private:
    SqlText buildSource(db::Connection& c, const QDate& from, const QDate& to, PostingFilter& f);
};

// The comparable period of a period from `first` to `last` (first days) among the booking months
// `months` (ascending, of all years): as many months as the period counts, ending with the latest
// booking month before `first`; shorter when fewer precede. False when none precedes.
bool comparablePeriod(const QVector<QDate>& months, const QDate& first, const QDate& last, QDate& first1, QDate& last1);

} // namespace reports
