#pragma once
// SEPA credit-transfer orders: the order header (CTGroupHeader) and its payment lines
// (CTPaymentInstructionInformation), built in steps. Widget-free: every function takes the
// caller's connection or opens a posting session, throws db::Error and shows no box; the
// windows show the messages these return.
#include "platform/db/Value.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>
#include <QStringList>

namespace db {
class Connection;
class Dialect;
}

namespace sepa {

// Named steps of the writes (fault tests arm them).
namespace steps {
inline constexpr const char* Header = "CTGroupHeader";
inline constexpr const char* Lines = "CTPaymentInstructionInformation";
inline constexpr const char* ZeroLines = "ZeroLines";
inline constexpr const char* Status = "StatusOverschrijving";
}

// ---- Step 1 and the picker ----------------------------------------------------------------

// Steps 1 and 3 take the ordering company's address from the letterhead of the base language.
inline const QString kNoLetterhead = QStringLiteral(
    "Geen briefhoofding in de basistaal: vul ze eerst in via Hulpbestanden > Briefhoofding");

// The description without the characters no file name holds ("/", "\", ":", "*", "?", '"',
// "<", ">", "|" and control characters); the rest closes up.
QString CleanDescription(const QString& text);

// A new order with its company data from the first Dossier row and the letterhead of the base
// language; no lines, empty ordering IBAN and BIC. Returns its CTGroupHeaderId.
qint64 CreateOrder(const std::optional<QDate>& vanDatum, const std::optional<QDate>& totDatum, const QString& info);

struct OrderEntry {
    qint64 id = 0;
    QString text;                           // Info + "  " + VanDatum + " - " + TotDatum
};
QVector<OrderEntry> ListOrders(db::Connection& c);

// The question before DeleteOrder: the order as ListOrders names it, how many payments it
// holds and their total.
QString DeleteOrderQuestion(db::Connection& c, qint64 orderId);
// Step 6: the order and its lines; the documents keep their marks.
void DeleteOrder(qint64 orderId);

// ---- Step 2 -------------------------------------------------------------------------------

enum class Sort { Naam = 0, Factuurnr = 1, Vervaldag = 2 };

// The open purchase documents (outside "DWRL") due within the order's range that no order
// line holds yet, one row per document with the sum of its payments. Columns as the printed
// selection list reads them (Refnr ... Saldo, Selecteer, never null). The order's dates are
// bound parameters; `params` receives them.
QString SelectionSql(const db::Dialect& d, db::Connection& c, qint64 orderId, db::Params& params);
QString SortClause(Sort s);
// FROM and WHERE of the open purchase documents to pay (P.Betaald: the sum of the payments),
// joined outward from the documents. `in` qualifies the dossier's tables ("dossier." where the
// dossier is attached to another connection; "" on its own connection). Without `heldToo` a
// document an order line holds is left out (the SEPA orders); the domestic run lists it.
QString OpenDocumentsFrom(const db::Dialect& d, const QString& in = {}, bool heldToo = false);

struct OpenDocument {
    qint64 inkoopboekMasterID = 0;
    db::Value refnr, naam, strippedNaam, soort, boekmaand, factuurnr, datum, vervaldag, info;
    qint32 statusOverschrijving = 0;
    db::Value isoCode, btwnr, iban, bic, adres, landCode, woonplaats;
    double bedrag = 0;
    db::Value betaald;                      // null when no payment
    double saldo = 0;
    bool selecteer = false;                 // the stored pre-tick
};

bool OrderHasLines(db::Connection& c, qint64 orderId);
QVector<OpenDocument> LoadSelection(db::Connection& c, qint64 orderId, Sort sort);

// One list line in fixed columns, as of `today`; the IBAN column `ibanWidth` wide.
QString SelectionLine(const OpenDocument& doc, const QDate& today, int ibanWidth = 34);
// Header of the list.
QString SelectionHeader(int ibanWidth = 34);
// The IBAN column that shows every IBAN of the list whole (a Belgian one's 16 at the least,
// an IBAN's 34 at the most).
int IbanWidth(const QVector<OpenDocument>& docs);

// A document whose open amount is below 0 (a credit note, an invoice paid beyond its amount)
// cannot be a transfer of its own: the refusal naming it, which step 2 shows at the tick; ""
// for a document that can.
QString NegativeRefusal(const OpenDocument& doc);

// The ticked documents become the order's lines, all or none. Refused (db::Error with the
// message) when a document's open amount is below 0 (NegativeRefusal), the order has lines by
// now, another order took a document meanwhile:
// "Factuur <Factuurnr> van <Naam> zit al in een andere opdracht", or a document was deleted
// meanwhile ("Factuur <Factuurnr> van <Naam> werd intussen op een andere werkpost verwijderd;
// er werd niets opgeslagen."). Info is cut to 35.
void StoreSelection(qint64 orderId, const QVector<OpenDocument>& ticked);

// Sum of the ticked open amounts, rounded to `decimals`.
double TickedTotal(const QVector<OpenDocument>& docs, const QVector<bool>& ticks, int decimals);

// ---- Step 3 -------------------------------------------------------------------------------

struct PaymentLine {
    qint64 id = 0;
    QString naam;
    db::Value iban, bic, landIsoCode2, instructionPriority, executionDate, info, bedrag;
};

QVector<PaymentLine> LoadLines(db::Connection& c, qint64 orderId);

struct Message {
    QString text;
    bool critical = true;
    int row = -1;                           // the line it concerns; -1 for the header
    QString column;                         // the line's field to fill in, when one is named
    QString title = QStringLiteral("Overschrijvingen");
};

// Reads IBAN and BIC of every line as the grid reads a typed cell (core::ReadIban, ReadBic: no
// blanks, upper case) and upper-cases the country.
void NormaliseLines(QVector<PaymentLine>& lines);
// The checks of OK, in order, on every line; empty when the lines may be stored. The ordering
// account must be chosen and valid first.
QVector<Message> CheckLines(const QVector<PaymentLine>& lines, const QString& orderIban, const QString& orderBic);

// Where a message points: "lijn 2 (Aerts), kolom IBAN" (rows counted from 0).
QString Where(int row, const QString& naam, const QString& column);
// A cell's typed text the grid refuses, the message naming line and column; "" when it may stand.
// A blank over a value the books filled in (IBAN, BIC, country, info, amount) is
// refused, as is an amount that is no number. `line` holds the values before the edit.
QString CellRefusal(const PaymentLine& line, int row, const QString& field, const QString& typed);

// Stores the lines as edited, the company data and the ordering account in the header, and
// removes this order's lines of amount 0, in one transaction.
void StoreLines(qint64 orderId, const QVector<PaymentLine>& lines, const QString& orderIban, const QString& orderBic);

// Sum of the amounts, rounded.
double LinesTotal(const QVector<PaymentLine>& lines, int decimals);

struct Journal {
    qint64 id = 0;
    QString iban, bic, code;
    QString text() const { return iban + QStringLiteral("  ") + bic + QStringLiteral("  (") + code + QStringLiteral(")"); }
};
// Financial journals (key 9 and up) with both an IBAN and a BIC.
QVector<Journal> FinancialJournals(db::Connection& c);
std::optional<Journal> JournalById(db::Connection& c, qint64 id);

// The journal whose account is this IBAN and BIC (the bank an order was given in step 3).
std::optional<Journal> JournalOfAccount(db::Connection& c, const QString& iban, const QString& bic);

// What steps 1 to 3 say when they are done, and what comes next.
QString CreatedMessage(const QString& info);
QString SelectedMessage(const QVector<OpenDocument>& ticked, int decimals);
QString StoredMessage(const QVector<PaymentLine>& lines, int decimals);

// ---- Step 4 -------------------------------------------------------------------------------

// The final check list's record source of the order.
QString CheckListSql();

// ---- Step 5 -------------------------------------------------------------------------------

struct Handoff {
    QString refusal;                        // "" when the generator may start
    QString info;                           // the order's description
    QStringList notes;                      // what the file pays otherwise than step 3 said
    QString msgId;                          // the message it was written as before ("" first time)
    QDateTime written;                      // and when
};
// Refuses an order without ordering account, or with a line whose document is gone or paid;
// says what the file will pay otherwise (sepa::Adjustments as of `today`) and whether the order
// was written before.
Handoff PrepareHandoff(db::Connection& c, qint64 orderId, const QDate& today = QDate::currentDate());
// The step's closing message: the file and its folder, the changes, and for an order written
// before, that the file is the same message as then.
QString HandoffMessage(const Handoff& h, const QString& folder);
// The generator's arguments: "0", the order, and the dossier's sub-folder when there is one.
QStringList GeneratorArguments(qint64 orderId, const QString& dossierMap);
// "CreditTransfer" + trimmed Info + ".xml".
QString OutputFileName(const QString& info);
// Marks every document of the order (StatusOverschrijving 1), in one transaction.
void MarkOrder(qint64 orderId);

} // namespace sepa
