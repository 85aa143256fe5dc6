#pragma once
// The layouts of the customer and supplier account printouts. Each has the text objects
// "Titel", "Dossiernaam", "PeriodeLabel" (design text "Tot maand:") and "Periode".
#include "platform/report/Definition.h"

namespace report {
class Report;
}

namespace report {
struct Table;
}

namespace reportdefs {

inline const QString PeriodeLabelText = QStringLiteral("PeriodeLabel");
inline const QString PeriodeText = QStringLiteral("Periode");
// The heading of the payments' days past due ("Vervallen") in crAfdrukkenRekeningen3.
inline const QString VervallenKopText = QStringLiteral("Vervallen_Kop");

// The statement (one row per document or payment row, per party its balance): detailed and
// totalled. Fields named after the statement's columns.
report::Definition crAfdrukkenRekeningen1();
report::Definition crAfdrukkenRekeningenGetotaliseerd1();

// The printout at a cut-off month, detailed: one line per document (section "Section12") with
// its payments in the subreport "crAfdrukkenRekeningen4" (linked on MasterID), per party a total
// line ("Section9"). Each payment prints its days past due under the heading "Dagen te laat"
// (VervallenKopText). A document line is marked "*" when its payments settle it; with
// `openstaand` a document line of amount 0 with nothing left open is not printed; a party
// total of three zeros is not printed.
report::Definition crAfdrukkenRekeningen3(bool openstaand);
report::Definition crAfdrukkenRekeningen4();
// The layout's own sums per document: the payments of each document row (TotaalBetaald) and
// what is left open (Rest), from the subreport's rows, as two more columns of the main rows.
void AfdrukkenRekeningen3Totals(report::Report& documents, const report::Report& payments);
// Totalled: one line per party with its amounts, payments and balance; a balance of 0 is not
// printed.
report::Definition crAfdrukkenRekeningenGetotaliseerd3();

report::Definition crVervaldagenbalans();
report::Definition crOpenSaldiAfdrukken();
report::Definition crAfdrukkenRekeningen5();
report::Definition crAfdrukkenWachtrekeningen();

} // namespace reportdefs
