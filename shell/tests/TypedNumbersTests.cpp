// Every entry point that reads a typed number reads one text one way: the amount fields, the
// rate field, the grid editor and the opening balance agree, and so do the whole-number ones.
#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Globals.h"
#include "masterdata/BTW.h"
#include "masterdata/Munten.h"
#include "platform/ui/Format.h"
#include "years/Beginsaldo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace {

// The decimal separator is set in two places, core's globals and the ui setting, and the tables
// below mix readers from both. Each test starts on the comma. TearDown puts both back, so a test
// that ends on the point leaves nothing behind for the next one.
class TypedNumbers : public ::testing::Test {
protected:
    void SetUp() override { comma(true); }
    void TearDown() override
    {
        core::resetGlobals();
        ui::setDecimalComma(true);
    }
    // Sets both flags together; with only one changed, the core and ui readers could work with
    // different separators and the rows would fail for that reason alone.
    static void comma(bool on)
    {
        core::g.gblnDecimaleKomma = on;
        ui::setDecimalComma(on);
    }
};

template <typename T>
struct Entry {
    const char* name;
    // No value means that the entry refuses the text.
    std::function<std::optional<T>(const QString&)> read;
    bool ownEmptyRule;                      // the field gives empty a meaning of its own
};

// A refused text and a null cell both come back as no value, so a caller cannot tell an accepted
// empty cell from a refusal.
std::optional<double> gridCell(const QString& t, ui::ValueKind k)
{
    const std::optional<db::Value> v = ui::valueOfText(t, k, db::Value());
    if (!v || v->isNull())
        return std::nullopt;
    return v->toDouble();
}

const std::vector<Entry<double>>& amountEntries()
{
    static const std::vector<Entry<double>> e{
        {"core::ReadAmount", core::ReadAmount, false},
        {"grid reader", [](const QString& t) { return ui::parseNumber(t); }, false},
        {"grid cell", [](const QString& t) { return gridCell(t, ui::ValueKind::Number); }, true},
        {"check, then save", [](const QString& t) -> std::optional<double> {
             // Check_Double gets a copy, so ReadAmount reads the text as typed whatever the check
             // does to its argument.
             QString s = t;
             const bool passes = core::Check_Double(s);
             const std::optional<double> saved = core::ReadAmount(t);
             // NaN makes a disagreement fail on any row: it counts as a value where the row
             // expects a refusal, and it equals no expected amount.
             if (passes != saved.has_value())        // the check and the save disagree
                 return std::numeric_limits<double>::quiet_NaN();
             return saved;
         }, false},
        {"VAT rate", masterdata::ParseBTWvoet, false},
        {"opening balance", years::LeesBedrag, true},
    };
    return e;
}

const std::vector<Entry<qint32>>& wholeEntries()
{
    static const std::vector<Entry<qint32>> e{
        {"core::ReadWholeNumber", core::ReadWholeNumber, false},
        {"grid reader", [](const QString& t) { return ui::parseWholeNumber(t); }, false},
        {"grid cell", [](const QString& t) -> std::optional<qint32> {
             // The cast drops decimals, so the rounding must be done before it: for "5,5" the row
             // wants 6, and a cell still holding 5.5 would give 5.
             const auto d = gridCell(t, ui::ValueKind::Whole);
             return d ? std::optional<qint32>(qint32(*d)) : std::nullopt;
         }, true},
        {"Check_Long", [](const QString& t) -> std::optional<qint32> {
             // The check only decides whether the text passes; the number compared comes from
             // ReadWholeNumber on the same text.
             if (!core::Check_Long(db::Value(t)))
                 return std::nullopt;
             return core::ReadWholeNumber(t);
         }, false},
        {"currency decimals", [](const QString& t) -> std::optional<qint32> {
             const auto n = masterdata::DecimalenValue(t);
             return n ? std::optional<qint32>(*n) : std::nullopt;
         }, false},
    };
    return e;
}

// One text with its expected result as an amount and as a whole number; std::nullopt means that
// every entry of that kind must refuse it.
struct Row {
    const char* text;
    std::optional<double> amount;
    std::optional<qint32> whole;
};

void checkRows(const std::vector<Row>& rows)
{
    for (const Row& r : rows) {
        const QString t = QString::fromLatin1(r.text);
        for (const auto& e : amountEntries()) {
            if (t.isEmpty() && e.ownEmptyRule)
                continue;
            const std::optional<double> got = e.read(t);
            EXPECT_EQ(got.has_value(), r.amount.has_value()) << e.name << " \"" << r.text << "\"";
            // The values are compared only where both exist; a one-sided refusal is already
            // reported above.
            if (got && r.amount) {
                EXPECT_DOUBLE_EQ(*got, *r.amount) << e.name << " \"" << r.text << "\"";
                // -0.0 compares equal to 0.0, so only the sign bit shows whether "-0" was read as
                // plain zero.
                EXPECT_EQ(std::signbit(*got), std::signbit(*r.amount)) << e.name << " \"" << r.text << "\" " << *got;
            }
        }
        for (const auto& e : wholeEntries()) {
            if (t.isEmpty() && e.ownEmptyRule)
                continue;
            // Comparing the optionals covers both the refusal and the exact number.
            EXPECT_EQ(e.read(t), r.whole) << e.name << " \"" << r.text << "\"";
        }
    }
}

// Whole numbers round a half to the even neighbour: 1234.5 gives 1234, but 5.5 gives 6 and
// 1234567.5 gives 1234568. "2147483647,5" would round to 2147483648, one past the largest qint32,
// so it is refused as a whole number yet stays a valid amount. Spaces around a number are
// accepted, a tab is not.
TEST_F(TypedNumbers, EveryEntryPointReadsOneTextOneWayWithADecimalComma)
{
    // "1.234": the point is the decimal comma in an amount and groups thousands in a whole
    // number; with a comma after it, it groups thousands in both; "5.5" is no grouped whole
    // number.
    checkRows({
        {"1.234", 1.234, 1234},
        {"1.234,5", 1234.5, 1234},
        {"1.234.567,5", 1234567.5, 1234568},
        {"1.2.3", std::nullopt, std::nullopt},
        {"5,5", 5.5, 6},
        {"5.5", 5.5, std::nullopt},
        {"-0", 0.0, 0},
        {"", std::nullopt, std::nullopt},
        // What no amount column keeps to the cent is refused by every entry, at the field.
        {"1e308", std::nullopt, std::nullopt},
        {"9999999999999,99", 9999999999999.99, std::nullopt},
        {"10.000.000.000.000", std::nullopt, std::nullopt},
        {"-1e13", std::nullopt, std::nullopt},
        {"-9999999999999,99", -9999999999999.99, std::nullopt},
        {"-10.000.000.000.000", std::nullopt, std::nullopt},
        {"-1e308", std::nullopt, std::nullopt},
        {" 12 ", 12.0, 12},
        {"12,345", 12.345, 12},
        {"1e309", std::nullopt, std::nullopt},
        {"12a", std::nullopt, std::nullopt},
        {"\t12", std::nullopt, std::nullopt},
        {"2147483647,5", 2147483647.5, std::nullopt},
    });
}

// The roles swap: "12,345" is now 12345, and "1.234" as a whole number rounds to 1 where the comma
// format reads 1234. A comma that does not group three digits, as in "5,5", is refused.
TEST_F(TypedNumbers, EveryEntryPointReadsOneTextOneWayWithADecimalPoint)
{
    comma(false);
    checkRows({
        {"1.234", 1.234, 1},
        {"1.234,5", std::nullopt, std::nullopt},
        {"5,5", std::nullopt, std::nullopt},
        {"5.5", 5.5, 6},
        {"12,345", 12345.0, 12345},
        {"1,234.5", 1234.5, 1234},
    });
}

// Covers the empty text that checkRows skips for entries with ownEmptyRule: the opening balance
// reads it as zero, the grid as null. The 5 passed along shows that the null comes from the empty
// text and is not that argument handed back.
TEST_F(TypedNumbers, FieldsWithAnEmptyRuleOfTheirOwnKeepIt)
{
    EXPECT_EQ(years::LeesBedrag(QString()), 0.0);
    EXPECT_EQ(years::LeesBedrag(QStringLiteral("   ")), 0.0);
    for (auto k : {ui::ValueKind::Number, ui::ValueKind::Whole})
        EXPECT_TRUE(ui::valueOfText(QString(), k, db::Value(5))->isNull());
}

// Exact equality holds because 1234.5, -0.25 and 12.0 are exact in binary and need no more than
// two decimals; a value such as 0.125 would not survive the two-decimal format.
TEST_F(TypedNumbers, WhatTheGridShowsReadsBackInEitherFormat)
{
    for (bool on : {true, false}) {
        comma(on);
        for (double v : {1234.5, -0.25, 12.0}) {
            EXPECT_EQ(ui::parseNumber(ui::formatNumberPlain(v)), v) << on << " " << v;
            EXPECT_EQ(ui::parseNumber(ui::formatNumber(v, 2, false)), v) << on << " " << v;
        }
    }
}

} // namespace
