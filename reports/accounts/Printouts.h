#pragma once
// The queries of the short printouts of customer and supplier accounts: the ageing list, the
// opening-balance documents, the open (or overdue) documents, the suspense accounts and the
// open supplier documents of one cost centre with their payments.
#include "reports/accounts/Selection.h"

#include <QDate>

namespace db {
class Connection;
}

namespace reports::accounts {

// Every open document with its open amount in one of five bands by its stored due date,
// counted back from today.
SqlText AgeingQuery(int klantOfLeverancier);

// The key of the opening-items journal ("DOSK" customers, "DOSL" suppliers); db::Error 3021
// when the dossier has none.
qint32 OpeningJournal(db::Connection& c, int klantOfLeverancier);
// Every document of that journal, paid or not, by the party's stripped name.
SqlText OpeningItemsQuery(int klantOfLeverancier, qint32 dagboekenID, const db::Dialect& d);

// The open documents with the sum of their payments; `overdue`: only those due on or before
// `datum`.
SqlText OpenDocumentsQuery(int klantOfLeverancier, bool overdue, const QDate& datum, const db::Dialect& d);

// The open documents of the suspense journal with their payment rows.
SqlText SuspenseQuery(int klantOfLeverancier);

// Open purchase documents with a line on the cost centre (one row each, whole amount), and
// the payments of every open purchase document.
SqlText CostCentreDocumentsQuery(qint32 kostenplaatsenID, const db::Dialect& d);
SqlText CostCentrePaymentsQuery(const db::Dialect& d);

} // namespace reports::accounts
