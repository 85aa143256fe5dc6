#pragma once
#include "platform/report/Definition.h"

namespace reportdefs {

// The VAT centralisation of a sales or daily-receipts journal: one line per counter-booking line
// (VAT code, invoice and credit-note amount) in groups per VAT code, each group totalled, and
// the overall totals. Text objects "Titel", "Dossiernaam", "VanLabel", "Van", "Tot"; fields
// "BTWcode", "FACTUUR", "CREDITNOTA".
report::Definition crVerkoopboekBTWcentralisatie();

} // namespace reportdefs
