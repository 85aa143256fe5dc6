// The money views on a server dossier made by the server script.
#include "schema/tests/queries_money_data.h"
#include "tests/support/TestSupport.h"

namespace {

class MoneyViewsPostgres : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Opened for each test, since the checks insert rows and then expect exact counts.
        c_.open(testsupport::pgDossierDatabase("queries"));
    }

    db::Connection c_;
};

TEST_F(MoneyViewsPostgres, PaymentsAndCheckUp)
{
    // The 1 is stored as true in the Openstaand flag of open invoices; the file dossier's tests
    // pass -1.
    const moneydata::Keys k = moneydata::insertMoneyData(c_, 1);
    // Both sides read the rows of the single insert above.
    moneydata::checkPayments(c_, true, k);
    moneydata::checkPayments(c_, false, k);
    moneydata::checkCheckUp(c_, true, k);
    moneydata::checkCheckUp(c_, false, k);
    moneydata::checkPaymentDates(c_, k);
}

TEST_F(MoneyViewsPostgres, PartyListsComposeNameAndTown)
{
    moneydata::checkPartyLists(c_);
}

TEST_F(MoneyViewsPostgres, AgeingBands)
{
    moneydata::checkAgeing(c_, 1);
}

} // namespace
