/*
 * Tests the option dialogs of the printouts at two levels. A table first feeds typed values
 * straight into ReadChoice, without a window or a database, and compares the choice, refusal or
 * failure that comes back. The window tests then share a fixture with a fresh set of books and a
 * fixed current date, and replace the open callback of the dialog's configuration with one that
 * records the choice, so that no viewer opens. The payments tests go on from there to the members
 * the list window receives and to the tree it builds. A last test saves pictures of the windows
 * when an environment variable names a folder.
 */
#include "journals/printouts/Commands.h"
#include "journals/printouts/FrmOpties.h"
#include "journals/printouts/FrmVer_InkoopboekBetalingen.h"
#include "journals/printouts/Viewers.h"
#include "journals/printouts/tests/Cases.h"
#include "platform/ui/ScriptedResponder.h"
#include "years/Boekjaar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

using printouts::Dialog;

// OK's reading per dialog: what it refuses, with which text, icon and title, and what it hands on.
TEST(OptionsOk, RefusalsAndChoicePerDialog)
{
    using Icon = ui::Icon;
    // The alternatives of expected have to stand in the same order as in the result of ReadChoice,
    // because the loop compares index() before it looks inside either variant.
    struct Case {
        const char* name;
        Dialog dialog;
        printouts::Entered e;
        std::variant<printouts::Choice, printouts::Refusal, printouts::Failure> expected;
    };
    auto refusal = [](const char* text, const char* title, Icon icon) {
        return printouts::Refusal{QString::fromUtf8(text), QString::fromUtf8(title), icon};
    };
    // Leaves vanNr, totNr, volledig and soortLijst at their defaults, so a row built with it also
    // checks that these stay untouched. Rows that need one of them build their Choice in a lambda
    // called on the spot.
    auto choice = [](qint32 id, int sort, QDate van, QDate tot, QString vt = {}, QString tt = {}, bool check = false) {
        printouts::Choice c;
        c.dagboekenID = id;
        c.sortering = sort;
        c.van = van;
        c.tot = tot;
        c.vanText = vt;
        c.totText = tt;
        c.check = check;
        return c;
    };
    // A month is read as its first day, also as the upper bound: "04-2024" becomes 1 April, not 30
    // April. The bank rows enter full days, so their upper bound is the day typed.
    const QDate mar(2024, 3, 1), apr(2024, 4, 1);
    // Entered is filled by position: journal, sorting, from, to, first number, last number, check
    // box, period, kind of list. Sorting 0 selects by month or date and 1 by number. A sorting of
    // -1, what a combo box without a selection gives, has to come back as 0. With sorting 0 a
    // filled number field is not handed on: the first row enters "1" and expects an empty vanText.
    // An empty journal is a refusal in the bank, miscellaneous and payments dialogs, but a type
    // mismatch failure in the sales one.
    const Case cases[] = {
        {"sales months", Dialog::VerkoopboekAfdrukken, {"1", 0, "03-2024", "04-2024", "1", ""}, choice(1, 0, mar, apr)},
        {"sales numbers as typed", Dialog::VerkoopboekCentralisatie, {"1", 1, "__-____", "__-____", "1", ""},
         choice(1, 1, {}, {}, "1", "")},
        {"sales month empty", Dialog::InkoopboekAfdrukken, {"2", 0, "__-____", "04-2024", "", ""},
         refusal("Vul selectie op maand in", "Afdrukken verkoopboek", Icon::Critical)},
        {"sales no journal", Dialog::VerkoopboekBTWcentralisatie, {"", 0, "03-2024", "04-2024", "", ""},
         printouts::Failure{13, "Typen komen niet overeen"}},
        {"daily receipts months", Dialog::DagontvangstenAfdrukken, {"4", -1, "03-2024", "04-2024", "", ""}, choice(4, 0, mar, apr)},
        {"daily receipts month empty", Dialog::DagontvangstenCentralisatie, {"4", 0, "03-2024", "", "", ""},
         refusal("Vul selectie op maand in", "Centralisatie dagontvangsten", Icon::Critical)},
        {"bank printout", Dialog::FinancieelAfdrukken, {"9", 0, "01-03-2024", "31-03-2024", "", "", true},
         choice(9, 0, mar, QDate(2024, 3, 31), {}, {}, true)},
        {"bank printout no journal", Dialog::FinancieelAfdrukken, {"", 0, "01-03-2024", "31-03-2024"},
         refusal("Geef eerst een dagboek op", "Afdrukken financieel dagboek", Icon::Information)},
        {"bank printout no date", Dialog::FinancieelAfdrukken, {"9", 0, "31-02-2024", "31-03-2024"},
         refusal("Vul selectie op datum in", "Afdrukken financieel dagboek", Icon::Information)},
        {"bank centralisation no journal", Dialog::FinancieelCentralisatie, {"", 0, "01-03-2024", "31-03-2024"},
         refusal("Geef eerst een dagboek op", "Afdrukken financieel dagboek", Icon::Critical)},
        {"bank centralisation no date", Dialog::FinancieelCentralisatie, {"9", 0, "01-03-2___", "31-03-2024"},
         refusal("Vul selectie op datum in", "Afdrukken financieel dagboek", Icon::Critical)},
        {"misc numbers", Dialog::DiversCentralisatie, {"3", 1, "03-2024", "03-2024", "2", "7"}, [] {
             // The number range is handed on twice, as typed and converted: "2" gives vanText "2"
             // and vanNr 2. van and tot stay unset although both months are valid. The months
             // still have to be valid, as the row with cleared months and the same sorting is
             // refused.
             printouts::Choice c;
             c.dagboekenID = 3;
             c.sortering = 1;
             c.vanText = "2";
             c.totText = "7";
             c.vanNr = 2;
             c.totNr = 7;
             return c;
         }()},
        {"misc number no whole number", Dialog::DiversAfdrukken, {"3", 1, "03-2024", "03-2024", "2x", "7"},
         refusal("Vul selectie op volgnr in", "Afdrukken divers dagboek", Icon::Critical)},
        {"misc months cleared with numbers", Dialog::DiversCentralisatie, {"3", 1, "__-____", "03-2024", "1", "2"},
         refusal("Vul selectie op datum in", "Afdrukken divers dagboek", Icon::Critical)},
        {"misc month no date", Dialog::DiversAfdrukken, {"3", 0, "13-2024", "03-2024", "", ""},
         refusal("Vul selectie op datum in", "Afdrukken divers dagboek", Icon::Critical)},
        {"misc no journal", Dialog::DiversAfdrukken, {"", 0, "03-2024", "03-2024", "", ""},
         refusal("Geef eerst een dagboek op", "Afdrukken divers dagboek", Icon::Critical)},
        {"payments complete list, months not read", Dialog::VerkoopboekBetalingen, {"1", 0, "__-____", "", "x", "", false, 0, 1},
         [] {
             // Period 0 asks for the complete list, so neither the blank months nor the "x" in the
             // number field causes a refusal, and the "x" does not reach vanText.
             printouts::Choice c;
             c.dagboekenID = 1;
             c.volledig = true;
             c.soortLijst = 1;
             return c;
         }()},
        {"payments numbers, empty is no bound", Dialog::InkoopboekBetalingen, {"2", 1, "__-____", "", "", " ", false, 1, 0},
         [] {
             // An empty or blank number converts to 0, which stands for no bound, while the text
             // is kept as typed: " " gives totNr 0 and totText " ". Text such as "1a" in the next
             // row is refused instead.
             printouts::Choice c;
             c.dagboekenID = 2;
             c.sortering = 1;
             c.vanNr = 0;
             c.totNr = 0;
             c.totText = " ";
             return c;
         }()},
        {"payments number no whole number", Dialog::VerkoopboekBetalingen, {"1", 1, "", "", "1", "1a", false, 1, 0},
         refusal("Vul selectie op factuurnr in", "Verkoopboek - Betalingen", Icon::Critical)},
        {"payments month no date", Dialog::VerkoopboekBetalingen, {"1", 0, "13-2024", "03-2024", "", "", false, 1, 0},
         refusal("Vul selectie op maand in", "Verkoopboek - Betalingen", Icon::Critical)},
        {"payments no journal", Dialog::InkoopboekBetalingen, {"", 0, "03-2024", "03-2024", "", "", false, 0, 0},
         refusal("Geef eerst een dagboek op", "Inkoopboek - Betalingen", Icon::Critical)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const auto got = printouts::ReadChoice(printouts::optionsFor(k.dialog), k.e);
        // An assertion and not an expectation, because std::get below throws when the two variants
        // hold different alternatives. A mismatch ends the whole test, so later rows do not run;
        // the trace names the row that stopped it.
        ASSERT_EQ(got.index(), k.expected.index());
        if (const auto* r = std::get_if<printouts::Refusal>(&got)) {
            // Compares text, title and icon in one go, so the text that came back is printed to
            // show what differed.
            EXPECT_EQ(*r, std::get<printouts::Refusal>(k.expected)) << r->text.toStdString();
        } else if (const auto* f = std::get_if<printouts::Failure>(&got)) {
            // The number alone is compared; the message in the expected row is not checked.
            EXPECT_EQ(f->number, std::get<printouts::Failure>(k.expected).number);
        } else {
            const auto& c = std::get<printouts::Choice>(got);
            const auto& x = std::get<printouts::Choice>(k.expected);
            EXPECT_EQ(c.dagboekenID, x.dagboekenID);
            EXPECT_EQ(c.sortering, x.sortering);
            EXPECT_EQ(c.van, x.van);
            EXPECT_EQ(c.tot, x.tot);
            EXPECT_EQ(c.vanText, x.vanText);
            EXPECT_EQ(c.totText, x.totText);
            EXPECT_EQ(c.vanNr, x.vanNr);
            EXPECT_EQ(c.totNr, x.totNr);
            EXPECT_EQ(c.check, x.check);
            EXPECT_EQ(c.volledig, x.volledig);
            EXPECT_EQ(c.soortLijst, x.soortLijst);
        }
    }
}

// Gives each window test its own dossier with books, with 2024 as the current year and 15 March
// 2024 as the current date.
class OptionsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        printtest::useDossierState();
        // The masks and the date are globals shared by the whole test program, so they are set
        // again for each test, before a window is made that may use them.
        core::g.gstrMaandMasker = QStringLiteral("##-####");
        core::g.gstrDatumMasker = QStringLiteral("##-##-####");
        // The expected defaults follow from this date: "03-2024" in the month fields, and
        // 01-03-2024 to 31-03-2024 in the bank dialog. Changing it means changing those rows too.
        core::g.gdteDatum = QDate(2024, 3, 15);
        db::Connection c = dossier.connect();
        books.emplace(c);
        years::SetHuidigBoekjaar(2024);
    }
    db::Connection c() { return dossier.connect(); }
    // Declared before books and therefore destroyed after it, since members are destroyed in
    // reverse order.
    testsupport::FileDossier dossier;
    // Optional because it is built from a connection, which is first made in SetUp.
    std::optional<printtest::Books> books;
};

// Each dialog opens on its journals and the default month (or that month's days), and OK hands
// what the fields hold to its viewer, staying open.
TEST_F(OptionsWindow, DefaultsAndHandOver)
{
    struct Case {
        Dialog dialog;
        QStringList journals;
        QString van, tot;
        printouts::Choice handed;
    };
    // Hides the fixture's c() inside this test, so a connection has to come from dossier.connect()
    // here.
    auto c = [](qint32 id, QDate van, QDate tot) {
        printouts::Choice x;
        x.dagboekenID = id;
        x.van = van;
        x.tot = tot;
        return x;
    };
    // The bank journal's id is taken from the books at run time, while the other journals are
    // expected under the fixed ids 1 to 4. A month dialog hands on 1 March for both bounds; the
    // bank dialog hands on the first and the last day.
    const Case cases[] = {
        {Dialog::VerkoopboekAfdrukken, {"VD"}, "03-2024", "03-2024", c(1, QDate(2024, 3, 1), QDate(2024, 3, 1))},
        {Dialog::InkoopboekCentralisatie, {"ID"}, "03-2024", "03-2024", c(2, QDate(2024, 3, 1), QDate(2024, 3, 1))},
        {Dialog::DagontvangstenBTWcentralisatie, {"DDO"}, "03-2024", "03-2024", c(4, QDate(2024, 3, 1), QDate(2024, 3, 1))},
        {Dialog::FinancieelAfdrukken, {"BNK"}, "01-03-2024", "31-03-2024",
         c(qint32(books->bank), QDate(2024, 3, 1), QDate(2024, 3, 31))},
        {Dialog::DiversCentralisatie, {"DD"}, "03-2024", "03-2024", c(3, QDate(2024, 3, 1), QDate(2024, 3, 1))},
        {Dialog::DagontvangstenCentralisatie, {"DDO"}, "03-2024", "03-2024", c(4, QDate(2024, 3, 1), QDate(2024, 3, 1))},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.dialog));
        ui::ScriptedScope script;
        printouts::OptionsConfig cfg = printouts::optionsFor(k.dialog);
        QVector<printouts::Choice> opened;
        // Set before the window is built from cfg. The callback writes to opened by reference, so
        // opened is declared before the window and outlives it.
        cfg.open = [&](const printouts::Choice& ch) { opened.push_back(ch); };
        printouts::FrmOpties w(cfg);
        // The window is not shown; activate() is called directly, and the journals and default
        // dates are read after it.
        w.activate();
        QStringList codes;
        for (int i = 0; i < w.CmbKeuzeDagboek->count(); ++i)
            codes << w.CmbKeuzeDagboek->itemText(i);
        EXPECT_EQ(codes, k.journals);
        EXPECT_EQ(w.TxtVanMaand->text(), k.van);
        EXPECT_EQ(w.TxtTotMaand->text(), k.tot);
        w.CmdOK_Click();
        // The second click has to hand over again, which shows that the first one left the dialog
        // working.
        w.CmdOK_Click();
        ASSERT_EQ(opened.size(), 2);
        EXPECT_EQ(opened[0].dagboekenID, k.handed.dagboekenID);
        EXPECT_EQ(opened[0].van, k.handed.van);
        EXPECT_EQ(opened[0].tot, k.handed.tot);
        EXPECT_EQ(opened[0].sortering, 0);
    }
}

// A changed month of another year is refused in the field; a blocked month of the year passes;
// the number range enables the number fields and is handed on as typed.
TEST_F(OptionsWindow, MonthFieldAndNumberRange)
{
    db::Connection c = dossier.connect();
    // The true value comes from the dialect because databases differ in how they store a boolean.
    // The year is made current again afterwards, so that the block is already in the database by
    // then.
    c.execute(QStringLiteral("UPDATE Boekmaanden SET Afgesloten = ? WHERE BoekmaandenID = ?"), {c.dialect().trueValue(), books->month[2]});
    years::SetHuidigBoekjaar(2024);
    ui::ScriptedScope script;
    printouts::OptionsConfig cfg = printouts::optionsFor(Dialog::VerkoopboekAfdrukken);
    QVector<printouts::Choice> opened;
    cfg.open = [&](const printouts::Choice& ch) { opened.push_back(ch); };
    printouts::FrmOpties w(cfg);
    w.activate();
    w.TxtVanMaand->setText(QStringLiteral("03-2023"));
    // The answer is queued before the check runs, because the message comes up inside
    // validateField.
    script->expectMessage(ui::Answer::OK, QStringLiteral("behoort niet tot het huidige boekjaar"));
    EXPECT_FALSE(w.validateField(w.TxtVanMaand));
    w.TxtVanMaand->setText(QStringLiteral("02-2024"));
    EXPECT_TRUE(w.validateField(w.TxtVanMaand));
    EXPECT_TRUE(w.TxtVanMaand->isEnabled());
    EXPECT_FALSE(w.TxtVanFactuurnr->isEnabled());
    // Index 1 is the number range. Switching to it turns the month fields off and the number
    // fields on, and the lower number starts at "1".
    w.CmbSortering->setCurrentIndex(1);
    EXPECT_FALSE(w.TxtVanMaand->isEnabled());
    EXPECT_TRUE(w.TxtVanFactuurnr->isEnabled());
    EXPECT_EQ(w.TxtVanFactuurnr->text(), QStringLiteral("1"));
    w.TxtTotFactuurnr->setText(QStringLiteral("40"));
    w.CmdOK_Click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].sortering, 1);
    EXPECT_EQ(opened[0].vanText, QStringLiteral("1"));
    EXPECT_EQ(opened[0].totText, QStringLiteral("40"));
}

// The invoice-and-payment options: the complete list with every range field off; a selection
// by number from the default 1 with no upper bound; the members the list window gets.
TEST_F(OptionsWindow, PaymentsDialog)
{
    ui::ScriptedScope script;
    printouts::OptionsConfig cfg = printouts::optionsFor(Dialog::InkoopboekBetalingen);
    QVector<printouts::Choice> opened;
    cfg.open = [&](const printouts::Choice& ch) { opened.push_back(ch); };
    printouts::FrmOpties w(cfg);
    w.activate();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Inkoopboek - Betalingen"));
    EXPECT_EQ(w.CmbKeuzeDagboek->itemText(0), QStringLiteral("ID"));
    EXPECT_EQ(w.CmbPeriode->currentText(), QStringLiteral("Volledige lijst"));
    EXPECT_EQ(w.CmbSoortLijst->currentText(), QStringLiteral("Enkel de openstaande facturen"));
    // On opening, the period is the complete list, so the sorting is off as well as the range it
    // would choose between. The object name tells which field failed.
    for (QWidget* off : std::initializer_list<QWidget*>{w.CmbSortering, w.TxtVanMaand, w.TxtTotMaand, w.TxtVanFactuurnr, w.TxtTotFactuurnr})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    // Recorded as opened[0], the complete list. The choice made after the switches below becomes
    // opened[1].
    w.CmdOK_Click();
    // Period 1 frees the sorting, which still stands on months, so the number fields stay off
    // until the sorting changes too.
    w.CmbPeriode->setCurrentIndex(1);
    EXPECT_TRUE(w.CmbSortering->isEnabled());
    EXPECT_TRUE(w.TxtVanMaand->isEnabled());
    EXPECT_FALSE(w.TxtVanFactuurnr->isEnabled());
    w.CmbSortering->setCurrentIndex(1);
    EXPECT_FALSE(w.TxtVanMaand->isEnabled());
    EXPECT_TRUE(w.TxtVanFactuurnr->isEnabled());
    EXPECT_EQ(w.TxtVanFactuurnr->text(), QStringLiteral("1"));
    w.CmbSoortLijst->setCurrentIndex(1);
    w.CmdOK_Click();
    ASSERT_EQ(opened.size(), 2);

    // Two separate targets, so that nothing written for the complete list can show up in the
    // range.
    printouts::PaymentSelection full, range;
    full.mdteVanMaand = QDate(2000, 1, 1);          // a member the complete list does not write
    // The 1 marks the purchase journal and ends up in mintVerkoopOfInkoopboek; the list window
    // test uses 0 for sales.
    printouts::handOverPayments(full, 1, opened[0]);
    EXPECT_TRUE(full.mblnVolledig);
    // The flag is the reverse of the list's index: soortLijst 0, the open invoices, gives true,
    // and the 1 chosen for the second click gives false.
    EXPECT_TRUE(full.mblnOpenstaand);
    EXPECT_EQ(full.mlngDagboekenID, 2);
    EXPECT_EQ(full.mdteVanMaand, QDate(2000, 1, 1));
    printouts::handOverPayments(range, 1, opened[1]);
    EXPECT_FALSE(range.mblnVolledig);
    EXPECT_FALSE(range.mblnOpenstaand);
    EXPECT_EQ(range.mintVerkoopOfInkoopboek, 1);
    EXPECT_EQ(range.mintSortering, 1);
    EXPECT_EQ(range.mlngVanFactuurnr, 1);
    // The upper number was left empty in the dialog, so it arrives as 0, meaning no upper bound.
    EXPECT_EQ(range.mlngTotFactuurnr, 0);
}

// The list window lists the documents with their payments under them; "Af&drukken" leaves it open.
TEST_F(OptionsWindow, PaymentsListWindow)
{
    ui::ScriptedScope script;
    printouts::FrmVer_InkoopboekBetalingen1 w;
    // The selection is written before activate(), because that call reads the list; a later change
    // would not be picked up.
    w.mintVerkoopOfInkoopboek = 0;
    w.mlngDagboekenID = 1;
    w.activate();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Verkoopboek - Betalingen"));
    // Asserted because topLevelItem() returns null past the end, and the lines below use the item
    // without a check.
    ASSERT_EQ(w.MSHFlexGrid1->topLevelItemCount(), 4);
    QTreeWidgetItem* first = w.MSHFlexGrid1->topLevelItem(0);
    EXPECT_EQ(first->text(1), QStringLiteral("1"));
    EXPECT_EQ(first->text(6), QStringLiteral("121,00"));
    // The first document carries two payments: one of 121,00 dated 1 March and one from the
    // miscellaneous journal DD. The document after it has none.
    ASSERT_EQ(first->childCount(), 2);
    EXPECT_EQ(first->child(0)->text(8), QStringLiteral("121,00"));
    EXPECT_EQ(first->child(0)->text(9), QStringLiteral("01-03-2024"));
    EXPECT_EQ(first->child(1)->text(10), QStringLiteral("DD"));
    EXPECT_EQ(w.MSHFlexGrid1->topLevelItem(1)->childCount(), 0);
    // a second activation keeps the list it read
    c().execute(QStringLiteral("DELETE FROM FinancieelDetail"));
    w.activate();
    // With FinancieelDetail emptied, reading again would lose the payments that come from it. The
    // count of 2 shows that the window kept its first reading.
    EXPECT_EQ(w.MSHFlexGrid1->topLevelItem(0)->childCount(), 2);
}

} // namespace

namespace {

// With VELORA_SCREENSHOT set to a folder: the bank print options and the miscellaneous print
// options as they open, for a look at them.
TEST_F(OptionsWindow, Screenshots)
{
    // Nothing is asserted in this test, and the result of save() is not looked at, so a picture
    // that could not be written does not make it fail.
    const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT");
    if (folder.isEmpty())
        GTEST_SKIP() << "VELORA_SCREENSHOT not set";
    ui::ScriptedScope script(false);
    for (Dialog d : {Dialog::FinancieelAfdrukken, Dialog::DiversAfdrukken, Dialog::DagontvangstenAfdrukken}) {
        printouts::FrmOpties w(printouts::optionsFor(d));
        w.show();
        w.activate();
        // Lets Qt handle the pending layout and paint events before the window is grabbed.
        QApplication::processEvents();
        w.grab().save(QStringLiteral("%1/opties%2.png").arg(folder).arg(int(d)));
    }
    {
        printouts::FrmOpties w(printouts::optionsFor(Dialog::VerkoopboekBetalingen));
        w.show();
        w.activate();
        // Chooses a range instead of the complete list, so that the picture shows the sorting and
        // month fields enabled.
        w.CmbPeriode->setCurrentIndex(1);
        QApplication::processEvents();
        w.grab().save(folder + QStringLiteral("/betalingen0.png"));
        printouts::FrmVer_InkoopboekBetalingen1 l;
        l.mlngDagboekenID = 1;
        l.show();
        l.activate();
        QApplication::processEvents();
        l.grab().save(folder + QStringLiteral("/betalingen1.png"));
        printouts::FrmVer_InkoopboekBetalingen2 r;
        // Copies just the PaymentSelection part from one window to the other; the widgets
        // themselves cannot be copied. It comes before r.activate(), so that the second window
        // opens on the same journal as the first.
        static_cast<printouts::PaymentSelection&>(r) = l;
        r.show();
        r.activate();
        QApplication::processEvents();
        r.grab().save(folder + QStringLiteral("/betalingen2.png"));
    }
    db::Connection c = dossier.connect();
    // The selection is written out here for journal 3, without going through a dialog. The viewer
    // gets the finished report through showReport.
    const auto r = printouts::BuildMiscPrint(c, {3, 0, QDate(2024, 3, 1), QDate(2024, 4, 1), 0, 0});
    printouts::FrmDiversDagboekAfdrukken1 v;
    v.show();
    v.showReport(r);
    QApplication::processEvents();
    v.grab().save(folder + QStringLiteral("/viewer.png"));
}

} // namespace
