#pragma once
#include "platform/report/Definition.h"

namespace reportdefs {

// The printed general ledger, one line per posting under its account (with the account's totals
// in the account footer), without and with the cost-centre column. Public switches of the detail
// section: the two totalising options (the posting lines of the chosen accounts stay out, their
// totals print). Text objects "lblVanaf", "txtVanaf", "TxtTot", "Text6" (dossier), "Kostenplaats".
struct GrootboekOpties {
    bool mblnTotaliseer = false;            // customers', suppliers', VAT, cash and bank accounts
    bool mblnTotaliseer1 = false;           // the 60 and 70 accounts
    int lengteRekeningnr = 6;
};
report::Definition crGrootboek(const GrootboekOpties& o);
report::Definition crGrootboek2(const GrootboekOpties& o);

// Whether a posting line of account `a` is hidden by the options.
bool totaliseert(const GrootboekOpties& o, const QString& a);

} // namespace reportdefs
