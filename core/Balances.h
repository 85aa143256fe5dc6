#pragma once
// Running balances of the statements of a bank or cash journal in the current year.
#include "platform/db/Connection.h"

#include <QtGlobal>

namespace core {

// Rewrites Vorige_datum, Vorig_saldo and Dagsaldo of the journal's statements of year
// g.gintBoekjaar (ordered by Datum, FinancieelMasterID) from statement lngFinancieelMasterID
// on (0: from the second), each from its predecessor plus its operations, rounded half to
// even to g.gintDecimalen. Works on the caller's connection.
// Failure: inside a transaction on cnn it throws db::Error (the caller rolls back and
// reports); without one it shows the message titled "HerrekenSaldi" and returns false.
// A start id outside the journal or year writes nothing and returns true.
bool HerrekenSaldi(qint32 lngFinancieelMasterID, db::Connection& cnn, qint32 lngDagboekenID);

} // namespace core
