// The discounts tab in both modes, on both engines: net prices per discount group with the copy
// question and the fill from a code, edits asked about before another article, the guards of the
// save and the fill; the code's steps and the code field in code mode.
#include "articles/tests/articles_support.h"

#include "articles/FrmArtikels.h"
#include "articles/Pickers.h"
#include "articles/QuantumPanel.h"
#include "tests/support/Engines.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

VELORA_ON_BOTH_ENGINES();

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
    arttest::EngineDossier d;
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

// The fill away from its tab, a step picker closed without a choice, a new article, and a
// dossier without discount groups: each leaves the stored prices and the grid as they were.
TEST_F(DiscountTab, PriceModeGuards)
{
    mode(1);
    ui::ScriptedScope script;
    auto grid = [](QuantumPanel& p) {
        QStringList out;
        for (int r = 0; r < p.grdQuantumPrijzen->rowCount(); ++r)
            out << p.grdQuantumPrijzen->item(r, 0)->text() + QLatin1Char('/') + p.grdQuantumPrijzen->item(r, 1)->text();
        return out.join(QLatin1Char(' ')).toStdString();
    };
    {
        FrmArtikels f;
        f.activate();
        QuantumPanel& p = *f.quantumPrijzen;
        EXPECT_EQ(grid(p), "10/9");
        f.TabStrip1->setCurrentIndex(0);
        script->expectMessage(ui::Answer::OK, "Dit menu is enkel toegankelijk vanaf het tabblad 'Kortingen'");
        f.MnuQuantumtabelKopieren_Click();
        EXPECT_EQ(script->messages().back().title, "Quantumtabel kopiëren");
        f.TabStrip1->setCurrentIndex(3);
        {
            ui::ScopedPick<QuantumstapPick, QuantumstapKeuze> none(
                [](const QuantumstapPick&) -> std::optional<QuantumstapKeuze> { return std::nullopt; });
            f.MnuQuantumtabelKopieren_Click();
        }
        EXPECT_EQ(grid(p), "10/9");
        EXPECT_FALSE(p.pendingEdits());

        f.CmdNieuw_Click();
        EXPECT_EQ(grid(p), "");
        script->expectMessage(ui::Answer::OK, "Sla eerst het artikel op");
        EXPECT_FALSE(p.save());
        EXPECT_EQ(script->messages().back().title, "Opslaan quantumprijzen");
        script->expectMessage(ui::Answer::OK, "Sla eerst het artikel op");
        f.MnuQuantumtabelKopieren_Click();
        EXPECT_EQ(script->messages().back().title, "Opslaan quantumprijzen");
        EXPECT_EQ(prices(g1), 1);
        script->expectMessage(ui::Answer::No, "Opslaan");
        EXPECT_TRUE(f.unload());
    }

    d.exec(QStringLiteral("DELETE FROM ArtikelsQuantumPrijzen"));
    d.exec(QStringLiteral("DELETE FROM KortingsGroepen"));
    FrmArtikels f;
    f.activate();
    EXPECT_EQ(grid(*f.quantumPrijzen), "");
    EXPECT_FALSE(f.quantumPrijzen->CmdOpslaan->isEnabled());
    EXPECT_FALSE(f.MnuQuantumtabelKopieren->isEnabled());
    EXPECT_TRUE(f.unload());
}

// Code mode: a typed code in lower case is found and its steps shown; an unknown code keeps the
// focus; an emptied code empties the steps and the article save stores no code.
TEST_F(DiscountTab, CodeModeCodeField)
{
    mode(0);
    const qint64 q2 = d.insert(QStringLiteral("INSERT INTO Quantumkortingen (Code, Omschrijving) VALUES ('Q2', 'Schaal twee')"));
    d.exec(QStringLiteral("INSERT INTO QuantumkortingenTabel (QuantumkortingenID, Aantal, Korting) VALUES (?, 50, 7.5)"), {q2});
    ui::ScriptedScope script;
    FrmArtikels f;
    f.activate();
    auto storedCode = [&] { return d.scalar(QStringLiteral("SELECT QuantumkortingenID FROM Artikels WHERE ArtikelsID = ?"), {a1}); };

    f.TxtQuantumkortingCode->setText(QStringLiteral("q2"));
    ASSERT_TRUE(ui::runValidate(f.TxtQuantumkortingCode));
    EXPECT_EQ(f.TxtQuantumkortingCode->text(), "Q2");
    ASSERT_EQ(f.grdQuantumkortingen->rowCount(), 1);
    EXPECT_EQ(f.grdQuantumkortingen->item(0, 1)->text(), "7,5");

    f.TxtQuantumkortingCode->setText(QStringLiteral("ZZ"));
    script->expectMessage(ui::Answer::OK, "Niet gedefinieerd");
    EXPECT_FALSE(ui::runValidate(f.TxtQuantumkortingCode));
    EXPECT_EQ(script->messages().back().title, "Quantumkorting");

    f.TxtQuantumkortingCode->clear();
    ASSERT_TRUE(ui::runValidate(f.TxtQuantumkortingCode));
    EXPECT_EQ(f.grdQuantumkortingen->rowCount(), 0);
    EXPECT_EQ(storedCode().toLong(), code);
    ASSERT_TRUE(f.CmdOpslaan_Click());
    EXPECT_TRUE(storedCode().isNullOrEmpty());
    EXPECT_TRUE(f.unload());
}

} // namespace
