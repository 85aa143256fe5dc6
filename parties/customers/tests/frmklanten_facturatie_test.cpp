// The customer window's invoicing tabs, offscreen: the grids' look-ups and limits, the codes,
// the save of everything with the customer and pending grid edits over a row change or close.
#include "facturatie_bodies.h"

#include "articles/FrmArtikels.h"
#include "articles/tests/LinkedPick.h"
#include "core/Checks.h"
#include "core/Globals.h"
#include "masterdata/FrmGemeenten.h"
#include "parties/customers/ChildGrid.h"
#include "parties/customers/FrmKlanten.h"
#include "platform/ui/Picker.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/TabPath.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

using namespace factuurtest;

namespace {

class KlantenFacturatie : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        dossier = std::make_unique<testsupport::FileDossier>();
        c = dossier->connect();
        x = std::make_unique<Fixture>(c);
        Fields f = x->fields("Tweede Klant");
        f.insert("Refnr", "701");
        tweede = save(c, Kind::Klant, f, 0);
        form = std::make_unique<FrmKlanten>();
        form->activate();
        ASSERT_TRUE(select(x->klant));
    }
    void TearDown() override
    {
        form.reset();
        x.reset();
        c.close();
        dossier.reset();
        core::resetGlobals();
    }
    bool select(qint64 key)
    {
        db::Recordset r = form->list().clone();
        return r.find(QStringLiteral("KlantenID = %1").arg(key)) && form->selectRow(r.absolutePosition() - 1);
    }
    qint64 count(const char* table)
    {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KlantenID = ?").arg(QString::fromLatin1(table)), {x->klant})
            .toLong();
    }

    std::unique_ptr<testsupport::FileDossier> dossier;
    db::Connection c;
    std::unique_ptr<Fixture> x;
    qint64 tweede = 0;
    std::unique_ptr<FrmKlanten> form;
};

TEST_F(KlantenFacturatie, TabsOfferTheInvoicingPages)
{
    QStringList tabs;
    for (int i = 0; i < form->TabStrip1->count(); ++i)
        tabs << form->TabStrip1->tabText(i);
    EXPECT_EQ(tabs.mid(4), (QStringList{"Fa&cturatiegegevens", "Kort&ingen", "Rappor&ten"}));
    form->TabStrip1_Click(4);
    EXPECT_FALSE(form->grdKlantenLeveringsadressen->isHidden());
    EXPECT_TRUE(form->field("TxtNaam")->isHidden() || !form->field("TxtNaam")->isVisibleTo(form.get()));
    form->TabStrip1_Click(0);
    EXPECT_FALSE(form->grdKlantenLeveringsadressen->isVisibleTo(form.get()));
}

// By Tab alone through a customer's general fields, each in the order it stands, the phone
// number right after the VAT number.
TEST_F(KlantenFacturatie, TabGoesThroughTheGeneralFieldsInOrder)
{
    ui::ScriptedScope script;
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->field("TxtISOcode")->setText(QStringLiteral("BE"));
    const QStringList path = testsupport::fieldsOn(testsupport::tabPath(form->field("TxtISOcode"), 40));
    const QStringList order = {"TxtBTWnr", "TxtTelefoonnr", "TxtFaxnr"};
    EXPECT_EQ(path.mid(0, order.size()), order) << qPrintable(path.join(QLatin1Char(' ')));
    EXPECT_TRUE(script->messages().isEmpty());
}

TEST_F(KlantenFacturatie, AddressCellsLookUpAndSkip)
{
    auto* g = form->grdKlantenLeveringsadressen;
    ui::ScriptedScope script;
    EXPECT_TRUE(g->enter(0, "Naam", "Magazijn"));
    EXPECT_TRUE(g->enter(0, "LandCode", "b"));              // looked up as "B"
    EXPECT_EQ(g->rows().rows[0].value("LandCode").toString(), "B");
    EXPECT_EQ(g->rows().rows[0].value("LandenID").toLong(), x->belgie);
    // a Belgian row has no free town; a foreign one no postcode or town
    EXPECT_FALSE(g->item(0, g->columnOf("Woonplaats"))->flags() & Qt::ItemIsEnabled);
    EXPECT_TRUE(g->item(0, g->columnOf("Postnr"))->flags() & Qt::ItemIsEditable);
    script->expectMessage(ui::Answer::OK, "Niet gedefinieerd");
    EXPECT_FALSE(g->enter(0, "LandCode", "XX"));
    EXPECT_EQ(script->messages().last().title, "Landcode");
    EXPECT_EQ(g->rows().rows[0].value("LandenID").toLong(), x->belgie);  // kept
    EXPECT_TRUE(g->enter(0, "LandCode", "f"));
    EXPECT_TRUE(g->item(0, g->columnOf("Woonplaats"))->flags() & Qt::ItemIsEnabled);
    EXPECT_FALSE(g->item(0, g->columnOf("Postnr"))->flags() & Qt::ItemIsEnabled);
    EXPECT_TRUE(g->enter(0, "LandCode", ""));                // cleared: no country
    EXPECT_TRUE(g->rows().rows[0].value("LandenID").isNull());
    EXPECT_EQ(g->rowCount(), 2);                             // the row and the blank one for the next
}

// A Belgian row's postcode and town come from the town picker, ordered by the cell typed in and
// starting at its text; a cancelled pick changes nothing; an emptied postcode drops the town's key
// and leaves its text.
TEST_F(KlantenFacturatie, TownCellsPickByTheirOwnOrder)
{
    auto* g = form->grdKlantenLeveringsadressen;
    ui::ScriptedScope script;
    ASSERT_TRUE(g->enter(0, "LandCode", "b"));
    struct Case {
        const char* field;
        const char* typed;
        int order;
        bool choose;
    } cases[] = {{"Postnr", "90", 1, true}, {"Gemeente", "gen", 2, true}, {"Postnr", "85", 1, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.field);
        int order = 0;
        QString start;
        script->expectModal([&](QWidget* w) {
            auto* p = static_cast<masterdata::FrmGemeenten*>(w);
            order = p->sortOrder();
            start = order == 1 ? p->mstrDeel_van_Postnr : p->mstrDeel_van_Gemeente;
            p->mlngGemeentenID = k.choose ? qint32(x->gent) : 0;
            p->mstrPostnr = "9000";
            p->mstrGemeente = "GENT";
            return 0;
        });
        EXPECT_TRUE(g->enter(0, k.field, k.typed));
        EXPECT_EQ(order, k.order);
        EXPECT_EQ(start, k.typed);
        const ChildRow r = g->rows().rows[0];
        EXPECT_EQ(r.value("GemeentenID").toLong(), x->gent);
        EXPECT_EQ(r.value("Gemeente").toString(), "GENT");
        EXPECT_EQ(r.value("Postnr").toString(), k.choose ? "9000" : k.typed);   // a cancel keeps what was typed
    }
    EXPECT_TRUE(g->enter(0, "Postnr", ""));
    EXPECT_TRUE(g->rows().rows[0].value("GemeentenID").isNull());
    EXPECT_EQ(g->rows().rows[0].value("Gemeente").toString(), "GENT");
}

TEST_F(KlantenFacturatie, TypingStopsAtTheLimit)
{
    auto* g = form->grdKlantenContacts;
    form->show();
    struct Case {
        const char* field;
        int limit;
    };
    g->setCurrentCell(0, 0);
    g->editItem(g->item(0, 0));
    // side by side: Enter in one leaves the next one's editor open
    for (const Case& k : {Case{"Naam3", 50}, Case{"Telefoonnr3", 20}, Case{"Faxnr3", 20}, Case{"GSMnr3", 20}, Case{"eMail3", 200}}) {
        SCOPED_TRACE(k.field);
        const int col = g->columnOf(k.field);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);   // the last cell's editor goes
        ASSERT_EQ(g->currentColumn(), col);
        auto* e = g->findChild<QLineEdit*>();
        ASSERT_NE(e, nullptr);
        e->setText(QString(k.limit, QLatin1Char('a')));
        QTest::keyClick(e, Qt::Key_X);
        EXPECT_EQ(e->text().size(), k.limit);
        QTest::keyClick(e, Qt::Key_Backspace);
        EXPECT_EQ(e->text().size(), k.limit - 1);
        QTest::keyClick(e, Qt::Key_Return);             // commits and moves on as Tab does
        EXPECT_EQ(g->item(0, col)->text().size(), k.limit - 1);
        EXPECT_EQ(g->currentColumn(), col + 1);
    }
    form->hide();
}

TEST_F(KlantenFacturatie, ContactCodesAndNetPrices)
{
    ui::ScriptedScope script;
    auto* g = form->grdKlantenContacts;
    EXPECT_TRUE(g->enter(0, "Functie", "dir"));
    EXPECT_EQ(g->rows().rows[0].value("Functie").toString(), "DIR");
    EXPECT_EQ(g->rows().rows[0].value("KlantenContactsFunctiesID").toLong(), x->functie);
    script->expectMessage(ui::Answer::OK, "Niet gedefinieerd");
    EXPECT_FALSE(g->enter(0, "Afdeling", "zzz"));
    EXPECT_EQ(script->messages().last().title, "Afdeling");
    EXPECT_TRUE(g->enter(0, "Afdeling", "boek"));
    EXPECT_EQ(g->rows().rows[0].value("KlantenContactsAfdelingenID").toLong(), x->afdeling);
    EXPECT_TRUE(g->enter(0, "Afdeling", ""));                // cleared: the link goes with it
    EXPECT_TRUE(g->rows().rows[0].value("KlantenContactsAfdelingenID").isNull());

    auto* p = form->grdKlantenArtikels;
    EXPECT_TRUE(p->enter(0, "Artikelcode", "A1"));
    EXPECT_EQ(p->rows().rows[0].value("ArtikelsID").toLong(), x->a1);
    EXPECT_EQ(p->rows().rows[0].value("Omschrijving").toString(), "Bout");
    EXPECT_EQ(p->rows().rows[0].value("Verkoopprijs").toString(), core::NumberText(10.5));   // proposed, as typed
    // no base-language description: the picker opens at the code
    QString asked;
    {
        ui::ScopedPick<articles::ArtikelPick, articles::ArtikelKeuze> pick([&](const articles::ArtikelPick& r) {
            asked = r.partOfArtikelcode;
            articles::ArtikelKeuze k;
            k.artikelsID = qint32(x->a2);
            k.artikelcode = "A2";
            k.omschrijving = "Moer";
            k.verkoopprijs = 20;
            return std::optional<articles::ArtikelKeuze>(k);
        });
        EXPECT_TRUE(p->enter(1, "Artikelcode", "A3"));
    }
    EXPECT_EQ(asked, "A3");
    EXPECT_EQ(p->rows().rows[1].value("Artikelcode").toString(), "A2");
    p->enter(1, "Verkoopprijs", "18,25");

    // codes of the tab
    form->TxtVertegenwoordiger->setText("jan");
    form->TxtKortingsGroep->setText("ab");
    // as typed by the user
    for (QLineEdit* e : {form->TxtVertegenwoordiger, form->TxtKortingsGroep})
        emit e->textEdited(e->text());
    EXPECT_TRUE(form->codeLeft(form->TxtVertegenwoordiger));
    EXPECT_TRUE(form->codeLeft(form->TxtKortingsGroep));
    EXPECT_EQ(form->LblVertegenwoordigersID->text().toLongLong(), x->vertegenwoordiger);
    EXPECT_EQ(form->TxtKortingsGroep->text(), "ab");            // kept as typed
    form->TxtKortingsGroep2->setText("nope");
    emit form->TxtKortingsGroep2->textEdited("nope");
    script->expectMessage(ui::Answer::OK, "Niet gedefinieerd");
    EXPECT_FALSE(form->codeLeft(form->TxtKortingsGroep2));
    EXPECT_EQ(script->messages().last().title, "Kortingsgroep2");
    form->TxtKortingsGroep2->clear();
    emit form->TxtKortingsGroep2->textEdited("");
    EXPECT_TRUE(form->codeLeft(form->TxtKortingsGroep2));
    form->LstTalen->setCurrentIndex(form->LstTalen->findData("2"));

    ASSERT_TRUE(form->CmdOpslaan_Click());
    EXPECT_EQ(count("KlantenContacts"), 1);
    EXPECT_DOUBLE_EQ(c.scalar("SELECT Verkoopprijs FROM KlantenArtikels WHERE ArtikelsID = ?", {x->a2}).toDouble(), 18.25);
    EXPECT_EQ(count("KlantenArtikels"), 2);
    EXPECT_EQ(c.scalar("SELECT VertegenwoordigersID FROM KlantenAdministratie WHERE KlantenID = ?", {x->klant}).toLong(),
              x->vertegenwoordiger);
    EXPECT_EQ(c.scalar("SELECT KortingsgroepenID FROM KlantenAdministratie WHERE KlantenID = ?", {x->klant}).toLong(), x->groep1);
    EXPECT_EQ(c.scalar("SELECT TalenID FROM Klanten WHERE KlantenID = ?", {x->klant}).toLong(), 2);
    // the reload shows the stored rows with their keys: a second save inserts nothing
    ASSERT_EQ(form->grdKlantenContacts->rows().rows.size(), 1);
    EXPECT_FALSE(form->grdKlantenContacts->rows().rows[0].key.isNullOrEmpty());
    EXPECT_EQ(form->TxtVertegenwoordiger->text(), "JAN");
    form->grdKlantenContacts->enter(0, "Telefoonnr3", "09 999");
    ASSERT_TRUE(form->CmdOpslaan_Click());
    EXPECT_EQ(count("KlantenContacts"), 1);
    EXPECT_EQ(count("KlantenAdministratie"), 1);

    // a deleted contact: its notice before the save, titled "Klanten"
    form->grdKlantenContacts->setCurrentCell(0, 0);
    form->grdKlantenContacts->deleteCurrentRow();
    script->expectMessage(ui::Answer::OK, "Deleting contact: ");
    ASSERT_TRUE(form->CmdOpslaan_Click());
    EXPECT_EQ(script->messages().last().title, "Klanten");
    EXPECT_EQ(count("KlantenContacts"), 0);
}

// A price cell emptied, or an article picked that has no sales price: no net price is stored.
TEST_F(KlantenFacturatie, EmptiedNetPriceIsStoredEmpty)
{
    ui::ScriptedScope script;
    auto* p = form->grdKlantenArtikels;
    EXPECT_TRUE(p->enter(0, "Artikelcode", "A1"));
    EXPECT_EQ(p->rows().rows[0].value("Verkoopprijs").toString(), core::NumberText(10.5));
    p->enter(0, "Verkoopprijs", "");
    {
        ui::ScopedPick<articles::ArtikelPick, articles::ArtikelKeuze> pick([&](const articles::ArtikelPick&) {
            articles::ArtikelKeuze k;
            k.artikelsID = qint32(x->a2);
            k.artikelcode = "A2";
            k.omschrijving = "Moer";
            return std::optional<articles::ArtikelKeuze>(k);
        });
        p->pick(1, "Artikelcode");
    }
    ASSERT_EQ(p->rows().rows.size(), 2);
    EXPECT_EQ(p->rows().rows[1].value("ArtikelsID").toLong(), x->a2);
    EXPECT_EQ(p->rows().rows[1].value("Verkoopprijs").toString(), "");
    ASSERT_TRUE(form->CmdOpslaan_Click());
    EXPECT_EQ(count("KlantenArtikels"), 2);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM KlantenArtikels WHERE KlantenID = ? AND Verkoopprijs IS NULL", {x->klant}).toLong(), 2);
}

// The customer deleted on another workstation while its delivery address is typed: moving to
// another customer and answering Yes is refused in the rule's words, nothing is stored, and the
// window stays on the customer with the typed row.
TEST_F(KlantenFacturatie, InvoicingDataOfACustomerDeletedMeanwhileIsRefused)
{
    ui::ScriptedScope script;
    form->grdKlantenLeveringsadressen->enter(0, "Naam", "Nieuw adres");
    c.execute("DELETE FROM KlantenAdministratie WHERE KlantenID = ?", {x->klant});
    c.execute("DELETE FROM Klanten WHERE KlantenID = ?", {x->klant});
    script->expectMessage(ui::Answer::Yes, "Opslaan");
    script->expectMessage(ui::Answer::OK, "De klant werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen.");
    EXPECT_FALSE(select(tweede));
    EXPECT_EQ(script->messages().last().title, "CmdOpslaan_Click");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM KlantenLeveringsadressen").toLong(), 0);
    ASSERT_EQ(form->grdKlantenLeveringsadressen->rows().rows.size(), 1);
    EXPECT_EQ(form->grdKlantenLeveringsadressen->rows().rows[0].value("Naam").toString(), "Nieuw adres");
    script->expectMessage(ui::Answer::No, "Opslaan");
    EXPECT_TRUE(form->close());
}

TEST_F(KlantenFacturatie, PendingGridEditsAreNeverDropped)
{
    ui::ScriptedScope script;
    form->grdKlantenLeveringsadressen->enter(0, "Naam", "Nieuw adres");
    // another customer over the pending row: Yes saves it for the customer it belongs to
    script->expectMessage(ui::Answer::Yes, "Opslaan");
    ASSERT_TRUE(select(tweede));
    EXPECT_EQ(count("KlantenLeveringsadressen"), 1);
    EXPECT_EQ(form->grdKlantenLeveringsadressen->rows().rows.size(), 0);   // the second customer's grid

    // a net price without an article is refused, nothing written, the window stays
    form->grdKlantenArtikels->enter(0, "Verkoopprijs", "5");
    script->expectMessage(ui::Answer::OK, "artikel niet leeg");
    EXPECT_FALSE(form->CmdOpslaan_Click());
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM KlantenArtikels").toLong(), 0);
    // closing over it asks; No drops it
    script->expectMessage(ui::Answer::No, "Opslaan");
    EXPECT_TRUE(form->close());
}

// The article pick of the net-price grid, with a linked article picked inside it: the row gets
// the article chosen in the pick, not the linked one.
TEST_F(KlantenFacturatie, NetPricePickWithALinkedArticlePickedInside)
{
    ui::ScriptedScope script;
    arttest::scriptLinkedPickInside(script.script(), QStringLiteral("A1"), x->a1, QStringLiteral("A2"));
    auto* p = form->grdKlantenArtikels;
    EXPECT_TRUE(p->enter(0, "Artikelcode", "ZZ"));
    EXPECT_EQ(script->modalCount(), 2);
    EXPECT_EQ(p->rows().rows[0].value("ArtikelsID").toLong(), x->a2);
    EXPECT_EQ(p->rows().rows[0].value("Artikelcode").toString(), "A2");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM Artikels WHERE LinkedArtikelsID = ?", {x->a1}).toLong(), 1);
    articles::FrmArtikels::shared().unload();
    script->expectMessage(ui::Answer::No, "Opslaan");
    EXPECT_TRUE(form->close());
}

// VELORA_SCREENSHOT=<folder>: the three invoicing pages as a user sees them.
TEST_F(KlantenFacturatie, Screenshot)
{
    const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT");
    if (folder.isEmpty())
        GTEST_SKIP() << "VELORA_SCREENSHOT not set";
    ui::ScriptedScope script(false);
    auto* g = form->grdKlantenLeveringsadressen;
    g->enter(0, "Naam", "Magazijn Gent");
    g->enter(0, "Adres", "Dok Noord 12");
    g->enter(0, "LandCode", "B");
    form->grdKlantenContacts->enter(0, "Naam3", "Piet Peeters");
    form->grdKlantenContacts->enter(0, "Functie", "DIR");
    form->grdKlantenArtikels->enter(0, "Artikelcode", "A1");
    form->resize(1280, 800);
    form->show();
    for (int tab : {4, 5, 6}) {
        form->TabStrip1->setCurrentIndex(tab);
        form->TabStrip1_Click(tab);
        QApplication::processEvents();
        form->grab().save(QStringLiteral("%1/klanten_tab%2.png").arg(folder).arg(tab));
    }
    form->hide();
    // the article register as the new menu opens it
    articles::FrmArtikels a;
    a.resize(1280, 800);
    a.show();
    a.activate();
    QApplication::processEvents();
    a.grab().save(QStringLiteral("%1/artikels.png").arg(folder));
    a.close();
}

} // namespace
