// Save, delete and the list on a server dossier.
#include "articles/tests/store_bodies.h"

namespace {

// One server dossier serves the whole suite, made before the first test and deleted after the
// last. The tests therefore share its tables, and whatever a test leaves outside the articles is
// still there for the next.
class ArticlesServer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { d_ = new arttest::ServerDossier(QStringLiteral("articles_store")); }
    static void TearDownTestSuite() { delete d_; }
    void SetUp() override
    {
        d_->activate();
        // Each test starts without articles, so none depends on what an earlier one saved.
        d_->clearArticles();
    }
    static arttest::ServerDossier* d_;
};
arttest::ServerDossier* ArticlesServer::d_ = nullptr;

TEST_F(ArticlesServer, SaveAndDeleteLog) { arttest::saveAndDeleteLog(*d_); }
TEST_F(ArticlesServer, DeleteCountsWhatUsesTheArticle) { arttest::deleteCountsWhatUsesTheArticle(*d_); }
TEST_F(ArticlesServer, FailuresLeaveNothing) { arttest::failuresLeaveNothing(*d_); }
TEST_F(ArticlesServer, StockChangedMeanwhile) { arttest::stockChangedMeanwhile(*d_); }
TEST_F(ArticlesServer, ListShapes) { arttest::listShapes(*d_); }
TEST_F(ArticlesServer, WindowData) { arttest::windowData(*d_); }
TEST_F(ArticlesServer, MarginOfPricesWithVat) { arttest::marginOfPricesWithVat(*d_); }

} // namespace
