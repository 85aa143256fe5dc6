/*
 * Drives the listing, filing and export windows with scripted answers in place of a user, on a
 * dossier filled with books of 2024. A test queues the messages and modal windows it expects and
 * then makes the click that raises them, so the queueing has to come first; a modal's callback
 * works the window while the opening call waits. Results are read back from the written files, the
 * side databases, the enabled state of the buttons and the arguments kept by a fake filing tool.
 */
#include "core/Connections.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Programs.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/settings/Settings.h"
#include "vat/filing/tests/Fixture.h"
#include "vat/forms/Common.h"
#include "vat/forms/FilingWindows.h"
#include "vat/forms/FrmExportIdep.h"
#include "vat/forms/ListingWindows.h"
#include "vat/forms/ReportWindows.h"
#include "vat/listings/tests/Listingbooks.h"
#include "tests/support/OutputNames.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>

namespace {

using namespace vat::forms;
namespace filing = vat::filing;

// With VELORA_SCREENSHOT set to a folder, a window is also saved there as it stands.
void shot(QWidget* w, const char* name)
{
    const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT");
    if (folder.isEmpty())
        return;
    w->show();
    // Lets the window lay out and paint itself before it is grabbed.
    QApplication::processEvents();
    w->grab().save(QDir(folder).filePath(QString::fromLatin1(name) + ".png"));
}

// Adds to the filing fixture a year of customer sales, a quarter of intra-community sales, the
// globals the windows read, and a settings folder and printer file of its own. Tests that hand
// over must call fakeTool first; its runner is removed again in TearDown.
class Windows : public filetest::Filing {
protected:
    void SetUp() override
    {
        // First, because the dossier used below comes from the base fixture.
        Filing::SetUp();
        settings::setStoreFolder(settingsFolder.path());
        // Prints land in this file, which the manual path test looks for after its last step.
        ui::printer().setOutputFileName(settingsFolder.file(QStringLiteral("controlelijst.pdf")));
        db::Connection c = dossier->connect();
        books = std::make_unique<listtest::Books>(c);
        listtest::customerYear(*books);
        listtest::intraQuarter(*books);
        c.execute(QStringLiteral("UPDATE Dossier SET Dossiernaam = 'Bakkerij Peeters', BTWnr = '0477123456'"));
        // The tests below expect defaults that match this date: month 05-2024 in the
        // intra-community dialog, month 5 and quarter 2 in the browse prompt.
        core::g.gdteDatum = QDate(2024, 5, 20);
        // One entry for each month of 2024, with its key from the books: for m = 3 the key is
        // looked up under 2024-03.
        for (int m = 1; m <= 12; ++m)
            core::g.garrBoekmaanden.push_back({2024, qint32(books->maand.value(QDate(2024, m, 1).toString("yyyy-MM"))), QDate(2024, m, 1), false});
        core::g.gintBoekjaar = 2024;
    }
    void TearDown() override
    {
        // The runner may still hold a lambda that captured this fixture, so it is dropped before
        // the fixture goes.
        ui::setProgramRunner({});
        settings::setStoreFolder({});
        books.reset();
        Filing::TearDown();
    }
    // A tool that leaves `file` in the declarant row and records its arguments.
    void fakeTool(filing::Soort s, const QString& file)
    {
        // The lambda outlives this call, so the kind and the file name are captured by value. The
        // file name is only text put in the row; no such file is made.
        ui::setProgramRunner([this, s, file](const QString& program, const QStringList& args, const QByteArray&) {
            EXPECT_TRUE(program.endsWith("Velora.Intervat.Console.exe"));
            toolArgs << args;
            db::Connection c = side(s);
            c.execute(QStringLiteral("UPDATE Aangever SET LaatsteAangifteBestand = ?"), {file});
            return ui::ProgramResult{true, 0, {}};
        });
    }
    // The customer listing of 2024 on the manual path, its step 1 done.
    static void manualListing(FrmBTWlisting1& f, ui::ScriptedResponder& script)
    {
        // The year, minimum and path are set before activate, because the first activation does
        // the window's set-up.
        f.mintJaar = 2024;
        f.mdblMinimum = 250;
        f.mblnIntervat = false;
        f.activate();
        // The report window is closed at once without being activated, so no report is built; that
        // is enough for step 1 to count as done.
        script.expectModal([](QWidget*) { return 0; });
        f.CmdOntbrekendeBTWnummers->click();
    }
    std::unique_ptr<listtest::Books> books;
    testsupport::TempFolder settingsFolder, elders;
    QList<QStringList> toolArgs;
};

TEST_F(Windows, CustomerListingManualPathWritesCopiesAndPrints)
{
    ui::ScriptedScope script;
    FrmBTWlisting dlg;
    dlg.activate();
    EXPECT_EQ(dlg.TxtMinimum->text(), "250");
    EXPECT_TRUE(dlg.ChkIntervat->isChecked());
    // One above the upper limit: the dialog shows the message and opens no listing window, for
    // which nothing is queued yet.
    dlg.TxtJaar->setText("2081");
    script->expectMessage(ui::Answer::OK, "1980 <= Jaar <= 2080");
    dlg.CmdOK_Click();
    dlg.TxtJaar->setText("2024");
    dlg.ChkIntervat->setChecked(false);
    shot(&dlg, "FrmBTWlisting");
    // This callback runs inside the CmdOK_Click at the end of the test, while the dialog waits for
    // the listing window. The modals and messages queued within it belong to the steps clicked
    // there.
    script->expectModal([&](QWidget* w) {
        auto& f = *static_cast<FrmBTWlisting1*>(w);
        f.activate();
        EXPECT_FALSE(f.FrmIntervat->isEnabled());
        EXPECT_FALSE(f.MnuBrowse->isEnabled());
        EXPECT_EQ(f.TxtBestandsnaam->text(), "BTWLIST.TXT");
        EXPECT_EQ(f.TxtDrive->text(), dossier->path());     // no setting: the data folder
        // Step 2 stays closed until step 1 has run.
        EXPECT_FALSE(f.CmdOpstellen->isEnabled());
        script->expectModal([&](QWidget* r) {
            static_cast<FrmBTWlistingOntbrekendeBTWnummers*>(r)->activate();
            shot(r, "FrmBTWlistingOntbrekendeBTWnummers");
            return 0;
        });
        f.CmdOntbrekendeBTWnummers->click();
        EXPECT_FALSE(f.CmdOntbrekendeBTWnummers->isEnabled());
        // A name that climbs out of the dossier's folder is refused and writes nothing there; the
        // step stays open, so the click with the plain name further on succeeds.
        f.TxtBestandsnaam->setText("../BTWLIST.TXT");
        script->expectMessage(ui::Answer::OK, "geen \"..\" toegelaten");
        f.CmdOpstellen->click();
        EXPECT_FALSE(QFile::exists(dossier->file("../BTWLIST.TXT")));
        f.TxtBestandsnaam->setText("BTWLIST.TXT");
        f.CmdOpstellen->click();
        // Nine records of 130 bytes, 1170 in all: two records more than the seven numbers.
        EXPECT_EQ(QFileInfo(dossier->file("BTWLIST.TXT")).size(), 9 * 130);  // 7 numbers
        f.TxtDrive->setText(elders.path());
        f.activate();                                      // a second activation keeps the edits
        EXPECT_EQ(f.TxtDrive->text(), elders.path());
        shot(&f, "FrmBTWlisting1_manueel");
        f.CmdWegschrijven->click();
        EXPECT_TRUE(QFile::exists(elders.file("BTWLIST.TXT")));
        // Two answers are needed for the one click: the reminder that the print is not to be
        // filed, then the print itself.
        script->expectMessage(ui::Answer::OK, "Deze afdruk moet NIET mee ingediend worden.");
        script->expectPrint(true);
        f.CmdControleListing->click();
        EXPECT_TRUE(QFile::exists(settingsFolder.file("controlelijst.pdf")));
        f.unload();
        return 0;
    });
    dlg.CmdOK_Click();
}

// The customer listing's window opened for the electronic road, as the menu opens it.
void openForIntervat(FrmBTWlisting1& w, int year)
{
    w.mintJaar = year;
    w.mdblMinimum = 250;
    w.mblnIntervat = true;
    w.activate();
}

TEST_F(Windows, CustomerListingElectronicPathStoresAndHandsOver)
{
    ui::ScriptedScope script;
    fakeTool(filing::Soort::Listing, "/data/Intervat_BTWlisting.xml");
    FrmBTWlisting dlg;
    dlg.activate();
    dlg.TxtJaar->setText("2024");
    // As on the manual path, the callback runs during the CmdOK_Click below. ChkIntervat is left
    // checked, its default, which is what picks the electronic path.
    script->expectModal([&](QWidget* w) {
        auto& f = *static_cast<FrmBTWlisting1*>(w);
        f.activate();
        EXPECT_FALSE(f.FrmManueel->isEnabled());
        EXPECT_TRUE(f.TxtBestandsnaam->text().isEmpty());
        EXPECT_TRUE(f.MnuBrowse->isEnabled());
        EXPECT_TRUE(f.CmdDoorsturenMulti_Gebruiker->isEnabled());
        script->expectModal([&](QWidget*) { return 0; });
        f.CmdOntbrekendeBTWnummers1->click();
        shot(&f, "FrmBTWlisting1_intervat");
        // Seven, the same count of numbers as in the file of the manual path, since both gather
        // the same year and minimum.
        script->expectMessage(ui::Answer::OK, "Aantal opgenomen in listing: 7");
        f.CmdIntervatMulti->click();
        // The key starts at 0, so a positive one shows that this window stored a listing.
        EXPECT_GT(f.storedKey(), 0);
        // The browse menu first asks for a year; the prompt comes up with 2024 already filled in
        // and is accepted as it stands.
        script->expectModal([&](QWidget* p) {
            auto& jaar = *static_cast<FrmJaar*>(p);
            jaar.activate();
            EXPECT_EQ(jaar.TxtJaar->text(), "2024");
            jaar.CmdOK->click();
            return 0;
        });
        f.MnuBrowseAlle->trigger();
        EXPECT_EQ(f.List1->count(), 1);
        // The guard keeps a failed count from going on to read an item that is not there.
        if (f.List1->count() == 1) {
            EXPECT_EQ(f.List1->item(0)->text(), "2024 - BE0477123456 - Bakkerij Peeters");
        }
        // The expectation needs just a part of the message; the full text is compared afterwards.
        script->expectMessage(ui::Answer::OK, "/data/Intervat_BTWlisting.xml");
        f.CmdDoorsturenMulti_Click();
        // The whole sentence in the text, where a title bar would cut it.
        const ui::MsgBoxRequest& m = script->messages().last();
        EXPECT_EQ(m.text, QString::fromUtf8("Dit is het bestand dat elektronisch moet ondertekend worden en doorgestuurd via de site van "
                                            "het Ministerie van Financiën :\r\n/data/Intervat_BTWlisting.xml\r\nNoteer dit!  U zal "
                                            "het nodig hebben om het te kunnen doorsturen !"));
        EXPECT_EQ(m.title, "Intervat");
        return 0;
    });
    dlg.CmdOK_Click();
    // One call in all: CmdIntervatMulti stored the listing without starting the tool, and the
    // hand-over started it.
    ASSERT_EQ(toolArgs.size(), 1);
    EXPECT_EQ(toolArgs[0].value(0), "/l");

    // A year without turnover stores nothing and starts no tool.
    FrmBTWlisting1 w;
    openForIntervat(w, 2023);
    script->expectMessage(ui::Answer::OK, "Aantal opgenomen in listing: 0");
    script->expectMessage(ui::Answer::OK, "Er dient geen bestand opgesteld te worden");
    w.CmdIntervat1_Click();
    // Still the one call made by the hand-over above.
    EXPECT_EQ(toolArgs.size(), 1);
}

// Without the accountant's name nothing is stored or handed over, and the one message says what
// is missing and where to fill it in (no "no file needed" after it).
TEST_F(Windows, ListingRefusedForTheAccountantSaysWhatAndWhere)
{
    db::Connection c = dossier->connect();
    c.execute(QStringLiteral("UPDATE Dossier SET Naam_Boekhouder = ''"));
    fakeTool(filing::Soort::Listing, "/data/x.xml");
    ui::ScriptedScope script;
    FrmBTWlisting1 w;
    openForIntervat(w, 2024);
    script->expectMessage(ui::Answer::OK, "De gegevens van de boekhouder (mandataris) zijn onvolledig: de benaming is niet ingevuld.");
    w.CmdIntervat1_Click();
    // Stops here if the count is off, because the next line reads the first message.
    ASSERT_EQ(script->messages().size(), 1);
    const ui::MsgBoxRequest& m = script->messages()[0];
    EXPECT_TRUE(m.text.contains("Hulpbestanden > Firmagegevens, kader \"Mandataris\"")) << m.text.toStdString();
    EXPECT_EQ(m.icon, ui::Icon::Critical);
    EXPECT_TRUE(toolArgs.isEmpty());
    // Read from the side database itself, so a row stored before the refusal would show up.
    EXPECT_EQ(side(filing::Soort::Listing).scalar("SELECT COUNT(*) FROM BTWlisting").toLong(), 0);
}

// A side database gone from the data folder is named, with the menu that makes it, in the one
// message the store shows; nothing is handed over.
TEST_F(Windows, AMissingFilingDatabaseNamesTheMenuThatMakesIt)
{
    // The path is taken from the connection string, so the file removed is the one the window will
    // try to open.
    const QString file = core::FileOfConnection(core::g.gstrConnectionBTWlisting);
    ASSERT_TRUE(QFile::remove(file));
    fakeTool(filing::Soort::Listing, "/data/x.xml");
    ui::ScriptedScope script;
    FrmBTWlisting1 w;
    openForIntervat(w, 2024);
    script->expectMessage(ui::Answer::OK, "ontbreekt");
    w.CmdIntervat1_Click();
    ASSERT_EQ(script->messages().size(), 1);
    const ui::MsgBoxRequest& m = script->messages()[0];
    EXPECT_EQ(m.text, QStringLiteral("De databank voor Intervat (%1) ontbreekt. Maak ze aan via menu \"Databasebeheer - Intervat-creatie\".")
                          .arg(file));
    EXPECT_EQ(m.title, "Intervat");
    EXPECT_TRUE(toolArgs.isEmpty());
    // The refused attempt must not leave a new, empty database in place of the missing one.
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(Windows, IntraListingBothPathsAndTheBrowse)
{
    ui::ScriptedScope script;
    FrmBTWintralisting dlg;
    dlg.activate();
    EXPECT_EQ(dlg.TxtVanMaand->text(), "05-2024");
    // April and May are two months of a three-month quarter, so the dialog asks whether the period
    // is right; after OK the window still opens.
    dlg.TxtVanMaand->setText("04-2024");
    dlg.TxtTotMaand->setText("05-2024");
    dlg.ChkIntervat->setChecked(false);
    script->expectMessage(ui::Answer::OK, "Is geselecteerde BTW-periode correct ?");
    script->expectModal([&](QWidget* w) {
        static_cast<FrmBTWintralisting1*>(w)->unload();
        return 0;
    });
    dlg.CmdOK_Click();

    // April up to June is exactly the second quarter: no question is expected this time, and the
    // window sets mintPeriodeKwartaal to 2.
    dlg.TxtTotMaand->setText("06-2024");
    script->expectModal([&](QWidget* w) {
        auto& f = *static_cast<FrmBTWintralisting1*>(w);
        f.activate();
        EXPECT_EQ(f.mintPeriodeKwartaal, 2);
        EXPECT_EQ(f.TxtBestandsnaam->text(), "INTRALIST.TXT");
        // Reads the rows the window handed over before the report is built from them: the two
        // customers with a gap, one in the country code and one in the VAT number.
        script->expectModal([&](QWidget* r) {
            auto& rep = *static_cast<frmBTWintralisting_Ontbrekende_BTWnrs*>(r);
            EXPECT_EQ(rep.RsFilter.size(), 2);
            rep.activate();
            shot(r, "frmBTWintralisting_Ontbrekende_BTWnrs");
            return 0;
        });
        f.CmdOntbrekendeBTWnummers->click();
        // The two customers the report showed stop step 2 until they have their numbers.
        script->expectMessage(ui::Answer::OK, "Klant Zonder land heeft geen landcode");
        f.CmdOpstellen->click();
        // The title is the name of the click method, while the message itself says which customer
        // is at fault.
        EXPECT_EQ(script->messages().last().title, "CmdOpstellen_Click");
        EXPECT_FALSE(QFile::exists(dossier->file("INTRALIST.TXT")));
        // A refusal leaves step 2 open and step 3 closed, so the same button can be clicked again
        // once the customer is corrected.
        EXPECT_TRUE(f.CmdOpstellen->isEnabled());
        EXPECT_FALSE(f.CmdWegschrijven->isEnabled());
        db::Connection c = dossier->connect();
        c.execute("UPDATE Klanten SET ISOcode = 'LU' WHERE Naam = 'Zonder land'");
        // With the country code filled in, the refusal moves on to the second customer. Each
        // attempt names one customer, so it takes two corrections before the file is written.
        script->expectMessage(ui::Answer::OK, "Klant Spanje SL heeft geen BTW-nummer");
        f.CmdOpstellen->click();
        c.execute("UPDATE Klanten SET BTWnr = 'B12345678' WHERE Naam = 'Spanje SL'");
        f.CmdOpstellen->click();
        // Eight records of 130 bytes, 1040 in all.
        EXPECT_EQ(QFileInfo(dossier->file("INTRALIST.TXT")).size(), 8 * 130);
        c.execute("UPDATE Klanten SET ISOcode = NULL WHERE Naam = 'Zonder land'");       // missing again for the other path
        c.execute("UPDATE Klanten SET BTWnr = '' WHERE Naam = 'Spanje SL'");
        shot(&f, "FrmBTWintralisting1_manueel");
        f.unload();
        return 0;
    });
    dlg.CmdOK_Click();

    // The dialog stayed open after the manual run and keeps April to June; only the filing choice
    // changes.
    dlg.ChkIntervat->setChecked(true);
    script->expectModal([&](QWidget* w) {
        auto& f = *static_cast<FrmBTWintralisting1*>(w);
        f.activate();
        script->expectModal([&](QWidget*) { return 0; });
        f.CmdOntbrekendeBTWnummers1->click();
        // The two customers have their gaps again, yet the electronic path reports the listing as
        // stored, where the manual path refused the same data.
        script->expectMessage(ui::Answer::OK, "Uitgevoerd: de intracommunautaire listing van 2e kwartaal 2024 is opgeslagen met");
        f.CmdIntervatMulti->click();
        script->expectModal([&](QWidget* b) {
            auto& br = *static_cast<FrmBTWintralistingBrowse*>(b);
            br.activate();
            br.TxtKwartaal->setText("2");
            br.TxtJaar->setText("2024");
            br.CmdSelecteer->click();
            EXPECT_EQ(br.List1->count(), 1);
            if (br.List1->count() == 1)
                br.List1->item(0)->setCheckState(Qt::Checked);
            shot(&br, "FrmBTWintralistingBrowse");
            // Saving marks the ticked listing as processed and empties the list; the mark is
            // checked in the side database at the end.
            br.CmdOpslaan->click();
            EXPECT_EQ(br.List1->count(), 0);
            return 0;
        });
        f.MnuBrowseAlle->trigger();
        f.unload();
        return 0;
    });
    dlg.CmdOK_Click();
    db::Connection s = side(filing::Soort::Intralisting);
    EXPECT_TRUE(s.scalar("SELECT Verwerkt FROM BTWintralisting").toBool());
}

TEST_F(Windows, VatReturnFilingWindowStoresHandsOverAndMarks)
{
    ui::ScriptedScope script;
    fakeTool(filing::Soort::Aangifte, "/data/aangifte.xml");
    // Makes the same return twice, for the two buttons. Codes and amounts share an index, here the
    // grid number, and amounts are text with a decimal comma. Grid 65 is there to be rejected.
    auto make = [] {
        auto* w = new FrmBTWaangifteIntervat;
        QStringList codes(92), amounts(92);
        codes[3] = "03";
        amounts[3] = "5000";
        codes[65] = "65";
        amounts[65] = "12,5";
        w->SetmArrRooster(codes);
        w->SetmArrBedrag(amounts);
        // The first and last month are equal: a return for March alone.
        w->mdteVanMaand = w->mdteTotMaand = QDate(2024, 3, 1);
        return w;
    };
    std::unique_ptr<FrmBTWaangifteIntervat> multi(make());
    multi->activate();
    EXPECT_TRUE(multi->CmdOpstellenMulti->isEnabled());
    EXPECT_FALSE(multi->List1->isVisible());
    // The rejected grid is reported first, with its amount; then one of the two grids filled in is
    // counted as stored.
    script->expectMessage(ui::Answer::OK, "Niet opgenomen: 12,5 EURO uit een onbestaand rooster: 65");
    script->expectMessage(ui::Answer::OK, "Uitgevoerd: de BTW-aangifte van maart 2024 is opgeslagen met 1 rooster(s)");
    multi->CmdOpstellenMulti_Click();
    const qint32 key = multi->storedKey();
    EXPECT_GT(key, 0);
    shot(multi.get(), "FrmBTWaangifteIntervat");

    script->expectModal([&](QWidget* p) {
        auto& prompt = *static_cast<FrmMaandOfKwartaal*>(p);
        // The prompt proposes both a month and a quarter. The test changes the month to 3 and
        // clears the quarter, so that March is looked up by its month alone.
        prompt.activate();
        EXPECT_EQ(prompt.TxtMaand->text(), "5");
        EXPECT_EQ(prompt.TxtKwartaal->text(), "2");
        prompt.TxtMaand->setText("3");
        prompt.TxtKwartaal->clear();
        prompt.CmdOK->click();
        return 0;
    });
    multi->MnuBrowseAlle->trigger();
    ASSERT_EQ(multi->List1->count(), 1);
    EXPECT_EQ(multi->List1->item(0)->text(), "BE0477123456 03/2024");
    multi->List1->item(0)->setCheckState(Qt::Checked);
    multi->CmdOpslaan_Click();
    // The list shows up for browsing only: saving the ticks hides it again.
    EXPECT_TRUE(multi->List1->isHidden());
    EXPECT_TRUE(side(filing::Soort::Aangifte).scalar("SELECT Verwerkt FROM BTWaangifte").toBool());

    // The single-dossier button: a new row (the first is processed), handed over, closed.
    FrmBTWaangifteIntervat* one = make();
    one->activate();
    script->expectMessage(ui::Answer::OK, "Niet opgenomen");
    script->expectMessage(ui::Answer::OK, "/data/aangifte.xml");
    one->CmdOpstellen1_Click();
    // One start of the tool in all, so storing through the other window's button did not start it.
    ASSERT_EQ(toolArgs.size(), 1);
    // The first row was marked as processed above, so the same return gets a row with another key
    // rather than overwriting it.
    EXPECT_NE(toolArgs[0].value(1), QString::number(key));
    // For one return the tool gets the same key in both places.
    EXPECT_EQ(toolArgs[0].value(1), toolArgs[0].value(2));
    delete one;
}

TEST(ControlList, EveryCopyIsOnePageOfTheFilesLinesAfterAnEmptyLine)
{
    testsupport::TempFolder folder;
    const QString file = folder.file("BTWLIST.TXT");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The byte e9 is é in Latin-1 and is not valid UTF-8 here, so the expected text below holds
    // only if the file is read as single-byte characters. The line ends must go, and the last one
    // must not yield an empty record.
    f.write("000000 kop \xe9\r\n000001 lijn\r\n999999 slot\r\n");
    f.close();
    const QStringList lines = LeesRecords(file);
    EXPECT_EQ(lines, (QStringList{QString::fromUtf8("000000 kop \u00e9"), "000001 lijn", "999999 slot"}));
    for (int copies : {1, 3}) {
        SCOPED_TRACE(copies);
        const QVector<QStringList> pages = ControleLijstPaginas(lines, copies);
        ASSERT_EQ(pages.size(), copies);
        // Four lines on each page: the empty one and the three of the file. With three copies
        // there are three equal pages, not one run of nine lines.
        for (const QStringList& p : pages)
            EXPECT_EQ(p, QStringList{QString()} + lines);
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.file("lijst.pdf"));
        DrukControleLijst(printer, pages);
        QFile pdf(folder.file("lijst.pdf"));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        // Counts the page objects in the raw PDF. The line break after Page matters: without it
        // the page tree, of type Pages, would be counted as well.
        EXPECT_EQ(pdf.readAll().count("/Type /Page\n"), copies);
    }
}

TEST_F(Windows, YearOfTheCustomerListingDialog)
{
    ui::ScriptedScope script;
    FrmBTWlisting dlg;
    dlg.activate();
    // The proposed year follows the system clock and not the fixture's date of 2024.
    EXPECT_EQ(dlg.TxtJaar->text(), QString::number(QDate::currentDate().year() - 1));
    // Entering the year, also by a click, selects it: typing replaces it.
    dlg.TxtJaar->deselect();
    // The focus event is sent by hand with the mouse as its reason, as a click would cause it.
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(dlg.TxtJaar, &in);
    // Runs what is still pending, so a selection made just after the focus event is counted too.
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.TxtJaar->selectedText(), dlg.TxtJaar->text());
    EXPECT_EQ(dlg.TxtJaar->selectionStart(), 0);
    const struct {
        const char* jaar;
        bool ok;
    } cases[] = {{"1980", true}, {"2080", true}, {"1979", false}, {"2081", false}, {"twee", false}};
    // Both limits are accepted, the year just outside each is refused, and a word gets the same
    // message as a year out of range. For an accepted year no message is queued.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.jaar);
        dlg.TxtJaar->setText(QString::fromLatin1(k.jaar));
        if (!k.ok)
            script->expectMessage(ui::Answer::OK, "1980 <= Jaar <= 2080");
        EXPECT_EQ(ui::runValidate(dlg.TxtJaar), k.ok);
    }
}

TEST_F(Windows, IntrastatExportWindowFillsTheDossiersFile)
{
    ui::ScriptedScope script;
    // The export window takes its proposed period from the first and last booking month: January
    // to December gives 01-2024 and 12-2024.
    core::g.gdteEersteBoekmaand = QDate(2024, 1, 1);
    core::g.gdteLaatsteBoekmaand = QDate(2024, 12, 1);
    FrmExportIdep w;
    w.activate();
    EXPECT_EQ(w.TxtVanMaand->text(), "01-2024");
    EXPECT_EQ(w.TxtTotMaand->text(), "12-2024");
    shot(&w, "FrmExportIdep");
    // There is no month 13: the window refuses it before the export file is made, as the check
    // after the click shows.
    w.TxtTotMaand->setText("13-2024");
    script->expectMessage(ui::Answer::OK, "een geldige maand");
    w.CmdOK_Click();
    EXPECT_FALSE(QFile::exists(dossier->file("Intrastat.mdb")));
    w.TxtTotMaand->setText("06-2024");
    script->expectMessage(ui::Answer::OK, "Uitgevoerd: ");
    w.CmdOK_Click();
    EXPECT_TRUE(QFile::exists(dossier->file("Intrastat.mdb")));
    const QString said = script->messages().last().text;
    EXPECT_TRUE(said.contains("van 01-2024 tot 06-2024")) << said.toStdString();
    // The message shows the path with the platform's own separators, so the expected path is
    // converted before the comparison.
    EXPECT_TRUE(said.contains(QDir::toNativeSeparators(dossier->file("Intrastat.mdb")))) << said.toStdString();
}

// Step 2 and step 3 of the customer listing with every name of the table: a refused name writes
// nothing and leaves the step to run again; an existing file is replaced only on Ja.
TEST_F(Windows, ListingFileNamesTable)
{
    // Stays open during the whole table, so the last checks can show that none of the names harmed
    // the dossier database.
    db::Connection c = dossier->connect();
    for (const testsupport::OutputNameCase& k : testsupport::outputNameCases()) {
        SCOPED_TRACE(k.label().toStdString());
        // A new script for each name: an answer left over from one case cannot serve the next.
        ui::ScriptedScope script;
        const testsupport::OutputTarget target(k, dossier->path());
        FrmBTWlisting1 f;
        manualListing(f, script.script());
        f.TxtBestandsnaam->setText(k.name);
        // Queues whatever answers this name calls for, so it has to come before the click.
        target.expectAnswers(script.script());
        f.CmdOpstellen->click();
        const bool written = target.written();
        // The two buttons are each other's opposite: a written file closes step 2 and opens step
        // 3, a refusal leaves them as they were.
        EXPECT_EQ(f.CmdOpstellen->isEnabled(), !written);
        EXPECT_EQ(f.CmdWegschrijven->isEnabled(), written);
        if (written)
            EXPECT_EQ(QFileInfo(target.path()).size(), 9 * 130);
        else
            target.expectLeftAlone();
        if (!written)
            continue;
        // Step 3 to another folder: a file of that name there is kept on Nee.
        f.TxtDrive->setText(elders.path());
        const QString copy = elders.file(k.name);
        // Puts a file with known contents in the way, so that a kept file and a replaced one can
        // be told apart.
        testsupport::writeMarker(copy);
        script->expectMessage(ui::Answer::No, "bestaat al. Vervangen?");
        f.CmdWegschrijven->click();
        EXPECT_EQ(testsupport::readAll(copy), testsupport::outputNameMarker());
        // Nee counts as not done: the copy can be tried again and the control list stays closed.
        EXPECT_TRUE(f.CmdWegschrijven->isEnabled());
        EXPECT_FALSE(f.CmdControleListing->isEnabled());
        script->expectMessage(ui::Answer::Yes, "bestaat al. Vervangen?");
        f.CmdWegschrijven->click();
        EXPECT_EQ(QFileInfo(copy).size(), 9 * 130);
        EXPECT_FALSE(f.CmdWegschrijven->isEnabled());
        EXPECT_TRUE(f.CmdControleListing->isEnabled());
        // Clears the folder for the next name, which could be the same file there.
        QFile::remove(copy);
        f.unload();
    }
    // Looks beside the dossier's folder, where a name leading upwards would have put its file.
    EXPECT_FALSE(QFile::exists(QDir::cleanPath(dossier->path() + "/../uit.txt")));
    EXPECT_TRUE(c.isOpen());
    EXPECT_EQ(c.scalar("SELECT Dossiernaam FROM Dossier").toString(), "Bakkerij Peeters");
}

// Step 3 without a folder would put the copy wherever the program runs from: refused, nothing
// copied, the step kept for a folder; one typed then takes the copy.
TEST_F(Windows, ListingCopyWithoutAFolderIsRefused)
{
    testsupport::TempFolder working;
    const QString before = QDir::currentPath();
    // Makes an empty folder the current one, so a copy that went to a relative path would be found
    // there.
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    ui::ScriptedScope script;
    FrmBTWlisting1 f;
    manualListing(f, script.script());
    f.CmdOpstellen->click();
    ASSERT_TRUE(f.CmdWegschrijven->isEnabled());
    // An empty folder name and one of blanks are refused alike.
    for (const char* folder : {"", "   "}) {
        SCOPED_TRACE(std::string("'") + folder + "'");
        f.TxtDrive->setText(folder);
        script->expectMessage(ui::Answer::OK, "Pad (bestandslokatie): niet leeg");
        f.CmdWegschrijven->click();
        EXPECT_TRUE(f.CmdWegschrijven->isEnabled());
        EXPECT_FALSE(f.CmdControleListing->isEnabled());
        EXPECT_TRUE(QDir(working.path()).entryList(QDir::Files).isEmpty());
    }
    f.TxtDrive->setText(elders.path());
    f.CmdWegschrijven->click();
    EXPECT_EQ(QFileInfo(elders.file("BTWLIST.TXT")).size(), 9 * 130);
    // Put back before the temporary folder is removed, as some platforms do not delete a current
    // folder.
    QDir::setCurrent(before);
    EXPECT_FALSE(f.CmdWegschrijven->isEnabled());
    EXPECT_TRUE(f.CmdControleListing->isEnabled());
    // The two refusals and nothing more: the copy to a real folder raised no message.
    EXPECT_EQ(script->messages().size(), 2);
    f.unload();
}

} // namespace
