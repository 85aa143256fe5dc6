#include "schema/ServerFunctions.h"

namespace schema {

QString serverFunctionsScript()
{
    return QStringLiteral("CREATE SCHEMA IF NOT EXISTS dbo;\n");
}

} // namespace schema
