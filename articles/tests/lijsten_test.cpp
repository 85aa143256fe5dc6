// The article lists and price lists on a file dossier.
#include "articles/tests/lijsten_bodies.h"

namespace {

TEST(ArtikelsLijsten, Varianten)
{
    arttest::FileDossier d;
    arttest::lijstVarianten(d);
}

TEST(ArtikelsLijsten, Prijslijst)
{
    arttest::FileDossier d;
    arttest::prijslijstTekst(d);
}

} // namespace

#include "articles/FrmArtikelsLijsten1.h"
#include "platform/report/ReportViewer.h"

#include <QApplication>

namespace {

// Each activation reads the list anew; a kind without a list keeps the page and says why.
TEST(ArtikelsLijsten, WindowShowsCurrentData)
{
    arttest::FileDossier d;
    const arttest::LijstFixture f(d);
    ui::ScriptedScope script;
    articles::FrmArtikelsLijsten1 w;
    w.opties.mintSoortLijst = 1;
    w.activate();
    ASSERT_TRUE(w.Report);
    EXPECT_TRUE(w.Report->toPlainText().contains(QStringLiteral("Dadel")));
    d.exec(QStringLiteral("UPDATE ArtikelsOmschrijvingen SET Omschrijving = 'Druif' WHERE Omschrijving = 'Dadel'"));
    w.activate();
    EXPECT_TRUE(w.Report->toPlainText().contains(QStringLiteral("Druif")));
    EXPECT_EQ(w.CRViewer1->zoom(), 100);
    if (qEnvironmentVariableIsSet("VELORA_SCREENSHOT")) {
        w.show();
        QApplication::processEvents();
        w.grab().save(qEnvironmentVariable("VELORA_SCREENSHOT"));
    }

    const auto shown = w.Report;
    w.opties.mintSoortLijst = 9;
    script->expectMessage(ui::Answer::OK, "(91)");
    w.activate();
    EXPECT_EQ(w.Report, shown);
    EXPECT_EQ(script->messages().back().title, "MnuLijsten");
}

// Labels as many as a stock beyond the bound: a message, no printout.
TEST(ArtikelsLijsten, TooManyLabelsSaySoAndPrintNothing)
{
    arttest::FileDossier d;
    d.article(QStringLiteral("VEEL"), QStringLiteral("Schroef"), {2e9}, QStringLiteral("Voorraad"));
    ui::ScriptedScope script;
    articles::FrmArtikelsLijsten1 w;
    w.opties.mintSoortLijst = 2;
    w.opties.mstrVanArtikelcode = w.opties.mstrTotArtikelcode = QStringLiteral("VEEL");
    w.mblnEenArtikel = true;
    w.mblnMaalVoorraad = true;
    script->expectMessage(ui::Answer::OK, "Te veel etiketten: ten hoogste 10000 per afdruk (artikel VEEL");
    w.activate();
    EXPECT_EQ(script->messages().size(), 1);
    EXPECT_EQ(script->messages().back().title, "MnuEtiketten");
    EXPECT_FALSE(w.etiketten);
}

} // namespace
