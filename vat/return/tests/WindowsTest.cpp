/*
 * Drives the VAT return windows through their own fields and click handlers, with a file dossier
 * underneath and scripted answers in place of a user. A test typically fills the dossier over a
 * short-lived connection, activates the period dialog, sets its texts and calls CmdOK_Click(),
 * which leaves the opened grid in lastGrid. Activating that grid runs the return, after which its
 * boxes are compared as displayed text. Messages and modal windows have to be scripted before the
 * click that raises them. The working date and book months come from the globals in core::g, which
 * the fixture resets around each test.
 */
#include "vat/return/tests/Cases.h"

#include "platform/ui/ListEditWindow.h"
#include "platform/ui/Programs.h"
#include "platform/ui/ScriptedResponder.h"
#include "vat/return/FrmBTWaangifte.h"
#include "vat/return/FrmBTWaangifte2.h"
#include "vat/return/FrmBTWaangifte_Voorschotten.h"
#include "vat/return/FrmReports.h"
#include "tests/support/Sums.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <array>
#include <gtest/gtest.h>

namespace {

// With VELORA_SCREENSHOT set to a folder, each window is also saved there as it opens.
void shot(QWidget* w, const char* name)
{
    const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT");
    // Without the variable the window is not shown here, so no check may depend on this call
    // having made it visible.
    if (folder.isEmpty())
        return;
    // Showing the window and handling pending events first lets layout and painting settle before
    // the picture is taken.
    w->show();
    QApplication::processEvents();
    w->grab().save(QDir(folder).filePath(QString::fromLatin1(name) + ".png"));
}

// Gives each test an empty set of globals, its own file dossier and a fixed calendar, so that
// default periods and expected dates do not depend on the day the tests run.
class VatWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset has to come first: the date, book months and book year set below would be lost
        // if it ran after them.
        core::resetGlobals();
        d = std::make_unique<testsupport::FileDossier>();
        core::g.gdteDatum = QDate(2024, 3, 20);
        for (int m = 1; m <= 12; ++m)
            core::g.garrBoekmaanden.push_back({2024, m, QDate(2024, m, 1), false});
        core::g.gintBoekjaar = 2024;
    }
    void TearDown() override
    {
        // A test's starter may capture its local variables by reference, as the one for the log
        // viewer does, so it must not outlive the test body.
        ui::setProgramStarter({});
        // The dossier goes while the globals it was used with still stand; this is the reverse of
        // the order in SetUp.
        d.reset();
        core::resetGlobals();
    }
    std::unique_ptr<testsupport::FileDossier> d;
};

TEST_F(VatWindows, DialogOpensAGridThatComputesAndKeepsTheFilingDisabled)
{
    {
        // The inner scope ends the connection before a window opens, so the windows read the
        // dossier through connections of their own.
        db::Connection c = d->connect();
        vattest::Books b(c);
        vattest::buildWorked(b);
    }
    vat::FrmBTWaangifte dlg;
    dlg.activate();
    // The quarter that ended before the working date, 20 March.
    EXPECT_EQ(dlg.TxtVanMaand->text(), "10-2023");
    EXPECT_EQ(dlg.TxtTotMaand->text(), "12-2023");
    // The worked dossier is built around March 2024, so the proposed quarter is replaced by that
    // single month.
    for (QLineEdit* m : {dlg.TxtVanMaand, dlg.TxtTotMaand})
        m->setText("03-2024");
    dlg.TxtAV->setText("12.5");
    // Leaving a revision field: the point becomes a comma and box 61's sum follows.
    dlg.leaveAmount(dlg.TxtAV);
    EXPECT_EQ(dlg.TxtAV->text(), "12,5");
    EXPECT_EQ(dlg.LblRooster61->text(), "12,50");
    // DV belongs to box 61 like AV, while BA and VI_D do not: the label checked below moves by the
    // 5 alone.
    dlg.TxtDV->setText("5");
    dlg.TxtBA->setText("7");
    dlg.TxtVI_D->setText("200");
    // 0,125 + 5 is 5,125, an exact half cent that a double holds without error; it is shown as
    // 5,12 and not as 5,13.
    dlg.TxtAV->setText("0,125");
    dlg.leaveAmount(dlg.TxtAV);
    EXPECT_EQ(dlg.LblRooster61->text(), "5,12");
    // The field is changed without leaving it, so the label still stands at 5,12. The grid's 17,50
    // in box 61 (12,5 + 5) therefore shows that OK works from the fields and not from the label.
    dlg.TxtAV->setText("12,5");
    shot(&dlg, "FrmBTWaangifte");
    dlg.CmdOK_Click();
    // An ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(dlg.lastGrid, nullptr);
    vat::FrmBTWaangifte2& g = *dlg.lastGrid;
    g.activate();
    ASSERT_TRUE(g.runDone());
    // 1000 + 200 + 400 + 50 + 500, the five bookings on box 03 in workedBookings().
    EXPECT_EQ(g.marrBedrag[3]->text(), "2150,00");
    EXPECT_EQ(g.marrBedrag[61]->text(), "17,50");
    // Position 4 carries the amount typed as AV in the dialog; it can be read in the grid but not
    // edited there.
    EXPECT_EQ(g.marrBedrag[4]->text(), "12,50");
    EXPECT_TRUE(g.marrBedrag[4]->isReadOnly());
    EXPECT_TRUE(g.marrBedrag[71]->isEnabled());
    // Box 54 gives 210, box 56 gives 105, box 63 gives 210 + 30 and box 61 gives 17,50: together
    // 572,50.
    EXPECT_EQ(g.LblRoosterXX->text(), "572,50");
    EXPECT_FALSE(g.MnuIntervat->isEnabled());
    const vat::IntervatOverdracht o = g.intervatOverdracht();
    // The arrays are indexed by box number, so reaching box 91 takes 92 entries, counting position
    // 0.
    EXPECT_EQ(o.arrRooster.size(), 92);
    EXPECT_EQ(o.arrRooster[4], "AV");
    EXPECT_EQ(o.arrBedrag[3], "2150,00");
    // The end month is handed over as its first day, not its last.
    EXPECT_EQ(o.mdteTotMaand, QDate(2024, 3, 1));
    shot(&g, "FrmBTWaangifte2");

    // The log opens in the text viewer with its path as one argument.
    QStringList started;
    // Stands in for starting a real program: it records the call and reports success. Program and
    // arguments land in one list, so the comparison below also fails on an extra argument or a
    // second start.
    ui::setProgramStarter([&](const QString& program, const QStringList& args) {
        started << program << args;
        return true;
    });
    g.MnuViewLog_Click();
    EXPECT_EQ(started, (QStringList{ui::textViewer(), vat::LogPath()}));

    // An edited box counts at the next check.
    g.marrBedrag[54]->clear();
    g.MnuBTWaangifte_Controle_Click();
    auto& check = ui::sharedForm<vat::FrmBTWaangifte_Controle>();
    // isVisibleTo asks whether the icon would show if the form did, so the outcome does not depend
    // on the form being on screen.
    EXPECT_TRUE(check.ImgStop[0]->isVisibleTo(&check));     // A: 03 without 54
    EXPECT_FALSE(check.lblInfo[11]->isVisibleTo(&check));
    shot(&check, "FrmBTWaangifte_Controle");
    // The check form is a shared instance that outlives this test, so it is closed here instead of
    // being left open for the next one.
    check.close();
    g.close();
}

TEST_F(VatWindows, InexactSumsShowTheDossierDecimals)
{
    // March invoices a double does not add up exactly: their boxes 03 and 54, the total XX and
    // box 71 show the dossier's decimals; so does the dialog's sum of up to three revisions.
    for (const testsupport::InexactSum& sum : testsupport::inexactSums()) {
        SCOPED_TRACE(sum.shown.toStdString());
        // A fresh dossier per sum keeps the previous sum's invoices out of the boxes and lets the
        // numbering start at 1 again. The date and book months from SetUp stay in force.
        d = std::make_unique<testsupport::FileDossier>();
        {
            db::Connection c = d->connect();
            vattest::Books b(c);
            int nr = 0;
            // Each part is booked both as revenue and as VAT, so boxes 03 and 54 must reach the
            // same total.
            for (double part : sum.parts)
                b.sale("VD1", "F", ++nr, 3, QDate(2024, 3, 1), {{"700500", part, b.verkoop21}, {"451050", part}});
        }
        vat::FrmBTWaangifte dlg;
        dlg.activate();
        for (QLineEdit* m : {dlg.TxtVanMaand, dlg.TxtTotMaand})
            m->setText("03-2024");
        // A label adds up three fields, so longer sums cannot be typed and are checked through the
        // invoices alone.
        if (sum.parts.size() <= 3) {
            for (const auto& [fields, label] : {std::pair{std::array{dlg.TxtAV, dlg.TxtCV, dlg.TxtDV}, dlg.LblRooster61},
                                                std::pair{std::array{dlg.TxtBA, dlg.TxtCA, dlg.TxtDA}, dlg.LblRooster62}}) {
                for (size_t i = 0; i < fields.size(); ++i) {
                    // Fields beyond the last part are left empty and must count as nothing.
                    // QString::number writes a decimal point, which leaveAmount accepts.
                    fields[i]->setText(i < size_t(sum.parts.size()) ? QString::number(sum.parts[int(i)]) : QString());
                    dlg.leaveAmount(fields[i]);
                }
                EXPECT_EQ(label->text(), sum.shown);
                // Left filled, these revisions would reach boxes 61 and 62 of the grid and change
                // the totals expected below.
                for (QLineEdit* f : fields)
                    f->clear();
            }
        }
        dlg.CmdOK_Click();
        ASSERT_NE(dlg.lastGrid, nullptr);
        std::unique_ptr<vat::FrmBTWaangifte2> g(dlg.lastGrid);
        // The unique_ptr owns the grid here, so Qt must not delete it as well when it closes.
        g->setAttribute(Qt::WA_DeleteOnClose, false);
        g->activate();
        ASSERT_TRUE(g->runDone());
        for (int box : {3, 54, 71})
            EXPECT_EQ(g->marrBedrag[box]->text(), sum.shown) << box;
        // Box 54 is the sole amount in XX and nothing stands against it in YY, so the difference
        // in box 71 equals the sum and box 72 stays empty.
        EXPECT_EQ(g->LblRoosterXX->text(), sum.shown);
        EXPECT_EQ(g->LblRoosterYY->text(), "0,00");
        EXPECT_TRUE(g->marrBedrag[72]->text().isEmpty());
    }
}

TEST_F(VatWindows, DialogRefusesMonthsThatAreNoneAndAsksAboutOddPeriods)
{
    vat::FrmBTWaangifte dlg;
    dlg.activate();
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, "Tot maand: geen geldige maand");
        dlg.TxtTotMaand->setText("13-2024");
        dlg.CmdOK_Click();
        EXPECT_EQ(dlg.lastGrid, nullptr);
    }
    {
        ui::ScriptedScope s;
        // Tot maand still holds 13-2024 from the block above, yet the message expected is the one
        // for Van maand: the start month is judged first.
        s->expectMessage(ui::Answer::OK, "Van maand: niet leeg");
        dlg.TxtVanMaand->clear();
        dlg.CmdOK_Click();
        EXPECT_EQ(dlg.lastGrid, nullptr);
    }
    {
        // A period that runs backwards opens nothing.
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, "Van maand mag niet na Tot maand liggen");
        dlg.TxtVanMaand->setText("05-2024");
        dlg.TxtTotMaand->setText("02-2024");
        dlg.CmdOK_Click();
        EXPECT_EQ(dlg.lastGrid, nullptr);
    }
    {
        ui::ScriptedScope s;
        // Two months raise a question instead of a refusal; answering OK opens the grid.
        s->expectMessage(ui::Answer::OK, "Is geselecteerde BTW-periode correct ?");
        dlg.TxtVanMaand->setText("01-2024");
        dlg.TxtTotMaand->setText("02-2024");
        dlg.CmdOK_Click();
        ASSERT_NE(dlg.lastGrid, nullptr);
        EXPECT_EQ(dlg.lastGrid->mdteVanMaand, QDate(2024, 1, 1));
        dlg.lastGrid->close();
    }
}

TEST_F(VatWindows, PickListHandsBackTheTickedTotal)
{
    {
        db::Connection c = d->connect();
        vattest::Books b(c);
        b.bankLine("499400", -250, QDate(2023, 12, 20), false);
        b.bankLine("499400", -500, QDate(2024, 1, 20), false, QStringLiteral("Q1"));
    }
    vat::FrmBTWaangifte dlg;
    dlg.activate();
    ui::ScriptedScope s;
    // The callback runs when the click below opens the list, and its return value stands for the
    // modal result: 1 for a choice made, 0 for closing without one.
    s->expectModal([](QWidget* w) {
        auto* list = static_cast<vat::FrmBTWaangifte_Voorschotten*>(w);
        list->activate();
        EXPECT_EQ(list->List1->count(), 2);
        // The newest line comes first, although the December one was booked first, and amounts are
        // listed with their booked sign.
        EXPECT_EQ(list->List1->item(0)->text(), "        20-01-2024     -500,00     Q1");
        shot(list, "FrmBTWaangifte_Voorschotten");
        list->List1->item(0)->setCheckState(Qt::Checked);
        list->List1->item(1)->setCheckState(Qt::Checked);
        list->CmdKies_Click();
        return 1;
    });
    dlg.CmdVoorschotten_Click(dlg.TxtVI_D);
    // 250 + 500, with the sign turned: bank lines booked as negative come back as a positive
    // advance.
    EXPECT_EQ(dlg.TxtVI_D->text(), "750,00");
}

// Only the number of months is questioned, never whether they form a quarter; every period
// that runs forward opens its own grid, and box 91 is left empty unless something was typed.
TEST_F(VatWindows, DialogPeriodsAndBox91)
{
    {
        db::Connection c = d->connect();
        vattest::Books b(c);
        vattest::buildWorked(b);
    }
    struct Case {
        const char *van, *tot;
        bool asked;
        const char* rooster91;       // typed in the dialog
        const char* box91;           // the grid's box 91
    };
    const Case cases[] = {
        {"01-2024", "03-2024", false, "", ""},
        {"02-2024", "04-2024", false, "0", "0,00"},
        {"01-2024", "12-2024", true, "12,5", "12,50"},
        {"01-2024", "02-2024", true, "", ""},
    };
    vat::FrmBTWaangifte dlg;
    dlg.activate();
    // Declared after the dialog, so the grids are destroyed before it.
    std::vector<std::unique_ptr<vat::FrmBTWaangifte2>> grids;
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.van) + " " + k.tot);
        dlg.TxtVanMaand->setText(k.van);
        dlg.TxtTotMaand->setText(k.tot);
        dlg.TxtRooster91->setText(k.rooster91);
        ui::ScriptedScope s;
        if (k.asked)
            s->expectMessage(ui::Answer::OK, "Is geselecteerde BTW-periode correct ?");
        // Clears the previous round's pointer, so that the check after the click can only pass on
        // a grid opened in this round.
        dlg.lastGrid = nullptr;
        dlg.CmdOK_Click();
        ASSERT_NE(dlg.lastGrid, nullptr);
        grids.emplace_back(dlg.lastGrid);
        vat::FrmBTWaangifte2& g = *grids.back();
        g.setAttribute(Qt::WA_DeleteOnClose, false);
        g.activate();
        ASSERT_TRUE(g.runDone());
        EXPECT_EQ(g.marrBedrag[91]->text(), k.box91);
    }
    // The worked March sales in the quarter, more in the year.
    EXPECT_EQ(grids[0]->marrBedrag[3]->text(), "2150,00");
    // The year also takes in the invoice of 999 declared in April: 2150 + 999.
    EXPECT_EQ(grids[2]->marrBedrag[3]->text(), "3149,00");
    EXPECT_NE(grids[0].get(), grids[1].get());
}

// Closing the pick list without choosing hands back 0, whatever the field held.
TEST_F(VatWindows, PickListClosedHandsBackZero)
{
    {
        db::Connection c = d->connect();
        vattest::Books b(c);
        b.bankLine("499400", -1250, QDate(2024, 1, 20), false);
    }
    vat::FrmBTWaangifte dlg;
    dlg.activate();
    dlg.TxtRooster91->setText("300");
    ui::ScriptedScope s;
    s->expectModal([](QWidget* w) {
        auto* list = static_cast<vat::FrmBTWaangifte_Voorschotten*>(w);
        list->activate();
        EXPECT_EQ(list->List1->count(), 1);
        // The line is ticked but CmdKies_Click is not called, so neither the tick nor the 300 in
        // the field may survive.
        list->List1->item(0)->setCheckState(Qt::Checked);
        return 0;
    });
    dlg.CmdVoorschotten_Click(dlg.TxtRooster91);
    EXPECT_EQ(dlg.TxtRooster91->text(), "0,00");
    // A second opening after the cancelled one must still be able to fill the field.
    s->expectModal([](QWidget* w) {
        auto* list = static_cast<vat::FrmBTWaangifte_Voorschotten*>(w);
        list->activate();
        list->List1->item(0)->setCheckState(Qt::Checked);
        list->CmdKies_Click();
        return 1;
    });
    dlg.CmdVoorschotten_Click(dlg.TxtRooster91);
    EXPECT_EQ(dlg.TxtRooster91->text(), "1250,00");
}

TEST_F(VatWindows, ReportWindowsShowTheirReports)
{
    {
        db::Connection c = d->connect();
        // Leaves exactly one row with known contents, whose number is written with a dash and
        // points to show that the report strips them.
        c.execute("DELETE FROM Dossier");
        c.execute("INSERT INTO Dossier (Dossiernaam, BTWnr) VALUES ('Velora NV', 'BE-0123.456.789')");
    }
    vat::Aangifte a;
    a.setText("54", "210");
    vat::FrmBTWaangifte3 form;
    form.SetmArrBedrag(a.bedragArray());
    form.SetmArrRooster(vat::Aangifte::roosterArray());
    form.mdteVanMaand = form.mdteTotMaand = QDate(2024, 3, 1);
    form.activate();
    ASSERT_TRUE(form.Report);
    EXPECT_EQ(form.Report->text("BTWnr"), "BE0123456789");
    EXPECT_EQ(form.Report->text("Maand"), "03");
    shot(&form, "FrmBTWaangifte3");

    vat::frmBTWaangifte_Detailblad sheet;
    sheet.RsFactuurnrs = {{"VD1", 2024, 1}, {"VD1", 2024, 2}};
    sheet.SetmArrBedrag(a.bedragArray());
    sheet.activate();
    ASSERT_TRUE(sheet.Report);
    // The two invoice numbers share a single report row.
    EXPECT_EQ(sheet.Report->data().rows.size(), 1);
    shot(&sheet, "frmBTWaangifte_Detailblad");

    vat::FrmBTWaangifteNietOpgenomenVoorschotFacturen list;
    list.activate();
    ASSERT_TRUE(list.Report);
    EXPECT_EQ(list.Report->text("Titel"), "Niet opgenomen voorschotfacturen in BTW-aangifte");
    shot(&list, "FrmBTWaangifteNietOpgenomenVoorschotFacturen");

    vat::FrmBTWaangifteLijstVoorschotFacturen months;
    months.activate();
    // This window proposes the month of the working date, 20 March, where the return dialog
    // proposes the quarter before it.
    EXPECT_EQ(months.TxtVanMaand->text(), "03-2024");
    shot(&months, "FrmBTWaangifteLijstVoorschotFacturen");
}

TEST_F(VatWindows, ADossierWithoutItsRowShowsTheErrorNotAnEmptyForm)
{
    // The temporary connection ends with this statement, before the form looks for the row.
    d->connect().execute("DELETE FROM Dossier");
    vat::FrmBTWaangifte3 form;
    form.SetmArrRooster(vat::Aangifte::roosterArray());
    ui::ScriptedScope s;
    s->expectMessage(ui::Answer::OK, "dossiergegevens");
    form.activate();
    EXPECT_FALSE(form.Report);
}

} // namespace
