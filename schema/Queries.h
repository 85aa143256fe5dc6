#pragma once
// The stored queries (views) of a dossier database, in creation order: a view comes
// after every view it reads.
#include "schema/Model.h"

#include <QVector>

namespace schema {

QVector<StoredQuery> storedQueries();

} // namespace schema
