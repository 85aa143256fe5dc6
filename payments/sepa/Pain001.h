#pragma once
// The SEPA credit-transfer message (ISO 20022 pain.001.001.09) of one order, as the separate
// generator writes it. Widget-free; refusals are sepa::Refused with the Dutch message.
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

namespace sepa {

// The message of the order; `now` stamps it (and stands for the day of a line without
// execution date). Refused: no line to pay, an IBAN, BIC or amount that step 3 refuses, an
// ordering account that is missing or wrong.
QByteArray BuildPain001(db::Connection& c, qint64 orderId, const QDateTime& now);

// Writes the order's message as "CreditTransfer" + trimmed Info + ".xml" into `folder`:
// aside first, renamed when complete. Returns the file's path.
QString WritePain001(db::Connection& c, qint64 orderId, const QString& folder, const QDateTime& now);

} // namespace sepa
