#pragma once
#include "platform/report/Definition.h"

namespace reportdefs {

inline const QString VanMaandLabelText = QStringLiteral("VanMaandLabel");
inline const QString VanMaandText = QStringLiteral("VanMaand");
inline const QString TotMaandText = QStringLiteral("TotMaand");

// The sales or cost analysis: one line per account (Rekeningnr, Omschrijving, Bedrag) under the
// period, with the grand total. Text objects "Dossiernaam", "Titel", "VanMaandLabel" (design
// text "Van maand:"), "VanMaand" and "TotMaand".
report::Definition crVerkoops_Kostenanalyse(int decimals);

// The monthly turnovers beside the previous year's: fields Boekmaand, Omzet, Inkopen, Kosten,
// Boekmaand1, Omzet1, Inkopen1, Kosten1, with the six totals. Text object "Dossiernaam".
report::Definition crMaandomzetten1(int decimals);

} // namespace reportdefs
