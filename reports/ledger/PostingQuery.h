#pragma once
// The posting rules of the general ledger as one query builder: every journal row that posts
// to an account, as eleven UNION ALL branches (the kinds below), in the text of either engine.
// The same branches give the per-account sums of the balance reports and the per-posting rows
// of the ledger, so that both always agree. Every value (months, account range, journal keys,
// amount, cost centre) is a bound parameter.
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <optional>

namespace db { class Dialect; class Connection; }

namespace reports {

// The eleven kinds, numbered as the posting rules are.
enum class PostingKind {
    SalesDocument = 1, SalesLine, PurchaseDocument, PurchaseLine, BankSettlesSale, BankSettlesPurchase,
    BankOnAccount, BankOperation, MiscOnAccount, MiscSettlesSale, MiscSettlesPurchase
};

struct PostingFilter {
    QDate vanMaand;                     // first day of the first booking month
    QDate totMaand;                     // a day of the last booking month (first or last day)
    QString vanRekeningnr, totRekeningnr;   // padded to the account length
    qint64 dagboekDOSK = 0, dagboekDOSL = 0;
    bool nultotalen = false;            // sums only: every account of the range, also without postings
    qint64 kostenplaatsenID = 0;        // 0: every cost centre (with one, bank operations drop out)
    bool metKostenplaats = false;       // only rows that carry a cost centre (bank operations drop out)
    bool openstaand = false;            // only open general-account lines of bank and misc entries
    bool filterBedrag = false;          // only rows whose stored amount equals `bedrag`
    double bedrag = 0;
    QVector<PostingKind> onlyKinds;     // empty: every kind
    // The file engine reaches the postings from the range's accounts through the lines'
    // account indexes instead of reading every line: for a range of few accounts.
    bool byAccount = false;
    // The keys of the booking months from vanMaand to totMaand, once looked up
    // (lookUpPeriodMonths): the server's sums read the period's lines by them.
    std::optional<QVector<qint64>> maanden;
};

struct SqlText {
    QString sql;
    db::Params params;
};

// Per account and branch (on the server one row per account, the bank and the miscellaneous
// lines of an unfiltered period read once each): RekeningenID, Rekeningnr, RekeningenOmschrijving, Debet, Credit, Klasse,
// RekeningKlassenOmschrijving, Groep, RekeningGroepenOmschrijving, Subgroep,
// RekeningSubgroepenOmschrijving; ordered by Rekeningnr.
SqlText accountSumsQuery(const db::Dialect& d, const PostingFilter& f);

// Every account from `vanRekeningnr` to `totRekeningnr` with its class, group and subgroup:
// RekeningenID, Rekeningnr, Omschrijving, Klasse, RekeningKlassen.Omschrijving, Groep,
// RekeningGroepen.Omschrijving, Subgroep, RekeningSubgroepen.Omschrijving; ordered by Rekeningnr.
SqlText accountsOfRange(const QString& vanRekeningnr, const QString& totRekeningnr);

// One account's sums over the filter's postings.
struct AccountSums {
    qint64 rekeningenID = 0;
    QString rekeningnr, omschrijving;
    QString klasse, klasseOmschrijving, groep, groepOmschrijving, subgroep, subgroepOmschrijving;
    double debet = 0, credit = 0;
};

// accountSumsQuery's figures added up per account, ordered by Rekeningnr: every account of the
// range with postings, with `nultotalen` every account of the range. The file engine reads each
// table of journal rows once, a row counting under every kind it posts under (AccountSums.cpp).
// Throws db::Error.
QVector<AccountSums> accountSums(db::Connection& c, const PostingFilter& f);

// Per account, booking month and branch, without the class columns: Rekeningnr, Boekmaand, Saldo
// (credit minus debit); ordered by Boekmaand, Rekeningnr. For the analyses that total months.
SqlText accountMonthSaldoQuery(const db::Dialect& d, const PostingFilter& f);

enum class PostingColumns {
    Every,                  // as below
    Shown,                  // Rekeningnr, Naam, Refnr, Boekmaand, Datum, Factuurnr, Debet, Credit, Info, ID
    ShownAndCostCentre,     // those and KostenplaatsCode
};

// One row per posting: Rekeningnr, Omschrijving, Naam, Refnr, Boekmaand, Datum, Factuurnr, Debet,
// Credit, Info, ID, Soort (the kind's number), Klasse ... RekeningSubgroepenOmschrijving and
// KostenplaatsCode; ordered by Rekeningnr, Boekmaand, Datum (none first), ID unless `ordered` is false (for a
// reader that sorts them itself). The shorter column sets leave the account's own columns to a
// read of the accounts.
SqlText postingRowsQuery(const db::Dialect& d, const PostingFilter& f, PostingColumns columns = PostingColumns::Every,
                         bool ordered = true);

// `text` without trailing blanks, padded on the right with `fill` to `length` or cut to it.
QString padAccount(const QString& text, int length, QChar fill);

// The keys of the booking months of f's period into f.maanden.
void lookUpPeriodMonths(db::Connection& c, PostingFilter& f);

// DagboekenID of the journals "DOSK" and "DOSL", whose documents the ledger leaves out.
// Throws db::Error when either is missing.
void lookUpOpeningJournals(db::Connection& c, PostingFilter& f);

} // namespace reports
