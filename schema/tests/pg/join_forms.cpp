// The rewritten joins of the stored queries on a server dossier made by the server script.
#include "schema/tests/join_forms_data.h"
#include "tests/support/TestSupport.h"

#include <QFile>

namespace {

TEST(JoinFormsPostgres, ViewsGiveTheRowsOfTheirEarlierForm)
{
    QFile script(testsupport::serverScriptPath());
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    db::Connection c(testsupport::pgFreshDatabase("joinforms"));
    c.executeScript(QString::fromUtf8(script.readAll()));
    joinforms::insertMore(c, 1);
    joinforms::checkSameRows(c);
}

} // namespace
