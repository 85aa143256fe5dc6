// The rewritten joins of the stored queries on a server dossier made by the server script.
#include "schema/tests/join_forms_data.h"
#include "schema/tests/payment_reads_data.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(JoinFormsPostgres, ViewsGiveTheRowsOfTheirEarlierForm)
{
    db::Connection c(testsupport::pgDossierDatabase("joinforms"));
    joinforms::insertMore(c, 1);
    joinforms::checkSameRows(c);
}

TEST(JoinFormsPostgres, PaymentsReadFromTheirDocumentsAsFromTheView)
{
    db::Connection c(testsupport::pgDossierDatabase("paymentreads"));
    paymentreads::insertCases(c, 1);
    paymentreads::checkSameRows(c, paymentreads::viewCases(c.dialect()));
}

} // namespace
