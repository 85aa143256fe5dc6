// The shared data layer suite on PostgreSQL.
#include "platform/db/tests/DbSuite.h"
#include "tests/support/TestSupport.h"

QString dbSuiteConnectionString() { return testsupport::pgConnectionString(QStringLiteral("dbsuite")); }
QString dbSuiteOtherConnectionString() { return testsupport::pgConnectionString(QStringLiteral("dbsuite_other")); }
