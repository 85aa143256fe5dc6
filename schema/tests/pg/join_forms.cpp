// The rewritten joins of the stored queries on a server dossier made by the server script.
#include "schema/tests/join_forms_data.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(JoinFormsPostgres, ViewsGiveTheRowsOfTheirEarlierForm)
{
    db::Connection c(testsupport::pgDossierDatabase("joinforms"));
    joinforms::insertMore(c, 1);
    joinforms::checkSameRows(c);
}

} // namespace
