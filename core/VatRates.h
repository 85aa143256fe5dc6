#pragma once
// The dated VAT rate row of a code valid on a date (latest Geldigheidsdatum on or before it).
#include "platform/db/Value.h"

#include <QtGlobal>

namespace core {

// datum: a date, or a date text in gstrDatumFormaat; codeID: a BTWcodes_VerkoopID (number or
// its text). True when a row was found: then lngBTWvoetenPerCodeID and dblBTWvoet are set.
// Any failure (bad date, empty key, database) gives false silently.
bool GetBTWvoet_Verkoop(const db::Value& datum, const db::Value& codeID,
                        qint32& lngBTWvoetenPerCode_VerkoopID, double& dblBTWvoet);

// systeemID: a BTWsysteem_InkoopID, or Null for the rows without a VAT system (on the
// server also those whose system is 0).
bool GetBTWvoet_Inkoop(const db::Value& datum, const db::Value& systeemID, const db::Value& codeID,
                       qint32& lngBTWvoetenPerCode_InkoopID, double& dblBTWvoet);

} // namespace core
