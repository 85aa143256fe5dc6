/*
 * Tests the balance sheet at two levels: the pure calculation from account sums to slots, and the
 * window's report over a worked dossier. The first feeds hand-made sums to balanceSheet and
 * compares the slots that are not zero. The second fills a dossier, checks the query's figures
 * through the shared case, then opens the window on the same books and looks for the total in its
 * text. It depends on global state, which it resets before and after.
 */
#include "Cases.h"

#include "platform/report/Report.h"
#include "reports/ledger/BalanceSheet.h"
#include "reports/ledger/FrmEindbalans.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Slot values keyed by slot name, zeros left out. Comparing the whole map therefore also catches
// an amount that lands in a slot the test did not expect. Values and names share one index.
std::map<std::string, double> nonZero(const std::array<double, reports::kSlots>& s)
{
    std::map<std::string, double> out;
    for (int i = 0; i < reports::kSlots; ++i)
        if (s[size_t(i)] != 0)
            out[reports::balanceSheetSlots()[size_t(i)]] = s[size_t(i)];
    return out;
}

// Each account goes to the slots of the first rule it matches, on its side.
TEST(BalanceSheet, Slots)
{
    // Expected amounts carry the sign of their side: debit minus credit for assets, credit minus
    // debit for liabilities. An empty map means the account reaches no slot.
    struct Row { const char* nr; double debet, credit; std::map<std::string, double> expected; };
    const Row rows[] = {
        {"288000", 10, 0, {{"20/58", 10}, {"20/28", 10}, {"28", 10}}},
        {"289000", 10, 0, {}},
        {"290000", 10, 0, {{"20/58", 10}, {"29/58", 10}, {"29", 10}, {"290", 10}}},
        {"131000", 0, 10, {{"10/49", 10}, {"10/15", 10}, {"13", 10}, {"131", 10}, {"1310", 10}}},
        {"131200", 0, 10, {}},
        {"175000", 0, 10, {{"10/49", 10}, {"17/49", 10}, {"17", 10}, {"175", 10}}},
        {"175200", 0, 10, {}},
        {"172000", 0, 10, {{"10/49", 10}, {"17/49", 10}, {"17", 10}, {"170/4", 10}, {"172/3", 10}}},
        {"441000", 0, 10, {{"10/49", 10}, {"17/49", 10}, {"42/48", 10}, {"44", 10}, {"441", 10}}},
        {"442000", 0, 10, {{"10/49", 10}, {"17/49", 10}, {"42/48", 10}, {"44", 10}, {"440/4", 10}}},
        {"448000", 0, 10, {}},
        {"439000", 0, 10, {{"10/49", 10}, {"17/49", 10}, {"42/48", 10}, {"43", 10}, {"439", 10}}},
        {"453000", 0, 10, {{"10/49", 10}, {"17/49", 10}, {"42/48", 10}, {"45", 10}, {"450/3", 10}}},
        {"454000", 0, 10, {{"10/49", 10}, {"17/49", 10}, {"42/48", 10}, {"45", 10}, {"454/9", 10}}},
        {"491000", 10, 0, {{"20/58", 10}, {"29/58", 10}, {"490/1", 10}}},
        {"493000", 0, 10, {{"10/49", 10}, {"17/49", 10}, {"492/3", 10}}},
        {"499000", 0, 10, {}},
        {"400000", 0, 150, {{"20/58", -150}, {"29/58", -150}, {"40/41", -150}, {"40", -150}}},   // stays an asset
        {"141000", 900, 0, {{"10/49", -900}, {"10/15", -900}, {"141", -900}}},                  // stays a liability
        {"700000", 0, 500, {}},
    };
    // One account per call, so no other account's balance can influence the result.
    for (const Row& r : rows)
        EXPECT_EQ(nonZero(reports::balanceSheet({{r.nr, r.debet, r.credit}})), r.expected) << r.nr;

    // A cash total below zero moves to the debts to credit institutions; the accounts add up first.
    const auto s = nonZero(reports::balanceSheet({{"550000", 300, 0}, {"551000", 0, 500}}));
    // 300 - 500 = -200 shows as 200 in the debt slots and their totals, and nothing remains under
    // the assets.
    EXPECT_EQ(s, (std::map<std::string, double>{{"10/49", 200}, {"17/49", 200}, {"42/48", 200}, {"43", 200}, {"430/8", 200}}));
    // Equal debit and credit leave zero, which fills neither side.
    EXPECT_EQ(nonZero(reports::balanceSheet({{"550000", 300, 300}})), (std::map<std::string, double>{}));
}

// The sheet of the worked year from all journals, on screen.
TEST(BalanceSheet, WorkedYear)
{
    core::resetGlobals();
    reporttest::useYear(2023);
    testsupport::FileDossier d;
    // Activates the dossier and inserts the worked rows; this must come before the window, which
    // is given no connection of its own.
    reporttest::balanceSheetWorked(d);

    reports::FrmEindbalans1 win;
    win.mstrVanMaand = "01-2023";
    win.mstrTotMaand = "12-2023";
    win.activate();
    // Stops the test here if no report was made, as the next line dereferences it.
    ASSERT_TRUE(win.Report);
    const QString text = win.Report->toPlainText();
    EXPECT_TRUE(text.contains("TOTAAL DER ACTIVA")) << text.toStdString();
    // Total assets: -400 on 400000, 42 on 411000 and 179 on 550000 make -179, printed with a
    // decimal comma.
    EXPECT_TRUE(text.contains("-179,00")) << text.toStdString();
    core::resetGlobals();
}

} // namespace
