// The article window offscreen: a save through the fields, pending edits asked about before
// another row, the pick's outputs, copy, filter entry, the code fields' refusals and closing.
#include "articles/tests/articles_support.h"

#include "articles/FrmArtikels.h"
#include "articles/Pickers.h"
#include "articles/tests/LinkedPick.h"
#include "core/Globals.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "tests/support/Desktops.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <map>

using namespace articles;

namespace {

// Drives the article window by calling its handlers, setting its fields or typing keys, then
// compares the fields, the dialogs it raised and the rows in the dossier. SetUp lays down three
// articles, one foreign language and a supplier, so in code order row 0 is AB1, row 1 AB2 and row
// 2 CD1; row numbers and counts in the tests rest on that. Dialog answers are queued on the script
// before the action that raises the dialog. A window with pending input asks about it before it
// closes, so such tests queue that answer too. The last test runs PriceTextsAfterTheSave again
// under other desktops.
class ArticleWindow : public ::testing::Test {
protected:
    // googletest builds a new fixture object, and with it a new d, for each test, so these rows
    // are laid down again before each body runs.
    void SetUp() override
    {
        // Languages besides 1 make way for a single one, so the translation grid has one row, with
        // its text in column 1.
        d.exec(QStringLiteral("DELETE FROM Talen WHERE TalenID <> 1"));
        d.exec(QStringLiteral("INSERT INTO Talen (TalenID, Taal) VALUES (2, 'Frans')"));
        // The settings get fixed values, so the sums in the tests do not depend on how the dossier
        // was created.
        d.exec(QStringLiteral("UPDATE ParametersOrders_en_Facturatie SET BTWverwerking = 0, Basisprijs = 0, Veldberekening = 0, "
                              "Quantumkortingen = 0, Lengte_Omschrijving = NULL"));
        // The numbers go with the column names behind them, in order: AB1 gets sales price 12.5,
        // stock 5 and purchase price 2.
        d.article(QStringLiteral("AB1"), QStringLiteral("Bout M8"), {12.5, 5.0, 2.0}, QStringLiteral("Verkoopprijs, Voorraad, Aankoopprijs"));
        d.article(QStringLiteral("AB2"), QStringLiteral("Moer M8"), {3.0}, QStringLiteral("Verkoopprijs"));
        d.article(QStringLiteral("CD1"), QStringLiteral("Bout M10"), {12.5}, QStringLiteral("Verkoopprijs"));
        // Refnr 7 is the number a user types; the supplier's own id is a different column.
        d.insert(QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam) VALUES (7, 'Staal NV')"));
    }
    QString code(FrmArtikels& f) { return f.TxtArtikelcode->text(); }
    arttest::FileDossier d;
};

// Follows a new article from CmdNieuw_Click to the stored row. The LostFocus handlers are called
// by hand, because setText on a field without focus raises no focus event.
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
    // One row for the one foreign language. It is an ASSERT because item(0, 1) below would be null
    // without that row.
    ASSERT_EQ(f.grdVertalingen->rowCount(), 1);
    f.TxtArtikelcode->setText(QStringLiteral("ZZ1"));
    f.TxtOmschrijving->setText(QStringLiteral("Zaag"));
    f.grdVertalingen->item(0, 1)->setText(QStringLiteral("Scie"));
    f.TxtAankoopprijs->setText(QStringLiteral("8"));
    f.TxtWinst->setText(QStringLiteral("25"));
    // Leaving the purchase price computes the sales price from it and the margin: 8 plus 25 % is
    // 10.
    f.TxtAankoopprijs_LostFocus();
    EXPECT_EQ(f.TxtVerkoopprijs->text(), "10");
    f.TxtVoorraad->setText(QStringLiteral("4"));
    // The stock value is stock times purchase price, here 4 x 8 = 32.
    f.TxtVoorraad_LostFocus();
    EXPECT_EQ(f.TxtVoorraadwaarde->text(), "32");
    ASSERT_TRUE(f.CmdOpslaan_Click());
    EXPECT_FALSE(f.mblnNieuw);
    EXPECT_EQ(code(f), "ZZ1");
    // The database gave the new article its id, so it is read back by code; the checks after it
    // show that description, price and stock log hang on that same article.
    const qint64 id = d.scalar(QStringLiteral("SELECT ArtikelsID FROM Artikels WHERE Artikelcode = 'ZZ1'")).toLong();
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Omschrijving FROM ArtikelsOmschrijvingen WHERE ArtikelsID = ? AND TalenID = 2"), {id}).toString(),
              "Scie");
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Verkoopprijs FROM Artikels WHERE ArtikelsID = ?"), {id}).toDouble(), 10);
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM LogboekVoorraad WHERE ArtikelsID = ?"), {id}), 2);
}

// The delete question names the article as stored, its stock and its descriptions, No the
// default; No keeps it, Yes deletes it.
TEST_F(ArticleWindow, DeleteQuestionNamesTheArticle)
{
    ui::ScriptedScope script;
    FrmArtikels f;
    f.activate();
    ASSERT_EQ(code(f), "AB1");
    // Typed but not saved: a question built from the fields would name "Anders getypt" instead of
    // the stored "Bout M8".
    f.TxtOmschrijving->setText(QStringLiteral("Anders getypt"));
    const QString question = QStringLiteral("Artikel AB1 (Bout M8, voorraad 5) wordt verwijderd, met 1 omschrijving.\r\nDoorgaan (Uitvoeren)");
    script->expectMessage(ui::Answer::No, question);
    f.CmdVerwijderen_Click();
    ASSERT_EQ(script->messages().size(), 1);
    EXPECT_EQ(script->messages()[0].text, question);
    // The second button is No, so a plain Enter keeps the article.
    EXPECT_EQ(script->messages()[0].defaultButton, ui::DefaultButton::Second);
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM Artikels")), 3);
    script->expectMessage(ui::Answer::Yes, question);
    f.CmdVerwijderen_Click();
    // The two counts together show that AB1 went and the other two stayed.
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM Artikels WHERE Artikelcode = 'AB1'")), 0);
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM Artikels")), 2);
}

// An article a customer's net price names is not deleted: the window names the use instead of
// asking, and again when the use came from another workstation after the question.
TEST_F(ArticleWindow, DeleteOfAnArticleInUseNamesTheUse)
{
    const qint64 klant = d.insert(QStringLiteral("INSERT INTO Klanten (Refnr, Naam, Status) VALUES (90, 'Nettoprijs', 1)"));
    const qint64 ab1 = d.scalar(QStringLiteral("SELECT ArtikelsID FROM Artikels WHERE Artikelcode = 'AB1'")).toLong();
    const QString refusal =
        QStringLiteral("In gebruik: kan niet verwijderd worden. Artikel AB1 wordt nog gebruikt door 1 nettoprijs van een klant.");
    ui::ScriptedScope script;
    FrmArtikels f;
    f.activate();
    ASSERT_EQ(code(f), "AB1");
    // Stored after the window loaded its rows, so the refusal has to come from a look in the
    // database made at the click.
    d.exec(QStringLiteral("INSERT INTO KlantenArtikels (KlantenID, ArtikelsID, Verkoopprijs) VALUES (?, ?, 11)"), {klant, ab1});
    script->expectMessage(ui::Answer::OK, refusal);
    f.CmdVerwijderen_Click();
    // One message in all: the refusal takes the place of the delete question.
    ASSERT_EQ(script->messages().size(), 1);
    EXPECT_EQ(script->messages()[0].title, "Verwijderen");
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM Artikels WHERE ArtikelsID = ?"), {ab1}), 1);

    // the question answered Yes while another workstation stores a net price of it
    d.exec(QStringLiteral("DELETE FROM KlantenArtikels"));
    // Stands in for the user and for the other workstation at once, and keeps the texts it was
    // shown in order.
    struct UsedMeanwhile : ui::Responder {
        std::function<void()> use;
        QStringList said;
        ui::Answer message(const ui::MsgBoxRequest& r) override
        {
            said << r.text;
            // The Yes/No question is the moment to act: use() stores the net price before Yes is
            // returned, so it lands between the window's first check and its delete. Other
            // messages get OK.
            if (r.buttons != ui::Buttons::YesNo)
                return ui::Answer::OK;
            use();
            return ui::Answer::Yes;
        }
        std::optional<QString> input(const ui::InputBoxRequest&) override { return std::nullopt; }
        std::optional<QString> file(const ui::FileDialogRequest&) override { return std::nullopt; }
        bool print(const ui::PrintDialogRequest&) override { return false; }
    };
    auto user = std::make_shared<UsedMeanwhile>();
    // The lambda refers to this test's locals and its fixture, so the responder must not stay in
    // place after the test returns.
    user->use = [&] { d.exec(QStringLiteral("INSERT INTO KlantenArtikels (KlantenID, ArtikelsID, Verkoopprijs) VALUES (?, ?, 11)"), {klant, ab1}); };
    ui::setResponder(user);
    f.CmdVerwijderen_Click();
    // Taken down before the ASSERT below, which leaves the test at once when it fails.
    ui::setResponder(nullptr);
    ASSERT_EQ(user->said.size(), 2);
    EXPECT_TRUE(user->said[0].contains(QStringLiteral("wordt verwijderd")));
    EXPECT_EQ(user->said[1], refusal);
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM Artikels WHERE ArtikelsID = ?"), {ab1}), 1);
    // The description is still there as well, so the refused delete did not remove half of the
    // article.
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM ArtikelsOmschrijvingen WHERE ArtikelsID = ?"), {ab1}), 1);
}

// Another row, a sort, a refresh or a close over typed input asks "Opslaan"; a Yes whose save
// fails keeps the row and what was typed.
TEST_F(ArticleWindow, PendingEditsAreAskedAbout)
{
    ui::ScriptedScope script;
    FrmArtikels f;
    f.activate();
    f.TxtInfo->setText(QStringLiteral("getypt"));
    // No drops the typed text and lets the move to the other row go on.
    script->expectMessage(ui::Answer::No, "Opslaan");
    ASSERT_TRUE(f.selectRow(1));
    EXPECT_EQ(code(f), "AB2");
    EXPECT_EQ(f.TxtInfo->text(), "");

    // The save stops at a stock that is not a number, so Yes is followed by a second message and
    // selectRow returns false.
    f.TxtVoorraad->setText(QStringLiteral("veel"));
    script->expectMessage(ui::Answer::Yes, "Opslaan");
    script->expectMessage(ui::Answer::OK, "Voorrraad : numerisch");
    EXPECT_FALSE(f.selectRow(2));
    EXPECT_EQ(code(f), "AB2");
    EXPECT_EQ(f.TxtVoorraad->text(), "veel");

    // Cancel gives up the sort itself, so the order stays at 1.
    script->expectMessage(ui::Answer::Cancel, "Opslaan");
    f.MnuSortering_Click(2);
    EXPECT_EQ(f.lijst.sortering, 1);

    // With a valid number the same Yes stores the row, and the refresh goes on.
    f.TxtVoorraad->setText(QStringLiteral("9"));
    script->expectMessage(ui::Answer::Yes, "Opslaan");
    f.MnuRefresh_Click();
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Voorraad FROM Artikels WHERE Artikelcode = 'AB2'")).toDouble(), 9);

    // Closing takes the same path: the failed save makes unload return false and the window stays
    // usable. Answering No later lets it close.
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
    // Lower case "cd" finds CD1, so the start of the code is matched without regard to case.
    r.partOfArtikelcode = QStringLiteral("cd");
    // The script runs this while the dialog is open, in the user's place. The widget is the
    // article window itself, hence the cast, and CmdKies_Click takes its current row as the
    // choice.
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
    // CD1 was stored without this column, and that has to come out as null, not as 0.
    EXPECT_TRUE(k->btwcodesVerkoopID.isNull());
    // The dialog now ends without CmdKies_Click, so pickArtikel has no choice to return.
    script->expectModal([](QWidget* w) {
        static_cast<FrmArtikels*>(w)->activate();
        return 0;
    });
    EXPECT_FALSE(pickArtikel(r));
    // The shared window is closed before the test goes on with one of its own.
    FrmArtikels::shared().unload();

    FrmArtikels f;
    f.activate();
    f.CmdNieuw_Click();
    // The code given in the prompt names the article to copy from. mblnNieuw stays true
    // afterwards, so the window holds a new article filled with AB1's fields, not AB1 itself.
    script->expectInput(QStringLiteral("AB1"), "Geef artikelcode op");
    f.MnuKopierenArtikel_Click();
    EXPECT_EQ(code(f), "AB1");
    EXPECT_EQ(f.TxtOmschrijving->text(), "Bout M8");
    EXPECT_TRUE(f.mblnNieuw);
    // The copy counts as pending input, so the refresh asks first; No drops it.
    script->expectMessage(ui::Answer::No, "Opslaan");
    f.MnuRefresh_Click();

    // The hint is answered here; the later calls of MnuFilterPlaatsen_Click in this test queue no
    // answer for one.
    script->expectMessage(ui::Answer::OK, "Ga naar het veld");
    f.MnuFilterPlaatsen_Click();
    EXPECT_TRUE(f.mblnFilterInvoer);
    f.TxtOmschrijving->setText(QStringLiteral("bout"));
    // filterEnter applies what was typed in the field it is given: "bout" fits Bout M8 and Bout
    // M10, two of the three articles.
    f.filterEnter(f.TxtOmschrijving);
    EXPECT_EQ(f.list().recordCount(), 2);
    f.MnuFilterPlaatsen_Click();
    // A price that is not a number is refused, and the list keeps the two rows of the filter
    // before it.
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

// The search stays in the loaded list: order 2 compares stripped descriptions, order 1 the
// code as typed; no row at or after the text lands on the last row, Cancel stays put.
TEST_F(ArticleWindow, SearchInEitherOrder)
{
    ui::ScriptedScope script;
    FrmArtikels f;
    f.activate();
    struct Case {
        int order;
        // No value stands for Cancel in the input box.
        std::optional<QString> typed;
        const char* prompt;
        int from;                           // row of the list the search starts on
        const char* lands;
    };
    // Order 1 has the rows AB1, AB2, CD1. "B" lands on CD1, the first code not below it; "ab2"
    // sorts after the capitals, so no row follows and it lands on the last. Order 2 has CD1, AB1,
    // AB2, by Bout M10, Bout M8, Moer M8. "Bout-M1" stripped is the beginning of the stripped Bout
    // M10, so it lands on CD1 although the search began one row lower.
    const Case cases[] = {
        {1, QStringLiteral("AB2"), "Op te zoeken artikelcode:", 0, "AB2"},
        {1, QStringLiteral("B"), "Op te zoeken artikelcode:", 0, "CD1"},
        {1, QStringLiteral("ab2"), "Op te zoeken artikelcode:", 0, "CD1"},
        {1, std::nullopt, "Op te zoeken artikelcode:", 1, "AB2"},
        {2, QStringLiteral("bout m8"), "Op te zoeken omschrijving:", 0, "AB1"},
        {2, QStringLiteral("Bout-M1"), "Op te zoeken omschrijving:", 1, "CD1"},
        {2, QStringLiteral("zaag"), "Op te zoeken omschrijving:", 1, "AB2"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed.value_or(QStringLiteral("(Cancel)")).toStdString());
        if (f.lijst.sortering != k.order)
            f.MnuSortering_Click(k.order);
        // Each case sets its own starting row, so its result does not depend on where the case
        // before it landed.
        ASSERT_TRUE(f.selectRow(k.from));
        script->expectInput(k.typed, QString::fromLatin1(k.prompt));
        f.MnuZoeken_Click();
        EXPECT_EQ(code(f).toStdString(), k.lands);
        EXPECT_EQ(script->inputs().last().title, "  Zoeken");
    }
}

// The ordered quantity and its mark belong to the article it was computed for.
TEST_F(ArticleWindow, OrderedQuantityGoesWithItsRow)
{
    ui::ScriptedScope script;
    const qint64 ab2 = d.scalar(QStringLiteral("SELECT ArtikelsID FROM Artikels WHERE Artikelcode = 'AB2'")).toLong();
    // An order with Afgesloten at 0 is still open, so its 6 pieces count as ordered.
    const qint64 open = d.insert(QStringLiteral("INSERT INTO LeveranciersBestellingenMaster (Afgesloten) VALUES (0)"));
    d.exec(QStringLiteral("INSERT INTO LeveranciersBestellingenDetail (LeveranciersBestellingenMasterID, ArtikelsID, Aantal) VALUES (?, ?, 6)"),
           {open, ab2});
    FrmArtikels f;
    f.activate();
    ASSERT_TRUE(f.selectRow(1));
    // The click computes the quantity for the current row, AB2, and a style sheet on the label is
    // its mark.
    f.Cmd_Bereken_BesteldLeverancier_Click();
    EXPECT_EQ(f.LblBesteldLeverancier->text(), "6");
    EXPECT_FALSE(f.LblBesteldLeverancier->styleSheet().isEmpty());
    // AB1 is on no order; a 6 left standing here would be read as its own.
    ASSERT_TRUE(f.selectRow(0));
    EXPECT_EQ(f.LblBesteldLeverancier->text(), "");
    EXPECT_TRUE(f.LblBesteldLeverancier->styleSheet().isEmpty());
}

// A translation stops at the description's length: typing past it adds nothing, Backspace
// still works, a pasted text is cut, and Enter commits.
TEST_F(ArticleWindow, TranslationStopsAtTheDescriptionLength)
{
    // Set before the window is built, so it holds at whatever moment the window reads it.
    d.exec(QStringLiteral("UPDATE ParametersOrders_en_Facturatie SET Lengte_Omschrijving = 6"));
    FrmArtikels f;
    f.activate();
    f.show();
    QTableWidget* g = f.grdVertalingen;
    ASSERT_EQ(g->rowCount(), 1);
    g->setCurrentCell(0, 1);
    g->editItem(g->item(0, 1));
    // The grid makes its line edit when editing starts, so it can be looked up only after
    // editItem.
    auto* e = g->findChild<QLineEdit*>();
    ASSERT_NE(e, nullptr);
    // Nine keys against a bound of six: the last three, "oot", add nothing.
    QTest::keyClicks(e, QStringLiteral("Tafelpoot"));
    EXPECT_EQ(e->text(), "Tafelp");
    // Editing keys have to get through at full length. Backspace takes the p, Left puts the cursor
    // before the l, and Delete takes the l, which leaves "Tafe".
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClick(e, Qt::Key_Left);
    QTest::keyClick(e, Qt::Key_Delete);
    EXPECT_EQ(e->text(), "Tafe");
    // insert replaces the selection, as a paste does, and the first six characters of "Boulon M8"
    // remain.
    e->selectAll();
    e->insert(QStringLiteral("Boulon M8"));
    EXPECT_EQ(e->text(), "Boulon");
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(g->item(0, 1)->text(), "Boulon");
    f.hide();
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
    // Cut to a whole number, 7,5 would find supplier 7 again, so the fraction itself must be
    // refused.
    f.TxtLeverancier_Refnr->setText(QStringLiteral("7,5"));
    script->expectMessage(ui::Answer::OK, "Refnr: niet gedefinieerd");
    EXPECT_FALSE(f.TxtLeverancier_Refnr_Validate());
    // Without the clearing, the window would still hold the id of Staal NV behind a number that
    // names no supplier.
    EXPECT_TRUE(f.LblLeverancier_LeveranciersID->text().isEmpty());

    // The linked code keeps the same rule: AB2 fills the hidden id, and GEEN, which no article
    // here has, empties it again.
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

// A typo in a price or in the margin ("1,2O") is refused where it is typed, naming the field,
// and the focus stays on it with the typed text.
TEST_F(ArticleWindow, ATypoInAPriceFieldKeepsTheFocusThere)
{
    ui::ScriptedScope script;
    FrmArtikels f;
    f.activate();
    f.show();
    f.activateWindow();
    // Focus moves for real only in an active window; without one, Tab and focusWidget would prove
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const std::pair<QLineEdit*, const char*> fields[] = {
        {f.TxtAankoopprijs, "Aankoopprijs"}, {f.TxtWinst, "Winst"}, {f.TxtVerkoopprijs, "Verkoopprijs"}};
    for (const auto& [box, label] : fields) {
        SCOPED_TRACE(label);
        box->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        box->selectAll();
        // The last character is the letter O, not a zero.
        QTest::keyClicks(box, QStringLiteral("1,2O"));
        script->expectMessage(ui::Answer::OK, QStringLiteral("%1: typ een bedrag").arg(QLatin1String(label)));
        QTest::keyClick(box, Qt::Key_Tab);
        // Lets queued events run, so a focus change that was put off is done before the focus is
        // read.
        QCoreApplication::processEvents();
        // Nothing pending means the queued message was really shown.
        EXPECT_TRUE(script->pending().isEmpty()) << script->pending().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->text(), QStringLiteral("1,2O"));
        // A valid amount, because the next turn moves the focus away and the typo would be refused
        // once more.
        box->setText(QStringLiteral("2"));
    }
    script->expectMessage(ui::Answer::No, "Opslaan");
    EXPECT_TRUE(f.unload());
}

// The linked-article button of the register opened from the menu picks in a window of its own;
// during filter entry F6 in the field takes no pick.
TEST_F(ArticleWindow, LinkedArticlePickedInASecondWindow)
{
    ui::ScriptedScope script;
    FrmArtikels f;
    f.activate();
    ASSERT_TRUE(arttest::showArticle(f, QStringLiteral("CD1")));
    const qint64 ab2 = d.scalar(QStringLiteral("SELECT ArtikelsID FROM Artikels WHERE Artikelcode = 'AB2'")).toLong();
    arttest::pickLinkedIn(f, script.script(), QStringLiteral("AB2"), ab2);
    EXPECT_EQ(script->modalCount(), 1);
    // The picked id has to survive the save, so it is read back from CD1's row.
    ASSERT_TRUE(f.CmdOpslaan_Click());
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT LinkedArtikelsID FROM Artikels WHERE Artikelcode = 'CD1'")).toLong(), ab2);

    script->expectMessage(ui::Answer::OK, QStringLiteral("filteren"));
    f.MnuFilterPlaatsen_Click();
    ASSERT_TRUE(f.mblnFilterInvoer);
    ui::sendKey(f.TxtLinkedArtikelcode, Qt::Key_F6);
    // The count of dialogs still stands at 1, so F6 opened no second one.
    EXPECT_EQ(script->modalCount(), 1);
    f.MnuFilterWeghalen_Click();
    // No answer is queued here: filter entry, once left, counts as no pending input.
    EXPECT_TRUE(f.unload());
}

// The program-wide flag that hides sales prices hides the price fields and their labels, and
// keeps the discounts tab closed with "Uitgeschakeld".
TEST_F(ArticleWindow, PricesAndDiscountsFollowTheHidingFlag)
{
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden);
        // Set before the window is built; each pass has a window of its own.
        core::g.gblnVerkoopprijsNotVisible = hidden;
        ui::ScriptedScope script;
        FrmArtikels f;
        f.activate();
        // isVisibleTo tells whether the widget would show if the window did, so the window itself
        // need not be shown.
        for (QWidget* w : std::initializer_list<QWidget*>{f.TxtAankoopprijs, f.TxtWinst, f.TxtVerkoopprijs, f.LblVerkoopprijs,
                                                          f.LblVerkoopprijsCaption})
            EXPECT_EQ(w->isVisibleTo(&f), !hidden) << w->objectName().toStdString();
        int labels = 0;
        // The captions are found by their text and counted: three when prices show, none when they
        // are hidden.
        for (QLabel* l : f.findChildren<QLabel*>())
            if (l->text() == "Aankoopprijs:" || l->text() == "Winst:" || l->text() == "Verkoopprijs:")
                labels += l->isVisibleTo(&f) ? 1 : 0;
        EXPECT_EQ(labels, hidden ? 0 : 3);
        // Tab 1 comes first so that the way back can be told apart: the refused tab 3 falls back
        // to 1, the tab before it, and not to 0.
        f.TabStrip1->setCurrentIndex(1);
        if (hidden)
            script->expectMessage(ui::Answer::OK, "Uitgeschakeld");
        f.TabStrip1->setCurrentIndex(3);
        EXPECT_EQ(f.TabStrip1->currentIndex(), hidden ? 1 : 3);
        if (hidden) {
            EXPECT_EQ(script->messages().back().icon, ui::Icon::Critical);
        }
        f.TabStrip1->setCurrentIndex(0);
        EXPECT_EQ(f.TabStrip1->currentIndex(), 0);
    }
    // The flag outlives the window, so it is put back for the tests that follow.
    core::g.gblnVerkoopprijsNotVisible = false;
}

// The supplier-number and goods-code buttons: the supplier picker asked by number, the goods
// codes at the typed start; no choice changes nothing.
TEST_F(ArticleWindow, SupplierNumberAndGoodsCodePicks)
{
    ui::ScriptedScope script;
    FrmArtikels f;
    f.activate();
    QVector<LeverancierPick> asked;
    bool choose = true;
    // Answers in place of the real supplier picker while it is in scope, and keeps each request so
    // that the test can see what the button asked for.
    ui::ScopedPick<LeverancierPick, LeverancierKeuze> leverancier([&](const LeverancierPick& r) -> std::optional<LeverancierKeuze> {
        asked << r;
        if (!choose)
            return std::nullopt;
        // Id 42 and number 7 differ on purpose of the check: a mix-up between the hidden label and
        // the number field would show.
        return LeverancierKeuze{42, db::Value(qint64(7)), QStringLiteral("Staal NV")};
    });
    QStringList starts;
    ui::ScopedPick<GoederencodePick, QString> goederen([&](const GoederencodePick& r) -> std::optional<QString> {
        starts << r.start;
        if (!choose)
            return std::nullopt;
        return QStringLiteral("73181595");
    });
    f.TxtLeverancier_Naam->setText(QStringLiteral("sta"));
    f.TxtGoederencode->setText(QStringLiteral("7318"));
    f.CmdKiesLeverancierRefnr->click();
    f.CmdKiesLeverancierNaam->click();
    ASSERT_EQ(asked.size(), 2);
    // The button decides the order asked for: 1 from the number button, 2 from the name button.
    EXPECT_EQ(asked[0].sortering, 1);
    EXPECT_EQ(asked[1].sortering, 2);
    EXPECT_EQ(asked[1].start, "Staal NV");     // the name the first pick wrote
    EXPECT_EQ(f.TxtLeverancier_Refnr->text(), "7");
    EXPECT_EQ(f.TxtLeverancier_Naam->text(), "Staal NV");
    EXPECT_EQ(f.LblLeverancier_LeveranciersID->text(), "42");
    f.CmdKiesGoederencode->click();
    EXPECT_EQ(starts, QStringList({"7318"}));
    EXPECT_EQ(f.TxtGoederencode->text(), "73181595");

    // Both pickers now return no choice, as on a cancel, so typed text and earlier picks have to
    // stand.
    choose = false;
    f.TxtGoederencode->setText(QStringLiteral("99"));
    f.CmdKiesGoederencode->click();
    f.CmdKiesLeverancierRefnr->click();
    EXPECT_EQ(f.TxtGoederencode->text(), "99");
    EXPECT_EQ(f.TxtLeverancier_Refnr->text(), "7");
    EXPECT_EQ(f.LblLeverancier_LeveranciersID->text(), "42");
    EXPECT_EQ(f.CmdKiesGoederencode->text(), "Kies goederencode(F6)");
    EXPECT_EQ(f.CmdKiesLeverancierRefnr->text(), "Kies leveranciernr (F6)");
    script->expectMessage(ui::Answer::No, "Opslaan");
    EXPECT_TRUE(f.unload());
}

// The date field shows the dossier's mask only while it is entered, all of it selected;
// an untouched mask leaves the field empty and nothing pending.
TEST_F(ArticleWindow, DateFieldCarriesItsMaskOnlyWhileEntered)
{
    // Stored before the window loads the row; the database has the year first, the field shows the
    // day first.
    d.exec(QStringLiteral("UPDATE Artikels SET Datum = '2024-03-05' WHERE Artikelcode = 'AB1'"));
    ui::ScriptedScope script;
    FrmArtikels f;
    f.activate();
    ASSERT_EQ(code(f), "AB1");
    EXPECT_EQ(f.TxtDatum->text(), "05-03-2024");
    // The focus handlers are called by hand, since the window is not shown here.
    f.TxtDatum_GotFocus();
    EXPECT_FALSE(f.TxtDatum->inputMask().isEmpty());
    EXPECT_EQ(f.TxtDatum->selectedText(), "05-03-2024");
    // Putting the mask on must not count as an edit, or merely passing through the field would
    // raise the question.
    EXPECT_FALSE(f.hasPendingInput());
    f.TxtDatum_LostFocus();
    EXPECT_TRUE(f.TxtDatum->inputMask().isEmpty());
    EXPECT_EQ(f.TxtDatum->text(), "05-03-2024");

    // Clearing the stored date is an edit in itself, which is why closing asks below. Entering and
    // leaving the field must not put mask characters in its place.
    f.TxtDatum->clear();
    f.TxtDatum_GotFocus();
    f.TxtDatum_LostFocus();
    EXPECT_EQ(f.TxtDatum->text(), "");
    script->expectMessage(ui::Answer::No, "Opslaan");
    EXPECT_TRUE(f.unload());
}

// "&Etiket afdrukken" hands the article to the list window in label mode: once, or as many
// times as the stock; an article not stored gives "Geen etiketten af te drukken".
TEST_F(ArticleWindow, LabelOfTheCurrentArticleThroughTheListWindow)
{
    ui::ScriptedScope script;
    FrmArtikels f;
    f.activate();
    ASSERT_EQ(code(f), "AB1");                 // stock 5
    struct Case {
        ui::Answer answer;
        int labels;
    };
    // No gives one label, Yes as many as AB1's stock of 5.
    for (const Case& k : {Case{ui::Answer::No, 1}, Case{ui::Answer::Yes, 5}}) {
        script->expectMessage(k.answer, "Aantal x Voorraad ?");
        // The QPointer turns null when the window is deleted, so the ASSERT also catches one that
        // is already gone.
        QPointer<QWidget> w = f.MnuEtiketAfdrukken_Click();
        ASSERT_TRUE(w);
        auto* viewer = qobject_cast<report::ReportWindow*>(w.data());
        ASSERT_TRUE(viewer && viewer->Report);
        EXPECT_EQ(viewer->Report->data().rows.size(), k.labels);
        EXPECT_EQ(script->messages().back().title, "Artikeletiket");
        // The test deletes the list window itself, so the next turn starts without it.
        delete w.data();
    }
    // The typed code is what gets looked up. NIEUW1 is not stored, so the stock question still
    // comes, then the message, and a null window is returned.
    f.TxtArtikelcode->setText(QStringLiteral("NIEUW1"));
    script->expectMessage(ui::Answer::No, "Aantal x Voorraad ?");
    script->expectMessage(ui::Answer::OK, "Geen etiketten af te drukken");
    EXPECT_FALSE(f.MnuEtiketAfdrukken_Click());
    script->expectMessage(ui::Answer::No, "Opslaan");
    EXPECT_TRUE(f.unload());
}

// VELORA_SCREENSHOT=<folder>: the pick dialog with a translation being typed, and the second
// window its linked-article button opens, as a user sees them.
TEST_F(ArticleWindow, Screenshot)
{
    const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT");
    if (folder.isEmpty())
        GTEST_SKIP() << "VELORA_SCREENSHOT not set";
    ui::ScriptedScope script;
    FrmArtikels f;
    f.setKiesVisible(true);
    f.show();
    f.activate();
    QTableWidget* g = f.grdVertalingen;
    g->setCurrentCell(0, 1);
    g->editItem(g->item(0, 1));
    // The editor is taken only if it opened; the picture is still made without it.
    if (auto* e = g->findChild<QLineEdit*>())
        QTest::keyClicks(e, QStringLiteral("Boulon M8"));
    QApplication::processEvents();
    f.grab().save(folder + QStringLiteral("/artikels_kies.png"));
    // The second window is modal, so its picture has to be taken in here, while it is open. It
    // ends without CmdKies_Click and so picks nothing.
    script->expectModal([&](QWidget* w) {
        w->show();
        static_cast<FrmArtikels*>(w)->activate();
        w->move(f.pos() + QPoint(60, 60));
        QApplication::processEvents();
        w->grab().save(folder + QStringLiteral("/artikels_gekoppeld.png"));
        return 0;
    });
    f.TxtLinkedArtikelcode->setText(QStringLiteral("CD"));
    f.CmdKiesLinkedArtikelcode->click();
    script->expectMessage(ui::Answer::No, "Opslaan");
    f.close();
}

// The prices typed under the desktop's language, as the window shows them after the save; run
// once per desktop by the test below, and in the suite under the suite's own.
TEST_F(ArticleWindow, PriceTextsAfterTheSave)
{
    ui::ScriptedScope script(false);
    FrmArtikels f;
    f.activate();
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.CmdNieuw_Click();
    f.TxtArtikelcode->setText(QStringLiteral("PR1"));
    f.TxtOmschrijving->setText(QStringLiteral("Prijs"));
    // The amounts are typed key by key and left with Tab, so they pass through the same focus
    // handling as a user's input.
    for (auto [box, typed] : {std::pair{f.TxtAankoopprijs, "1,20"}, std::pair{f.TxtWinst, "111,67"}}) {
        box->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(typed));
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(f.CmdOpslaan_Click());
    // A purchase price of 1,20 with a margin of 111,67 % gives 1,2 x 2,1167 = 2,54004, shown as
    // 2,54. The purchase price itself comes back without its last zero.
    const std::pair<QWidget*, const char*> shown[] = {{f.TxtAankoopprijs, "1,2"}, {f.TxtWinst, "111,67"},
                                                       {f.TxtVerkoopprijs, "2,54"}, {f.LblVerkoopprijs, "2,54"}};
    for (const auto& [w, expected] : shown) {
        const QString text = qobject_cast<QLineEdit*>(w) ? static_cast<QLineEdit*>(w)->text() : static_cast<QLabel*>(w)->text();
        EXPECT_EQ(text, QString::fromLatin1(expected)) << w->objectName().toStdString();
        // The test below picks these four lines out by their beginning, "price ", so the two have
        // to change together.
        std::printf("price %s = %s\n", qPrintable(w->objectName()), qPrintable(text));
    }
    // Output to a pipe is buffered; the flush sends the lines on without waiting for the process
    // to end.
    std::fflush(stdout);
}

// Runs the test above under each desktop and compares the lines it printed. The exit code tells
// whether the texts were right, the comparison whether they agree.
TEST(ArticlePrices, EveryDesktopShowsThemAlike)
{
    // A run that was itself started for one desktop must not start the whole round again.
    if (testsupport::startedForOneDesktop())
        GTEST_SKIP() << "started for one desktop";
    std::map<QString, QStringList> shownBy;
    for (const testsupport::DesktopRun& r : testsupport::runUnderEveryDesktop(QStringLiteral("ArticleWindow.PriceTextsAfterTheSave"))) {
        SCOPED_TRACE(r.desktop.lang);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 0) << qPrintable(r.output) << qPrintable(r.errors);
        const QStringList prices = testsupport::linesStartingWith(r.lines, QStringLiteral("price "));
        // One line per checked widget; with fewer, the comparison below could agree on missing
        // lines.
        EXPECT_EQ(prices.size(), 4) << qPrintable(r.output);
        shownBy[QString::fromLatin1(r.desktop.lang)] = prices;
    }
    // The first entry of the map is the measure for the others, so a difference names the language
    // that departs from it.
    for (const auto& [lang, prices] : shownBy)
        EXPECT_EQ(prices, shownBy.begin()->second) << qPrintable(lang);
}

} // namespace
