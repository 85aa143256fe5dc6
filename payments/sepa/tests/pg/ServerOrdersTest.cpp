#include "payments/sepa/tests/Cases.h"
#define SEPA_CASES_WITHOUT_SCHEMA
#include "payments/sepa/tests/schema/PainCases.h"

namespace {

class ServerOrders : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        server.emplace(QStringLiteral("velora_sepa"));
    }
    void TearDown() override
    {
        engine::faults::disarm();
        core::resetGlobals();
    }
    std::optional<testsupport::ServerDossier> server;
};

TEST_F(ServerOrders, Selection) { sepatest::selection(*server); }
TEST_F(ServerOrders, OneOrderPerDocument) { sepatest::oneOrderPerDocument(*server); }
TEST_F(ServerOrders, StoreLines) { sepatest::storeLines(*server); }
TEST_F(ServerOrders, HandoffMarkDelete) { sepatest::handoffMarkDelete(*server); }
TEST_F(ServerOrders, CompanyData) { sepatest::companyData(*server); }
TEST_F(ServerOrders, NegativeDocuments) { sepatest::negativeDocuments(*server); }

// The message's amounts, control sums and references as the books have them, read back from
// the file: names and references as people type them, amounts at the receiver's limit, a
// document paid in part since step 3.
TEST_F(ServerOrders, MessageCarriesTheTypedNamesAndReferences)
{
    testsupport::TempFolder folder;
    paintest::namesAndSums(*server, folder.path());
}

TEST_F(ServerOrders, MessageCarriesAmountsAtTheLimit)
{
    testsupport::TempFolder folder;
    paintest::amountsAtTheLimit(*server, folder.path());
}

TEST_F(ServerOrders, MessagePaysWhatIsStillOpen)
{
    testsupport::TempFolder folder;
    paintest::stepFiveAsOfToday(*server, folder.path());
}

TEST_F(ServerOrders, MessageOfACompleteOrder)
{
    db::Connection c = server->connect();
    const qint64 o = sepatest::completeOrder(c);
    const QByteArray xml = sepa::BuildPain001(c, o, QDateTime(QDate(2026, 12, 17), QTime(9, 30, 0)));
    EXPECT_TRUE(xml.contains("<IBAN>DE89370400440532013000</IBAN>"));
    EXPECT_TRUE(xml.contains("<InstrPrty>HIGH</InstrPrty>"));
}

} // namespace
