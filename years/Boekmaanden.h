#pragma once
// Blocking booking months: a month and every month before it, across all years.
#include "platform/db/Connection.h"

#include <QDate>

namespace years {

// Sets Afgesloten on every Boekmaanden row on or before `maand`; returns how many rows.
int BlokkeerTotEnMet(db::Connection& c, const QDate& maand);

} // namespace years
