#pragma once
// The two customer group tables, KlantenGroepen1 and KlantenGroepen2.
#include "platform/db/Connection.h"

#include <QString>

namespace masterdata {

// n is 1 or 2.
QString KlantenGroepenListSql(int n);
// Customers that carry the group.
qint64 KlantenGroepenInGebruik(db::Connection& c, int n, const db::Value& groepID);

} // namespace masterdata
