/*
 * Runs SetRegionalFormats from five default locales and checks that the globals, the ui formatters
 * and QLocale's default come out the same, then checks the size limit of ReadAmount. All of this
 * is process-wide state, so a test resets the globals, calls SetRegionalFormats before it reads or
 * formats, and resets the globals again at its end.
 */
#include "core/Amount.h"
#include "core/Globals.h"
#include "core/Regional.h"
#include "platform/ui/Format.h"

#include <QLocale>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Whatever the desktop's language, the program keeps its own conventions: one date and one
// month look, a decimal comma, and the C library's numbers with a point.
TEST(Regional, TheProgramsOwnFormatsWhateverTheDesktop)
{
    const QLocale desktops[] = {
        QLocale::c(),
        QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::French, QLocale::Belgium),
        QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::Dutch, QLocale::Belgium),
    };
    for (const QLocale& desktop : desktops) {
        SCOPED_TRACE(desktop.name().toStdString());
        core::resetGlobals();
        QLocale::setDefault(desktop);
        // The comma flags and the date start out different from what is expected, so the checks
        // below cannot pass on leftovers: false must become true, and 2001-01-01 must become
        // today.
        core::g.gblnDecimaleKomma = false;
        ui::setDecimalComma(false);
        core::g.gdteDatum = QDate(2001, 1, 1);
        core::SetRegionalFormats();
        EXPECT_EQ(core::g.gstrDatumFormaat, "dd-MM-yyyy");
        EXPECT_EQ(core::g.gstrDatumMasker, "##-##-####");
        EXPECT_EQ(core::g.gstrMaandFormaat, "MM-yyyy");
        EXPECT_EQ(core::g.gstrMaandMasker, "##-####");
        EXPECT_EQ(core::g.gstrMaandLeeg, "__-____");
        EXPECT_EQ(core::g.gstrDatumScheidingsteken, "-");
        EXPECT_TRUE(core::g.gblnDecimaleKomma);
        EXPECT_TRUE(ui::decimalComma());
        EXPECT_EQ(core::g.gdteDatum, QDate::currentDate());
        EXPECT_EQ(QLocale().name(), "nl_BE");
        // Lists show what fields show.
        EXPECT_EQ(ui::formatDate(QDate(2026, 1, 15)), "15-01-2026");
        EXPECT_EQ(ui::formatMonth(QDate(2026, 12, 1)), "12-2026");
        EXPECT_EQ(ui::formatNumber(1234.5, 2), "1.234,50");
        EXPECT_EQ(core::ReadAmount(QStringLiteral("1210,00")), 1210.0);
        // strtod follows the C library's LC_NUMERIC, not QLocale; under a comma locale it would
        // stop at the point and return 2.
        EXPECT_DOUBLE_EQ(std::strtod("2.75", nullptr), 2.75);
    }
    core::resetGlobals();
}

// The largest amount a field takes: every figure below 10^13 either way, none from it on.
TEST(Regional, AmountsBeyondWhatAColumnKeepsAreRefused)
{
    core::resetGlobals();
    core::SetRegionalFormats();
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Points are group marks here, so -10.000.000.000.000,01 lies just past the limit. 1E400 does
    // not even fit a double. Closeness to zero is no ground for refusal: 1e-308 is read.
    const Case cases[] = {
        {"9999999999999,99", 9999999999999.99},
        {"-9999999999999,99", -9999999999999.99},
        {"10000000000000", std::nullopt},
        {"-1e13", std::nullopt},
        {"-10000000000000", std::nullopt},
        {"-10.000.000.000.000,01", std::nullopt},
        {"-1E400", std::nullopt},
        {"1e308", std::nullopt},
        {"1E400", std::nullopt},
        {"1,5e12", 1.5e12},
        {"1e-308", 1e-308},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(core::ReadAmount(QString::fromLatin1(c.text)), c.value);
    }
    core::resetGlobals();
}

} // namespace
