#pragma once
// What the customer and supplier registers share: the list query and its conditions, the
// number counter, the save with its checks, the field rules, the code lookups, the account
// tab and the pick copy. The windows in parties/customers and parties/suppliers only wire
// these; every function takes the caller's connection and throws db::Error.
#include "masterdata/Rekeningen.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/RuleLock.h"
#include "platform/db/Value.h"
#include "platform/report/Report.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace parties {

using masterdata::ListCondition;

enum class Kind { Klant, Leverancier };

// The names that differ between the two registers.
struct Register {
    Kind kind;
    QString table;                          // "Klanten"
    QString key;                            // "KlantenID"
    QString counter;                        // "KlantenRefnr" of ParametersBoekhouding
    QString groups;                         // "KlantenGroepen" (+ "1" / "2")
    QString documents;                      // "VerkoopboekMaster"
    QString payments;                       // "sp_KlantenRekening_Credit"
    QString word;                           // "klant"
};
const Register& reg(Kind k);

// ---- List ------------------------------------------------------------------------------
// Sort orders: 1 by number, 2 by name, 4 by info (customers only).
constexpr int kSortNr = 1, kSortNaam = 2, kSortInfo = 4;

// The select list and joins of the list, without WHERE and ORDER BY.
QString listSelect(Kind k);
// The range of a start text: names (order 2) or infos (order 4, customers) beginning with it.
ListCondition startRange(Kind k, int sort, const QString& start);
// The list statement: range and filter joined by AND, then the order. It reads the columns of
// the grid, its positioning and search (Naam, Refnr, StrippedNaam, the key, Info); the rest of
// a party is read by its key when it is shown (readParty).
QString listSql(Kind k, int sort, const ListCondition& where);
// One party with every column of listSelect, disconnected; no row when it is gone.
db::Recordset readParty(db::Connection& c, Kind k, qint64 key);

struct LoadedList {
    db::Recordset rs;                       // disconnected, positioned
    bool filterDropped = false;             // the filter found nothing: the whole list instead
};
// Reads the list as the windows reload it: with range and filter; when that is empty, without
// the filter ("Niet gevonden" is the caller's) or without the range, positioned on the start.
LoadedList loadList(db::Connection& c, Kind k, int sort, const QString& start, const ListCondition& filter);
// Positions `rs` on the start text for the order (2: first stripped name at or after it; 4: first
// info containing it, else at or after it); the last row when none.
void positionOnStart(db::Recordset& rs, int sort, const QString& start);

// Query by example: the condition of a field typed into during filter entry; nullopt when the
// field gives none. `refused` is set for a number field that holds no whole number.
std::optional<ListCondition> filterCondition(Kind k, const QString& control, const QString& text, bool* refused = nullptr);

// The search menu: the record-set criterion for the answer in the order (nullopt: a number
// order with an answer that is no whole number).
std::optional<QString> searchCriterion(int sort, const QString& answer);

// ---- Counter ---------------------------------------------------------------------------
// Hands out the counter's number and raises it, in one statement.
qint32 takeNumber(db::Connection& c, Kind k);
// Lowers the counter only while it still equals `number` + 1; true when it did.
bool giveBack(db::Connection& c, Kind k, const QString& numberText);
qint32 readCounter(db::Connection& c, Kind k);
void setCounter(db::Connection& c, Kind k, qint32 value);

// ---- Save ------------------------------------------------------------------------------
// The record as the window holds it: column -> text as shown (hidden key labels by their
// id column, "" for none). Missing columns count as "".
using Fields = QMap<QString, QString>;

// The empty masks of the masked boxes.
extern const QString kEmptyVatMask;         // "____-___-___"
extern const QString kEmptyBankMask;        // "___-_______-__"

// The checks of a save in order, every one run; each message is shown titled "Opslaan".
// `key` is the party being saved (0 for a new one): a number another party holds is refused.
QStringList saveMessages(db::Connection& c, Kind k, const Fields& f, qint64 key);

// Writes the party (a new row when key is 0) in one transaction and returns its key.
// A language is kept; 1 only where none is stored. A number another party holds by then
// (another workstation saved it meanwhile) is refused with db::Refused.
qint64 save(db::Connection& c, Kind k, const Fields& f, qint64 key);
// Documents, payments, letters and the like that still name the party; a customer's invoicing
// row that names no code is none (it goes with the customer).
bool inUse(db::Connection& c, Kind k, qint64 key);
// Deletes the party unless inUse, judged in the delete's own transaction; false when in use.
bool remove(db::Connection& c, Kind k, qint64 key);
// The question before remove: "Klant 501 (Jansens) wordt verwijderd." and "Doorgaan
// (Uitvoeren)". Nothing else goes with it: a party anything still names is refused before.
QString deleteQuestion(Kind k, const QString& refnr, const QString& naam);

// ---- Field rules -----------------------------------------------------------------------
// The input mask a box carries while it has the focus ("" none).
QString vatMask(const QString& isoCode);    // "####-###-###" for "BE"
QString bankMask(const QString& landCode);  // "###-#######-##" for "B"
// What a masked box stores: "" for its untouched mask.
QString storedText(const QString& shown, const QString& emptyMask);
// IBAN and BIC derived from a Belgian bank number: only for country "B", a number holding a
// digit and both fields empty. nullopt when nothing is derived.
struct IbanBic { QString iban, bic; };
std::optional<IbanBic> deriveIbanBic(const QString& landCode, const QString& banknr, const QString& iban,
                                     const QString& bic, const QString& intrastatCode);

// ---- Lookups ---------------------------------------------------------------------------
// A code field: the key of the first row whose code equals `code` exactly, walked in the
// order the database returns them; nullopt when none. VAT codes and systems follow
// core/VatCodes instead (case and trailing blanks ignored; blanks name the system without code).
enum class CodeTable { Betalingsvoorwaarde, BTWcodeVerkoop, BTWcodeInkoop, BTWsysteem, Groep1, Groep2 };
std::optional<qint64> lookupCode(db::Connection& c, Kind k, CodeTable t, const QString& code);
// The account number completed to the dossier's length with "0" (or cut).
QString padAccount(const QString& text, int length);
std::optional<qint64> lookupAccount(db::Connection& c, const QString& padded);
struct Country { qint64 id = 0; QString landCode, isoCode; };
// The country of a land code, or of another code that names one country only ("DE", "EL"):
// its own land code comes back to stand in the field.
std::optional<Country> lookupCountry(db::Connection& c, const QString& landCode);
bool isoCodeKnown(db::Connection& c, const QString& isoCode);
// The dossier's own country code (LandCode of the ISO code of Dossier row 1); nullopt when none.
std::optional<QString> dossierCountry(db::Connection& c);
// The Refnr of the first party with exactly this VAT number; nullopt when none.
std::optional<qint32> partyWithVatNumber(db::Connection& c, Kind k, const QString& btwnr);

// ---- Account tab -----------------------------------------------------------------------
struct Account {
    double debet = 0, credit = 0, saldo = 0;  // rounded to the currency decimals
    db::Recordset documents;                  // child set "Betalingen" of each document's payments
};
// The party's documents (open only: Openstaand true) with their payments, newest month first.
Account readAccount(db::Connection& c, Kind k, qint64 key, bool openOnly);

// ---- Printouts -------------------------------------------------------------------------
// The statement of one party from the account tab's query: one row per payment of each
// document (a document without payments: one row), as crRekeningenPartij reads it.
report::Table statementTable(const Account& a, const QString& naam, qint32 refnr);
// Its title: "Klanten - Openstaande rekeningen", "Leveranciers - Rekeningen", ...
QString statementTitle(Kind k, bool openOnly);
// The full list of one party, as crVolledigeLijst reads it.
report::Table fullListTable(Kind k, const db::Recordset& current);
// The barcode label of one party, as crKlantenBarcodes and crLeveranciersBarcodes read it: the
// barcode is Code 128 of the number; none without a number.
report::Table barcodeTable(const db::Recordset& current);
// The town line: for "B" postcode, two blanks and town; else the free town text.
QString townLine(const QString& landCode, const QString& postnr, const QString& gemeente, const QString& woonplaats);
// The address label n (1..16) of a sheet of 16: the empty lines above and the five lines, each
// with its indent.
struct Label { int emptyLinesAbove = 0; QStringList lines; };
Label addressLabel(int n, const db::Recordset& current);
// The typed label number, 1 to 16; nullopt otherwise.
std::optional<int> labelNumber(const QString& text);

// ---- Number-plate text blocks ----------------------------------------------------------
QStringList plates(const QString& info);
// The standard text upper-cased, the chassis number behind its marker (none without one).
QString chassisText(const QString& standard, const QString& chassisnr);
// The standard block "CAR" and its base-language text; nullopt when the block is missing.
struct StandardBlock { qint64 id = 0; QString text; };
std::optional<StandardBlock> standardBlock(db::Connection& c);
bool blockExists(db::Connection& c, const QString& code);
// A block and its base-language text, in one transaction; nullopt (nothing written) when a
// block of that code exists by then.
std::optional<qint64> createBlock(db::Connection& c, const QString& code, const QString& text);

} // namespace parties
