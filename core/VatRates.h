#pragma once
// The dated VAT rate row of a code valid on a date (latest Geldigheidsdatum on or before it).
#include "platform/db/Value.h"

#include <QDate>
#include <QtGlobal>
#include <optional>

namespace db {
class Connection;
}

namespace core {

struct VatRateRow {
    qint32 id = 0;                          // BTWvoetenPerCode_VerkoopID / _InkoopID
    double rate = 0;                        // BTWvoet, in percent
};

// On the caller's connection (a posting sees its own uncommitted rows); nullopt when no row
// is valid on the date; throws db::Error.
std::optional<VatRateRow> GetBTWvoet_Verkoop(db::Connection& cnn, const QDate& datum, qint32 btwcodes_VerkoopID);
// systeemID: a BTWsysteem_InkoopID, or nullopt for the rows without a VAT system (on the
// server also those whose system is 0).
std::optional<VatRateRow> GetBTWvoet_Inkoop(db::Connection& cnn, const QDate& datum, std::optional<qint32> systeemID,
                                            qint32 btwcodes_InkoopID);

// The same on a connection of their own to gstrConnection, for windows outside a posting.
// datum: a date, or a date text in gstrDatumFormaat; codeID: a BTWcodes_VerkoopID (number or
// its text). True when a row was found: then lngBTWvoetenPerCode_VerkoopID and dblBTWvoet are
// set. Any failure (bad date, empty key, database) gives false silently.
bool GetBTWvoet_Verkoop(const db::Value& datum, const db::Value& codeID,
                        qint32& lngBTWvoetenPerCode_VerkoopID, double& dblBTWvoet);

// systeemID: a BTWsysteem_InkoopID, or Null (or an empty text) for no VAT system.
bool GetBTWvoet_Inkoop(const db::Value& datum, const db::Value& systeemID, const db::Value& codeID,
                       qint32& lngBTWvoetenPerCode_InkoopID, double& dblBTWvoet);

} // namespace core
