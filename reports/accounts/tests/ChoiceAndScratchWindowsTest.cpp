// The account printout at a cut-off month, the choice of a cost centre for its open supplier
// invoices and the statement through a scratch table, as their windows show them, offscreen on
// the engine of the test program.
#include "parties/openitems/FrmAfdrukkenRekeningen3.h"
#include "parties/openitems/tests/Books.h"
#include "platform/report/Report.h"
#include "platform/ui/ScriptedResponder.h"
#include "reports/accounts/Dialogs.h"
#include "reports/accounts/Viewers.h"
#include "tests/support/Engines.h"
#include "years/Boekjaar.h"

#include <QComboBox>
#include <QPushButton>
#include <QStatusBar>

VELORA_ON_BOTH_ENGINES();

namespace {

using namespace reports::accounts;
using openitemstest::Books;
using openitemstest::insert;

class PrintoutWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        dossier = std::make_unique<testsupport::EngineDossier>();
        c = dossier->connect();
        c.execute(QStringLiteral("DELETE FROM Kostenplaatsen"));
    }
    void TearDown() override { core::resetGlobals(); }
    qint32 kostenplaats(const QString& code, const QString& omschrijving)
    {
        return insert(c, QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES (?, ?)"), {code, omschrijving});
    }
    std::unique_ptr<testsupport::EngineDossier> dossier;
    db::Connection c;
};

// Descriptions in the order of the codes, the same description twice as two entries; OK hands
// the selected entry's key to a new viewer each time, and the dialog stays; a cost centre
// without open invoices still opens a viewer, without documents.
TEST_F(PrintoutWindows, CostCentreChoice)
{
    Books b(c);
    const qint32 zaalB = kostenplaats(QStringLiteral("B2"), QStringLiteral("Zaal"));
    const qint32 zaalA = kostenplaats(QStringLiteral("A1"), QStringLiteral("Zaal"));
    const qint32 atelier = kostenplaats(QStringLiteral("C3"), QStringLiteral("Atelier"));
    const qint32 rek = insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('604999', 'Aankopen')"));
    const qint32 lev = b.leverancier(1, QStringLiteral("Staal NV"));
    for (const auto& [nr, kp, open] : {std::tuple{1, zaalA, true}, std::tuple{2, atelier, false}}) {
        const qint32 doc = b.inkoop(lev, nr, 121, 3, open);
        insert(c, QStringLiteral("INSERT INTO InkoopboekDetail (InkoopboekMasterID, RekeningenID, Bedrag, KostenplaatsenID) VALUES (?, ?, 100, ?)"),
               {doc, rek, kp});
    }

    ui::ScriptedScope script;
    FrmAfdrukkenRekeningenOpstaandPerKostenPlaats0 f;
    f.activate();
    ASSERT_EQ(f.CmbKostenplaats->count(), 3);
    const QStringList shown{f.CmbKostenplaats->itemText(0), f.CmbKostenplaats->itemText(1), f.CmbKostenplaats->itemText(2)};
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Zaal"), QStringLiteral("Zaal"), QStringLiteral("Atelier")}));
    EXPECT_EQ(f.CmbKostenplaats->itemData(1).toLongLong(), zaalB);
    EXPECT_EQ(f.CmbKostenplaats->currentIndex(), 0);

    struct Pick {
        int entry;
        qint32 key;
        int documents;
    };
    QVector<QWidget*> viewers;
    for (const Pick& p : {Pick{0, zaalA, 1}, Pick{2, atelier, 0}}) {
        SCOPED_TRACE(p.entry);
        f.CmbKostenplaats->setCurrentIndex(p.entry);
        f.CmdOK_Click();
        auto* w = qobject_cast<FrmAfdrukkenRekeningenOpstaandPerKostenPlaats1*>(f.lastWindow());
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(viewers.contains(w));
        viewers << w;
        EXPECT_EQ(w->mintKlantOfLeverancier, 1);
        EXPECT_EQ(w->mlngKostenplaatsenID, p.key);
        const std::shared_ptr<report::Report> r = w->build();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->data().rows.size(), p.documents);
    }
    for (QWidget* w : viewers)
        w->close();

    // without cost centres the dialog says so and offers nothing to choose (an earlier departure)
    c.execute(QStringLiteral("DELETE FROM InkoopboekDetail"));
    c.execute(QStringLiteral("DELETE FROM Kostenplaatsen"));
    FrmAfdrukkenRekeningenOpstaandPerKostenPlaats0 empty;
    empty.activate();
    EXPECT_EQ(empty.StatusBar1->currentMessage(), QStringLiteral("Er zijn geen kostenplaatsen"));
    EXPECT_FALSE(empty.CmdOK->isEnabled());
}

// The statement through a scratch table: nothing selected makes no table, no report and no
// message; a range by number prints by name; the totalled statement says so in its title.
TEST_F(PrintoutWindows, ScratchStatementWindow)
{
    Books b(c);
    core::g.gstrDossiernaam = QStringLiteral("Dossier");
    ui::ScriptedScope script;
    {
        FrmAfdrukkenRekeningen1 none;
        none.mblnVolledig = true;
        none.mstrTotNaam = QStringLiteral("Z");
        none.activate();
        EXPECT_FALSE(none.Report);
        EXPECT_TRUE(none.scratchTable().isEmpty());
        EXPECT_TRUE(none.unload());
    }
    b.verkoop(b.klant(11, QStringLiteral("Zeta")), 11, 100);
    b.verkoop(b.klant(12, QStringLiteral("Alfa")), 12, 50);
    FrmAfdrukkenRekeningen1 w;
    w.mblnVolledig = true;
    w.mintAfdruk = 1;
    w.mintSortering = 1;
    w.mlngVanRefnr = 1;
    w.mlngTotRefnr = 99999;
    w.activate();
    ASSERT_TRUE(w.Report);
    const report::Table& t = w.Report->data();
    ASSERT_EQ(t.rows.size(), 2);
    EXPECT_EQ(t.rows[0][t.column(QStringLiteral("Naam"))].toString(), QStringLiteral("Alfa"));
    EXPECT_EQ(t.rows[1][t.column(QStringLiteral("Naam"))].toString(), QStringLiteral("Zeta"));
    EXPECT_EQ(w.Report->text(report::Definition::TitleText), QStringLiteral("Klanten - Rekeningen , getotaliseerd"));
    EXPECT_TRUE(w.unload());
    EXPECT_TRUE(w.scratchTable().isEmpty());
}

// The printout at a cut-off month: nothing selected still shows the report, without rows and
// without a message; a payment prints with its line's own date, not the statement's; every
// OK of the selection dialog opens a window of its own.
TEST_F(PrintoutWindows, CutoffPrintoutWindow)
{
    Books b(c);
    core::g.gstrDossiernaam = QStringLiteral("Dossier");
    core::g.gdteDatum = QDate(2024, 6, 15);
    ui::ScriptedScope script;
    {
        parties::openitems::FrmAfdrukkenRekeningen3 none;
        none.mblnOpenstaand = true;
        none.mblnVolledig = true;
        none.mstrTotNaam = QStringLiteral("Z");
        none.activate();
        ASSERT_TRUE(none.Report);
        EXPECT_TRUE(none.Report->data().rows.isEmpty());
        EXPECT_TRUE(none.unload());
    }
    const qint32 doc = b.verkoop(b.klant(11, QStringLiteral("Alfa")), 21, 100, 3);
    const qint32 line = b.betaalVerkoop(doc, 40, QDate(2024, 4, 30));
    c.execute(QStringLiteral("UPDATE FinancieelDetail SET Datum = ? WHERE FinancieelDetailID = ?"), {db::Value(QDate(2024, 4, 17)), line});
    parties::openitems::FrmAfdrukkenRekeningen3 w;
    w.mblnOpenstaand = true;
    w.mblnVolledig = false;
    w.mdteTotMaand = QDate(2024, 4, 1);
    w.mstrTotNaam = QStringLiteral("Z");
    w.activate();
    ASSERT_TRUE(w.Report);
    const QString text = w.Report->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("17-04-2024"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("30-04-2024"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("04-2024")));

    years::SetHuidigBoekjaar(2024);
    FrmAfdrukkenRekeningen0 f;
    f.mintKlantOfLeverancier = 0;
    f.activate();
    f.CmdOK_Click();
    QWidget* first = f.lastWindow();
    f.CmdOK_Click();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(f.lastWindow(), first);
    for (QWidget* v : {first, f.lastWindow()}) {
        auto* p = qobject_cast<parties::openitems::FrmAfdrukkenRekeningen3*>(v);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->built());
        p->close();
    }
}

} // namespace
