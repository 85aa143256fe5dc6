#pragma once
// The journal printouts and centralisations: the sales, daily-receipts and purchase journals,
// the bank and cash journals and the miscellaneous journals. Each has the standard head
// (dossier name, title) with its range texts under it and totals ruled off at the end.
#include "platform/report/Definition.h"

namespace reportdefs {

// Text objects of the range of every journal report.
inline const QString kRangeLabel = QStringLiteral("lblVanaf");
inline const QString kRangeVan = QStringLiteral("txtVanaf");
inline const QString kRangeTot = QStringLiteral("TxtTot");
// The journal's code (bank and cash journals).
inline const QString kJournalCode = QStringLiteral("Text13");

// Documents with their lines, grouped per document. `purchases` adds the VAT system column.
report::Definition crVer_InkoopboekAfdrukken(bool purchases);
// Debit, credit and quantity per account.
report::Definition crVer_InkoopboekCentralisatie();
// Statements, operations and lines; the landscape form adds the cost centre.
report::Definition crFinancieelDagboekAfdrukken(bool landscape);
// Debit and credit per account and statement date, totalled per account; the subreport
// "crFinancieelDagboekCentralisatieII" lists net amounts per account group when it has rows.
report::Definition crFinancieelDagboekCentralisatie();
// Entry lines with debit and credit.
report::Definition crDiversDagboekAfdrukken();
// Debit and credit per account and booking month, totalled per account.
report::Definition crDiversDagboek_Centralisatie();

} // namespace reportdefs
