/*
 * Exercises the parts of the VAT return that turn filled boxes and invoice lists into verdicts and
 * printed text. Each test builds its input in memory, calls one or a few functions of the `vat`
 * namespace and compares the result with literal figures, mostly through tables of cases. Amounts
 * enter as text with a decimal comma in an `Aangifte`, whose array of amounts then feeds the two
 * printouts next to the period and the invoices. The printouts are checked twice, by named field
 * and by the plain text of the whole page.
 */
#include "core/Globals.h"
#include "platform/report/Report.h"
#include "vat/return/Checks.h"
#include "vat/return/Lists.h"
#include "vat/return/Period.h"
#include "vat/return/Printouts.h"

#include <gtest/gtest.h>

namespace {

using vat::Aangifte;

// Resets the globals on both sides of a test, so that neither an earlier test nor this one can
// change the outcome of another.
class VatLists : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override { core::resetGlobals(); }
};

// Sets the boxes in the order given. A box that is not named stays untouched, which differs from
// one set to "0": several rules below look at whether a box is filled, not at its amount.
Aangifte boxes(std::initializer_list<std::pair<const char*, const char*>> b)
{
    Aangifte a;
    for (const auto& [code, text] : b)
        a.setText(QString::fromLatin1(code), QString::fromLatin1(text));
    return a;
}

TEST_F(VatLists, PlausibilityRulesTripAndPassOnTheirEdges)
{
    struct Case {
        const char* what;
        Aangifte a;
        // The codes are joined in the order in which `checkRules()` lists the rules, so "AO" also
        // requires that A comes before O. An empty string means that every rule holds.
        const char* failing;              // the codes that fail
        bool reminder;
    };
    // Most margins here are 62 around a recomputed amount. With 1000 in box 03 the expected 54 is
    // 210, so 272 is exactly 62 off and passes, while 272,01 trips O. For Q, 100 in box 87 allows
    // 21 + 62 = 83, and 50 + 33,01 is one cent more. S has no such margin: 59 may reach half of 81
    // to 85, here 500, and no further.
    const Case cases[] = {
        {"empty return", boxes({}), "", false},
        {"03 without 54", boxes({{"03", "1000"}}), "AO", false},
        {"54 exactly 62 off", boxes({{"03", "1000"}, {"54", "272"}}), "", false},
        {"54 a cent beyond 62", boxes({{"03", "1000"}, {"54", "272,01"}}), "O", false},
        {"54 alone within 62", boxes({{"54", "50"}}), "B", false},
        {"54 alone beyond 62", boxes({{"54", "63"}}), "BO", false},
        {"54 showing 0 counts as filled", boxes({{"01", "0"}, {"54", "0"}}), "", false},
        {"86 without 55", boxes({{"86", "100"}, {"55", ""}}), "C", false},
        {"87 without 56 or 57", boxes({{"87", "100"}}), "D", false},
        {"87 with 56 only", boxes({{"87", "100"}, {"56", "21"}}), "", false},
        {"87 with 57 only", boxes({{"87", "100"}, {"57", "21"}}), "", false},
        // Each rate of the recomputed 54 on its own: 01 at 6 %, 02 at 12 %, 03 at 21 %.
        {"01 at 6 %", boxes({{"01", "2000"}, {"54", "120"}}), "", false},
        {"01 taken at 12 % is off", boxes({{"01", "2000"}, {"54", "240"}}), "O", false},
        {"02 at 12 %", boxes({{"02", "2000"}, {"54", "240"}}), "", false},
        {"02 taken at 6 % is off", boxes({{"02", "2000"}, {"54", "120"}}), "O", false},
        {"03 at 21 %", boxes({{"03", "2000"}, {"54", "420"}}), "", false},
        {"55 at 84 x 21% + 62", boxes({{"84", "1000"}, {"55", "272"}}), "", false},
        {"55 beyond", boxes({{"84", "1000"}, {"55", "272,01"}}), "P", false},
        {"56 + 57 beyond 85 and 87", boxes({{"87", "100"}, {"56", "50"}, {"57", "33,01"}}), "Q", false},
        {"59 above half of 81 to 85", boxes({{"81", "500"}, {"85", "500"}, {"59", "600"}}), "S", false},
        {"59 at half", boxes({{"81", "500"}, {"85", "500"}, {"59", "500"}}), "", false},
        {"63 beyond 85 x 21% + 62", boxes({{"85", "100"}, {"63", "83,01"}}), "T", false},
        {"63 empty passes T", boxes({{"85", "100"}}), "", false},
        {"64 beyond 49 x 21% + 62", boxes({{"49", "100"}, {"64", "84"}}), "U", false},
        // One rounding for every rule: a tenth of a cent beyond the margin passes, six tenths fail.
        {"54 62.004 above", boxes({{"03", "1000"}, {"54", "272,004"}}), "", false},
        {"54 62.004 below", boxes({{"03", "1000"}, {"54", "147,996"}}), "", false},
        {"54 62.006 above", boxes({{"03", "1000"}, {"54", "272,006"}}), "O", false},
        {"54 62.006 below", boxes({{"03", "1000"}, {"54", "147,994"}}), "O", false},
        {"55 62.004 above", boxes({{"84", "1000"}, {"55", "272,004"}}), "", false},
        {"55 62.006 above", boxes({{"84", "1000"}, {"55", "272,006"}}), "P", false},
        {"56 + 57 62.004 above", boxes({{"85", "1000"}, {"56", "200"}, {"57", "72,004"}}), "", false},
        {"56 + 57 62.006 above", boxes({{"85", "1000"}, {"56", "200"}, {"57", "72,006"}}), "Q", false},
        {"59 0.004 above half", boxes({{"81", "500"}, {"85", "500"}, {"59", "500,004"}}), "", false},
        {"59 0.006 above half", boxes({{"81", "500"}, {"85", "500"}, {"59", "500,006"}}), "S", false},
        {"63 62.004 above", boxes({{"85", "1000"}, {"63", "272,004"}}), "", false},
        {"63 62.006 above", boxes({{"85", "1000"}, {"63", "272,006"}}), "T", false},
        {"64 62.004 above", boxes({{"49", "1000"}, {"64", "272,004"}}), "", false},
        {"64 62.006 above", boxes({{"49", "1000"}, {"64", "272,006"}}), "U", false},
        {"44 showing 0 asks for the listing", boxes({{"44", "0"}}), "", true},
        {"46 filled", boxes({{"46", "10"}}), "", true},
    };
    for (const Case& k : cases) {
        QString failing;
        // Runs all the rules on each case rather than just the one aimed at, so a rule that trips
        // where it should not also fails the case.
        for (const vat::CheckRule& r : vat::checkRules())
            if (!r.holds(k.a))
                failing += QLatin1Char(r.code);
        EXPECT_EQ(failing, QString::fromLatin1(k.failing)) << k.what;
        // The reminder stands apart from the rules: a filled 44 or 46 asks for it while no rule
        // fails, and a 0 in box 44 is enough.
        EXPECT_EQ(vat::CheckIntracommunautair(k.a), k.reminder) << k.what;
    }
}

TEST_F(VatLists, MonthsPeriodsAndTheirTexts)
{
    // A month is read as its first day, the form in which every period below is given.
    EXPECT_EQ(vat::ReadMaand("03-2024"), QDate(2024, 3, 1));
    // The month needs two digits, the year four, and the separator must be a dash. A text of the
    // right shape with month 00 or 13 is refused as well.
    for (const char* wrong : {"13-2024", "00-2024", "3-2024", "03-202", "__-____", "", "03/2024"})
        EXPECT_FALSE(vat::ReadMaand(QString::fromLatin1(wrong))) << wrong;
    // The stored return takes a month or a calendar quarter only; the printed form shows the
    // month of a one-month period and otherwise the quarter it counts from the last month.
    struct Case {
        // Both ends are first days of a month and both months count, so January to March is 3
        // months. In the result columns a 0 means that there is no such month or quarter.
        QDate van, tot;
        int months, maand, kwartaal, formMaand, formKwartaal;
    } cases[] = {
        {{2024, 3, 1}, {2024, 3, 1}, 1, 3, 0, 3, 0},
        {{2024, 1, 1}, {2024, 3, 1}, 3, 0, 1, 0, 1},
        {{2024, 4, 1}, {2024, 6, 1}, 3, 0, 2, 0, 2},
        {{2024, 7, 1}, {2024, 9, 1}, 3, 0, 3, 0, 3},
        {{2024, 10, 1}, {2024, 12, 1}, 3, 0, 4, 0, 4},
        {{2024, 2, 1}, {2024, 4, 1}, 3, 0, 0, 0, 2},  // three months, no calendar quarter
        {{2024, 1, 1}, {2024, 2, 1}, 2, 0, 0, 0, 1},
        {{2024, 1, 1}, {2024, 12, 1}, 12, 0, 0, 0, 4},
        {{2024, 5, 1}, {2024, 3, 1}, 1, 0, 0, 0, 1},  // last before first
    };
    // February to April shows how the two routines differ: three months but no calendar quarter,
    // so the stored return gets 0 and 0, while the form takes quarter 2 from April. May to March
    // counts as 1 month, yet neither routine may treat it as a one-month period; the form falls
    // back to quarter 1, from March.
    for (const Case& k : cases) {
        // The cases carry no description, so the two dates identify the failing one.
        SCOPED_TRACE(k.van.toString(Qt::ISODate).toStdString() + " " + k.tot.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(vat::AantalMaanden(k.van, k.tot), k.months);
        const vat::Periode p = vat::AangifteperiodeVan(k.van, k.tot);
        EXPECT_EQ(p.maand, k.maand);
        EXPECT_EQ(p.kwartaal, k.kwartaal);
        const vat::Periode f = vat::FormulierPeriode(k.van, k.tot);
        EXPECT_EQ(f.maand, k.formMaand);
        EXPECT_EQ(f.kwartaal, k.formKwartaal);
        EXPECT_EQ(f.jaar, 2024);
        // The form prints what the routine gives, and nothing of the other kind.
        vat::FormInput in;
        // Codes and amounts are parallel arrays: the amount at an index belongs to the code at
        // that same index. The amounts come from an empty return, as only the period fields matter
        // here.
        in.codes = Aangifte::roosterArray();
        in.bedragen = Aangifte().bedragArray();
        in.vanMaand = k.van;
        in.totMaand = k.tot;
        auto r = vat::FillBTWaangifte(in, {});
        // The month is padded to two digits, so 3 prints as "03", whereas the quarter prints as a
        // bare digit. The year appears only beside the kind that is filled in.
        EXPECT_EQ(r->text("Maand"), k.formMaand ? QStringLiteral("%1").arg(k.formMaand, 2, 10, QLatin1Char('0')) : QString());
        EXPECT_EQ(r->text("JaarMaand"), k.formMaand ? QStringLiteral("2024") : QString());
        EXPECT_EQ(r->text("Kwartaal"), k.formKwartaal ? QString::number(k.formKwartaal) : QString());
        EXPECT_EQ(r->text("JaarKwartaal"), k.formKwartaal ? QStringLiteral("2024") : QString());
    }
}

TEST_F(VatLists, IncludedInvoicesBecomeRunsPerJournalAndYear)
{
    using F = vat::Factuur;
    using R = vat::Reeks;
    // A run grows only when the next number, in order, is exactly one higher than its last. A
    // repeated number therefore closes the run and opens another: 1, 2, 3, 3, 4, 5 gives 1 to 3
    // and 3 to 5, and 7, 7, 7, 8, 9 gives 7 to 7 twice and then 7 to 9. No invoice is lost by
    // merging duplicates.
    struct Case {
        const char* what;
        QVector<F> in;
        QVector<R> out;
    } cases[] = {
        {"gap", {{"VD1", 2024, 1}, {"VD1", 2024, 2}, {"VD1", 2024, 3}, {"VD1", 2024, 5}}, {{"VD1", 2024, 1, 3}, {"VD1", 2024, 5, 5}}},
        {"journals apart, ID1 first", {{"VD1", 2024, 1}, {"ID1", 2024, 1}, {"ID1", 2024, 2}},
         {{"ID1", 2024, 1, 2}, {"VD1", 2024, 1, 1}}},
        {"years apart", {{"VD1", 2025, 1}, {"VD1", 2024, 8}, {"VD1", 2024, 7}}, {{"VD1", 2024, 7, 8}, {"VD1", 2025, 1, 1}}},
        {"a number twice", {{"VD1", 2024, 5}, {"VD1", 2024, 5}, {"VD1", 2024, 6}}, {{"VD1", 2024, 5, 5}, {"VD1", 2024, 5, 6}}},
        {"twice inside a run, out of order", {{"VD1", 2024, 3}, {"VD1", 2024, 1}, {"VD1", 2024, 2}, {"VD1", 2024, 5}, {"VD1", 2024, 4},
                                              {"VD1", 2024, 3}},
         {{"VD1", 2024, 1, 3}, {"VD1", 2024, 3, 5}}},
        {"thrice, and a gap filled", {{"VD1", 2024, 9}, {"VD1", 2024, 7}, {"VD1", 2024, 7}, {"VD1", 2024, 7}, {"VD1", 2024, 8}},
         {{"VD1", 2024, 7, 7}, {"VD1", 2024, 7, 7}, {"VD1", 2024, 7, 9}}},
        {"none", {}, {}},
    };
    // The vectors are compared in order, so the sorting by journal, then year, then number is
    // tested along with the grouping.
    for (const Case& k : cases)
        EXPECT_EQ(vat::Reeksen(k.in), k.out) << k.what;
}

TEST_F(VatLists, PrintedFormShowsDeclarantPeriodBoxesAndMarks)
{
    vat::FormInput in;
    in.codes = Aangifte::roosterArray();
    Aangifte a;
    a.setText("54", "1234,5");
    a.setText("AV", "7");
    in.bedragen = a.bedragArray();
    // Puts a code that the form does not have in one slot, with an amount beside it. Both arrays
    // must change at the same index, or the amount would be reported under another code.
    in.codes[10] = QStringLiteral("99");
    in.bedragen[10] = QStringLiteral("12,5");
    in.vanMaand = QDate(2024, 4, 1);
    in.totMaand = QDate(2024, 6, 1);
    in.terugbetaling = true;
    in.comment = QStringLiteral("Eerste aangifte");
    in.werkdatum = QDate(2024, 3, 5);
    QStringList messages;
    // The amount of the unknown box must not vanish silently: it comes back as a message with its
    // text and code, while the rest of the form is still filled.
    auto r = vat::FillBTWaangifte(in, {"Velora NV", "Kerkstraat 1", "Gent", "BE0123456789"}, &messages);
    EXPECT_EQ(messages, QStringList{"Niet opgenomen: 12,5 EURO uit een onbestaand rooster: 99"});
    EXPECT_EQ(r->text("R54"), "1234,50");
    // An empty box prints as nothing rather than as 0,00.
    EXPECT_EQ(r->text("R55"), "");
    EXPECT_EQ(r->text("Datum"), "05   03    2024");
    EXPECT_EQ(r->text("Kwartaal"), "2");
    EXPECT_EQ(r->text("JaarKwartaal"), "2024");
    EXPECT_EQ(r->text("Maand"), "");
    EXPECT_EQ(r->text("Terugbetaling"), "X");
    EXPECT_EQ(r->text("Betaalformulieren"), "");
    // The fields above could be right while the layout leaves them out, so the rendered page is
    // searched too.
    const QString page = r->toPlainText();
    EXPECT_TRUE(page.contains("Velora NV")) << page.toStdString();
    EXPECT_TRUE(page.contains("1234,50"));
    EXPECT_TRUE(page.contains("Eerste aangifte"));
}

TEST_F(VatLists, DetailSheetPrintsRunsAndOnlyTheAmountsThatCount)
{
    vat::DetailInput in;
    Aangifte a;
    // A zero is treated differently per box: the 0 in 61 prints as 0,00, but the 0 in 62 prints as
    // nothing.
    a.setText("61", "0");
    a.setText("62", "0");
    a.setText("71", "125,5");
    a.setText("CV", "3");
    in.bedragen = a.bedragArray();
    in.vanMaand = QDate(2024, 1, 1);
    in.totMaand = QDate(2024, 3, 1);
    // The totals are passed in, not computed from the boxes, and a total of 0 still prints as
    // 0,00.
    in.roosterXX = 0;
    in.roosterYY = 0;
    in.eind.VI_D = 50;
    in.verschuldigd = 75.5;
    // Three invoices give two rows: 1 and 2 of VD1 join into one run, and 9 of ID1 stands alone.
    in.facturen = {{"VD1", 2024, 1}, {"VD1", 2024, 2}, {"ID1", 2024, 9}};
    in.dossiernaam = QStringLiteral("Velora NV");
    auto r = vat::FillDetailblad(in);
    EXPECT_EQ(r->text("R61"), "0,00");
    EXPECT_EQ(r->text("R62"), "");
    EXPECT_EQ(r->text("XX"), "0,00");
    EXPECT_EQ(r->text("VI_C"), "");
    EXPECT_EQ(r->text("VI_D"), "50,00");
    EXPECT_EQ(r->text("CV"), "3,00");
    EXPECT_EQ(r->text("TeVorderen"), "");
    EXPECT_EQ(r->text("Verschuldigd"), "75,50");
    EXPECT_EQ(r->text("VanMaand"), "01-2024");
    ASSERT_EQ(r->data().rows.size(), 2);
    const QString page = r->toPlainText();
    EXPECT_TRUE(page.contains("ID1")) << page.toStdString();
    EXPECT_TRUE(page.contains("125,50"));
}

TEST_F(VatLists, AdvanceLinesReadAsThePickListShowsThem)
{
    vat::Voorschot v{QDate(2024, 3, 20), -500, QString()};
    // Without further information the line ends at the amount, with no trailing spaces. The
    // spacing is part of the expected text.
    EXPECT_EQ(vat::VoorschotRegel(v), "        20-03-2024     -500,00");
    v.info = QStringLiteral("Q1");
    EXPECT_EQ(vat::VoorschotRegel(v), "        20-03-2024     -500,00     Q1");
}

} // namespace
