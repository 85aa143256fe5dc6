#pragma once
// The purchase VAT computation (ClassInkoopboek.Bereken) and the two computations of the
// journal window built on it: the counter-bookings of an invoice total (F2) and the VAT lines
// of entered net lines ("BTW berekenen (Alt-F2)"). They work on the window's lines in memory
// and read the dossier on the caller's connection; nothing is written. Messages come back in
// the order the window shows them.
#include "journals/purchase/Document.h"
#include "journals/sales/Posting.h"
#include "platform/db/Error.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace db {
class Connection;
}

namespace purchase {

// The dossier defaults the computations fall back on (the parameters row).
struct VatDefaults {
    int decimals = 2;
    int lengteRekeningnr = 6;
    QString rekeningnr_Inkoop;              // default purchase account, "" when none
    std::optional<qint32> btwsysteemID;     // default purchase VAT system
    QString btwsysteemCode;
    std::optional<qint32> btwcodesID;       // default purchase VAT code
    QString btwcode;

    static VatDefaults fromProgramState();
};

// The document's VAT system and code in its header (the supplier's, or typed there).
struct KopBtw {
    std::optional<qint32> btwsysteemID;
    QString btwsysteemCode;
    std::optional<qint32> btwcodesID;
    QString btwcode;
};

struct BerekenInvoer {
    bool exclusief = false;                 // the amount is net (true) or includes VAT
    double bedrag = 0;
    QString rekeningnr;                     // the net line's account, as stored
    QDate datum;                            // the document date (invalid: no rate row is valid)
    qint32 btwvoetenPerCodeID = 0;          // the caller's rate row, 0 when none
    // The document's VAT system: without the caller's row, the account's or the dossier's code
    // is looked up under it, never outside it (a supplier's system with no code of its own).
    std::optional<qint32> btwsysteemID;
};

struct BerekenUit {
    QVector<sales::Melding> meldingen;
    int appended = 0;                       // lines added at the end
    int netIndex = -1;                      // the net line among them (index in the set)
    bool failed = false;                    // an unexpected error ("ClassInkoopboek.Bereken")
};

// Splits the amount into the VAT-due, deductible VAT, net, private-use and non-deductible
// lines and appends them to `lijnen`. The net of an amount with VAT uses the exact divisor;
// the one-cent rule puts a rounding difference of one step of the decimals on the
// deductible-VAT line of this call, and only for an amount that included VAT.
BerekenUit Bereken(db::Connection& c, QVector<InkoopLijn>& lijnen, const BerekenInvoer& in, const VatDefaults& d);

// An account of a typed number as the window's account check reads it (padded with "0" to
// the account length): refused collective and financial accounts, "Niet gedefinieerd", and
// the advice on alert accounts come back as messages.
struct Rekening {
    qint32 id = 0;
    QString rekeningnr;
    QString omschrijving;
    std::optional<qint32> btwsysteemID;
    QString btwsysteemCode;
    std::optional<qint32> btwcodesID;
    QString btwcode;
    std::optional<double> percentAftrekbaar;
    bool alert = false;
};
std::optional<Rekening> ValidateAccount(db::Connection& c, const QString& rekeningnr, int lengte, QVector<sales::Melding>& meldingen);

// The VAT a new line on account `a` takes, in the grid and on F2's prepared lines: the
// header's code, else the account's, else the dossier's, with the rate row valid on `datum`
// ("BTWcode: foutieve invoer" and no row when none is). A header's system holds for the code
// found wherever it comes from, as in Bereken: a supplier with only a system never gets
// domestic VAT.
struct LijnBtw {
    std::optional<qint32> btwvoetenPerCodeID;   // none: the line gets no VAT
    std::optional<qint32> btwsysteemID;
    QString btwsysteemCode;
    std::optional<qint32> btwcodesID;
    QString btwcode;
    // Onto the line when a row was found; without one the line keeps what it has.
    void applyTo(InkoopLijn& l) const;
};
LijnBtw NewLineVat(db::Connection& c, const KopBtw& kop, const Rekening& a, const QDate& datum, const VatDefaults& d,
                   QVector<sales::Melding>& meldingen);

// The F2 computation. The window has asked whether existing lines may be overwritten and
// passes the lines that stay (none after Yes).
struct TotaalInvoer : KopBtw {
    QString bedrag;                         // the total as typed
    QString leveranciersID;                 // "" when no supplier
    QString rekeningnr;                     // the header's account
    QDate datum;
    std::optional<qint32> rekeningenID[4];  // the supplier's accounts 2 to 5
};

enum class Focus { None, Bedrag, Naam };

struct TotaalUit {
    QVector<InkoopLijn> lijnen;
    QVector<sales::Melding> meldingen;
    Focus focus = Focus::None;
    // A further account gone since the supplier was read stops the run there: the lines made
    // from the total stay, and the window reports the failure.
    std::optional<db::Error> fout;
};

TotaalUit ComputeCounterBookings(db::Connection& c, const QVector<InkoopLijn>& lijnen, const TotaalInvoer& in, const VatDefaults& d);

// The VAT button: every entered net line recomputed as a net amount with its VAT lines; the
// VAT lines (411, 451) and lines without an account number go. A recomputed net line keeps
// the key, remark, cost centre, quantity and unit it was entered with; a line the computation
// makes nothing of stays as entered. `changed` false: nothing to do (the difference stays).
// The header's system applies to a line without a rate row as F2 applies it. An unexpected
// error leaves the lines as they were.
struct BtwUit {
    QVector<InkoopLijn> lijnen;
    QVector<sales::Melding> meldingen;
    bool changed = false;
};

BtwUit ComputeVatLines(db::Connection& c, const QVector<InkoopLijn>& lijnen, const QDate& datum, const KopBtw& kop,
                       const VatDefaults& d);

// The total minus the lines (a line without an amount counts nothing), rounded; nullopt when
// the total is not a number.
std::optional<double> Verschil(const QString& bedrag, const QVector<InkoopLijn>& lijnen, int decimals);

} // namespace purchase
