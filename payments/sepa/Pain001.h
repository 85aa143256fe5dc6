#pragma once
// The SEPA credit-transfer message (ISO 20022 pain.001.001.09) of one order, as the separate
// generator writes it. Widget-free; refusals are sepa::Refused with the Dutch message.
//
// What leaves the program keeps to the European Payments Council's rules, which no schema
// checks: names, address lines and remittance texts in the SEPA Latin set (converted before
// they are cut to 70 or 140), one message identification per order, kept with it, so that a
// file written again is the same message and a bank refuses it as a duplicate.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

namespace sepa {

// "pain.001.001.09": the version the generator writes.
QString Pain001Versie();

// A text in the SEPA Latin set: letters with accents lose them, "ß" becomes "ss", "&" "+",
// "€" "EUR"; what stays outside a-z A-Z 0-9 / - ? : ( ) . , ' + and the blank becomes a
// blank. Blanks at both ends go.
QString SepaLatin(const QString& text);
// SepaLatin, then cut to `max` characters (blanks at the end of the cut go too).
QString SepaText(const QString& text, int max);

// The largest amount of one transfer the banks take (EPC rulebook), in euro.
inline constexpr double kLargestAmount = 999999999.99;

// The twelve digits of a Belgian structured reference typed as "123/4567/89012",
// "123-4567-89012" or between "+++" or "***", with its check digits right; nothing otherwise.
std::optional<QString> StructuredReference(const QString& text);

// The message an order was written as: its identification and when it was first written.
struct Bericht {
    QString msgId;
    QDateTime aangemaakt;
};
// The stored message of the order; nothing before its first write. Refused when the dossier
// has not been brought up to the layout that keeps it.
std::optional<Bericht> StoredMessage(db::Connection& c, qint64 orderId);
// A new identification: "VELORA", the time to the second and eight random letters and digits.
QString NewMessageId(const QDateTime& now);

// What step 5 pays differently from the lines of step 3, as of `today`: an execution date
// before today moves to today; a document paid in part since is paid only what is open.
// One line per change, naming the supplier and the document's reference. Refused: a document
// that is gone or has nothing open any more.
QStringList Adjustments(db::Connection& c, qint64 orderId, const QDate& today);

// The message of the order; `now` stamps a first message (and stands for today). Refused: no
// line to pay, an IBAN, BIC or amount that step 3 refuses, an ordering account that is
// missing or wrong, a document that is gone or paid.
QByteArray BuildPain001(db::Connection& c, qint64 orderId, const QDateTime& now);

// Writes the order's message as "CreditTransfer" + trimmed Info + ".xml" into `folder`:
// aside first, renamed when complete; the first write keeps the message's identification
// and time with the order, a later write uses them again. Returns the file's path.
QString WritePain001(db::Connection& c, qint64 orderId, const QString& folder, const QDateTime& now);

} // namespace sepa
