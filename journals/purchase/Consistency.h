#pragma once
// The two checks that keep VAT systems and their VAT-due (451) lines together on a purchase
// document, run first by the save. Each line is judged by its own VAT system code; one
// matching pair anywhere satisfies the document. Read on the caller's connection.
#include "journals/purchase/Document.h"
#include "journals/sales/Posting.h"

#include <optional>

namespace db {
class Connection;
}

namespace purchase {

// A VAT system whose rate rows name VAT-due accounts is used, and no line stands on one of
// them: "Er is een BTW-stelsel gebruikt zonder een bijbehorende 451-rekening".
std::optional<sales::Melding> CheckConsistency(db::Connection& c, const QVector<InkoopLijn>& lijnen);

// A line stands on a VAT-due account (not the plain 451) of some VAT system and no line uses
// such a system: "Er is een rekeningnr 451 gebruikt zonder een BTW-stelsel".
std::optional<sales::Melding> CheckConsistency2(db::Connection& c, const QVector<InkoopLijn>& lijnen);

} // namespace purchase
