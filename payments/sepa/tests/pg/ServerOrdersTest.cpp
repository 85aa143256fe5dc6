#include "payments/sepa/tests/Cases.h"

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

TEST_F(ServerOrders, MessageOfACompleteOrder)
{
    db::Connection c = server->connect();
    const qint64 o = sepatest::completeOrder(c);
    const QByteArray xml = sepa::BuildPain001(c, o, QDateTime(QDate(2026, 12, 17), QTime(9, 30, 0)));
    EXPECT_TRUE(xml.contains("<IBAN>DE89370400440532013000</IBAN>"));
    EXPECT_TRUE(xml.contains("<InstrPrty>HIGH</InstrPrty>"));
}

} // namespace
