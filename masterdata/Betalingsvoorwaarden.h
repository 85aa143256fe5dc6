#pragma once
// The payment terms.
#include "platform/db/Connection.h"

#include <QString>

namespace masterdata {

QString BetalingsvoorwaardenListSql();
// Customers, suppliers and the parameters row that name the payment term.
qint64 BetalingsvoorwaardenInGebruik(db::Connection& c, const db::Value& betalingsvoorwaardenID);

} // namespace masterdata
