// The account printouts' layouts read as text, their dialogs and viewers offscreen.
#include "Cases.h"

#include "parties/openitems/FrmAfdrukkenRekeningen3.h"
#include "platform/report/Report.h"
#include "platform/ui/ScriptedResponder.h"
#include "reportdefs/crAfdrukkenRekeningen.h"
#include "reports/accounts/Dialogs.h"
#include "reports/accounts/Viewers.h"
#include "years/Boekjaar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

using namespace reports::accounts;
using openitemstest::Books;

// Builds the main table of the layout from pairs of amount and party number. Braced values are
// evaluated from left to right, so the first row gets invoice number 100 and MasterID 1, the
// second 101 and 2; the tests look documents up by these numbers.
report::Table documents(const QVector<std::pair<db::Value, int>>& rows)
{
    report::Table t;
    t.columns = {QStringLiteral("Refnr"), QStringLiteral("Naam"), QStringLiteral("Factuurnr"), QStringLiteral("Bedrag"),
                 QStringLiteral("MasterID")};
    int id = 0;
    for (const auto& [bedrag, refnr] : rows)
        t.rows.push_back({refnr, QStringLiteral("Partij %1").arg(refnr), 100 + id, bedrag, ++id});
    return t;
}

// The first number of a pair is the MasterID of the document paid, which ties the payment to a row
// of documents(). The text "betaling" marks the payment's line, so that the tests can find it or
// pass over it.
report::Table payments(const QVector<std::pair<int, double>>& rows)
{
    report::Table t;
    t.columns = {QStringLiteral("MasterID"), QStringLiteral("Betaald"), QStringLiteral("InfoBetaald")};
    for (const auto& [id, b] : rows)
        t.rows.push_back({id, b, QStringLiteral("betaling %1").arg(id)});
    return t;
}

// The text lines of the document with number `factuurnr` ("" when it is not printed).
QString documentLine(const QString& text, int factuurnr)
{
    // The number must stand between two spaces, so 100 is not found inside 1001 or in the amount
    // 100,00. Payment lines are passed over, and the first line left is the answer.
    for (const QString& l : text.split(QLatin1Char('\n')))
        if (l.contains(QStringLiteral(" %1 ").arg(factuurnr)) && !l.contains(QStringLiteral("betaling")))
            return l;
    return {};
}

// Prints the detailed layout from tables in memory, without a dossier. The subreport with the
// payments is filled apart from the main report, since each has its own data.
QString render(bool openstaand, report::Table docs, const report::Table& pays)
{
    report::Report r(reportdefs::crAfdrukkenRekeningen3(openstaand));
    report::Report& sub = r.OpenSubreport(QStringLiteral("crAfdrukkenRekeningen4"));
    sub.setData(pays);
    r.setData(docs);
    // The totals step is handed both reports, so it comes after both have their data and before
    // the text is made.
    reportdefs::AfdrukkenRekeningen3Totals(r, sub);
    return r.toPlainText();
}

TEST(AccountLayouts, SettledMarkerAndHiddenLines)
{
    // A marker of one space means that the line is printed without a star; only the empty marker
    // means that it is not printed at all.
    struct Case {
        const char* name;
        db::Value bedrag;
        double betaald;     // 0: no payment row
        bool openstaand;
        QString marker;     // "" the line is not printed
    };
    // A document is settled when its amount, rounded to cents, equals what was paid: 250.004
    // becomes 250.00 and gets the star, 250.01 stays a cent short. The amount 10.125 is exact in
    // binary, so it is a true half and goes to the even cent, 10.12.
    const QVector<Case> cases = {
        {"paid within rounding", 250.004, 250.00, false, QStringLiteral("*")},
        {"a cent short", 250.01, 250.00, false, QStringLiteral(" ")},
        {"a half to the even cent", 10.125, 10.12, false, QStringLiteral("*")},
        {"nothing paid", 80.0, 0, false, QStringLiteral(" ")},
        {"zero line printed in all documents", 0.0, 0, false, QStringLiteral("*")},
        {"zero line hidden in open items", 0.0, 0, true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // a second, open document of the party is printed after whatever the first one did
        const report::Table docs = documents({{c.bedrag, 1}, {40.0, 1}});
        // Without a payment the table keeps its columns but has no rows, which is not the same
        // input as a row with amount zero.
        const report::Table pays = c.betaald != 0 ? payments({{1, c.betaald}}) : payments({});
        const QString text = render(c.openstaand, docs, pays);
        const QString line = documentLine(text, 100);
        if (c.marker.isEmpty()) {
            EXPECT_TRUE(line.isEmpty()) << line.toStdString();
        } else {
            ASSERT_FALSE(line.isEmpty()) << text.toStdString();
            // Both sides are reduced to a yes or no, so the one-space marker asks for a line that
            // does not end in a star.
            EXPECT_EQ(line.trimmed().endsWith(QStringLiteral("*")), c.marker == QLatin1String("*")) << line.toStdString();
        }
        // Document 101 has 40.00 open in every case. It must appear without a star even after a
        // hidden or settled document 100, which shows that neither state is carried over to the
        // next line.
        EXPECT_FALSE(documentLine(text, 101).isEmpty());
        EXPECT_FALSE(documentLine(text, 101).trimmed().endsWith(QStringLiteral("*")));
    }
}

// The payments' days past due print under a heading of their own, right-aligned with it.
TEST(AccountLayouts, DaysPastDueHaveTheirHeading)
{
    // payments() gives no column for the days past due, so it is added here together with its
    // value, 39, for the only row.
    report::Table pays = payments({{1, 30.0}});
    pays.columns << QStringLiteral("Vervallen");
    pays.rows[0].push_back(39);
    const QString text = render(false, documents({{80.0, 1}}), pays);
    QString heading, payment;
    for (const QString& l : text.split(QLatin1Char('\n'))) {
        if (l.contains(QStringLiteral("Dagen te laat")))
            heading = l;
        if (l.contains(QStringLiteral("betaling 1")))
            payment = l;
    }
    ASSERT_FALSE(heading.isEmpty()) << text.toStdString();
    ASSERT_FALSE(payment.isEmpty()) << text.toStdString();
    // The heading is 13 characters long, so this is the position just past its last letter. With
    // the heading at position 60 the end is 73, and the payment's characters 71 and 72 must be
    // "39".
    const int end = heading.indexOf(QStringLiteral("Dagen te laat")) + 13;
    EXPECT_EQ(payment.mid(end - 2, 2), QStringLiteral("39")) << heading.toStdString() << "\n" << payment.toStdString();
    // One occurrence in the whole text shows that the days are not printed a second time
    // elsewhere, such as on the document's own line.
    EXPECT_EQ(text.count(QStringLiteral("39")), 1);
}

TEST(AccountLayouts, PartyTotalsOfZeroAreHidden)
{
    // party 1 has only a zero document, party 2 has 5.00 open
    const QString detailed = render(false, documents({{0.0, 1}, {5.0, 2}}), payments({}));
    // Party 1 comes to 0.00 and gets no total line, so the one line counted is that of party 2.
    EXPECT_EQ(detailed.count(QStringLiteral("Totaal:")), 1) << detailed.toStdString();

    // The totalled layout takes invoices and payments as separate rows of one table, without a
    // subreport. Afgelost comes to 100 - 100 = 0 and disappears, name included; Schuldig comes to
    // 70 - 20 = 50 and stays.
    report::Report tot(reportdefs::crAfdrukkenRekeningenGetotaliseerd3());
    report::Table t;
    t.columns = {QStringLiteral("StrippedNaam"), QStringLiteral("Naam"), QStringLiteral("Refnr"), QStringLiteral("Bedrag"),
                 QStringLiteral("Betaald")};
    t.rows = {{QStringLiteral("A"), QStringLiteral("Afgelost"), 1, 100.0, 0.0}, {QStringLiteral("A"), QStringLiteral("Afgelost"), 1, 0.0, 100.0},
              {QStringLiteral("B"), QStringLiteral("Schuldig"), 2, 70.0, 0.0}, {QStringLiteral("B"), QStringLiteral("Schuldig"), 2, 0.0, 20.0}};
    tot.setData(t);
    const QString text = tot.toPlainText();
    EXPECT_FALSE(text.contains(QStringLiteral("Afgelost")));
    EXPECT_TRUE(text.contains(QStringLiteral("Schuldig")));
    EXPECT_TRUE(text.contains(QStringLiteral("50,00")));
}

// Gives each window test a file dossier of its own with one open connection, and clean globals
// before and after, since the tests set the date, the dossier name and the book year there.
class AccountWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        dossier = std::make_unique<testsupport::FileDossier>();
        c = dossier->connect();
    }
    void TearDown() override { core::resetGlobals(); }
    std::unique_ptr<testsupport::FileDossier> dossier;
    // Declared after the dossier, so it is destroyed first and does not outlive the dossier it is
    // connected to.
    db::Connection c;
};

// Walks one dialog through its opening state, the boxes that depend on each other, a refused OK,
// two kinds of viewer and an error. The same dialog is used throughout, so each step starts from
// the choices the steps before it left behind.
TEST_F(AccountWindows, SelectionDialog)
{
    Books b(c);
    const qint32 k = b.klant(11, QStringLiteral("Alfa"));
    b.verkoop(k, 1, 100, 3);
    // The date comes before activate(), because the month box is expected to open at the month of
    // this date, 06-2024.
    core::g.gdteDatum = QDate(2024, 6, 15);
    years::SetHuidigBoekjaar(2024);
    c.execute(QStringLiteral("INSERT INTO Betalingsvoorwaarden (Betalingsvoorwaarde) VALUES ('30D')"));

    FrmAfdrukkenRekeningen0 f;
    f.mintKlantOfLeverancier = 1;
    f.activate();
    // The dialog opens on the full period, so the month is locked, and on sorting by name, so the
    // number bounds are filled in but locked too.
    EXPECT_EQ(f.CmbPeriode->currentIndex(), 0);
    EXPECT_FALSE(f.TxtTotMaand->isEnabled());
    EXPECT_FALSE(f.ChkVolledigNietbetaald->isEnabled());
    EXPECT_EQ(f.CmbSoortLijst->currentIndex(), 0);
    EXPECT_EQ(f.TxtTotNaam->text(), QStringLiteral("Z"));
    EXPECT_EQ(f.TxtTotMaand->text(), QStringLiteral("06-2024"));
    EXPECT_EQ(f.TxtVanRefnr->text(), QStringLiteral("1"));
    EXPECT_EQ(f.TxtTotRefnr->text(), QStringLiteral("99999"));
    EXPECT_FALSE(f.TxtVanRefnr->isEnabled());

    // the month period with open items enables the box; all documents disable it again
    f.CmbPeriode->setCurrentIndex(1);
    // The handler is called by hand after the index is set; the test does not rely on the change
    // of index to run it.
    f.CmbPeriode_Click();
    EXPECT_TRUE(f.TxtTotMaand->isEnabled());
    EXPECT_TRUE(f.ChkVolledigNietbetaald->isEnabled());
    // The tick is set while the box is enabled and is not taken away when the box is disabled
    // below, so that the viewer opened later can show that a disabled box does not count.
    f.ChkVolledigNietbetaald->setChecked(true);
    f.CmbSoortLijst->setCurrentIndex(1);
    f.CmbSoortLijst_Click();
    EXPECT_FALSE(f.ChkVolledigNietbetaald->isEnabled());

    // the payment term: found in any case, refused when unknown, back to 0 when cleared
    f.TxtBetalingsvoorwaarde->setText(QStringLiteral("30d"));
    EXPECT_TRUE(f.TxtBetalingsvoorwaarde_Validate());
    EXPECT_NE(f.LblBetalingsvoorwaardenID, QStringLiteral("0"));
    f.TxtBetalingsvoorwaarde->setText(QStringLiteral("60D"));
    EXPECT_FALSE(f.TxtBetalingsvoorwaarde_Validate());
    f.TxtBetalingsvoorwaarde->clear();
    EXPECT_TRUE(f.TxtBetalingsvoorwaarde_Validate());
    EXPECT_EQ(f.LblBetalingsvoorwaardenID, QStringLiteral("0"));

    {   // an empty month is refused
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("Tot maand: niet leeg"));
        f.TxtTotMaand->setText(core::g.gstrMaandLeeg);
        f.CmdOK_Click();
        // No OK has succeeded yet in this dialog, so a null window proves that the refusal came
        // before any viewer was made.
        EXPECT_EQ(f.lastWindow(), nullptr);
    }
    f.TxtTotMaand->setText(QStringLiteral("06-2024"));
    f.CmdOK_Click();
    auto* w = qobject_cast<parties::openitems::FrmAfdrukkenRekeningen3*>(f.lastWindow());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->mintKlantOfLeverancier, 1);
    // List kind 1 means all documents, hence not only the open ones, and period 1 means up to a
    // month, hence not the full period.
    EXPECT_FALSE(w->mblnOpenstaand);
    EXPECT_EQ(w->mintSoortLijst, 1);
    EXPECT_FALSE(w->mblnVolledig);
    EXPECT_FALSE(w->mblnVolledigNietbetaald);   // the tick made before is not passed
    // The month is typed as 06-2024 and handed on as its first day.
    EXPECT_EQ(w->mdteTotMaand, QDate(2024, 6, 1));
    EXPECT_EQ(w->mstrTotNaam, QStringLiteral("Z"));
    w->close();

    // the statement of earlier years and the current one
    f.CmbSoortLijst->setCurrentIndex(2);
    // List kind 2 leads to another viewer class than the kinds before it, and period 0 gives the
    // full period, checked below as mblnVolledig.
    f.CmbPeriode->setCurrentIndex(0);
    f.CmbPeriode_Click();
    f.CmdOK_Click();
    auto* s = qobject_cast<FrmAfdrukkenRekeningen1New*>(f.lastWindow());
    ASSERT_NE(s, nullptr);
    // The first full month is January of the book year set at the start of the test.
    EXPECT_EQ(s->mdteEerste_volledige_maand, QDate(2024, 1, 1));
    EXPECT_TRUE(s->mblnVolledig);
    s->close();

    {   // a number bound that is no number
        // With sorting 1 the selection goes by number, so the emptied upper bound has to be read
        // as a number and fails.
        f.CmbSortering->setCurrentIndex(1);
        f.TxtTotRefnr->clear();
        // Kept only to compare pointers: the same last window after the click means that no new
        // viewer was opened.
        QWidget* before = f.lastWindow();
        ui::ScriptedScope sc;
        sc->expectMessage(ui::Answer::OK);
        f.CmdOK_Click();
        ASSERT_EQ(sc->messages().size(), 1);
        // The title is the handler's own name: the error is caught inside the handler and shown,
        // and does not reach the caller.
        EXPECT_EQ(sc->messages()[0].title, QStringLiteral("CmdOK_Click"));
        EXPECT_EQ(f.lastWindow(), before);
    }
}

// Books documents and payments on both sides of June 2024 and prints them in several modes. At the
// end of June, Alfa has 100 - 30 open on the first invoice and 20 paid ahead on the second, which
// is booked in August: 70 - 20 = 50. Zeta has 10.
TEST_F(AccountWindows, CutoffPrintoutTotalsAreTheBalanceAtTheMonth)
{
    core::g.gstrDossiernaam = QStringLiteral("Dossier");
    Books b(c);
    const qint32 a = b.klant(11, QStringLiteral("Alfa")), z = b.klant(12, QStringLiteral("Zeta"));
    const qint32 d1 = b.verkoop(a, 1, 100, 3);
    b.betaalVerkoop(d1, 30, QDate(2024, 4, 2));
    b.betaalVerkoop(d1, 70, QDate(2024, 8, 2));          // after the month
    const qint32 d2 = b.verkoop(a, 2, 50, 8);            // booked later, paid before the end of June
    b.betaalVerkoop(d2, 20, QDate(2024, 6, 15));
    b.verkoop(z, 3, 10, 2);
    struct Combo {
        bool openstaand, volledig, nietbetaald;
    };
    // The third flag is tried only together with the other two; the remaining four pairs cover
    // open or all documents, over the full period or up to the month.
    for (const Combo& m : {Combo{true, true, false}, Combo{false, true, false}, Combo{true, false, false}, Combo{false, false, false},
                           Combo{true, true, true}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(m.openstaand).arg(m.volledig).arg(m.nietbetaald).toStdString());
        // 0 is the detailed printout, 1 the totalled one.
        for (int afdruk : {0, 1}) {
            parties::openitems::FrmAfdrukkenRekeningen3 w;
            w.mblnOpenstaand = m.openstaand;
            w.mblnVolledig = m.volledig;
            w.mblnVolledigNietbetaald = m.nietbetaald;
            w.mdteTotMaand = QDate(2024, 6, 1);
            w.mintAfdruk = afdruk;
            const std::shared_ptr<report::Report> r = w.build();
            const QString text = r->toPlainText();
            EXPECT_TRUE(text.contains(m.volledig ? QStringLiteral("VOLLEDIG") : QStringLiteral("06-2024"))) << text.toStdString();
            EXPECT_TRUE(text.contains(parties::openitems::AccountsTitle(0, m.openstaand)));
            // The balances are checked only in the totalled printout up to the month. They must be
            // the same for open items and for all documents, as a settled document adds nothing to
            // a balance.
            if (afdruk == 1 && !m.volledig) {
                // at the month: 100 - 30 and 0 - 20 for Alfa, 10 for Zeta
                EXPECT_TRUE(text.contains(QStringLiteral("50,00"))) << text.toStdString();
                EXPECT_TRUE(text.contains(QStringLiteral("10,00")));
            }
        }
    }
}

// The cut-off printout's payments have their days past due under "Dagen te laat"; the
// cost-centre printout's payments carry none, and it prints no heading for them.
TEST_F(AccountWindows, TheDaysPastDueHeadingOnlyWhereTheyArePrinted)
{
    Books b(c);
    const qint32 a = b.klant(11, QStringLiteral("Alfa"));
    // The payment of April lies before the cut-off month June, so the first printout has a payment
    // line to put under the heading.
    b.betaalVerkoop(b.verkoop(a, 1, 100, 3), 30, QDate(2024, 4, 2));
    parties::openitems::FrmAfdrukkenRekeningen3 w;
    w.mdteTotMaand = QDate(2024, 6, 1);
    EXPECT_TRUE(w.build()->toPlainText().contains(QStringLiteral("Dagen te laat")));
    c.execute("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES ('K1', 'Kost')");
    FrmAfdrukkenRekeningenOpstaandPerKostenPlaats1 k;
    k.mintKlantOfLeverancier = 1;
    k.mlngKostenplaatsenID = qint32(c.scalar("SELECT KostenplaatsenID FROM Kostenplaatsen WHERE KostenplaatsCode = 'K1'").toLong());
    const QString text = k.build()->toPlainText();
    // Finding this label first shows that the cost-centre layout was really printed, so the
    // missing heading below is not just the result of an empty text.
    EXPECT_TRUE(text.contains(QStringLiteral("Kostenplaats:"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Dagen te laat"))) << text.toStdString();
}

// Opens the viewers one after the other on the same dossier: the statement with its scratch table,
// the open invoices, and the open balances for customers and then for suppliers.
TEST_F(AccountWindows, ViewersBuildOnce)
{
    Books b(c);
    const qint32 k = b.klant(11, QStringLiteral("Alfa"));
    b.verkoop(k, 1, 100, 3);
    FrmAfdrukkenRekeningen1 w;
    w.mblnVolledig = true;
    w.mstrTotNaam = QStringLiteral("Z");
    w.activate();
    ASSERT_TRUE(w.Report);
    // The table's name is there as long as the viewer holds its data; unload() must clear it.
    const QString table = w.scratchTable();
    EXPECT_FALSE(table.isEmpty());
    EXPECT_TRUE(w.Report->toPlainText().contains(QStringLiteral("Klanten - Rekeningen")));
    w.unload();
    EXPECT_TRUE(w.scratchTable().isEmpty());

    FrmAfdrukkenRekeningen5 five;
    five.activate();
    ASSERT_TRUE(five.Report);
    EXPECT_TRUE(five.Report->toPlainText().contains(QStringLiteral("Klanten - Openstaande facturen")));
    // The date is set before the click, because the overdue list is made against it. On 27 March
    // the invoice is not yet overdue, so the only customer, Alfa, drops out of the list.
    core::g.gdteDatum = QDate(2024, 3, 27);
    five.MnuVervallen_Click();
    EXPECT_TRUE(five.overdue());
    EXPECT_FALSE(five.Report->toPlainText().contains(QStringLiteral("Alfa")));

    FrmOpenSaldiAfdrukken open;
    open.mintKlantOfLeverancier = 0;
    open.activate();
    EXPECT_TRUE(open.Report);
    // The customers' viewer has been built by now. Without this daybook the suppliers' viewer
    // cannot be built, and its activation must turn the error into one message titled with the
    // handler's name.
    c.execute(QStringLiteral("DELETE FROM Dagboeken WHERE Code = 'DOSL'"));
    FrmOpenSaldiAfdrukken lev;
    lev.mintKlantOfLeverancier = 1;
    ui::ScriptedScope s;
    s->expectMessage(ui::Answer::OK);
    lev.activate();
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->messages()[0].title, QStringLiteral("Form_Activate"));
}

} // namespace

namespace {

// With VELORA_SCREENSHOT set to a folder: the dialogs at their opening size, for a look.
TEST_F(AccountWindows, Screenshots)
{
    // Without the variable the test is skipped and not failed, so ordinary runs write no pictures.
    // The folder must already exist, as saving a picture does not create it.
    const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT");
    if (folder.isEmpty())
        GTEST_SKIP() << "VELORA_SCREENSHOT not set";
    Books b(c);
    core::g.gdteDatum = QDate(2024, 6, 15);
    years::SetHuidigBoekjaar(2024);
    const qint32 k = b.klant(11, QStringLiteral("Alfa"));
    const qint32 d = b.verkoop(k, 1, 100, 3);
    b.betaalVerkoop(d, 30, QDate(2024, 4, 2));
    FrmAfdrukkenRekeningen0 f;
    f.setWindowTitle(QStringLiteral("Klanten - Afdrukken rekeningen"));
    f.show();
    f.activate();
    f.grab().save(folder + QStringLiteral("/rekeningen0.png"));
    f.CmdOK_Click();
    ASSERT_NE(f.lastWindow(), nullptr);
    // A fixed size makes the picture independent of the size at which the viewer opens.
    f.lastWindow()->resize(1100, 700);
    f.lastWindow()->grab().save(folder + QStringLiteral("/rekeningen3.png"));
    f.lastWindow()->close();
}

} // namespace
