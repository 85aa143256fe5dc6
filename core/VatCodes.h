#pragma once
// The one look-up of a VAT system, a sales VAT code and a purchase VAT code by the code a user
// typed or a row holds. One rule for all: letter case does not count and trailing blanks are
// ignored; the first row by key wins. Every field, picker and journal line that turns such a
// code into its key calls these.
#include "platform/db/Connection.h"

#include <QString>
#include <optional>

namespace core {

std::optional<qint32> findBTWcodeVerkoop(db::Connection& c, const QString& code);
std::optional<qint32> findBTWcodeInkoop(db::Connection& c, const QString& code);
// A code that is empty or blanks only finds the system whose code is Null (or empty): the
// purchase code pickers hand such a system back as two blanks.
std::optional<qint32> findBTWsysteem(db::Connection& c, const QString& code);

// The code as the look-ups compare it: without trailing blanks, in capitals.
QString vatCodeKey(const QString& code);

} // namespace core
