#pragma once
// The countries: what the country window asks of the database besides its list.
#include "platform/db/Connection.h"

#include <QString>

namespace masterdata {

QString LandenListSql();
// Customers, suppliers and delivery addresses that name the country.
qint64 LandenInGebruik(db::Connection& c, const db::Value& landenID);

// Refusal of deleting a country that carries a VAT country code.
extern const QString kLandMetISOcode;

} // namespace masterdata
