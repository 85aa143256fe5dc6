#pragma once
// The article units.
#include "platform/db/Connection.h"

#include <QString>

namespace masterdata {

QString ArtikelsEenhedenListSql();
// Articles and sales and purchase lines that carry the unit.
qint64 ArtikelsEenhedenInGebruik(db::Connection& c, const db::Value& artikelsEenhedenID);

} // namespace masterdata
