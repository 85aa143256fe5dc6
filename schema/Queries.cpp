#include "schema/Queries.h"

namespace schema {

QVector<StoredQuery> storedQueries()
{
    return {};
}

} // namespace schema
