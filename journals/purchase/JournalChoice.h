#pragma once
// The purchase journals of the journal choice: codes beginning "ID", journal 2 protected, the
// suppliers' collective account on every one saved.
#include "journals/sales/JournalChoice.h"

namespace purchase {

sales::JournalKind PurchaseJournals();

} // namespace purchase
