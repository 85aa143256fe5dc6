// The article lists and price lists on a server dossier.
#include "articles/tests/lijsten_bodies.h"

namespace {

class ListsServer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { d_ = new arttest::ServerDossier(QStringLiteral("articles_lists")); }
    static void TearDownTestSuite() { delete d_; }
    void SetUp() override { d_->activate(); }
    static arttest::ServerDossier* d_;
};
arttest::ServerDossier* ListsServer::d_ = nullptr;

TEST_F(ListsServer, Varianten) { arttest::lijstVarianten(*d_); }
TEST_F(ListsServer, Prijslijst) { arttest::prijslijstTekst(*d_); }

} // namespace
