#pragma once
// VAT rates, codes, systems and dated rate rows: the lookups, checks, saves and deletes
// behind the VAT windows, callable without a window. One SQL text serves both engines.
#include "platform/db/Connection.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <optional>

namespace masterdata {

// A typed rate: "21", "5,5" and "5.5" are numbers; anything else (letters, "") is none.
std::optional<double> ParseBTWvoet(const QString& text);
// A rate in the regional number format ("5,5" with a decimal comma).
QString btwVoetText(double rate);

// Codes and systems are looked up by core/VatCodes.h.
// First rate equal to the number; 0 when none.
qint32 findBTWvoet(db::Connection& c, double rate);

// The check of a VAT account field: padded to `length` with "0" (or cut), then it must start
// with `prefix` ("451", "411") and exist in Rekeningen.
struct AccountCheck {
    enum Result { Empty, WrongStart, NotFound, Found } result = Empty;
    QString number;                         // the padded number (Found, NotFound)
    qint32 key = 0;                         // RekeningenID (Found)
};
AccountCheck checkVatAccount(db::Connection& c, const QString& text, const QString& prefix, int length);
// "Nummer moet beginnen met '451'"
QString wrongStartMessage(const QString& prefix);

// How many rows of `table` name `key` in `column`.
qint64 CountUses(db::Connection& c, const QString& table, const QString& column, const db::Value& key);

// Refusal of a second rate row of one code (and system) with one valid-from date.
extern const QString kDubbeleGeldigheidsdatum;
// Refusal of a delete of a row that others still name.
extern const QString kInGebruik;

// ---- Sales rate rows ------------------------------------------------------------------
struct RateRowVerkoop {
    db::Value key;                          // BTWvoetenPerCode_VerkoopID; Empty for a new row
    db::Value descriptionKey;               // BTWOmschrijvingen_VerkoopID of language 1; Empty for a new row
    db::Value codeID;                       // BTWcodes_VerkoopID
    db::Value voetID;                       // BTWvoetenID
    QDate geldigheidsdatum;
    QString roosterFactuur;
    QString roosterCreditnota;
    db::Value rekeningenID;                 // Null: no account
    QString omschrijving;                   // base-language description
};
QString listSqlVerkoop();
// True when another row of the code has that valid-from date.
bool sameDateExistsVerkoop(db::Connection& c, const db::Value& codeID, const QDate& d, const db::Value& ownKey);
// Writes the rate row and its base-language description in one transaction; returns the
// rate row's key.
db::Value saveRateRowVerkoop(db::Connection& c, const RateRowVerkoop& row);
// Deletes the rate row with its descriptions in every language, in one transaction.
void deleteRateRowVerkoop(db::Connection& c, const db::Value& key);

// ---- Purchase rate rows ---------------------------------------------------------------
struct RateRowInkoop {
    db::Value key;                          // BTWvoetenPerCode_InkoopID; Empty for a new row
    db::Value systeemID;                    // Null: the row without a VAT system
    db::Value codeID;
    db::Value voetID;
    QString omschrijving;
    QDate geldigheidsdatum;
    QString roosterFactuur;
    QString roosterCreditnota;
    db::Value rekeningenID_Verschuldigde_BTW;
    db::Value rekeningenID_Aftrekbare_BTW;
};
QString listSqlInkoop();
// Same code, same system (both without one counts as the same) and same date.
bool sameDateExistsInkoop(db::Connection& c, const db::Value& systeemID, const db::Value& codeID,
                          const QDate& d, const db::Value& ownKey);
db::Value saveRateRowInkoop(db::Connection& c, const RateRowInkoop& row);
void deleteRateRowInkoop(db::Connection& c, const db::Value& key);

// ---- Descriptions per language -------------------------------------------------------
// Adds, for every rate row with a base-language description, the missing description row
// of the language (empty text); returns how many were added.
int ensureDescriptions(db::Connection& c, qint32 talenID);
// The list of rate rows with the base-language and the language's description
// (one parameter: the TalenID).
QString listSqlVertalingen();
// Rewrites one description's text in one transaction.
void saveDescription(db::Connection& c, const db::Value& descriptionKey, const QString& text);

} // namespace masterdata
