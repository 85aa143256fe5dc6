#pragma once
// The invoices of a sales or purchase journal with their payments: one row per payment, the
// document's own data on its first row; the selection under the title.
#include "reportdefs/crDagboeken.h"

namespace reportdefs {

// The caption before the second bound ("tot:"), emptied for the complete list.
inline const QString kRangeTotLabel = QStringLiteral("lblTot");

report::Definition crVer_InkoopboekBetalingenNEW();

} // namespace reportdefs
