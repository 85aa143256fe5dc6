// The discounts tab in both modes: net prices per discount group with the copy question and
// the fill from a code, edits asked about before another article; the code's steps in code mode.
#include "articles/tests/articles_support.h"

#include "articles/FrmArtikels.h"
#include "articles/Pickers.h"
#include "articles/QuantumPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

using namespace articles;

namespace {

class DiscountTab : public ::testing::Test {
protected:
    void SetUp() override
    {
        code = d.insert(QStringLiteral("INSERT INTO Quantumkortingen (Code, Omschrijving) VALUES ('Q1', 'Schaal')"));
        for (int n : {10, 5})
            steps << d.insert(QStringLiteral("INSERT INTO QuantumkortingenTabel (QuantumkortingenID, Aantal, Korting) VALUES (?, ?, ?)"),
                              {code, n, n / 5.0});
        g1 = d.insert(QStringLiteral("INSERT INTO KortingsGroepen (Code, Omschrijving) VALUES ('G1', 'Een')"));
        g2 = d.insert(QStringLiteral("INSERT INTO KortingsGroepen (Code, Omschrijving) VALUES ('G2', 'Twee')"));
        a1 = d.article(QStringLiteral("A1"), QStringLiteral("Eerste"), {code}, QStringLiteral("QuantumkortingenID"));
        d.article(QStringLiteral("A2"), QStringLiteral("Tweede"));
        d.exec(QStringLiteral("INSERT INTO ArtikelsQuantumPrijzen (ArtikelsID, KortingsgroepenID, QuantumkortingenTabelID, Verkoopprijs) "
                              "VALUES (?, ?, ?, 9)"), {a1, g1, steps[0]});
    }
    void mode(int m) { d.exec(QStringLiteral("UPDATE ParametersOrders_en_Facturatie SET Quantumkortingen = ?"), {m}); }
    qint64 prices(qint64 group)
    {
        return d.count(QStringLiteral("SELECT COUNT(*) FROM ArtikelsQuantumPrijzen WHERE ArtikelsID = ? AND KortingsgroepenID = ?"),
                       {a1, group});
    }
    arttest::FileDossier d;
    qint64 code = 0, g1 = 0, g2 = 0, a1 = 0;
    QVector<qint64> steps;
};

TEST_F(DiscountTab, PriceModeCopyFillAndPendingEdits)
{
    mode(1);
    ui::ScriptedScope script;
    FrmArtikels f;
    f.activate();
    QuantumPanel& p = *f.quantumPrijzen;
    ASSERT_EQ(p.grdQuantumPrijzen->rowCount(), 1);
    EXPECT_EQ(p.grdQuantumPrijzen->item(0, 1)->text(), "9");

    // an empty group after one with rows: the copy question; the copy is stored only when saved
    script->expectMessage(ui::Answer::Yes, "Quantumtabel kopiëren van vorige kortingsgroep ?");
    ASSERT_TRUE(p.selectGroup(1));
    EXPECT_EQ(p.grdQuantumPrijzen->rowCount(), 1);
    EXPECT_TRUE(f.hasPendingInput());
    script->expectMessage(ui::Answer::No, "Opslaan");
    ASSERT_TRUE(f.selectRow(1));
    EXPECT_EQ(prices(g2), 0);

    // back on the article: no question, the group shown stays G2 and has no prices
    ASSERT_TRUE(f.selectRow(0));
    EXPECT_EQ(p.grdQuantumPrijzen->rowCount(), 0);

    // the fill from a code: its steps by quantity, without a price, stored when saved
    ui::ScopedPick<QuantumstapPick, QuantumstapKeuze> pick(
        [&](const QuantumstapPick&) { return QuantumstapKeuze{qint32(steps[0]), qint32(code), "Q1", "Schaal"}; });
    f.TabStrip1->setCurrentIndex(3);
    f.MnuQuantumtabelKopieren_Click();
    ASSERT_EQ(p.grdQuantumPrijzen->rowCount(), 2);
    EXPECT_EQ(p.grdQuantumPrijzen->item(0, 0)->text(), "5");
    EXPECT_EQ(p.grdQuantumPrijzen->item(0, 1)->text(), "");
    p.grdQuantumPrijzen->item(0, 1)->setText(QStringLiteral("4,5"));
    ASSERT_TRUE(p.save());
    EXPECT_EQ(prices(g2), 2);
    EXPECT_EQ(prices(g1), 1);

    p.grdQuantumPrijzen->item(1, 1)->setText(QStringLiteral("veel"));
    script->expectMessage(ui::Answer::OK, "Verkoopprijs : numerisch");
    EXPECT_FALSE(p.save());
    script->expectMessage(ui::Answer::No, "Opslaan");
    EXPECT_TRUE(f.unload());
}

TEST_F(DiscountTab, CodeModeShowsTheSteps)
{
    mode(0);
    ui::ScriptedScope script;
    FrmArtikels f;
    f.activate();
    EXPECT_FALSE(f.quantumPrijzen->isVisibleTo(&f));
    ASSERT_EQ(f.grdQuantumkortingen->rowCount(), 2);
    EXPECT_EQ(f.grdQuantumkortingen->item(0, 0)->text(), "5");
    EXPECT_EQ(f.grdQuantumkortingen->item(1, 1)->text(), "2");
    EXPECT_EQ(f.TxtQuantumkortingCode->text(), "Q1");
}

} // namespace
