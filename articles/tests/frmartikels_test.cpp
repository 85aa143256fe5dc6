// The article window offscreen: a save through the fields, pending edits asked about before
// another row, the pick's outputs, copy, filter entry, the code fields' refusals and closing.
#include "articles/tests/articles_support.h"

#include "articles/FrmArtikels.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

using namespace articles;

namespace {

class ArticleWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        d.exec(QStringLiteral("DELETE FROM Talen WHERE TalenID <> 1"));
        d.exec(QStringLiteral("INSERT INTO Talen (TalenID, Taal) VALUES (2, 'Frans')"));
        d.exec(QStringLiteral("UPDATE ParametersOrders_en_Facturatie SET BTWverwerking = 0, Basisprijs = 0, Veldberekening = 0, "
                              "Quantumkortingen = 0, Lengte_Omschrijving = NULL"));
        d.article(QStringLiteral("AB1"), QStringLiteral("Bout M8"), {12.5, 5.0, 2.0}, QStringLiteral("Verkoopprijs, Voorraad, Aankoopprijs"));
        d.article(QStringLiteral("AB2"), QStringLiteral("Moer M8"), {3.0}, QStringLiteral("Verkoopprijs"));
        d.article(QStringLiteral("CD1"), QStringLiteral("Bout M10"), {12.5}, QStringLiteral("Verkoopprijs"));
        d.insert(QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam) VALUES (7, 'Staal NV')"));
    }
    QString code(FrmArtikels& f) { return f.TxtArtikelcode->text(); }
    arttest::FileDossier d;
};

TEST_F(ArticleWindow, NewArticleSavedThroughTheFields)
{
    ui::ScriptedScope script;
    FrmArtikels f;
    f.activate();
    EXPECT_EQ(f.list().recordCount(), 3);
    EXPECT_EQ(code(f), "AB1");
    f.CmdNieuw_Click();
    EXPECT_TRUE(f.mblnNieuw);
    EXPECT_EQ(f.TxtStatus->text(), "1");
    ASSERT_EQ(f.grdVertalingen->rowCount(), 1);
    f.TxtArtikelcode->setText(QStringLiteral("ZZ1"));
    f.TxtOmschrijving->setText(QStringLiteral("Zaag"));
    f.grdVertalingen->item(0, 1)->setText(QStringLiteral("Scie"));
    f.TxtAankoopprijs->setText(QStringLiteral("8"));
    f.TxtWinst->setText(QStringLiteral("25"));
    f.TxtAankoopprijs_LostFocus();
    EXPECT_EQ(f.TxtVerkoopprijs->text(), "10");
    f.TxtVoorraad->setText(QStringLiteral("4"));
    f.TxtVoorraad_LostFocus();
    EXPECT_EQ(f.TxtVoorraadwaarde->text(), "32");
    ASSERT_TRUE(f.CmdOpslaan_Click());
    EXPECT_FALSE(f.mblnNieuw);
    EXPECT_EQ(code(f), "ZZ1");
    const qint64 id = d.scalar(QStringLiteral("SELECT ArtikelsID FROM Artikels WHERE Artikelcode = 'ZZ1'")).toLong();
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Omschrijving FROM ArtikelsOmschrijvingen WHERE ArtikelsID = ? AND TalenID = 2"), {id}).toString(),
              "Scie");
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Verkoopprijs FROM Artikels WHERE ArtikelsID = ?"), {id}).toDouble(), 10);
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM LogboekVoorraad WHERE ArtikelsID = ?"), {id}), 2);
}

// Another row, a sort, a refresh or a close over typed input asks "Opslaan"; a Yes whose save
// fails keeps the row and what was typed.
TEST_F(ArticleWindow, PendingEditsAreAskedAbout)
{
    ui::ScriptedScope script;
    FrmArtikels f;
    f.activate();
    f.TxtInfo->setText(QStringLiteral("getypt"));
    script->expectMessage(ui::Answer::No, "Opslaan");
    ASSERT_TRUE(f.selectRow(1));
    EXPECT_EQ(code(f), "AB2");
    EXPECT_EQ(f.TxtInfo->text(), "");

    f.TxtVoorraad->setText(QStringLiteral("veel"));
    script->expectMessage(ui::Answer::Yes, "Opslaan");
    script->expectMessage(ui::Answer::OK, "Voorrraad : numerisch");
    EXPECT_FALSE(f.selectRow(2));
    EXPECT_EQ(code(f), "AB2");
    EXPECT_EQ(f.TxtVoorraad->text(), "veel");

    script->expectMessage(ui::Answer::Cancel, "Opslaan");
    f.MnuSortering_Click(2);
    EXPECT_EQ(f.lijst.sortering, 1);

    f.TxtVoorraad->setText(QStringLiteral("9"));
    script->expectMessage(ui::Answer::Yes, "Opslaan");
    f.MnuRefresh_Click();
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Voorraad FROM Artikels WHERE Artikelcode = 'AB2'")).toDouble(), 9);

    f.TxtInfo->setText(QStringLiteral("weer"));
    f.TxtVoorraad->setText(QStringLiteral("x"));
    script->expectMessage(ui::Answer::Yes, "Opslaan");
    script->expectMessage(ui::Answer::OK, "Voorrraad : numerisch");
    EXPECT_FALSE(f.unload());
    f.TxtVoorraad->setText(QStringLiteral("9"));
    script->expectMessage(ui::Answer::No, "Opslaan");
    EXPECT_TRUE(f.unload());
}

TEST_F(ArticleWindow, PickCopyAndFilter)
{
    ui::ScriptedScope script;
    ArtikelPick r;
    r.partOfArtikelcode = QStringLiteral("cd");
    script->expectModal([](QWidget* w) {
        auto* f = static_cast<FrmArtikels*>(w);
        f->activate();
        f->CmdKies_Click();
        return 0;
    });
    const auto k = pickArtikel(r);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->artikelcode, "CD1");
    EXPECT_EQ(k->verkoopprijs, 12.5);
    EXPECT_TRUE(k->btwcodesVerkoopID.isNull());
    script->expectModal([](QWidget* w) {
        static_cast<FrmArtikels*>(w)->activate();
        return 0;
    });
    EXPECT_FALSE(pickArtikel(r));
    FrmArtikels::shared().unload();

    FrmArtikels f;
    f.activate();
    f.CmdNieuw_Click();
    script->expectInput(QStringLiteral("AB1"), "Geef artikelcode op");
    f.MnuKopierenArtikel_Click();
    EXPECT_EQ(code(f), "AB1");
    EXPECT_EQ(f.TxtOmschrijving->text(), "Bout M8");
    EXPECT_TRUE(f.mblnNieuw);
    script->expectMessage(ui::Answer::No, "Opslaan");
    f.MnuRefresh_Click();

    script->expectMessage(ui::Answer::OK, "Ga naar het veld");
    f.MnuFilterPlaatsen_Click();
    EXPECT_TRUE(f.mblnFilterInvoer);
    f.TxtOmschrijving->setText(QStringLiteral("bout"));
    f.filterEnter(f.TxtOmschrijving);
    EXPECT_EQ(f.list().recordCount(), 2);
    f.MnuFilterPlaatsen_Click();
    f.TxtVerkoopprijs->setText(QStringLiteral("twaalf"));
    script->expectMessage(ui::Answer::OK, "Verkoopprijs : numerisch");
    f.filterEnter(f.TxtVerkoopprijs);
    EXPECT_EQ(f.list().recordCount(), 2);
    f.MnuFilterPlaatsen_Click();
    f.TxtVerkoopprijs->setText(QStringLiteral("12,50"));
    f.filterEnter(f.TxtStatus);            // no criterion from this field
    EXPECT_EQ(f.list().recordCount(), 2);
    f.MnuFilterWeghalen_Click();
    EXPECT_EQ(f.list().recordCount(), 3);
}

// A supplier number with a fraction and an unknown linked code are refused and their hidden
// ids cleared; a known supplier number fills the name.
TEST_F(ArticleWindow, CodeFieldRefusals)
{
    ui::ScriptedScope script;
    FrmArtikels f;
    f.activate();
    f.TxtLeverancier_Refnr->setText(QStringLiteral("7"));
    EXPECT_TRUE(f.TxtLeverancier_Refnr_Validate());
    EXPECT_EQ(f.TxtLeverancier_Naam->text(), "Staal NV");
    EXPECT_FALSE(f.LblLeverancier_LeveranciersID->text().isEmpty());
    f.TxtLeverancier_Refnr->setText(QStringLiteral("7,5"));
    script->expectMessage(ui::Answer::OK, "Refnr: niet gedefinieerd");
    EXPECT_FALSE(f.TxtLeverancier_Refnr_Validate());
    EXPECT_TRUE(f.LblLeverancier_LeveranciersID->text().isEmpty());

    f.TxtLinkedArtikelcode->setText(QStringLiteral("AB2"));
    f.TxtLinkedArtikelcode_LostFocus();
    EXPECT_FALSE(f.LblLinkedArtikelsID->text().isEmpty());
    f.TxtLinkedArtikelcode->setText(QStringLiteral("GEEN"));
    script->expectMessage(ui::Answer::OK, "Niet gedefinieerd");
    f.TxtLinkedArtikelcode_LostFocus();
    EXPECT_TRUE(f.LblLinkedArtikelsID->text().isEmpty());
    EXPECT_EQ(script->messages().back().title, "Gekoppeld artikel");
    script->expectMessage(ui::Answer::No, "Opslaan");
    EXPECT_TRUE(f.unload());
}

} // namespace
