#pragma once
// The stored queries (views) of a dossier database, in creation order: a view comes
// after every view it reads.
#include "schema/Model.h"

#include <QVector>

namespace schema {

QVector<StoredQuery> storedQueries();

// The payment lines of the documents that `filter` picks (a condition on the document as D;
// empty: every document), as the payment views give them: per line the document's key, Bedrag
// and Datum. Read from the documents through the payment tables' document indexes, where the
// views build and sort every payment of the dossier.
QString documentPayments(bool sales, const QString& filter);
// Per document of `filter` the sum of its payments, as Betaald.
QString paidPerDocument(bool sales, const QString& filter);

} // namespace schema
