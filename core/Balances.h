#pragma once
// Running balances of the statements of a bank or cash journal in one year.
#include "platform/db/Connection.h"

#include <QtGlobal>

namespace core {

// Rewrites Vorige_datum, Vorig_saldo and Dagsaldo of the journal's statements whose booking
// month lies in year number `boekjaar` (ordered by Datum, FinancieelMasterID) from statement
// `startID` on (0: from the second), each from its predecessor plus its operations, rounded
// half to even to `decimals`. On the caller's connection and in its transaction; throws
// db::Error (the first statement of the year as start: no predecessor, 3021). A start id
// outside the journal or year, or boekjaar 0, writes nothing.
void HerrekenSaldi(db::Connection& cnn, qint32 startID, qint32 dagboekenID, int boekjaar, int decimals);

// The same for the current year g.gintBoekjaar at g.gintDecimalen. Failure: inside a
// transaction on cnn it throws db::Error (the caller rolls back and reports); without one it
// shows the message titled "HerrekenSaldi" and returns false.
bool HerrekenSaldi(qint32 lngFinancieelMasterID, db::Connection& cnn, qint32 lngDagboekenID);

} // namespace core
