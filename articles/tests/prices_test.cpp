// The price rules: worked prices under each setting, the re-base of a VAT code change, and
// margins and stock values rounded half to even.
#include "articles/tests/articles_support.h"

#include "articles/ArtikelStore.h"
#include "articles/Prices.h"

using namespace articles;

namespace {

// The expected texts are written with a decimal comma, so the regional settings are applied before
// each test.
class Prices : public ::testing::Test {
protected:
    void SetUp() override { arttest::regional(); }
};

// One field left by the user: the fields before, the fields after, and the settings and rate in
// force. When stock is true the stock field is the one left, and leave, s and rate are not used.
struct PriceCase {
    const char* name;
    PriceSettings s;
    double rate;
    PriceField leave;                        // Voorraad stands for the stock field
    bool stock;
    PriceFields in;
    PriceFields out;
};

// The three settings are, in order: prices include VAT, the margin is a share of the sales price
// instead of a markup on the purchase price, and the margin is computed instead of the purchase
// price. Markup with VAT: 10 plus 25 % is 12.5, times 1.21 is 15.125, shown as 15,12 with the
// label 12,5. Share with VAT: 121 / 1.21 = 100, less 40 % leaves a purchase price of 60.
TEST_F(Prices, WorkedCases)
{
    // The label is worked out from the unrounded price: 2.1024 x 1.21 = 2.543904 shows as 2,54,
    // and times 1.21 again gives 3,08, where the rounded 2,54 would have given 3,07.
    const auto A = PriceField::Aankoopprijs, W = PriceField::Winst, P = PriceField::Verkoopprijs;
    // fields: aankoopprijs, winst, verkoopprijs, label, voorraad, voorraadwaarde
    const PriceCase cases[] = {
        {"markup with VAT, margin entered", {1, 0, 0}, 21, W, false,
         {"10", "25", "", "", "", ""}, {"10", "25", "15,12", "12,5", "", ""}},
        {"markup without VAT, purchase entered", {0, 0, 0}, 21, A, false,
         {"8", "25", "", "", "3", ""}, {"8", "25", "10", "12,1", "3", "24"}},
        {"markup, sales entered gives margin", {0, 0, 0}, 21, P, false,
         {"80", "", "100", "", "", ""}, {"80", "25", "100", "121", "", ""}},
        {"share, margin computed", {0, 1, 1}, 21, P, false,
         {"150", "", "200", "", "", ""}, {"150", "25", "200", "242", "", ""}},
        {"share with VAT, purchase computed", {1, 1, 0}, 21, W, false,
         {"", "40", "121", "", "", ""}, {"60", "40", "121", "100", "", ""}},
        {"share with VAT, sales entered, purchase computed", {1, 1, 0}, 21, P, false,
         {"", "40", "121", "", "", ""}, {"60", "40", "121", "121", "", ""}},
        {"share, purchase entered gives margin", {1, 1, 1}, 21, A, false,
         {"97,875", "", "121", "", "", ""}, {"97,875", "2,12", "121", "", "", "0"}},
        {"purchase price 0 keeps the margin", {0, 0, 0}, 21, P, false,
         {"0", "30", "100", "", "", ""}, {"0", "30", "100", "121", "", ""}},
        {"rate 0: the label equals the price", {0, 0, 0}, 0, P, false,
         {"", "", "100", "", "", ""}, {"", "", "100", "100", "", ""}},
        {"stock value halves to even", {0, 0, 0}, 21, A, true,
         {"0.125", "", "", "", "17", ""}, {"0.125", "", "", "", "17", "2,12"}},
        {"empty stock gives 0", {0, 0, 0}, 21, A, true,
         {"4", "", "", "", "", "99"}, {"4", "", "", "", "", "0"}},
        {"a comma and a point read alike", {0, 0, 0}, 21, A, true,
         {"2.5", "", "", "", "1,5", ""}, {"2.5", "", "", "", "1,5", "3,75"}},
        // Computed figures read as every amount field: a decimal comma, the currency's decimals.
        {"a computed price with the decimal comma", {0, 0, 0}, 21, W, false,
         {"1", "20", "", "", "", ""}, {"1", "20", "1,2", "1,45", "", ""}},
        {"a computed price rounded as an amount", {0, 0, 0}, 21, A, false,
         {"2,1024", "21", "", "", "2", ""}, {"2,1024", "21", "2,54", "3,08", "2", "4,2"}},
        {"a price that is no number changes nothing", {0, 0, 0}, 21, P, false,
         {"10", "5", "tien", "x", "", ""}, {"10", "5", "tien", "x", "", ""}},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The functions change the fields in place, so each case works on a copy.
        PriceFields f = c.in;
        if (c.stock)
            LeaveVoorraad(f);
        else
            LeavePriceField(c.leave, f, c.s, c.rate);
        // The stock quantity itself is not compared; the other five fields are.
        EXPECT_EQ(f.aankoopprijs, c.out.aankoopprijs);
        EXPECT_EQ(f.winst, c.out.winst);
        EXPECT_EQ(f.verkoopprijs, c.out.verkoopprijs);
        EXPECT_EQ(f.label, c.out.label);
        EXPECT_EQ(f.voorraadwaarde, c.out.voorraadwaarde);
    }
}

TEST_F(Prices, LabelAndRebase)
{
    PriceFields f;
    f.verkoopprijs = QStringLiteral("100");
    // The label shows the other side of the price: 100 with VAT is 82,64 without, and 100 without
    // VAT is 121 with it.
    EXPECT_EQ(VerkoopprijsLabel(f, {1, 0, 0}, 21), "82,64");
    EXPECT_EQ(VerkoopprijsLabel(f, {0, 0, 0}, 21), "121");
    f.verkoopprijs.clear();
    EXPECT_EQ(VerkoopprijsLabel(f, {0, 0, 0}, 21), "");

    // r0 is the old rate and r1 the new one, empty when the new code has no rate today. The price
    // is stripped of the old rate and raised by the new: 121 / 1.21 = 100, x 1.06 = 106, with the
    // label keeping the 100. Without a new rate the price stays 121 and the label is still 100.
    struct Case { const char* name; const char* price; double r0; std::optional<double> r1; const char* field; const char* label; };
    const Case cases[] = {
        {"21 % to 6 %", "121", 21, 6.0, "106", "100"},
        {"to a code without a rate today", "121", 21, std::nullopt, "121", "100"},
        {"from rate 0", "100", 0, 21.0, "121", "100"},
        {"typed with a comma", "60,5", 21, 0.0, "50", "50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = RebaseVerkoopprijs(QString::fromLatin1(c.price), c.r0, c.r1);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->verkoopprijs, c.field);
        EXPECT_EQ(r->label, c.label);
    }
    // An empty price gives no result at all, so there is nothing to put in the fields.
    EXPECT_FALSE(RebaseVerkoopprijs(QStringLiteral(""), 21, 6.0));
}

// Rates today: the article's code, else the dossier's default; a code whose rows start after
// today has none.
TEST_F(Prices, RateToday)
{
    arttest::FileDossier d;
    d.exec(QStringLiteral("DELETE FROM BTWOmschrijvingen_Verkoop"));
    // Leaves the two rows added below as the only rates any code has.
    d.exec(QStringLiteral("DELETE FROM BTWvoetenPerCode_Verkoop"));
    const qint64 now = d.insert(QStringLiteral("INSERT INTO BTWcodes_Verkoop (BTWcode, Voorkeur) VALUES ('ZA', 0)"));
    const qint64 later = d.insert(QStringLiteral("INSERT INTO BTWcodes_Verkoop (BTWcode, Voorkeur) VALUES ('ZB', 0)"));
    const qint64 v6 = d.insert(QStringLiteral("INSERT INTO BTWvoeten (BTWvoet) VALUES (6)"));
    // Both codes share the 6 % rate and differ only in the start date, three days ago against
    // three days ahead.
    for (auto [code, date] : {std::pair{now, QDate::currentDate().addDays(-3)}, std::pair{later, QDate::currentDate().addDays(3)}})
        d.exec(QStringLiteral("INSERT INTO BTWvoetenPerCode_Verkoop (BTWcodes_VerkoopID, BTWvoetenID, Geldigheidsdatum) VALUES (?, ?, ?)"),
               {code, v6, db::Value(date)});
    EXPECT_EQ(RateToday(QString::number(now)), 6.0);
    EXPECT_EQ(RateToday(QString::number(later)), std::nullopt);
    // An empty article code falls back on this global, so without a default there is no rate
    // either.
    core::g.gvarBTWcodes_VerkoopID = db::Value::null();
    EXPECT_EQ(RateToday(QString()), std::nullopt);
    core::g.gvarBTWcodes_VerkoopID = now;
    EXPECT_EQ(RateToday(QString()), 6.0);
    // The global outlives this test and its dossier, and the key would mean nothing in another
    // one.
    core::g.gvarBTWcodes_VerkoopID = db::Value::null();
}

// The save's checks in their order, every figure field included.
TEST_F(Prices, SaveChecks)
{
    ArtikelInvoer in;
    // A code of spaces alone counts as not filled in.
    in.artikelcode = QStringLiteral("   ");
    for (QString* f : {&in.aankoopprijs, &in.verkoopprijs, &in.winst, &in.voorraad, &in.minimumVoorraad, &in.voorraadwaarde,
                       &in.bestelhoeveelheid, &in.verpakkingsaantal, &in.gewicht, &in.transit, &in.recupel, &in.startkost,
                       &in.cumul})
        *f = QStringLiteral("x");
    in.datum = QStringLiteral("31-02-2026");
    in.status = QStringLiteral("1x");
    // The lists are compared whole, so both the wording and the order of the messages are fixed.
    // All faults are reported together, with the date's message between those of the order
    // quantity and the packing.
    EXPECT_EQ(CheckArtikel(in), QStringList({"Vul artikelcode in", "Aankoopprijs : numerisch", "Verkoopprijs : numerisch",
                                             "Winst : numerisch", "Voorrraad : numerisch", "Minimum voorrraad : numerisch",
                                             "Voorrraadwaarde : numerisch", "Bestelhoeveelheid : numerisch", "Datum niet correct",
                                             "Verpakking : numerisch", "Gewicht : numerisch", "Transit : numerisch",
                                             "Recupel : numerisch", "Startkost : numerisch", "Teller : numerisch",
                                             "Status : numerisch"}));
    // Fields left empty raise no message, and figures pass with a comma as well as with a point.
    ArtikelInvoer ok;
    ok.artikelcode = QStringLiteral("ab-12 ");
    ok.aankoopprijs = QStringLiteral("12,5");
    ok.voorraad = QStringLiteral("12.5");
    ok.datum = QStringLiteral("--");        // no letter or digit: no date
    EXPECT_EQ(CheckArtikel(ok), QStringList());
}

} // namespace
