// The money views on a file dossier made from the template.
#include "schema/tests/queries_money_data.h"
#include "tests/support/TestSupport.h"

#include <QFile>

namespace {

class MoneyViewsSqlite : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a copy of its own, since the checks add rows and then count exactly.
        const QString file = dir_.file("Velora.mdb");
        // A fatal failure in SetUp keeps the test body from running on a missing file.
        ASSERT_TRUE(QFile::copy(testsupport::templatePath(), file));
        // QFile::copy carries the permissions over, so a read-only template would give a copy that
        // refuses the inserts.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        c_.open(QStringLiteral("PROVIDER=SQLite; Data Source=%1;").arg(file));
    }

    // Declared before c_, so the connection is closed first.
    testsupport::TempFolder dir_;
    db::Connection c_;
};

TEST_F(MoneyViewsSqlite, PaymentsAndCheckUp)
{
    // True is stored as -1 here.
    const moneydata::Keys k = moneydata::insertMoneyData(c_, -1);
    moneydata::checkPayments(c_, true, k);
    moneydata::checkPayments(c_, false, k);
    moneydata::checkCheckUp(c_, true, k);
    moneydata::checkCheckUp(c_, false, k);
    moneydata::checkPaymentDates(c_, k);
}

TEST_F(MoneyViewsSqlite, PartyListsComposeNameAndTown)
{
    moneydata::checkPartyLists(c_);
}

TEST_F(MoneyViewsSqlite, AgeingBands)
{
    moneydata::checkAgeing(c_, -1);
}

} // namespace
