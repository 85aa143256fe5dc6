// Save, delete and the list on a file dossier.
#include "articles/tests/store_bodies.h"

namespace {

TEST(ArticlesFile, SaveAndDeleteLog)
{
    // A dossier made for this test alone, so its counts and log rows include nothing from another
    // test.
    arttest::FileDossier d;
    arttest::saveAndDeleteLog(d);
}

TEST(ArticlesFile, DeleteCountsWhatUsesTheArticle)
{
    arttest::FileDossier d;
    arttest::deleteCountsWhatUsesTheArticle(d);
}

TEST(ArticlesFile, FailuresLeaveNothing)
{
    arttest::FileDossier d;
    arttest::failuresLeaveNothing(d);
}

TEST(ArticlesFile, StockChangedMeanwhile)
{
    arttest::FileDossier d;
    arttest::stockChangedMeanwhile(d);
}

TEST(ArticlesFile, ListShapes)
{
    // The list checks expect exactly the articles they insert, so this dossier can't be shared.
    arttest::FileDossier d;
    arttest::listShapes(d);
}

TEST(ArticlesFile, MarginOfPricesWithVat)
{
    arttest::FileDossier d;
    arttest::marginOfPricesWithVat(d);
}

} // namespace

namespace {
TEST(ArticlesFile, WindowData)
{
    // This body deletes languages, which stays within its own dossier.
    arttest::FileDossier d;
    arttest::windowData(d);
}
TEST(ArticlesFile, CutToLength)
{
    EXPECT_EQ(articles::CutToLength(QStringLiteral("abcdef"), 4), "abcd");
    // A text shorter than the limit comes back whole, without padding.
    EXPECT_EQ(articles::CutToLength(QStringLiteral("abc"), 4), "abc");
    // A length of 0 means no limit, not an empty text.
    EXPECT_EQ(articles::CutToLength(QStringLiteral("abcdef"), 0), "abcdef");
}
} // namespace
