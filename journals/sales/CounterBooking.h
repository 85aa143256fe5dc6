#pragma once
// The counter-booking computation (F2): a document's total including VAT becomes one net line
// on the revenue account and, when VAT is due, one VAT line on the VAT account of the rate row
// valid on the document date. Writes nothing; the window asks first whether existing lines
// may be overwritten and shows the messages that come back.
#include "core/Money.h"
#include "journals/sales/Document.h"
#include "journals/sales/Posting.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace sales {

struct NetEnBTW {
    core::Money net;
    core::Money btw;
};

// net = total / ((100 + rate) / 100) rounded half to even, the divisor itself unrounded, so
// 0 decimals and rates such as 5.5 give the right VAT; btw = total - net. Rate 0: all net.
NetEnBTW SplitTotal(const core::Money& totaal, double rate);

struct Rekening {
    qint32 id = 0;
    QString rekeningnr;
    QString omschrijving;
    std::optional<qint32> btwcodesID;       // the account's default sales VAT code
    QString btwcode;
};

// The account of a typed number, padded with "0" (or cut) to `lengte`; nullopt when none.
std::optional<Rekening> LookUpAccount(db::Connection& c, const QString& rekeningnr, int lengte);

struct BerekenInvoer {
    QString bedrag;                         // the total as typed
    QString klantenID;                      // "" when no customer is chosen
    QString rekeningnr;                     // the header's account number
    QString btwcode;                        // the header's VAT code and its id
    std::optional<qint32> btwcodesID;
    QDate datum;
    // Defaults of the parameters row
    QString parameterRekeningnr;
    std::optional<qint32> parameterBtwcodesID;
    QString parameterBtwcode;
    int decimals = 2;
    int lengteRekeningnr = 6;
};

enum class Focus { None, Bedrag, Naam };

struct BerekenResultaat {
    QVector<VerkoopLijn> lijnen;            // the new line set
    QVector<Melding> meldingen;
    Focus focus = Focus::None;
    QString lijnRekeningnr;                 // the padded account used, "" when none
};

// The account check of the window (messages of its own, nullopt when refused); the default
// looks the number up without messages beyond "Niet gedefinieerd".
using AccountCheck = std::function<std::optional<Rekening>(const QString& rekeningnr)>;

// The computation on connection `c` (rate rows and accounts are read there).
BerekenResultaat ComputeCounterBookings(db::Connection& c, const BerekenInvoer& in, const AccountCheck& check = {});

} // namespace sales
