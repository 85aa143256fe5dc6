// The running investments offscreen: a new investment entered, computed and stored; the
// overwrite question; the ends that ask nothing; a hand change carried; delete; recompute all.
#include "Cases.h"

#include "core/posting/Session.h"
#include "journals/investments/Windows.h"
#include "journals/purchase/Extensions.h"
#include "journals/purchase/FrmInkoopboek.h"
#include "journals/purchase/tests/Books.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

using namespace investments;
using investmentstest::Books;

class RunningInvestments : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        dossier = std::make_unique<testsupport::FileDossier>();
        c = dossier->connect();
        core::g.gintDecimalen = 2;
        core::g.gintLengteRekeningnr = 6;
    }
    void TearDown() override { core::resetGlobals(); }
    std::unique_ptr<testsupport::FileDossier> dossier;
    db::Connection c;
};

// The program on the purchase books' year, the day in March, the investment page registered
// with the invoice window.
void openPurchaseYear(const purchasetest::Books& b)
{
    core::g.gintBoekjaar = 2024;
    core::g.garrBoekmaanden = b.months;
    core::g.gintLengteRekeningnr = 6;
    core::g.gintDecimalen = 2;
    core::g.gdteDatum = QDate(2024, 3, 15);
    RegisterInvestmentTab();
}

void enter(InvestmentPage& p, const QString& rekeningnr, const QString& jaren)
{
    p.CmdNieuwInvestering_Click();
    p.LblRekeningnr->setText(rekeningnr);
    p.LblRekeningnr->setProperty("changed", true);
    ASSERT_TRUE(p.LblRekeningnr_Validate());
    p.TxtOmschrijving->setText(QStringLiteral("Draaibank"));
    p.LblAanschafwaarde->setText(QStringLiteral("10000"));
    p.LblAanschafboekjaar->setText(QStringLiteral("2024"));
    p.CmbBerekeningsmethode->setCurrentIndex(0);
    p.TxtAantalJaar->setText(jaren);
}

// The books with account 210000 "Machines" and the running investments window opened on them.
struct MachinesWindow {
    explicit MachinesWindow(db::Connection& c) : b(c)
    {
        b.rekening(QStringLiteral("210000"), QStringLiteral("Machines"));
        w.activate();
    }
    Books b;
    FrmLopendeInvesteringen w;
    InvestmentPage& p = *w.page;
};

TEST_F(RunningInvestments, EnterComputeStoreDelete)
{
    MachinesWindow opened(c);
    auto& [b, w, p] = opened;
    EXPECT_TRUE(p.rows().isEmpty());
    EXPECT_EQ(p.CmbBerekeningsmethode->currentIndex(), 0);

    enter(p, QStringLiteral("21"), QStringLiteral("5"));
    EXPECT_EQ(p.LblRekeningnr->text(), QStringLiteral("210000"));
    p.CmdNieuwInvestering_Click();   // a second "Nieuw" adds nothing
    EXPECT_EQ(p.rows().size(), 1);
    p.CmdBerekenenAfschrijvingen_Click();
    ASSERT_EQ(p.schedule().size(), 5);
    EXPECT_TRUE(p.scheduleDirty());

    {   // No to the overwrite question keeps the schedule; a zero basis asks nothing
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::No, QStringLiteral("Mogen bestaande afschrijvingen overschreven worden?"));
        p.TxtAantalJaar->setText(QStringLiteral("3"));
        p.CmdBerekenenAfschrijvingen_Click();
        EXPECT_EQ(p.schedule().size(), 5);
        p.TxtAantalJaar->setText(QStringLiteral("0"));
        p.CmdBerekenenAfschrijvingen_Click();
        EXPECT_EQ(p.schedule().size(), 5);
    }
    p.TxtAantalJaar->setText(QStringLiteral("5"));

    // a hand change carried into the later years
    p.scheduleEdited(0, 3, QStringLiteral("3000"));
    EXPECT_EQ(p.schedule()[1].boekwaarde, investmentstest::m(7000));
    EXPECT_EQ(p.schedule()[4].afschrijvingswaarde, investmentstest::m(1000));

    ASSERT_TRUE(p.CmdOpslaanAfschrijvingen_Click());
    EXPECT_FALSE(p.scheduleDirty());
    ASSERT_EQ(p.rows().size(), 1);
    EXPECT_TRUE(p.rows()[0].inkoopboekMasterID.isNullOrEmpty());
    const qint32 id = qint32(p.rows()[0].investeringenID.toLong());
    EXPECT_EQ(LoadSchedule(c, id, 2)[0].afschrijvingswaarde, investmentstest::m(3000));

    {   // the store's checks: one message each, nothing written
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("Omschrijving: niet leeg "));
        s->expectMessage(ui::Answer::OK, QStringLiteral("Aantal jaar: niet leeg en numerisch"));
        p.TxtOmschrijving->clear();
        p.TxtAantalJaar->setText(QStringLiteral("x"));
        EXPECT_FALSE(p.CmdOpslaanAfschrijvingen_Click());
    }
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Omschrijving FROM Investeringen")).toString(), QStringLiteral("Draaibank"));

    // a second investment, then recompute all (both have schedules: two questions)
    p.RefreshInvesteringen();
    enter(p, QStringLiteral("210000"), QStringLiteral("4"));
    p.CmdBerekenenAfschrijvingen_Click();
    ASSERT_TRUE(p.CmdOpslaanAfschrijvingen_Click());
    ASSERT_EQ(p.rows().size(), 2);
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::Yes, QStringLiteral("overschreven"));
        s->expectMessage(ui::Answer::Yes, QStringLiteral("overschreven"));
        p.MnuAlleAfschrijvingenBerekenen_Click();
    }
    EXPECT_EQ(LoadSchedule(c, id, 2)[0].afschrijvingswaarde, investmentstest::m(2000));

    {   // delete: No changes nothing, Yes takes the investment and its schedule
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::No, QStringLiteral("Doorgaan (Uitvoeren)"));
        s->expectMessage(ui::Answer::Yes, QStringLiteral("Doorgaan (Uitvoeren)"));
        p.setCurrentRow(0);
        p.CmdVerwijderenInvestering_Click();
        EXPECT_EQ(p.rows().size(), 2);
        p.CmdVerwijderenInvestering_Click();
        // the question names the investment and its schedule, No the default
        ASSERT_EQ(s->messages().size(), 2);
        EXPECT_EQ(s->messages()[0].text, QStringLiteral("Investering Draaibank (rekening 210000, aanschafwaarde 10000,00) wordt verwijderd, "
                                                         "met 5 rijen van de afschrijvingstabel.\r\nDoorgaan (Uitvoeren)"));
        EXPECT_EQ(s->messages()[0].defaultButton, ui::DefaultButton::Second);
    }
    EXPECT_EQ(p.rows().size(), 1);
    EXPECT_EQ(p.currentRow(), 0);
    EXPECT_EQ(b.count(QStringLiteral("Afschrijvingen")), 4);
}

// An empty register has nothing to fill in or compute until "Nieuw" made a row; a store without
// a row says so; typed fields are offered for storing before "Nieuw" or another row replaces them.
TEST_F(RunningInvestments, EmptyRegisterAndTypedFieldsAreNeverLostInSilence)
{
    MachinesWindow opened(c);
    auto& [b, w, p] = opened;
    ASSERT_TRUE(p.rows().isEmpty());
    for (QWidget* f : std::initializer_list<QWidget*>{p.TxtOmschrijving, p.CmbMethode, p.CmbBerekeningsmethode, p.TxtAantalJaar,
                                                      p.TxtPercentage, p.ChkProRata, p.CmdBerekenenAfschrijvingen,
                                                      p.CmdOpslaanAfschrijvingen, p.CmdKiesRekeningnr2, p.CmdVerwijderenInvestering})
        EXPECT_FALSE(f->isEnabled()) << f->objectName().toStdString();
    for (QLineEdit* e : {p.LblRekeningnr, p.LblAanschafwaarde, p.LblAanschafboekjaar})
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    EXPECT_FALSE(p.LblLeeg->isHidden());
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("Er is geen investering om op te slaan"));
        EXPECT_FALSE(p.CmdOpslaanAfschrijvingen_Click());
    }
    EXPECT_EQ(b.count(QStringLiteral("Investeringen")), 0);

    enter(p, QStringLiteral("210000"), QStringLiteral("5"));
    EXPECT_TRUE(p.LblLeeg->isHidden());
    EXPECT_TRUE(p.CmdBerekenenAfschrijvingen->isEnabled());
    EXPECT_FALSE(p.LblRekeningnr->isReadOnly());
    ASSERT_TRUE(p.CmdOpslaanAfschrijvingen_Click());
    EXPECT_FALSE(p.hasPendingEdits());

    struct Case {
        QString typed;                       // the description typed over the stored one
        ui::Answer answer;                   // to "Opslaan" before "Nieuw"
        QString stored;                      // the description in the dossier afterwards
    };
    const Case cases[] = {{QStringLiteral("Heftruck"), ui::Answer::No, QStringLiteral("Draaibank")},
                          {QStringLiteral("Freesbank"), ui::Answer::Yes, QStringLiteral("Freesbank")}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed.toStdString());
        p.RefreshInvesteringen();
        p.TxtOmschrijving->setText(k.typed);
        EXPECT_TRUE(p.hasPendingEdits());
        ui::ScriptedScope s;
        s->expectMessage(k.answer, QStringLiteral("Opslaan"));
        p.CmdNieuwInvestering_Click();
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT Omschrijving FROM Investeringen")).toString(), k.stored);
        EXPECT_EQ(p.rows().size(), 2);       // the new row came after the answer
        EXPECT_TRUE(p.TxtOmschrijving->text().isEmpty());
    }
    // Moving to another row asks the same; an untouched row moves without a question.
    p.RefreshInvesteringen();
    enter(p, QStringLiteral("210000"), QStringLiteral("4"));
    ASSERT_TRUE(p.CmdOpslaanAfschrijvingen_Click());
    ASSERT_EQ(p.rows().size(), 2);
    p.setCurrentRow(0);
    p.setCurrentRow(1);
    p.LblAanschafwaarde->setText(QStringLiteral("12000"));
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
        p.setCurrentRow(0);
    }
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Investeringen WHERE Aanschafwaarde = 12000")).toLong(), 1);
}

// Hand changes typed in the schedule's cells: a negative schedule keeps its later years when a
// year is typed as it was, a depreciation beyond the book value is cut and the user told, a
// typed book value is kept, and Enter moves on to the next cell.
TEST_F(RunningInvestments, HandChangesTypedInTheSchedule)
{
    MachinesWindow opened(c);
    auto& [b, w, p] = opened;
    enter(p, QStringLiteral("210000"), QStringLiteral("5"));
    p.LblAanschafwaarde->setText(QStringLiteral("-10000"));
    p.CmdBerekenenAfschrijvingen_Click();
    ASSERT_EQ(p.schedule().size(), 5);
    QTableWidget* g = p.grdAfschrijvingen;
    ui::ScriptedScope s;
    g->item(1, 3)->setText(QStringLiteral("-2000"));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.schedule()[i].afschrijvingswaarde, investmentstest::m(-2000));
        EXPECT_EQ(p.schedule()[i].restwaarde, investmentstest::m(-8000 + 2000 * i));
    }

    s->expectMessage(ui::Answer::OK, QStringLiteral("De afschrijving van 2024 (-12000,00) is groter dan de boekwaarde: "
                                                    "ze wordt -10000,00 en de jaren erna worden 0."));
    g->item(0, 3)->setText(QStringLiteral("-12000"));
    EXPECT_EQ(s->messages().last().title, QStringLiteral("Afschrijving"));
    EXPECT_EQ(p.schedule()[0].afschrijvingswaarde, investmentstest::m(-10000));
    EXPECT_TRUE(p.schedule()[1].boekwaarde.isZero());

    g->item(2, 2)->setText(QStringLiteral("-500"));
    EXPECT_EQ(p.schedule()[2].boekwaarde, investmentstest::m(-500));
    EXPECT_TRUE(p.schedule()[2].restwaarde.isZero());         // nothing else moves

    g->setCurrentCell(3, 3);
    ui::sendKey(g, Qt::Key_Return);
    EXPECT_EQ(g->currentRow(), 3);
    EXPECT_EQ(g->currentColumn(), 4);

    // recomputing all investments offers the changed schedule first; Annuleren keeps it
    s->expectMessage(ui::Answer::Cancel, QStringLiteral("Opslaan"));
    p.MnuAlleAfschrijvingenBerekenen_Click();
    EXPECT_EQ(p.schedule()[2].boekwaarde, investmentstest::m(-500));
    EXPECT_EQ(b.count(QStringLiteral("Investeringen")), 0);
    s->expectMessage(ui::Answer::No, QStringLiteral("Opslaan"));
    EXPECT_TRUE(w.unload());
}

TEST_F(RunningInvestments, ProRataDialogAndPendingSchedule)
{
    MachinesWindow opened(c);
    auto& [b, w, p] = opened;
    enter(p, QStringLiteral("210000"), QStringLiteral("5"));
    p.ChkProRata->setChecked(true);
    int asked = 0;
    p.askProRata = [&](const QString& omschrijving) -> std::optional<ProRata> {
        ++asked;
        EXPECT_EQ(omschrijving, QStringLiteral("Draaibank"));
        return asked == 1 ? std::nullopt : std::optional<ProRata>(ProRata{182, 364});
    };
    p.CmdBerekenenAfschrijvingen_Click();   // cancelled: nothing
    EXPECT_TRUE(p.schedule().isEmpty());
    p.CmdBerekenenAfschrijvingen_Click();
    ASSERT_EQ(p.schedule().size(), 6);
    EXPECT_EQ(p.schedule()[0].afschrijvingswaarde, investmentstest::m(1000));

    // closing with the schedule not stored offers the store
    ui::ScriptedScope s;
    s->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
    EXPECT_TRUE(w.unload());
    EXPECT_EQ(b.count(QStringLiteral("Afschrijvingen")), 6);

    FrmProRata f;
    f.activate();
    f.TxtAantalDagenBoekjaar->setText(QStringLiteral("0"));
    s->expectMessage(ui::Answer::OK, QStringLiteral("Aantal dagen boekjaar"));
    f.CmdOK_Click();
    EXPECT_FALSE(f.mblnOK);
    f.TxtAantalDagenBoekjaar->setText(QStringLiteral("365"));
    f.TxtAantalDagen->setText(QStringLiteral("400"));
    s->expectMessage(ui::Answer::OK, QStringLiteral("Aantal dagen af te schrijven"));
    f.CmdOK_Click();
    EXPECT_FALSE(f.mblnOK);
    f.TxtAantalDagen->setText(QStringLiteral("100"));
    f.CmdOK_Click();
    EXPECT_TRUE(f.mblnOK);
    EXPECT_EQ(f.mlngAantalDagen, 100);
}

TEST_F(RunningInvestments, DepreciationReportWindow)
{
    Books b(c, {2024});
    const qint32 rek = b.rekening(QStringLiteral("210000"), QStringLiteral("Machines"));
    investmentstest::store(FromCoordinates(investmentstest::coordinates(), QStringLiteral("Draaibank"), rek, 2),
                           investmentstest::computed(c, QStringLiteral("5")));
    FrmAfschrijvingen0 f;
    f.activate();
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("Boekjaar: ongeldig"));
        f.TxtBoekjaar->setText(QStringLiteral("1964"));
        EXPECT_FALSE(f.TxtBoekjaar_Validate());
    }
    f.TxtBoekjaar->setText(QStringLiteral("2065"));
    EXPECT_TRUE(f.TxtBoekjaar_Validate());
    f.TxtBoekjaar->setText(QStringLiteral("2024"));
    f.CmdOK_Click();
    auto* v = qobject_cast<FrmAfschrijvingen1*>(f.lastWindow());
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->Report);
    const QString text = v->Report->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Draaibank")));
    EXPECT_TRUE(text.contains(QStringLiteral("2.000,00")));
    v->close();
}

} // namespace

namespace {

// With VELORA_SCREENSHOT set to a folder: the windows at their opening size, for a look.
TEST_F(RunningInvestments, Screenshots)
{
    const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT");
    if (folder.isEmpty())
        GTEST_SKIP() << "VELORA_SCREENSHOT not set";
    Books b(c);
    b.rekening(QStringLiteral("210000"), QStringLiteral("Machines"));
    FrmLopendeInvesteringen w;
    w.show();
    w.activate();
    enter(*w.page, QStringLiteral("210000"), QStringLiteral("5"));
    w.page->CmdBerekenenAfschrijvingen_Click();
    w.grab().save(folder + QStringLiteral("/lopende.png"));
    // a year being typed in the schedule
    QTableWidget* g = w.page->grdAfschrijvingen;
    g->setCurrentCell(1, 3);
    g->editItem(g->item(1, 3));
    if (auto* e = g->findChild<QLineEdit*>())
        e->setText(QStringLiteral("2500"));
    QApplication::processEvents();
    w.grab().save(folder + QStringLiteral("/lopende_jaar.png"));
    FrmProRata f;
    f.show();
    f.grab().save(folder + QStringLiteral("/prorata.png"));
    FrmAfschrijvingen0 a;
    a.show();
    a.grab().save(folder + QStringLiteral("/afschrijvingen0.png"));
    ui::ScriptedScope s;
    s->expectMessage(ui::Answer::Yes);
    w.close();
}

} // namespace

namespace {

// The invoice window's save of a line amount on an investment: the schedule rows stay, and
// once the save is committed the window names the investments whose schedule is now off.
TEST(InvoiceInvestments, NewLineAmountKeepsScheduleAndSaysSo)
{
    struct Case {
        const char* what;
        double bedrag;          // the investment line's new amount (VAT line stays 21)
        bool schedule;          // the investment has schedule rows
        const char* omschrijving;
        const char* named;      // in the message; nullptr: no message
    };
    const Case cases[] = {
        {"amount unchanged", 100, true, "Heftruck", nullptr},
        {"new amount", 110, true, "Heftruck", "Heftruck"},
        {"new amount, no description", 110, true, "", "288000"},
        {"new amount, no schedule yet", 110, false, "Heftruck", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        core::resetGlobals();
        testsupport::FileDossier dossier;
        db::Connection c = dossier.connect();
        purchasetest::Books b(c);
        openPurchaseYear(b);

        purchase::InkoopDocument doc = b.invoice(121);
        doc.lijnen[0].rekeningenID = qint32(b.investering);
        doc.lijnen[0].rekeningnr = QStringLiteral("288000");
        doc.lijnen[0].investeringOmschrijving = QString::fromLatin1(k.omschrijving);
        doc.lijnen[0].aantalJaar = 5;
        ASSERT_EQ(b.save(doc, purchase::RegisteredSaveSteps()).outcome, purchase::Outcome::Saved);
        const qint32 inv = qint32(c.scalar(QStringLiteral("SELECT InvesteringenID FROM Investeringen")).toLong());
        if (k.schedule) {
            engine::PostingSession s(b.context());
            Investment i;
            i.investeringenID = inv;
            i.rekeningenID = qint32(b.investering);
            i.omschrijving = QString::fromLatin1(k.omschrijving);
            i.aanschafwaarde = 100;
            i.aanschafboekjaar = 2024;
            i.aantalJaar = 5;
            ScheduleInput in;
            in.aanschafwaarde = investmentstest::m(100);
            in.basis.aantalJaar = 5;
            in.startjaar = 2024;
            StoreInvestment(s, i, ComputeSchedule(in, {}));
            s.commit();
        }
        const qint64 rows = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Afschrijvingen")).toLong();

        ui::ScriptedScope script;   // any box not scripted here fails the test
        {
            purchase::FrmInkoopboek w;
            w.gs_DagboekenID = 2;
            w.gs_DagboekenCode = QStringLiteral("ID");
            w.activate();
            ASSERT_TRUE(w.moveToRow(0));
            ASSERT_EQ(w.lijnen().size(), 2);
            w.lijnen()[0].bedrag = k.bedrag;
            w.TxtBedrag->setText(QString::number(k.bedrag + 21));
            if (k.named)
                script->expectMessage(ui::Answer::OK,
                                      QStringLiteral("Aanschafwaarde gewijzigd: bereken de afschrijvingen opnieuw\r\n\r\n") +
                                          QString::fromLatin1(k.named));
            ASSERT_TRUE(w.CmdOpslaan_Click());
            EXPECT_TRUE(script->allConsumed()) << script->pending().toStdString();
        }
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT Aanschafwaarde FROM Investeringen WHERE InvesteringenID = ?"), {inv}).toDouble(),
                  k.bedrag);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Afschrijvingen")).toLong(), rows);
    }
    core::resetGlobals();
}

// A schedule computed on the invoice window's investment page is the window's pending input:
// leaving the document asks once; Annuleren keeps the document and the schedule, Nee drops it.
TEST(InvoiceInvestments, LeavingTheDocumentAsksOnceAndAnnulerenKeepsTheSchedule)
{
    core::resetGlobals();
    testsupport::FileDossier dossier;
    db::Connection c = dossier.connect();
    purchasetest::Books b(c);
    openPurchaseYear(b);
    for (const double bedrag : {121.0, 242.0}) {
        purchase::InkoopDocument doc = b.invoice(bedrag);
        doc.lijnen[0].rekeningenID = qint32(b.investering);
        doc.lijnen[0].rekeningnr = QStringLiteral("288000");
        doc.lijnen[0].investeringOmschrijving = QStringLiteral("Heftruck");
        doc.lijnen[0].aantalJaar = 5;
        ASSERT_EQ(b.save(doc, purchase::RegisteredSaveSteps()).outcome, purchase::Outcome::Saved);
    }

    ui::ScriptedScope script;
    {
        purchase::FrmInkoopboek w;
        w.gs_DagboekenID = 2;
        w.gs_DagboekenCode = QStringLiteral("ID");
        w.activate();
        ASSERT_TRUE(w.moveToRow(0));
        auto* page = w.findChild<InvestmentPage*>();
        ASSERT_NE(page, nullptr);
        page->setCurrentRow(0);
        page->CmdBerekenenAfschrijvingen_Click();
        ASSERT_FALSE(page->schedule().isEmpty());
        const Schedule computed = page->schedule();

        script->expectMessage(ui::Answer::Cancel, QStringLiteral("Opslaan"));
        EXPECT_FALSE(w.moveToRow(1));
        EXPECT_EQ(w.shownRow(), 0);
        EXPECT_TRUE(page->hasPendingEdits());
        EXPECT_EQ(page->schedule().size(), computed.size());

        script->expectMessage(ui::Answer::No, QStringLiteral("Opslaan"));
        EXPECT_TRUE(w.moveToRow(1));          // one question: a second box would fail the test
        EXPECT_EQ(w.shownRow(), 1);
        EXPECT_FALSE(page->hasPendingEdits());
        EXPECT_TRUE(script->allConsumed()) << script->pending().toStdString();
    }
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Afschrijvingen")).toLong(), 0);
    core::resetGlobals();
}

} // namespace
