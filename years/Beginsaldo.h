#pragma once
// The opening balance of a bank or cash journal: statement 0 of the current year, dated on
// the first day of the year's first month, whose day and previous balance are that amount.
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <optional>

namespace years {

// The typed amount (core::ReadAmount); an empty field is 0. nullopt when the text is no number.
std::optional<double> LeesBedrag(const QString& tekst);

// Writes the opening balance. `financieelMasterID` 0: a new statement 0 of the journal in
// the month; otherwise that statement's Dagsaldo and Vorig_saldo change. Returns true when
// an existing statement changed (the caller then recomputes the later statements). The amount
// is stored rounded half to even to gintDecimalen.
bool SchrijfBeginsaldo(db::Connection& c, qint32 financieelMasterID, qint32 dagboekenID,
                       qint32 boekmaandenID, const QDate& datum, double bedrag);

} // namespace years
