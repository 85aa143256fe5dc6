#include "core/Globals.h"
#include "core/Regional.h"

#include <gtest/gtest.h>

namespace {

TEST(Regional, FormatsAreDayFirstWithTheSystemSeparator)
{
    struct Case {
        QLocale locale;
        const char* datum;
        const char* masker;
        const char* maand;
        const char* leeg;
        bool komma;
    };
    const Case cases[] = {
        {QLocale(QLocale::Dutch, QLocale::Netherlands), "dd-MM-yyyy", "##-##-####", "MM-yyyy", "__-____", true},
        {QLocale(QLocale::French, QLocale::France), "dd/MM/yyyy", "##/##/####", "MM/yyyy", "__/____", true},
        {QLocale(QLocale::English, QLocale::UnitedStates), "dd/MM/yyyy", "##/##/####", "MM/yyyy", "__/____", false},
        {QLocale(QLocale::German, QLocale::Germany), "dd.MM.yyyy", "##.##.####", "MM.yyyy", "__.____", true},
        {QLocale(QLocale::Swedish, QLocale::Sweden), "dd-MM-yyyy", "##-##-####", "MM-yyyy", "__-____", true},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "dd/MM/yyyy", "##/##/####", "MM/yyyy", "__/____", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        core::resetGlobals();
        core::SetRegionalFormats(c.locale);
        EXPECT_EQ(core::g.gstrDatumFormaat, c.datum);
        EXPECT_EQ(core::g.gstrDatumMasker, c.masker);
        EXPECT_EQ(core::g.gstrMaandFormaat, c.maand);
        EXPECT_EQ(core::g.gstrMaandMasker, QString::fromLatin1(c.masker).mid(3));
        EXPECT_EQ(core::g.gstrMaandLeeg, c.leeg);
        EXPECT_EQ(core::g.gstrDatumScheidingsteken, QString(QLatin1Char(c.datum[2])));
        EXPECT_EQ(core::g.gblnDecimaleKomma, c.komma);
        EXPECT_EQ(core::g.gdteDatum, QDate::currentDate());
    }
    core::resetGlobals();
}

} // namespace
