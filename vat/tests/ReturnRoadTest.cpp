// One periodic return along its whole road, on both engines: typed in the dialog, computed
// in the grid, printed, and stored for the filing tool through the grid's "Intervat".
#include "vat/Commands.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/Commands.h"
#include "platform/ui/ScriptedResponder.h"
#include "schema/sidedb/SideDatabases.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/Engines.h"
#include "tests/support/PdfText.h"
#include "vat/filing/Stores.h"
#include "vat/forms/FilingWindows.h"
#include "vat/return/FrmBTWaangifte.h"
#include "vat/return/FrmBTWaangifte2.h"
#include "vat/return/FrmReports.h"
#include "vat/return/tests/Books.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

VELORA_ON_BOTH_ENGINES();

namespace {

// The newest top-level window of a kind, as a menu command just opened it.
template <typename W>
W* opened()
{
    // Each match overwrites the one before, so the last in Qt's list is returned, and null when no
    // window of the type is open. Callers put the result in a unique_ptr, so a window is gone
    // before the next round searches for its own.
    W* found = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<W*>(top))
            found = w;
    return found;
}

const char* const kNaam = "Bakkerij \"De Zon\" & Zonen <BV>";
const char* const kAdres = "Rue de l'\u00c9glise 5";
const char* const kComment = "Eerste & enige <aangifte> van caf\u00e9 Ren\u00e9";

// Prepares a dossier, its side databases, the globals and the VAT commands, so that a test only
// has to book sales and call computed(). A failed assertion in SetUp keeps the test body from
// running, but TearDown still runs; it copes with members that are still null.
class ReturnRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        // The log and the side databases go to the data folder (a file dossier has its own).
        core::g.gstrPath = data.path();
        dossier = std::make_unique<testsupport::EngineDossier>();
        ASSERT_TRUE(sidedb::CreateIntervat(core::g.gstrPath).ok());
        // The working date lies after March 2024, the month the tests declare. The twelve open
        // months are written straight into the globals, with the month number as key, instead of
        // being read from the dossier.
        core::g.gdteDatum = QDate(2024, 4, 15);
        for (int m = 1; m <= 12; ++m)
            core::g.garrBoekmaanden.push_back({2024, m, QDate(2024, m, 1), false});
        core::g.gintBoekjaar = 2024;
        core::g.gstrDossiernaam = QString::fromUtf8(kNaam);     // as the start-up reads it
        conn = std::make_unique<db::Connection>(dossier->connect());
        books = std::make_unique<vattest::Books>(*conn);
        // The company's VAT number is stored with dots on purpose: the printout test expects
        // 0477123456. Name and address are bound as parameters, so their quotes cannot end the SQL
        // text.
        conn->execute(QStringLiteral("UPDATE Dossier SET Dossiernaam = ?, Adres = ?, Woonplaats = 'B-1000 Brussel', ISOcode = 'BE', "
                                 "BTWnr = '0477.123.456', eMail = 'bakker@zon.be', Telefoonnr = '02 111 22 33', "
                                 "Naam_Boekhouder = 'Kantoor Claes', Adres_Boekhouder = 'Dorp 7', Woonplaats_Boekhouder = '2000 Antwerpen', "
                                 "ISOcode_Boekhouder = 'BE', BTWnr_Boekhouder = '0455999888', eMail_Boekhouder = 'info@claes.be', "
                                 "Telefoonnr_Boekhouder = '03 444 55 66'"),
                  {QString::fromUtf8(kNaam), QString::fromUtf8(kAdres)});
        // This table lives only until SetUp returns; the tests reach the filing window later
        // through the grid's own menu action.
        ui::CommandTable t;
        vat::registerCommands(t);
    }
    void TearDown() override
    {
        // The class-wide handler is emptied first, then the objects go in reverse order of
        // creation: the books were built on the connection, and the connection came from the
        // dossier.
        vat::FrmBTWaangifte2::setIntervatHandler({});
        books.reset();
        conn.reset();
        dossier.reset();
        core::resetGlobals();
    }
    // The dialog typed as a user would, its OK, and the grid it opened, computed.
    std::unique_ptr<vat::FrmBTWaangifte2> computed(const QVector<QPair<QLineEdit* vat::FrmBTWaangifte::*, const char*>>& typed,
                                                   bool terug, bool betaal, bool nihil)
    {
        vat::FrmBTWaangifte dlg;
        dlg.activate();
        dlg.TxtVanMaand->setText(QStringLiteral("03-2024"));
        dlg.TxtTotMaand->setText(QStringLiteral("03-2024"));
        // Pointers to members let a test name the fields of a dialog that does not exist yet.
        // After each text leaveAmount is called, as setText alone does not make the field lose
        // focus.
        for (const auto& [field, text] : typed) {
            (dlg.*field)->setText(QString::fromUtf8(text));
            dlg.leaveAmount(dlg.*field);
        }
        dlg.ChkTerugbetaling->setChecked(terug);
        dlg.ChkBetaalformulieren->setChecked(betaal);
        dlg.ChkClientListingNihil->setChecked(nihil);
        dlg.TxtComment->setPlainText(QString::fromUtf8(kComment));
        dlg.CmdOK_Click();
        // The unique_ptr takes over the grid the dialog opened. Delete-on-close is switched off,
        // because otherwise closing the window would let Qt delete an object that the pointer
        // deletes again. When OK opened no grid the result is null, which the tests assert
        // against.
        std::unique_ptr<vat::FrmBTWaangifte2> grid(dlg.lastGrid);
        if (grid) {
            grid->setAttribute(Qt::WA_DeleteOnClose, false);
            grid->activate();
        }
        return grid;
    }
    testsupport::TempFolder data;
    std::unique_ptr<testsupport::EngineDossier> dossier;
    std::unique_ptr<db::Connection> conn;
    std::unique_ptr<vattest::Books> books;
};

using F = vat::FrmBTWaangifte;

// The three ticks of the dialog, each alone, reach their own column of the stored return and
// their own mark of the printed form; the six revisions reach boxes 61 and 62 on the way.
TEST_F(ReturnRoad, TicksAndRevisionsReachTheStoredReturnAndTheForm)
{
    // A sale of 1000 with 210 VAT is the only booking, so the rest of box 71 comes from the typed
    // revisions.
    books->sale("VD1", "F", 1, 3, QDate(2024, 3, 1), {{"700500", 1000, books->verkoop21}, {"451050", 210}});
    const struct {
        bool terug, betaal, nihil;
    } cases[] = {{true, false, false}, {false, true, false}, {false, false, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(QStringLiteral("terugbetaling %1, betaalformulieren %2, nihil %3").arg(k.terug).arg(k.betaal).arg(k.nihil).toStdString());
        // Box 61 is 10 + 20 + 40 = 70 and box 62 is 1 + 2 + 4 = 7. No two selections of these
        // amounts share a sum, so a field left out changes the total. Box 71 is then 210 + 70 - 7
        // = 273.
        const auto grid = computed({{&F::TxtAV, "10"}, {&F::TxtCV, "20"}, {&F::TxtDV, "40"},
                                    {&F::TxtBA, "1"}, {&F::TxtCA, "2"}, {&F::TxtDA, "4"}},
                                   k.terug, k.betaal, k.nihil);
        ASSERT_TRUE(grid && grid->runDone());
        EXPECT_EQ(grid->marrBedrag[61]->text(), "70,00");
        EXPECT_EQ(grid->marrBedrag[62]->text(), "7,00");
        EXPECT_EQ(grid->marrBedrag[71]->text(), "273,00");

        grid->MnuAfdrukken_Click();
        std::unique_ptr<vat::FrmBTWaangifte3> form(opened<vat::FrmBTWaangifte3>());
        ASSERT_TRUE(form);
        form->activate();
        ASSERT_TRUE(form->Report);
        EXPECT_EQ(form->Report->text("Terugbetaling"), k.terug ? "X" : "");
        EXPECT_EQ(form->Report->text("Betaalformulieren"), k.betaal ? "X" : "");
        EXPECT_EQ(form->Report->text("ClientListingNihil"), k.nihil ? "X" : "");

        // The script must exist before the filing window stores the return, since that step
        // reports its result in a message box.
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, "Uitgevoerd: de BTW-aangifte van maart 2024");
        grid->MnuIntervat->trigger();
        std::unique_ptr<vat::forms::FrmBTWaangifteIntervat> filing(opened<vat::forms::FrmBTWaangifteIntervat>());
        ASSERT_TRUE(filing);
        filing->activate();
        filing->CmdOpstellenMulti_Click();
        db::Connection side(vat::filing::Omgeving::huidig(vat::filing::Soort::Aangifte, 0).side);
        db::Recordset r = side.query(QStringLiteral("SELECT Terugbetaling, Betaalformulieren, ClientListingNihil, D61, D62, D71, Comment "
                                                    "FROM BTWaangifte"));
        // All three rounds store March 2024 in the same dossier, so a single row also shows that
        // the earlier round's return does not stay beside the new one.
        ASSERT_EQ(r.recordCount(), 1);
        EXPECT_EQ(r.value(0).toBool(), k.terug);
        EXPECT_EQ(r.value(1).toBool(), k.betaal);
        EXPECT_EQ(r.value(2).toBool(), k.nihil);
        EXPECT_DOUBLE_EQ(r.value(3).toDouble(), 70);
        EXPECT_DOUBLE_EQ(r.value(4).toDouble(), 7);
        EXPECT_DOUBLE_EQ(r.value(5).toDouble(), 273);
        EXPECT_EQ(r.value(6).toString(), QString::fromUtf8(kComment));
    }
}

// What users type, as the printed pages show it: names and comment with accents, quotes, "&"
// and "<", a VAT number typed with dots, negative, zero and very large amounts.
TEST_F(ReturnRoad, PrintoutsShowWhatWasTyped)
{
    // The two bases add up to 123456789012,34 + 5 = 123456789017,34. The second sale has no VAT
    // line, so the VAT stays 25925925692,59, and the revision of -20 brings the result to
    // 25925925672,59.
    books->sale("VD1", "F", 1, 3, QDate(2024, 3, 1), {{"700500", 123456789012.34, books->verkoop21}, {"451050", 25925925692.59}});
    books->sale("VD1", "F", 2, 3, QDate(2024, 3, 1), {{"700500", 5, books->verkoop21}});
    const auto grid = computed({{&F::TxtAV, "-20"}, {&F::TxtCA, "0"}}, false, false, false);
    ASSERT_TRUE(grid && grid->runDone());

    grid->MnuAfdrukken_Click();
    std::unique_ptr<vat::FrmBTWaangifte3> form(opened<vat::FrmBTWaangifte3>());
    ASSERT_TRUE(form);
    form->activate();
    ASSERT_TRUE(form->Report);
    grid->MnuEindresultaat_Click();
    std::unique_ptr<vat::frmBTWaangifte_Detailblad> sheet(opened<vat::frmBTWaangifte_Detailblad>());
    ASSERT_TRUE(sheet);
    sheet->activate();
    ASSERT_TRUE(sheet->Report);

    // Without the pdftotext tool there is no text to compare, and the test is skipped at this
    // point; the windows and reports above have been checked by then.
    const std::optional<QString> page = testsupport::pdfText(*form->Report);
    if (!page)
        GTEST_SKIP() << "pdftotext not installed";
    for (const QString& s : {QString::fromUtf8(kNaam), QString::fromUtf8(kAdres), QStringLiteral("B-1000 Brussel"),
                             QStringLiteral("0477123456"), QStringLiteral("123456789017,34"), QStringLiteral("25925925692,59"),
                             QStringLiteral("-20,00"), QStringLiteral("0,00"), QStringLiteral("25925925672,59"), QString::fromUtf8(kComment)})
        EXPECT_TRUE(page->contains(s)) << s.toStdString() << "\n" << page->toStdString();
    // U+2026 is the ellipsis character; finding it would mean that a text was shortened to fit its
    // field.
    EXPECT_FALSE(page->contains(QChar(0x2026))) << "cut\n" << page->toStdString();
    const std::optional<QString> detail = testsupport::pdfText(*sheet->Report);
    // The tool has already worked for the form, so a missing text here counts as a failure and not
    // as a reason to skip.
    ASSERT_TRUE(detail);
    for (const QString& s : {QString::fromUtf8(kNaam), QStringLiteral("-20,00"), QStringLiteral("0,00"),
                             QStringLiteral("25925925672,59"), QStringLiteral("VD1"), QStringLiteral("2024")})
        EXPECT_TRUE(detail->contains(s)) << s.toStdString() << "\n" << detail->toStdString();
    EXPECT_FALSE(detail->contains(QChar(0x2026))) << "cut\n" << detail->toStdString();
}

} // namespace
