/*
 * Pins down the small conversion and validation helpers: number, date and text checks, padding,
 * decimal sign swaps and stripped text. Many of them read the decimal comma setting in the shared
 * globals, so the fixture resets these around each test and a case sets the comma before it calls.
 * Several helpers write to their argument, so the tests look at the argument as well as the
 * result. Message boxes are scripted ahead of the call that shows them.
 */
#include "core/Checks.h"
#include "core/Globals.h"
#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

using db::Value;

namespace {

// The globals outlive a test, so they are reset on both sides: a comma setting left behind would
// change how the next test reads "12,5".
class Checks : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override { core::resetGlobals(); }
    void comma(bool on) { core::g.gblnDecimaleKomma = on; }
};

// comma is the decimal setting under which v is judged; the same text can be a number under one
// setting and not under the other.
struct BoolCase {
    Value v;
    bool comma;
    bool expected;
};

TEST_F(Checks, CheckLongAcceptsNumbersThatRoundIntoThirtyTwoBits)
{
    // The value is rounded first and the range judged afterwards. "2147483647,4" rounds to
    // 2147483647, the largest signed 32-bit number, and passes; "2147483647,6" rounds to
    // 2147483648 and fails. A fraction alone is no reason to refuse, but an empty text, Null or a
    // date is.
    const BoolCase cases[] = {
        {Value(""), true, false},        {Value("   "), true, false},       {Value("abc"), true, false},
        {Value("3000000000"), true, false}, {Value("12"), true, true},     {Value(" -12 "), true, true},
        {Value("2,5"), true, true},      {Value("2.5"), false, true},      {Value("2,0"), true, true},
        {Value("2147483647"), true, true}, {Value("-2147483648"), true, true}, {Value("2147483648"), true, false},
        {Value("1.000"), true, true},    {Value(12), true, true},          {Value(2.5), true, true},
        {Value("2147483647,4"), true, true}, {Value("2147483647,6"), true, false}, {Value("1.2.3"), true, false},
        {Value::null(), true, false},    {Value(), true, false},           {Value(QDate(2024, 1, 1)), true, false},
    };
    for (const auto& c : cases) {
        comma(c.comma);
        EXPECT_EQ(core::Check_Long(c.v), c.expected) << c.v.toString().toStdString();
    }
}

TEST_F(Checks, CheckDoubleRetriesWithTheCommaAndKeepsTheReplacement)
{
    struct Case {
        QString in;
        bool comma;
        bool expected;
        QString after;
    };
    // Under a decimal comma a text that is no number gets its first point changed to a comma and
    // is tried again. "12.5" becomes "12,5" and passes; "1.234.5" becomes "1,234.5", still fails,
    // and keeps the change. "1.234" is already a number and stays as typed. With a decimal point
    // there is no second try, so "12,5" fails untouched.
    const Case cases[] = {
        {"abc", true, false, "abc"},   {"12.5", true, true, "12,5"}, {"12,5", true, true, "12,5"},
        {"-0,5", true, true, "-0,5"},  {"0", true, true, "0"},       {"", true, false, ""},
        {"1.234.5", true, false, "1,234.5"}, {"1.234", true, true, "1.234"}, {"1.234,5", true, true, "1.234,5"},
        {"12.5", false, true, "12.5"},
        {"12,5", false, false, "12,5"}, {"1e3", true, true, "1e3"},
        // what no amount column keeps to the cent, either way
        {"-9999999999999,99", true, true, "-9999999999999,99"}, {"-10000000000000", true, false, "-10000000000000"},
        {"-10000000000000.5", true, false, "-10000000000000,5"}, {"10000000000000", true, false, "10000000000000"},
        {"-1e14", true, false, "-1e14"},
    };
    for (const auto& c : cases) {
        comma(c.comma);
        // The check writes its replacement into this copy, which is compared with after below.
        QString s = c.in;
        EXPECT_EQ(core::Check_Double(s), c.expected) << c.in.toStdString();
        EXPECT_EQ(s, c.after) << c.in.toStdString();
    }
    ui::ScriptedScope script;
    script->expectMessage(ui::Answer::OK);
    comma(true);
    // Null is refused, and the box carries the title of PointToComma, not of Check_Double.
    Value nullValue = Value::null();
    EXPECT_FALSE(core::Check_Double(nullValue));
    EXPECT_EQ(script->messages().at(0).title, "PointToComma");
    // The bounds hold for numbers as for text: 1e13 is already too large on either side, while a
    // cent less, 9999999999999.99, is accepted.
    for (double x : {-1e13, -2.5e13, 1e13}) {
        Value v(x);
        EXPECT_FALSE(core::Check_Double(v)) << x;
    }
    Value largest(-9999999999999.99);
    EXPECT_TRUE(core::Check_Double(largest));
}

TEST_F(Checks, CheckTextCutsTrailingBlanksInItsArgument)
{
    // Only spaces at the end are cut. Leading spaces and tabs stay, and a text of nothing but
    // spaces becomes empty and is refused.
    const std::pair<QString, std::pair<bool, QString>> cases[] = {
        {"   ", {false, ""}}, {"  a  ", {true, "  a"}}, {"", {false, ""}}, {"x", {true, "x"}}, {"\ta\t", {true, "\ta\t"}},
    };
    for (const auto& [in, out] : cases) {
        QString s = in;
        EXPECT_EQ(core::Check_Text(s), out.first) << in.toStdString();
        EXPECT_EQ(s, out.second);
    }
    // Null is refused too, but must stay Null and not turn into an empty text.
    Value n = Value::null();
    EXPECT_FALSE(core::Check_Text(n));
    EXPECT_TRUE(n.isNull());
}

TEST_F(Checks, CheckDateTakesDayFirstDates)
{
    // The calendar is checked, not just the pattern: 29 February passes in the leap year 2024 and
    // fails in 2023, and 31 February fails. Year-first text is taken beside the day-first forms. A
    // plain number such as 42 is no date.
    const std::pair<Value, bool> cases[] = {
        {Value("__/__/____"), false}, {Value("31/02/2024"), false}, {Value("29/02/2024"), true},
        {Value("29-02-2023"), false}, {Value("15-12-2026"), true},  {Value("15.12.2026"), true},
        {Value(""), false},           {Value::null(), false},       {Value(QDate(2024, 3, 1)), true},
        {Value("2026-12-15"), true},  {Value("abc"), false},        {Value(42), false},
    };
    for (const auto& [v, expected] : cases)
        EXPECT_EQ(core::Check_Date(v), expected) << v.toString().toStdString();
}

TEST_F(Checks, PadrAndPadlPadOrCutAtTheEnd)
{
    struct Case {
        bool right;
        QString text;
        int n;
        QString fill;
        QString expected;
    };
    // Both routines cut at the end, so Padl turns "12345" into "123" and does not keep the last
    // digits. Only the first character of the fill is used: "AB" filled with "xy" to 4 gives
    // "ABxx". An empty fill does no harm as long as nothing has to be added.
    const Case cases[] = {
        {true, "AB", 5, "*", "AB***"},        {true, "ABCDEF", 3, "", "ABC"},   {true, "41100000", 6, "0", "411000"},
        {true, "AB", 2, "", "AB"},            {true, "AB", 4, "xy", "ABxx"},    {false, "7", 3, "0", "007"},
        {false, "12345", 3, "0", "123"},      {true, "", 3, " ", "   "},      {true, "4", 6, "9", "499999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.right ? core::Padr(c.text, c.n, c.fill) : core::Padl(c.text, c.n, c.fill), c.expected)
            << c.text.toStdString();

    // Padding with an empty fill, or to a negative length, gives an empty text and a box titled
    // with the routine's name. Both boxes are queued up front because the two calls follow each
    // other in one scope.
    ui::ScriptedScope script;
    script->expectMessage(ui::Answer::OK);
    script->expectMessage(ui::Answer::OK);
    EXPECT_EQ(core::Padr("AB", 5, ""), "");
    EXPECT_EQ(core::Padl("AB", -1, "0"), "");
    EXPECT_EQ(script->messages().at(0).title, "Padr");
    EXPECT_EQ(script->messages().at(1).title, "Padl");
}

TEST_F(Checks, PointAndCommaSwapOnlyUnderADecimalComma)
{
    struct Case {
        bool comma;
        bool toComma;
        QString in;
        QString out;
    };
    // Just the first sign is swapped: "1,2,3" becomes "1.2,3". With a decimal point set, both
    // routines hand the text back as it came.
    const Case cases[] = {
        {true, true, "12.5", "12,5"},  {true, true, "1.234.5", "1,234.5"}, {true, false, "12,5", "12.5"},
        {true, false, "1,2,3", "1.2,3"}, {false, true, "12.5", "12.5"},   {false, false, "12,5", "12,5"},
        {true, true, "125", "125"},
    };
    for (const auto& c : cases) {
        comma(c.comma);
        const Value r = c.toComma ? core::PointToComma(Value(c.in)) : core::CommaToPoint(Value(c.in));
        EXPECT_EQ(r.toString(), c.out) << c.in.toStdString();
    }
    comma(true);
    EXPECT_EQ(core::CommaToPoint(Value(12.5)).toString(), "12.5");   // a number written for SQL
    // A whole number has no point to swap and must keep its type instead of becoming text.
    EXPECT_EQ(core::PointToComma(Value(12)).type(), Value::Type::Int);
    EXPECT_TRUE(core::CommaToPoint(Value::null()).isNull());
}

// Halves round to the even neighbour, so 2,5 gives 2 and 3,5 gives 4, and -2,5 gives -2. Empty
// text and Null quietly count as 0.
TEST_F(Checks, IntegerAndDoubleConversions)
{
    comma(true);
    EXPECT_EQ(core::cInteger(Value("")), 0);
    EXPECT_EQ(core::cInteger(Value::null()), 0);
    EXPECT_EQ(core::cInteger(Value("7")), 7);
    EXPECT_EQ(core::cInteger(Value("2,5")), 2);
    EXPECT_EQ(core::cInteger(Value("3,5")), 4);
    EXPECT_EQ(core::cInteger(Value("-2,5")), -2);
    EXPECT_EQ(core::cDouble(Value("")), 0.0);
    EXPECT_EQ(core::cDouble(Value("12,5")), 12.5);
    EXPECT_EQ(core::cDouble(Value("1.234,5")), 1234.5);
    // The two helpers fit together: text with a point goes through PointToComma and is then read
    // under the comma setting.
    EXPECT_EQ(core::cDouble(core::PointToComma(Value("12.5"))), 12.5);
    {
        ui::ScriptedScope script;            // cDouble never shows a box
        EXPECT_EQ(core::cDouble(Value("abc")), 0.0);
    }
    // Unlike cDouble, cInteger reports what it cannot convert and then returns 0. 40000 is a
    // number but lies beyond a signed 16-bit integer, whose largest value is 32767.
    ui::ScriptedScope script;
    script->expectMessage(ui::Answer::OK);
    script->expectMessage(ui::Answer::OK);
    EXPECT_EQ(core::cInteger(Value("abc")), 0);
    EXPECT_EQ(core::cInteger(Value("40000")), 0);
    EXPECT_EQ(script->messages().at(0).title, "cInteger");
    EXPECT_EQ(script->messages().at(1).title, "cInteger");
}

// The number text is written without Qt on the common path; it must give Qt's digits.
TEST_F(Checks, NumberTextWritesFifteenSignificantDigitsAsQtDoes)
{
    // The values sit on the borders of the format: 15 digits that still fit and 16 that do not,
    // 1e-4 written plainly and 1e-5 with an exponent, and the same change at 1e15. 0.1 + 0.2 must
    // come out as 0.3 once cut to 15 digits.
    const double cases[] = {0.0,    -0.0,  1.0,   -1234.5, 0.1 + 0.2, 1.0 / 3,   123456789012345.0, 1234567890123456.0,
                            1e-4,   1e-5,  1e15,  1e16,    -7.25e-9, 99.995,    0.30000000000000004, 2.5e300};
    for (bool c : {false, true}) {
        comma(c);
        for (double x : cases) {
            // Qt always writes a point here, so the comma setting is applied by hand before
            // comparing.
            QString qt = QString::number(x, 'g', 15);
            if (c)
                qt.replace(QLatin1Char('.'), QLatin1Char(','));
            EXPECT_EQ(core::NumberText(x), qt) << x;
        }
    }
}

TEST_F(Checks, StrippedFormsKeepTheirCharacterClasses)
{
    struct Case {
        int kind;                              // 0 StrippedStr, 1 StrippedOmschrijving, 2 StrippedPath, 3 TrimText
        QString in;
        QString out;
    };
    // Accented letters are dropped, not turned into plain ones: "Café" gives "CAF". The path form
    // keeps case and underscores but loses blanks, and TrimText removes spaces at both ends but no
    // tabs.
    const Case cases[] = {
        {0, "De Smet-Peeters & Co 2", "DESMETPEETERSCO2"}, {0, QString::fromUtf8("Café"), "CAF"}, {0, "", ""},
        {1, "__/__/____", ""},                              {1, "abc 12", "ABC12"},
        {2, "Mijn_Dossier 2024!", "Mijn_Dossier2024"},      {2, QString::fromUtf8("Ça va"), "ava"},
        {3, "  a b  ", "a b"},                              {3, "\ta \t", "\ta \t"}, {3, "   ", ""},
    };
    for (const auto& c : cases) {
        // Const, so these calls cannot alter it; what a call does to a writable argument is tested
        // separately below.
        const QString in = c.in;
        const QString r = c.kind == 0   ? core::StrippedStr(in)
                        : c.kind == 1 ? core::StrippedOmschrijving(in)
                        : c.kind == 2 ? core::StrippedPath(in)
                                      : core::TrimText(in);
        EXPECT_EQ(r, c.out) << c.in.toStdString();
    }
    // StrippedStr turns the caller's own string into capitals, yet the blanks and signs are
    // missing only from the returned text. StrippedPath leaves its argument alone.
    QString mine = "De Smet-Peeters & Co 2";
    core::StrippedStr(mine);
    EXPECT_EQ(mine, "DE SMET-PEETERS & CO 2");
    QString path = "Mijn dossier";
    core::StrippedPath(path);
    EXPECT_EQ(path, "Mijn dossier");
}

} // namespace
