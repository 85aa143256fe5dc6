// An account that anything names stands: its delete says what names it; an account deleted
// between the pick and the save is named by nothing, the save being refused in Dutch. After
// either the books still balance and no row names a missing account.
#include "tests/races/AccountUses.h"

#include "core/Globals.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/Engines.h"

#include <cmath>
#include <gtest/gtest.h>

VELORA_ON_BOTH_ENGINES();

namespace {

class AccountUse : public ::testing::TestWithParam<accounts::Road> {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override { core::resetGlobals(); }
};

TEST_P(AccountUse, StandsWhileNamedAndNamesNothingOnceDeleted)
{
    const accounts::Road& road = GetParam();
    testsupport::EngineDossier d;
    db::Connection c = d.connect();
    const accounts::Books b(c);
    const auto nothingBefore = [] {};
    // Books that hold something on both sides before the road adds its own.
    ASSERT_FALSE(b.salesLine(25));

    // Stored before the delete: the delete says what names the account, which stands.
    const QString nr = QString::number(road.base);
    const qint64 used = accounts::Books::account(c, nr);
    const accounts::Said stored = road.use(b, used, nr, nothingBefore);
    ASSERT_FALSE(stored) << qPrintable(stored.value_or(QString()));
    EXPECT_EQ(masterdata::rekeningen::remove(used),
              QStringLiteral("Rekening %1 is in gebruik: %2. Ze kan niet verwijderd worden.").arg(nr, road.named));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Rekeningen WHERE RekeningenID = ?"), {used}).toLong(), 1);

    // Deleted between the pick and the save: the save is refused in the rule's words.
    const QString nr2 = QString::number(road.base + 1);
    const qint64 gone = accounts::Books::account(c, nr2);
    const accounts::Said refused = road.use(b, gone, nr2, [gone] { EXPECT_EQ(masterdata::rekeningen::remove(gone), QString()); });
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Rekeningen WHERE RekeningenID = ?"), {gone}).toLong(), 0);
    ASSERT_TRUE(refused);
    // The account by its role where the save names it so ("De rekening voor Recupel ...").
    EXPECT_TRUE(refused->contains(QStringLiteral("De rekening"))
                && refused->contains(QStringLiteral("werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen.")))
        << qPrintable(*refused);
    for (const char* english : {"constraint", "FOREIGN KEY", "violates", "failed"})
        EXPECT_FALSE(refused->contains(QLatin1String(english), Qt::CaseInsensitive)) << qPrintable(*refused);
    EXPECT_EQ(accounts::naming(c, gone), 0);

    EXPECT_EQ(accounts::namingNothing(c), 0);
    const auto [debet, credit] = accounts::trialBalance(c);
    EXPECT_GT(debet, 0);
    EXPECT_LT(std::fabs(debet - credit), 0.005) << debet << " / " << credit;
}

INSTANTIATE_TEST_SUITE_P(Accounts, AccountUse, ::testing::ValuesIn(accounts::roads()),
                         [](const ::testing::TestParamInfo<accounts::Road>& p) { return std::string(p.param.name); });

} // namespace
