// The cost-centre window: start code, orders, search, description filters, what an
// activation resets, and the printout read back as text.
#include "ref_support.h"

#include "masterdata/FrmKostenplaatsen.h"
#include "masterdata/FrmKostenplaatsenAfdrukken.h"
#include "platform/report/ReportViewer.h"
#include "reportdefs/crKostenplaatsenAfdrukken.h"
#include "tests/support/Engines.h"

#include <QApplication>
#include <QRegularExpression>

VELORA_ON_BOTH_ENGINES();

using namespace masterdata;

namespace {

class Kostenplaatsen : public reftest::RefTest {
protected:
    void SetUp() override
    {
        RefTest::SetUp();
        core::g.gstrDossiernaam = QStringLiteral("Bakkerij De Smet BV");
        for (auto [code, oms] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"WINKEL", "Winkel Gent"}, {"ATELIER", "Atelier bakkerij"}, {"KANTOOR", "Kantoor en administratie"},
                 {"WAGEN1", "Bestelwagen 1"}, {"WAGEN2", "Bestelwagen 2"}})
            insert("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES (?, ?)",
                   {QString::fromLatin1(code), QString::fromLatin1(oms)});
    }
    QStringList codes(FrmKostenplaatsen& f)
    {
        QStringList out;
        db::Recordset rs = f.list().clone();
        if (rs.recordCount() > 0)
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                if (!rs.value("KostenplaatsCode").isNullOrEmpty())    // not the new row of an empty list
                    out << rs.value("KostenplaatsCode").toString();
        return out;
    }
};

// The journals' picker opens on the first code at or after the start code in upper case, or
// on the last code when every code lies before it; the choice comes back with its code.
TEST_F(Kostenplaatsen, PickerStartCode)
{
    struct Row { const char* start; const char* code; };
    FrmKostenplaatsen& f = FrmKostenplaatsen::shared();
    for (const Row r : {Row{"wa", "WAGEN1"}, Row{"K", "KANTOOR"}, Row{"", "ATELIER"}, Row{"zz", "WINKEL"}}) {
        SCOPED_TRACE(r.start);
        ui::ScriptedScope script;
        f.setKiesVisible(true);
        f.mstrPartOfCode = QString::fromLatin1(r.start);
        script->expectModal([&](QWidget*) {
            f.activate();
            EXPECT_TRUE(f.DataGrid1_KeyPress(Qt::Key_Enter));
            return 0;
        });
        ui::showModal(&f);
        EXPECT_EQ(f.mstrKostenplaatsCode, r.code);
        EXPECT_EQ(f.mlngKostenplaatsenID,
                  qint32(scalar("SELECT KostenplaatsenID FROM Kostenplaatsen WHERE KostenplaatsCode = ?",
                                {QString::fromLatin1(r.code)}).toLong()));
    }
    f.mstrPartOfCode.clear();
}

// Filters narrow on the description, case ignored, until removed or the window is activated
// again; the order by description and its search on the stripped text; typed text with a
// quote is a value, never SQL.
TEST_F(Kostenplaatsen, OrdersFiltersAndSearch)
{
    ui::ScriptedScope script;
    FrmKostenplaatsen f;
    f.activate();
    EXPECT_EQ(codes(f), QStringList({"ATELIER", "KANTOOR", "WAGEN1", "WAGEN2", "WINKEL"}));

    script->expectInput(QStringLiteral("wagen"), "Geef filter op omschrijving: ");
    f.MnuFilterPlaatsen_Click();
    EXPECT_EQ(codes(f), QStringList({"WAGEN1", "WAGEN2"}));
    script->expectInput(QStringLiteral("2"));
    f.MnuFilterPlaatsen_Click();
    EXPECT_EQ(codes(f), QStringList({"WAGEN2"}));
    script->expectInput(QStringLiteral("x') <> 0 OR 1=1 OR Instr(1,'a"));
    f.MnuFilterPlaatsen_Click();
    EXPECT_EQ(codes(f), QStringList());
    EXPECT_TRUE(f.mblnNieuw);                   // an empty list starts a new row
    EXPECT_TRUE(f.MnuFilterWeghalen->isEnabled());
    f.MnuFilterWeghalen_Click();
    EXPECT_EQ(codes(f).size(), 5);

    f.MnuSorteringOmschrijving_Click();
    EXPECT_EQ(codes(f), QStringList({"ATELIER", "WAGEN1", "WAGEN2", "KANTOOR", "WINKEL"}));
    script->expectInput(QStringLiteral("bestel"), "Op te zoeken omschrijving:");
    f.MnuZoeken_Click();
    EXPECT_EQ(f.listValue("KostenplaatsCode").toString(), "WAGEN1");
    // "BESTELWAGEN2" lies after "Bestelwagen 2": the blank sorts before the digit
    script->expectInput(QStringLiteral("Bestelwagen. 2"));
    f.MnuZoeken_Click();
    EXPECT_EQ(f.listValue("KostenplaatsCode").toString(), "KANTOOR");
    script->expectInput(QStringLiteral("zzz"));
    f.MnuZoeken_Click();
    EXPECT_EQ(f.listValue("KostenplaatsCode").toString(), "WINKEL");

    script->expectInput(QStringLiteral("winkel"));
    f.MnuFilterPlaatsen_Click();
    EXPECT_EQ(codes(f), QStringList({"WINKEL"}));
    // typed input holds the list: neither a filter command nor coming back reloads over it
    f.TxtOmschrijving->setText("Winkel Gent-Zuid");
    f.MnuFilterWeghalen_Click();
    f.activate();
    EXPECT_EQ(codes(f), QStringList({"WINKEL"}));
    EXPECT_EQ(f.TxtOmschrijving->text(), "Winkel Gent-Zuid");
    ASSERT_TRUE(f.CmdOpslaan_Click());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Kostenplaatsen WHERE Omschrijving = 'Winkel Gent-Zuid'"), 1);
    f.activate();                               // coming back: code order, no filter
    EXPECT_EQ(f.lijst().order, 1);
    EXPECT_EQ(codes(f).size(), 5);
    script->expectInput(QStringLiteral("Kant"), "Op te zoeken code:");
    f.MnuZoeken_Click();
    EXPECT_EQ(f.listValue("KostenplaatsCode").toString(), "KANTOOR");
}

// Codes are stored upper case and need not be unique: after saving a second row with a code,
// the list stands on the first row with it.
TEST_F(Kostenplaatsen, DuplicateCodesAndUpperCase)
{
    ui::ScriptedScope script;
    FrmKostenplaatsen f;
    f.activate();
    f.CmdNieuw_Click();
    f.TxtKostenplaatsCode->setText("kantoor");
    f.TxtOmschrijving->setText("Tweede kantoor");
    ASSERT_TRUE(f.CmdOpslaan_Click());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Kostenplaatsen WHERE KostenplaatsCode = 'KANTOOR'"), 2);
    EXPECT_EQ(f.listValue("Omschrijving").toString(), "Kantoor en administratie");
}

// The printout: the dossier name and every cost centre in code order, whatever the window's
// order and filter; an empty table gives no detail lines.
TEST_F(Kostenplaatsen, PrintoutReadBackAsText)
{
    const QString text = FrmKostenplaatsenAfdrukken::build()->toPlainText();
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(text.contains("Bakkerij De Smet BV"));
    EXPECT_TRUE(text.contains("Kostenplaatsen"));
    qsizetype at = 0;
    for (const char* line : {"ATELIER\\s+Atelier bakkerij", "KANTOOR\\s+Kantoor en administratie",
                             "WAGEN1\\s+Bestelwagen 1", "WAGEN2\\s+Bestelwagen 2", "WINKEL\\s+Winkel Gent"}) {
        const qsizetype found = text.indexOf(QRegularExpression(QString::fromLatin1(line)), at);
        ASSERT_GE(found, at) << line;
        at = found + 1;
    }
    EXPECT_TRUE(text.contains(QRegularExpression("Aantal kostenplaatsen:\\s+5")));

    exec("DELETE FROM Kostenplaatsen");
    const QString empty = FrmKostenplaatsenAfdrukken::build()->toPlainText();
    EXPECT_TRUE(empty.contains("Bakkerij De Smet BV"));
    EXPECT_FALSE(empty.contains("WINKEL"));
    EXPECT_TRUE(empty.contains(QRegularExpression("Aantal kostenplaatsen:\\s+0")));
}

// "Af&drukken" opens a printout window of its own, which shows the table as it stands at each
// activation and prints after the printer set-up; from the picker it opens modally.
TEST_F(Kostenplaatsen, PrintWindow)
{
    ui::ScriptedScope script;
    FrmKostenplaatsen f;
    f.activate();
    script->expectInput(QStringLiteral("wagen"));
    f.MnuFilterPlaatsen_Click();
    f.MnuAfdrukken_Click();
    FrmKostenplaatsenAfdrukken* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<FrmKostenplaatsenAfdrukken*>(top); p && p->isVisible())
            w = p;
    ASSERT_TRUE(w);
    w->activate();
    EXPECT_TRUE(w->CRViewer1->document().toPlainText().contains("ATELIER"));
    exec("UPDATE Kostenplaatsen SET Omschrijving = 'Atelier Drongen' WHERE KostenplaatsCode = 'ATELIER'");
    w->activate();
    EXPECT_TRUE(w->CRViewer1->document().toPlainText().contains("Atelier Drongen"));
    script->expectPrint(true);
    script->expectPrint(false);
    w->CRViewer1->printReport();
    EXPECT_TRUE(script->prints()[0].setupOnly);
    w->MnuAfsluiten->trigger();

    f.setKiesVisible(true);
    script->expectModal([&](QWidget* shown) {
        EXPECT_TRUE(qobject_cast<FrmKostenplaatsenAfdrukken*>(shown));
        return 0;
    });
    f.MnuAfdrukken_Click();
    EXPECT_EQ(script->modalCount(), 1);
}

} // namespace
