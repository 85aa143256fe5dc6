#pragma once
// The Belgian postcodes and towns.
#include "platform/db/Connection.h"

#include <QString>

namespace masterdata {

// The list in postcode order (1) or in town order (any other value).
QString GemeentenListSql(int order);
// Customers, suppliers and delivery addresses that name the town.
qint64 GemeentenInGebruik(db::Connection& c, const db::Value& gemeentenID);

// The town line of an address: a Belgian one (country "B") from its municipality, postcode,
// two blanks and the town; any other country keeps the free town text as typed.
QString Woonplaats(const QString& landCode, const QString& postnr, const QString& gemeente,
                   const QString& vrijeWoonplaats);

} // namespace masterdata
