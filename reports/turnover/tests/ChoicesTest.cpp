// What OK of the two dialogs makes of their fields, without a window.
#include "core/Globals.h"
#include "reports/turnover/Choices.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

using namespace reports::turnover;

// The entry the refusal and hand-over tests start from: March 2024 as both months, a name range
// ending at Z, a number range, and an account range of six digits starting with 7. Fields not set
// here keep the defaults of OmzetlijstEntered.
OmzetlijstEntered filled()
{
    OmzetlijstEntered e;
    e.vanMaand = e.totMaand = QStringLiteral("03-2024");
    e.totNaam = QStringLiteral("Z");
    e.vanRefnr = QStringLiteral("1");
    e.totRefnr = QStringLiteral("99999");
    e.vanRekeningnr = QStringLiteral("700000");
    e.totRekeningnr = QStringLiteral("799999");
    return e;
}

TEST(TurnoverChoices, Refusals)
{
    core::resetGlobals();
    // Each case alters its own copy of the filled entry and nothing else, so the refusal can only
    // stem from that change.
    auto with = [](std::function<void(OmzetlijstEntered&)> f) {
        OmzetlijstEntered e = filled();
        f(e);
        return e;
    };
    struct Case {
        const char* name;
        OmzetlijstEntered e;
        Refusal refusal;
    };
    // Number and turnover bounds are spoiled together with the sortIndex that makes them count, 1
    // and 3; under another order the same text is not read, as the next test shows with vanRefnr.
    // The lowest turnover is checked under the default order.
    const Case cases[] = {
        {"both months empty: Van first", with([](auto& e) { e.vanMaand = "-"; e.totMaand = "__-____"; }),
         {"Van maand: niet leeg", "TxtVanMaand"}},
        {"Tot empty", with([](auto& e) { e.totMaand = "-"; }), {"Tot maand: niet leeg", "TxtTotMaand"}},
        {"month 13", with([](auto& e) { e.vanMaand = "13-2024"; }), {"Van maand: geen geldige maand", "TxtVanMaand"}},
        {"half a month", with([](auto& e) { e.totMaand = "03-20"; }), {"Tot maand: geen geldige maand", "TxtTotMaand"}},
        {"number range with a text", with([](auto& e) { e.sortIndex = 1; e.vanRefnr = "een"; }),
         {"Van nr: geen geheel getal", "TxtVanRefnr"}},
        {"number range with an empty upper bound", with([](auto& e) { e.sortIndex = 1; e.totRefnr = ""; }),
         {"Tot nr: geen geheel getal", "TxtTotRefnr"}},
        {"turnover bound no number", with([](auto& e) { e.sortIndex = 3; e.totOmzet = "1.2.3x"; }),
         {"Tot omzet: geen geldig getal", "TxtTotOmzet"}},
        {"lowest turnover no number", with([](auto& e) { e.omzet = "x"; }), {"Omzet: geen geldig getal", "TxtOmzet"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // 0 stands for customers and 6 is the length of an account number.
        const auto r = ReadOmzetlijst(0, k.e, 6);
        // std::get throws on the wrong alternative, so the kind is asserted first; a failure here
        // ends the whole loop.
        ASSERT_TRUE(std::holds_alternative<Refusal>(r));
        EXPECT_EQ(std::get<Refusal>(r), k.refusal);
    }
}

TEST(TurnoverChoices, WhatIsHandedOver)
{
    core::resetGlobals();
    OmzetlijstEntered e = filled();
    e.vanNaam = QStringLiteral("de");
    e.vanRefnr = QStringLiteral("een");             // not the chosen range: not read
    // A bound shorter than six digits is filled up, the lower one with zeros and the upper one
    // with nines, so 6 to 6 covers 600000 up to 699999.
    e.vanRekeningnr = e.totRekeningnr = QStringLiteral("6");
    e.omzet = QStringLiteral("100");
    e.vanOmzet = QStringLiteral("x");               // belongs to the turnover order only
    e.soortLijst = 2;
    e.contacts = true;
    e.functies = {4};
    auto in = std::get<OmzetlijstInputs>(ReadOmzetlijst(0, e, 6));
    EXPECT_EQ(in.mdteVanMaand, QDate(2024, 3, 1));
    EXPECT_EQ(in.mstrVanNaam, QStringLiteral("de"));
    EXPECT_EQ(in.mstrVanRekeningnr, QStringLiteral("600000"));
    EXPECT_EQ(in.mstrTotRekeningnr, QStringLiteral("699999"));
    EXPECT_EQ(in.mstrVanOmzet, QStringLiteral("100"));
    EXPECT_TRUE(in.mstrTotOmzet.isEmpty());
    EXPECT_EQ(in.mintSoortLijst, 2);
    EXPECT_EQ(in.mlngKlantenContactsFuncties, QVector<qint64>{4});

    // Under the turnover order the lower bound comes from vanOmzet, and the name is dropped though
    // the entry still holds one.
    e.sortIndex = 3;
    e.vanOmzet = QStringLiteral("1000");
    e.totRekeningnr = QStringLiteral("7000000000");   // cut to the length
    in = std::get<OmzetlijstInputs>(ReadOmzetlijst(0, e, 6));
    EXPECT_EQ(in.mstrVanOmzet, QStringLiteral("1000"));   // the ">=" field is not read
    EXPECT_EQ(in.mstrTotRekeningnr, QStringLiteral("700000"));
    EXPECT_TRUE(in.mstrVanNaam.isEmpty());

    // suppliers: no account range, no contacts layout
    in = std::get<OmzetlijstInputs>(ReadOmzetlijst(1, e, 6));
    // The entry still asks for layout 2 with contacts ticked, yet list 1 comes out for suppliers.
    EXPECT_TRUE(in.mstrVanRekeningnr.isEmpty());
    EXPECT_EQ(in.mintSoortLijst, 1);
}

TEST(TurnoverChoices, InvoicesDialog)
{
    core::resetGlobals();
    FacturenEntered e;
    e.vanMaand = QStringLiteral("04-2024");
    e.totMaand = QStringLiteral("03-2024");         // after the first: accepted
    e.vanNaam = QStringLiteral("x");
    e.vanRefnr = QStringLiteral("1");
    e.totRefnr = QStringLiteral("99999");
    auto in = std::get<AfdrukkenFacturenInputs>(ReadAfdrukkenFacturen(1, e));
    EXPECT_EQ(in.mintSortering, 0);
    EXPECT_EQ(in.mstrVanNaam, QStringLiteral("x"));
    // 99999 was entered, but under the name order the number is left at 0.
    EXPECT_EQ(in.mlngTotRefnr, 0);
    e.sortIndex = 1;
    in = std::get<AfdrukkenFacturenInputs>(ReadAfdrukkenFacturen(1, e));
    EXPECT_EQ(in.mlngTotRefnr, 99999);
    EXPECT_TRUE(in.mstrVanNaam.isEmpty());
    EXPECT_EQ(in.mintKlantOfLeverancier, 1);
    e.totRefnr = QStringLiteral("9,5x");
    EXPECT_EQ(std::get<Refusal>(ReadAfdrukkenFacturen(1, e)), (Refusal{"Tot nummer: geen geheel getal", "TxtTotRefnr"}));
    // totRefnr is still wrong at this point, so this also shows that the month is checked before
    // the numbers.
    e.vanMaand = QStringLiteral("00-2024");
    EXPECT_EQ(std::get<Refusal>(ReadAfdrukkenFacturen(1, e)), (Refusal{"Van maand: geen geldige maand", "TxtVanMaand"}));
}

} // namespace
