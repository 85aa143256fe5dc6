/*
 * Runs the shared register scenarios against a file dossier, and checks the month period and
 * decimal rules without one. GoogleTest makes a new fixture object for each TEST_F, so every
 * scenario starts with its own dossier and freshly reset globals.
 */
#include "Cases.h"
#include "core/Globals.h"

#include <gtest/gtest.h>

namespace {

class FileRegisters : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        file.emplace();
    }
    // Runs before the fixture's members are destroyed, so the globals are reset while the dossier
    // still exists. Disarming here also covers a scenario that stopped early with a fault still
    // armed.
    void TearDown() override
    {
        engine::faults::disarm();
        core::resetGlobals();
    }
    // Optional, so that the dossier is created in SetUp, after the reset, and not together with
    // the fixture object.
    std::optional<testsupport::FileDossier> file;
};

TEST_F(FileRegisters, StockEffect) { registerstest::stockEffect(*file); }
TEST_F(FileRegisters, StoredLines) { registerstest::storedLines(*file); }
TEST_F(FileRegisters, QuantityLinesKeepTheirCode) { registerstest::quantityLinesKeepTheirCode(*file); }
TEST_F(FileRegisters, AllOrNothing) { registerstest::allOrNothing(*file); }
TEST_F(FileRegisters, NotLoadedRefuses) { registerstest::notLoadedRefuses(*file); }
TEST_F(FileRegisters, TwoSessionsOnOneArticle) { registerstest::twoSessionsOnOneArticle(*file); }
TEST_F(FileRegisters, Schrappen) { registerstest::schrappen(*file); }

} // namespace

#include "PrintCases.h"

namespace {

TEST_F(FileRegisters, QuantityPrintouts) { registerstest::quantityPrintouts(*file); }
TEST_F(FileRegisters, HistoryPrintouts) { registerstest::historyPrintouts(*file); }

// The period of two month texts and the decimals of a quantity.
TEST(RegistersRules, PeriodAndDecimals)
{
    const auto feb = registers::Periode(QStringLiteral("02-2024"), QStringLiteral("02-2024"));
    // An empty optional must not be dereferenced, so the test stops here if there is no period.
    ASSERT_TRUE(feb);
    EXPECT_EQ(feb->first, QDate(2024, 2, 1));
    EXPECT_EQ(feb->second, QDate(2024, 2, 29));
    EXPECT_EQ(registers::Periode(QStringLiteral("11-2023"), QStringLiteral("01-2024"))->second, QDate(2024, 1, 31));
    EXPECT_FALSE(registers::Periode(QStringLiteral("  -    "), QStringLiteral("01-2024")));
    EXPECT_FALSE(registers::Periode(QStringLiteral("13-2024"), QStringLiteral("01-2024")));
    // Two decimals are the minimum, and more appear only when needed: 2.5 keeps 2, -0.0625 takes
    // 4. 1234567.891 has no exact binary form and must still give 3.
    const std::pair<double, int> cases[] = {{2, 2}, {2.5, 2}, {2.125, 3}, {-0.0625, 4}, {0, 2}, {1234567.891, 3}};
    for (const auto& [aantal, dec] : cases)
        EXPECT_EQ(reportdefs::AantalDecimalen(db::Value(aantal)), dec) << aantal;
    EXPECT_EQ(reportdefs::AantalDecimalen(db::Value::null()), 2);
}

} // namespace
