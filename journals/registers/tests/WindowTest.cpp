/*
 * Runs the purchase invoice window with its quantity, history and Intrastat tabs, through keys,
 * field validation and button handlers, and compares what the pages show with what the tables
 * hold. The fixture prepares the globals, the codes and one article; a test then stores two
 * invoices, opens the window and fetches the pages from it. The pages follow the window's current
 * document: moving to another row or starting a new one reloads them, and their unsaved edits make
 * the window ask before it leaves the document. The history tab depends on a flag in core::g. One
 * test works without a window and checks the conversion of Intrastat entry fields on its own.
 */
#include "Cases.h"
#include "articles/ArtikelData.h"
#include "articles/ArtikelLijst.h"
#include "articles/FrmArtikels.h"
#include "articles/tests/LinkedPick.h"
#include "core/Globals.h"
#include "journals/purchase/FrmInkoopboek.h"
#include "journals/registers/FrmAantallenCodes.h"
#include "journals/registers/Tabs.h"
#include "journals/sales/Intrastat.h"
#include "journals/sales/IntrastatTab.h"
#include "journals/window/LineGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Picker.h"
#include "platform/ui/ScrollingBody.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/Engines.h"
#include "tests/support/Refusal.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

VELORA_ON_BOTH_ENGINES();

namespace {

using registerstest::count;

// Shared setup and helpers for the window tests. Invoice 120 has lines and 121 has none, and the
// tests tell the two apart by that content, not by their place in the list.
class RegistersWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        dossier.emplace();
        db::Connection c = dossier->connect();
        books.emplace(c);
        core::g.gintBoekjaar = 2024;
        // The window code reads the year, months, decimals and date from core::g, so they are
        // filled in after the reset and before a test opens a window.
        core::g.garrBoekmaanden = books->months;
        core::g.gintLengteRekeningnr = 6;
        core::g.gintDecimalen = 2;
        core::g.gdteDatum = QDate(2024, 3, 15);
        core::g.gstrDossiernaam = QStringLiteral("Test");
        // SetUp runs this again for each test, while SideTabs expects exactly four tabs; when the
        // tests share a process, repeating the call must not add tabs.
        registers::RegisterPurchaseTabs();
        kg = registerstest::insert(c, QStringLiteral("INSERT INTO AantallenCodes (Code, Omschrijving) VALUES ('KG', 'Kilogram')"));
        st = registerstest::insert(c, QStringLiteral("INSERT INTO AantallenCodes (Code, Omschrijving) VALUES ('ST', 'Stuks')"));
        // Article A1 has 10 in stock and a price of 2.5; the totals and the final stock in
        // HistoryByKeys are worked out from these.
        artikel = registerstest::article(c, QStringLiteral("A1"), db::Value(10.0), db::Value(2.5));
    }
    // The globals are reset while the dossier and the books still exist; those go with the fixture
    // afterwards.
    void TearDown() override { core::resetGlobals(); }

    // Two stored invoices: 120 with one quantity line (ST) and one article line, 121 with none.
    void twoInvoices()
    {
        purchase::InkoopDocument d1 = books->invoice(120);
        registers::AantalLijn q = registerstest::qty(db::Value(3.0), db::Value(1.5));
        // The ST key is what the quantity tests look for when they search for this invoice's line.
        q.aantallenCodesID = db::Value(st);
        // A failed ASSERT leaves only this helper and the calling test runs on, so later failures
        // in a test may come from here.
        ASSERT_EQ(registerstest::saveWith(*books, d1, {registerstest::line(artikel, db::Value(2.0))}, {q}, QDate(2024, 3, 1)).outcome,
                  purchase::Outcome::Saved);
        purchase::InkoopDocument d2 = books->invoice(121);
        ASSERT_EQ(registerstest::saveWith(*books, d2, {}, {}, QDate(2024, 3, 1)).outcome, purchase::Outcome::Saved);
    }

    // Opens the window on journal 2, which is set before activate. The window is not shown on
    // screen; a test that needs real focus has to show it itself.
    std::unique_ptr<purchase::FrmInkoopboek> open()
    {
        auto w = std::make_unique<purchase::FrmInkoopboek>();
        w->gs_DagboekenID = 2;
        w->gs_DagboekenCode = QStringLiteral("ID");
        w->activate();
        return w;
    }
    // Finds a tab by its full caption, including the & of the shortcut. An unknown caption records
    // a failure and gives 0, so the test goes on with the first tab instead of using an invalid
    // index.
    int tab(purchase::FrmInkoopboek& w, const QString& caption)
    {
        for (int i = 0; i < w.TabStrip1->count(); ++i)
            if (w.TabStrip1->tabText(i) == caption)
                return i;
        ADD_FAILURE() << "no tab " << caption.toStdString();
        return 0;
    }
    // A QTabWidget keeps its pages in an inner stack. The search is limited to direct children so
    // that a stack inside a page is not taken for it, and the scrolling wrapper is removed so that
    // the result can be compared with the page itself.
    QWidget* shown(purchase::FrmInkoopboek& w)
    {
        return ui::unscrolled(w.TabStrip1->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly)->currentWidget());
    }
    // Declared before the books, so it is destroyed after them.
    std::optional<testsupport::EngineDossier> dossier;
    std::optional<purchasetest::Books> books;
    qint64 kg = 0, st = 0, artikel = 0;
};

// The tabs follow "Al&gemeen"; the history tab shows the general view while the dossier keeps
// no history; the side lists follow the current document whichever tab is shown, and a pending
// new document shows none.
TEST_F(RegistersWindow, SideTabs)
{
    ui::ScriptedScope script;
    twoInvoices();
    auto w = open();
    ASSERT_EQ(w->TabStrip1->count(), 4);
    EXPECT_EQ(w->TabStrip1->tabText(0), QStringLiteral("Al&gemeen"));
    EXPECT_EQ(w->TabStrip1->tabText(1), QStringLiteral("Aanta&llen"));
    EXPECT_EQ(w->TabStrip1->tabText(2), QStringLiteral("&Historiek"));
    EXPECT_EQ(w->TabStrip1->tabText(3), QStringLiteral("In&trastat"));
    registers::AantallenPage* a = registers::aantallenOf(*w);
    registers::HistoriekPage* h = registers::historiekOf(*w);
    ASSERT_TRUE(a && h && registers::intrastatOf(*w));

    w->TabStrip1->setCurrentIndex(tab(*w, QStringLiteral("&Historiek")));
    // The history flag is still off after the reset, so this tab shows the general view.
    EXPECT_EQ(shown(*w), w->FrmTegenboekingen);
    w->TabStrip1->setCurrentIndex(tab(*w, QStringLiteral("Aanta&llen")));
    EXPECT_TRUE(a->isAncestorOf(shown(*w)) || shown(*w) == a);
    // Switched on while the window is open. The quantity tab is current at this point, so choosing
    // the history tab is a real change of tab and the flag is looked at again.
    core::g.gblnInkoopboekHistoriek = true;
    w->TabStrip1->setCurrentIndex(tab(*w, QStringLiteral("&Historiek")));
    EXPECT_TRUE(shown(*w) == h);
    w->TabStrip1->setCurrentIndex(tab(*w, QStringLiteral("In&trastat")));
    sales::IntrastatTab* t = registers::intrastatOf(*w);
    EXPECT_EQ(t->CmbAardTransactie->count(), 9);
    EXPECT_EQ(t->CmbLeveringsvoorwaarden->count(), 15);

    // Each document shows its own lines, the tab staying where it is.
    db::Connection c = dossier->connect();
    // Keyed by invoice number, so the order of the rows does not matter. The value is quantity
    // lines times 10 plus history lines: 120 has one of each and gives 11, 121 gives 0.
    std::map<qint64, int> lines;
    for (int r = 0; r < 2; ++r) {
        ASSERT_TRUE(w->moveToRow(r));
        // count() serves here to read one whole number, the invoice number of the current row.
        lines[count(c, QStringLiteral("SELECT Factuurnr FROM InkoopboekMaster WHERE InkoopboekMasterID = ?"), {w->currentID()})] =
            int(a->RsAantallen.size() * 10 + h->lines.size());
    }
    EXPECT_EQ(lines[120], 11);
    EXPECT_EQ(lines[121], 0);
    // The Intrastat tab was in front during both moves, so the other two lists were refreshed
    // while hidden.
    EXPECT_EQ(w->TabStrip1->currentIndex(), tab(*w, QStringLiteral("In&trastat")));
    // Optional pictures, made only when the variable names a path. The tab number goes in before
    // ".png", so "x.png" becomes "x1.png", "x2.png" and so on; the path must contain ".png" for
    // the names to differ.
    if (const char* path = std::getenv("VELORA_SCREENSHOT")) {
        w->resize(1280, 760);
        w->show();
        for (int i = 1; i < w->TabStrip1->count(); ++i) {
            w->TabStrip1->setCurrentIndex(i);
            // Several rounds of events give the layout and painting of the new tab time to finish
            // before the grab.
            for (int k = 0; k < 20; ++k)
                QApplication::processEvents();
            w->grab().save(QString::fromLocal8Bit(path).replace(QStringLiteral(".png"), QStringLiteral("%1.png").arg(i)));
        }
    }
    w->CmdNieuw_Click();
    EXPECT_TRUE(a->RsAantallen.isEmpty());
    EXPECT_TRUE(h->lines.isEmpty());
    // No question is scripted: a new document in which nothing was typed may be left without
    // asking.
    EXPECT_TRUE(w->unload());
}

// The quantity grid by keys: an unknown code is refused and keeps its text, a code in another
// case takes the stored one, F6 picks; edits count as edits of the document (closing asks), the
// save stores them; an emptied grid deletes the stored lines.
TEST_F(RegistersWindow, QuantityCodesByKeys)
{
    ui::ScriptedScope script;
    twoInvoices();
    auto w = open();
    registers::AantallenPage* a = registers::aantallenOf(*w);
    // Moves on until a quantity line shows up, which is the case on invoice 120.
    for (int r = 0; r < 2 && a->RsAantallen.isEmpty(); ++r)
        ASSERT_TRUE(w->moveToRow(r));
    ASSERT_EQ(a->RsAantallen.size(), 1);
    const qint32 id = w->currentID();
    EXPECT_EQ(a->RsAantallen[0].code, QStringLiteral("ST"));
    // Loading the lines must not count as an edit.
    EXPECT_FALSE(w->hasPendingInput());

    journalwin::LineGrid* g = a->grdAantallen;
    QLineEdit* e = g->editCell(0, QStringLiteral("Code"));
    ASSERT_TRUE(e);
    e->setText(QStringLiteral("xx"));
    // The refusal has to leave two things alone: the editor stays open with "xx" for correction,
    // and the line beneath keeps the ST key.
    script->expectMessage(ui::Answer::OK, QStringLiteral("Niet gedefinieerd"));
    g->pressKey(Qt::Key_Tab);
    ASSERT_TRUE(g->openEditor());
    EXPECT_EQ(g->openEditor()->text(), QStringLiteral("xx"));
    EXPECT_EQ(a->RsAantallen[0].aantallenCodesID.toLong(), st);
    // The editor is fetched from the grid again, as the pointer from before the refusal need not
    // be the one now open.
    g->openEditor()->setText(QStringLiteral("kg"));
    g->pressKey(Qt::Key_Return);
    EXPECT_EQ(a->RsAantallen[0].code, QStringLiteral("KG"));
    EXPECT_EQ(a->RsAantallen[0].aantallenCodesID.toLong(), kg);
    EXPECT_TRUE(w->hasPendingInput());

    // Row 1 is the blank row below the last line; typing an amount there is what adds the second
    // line. The comma is the decimal sign, so "2,5" becomes 2.5.
    e = g->editCell(1, QStringLiteral("Aantal"));
    e->setText(QStringLiteral("2,5"));
    g->pressKey(Qt::Key_Tab);
    ASSERT_EQ(a->RsAantallen.size(), 2);
    g->setCurrentCell(1, QStringLiteral("Code"));
    // Queued before F6, because the key press runs the modal form to its end. The callback plays
    // the user: it finds ST by key and picks it, and the cast relies on this modal being the codes
    // form.
    script->expectModal([this](QWidget* f) {
        auto* codes = static_cast<registers::FrmAantallenCodes*>(f);
        codes->activate();
        codes->findFromFirst(QStringLiteral("AantallenCodesID = %1").arg(st));
        codes->CmdKies_Click();
        return 0;
    });
    g->pressKey(Qt::Key_F6);
    EXPECT_EQ(a->RsAantallen[1].code, QStringLiteral("ST"));
    // The pick fills in the code and leaves the amount typed before it as it was.
    EXPECT_DOUBLE_EQ(a->RsAantallen[1].aantal.toDouble(), 2.5);
    // An empty code clears the line's code.
    e = g->editCell(0, QStringLiteral("Code"));
    // Clearing needs no message: empty means "no code", unlike an unknown text.
    e->setText(QString());
    g->pressKey(Qt::Key_Tab);
    EXPECT_TRUE(a->RsAantallen[0].aantallenCodesID.isNullOrEmpty());

    // Another document asks first; Yes saves the lines with the document.
    script->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
    // Going to the other of the two rows makes the window ask about the edits in the grid.
    const int other = w->shownRow() == 0 ? 1 : 0;
    ASSERT_TRUE(w->moveToRow(other));
    db::Connection c = dossier->connect();
    // The cleared code is stored as NULL and not as 0; the second line has the picked ST.
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopAantallen WHERE InkoopboekMasterID = ? AND AantallenCodesID IS NULL"), {id}), 1);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopAantallen WHERE InkoopboekMasterID = ? AND AantallenCodesID = ?"), {id, st}), 1);

    // Back on it: the grid emptied and saved deletes the stored lines.
    for (int r = 0; r < 2 && w->currentID() != id; ++r)
        ASSERT_TRUE(w->moveToRow(r));
    ASSERT_EQ(a->RsAantallen.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Row 0 both times, because the rows below move up after a deletion.
        g->selectRow(0);
        g->pressKey(Qt::Key_Delete);
    }
    EXPECT_TRUE(a->RsAantallen.isEmpty());
    ASSERT_TRUE(w->CmdOpslaan_Click());
    // Saving an empty grid has to delete the two stored lines; keeping them would bring them back
    // at the next load.
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopAantallen WHERE InkoopboekMasterID = ?"), {id}), 0);
    EXPECT_TRUE(w->unload());
}

// The history grid: a typed code fills the line and lands on Aantal, an unknown code opens the
// pick on that start, F12 picks on "description contains"; the save applies the stock effect.
TEST_F(RegistersWindow, HistoryByKeys)
{
    ui::ScriptedScope script;
    // Set before the invoices are stored and the window opens, so that the whole test runs with
    // history kept.
    core::g.gblnInkoopboekHistoriek = true;
    twoInvoices();
    auto w = open();
    registers::HistoriekPage* h = registers::historiekOf(*w);
    // Looks for the invoice without history lines, which is 121, so that the typed lines are the
    // first ones.
    for (int r = 0; r < 2 && !h->lines.isEmpty(); ++r)
        ASSERT_TRUE(w->moveToRow(r));
    ASSERT_TRUE(h->lines.isEmpty());
    const qint32 id = w->currentID();
    w->TabStrip1->setCurrentIndex(tab(*w, QStringLiteral("&Historiek")));

    journalwin::LineGrid* g = h->grdHistoriek;
    QLineEdit* e = g->editCell(0, QStringLiteral("Artikelcode"));
    e->setText(QStringLiteral("A1"));
    g->pressKey(Qt::Key_Tab);
    ASSERT_EQ(h->lines.size(), 1);
    EXPECT_EQ(h->lines[0].omschrijving.toString(), QStringLiteral("Artikel A1"));
    // The price comes from the article and the amount starts at 1, so the user can go straight on
    // to Aantal.
    EXPECT_DOUBLE_EQ(h->lines[0].bedrag.toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(h->lines[0].aantal.toDouble(), 1);
    EXPECT_EQ(g->currentField(), QStringLiteral("Aantal"));
    e = g->editCell(0, QStringLiteral("Aantal"));
    e->setText(QStringLiteral("4"));
    g->pressKey(Qt::Key_Tab);
    // 4 times 2.5: changing the amount recalculates the total.
    EXPECT_DOUBLE_EQ(h->lines[0].totaal.toDouble(), 10);

    QVector<articles::ArtikelPick> asked;
    // Takes the place of the article pick for as long as this object lives. It records what was
    // asked and answers A1 whatever the request, so the checks below look at the request and not
    // at a search result.
    ui::ScopedPick<articles::ArtikelPick, articles::ArtikelKeuze> pick([&](const articles::ArtikelPick& r) {
        asked.push_back(r);
        articles::ArtikelKeuze k;
        k.artikelsID = qint32(artikel);
        k.artikelcode = QStringLiteral("A1");
        k.omschrijving = QStringLiteral("Artikel A1");
        k.aankoopprijs = 2.5;
        return k;
    });
    e = g->editCell(1, QStringLiteral("Artikelcode"));
    e->setText(QStringLiteral("ZZ"));
    g->pressKey(Qt::Key_Tab);
    ASSERT_EQ(asked.size(), 1);
    // The unknown code is passed on as the start of the article code, in sorting 1, the order that
    // goes with it.
    EXPECT_EQ(asked[0].sortering, 1);
    EXPECT_EQ(asked[0].partOfArtikelcode, QStringLiteral("ZZ"));
    ASSERT_EQ(h->lines.size(), 2);

    // The window sees F12 first: it is shown, with the focus in the cell.
    w->show();
    w->activateWindow();
    QApplication::processEvents();
    g->setCurrentCell(1, QStringLiteral("Omschrijving"));
    // The cell needs an open editor with the focus, since the key is sent to that editor and not
    // through the grid's pressKey.
    e = g->editCell(1, QStringLiteral("Omschrijving"));
    e->setFocus();
    QApplication::processEvents();
    e->setText(QStringLiteral("tikel'a"));
    ui::sendKey(e, Qt::Key_F12);
    ASSERT_EQ(asked.size(), 2);
    ASSERT_EQ(asked[1].filters.size(), 1);
    // The text is turned to capitals, and its apostrophe arrives single: the filter carries a
    // plain value and not a piece of SQL.
    EXPECT_EQ(asked[1].filters[0].value.toString(), QStringLiteral("TIKEL'A"));

    ASSERT_TRUE(w->CmdOpslaan_Click());
    db::Connection c = dossier->connect();
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopboekHistoriek WHERE InkoopboekMasterID = ?"), {id}), 2);
    // 10 in stock, 2 from the other invoice, 4 + 1 here.
    EXPECT_DOUBLE_EQ(registerstest::stockOf(c, artikel).voorraad.toDouble(), 17);
    EXPECT_TRUE(w->unload());
}

// The article pick of the history grid, with a linked article picked inside it: the line gets
// the article chosen in the pick, and the article shown there keeps its new link.
VELORA_ONLY_ON_FILE(RegistersWindow, HistoryPickWithALinkedArticlePickedInside);
TEST_F(RegistersWindow, HistoryPickWithALinkedArticlePickedInside)
{
    ui::ScriptedScope script;
    core::g.gblnInkoopboekHistoriek = true;
    twoInvoices();
    db::Connection c = dossier->connect();
    // B1 starts without a link; its description row belongs to language 1.
    const qint64 b1 = registerstest::insert(c, QStringLiteral("INSERT INTO Artikels (Artikelcode, StrippedArtikelcode) VALUES ('B1', 'B1')"));
    registerstest::insert(c, QStringLiteral("INSERT INTO ArtikelsOmschrijvingen (ArtikelsID, TalenID, Omschrijving, StrippedOmschrijving) "
                                            "VALUES (?, 1, 'Artikel B1', 'ARTIKELB1')"),
                          {b1});
    auto w = open();
    registers::HistoriekPage* h = registers::historiekOf(*w);
    for (int r = 0; r < 2 && !h->lines.isEmpty(); ++r)
        ASSERT_TRUE(w->moveToRow(r));
    // Confirms that the loop ended on the invoice without history lines, so the line made below is
    // the first.
    ASSERT_TRUE(h->lines.isEmpty());
    w->TabStrip1->setCurrentIndex(tab(*w, QStringLiteral("&Historiek")));

    // Must be queued before the Tab below, which runs both modal forms to their end.
    arttest::scriptLinkedPickInside(script.script(), QStringLiteral("B1"), b1, QStringLiteral("A1"));
    journalwin::LineGrid* g = h->grdHistoriek;
    g->editCell(0, QStringLiteral("Artikelcode"))->setText(QStringLiteral("ZZ"));
    g->pressKey(Qt::Key_Tab);
    // Two modal forms: the pick opened by the unknown "ZZ" and the one opened inside it.
    EXPECT_EQ(script->modalCount(), 2);
    ASSERT_EQ(h->lines.size(), 1);
    // The line must take A1 from the outer pick and not B1, although B1 was the last article
    // chosen in a list.
    EXPECT_EQ(h->lines[0].artikelsID.toLong(), artikel);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM Artikels WHERE LinkedArtikelsID = ?"), {b1}), 1);
    // The article form is a shared instance that outlives this window, so it is unloaded here and
    // not left open for the next test.
    articles::FrmArtikels::shared().unload();
    // The history line was not saved, so the window asks; No drops it.
    script->expectMessage(ui::Answer::No, QStringLiteral("Opslaan"));
    EXPECT_TRUE(w->unload());
}

// The entry fields of an arrival line as the editor converts them: the sign rule, whole
// numbers half to even, the mass kept, transport 6 and a region outside 1 to 3 refused.
VELORA_ONLY_ON_FILE(Arrivals, FieldConversion);
TEST(Arrivals, FieldConversion)
{
    // One row of entry fields as typed, with the first message expected or the units to be stored.
    // The fields are texts because the conversion itself has to read signs and decimal commas.
    struct Case {
        const char *massa, *eenheden, *waarde, *valuta;
        int vervoer;
        const char* gewest;
        const char* melding;                // "" accepted
        qint64 eenhedenStored;
    };
    // Half to even takes 2,5 to 2 and 3,5 to 4. With negative units and value an empty mass breaks
    // the sign rule, while an empty currency amount does not. A vervoer of 5 is refused where 6
    // passes, and an empty region is refused like 4.
    const Case cases[] = {
        {"-5", "-2", "-100", "", 2, "1", "", -2},
        {"", "-2", "-100", "", 2, "1", "Indien één waarde negatief is, moeten alle waarden dit zijn", 0},
        {"-5", "2", "100", "", 2, "1", "Indien één waarde negatief is, moeten alle waarden dit zijn", 0},
        {"-5", "-2", "-100", "12", 2, "1", "Indien één waarde negatief is, moeten alle waarden dit zijn", 0},
        {"12,345", "2,5", "100", "", 2, "2", "", 2},
        {"1", "3,5", "100", "", 2, "3", "", 4},
        {"1", "1", "100", "", 5, "1", "Niet toegeleten", 0},
        {"1", "1", "100", "", 6, "1", "", 1},
        {"1", "1", "100", "", 2, "4", " Foutieve invoer", 0},
        {"1", "1", "100", "", 2, "", " Foutieve invoer", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.massa) + "/" + k.eenheden + "/" + k.waarde + "/" + k.gewest);
        sales::IntrastatVelden v;
        v.nettomassa = QString::fromUtf8(k.massa);
        v.eenheden = QString::fromUtf8(k.eenheden);
        v.factuurwaarde = QString::fromUtf8(k.waarde);
        v.bedragValuta = QString::fromUtf8(k.valuta);
        v.vervoer = k.vervoer;
        v.gewest = QString::fromUtf8(k.gewest);
        v.munt = QStringLiteral("EUR");
        const sales::IntrastatOmzetting o = sales::ConvertIntrastat(v);
        // A refused row must give a message and no line. Just the first message is compared, so
        // further ones would not fail the test.
        if (*k.melding) {
            ASSERT_FALSE(o.meldingen.isEmpty());
            EXPECT_EQ(o.meldingen.first().text, QString::fromUtf8(k.melding));
            EXPECT_FALSE(o.lijn);
        } else {
            ASSERT_TRUE(o.lijn);
            EXPECT_EQ(o.lijn->eenheden.value_or(0), k.eenhedenStored);
        }
    }
    // Leaves out the units, the currency and the transport: they are not needed to get a line, and
    // the mass keeps its three decimals where units would be rounded.
    sales::IntrastatVelden v;
    v.nettomassa = QStringLiteral("12,345");
    v.factuurwaarde = QStringLiteral("10");
    v.gewest = QStringLiteral("1");
    EXPECT_DOUBLE_EQ(sales::ConvertIntrastat(v).lijn->nettomassa.value_or(0), 12.345);
}

// The arrival lines of a stored invoice in the window: "Nieuw" defaults, the country turned to
// capitals and looked up as an Intrastat code, a lower-case currency kept as the currency table
// has it, the write without origin and VAT number, unwritten lines offered on leaving, an
// emptied list deleting the stored lines, and nothing written for a new invoice.
TEST_F(RegistersWindow, ArrivalLines)
{
    ui::ScriptedScope script;
    db::Connection c = dossier->connect();
    // Both countries have a land code that differs from their Intrastat code, so a lookup in the
    // wrong column shows: "qq" exists as a land code but must be refused.
    c.execute(QStringLiteral("INSERT INTO Landen (LandCode, Naam, IntraStatCode) VALUES ('NLD', 'Nederland', 'NL')"));
    c.execute(QStringLiteral("INSERT INTO Landen (LandCode, Naam, IntraStatCode) VALUES ('QQ', 'Kwadrant', 'QX')"));
    // Adds EUR only if the dossier does not have it yet, so that the lookup does not meet two.
    if (count(c, QStringLiteral("SELECT COUNT(*) FROM Munten WHERE Munt = 'EUR'")) == 0)
        c.execute(QStringLiteral("INSERT INTO Munten (Munt, Omschrijving, Decimalen) VALUES ('EUR', 'Euro', 2)"));
    twoInvoices();
    auto w = open();
    sales::IntrastatTab* t = registers::intrastatOf(*w);
    const qint32 id = w->currentID();
    ASSERT_NE(id, 0);
    w->TabStrip1->setCurrentIndex(tab(*w, QStringLiteral("In&trastat")));

    t->CmdNieuwIntrastat_Click();
    EXPECT_EQ(t->CmbAardTransactie->currentIndex(), 0);
    EXPECT_EQ(t->CmbVervoerswijze->currentIndex(), 2);
    EXPECT_EQ(t->TxtGewest->text(), QStringLiteral("1"));
    t->TxtGoederencode->setText(QStringLiteral("84713000"));
    t->TxtFactuurwaarde->setText(QStringLiteral("250"));
    t->TxtEenheden->setText(QStringLiteral("2,5"));
    t->TxtLand->setText(QStringLiteral("qq"));
    // QLineEdit::setText clears the modified flag. It is set again here so that the text passes
    // for typed input when the validation runs; the same goes for the fields below.
    t->TxtLand->setModified(true);
    script->expectMessage(ui::Answer::OK, QStringLiteral("Niet gedefinieerd: geef INTRASTATcode, niet de landcode !"));
    EXPECT_FALSE(ui::runValidate(t->TxtLand));
    t->TxtLand->setText(QStringLiteral("nl"));
    t->TxtLand->setModified(true);
    EXPECT_TRUE(ui::runValidate(t->TxtLand));
    EXPECT_EQ(t->TxtLand->text(), QStringLiteral("NL"));
    t->TxtMunt->setText(QStringLiteral("usd"));
    t->TxtMunt->setModified(true);
    script->expectMessage(ui::Answer::OK, QStringLiteral("Niet gedefinieerd"));
    EXPECT_FALSE(ui::runValidate(t->TxtMunt));
    t->TxtMunt->setText(QStringLiteral("eur"));
    t->TxtMunt->setModified(true);
    EXPECT_TRUE(ui::runValidate(t->TxtMunt));
    EXPECT_EQ(t->TxtMunt->text(), QStringLiteral("EUR"));
    // This puts the line in the tab's list and does not write it yet: the window still has pending
    // input afterwards.
    ASSERT_TRUE(t->CmdOpslaanIntrastat_Click());

    // Leaving the invoice offers the unwritten line; Yes writes it.
    EXPECT_TRUE(w->hasPendingInput());
    script->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
    // The move triggers the question and, after Yes, the write. It swaps between rows 0 and 1, the
    // two stored invoices.
    ASSERT_TRUE(w->moveToRow(w->shownRow() == 0 ? 1 : 0));
    db::Recordset rs = c.query(QStringLiteral("SELECT Goederencode, Partnerland, Valuta, Eenheden, LandVanOorsprong, BTWnr FROM Aankomst "
                                              "WHERE InkoopboekMasterID = ?"),
                               {id});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("84713000"));
    EXPECT_EQ(rs.value(1).toString(), QStringLiteral("NL"));
    EXPECT_EQ(rs.value(2).toString(), QStringLiteral("EUR"));
    // "2,5" units are stored as 2, rounded half to even.
    EXPECT_EQ(rs.value(3).toLong(), 2);
    // Null and an empty text are both accepted, here and for the VAT number.
    EXPECT_TRUE(rs.value(4).isNullOrEmpty() || rs.value(4).toString().isEmpty());
    EXPECT_TRUE(rs.value(5).isNullOrEmpty() || rs.value(5).toString().isEmpty());

    // Back on it: "Nieuw" keeps the country and currency shown; the emptied list deletes the stored lines.
    ASSERT_TRUE(w->moveToRow(w->shownRow() == 0 ? 1 : 0));
    ASSERT_EQ(w->currentID(), id);
    ASSERT_EQ(t->lines().size(), 1);
    // A write the database refuses keeps the stored line and says which write failed.
    testsupport::refuseRows(c, QStringLiteral("weiger_aankomst"), QStringLiteral("INSERT ON Aankomst"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("geweigerd"));
    EXPECT_FALSE(t->CmdOpslaanIntrastatVerkoopboek_Click());
    // The handler called is the Verkoopboek one, but in this window the write runs as the purchase
    // write, and the title names that one.
    EXPECT_EQ(script->messages().back().title, QStringLiteral("CmdOpslaanIntrastatInkoopboek_Click"));
    // The stored row has to survive the refused insert, so replacing the lines must succeed or
    // fail as a whole.
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM Aankomst WHERE InkoopboekMasterID = ? AND Goederencode = '84713000'"), {id}),
              1);
    // The refusal is lifted here, or the later writes would fail too.
    testsupport::allowRows(c, QStringLiteral("weiger_aankomst"), QStringLiteral("Aankomst"));
    // GBP is set without validation, just to have a value that differs from the stored EUR when
    // "Nieuw" is clicked.
    t->TxtMunt->setText(QStringLiteral("GBP"));
    t->CmdNieuwIntrastat->click();
    EXPECT_EQ(t->TxtMunt->text(), QStringLiteral("GBP"));
    EXPECT_EQ(t->TxtLand->text(), QStringLiteral("NL"));
    EXPECT_TRUE(t->TxtFactuurwaarde->text().isEmpty());
    // With the new entry open this removes no line from the list; the stored one goes only after
    // its row is made current.
    t->CmdVerwijderenIntrastat_Click();
    ASSERT_EQ(t->lines().size(), 1);
    t->grdIntrastat->setCurrentCell(0, 0);
    t->CmdVerwijderenIntrastat_Click();
    // The list is empty now, and writing it deletes the row in the table.
    ASSERT_TRUE(t->CmdOpslaanIntrastatVerkoopboek_Click());
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM Aankomst WHERE InkoopboekMasterID = ?"), {id}), 0);

    // A new invoice: nothing can be written yet.
    w->CmdNieuw_Click();
    // An unsaved invoice has no key for the lines to refer to, so the write is refused with a hint
    // to save the invoice first.
    t->CmdNieuwIntrastat_Click();
    script->expectMessage(ui::Answer::OK, QStringLiteral("Sla eerst de factuur op (via het tabblad 'Algemeen')"));
    EXPECT_FALSE(t->CmdOpslaanIntrastatVerkoopboek_Click());
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM Aankomst")), 0);
    // The refused line still counts as pending input, so leaving asks; No drops it together with
    // the new invoice.
    script->expectMessage(ui::Answer::No, QStringLiteral("Opslaan"));
    EXPECT_TRUE(w->unload());
}

} // namespace
