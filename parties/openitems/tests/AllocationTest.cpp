// The allocation of a payment over the open-item list and the hand-over to the journals,
// driven without a grid.
#include "core/Globals.h"
#include "parties/openitems/OpenItems.h"

#include <gtest/gtest.h>

using namespace parties::openitems;

namespace {

// One document of a test list: its amount and what is already paid on it. An empty betaald means
// that no payment exists, which the tests keep apart from a payment of 0.
struct R {
    db::Value bedrag;
    db::Value betaald;
};

// Builds the list as the grid would receive it, one record per row. The keys run from 100 in row
// order and serve both as Factuurnr and as MasterID, so the row at index 2 has master 102; several
// tests below derive their expected keys from this.
db::Recordset list(const QVector<R>& rows)
{
    db::Recordset rs = EmptyList(Kind::Klant);
    int key = 100;
    for (const R& r : rows) {
        rs.addNew();
        rs.setValue(Soort, QStringLiteral("F"));
        rs.setValue(Factuurnr, double(key));
        rs.setValue(Bedrag, r.bedrag);
        // Left unset when nothing is paid, so that a test can check that the hand-over still shows
        // an empty Betaald and not a 0.
        if (!r.betaald.isNullOrEmpty())
            rs.setValue(Betaald, r.betaald);
        // The open amount, with an empty betaald counting as 0: 150 with 50 paid gives 100.
        rs.setValue(Saldo, r.bedrag.toDouble() - r.betaald.toDouble());
        rs.setValue(MasterID, double(key++));
        rs.update();
    }
    return rs;
}

class AllocationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals are shared by the whole test program, so each test starts from reset values
        // and a decimal point; expected texts such as "20.00" depend on it.
        core::resetGlobals();
        core::g.gblnDecimaleKomma = false;
    }
};

TEST_F(AllocationTest, F2PutsTheRemainingAmountWithinTheOpenAmount)
{
    struct Case {
        const char* name;
        double bedrag;
        db::Value betaald;
        QString lbl;
        double teBetalen;
        QString lblAfter;
    };
    // With equal signs the row takes the smaller size of the two: 40 open against 60 gives 40 and
    // leaves 20, and -80 against -50 gives -50 and leaves 0. With opposite signs the row takes the
    // whole remainder: -30 against 50 becomes 50.
    const Case cases[] = {
        {"open 100 against 60", 150, 50.0, "60", 60, "0.00"},
        {"open 40 against 60", 40, db::Value(), "60", 40, "20.00"},
        {"open 60 against 60", 60, db::Value(), "60", 60, "0.00"},
        {"credit -30 against 50", -30, db::Value(), "50", 50, "0.00"},
        {"credit -30 against -50", -30, db::Value(), "-50", -30, "-20.00"},
        {"credit -80 against -50", -80, db::Value(), "-50", -50, "0.00"},
        {"more decimals than the currency", 10.005, db::Value(), "60", 10, "50.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The remainder goes in twice, as a number and as the text of the label. Rows count from
        // 1, so the single row is row 1 in every call that follows.
        Allocation a(list({{c.bedrag, c.betaald}}), c.lbl.toDouble(), c.lbl, 2);
        ASSERT_TRUE(a.allocate());
        EXPECT_DOUBLE_EQ(a.rowAmount(1), c.teBetalen);
        EXPECT_EQ(a.lblSaldo(), c.lblAfter);
        EXPECT_EQ(a.selection(), QVector<int>{1});
        const HandOver h = a.choose({});
        ASSERT_EQ(ChosenItems(h, 2).size(), 1);
        EXPECT_DOUBLE_EQ(ChosenItems(h, 2)[0].amount.toDouble(), c.teBetalen);
    }
}

TEST_F(AllocationTest, F2DoesNothingWithoutAnAmountToAllocate)
{
    // An empty label, a zero and a text that is no number all mean that there is nothing to
    // allocate.
    for (const QString& lbl : {QString(), QStringLiteral("0"), QStringLiteral("abc")}) {
        SCOPED_TRACE(lbl.toStdString());
        Allocation a(list({{100.0, db::Value()}}), 0, lbl, 2);
        EXPECT_FALSE(a.allocate());
        // No amount was recorded, so the row still counts its open amount of 100.
        EXPECT_TRUE(a.rowAmount(1) == 100);
        EXPECT_TRUE(a.selection().isEmpty());
    }
    Allocation past(list({{100.0, db::Value()}}), 60, QStringLiteral("60"), 2);
    past.setCurrent(2);                 // past the end
    EXPECT_FALSE(past.allocate());
}

TEST_F(AllocationTest, ClicksRecomputeTheRemainingAmount)
{
    // 100 open, 40 of 100 paid (60 open), a credit note of -25.
    Allocation a(list({{100.0, db::Value()}, {100.0, 40.0}, {-25.0, db::Value()}}), 200, QStringLiteral("200"), 2);
    // An empty selection leaves the full 200, now written with the currency's decimals.
    a.click({});
    EXPECT_EQ(a.lblSaldo(), QStringLiteral("200.00"));
    EXPECT_EQ(a.current(), 2) << "the current row moves one on";
    // 200 less the open 60 of row 2 and the 100 of row 1 leaves 40. The selection keeps the order
    // of the clicks, and the current row follows the last one clicked, row 1, not the highest.
    a.click({2, 1});
    EXPECT_EQ(a.lblSaldo(), QStringLiteral("40.00"));
    EXPECT_EQ(a.selection(), (QVector<int>{2, 1}));
    EXPECT_EQ(a.current(), 2) << "after the last selected row";
    // The credit note of -25 is subtracted like the others and so raises the remainder from 40 to
    // 65.
    a.click({2, 1, 3});
    EXPECT_EQ(a.lblSaldo(), QStringLiteral("65.00"));
    EXPECT_EQ(a.current(), 4) << "past the end";
    // A typed amount counts instead of the open amount; a 0 counts as 0.
    a.cellCommitted(1, QStringLiteral("30.555"));
    EXPECT_DOUBLE_EQ(a.rowAmount(1), 30.56);
    a.cellCommitted(2, QStringLiteral("0"));
    // 200 - 30.56 - 0 = 169.44: the rounded amount is what counts, and the typed 0 on row 2
    // replaces its open 60.
    a.click({1, 2});
    EXPECT_EQ(a.lblSaldo(), QStringLiteral("169.44"));
    // An emptied cell is empty again: the row counts its open amount and the caller books it.
    a.cellCommitted(1, QString());
    a.click({1});
    EXPECT_EQ(a.lblSaldo(), QStringLiteral("100.00"));
    const HandOver h = a.choose({});
    // The cell is handed over empty, and ChosenItems fills in the open amount of 100. That equals
    // the balance, so the item does not stay open.
    EXPECT_TRUE(h.rows[0][Te_betalen].isEmpty());
    EXPECT_DOUBLE_EQ(ChosenItems(h, 2)[0].amount.toDouble(), 100);
    EXPECT_FALSE(ChosenItems(h, 2)[0].staysOpen);
}

// An amount typed against the sign of the document's balance is kept, with a warning that
// names the document; one with the balance's sign, a 0 and an empty cell have none.
TEST_F(AllocationTest, AnAmountAgainstTheBalancesSignIsWarnedOf)
{
    struct Case {
        const char* name;
        double bedrag;
        db::Value betaald;
        QString typed;
        bool warned;
    };
    // The typed sign is compared with that of amount less payments. In the last case 80 - 80
    // leaves a balance of 0, which has no sign to go against, so -5 raises no warning.
    const Case cases[] = {
        {"invoice, paid in part", 150, 40.0, "60", false},
        {"invoice, typed negative", 150, 40.0, "-60", true},
        {"credit note, typed negative", -30, db::Value(), "-30", false},
        {"credit note, typed positive", -30, db::Value(), "30", true},
        {"credit note, 0", -30, db::Value(), "0", false},
        {"credit note, emptied", -30, db::Value(), "", false},
        {"invoice paid in full, typed negative", 80, 80.0, "-5", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Allocation a(list({{k.bedrag, k.betaald}}), 0, QString(), 2);
        a.cellCommitted(1, k.typed);
        const QString w = a.signWarning(1);
        EXPECT_EQ(!w.isEmpty(), k.warned) << w.toStdString();
        if (k.warned) {
            EXPECT_TRUE(w.contains(QStringLiteral("ander teken"))) << w.toStdString();
            EXPECT_TRUE(w.contains(QStringLiteral("factuur 100"))) << w.toStdString();
        }
        // The warning does not change the amount: a typed -60 is still what the row counts. The
        // emptied cell falls back to the open -30.
        EXPECT_DOUBLE_EQ(a.rowAmount(1), k.typed.isEmpty() ? k.bedrag - k.betaald.toDouble() : k.typed.toDouble());
    }
}

TEST_F(AllocationTest, F2OnASelectedRowComparesWithTheLoweredRemainder)
{
    Allocation a(list({{100.0, db::Value()}, {50.0, db::Value()}}), 120, QStringLiteral("120"), 2);
    // Row 1 takes 100 of the 120, so 20 remains for row 2. Its open 50 is then compared with 20
    // and not with the original 120, and row 2 joins the selection behind row 1.
    a.click({1});
    ASSERT_EQ(a.lblSaldo(), QStringLiteral("20.00"));
    a.setCurrent(2);
    ASSERT_TRUE(a.allocate());
    EXPECT_DOUBLE_EQ(a.rowAmount(2), 20);
    EXPECT_EQ(a.lblSaldo(), QStringLiteral("0.00"));
    EXPECT_EQ(a.selection(), (QVector<int>{1, 2}));
}

TEST_F(AllocationTest, EnterRecordsTheCurrentRowAloneAndChoosesAtZero)
{
    Allocation a(list({{100.0, db::Value()}, {50.0, db::Value()}}), 150, QStringLiteral("150"), 2);
    a.click({1, 2});
    EXPECT_EQ(a.lblSaldo(), QStringLiteral("0.00"));
    a.setCurrent(2);
    // Enter replaces the selection of both rows by the current row alone. The remainder is not
    // worked out again for it, so it still reads 0 and the answer is to choose.
    EXPECT_TRUE(a.enter()) << "the remaining amount reads 0";
    EXPECT_EQ(a.selection(), QVector<int>{2});

    Allocation b(list({{100.0, db::Value()}}), 150, QStringLiteral("150"), 2);
    b.setCurrent(1);
    // 150 is left, so the list stays open, although row 1 has been recorded.
    EXPECT_FALSE(b.enter());
    EXPECT_EQ(b.selection(), QVector<int>{1});
    EXPECT_EQ(b.lblSaldo(), QStringLiteral("150")) << "Enter does not recompute";
}

// Every way of closing with a choice, and what the journals read from it.
TEST_F(AllocationTest, TheHandOverOfEachWayOfClosing)
{
    db::Recordset rs = list({{100.0, 40.0}, {80.0, db::Value()}, {-20.0, db::Value()}});
    // What an earlier use left behind. The suspense flag and the one-cell row must both be
    // replaced by a choice, which is why they differ from everything expected below.
    HandOver earlier;
    earlier.mblnWachtrekening = true;
    earlier.rows = {{db::Value(QStringLiteral("X"))}};
    enum Way { Kies, Alles, Voorschot };
    struct Case {
        Way way;
        bool wacht;
        QVector<int> selection;
    };
    // Kies and Voorschot keep the order of the clicks, 3 before 1; Alles drops the clicked
    // selection and takes the rows in list order. Only Voorschot sets the flag.
    const Case cases[] = {{Kies, false, {3, 1}}, {Alles, false, {1, 2, 3}}, {Voorschot, true, {3, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.way));
        Allocation a(rs, 0, QString(), 2);
        a.click({3, 1});
        a.cellCommitted(1, QStringLiteral("25"));
        const HandOver h = c.way == Kies ? a.choose(earlier) : c.way == Alles ? a.chooseAll(earlier) : a.advance(earlier);
        EXPECT_TRUE(h.mblnKies);
        EXPECT_EQ(h.mblnWachtrekening, c.wacht);
        ASSERT_EQ(h.rows.size(), 3);
        EXPECT_EQ(h.gs_GetRows(Bedrag, 0).toDouble(), 100);
        EXPECT_EQ(h.gs_GetRows(Betaald, 0).toDouble(), 40);
        EXPECT_EQ(h.gs_GetRows(Te_betalen, 0).toDouble(), 25);
        EXPECT_EQ(h.gs_GetRows(MasterID, 2).toDouble(), 102);
        EXPECT_TRUE(h.gs_GetRows(Betaald, 1).isNullOrEmpty());
        // Row index 3 is one past the last of the three rows and reads as an empty value.
        EXPECT_TRUE(h.gs_GetRows(MasterID, 3).isEmpty());
        EXPECT_EQ(h.selection, c.selection);
        const QVector<db::Value> sel = h.gs_SelBookmarks();
        ASSERT_EQ(sel.size(), c.selection.size() + 1);
        EXPECT_TRUE(sel.last().isEmpty()) << "the trailing empty entry";
        const QVector<ChosenItem> items = ChosenItems(h, 2);
        ASSERT_EQ(items.size(), c.selection.size());
        for (int i = 0; i < items.size(); ++i) {
            // Bookmarks count from 1 and the item's row from 0: bookmark 3 becomes row 2 with
            // master 102.
            EXPECT_EQ(items[i].row, sel[i].toInt() - 1);
            EXPECT_EQ(items[i].masterID, 100 + items[i].row);
        }
        for (const ChosenItem& it : items) {
            if (it.row == 0) {
                EXPECT_DOUBLE_EQ(it.amount.toDouble(), 25);
                EXPECT_TRUE(it.staysOpen) << "25 of the 60 still open";
            } else {
                // Nothing was typed on these rows, so they are settled for their whole balance.
                EXPECT_DOUBLE_EQ(it.amount.toDouble(), it.row == 1 ? 80 : -20);
                EXPECT_FALSE(it.staysOpen);
            }
        }
    }
}

TEST_F(AllocationTest, AFailingChoiceLeavesTheHandOverAsItWas)
{
    // Without rows there is nothing to choose, and both ways of choosing throw instead of
    // returning a hand-over.
    Allocation a(EmptyList(Kind::Klant), 0, QString(), 2);
    HandOver before;
    before.rows = {{db::Value(1)}};
    EXPECT_THROW(a.choose(before), db::Error);
    EXPECT_THROW(a.chooseAll(before), db::Error);
    // An advance on an empty list is a choice: the rows of the earlier use stay.
    const HandOver h = a.advance(before);
    EXPECT_TRUE(h.mblnKies && h.mblnWachtrekening);
    EXPECT_EQ(h.rows.size(), 1);
    EXPECT_TRUE(h.selection.isEmpty());
    // The kept row is not in the selection, so no item is derived from it.
    EXPECT_TRUE(ChosenItems(h, 2).isEmpty());
}

TEST_F(AllocationTest, ChooseAllHandsOverFortyThousandRows)
{
    QVector<R> rows(40000, R{10.0, db::Value()});
    Allocation a(list(rows), 0, QString(), 2);
    // The current row stands halfway down, yet the selection must still run from row 1 to row
    // 40000.
    a.setCurrent(20000);
    const HandOver h = a.chooseAll({});
    ASSERT_EQ(h.rows.size(), 40000);
    ASSERT_EQ(h.selection.size(), 40000);
    EXPECT_EQ(h.selection.first(), 1);
    EXPECT_EQ(h.selection.last(), 40000);
    EXPECT_TRUE(h.gs_SelBookmarks().last().isEmpty());
    EXPECT_EQ(ChosenItems(h, 2).last().masterID, 100 + 39999);
}

TEST_F(AllocationTest, SaldoTextFollowsTheRegionalSeparator)
{
    // An amount that rounds to nothing must read the same from either side, without a minus sign.
    EXPECT_EQ(SaldoText(0.004, 2), QStringLiteral("0.00"));
    EXPECT_EQ(SaldoText(-0.004, 2), QStringLiteral("0.00"));
    EXPECT_EQ(SaldoText(12.5, 2), QStringLiteral("12.50"));
    core::g.gblnDecimaleKomma = true;
    // The expected roundings agree with sending a half to the even digit: 12.345 becomes 12,34
    // here, and above 30.555 became 30.56.
    EXPECT_EQ(SaldoText(12.345, 2), QStringLiteral("12,34"));
    // A sum the binary form cannot hold, shown to the cent, and nothing left read as such.
    EXPECT_EQ(SaldoText(121.0 + 126.0 + 25.41 + 121.0 + 600.0 - 993.0, 2), QStringLiteral("0,41"));
    for (const char* zero : {"0", "0,00", "-0,00"})
        EXPECT_TRUE(NothingLeft(QString::fromLatin1(zero))) << zero;
    // Only a text that reads as the number zero means that nothing is left; an empty or unreadable
    // one does not.
    for (const char* some : {"", "0,01", "x"})
        EXPECT_FALSE(NothingLeft(QString::fromLatin1(some))) << some;
    // The label "12,5" is read with the decimal comma that is now set, so 12.5 of the open 100 is
    // allocated.
    Allocation a(list({{100.0, db::Value()}}), 12.5, QStringLiteral("12,5"), 2);
    ASSERT_TRUE(a.allocate());
    EXPECT_DOUBLE_EQ(a.rowAmount(1), 12.5);
}

} // namespace
