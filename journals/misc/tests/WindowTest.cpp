// The journal window offscreen: grid editing and totals, the save and delete through the
// window, the party panel, picker mode, copying, the opening entry and the journal chooser.
#include "journals/misc/Commands.h"
#include "journals/misc/FrmDiversDagboek.h"
#include "journals/misc/FrmDiversDagboekKeuze.h"
#include "journals/misc/posting/tests/Books.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Format.h"
#include "platform/ui/Picker.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/Engines.h"
#include "tests/support/FreshDossier.h"
#include "tests/support/Sums.h"
#include "tests/support/TabPath.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

VELORA_ON_BOTH_ENGINES();

using namespace misctest;
using misc::FrmDiversDagboek;

namespace {

enum Col { CNr, CNaam, CSoort, CFactuurnr, CDebet, CCredit, CInfo, CKostenplaats };

QStringList texts(const ui::ScriptedResponder& s)
{
    QStringList out;
    for (const auto& m : s.messages())
        out << m.text;
    return out;
}

class Window : public testsupport::BooksDossier<Books> {
protected:
    void SetUp() override
    {
        BooksDossier::SetUp();
        core::g.gdteEersteBoekmaand = QDate(2024, 1, 1);
        core::g.gstrDossiernaam = QStringLiteral("Testdossier");
    }
    void TearDown() override
    {
        form.reset();
        misc::openItemsDialog() = nullptr;
        BooksDossier::TearDown();
    }
    FrmDiversDagboek& open(qint32 journal = Books::dd)
    {
        form = std::make_unique<FrmDiversDagboek>();
        form->gs_DagboekenID(journal);
        form->activate();
        return *form;
    }
    static bool shownActive(FrmDiversDagboek& f)
    {
        f.resize(1240, 720);
        f.show();
        QApplication::setActiveWindow(&f);
        return QTest::qWaitForWindowActive(&f);
    }
    void edit(int row, int col, const QString& text)
    {
        ui::RecordsetModel* m = form->detailModel();
        while (m->rowCount() <= row)
            form->grdDetail_AfterUpdate();
        form->grdDetail->setCurrentIndex(m->index(row, col));
        m->setData(m->index(row, col), text, Qt::EditRole);
    }
    // 100 from 700900 to 499900 on the shown entry.
    void typeBalancedLines()
    {
        edit(0, CNr, "499900");
        edit(0, CDebet, "100");
        edit(1, CNr, "700900");
        edit(1, CCredit, "100");
    }
    db::Value cell(int row, int field)
    {
        const db::Bookmark b = form->detailModel()->bookmarkAt(row);
        return form->mrsDetail().valueAt(b, field);
    }
    qint64 count(const char* table) { return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toLong(); }

    std::unique_ptr<FrmDiversDagboek> form;
};

// By Tab alone from the date, where a new entry starts: the sequence number beside it, then the
// lines, entered on the first line's account number, where the account typed goes; the amount follows.
TEST_F(Window, TabGoesFromTheDateThroughTheNumberToTheAccount)
{
    ui::ScriptedScope script;
    FrmDiversDagboek& f = open();
    ASSERT_TRUE(shownActive(f));
    f.TxtDatum->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QStringList path;
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        path << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(path, (QStringList{"TxtVolgnr", "grdDetail"}));
    ASSERT_EQ(f.grdDetail->currentIndex().column(), int(CNr));
    for (const char* ch = "499900"; *ch; ++ch)
        QTest::keyClick(QApplication::focusWidget(), *ch);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(cell(0, misc::f::Nr).toString(), "499900");
    EXPECT_EQ(f.grdDetail->currentIndex().column(), int(CDebet));   // the name comes with the account
}

// Tab past the last cell of a filled last line starts a new line; past the last cell of the
// new line, still empty, it goes on to the buttons, and Shift+Tab before the first cell back
// to the number; every other cell keeps the focus in the lines.
TEST_F(Window, TabLeavesTheLinesAtTheirEnds)
{
    ui::ScriptedScope script;
    FrmDiversDagboek& f = open();
    ASSERT_TRUE(shownActive(f));
    typeBalancedLines();
    ui::RecordsetModel* m = f.detailModel();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(testsupport::afterKeyInCell(f.grdDetail, 1, CKostenplaats, Qt::Key_Tab), f.grdDetail);
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(f.grdDetail->currentIndex().row(), 2);
    EXPECT_EQ(f.grdDetail->currentIndex().column(), int(CNr));

    struct Case { int row; int column; Qt::Key key; QWidget* lands; };
    const Case cases[] = {{2, CKostenplaats, Qt::Key_Tab, f.CmdOproepenRekening},
                          {0, CNr, Qt::Key_Backtab, f.TxtVolgnr},
                          {0, CDebet, Qt::Key_Tab, f.grdDetail},
                          {1, CNr, Qt::Key_Backtab, f.grdDetail},
                          {2, CInfo, Qt::Key_Tab, f.grdDetail},
                          {1, CKostenplaats, Qt::Key_Tab, f.grdDetail}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row * 100 + c.column * 10 + (c.key == Qt::Key_Tab));
        QWidget* now = testsupport::afterKeyInCell(f.grdDetail, c.row, c.column, c.key);
        EXPECT_EQ(now, c.lands) << qPrintable(now ? now->objectName() : QString());
    }
    EXPECT_EQ(m->rowCount(), 3);                // the empty line left is not followed by another
    f.hide();
}

// The grid's edge cases, each on a new entry of a fresh window.
TEST_F(Window, GridEditing)
{
    const qint64 debiteur = insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('41100000', 'Te ontvangen')"));
    struct Case {
        const char* name;
        int length;
        std::function<void()> act;
        QStringList messages;
        std::function<void()> check;
    };
    const QVector<Case> cases = {
        {"411 becomes 41100000, the cursor in the debit cell", 8, [&] { edit(0, CNr, "411"); }, {},
         [&] {
             EXPECT_EQ(cell(0, misc::f::Nr).toString(), "41100000");
             EXPECT_EQ(cell(0, misc::f::ID).toLong(), debiteur);
             EXPECT_EQ(cell(0, misc::f::Naam).toString(), "Te ontvangen");
             EXPECT_EQ(cell(0, misc::f::Categorie).toString(), "R");
             EXPECT_EQ(form->grdDetail->currentIndex().column(), int(CDebet));
         }},
        {"an untouched cell looks nothing up", 6, [&] { edit(0, CNr, ""); }, {},
         [&] { EXPECT_TRUE(misc::emptyOrNull(cell(0, misc::f::Categorie))); }},
        {"an unknown account", 6, [&] { edit(0, CNr, "999"); }, {ui::notDefinedText()},
         [&] {
             EXPECT_EQ(cell(0, misc::f::Nr).toString(), "");
             EXPECT_EQ(form->grdDetail->currentIndex().column(), int(CNr));
         }},
        {"an unknown account puts the line's own account back", 6,
         [&] {
             edit(0, CNr, "4999");
             edit(0, CNr, "123");
         },
         {ui::notDefinedText()},
         [&] {
             EXPECT_EQ(cell(0, misc::f::Nr).toString(), "499900");
             EXPECT_EQ(cell(0, misc::f::ID).toLong(), books->diversen);
         }},
        {"a negative debit", 6, [&] { edit(0, CDebet, "-5"); }, {"Enkel een positief bedrag is toegelaten"},
         [&] { EXPECT_EQ(form->grdDetail->currentIndex().column(), int(CDebet)); }},
        {"0.125 becomes 0.12", 6, [&] { edit(0, CDebet, "0.125"); }, {},
         [&] {
             EXPECT_DOUBLE_EQ(cell(0, misc::f::Debet).toDouble(), 0.12);
             EXPECT_EQ(form->TxtVerschil->text(), QStringLiteral("0,12").replace(',', ui::decimalComma() ? ',' : '.'));
         }},
        {"F3 inserts an empty line before the current one", 6,
         [&] {
             edit(0, CNr, "499900");
             edit(1, CNr, "700900");
             form->grdDetail->setCurrentIndex(form->detailModel()->index(0, CNr));
             ui::sendKey(form->grdDetail, Qt::Key_F3);
         },
         {},
         [&] {
             EXPECT_EQ(form->mrsDetail().recordCount(), 3);
             EXPECT_TRUE(misc::emptyOrNull(cell(0, misc::f::Nr)));
             EXPECT_EQ(cell(1, misc::f::Nr).toString(), "499900");
         }},
        {"abc is found as ABC", 6, [&] { edit(0, CKostenplaats, "abc"); }, {},
         [&] {
             EXPECT_EQ(cell(0, misc::f::KostenplaatsCode).toString(), "ABC");
             EXPECT_EQ(cell(0, misc::f::KostenplaatsenID).toLong(), books->kp);
         }},
        {"an unknown cost centre", 6, [&] { edit(0, CKostenplaats, "zz"); }, {ui::notDefinedText()},
         [&] { EXPECT_TRUE(misc::emptyOrNull(cell(0, misc::f::KostenplaatsenID))); }},
        {"a deleted line leaves the totals", 6,
         [&] {
             edit(0, CDebet, "10");
             edit(1, CCredit, "4");
             form->grdDetail->setCurrentIndex(form->detailModel()->index(0, CNr));
             ui::sendKey(form->grdDetail, Qt::Key_Delete);
         },
         {},
         [&] {
             EXPECT_EQ(form->mrsDetail().recordCount(), 1);
             EXPECT_TRUE(misc::TotalDetail(form->mrsDetail(), 2).debet.isZero());
             EXPECT_TRUE(form->TxtVerschil->text().startsWith('-'));
         }},
        {"the remembered Info fills an empty Info only", 6,
         [&] {
             edit(0, CInfo, "huur");
             edit(1, CInfo, "eigen");
             edit(1, CCredit, "5");
             edit(2, CCredit, "6");
         },
         {},
         [&] {
             EXPECT_EQ(cell(1, misc::f::Info).toString(), "eigen");
             EXPECT_EQ(cell(2, misc::f::Info).toString(), "eigen");
         }},
        {"debit and credit on one line are refused at the save", 6,
         [&] {
             edit(0, CNr, "499900");
             edit(0, CDebet, "100");
             edit(0, CCredit, "100");
             form->CmdOpslaan_Click();
         },
         {" Enkel Debet of Credit mag ingevuld worden"}, [&] { EXPECT_EQ(count("DiversDagboekMaster"), 0); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        core::g.gintLengteRekeningnr = k.length;
        ui::ScriptedScope script;
        open();
        ASSERT_TRUE(form->mblnNieuw());
        for (int i = 0; i < k.messages.size(); ++i)
            script->expectMessage(ui::Answer::OK);
        k.act();
        EXPECT_EQ(texts(script.script()), k.messages);
        k.check();
        if (form->hasPendingInput())
            script->expectMessage(ui::Answer::No, "Opslaan");
        EXPECT_TRUE(form->unload());
        form.reset();
    }
}

// Debits a double does not add up exactly: the difference shows them with the dossier's
// decimals.
TEST_F(Window, DifferenceOfInexactSumsShowsTheDossierDecimals)
{
    for (const testsupport::InexactSum& sum : testsupport::inexactSums()) {
        SCOPED_TRACE(sum.shown.toStdString());
        ui::ScriptedScope script;
        open();
        for (int i = 0; i < sum.parts.size(); ++i)
            edit(i, CDebet, QString::number(sum.parts[i]));
        EXPECT_EQ(form->TxtVerschil->text(), sum.shown);
        script->expectMessage(ui::Answer::No, "Opslaan");
        EXPECT_TRUE(form->unload());
        form.reset();
    }
}

// Qt's warnings while a test types, so that an editor the grid loses shows as a failure.
class QtWarnings {
public:
    QtWarnings() { previous() = qInstallMessageHandler(&QtWarnings::note); seen().clear(); }
    ~QtWarnings() { qInstallMessageHandler(previous()); }
    static QStringList& seen()
    {
        static QStringList s;
        return s;
    }

private:
    static QtMessageHandler& previous()
    {
        static QtMessageHandler p = nullptr;
        return p;
    }
    static void note(QtMsgType t, const QMessageLogContext&, const QString& m)
    {
        if (t != QtDebugMsg && t != QtInfoMsg && !m.startsWith(QLatin1String("This plugin does not support")))
            seen() << m;
    }
};

// Lines typed as a user types them: the empty last line carries the new-line marker, a click
// below the last line starts a new line instead of typing over the last one, and Qt warns of
// nothing on the way.
TEST_F(Window, TypedLinesAndANewLineBelowTheLast)
{
    ui::ScriptedScope script;
    FrmDiversDagboek& f = open();
    f.resize(1240, 720);
    f.show();
    QApplication::setActiveWindow(&f);
    QApplication::processEvents();
    QtWarnings warnings;
    QTableView* g = f.grdDetail;
    ui::RecordsetModel* m = f.detailModel();
    auto marker = [&](int row) { return m->headerData(row, Qt::Vertical, Qt::DisplayRole).toString(); };
    // Each key goes where the focus is, as the keyboard's do: the first opens the cell's editor.
    auto type = [&](const char* text) {
        for (const char* ch = text; *ch; ++ch)
            QTest::keyClick(QApplication::focusWidget(), *ch);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    };
    auto typeInto = [&](int row, int col, const char* text) {
        g->setCurrentIndex(m->index(row, col));
        type(text);
    };
    g->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(m->rowCount(), 1) << "entering the grid opens the first line";
    EXPECT_TRUE(g->verticalHeader()->isVisible());
    EXPECT_EQ(marker(0), "*");
    typeInto(0, CNr, "499900");
    typeInto(0, CDebet, "1210,00");
    EXPECT_EQ(cell(0, misc::f::Nr).toString(), "499900");
    EXPECT_DOUBLE_EQ(cell(0, misc::f::Debet).toDouble(), 1210.0);
    EXPECT_EQ(marker(0), "") << "a line with input is no new line";
    ASSERT_EQ(m->rowCount(), 1);

    // A click below the last line: a new line, marked, with the cursor in its account cell.
    const QRect last = g->visualRect(m->index(0, CNr));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 3 * last.height()));
    QApplication::processEvents();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(g->currentIndex().row(), 1);
    EXPECT_EQ(g->currentIndex().column(), int(CNr));
    EXPECT_EQ(marker(1), "*");
    // A second click there keeps the one new line.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 4 * last.height()));
    QApplication::processEvents();
    EXPECT_EQ(m->rowCount(), 2);
    type("700900");
    EXPECT_EQ(cell(0, misc::f::Nr).toString(), "499900") << "the first line keeps its account";
    EXPECT_DOUBLE_EQ(cell(0, misc::f::Debet).toDouble(), 1210.0);
    EXPECT_EQ(cell(1, misc::f::Nr).toString(), "700900");
    typeInto(1, CCredit, "1210.00");
    EXPECT_DOUBLE_EQ(cell(1, misc::f::Credit).toDouble(), 1210.0);
    // Tab on through the last cost-centre cell: the next new line.
    typeInto(1, CKostenplaats, "");
    EXPECT_EQ(m->rowCount(), 3);
    EXPECT_EQ(marker(2), "*");
    EXPECT_EQ(f.TxtVerschil->text(), "0,00");
    // Text typed in the last cells: Tab out of the open cost-centre editor goes on to the next
    // line, never round to the first line's account cell to be typed over.
    typeInto(1, CInfo, "x");
    ASSERT_NE(QApplication::focusWidget(), g) << "Tab from a typed cell opens the next cell's editor";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(m->rowCount(), 3);
    EXPECT_EQ(g->currentIndex().row(), 2);
    EXPECT_EQ(g->currentIndex().column(), int(CNr));
    // The same on the last line: a new line follows it.
    typeInto(2, CInfo, "y");
    ASSERT_NE(QApplication::focusWidget(), g);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(m->rowCount(), 4);
    EXPECT_EQ(g->currentIndex().row(), 3);
    EXPECT_EQ(g->currentIndex().column(), int(CNr));
    EXPECT_EQ(marker(3), "*");
    QTest::keyClick(QApplication::focusWidget(), '5');
    QApplication::processEvents();
    EXPECT_EQ(cell(0, misc::f::Nr).toString(), "499900") << "typing goes to the new line";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    g->setCurrentIndex(m->index(2, CNr));
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Delete);
    QApplication::processEvents();
    ASSERT_EQ(m->rowCount(), 3);
    // A cost centre that does not exist: the message, and the cursor stays in the cell.
    script->expectMessage(ui::Answer::OK, QStringLiteral("Niet gedefinieerd"));
    typeInto(1, CKostenplaats, "zz");
    EXPECT_EQ(m->rowCount(), 3);
    EXPECT_EQ(g->currentIndex().row(), 1);
    EXPECT_EQ(g->currentIndex().column(), int(CKostenplaats));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(cell(0, misc::f::Nr).toString(), "499900");
    EXPECT_EQ(cell(1, misc::f::Nr).toString(), "700900");
    EXPECT_EQ(cell(1, misc::f::Info).toString(), "x");
    EXPECT_TRUE(warnings.seen().isEmpty()) << warnings.seen().join('\n').toStdString();
    ASSERT_TRUE(f.CmdOpslaan_Click());
    EXPECT_EQ(count("DiversDagboekDetail"), 2);
    f.hide();
}

// A new entry saved through the window, changed, closed with pending input and deleted.
TEST_F(Window, SaveCloseAndDelete)
{
    ui::ScriptedScope script;
    FrmDiversDagboek& f = open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Divers dagboek :  Testdossier"));
    EXPECT_EQ(f.TxtVolgnr->text(), "1");
    EXPECT_EQ(f.TxtDatum->text(), "15-03-2024");
    typeBalancedLines();
    ASSERT_TRUE(f.CmdOpslaan_Click());
    EXPECT_FALSE(f.mblnNieuw());
    EXPECT_EQ(f.mrsMaster().recordCount(), 1);
    EXPECT_EQ(f.TxtVolgnr->text(), "1");
    EXPECT_EQ(f.mrsDetail().recordCount(), 2);
    EXPECT_EQ(unbalancedEntries(c), 0);
    if (const char* path = std::getenv("VELORA_SCREENSHOT")) {
        f.resize(1240, 720);
        f.show();
        QApplication::processEvents();
        f.grab().save(QString::fromLocal8Bit(path).replace(".png", "-lines.png"));
        f.hide();
    }

    // An unbalanced change is refused with its difference; the close asks, and a refused save keeps the window.
    edit(0, CDebet, "90");
    script->expectMessage(ui::Answer::Yes, "Opslaan");
    script->expectMessage(ui::Answer::OK, "Totaal debet NIET gelijk aan totaal credit");
    EXPECT_FALSE(f.unload());
    EXPECT_FALSE(f.TxtVerschil->text().isEmpty());
    EXPECT_DOUBLE_EQ(cell(0, misc::f::Debet).toDouble(), 90.0);

    // Typing over the date blocks the delete; a refresh asks first.
    f.TxtDatum->setText("16-03-2024");
    QMetaObject::invokeMethod(f.TxtDatum, "textEdited", Q_ARG(QString, "16-03-2024"));
    script->expectMessage(ui::Answer::No, "Opslaan");
    f.MnuRefresh_Click();
    EXPECT_EQ(f.TxtDatum->text(), "15-03-2024");
    // The question names the entry, its journal and its lines, and "Nee" is the default.
    const QString question = QStringLiteral("Verrichting 1 van 15-03-2024 (dagboek %1) wordt verwijderd, met 2 lijnen.\r\n"
                                            "Doorgaan (Uitvoeren)")
                                 .arg(c.scalar(QStringLiteral("SELECT Code FROM Dagboeken WHERE DagboekenID = ?"), {Books::dd}).toString());
    script->expectMessage(ui::Answer::No, "Doorgaan (Uitvoeren)");
    const qsizetype asked = script->messages().size();
    f.CmdVerwijderen_Click();
    ASSERT_EQ(script->messages().size(), asked + 1);
    const ui::MsgBoxRequest& q = script->messages().last();
    EXPECT_EQ(q.text, question);
    EXPECT_EQ(q.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(q.defaultButton, ui::DefaultButton::Second);
    EXPECT_EQ(count("DiversDagboekMaster"), 1);
    script->expectMessage(ui::Answer::Yes, question);
    f.CmdVerwijderen_Click();
    EXPECT_EQ(count("DiversDagboekMaster"), 0);
    EXPECT_EQ(count("DiversDagboekDetail"), 0);
    // The journal's last entry gone: a new one is begun.
    EXPECT_TRUE(f.mblnNieuw());
    EXPECT_EQ(f.TxtVolgnr->text(), "1");
    EXPECT_TRUE(f.unload());
}

// A cost centre typed into a line and deleted on another workstation before the save: the save
// says so, stores nothing and the window keeps every line as typed.
TEST_F(Window, ACostCentreDeletedMeanwhileRefusesTheSaveAndKeepsTheLines)
{
    ui::ScriptedScope script;
    FrmDiversDagboek& f = open();
    typeBalancedLines();
    edit(1, CKostenplaats, "ABC");
    ASSERT_EQ(cell(1, misc::f::KostenplaatsenID).toLong(), books->kp);
    const qint64 entries = count("DiversDagboekMaster"), lines = count("DiversDagboekDetail");
    c.execute(QStringLiteral("DELETE FROM Kostenplaatsen WHERE KostenplaatsenID = ?"), {books->kp});

    const QString refusal = QStringLiteral("De kostenplaats werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen.");
    script->expectMessage(ui::Answer::OK, refusal);
    EXPECT_FALSE(f.CmdOpslaan_Click());
    ASSERT_FALSE(script->messages().isEmpty());
    EXPECT_EQ(script->messages().last().text, refusal);
    EXPECT_EQ(script->messages().last().title, QStringLiteral("Opslaan"));
    EXPECT_EQ(script->messages().last().icon, ui::Icon::Critical);
    EXPECT_EQ(count("DiversDagboekMaster"), entries);
    EXPECT_EQ(count("DiversDagboekDetail"), lines);
    EXPECT_TRUE(f.mblnNieuw());
    EXPECT_EQ(cell(1, misc::f::KostenplaatsenID).toLong(), books->kp);
    EXPECT_DOUBLE_EQ(cell(0, misc::f::Debet).toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(cell(1, misc::f::Credit).toDouble(), 100.0);
    script->expectMessage(ui::Answer::No, "Opslaan");
    EXPECT_TRUE(f.unload());
}

// A new entry may use a blocked month of the year, an existing entry may not; a date outside the
// year or no date at all keeps the focus; a second "Nieuw" proposes nothing; in a closed year no
// entry is begun until the list is read again.
TEST_F(Window, NewEntryAndItsBookingMonth)
{
    ui::ScriptedScope script;
    const QString january = QString::number(books->months[0].BoekmaandenID);
    const QString march = QString::number(books->months[2].BoekmaandenID);
    struct Case {
        const char* typed;
        bool existing;
        bool accepted;
        const char* id;        // "jan", "mar" or ""
        const char* message;   // nullptr: none
        const char* title;
    };
    const Case cases[] = {
        {"20-01-2024", false, true, "jan", nullptr, ""},
        {"20-01-2024", true, false, "jan", "Deze boekingsmaand is reeds afgesloten", "ActieveBoekmaand"},
        {"05-03-2024", true, true, "mar", nullptr, ""},
        {"15-12-2023", false, false, "", "Deze boekingsmaand behoort niet tot het huidige boekjaar", "ActiveBoekmaand"},
        {"15-12-2023", true, false, "", "Deze boekingsmaand behoort niet tot het huidige boekjaar", "ActiveBoekmaand"},
        {"31-02-2024", false, false, "", nullptr, ""},
        {"", false, false, "", nullptr, ""},
    };
    FrmDiversDagboek& f = open();
    // An empty journal begins a new entry at once.
    ASSERT_TRUE(f.mblnNieuw());
    EXPECT_FALSE(f.MnuZoeken->isEnabled());
    EXPECT_EQ(f.TxtVolgnr->text(), "1");
    f.TxtVolgnr->setText("4");
    f.CmdNieuw_Click();
    EXPECT_EQ(f.TxtVolgnr->text(), "4");
    EXPECT_EQ(f.TxtDatum->text(), "15-03-2024");
    typeBalancedLines();
    ASSERT_TRUE(f.CmdOpslaan_Click());
    ASSERT_FALSE(f.mblnNieuw());
    EXPECT_EQ(f.TxtVolgnr->text(), "4");
    for (const bool existing : {false, true}) {
        if (!existing)
            f.CmdNieuw_Click();
        ASSERT_EQ(f.mblnNieuw(), !existing);
        for (const Case& k : cases) {
            if (k.existing != existing)
                continue;
            SCOPED_TRACE(std::string(k.typed) + (existing ? " existing" : " new"));
            const qsizetype shown = script->messages().size();
            if (k.message)
                script->expectMessage(ui::Answer::OK, QString::fromLatin1(k.message));
            f.TxtDatum->setText(QString::fromLatin1(k.typed));
            EXPECT_EQ(f.TxtDatum_Validate(), k.accepted);
            const QString id = QLatin1String(k.id) == QLatin1String("jan") ? january
                : QLatin1String(k.id) == QLatin1String("mar")              ? march
                                                                           : QString();
            EXPECT_EQ(f.LblBoekmaandenID->text(), id);
            ASSERT_EQ(script->messages().size(), shown + (k.message ? 1 : 0));
            if (k.message) {
                EXPECT_EQ(script->messages().last().title, QString::fromLatin1(k.title));
                EXPECT_EQ(script->messages().last().icon, ui::Icon::Critical);
            }
        }
        if (!existing) {
            EXPECT_EQ(f.TxtVolgnr->text(), "5");
            f.MnuRefresh_Click();       // nothing typed: dropped without a question
        }
    }

    // A closed year: "Nieuw" is refused once, adds no row, and is refused again after a reload.
    f.MnuRefresh_Click();
    core::g.gblnBoekjaarAfgesloten = true;
    for (int reload = 0; reload < 2; ++reload) {
        const qsizetype shown = script->messages().size();
        script->expectMessage(ui::Answer::OK, "Het huidig boekjaar is reeds afgesloten");
        f.CmdNieuw_Click();
        f.CmdNieuw_Click();
        ASSERT_EQ(script->messages().size(), shown + 1);
        EXPECT_EQ(script->messages().last().title, QStringLiteral("Nieuw"));
        EXPECT_TRUE(f.mblnNieuw());
        EXPECT_EQ(f.mrsMaster().recordCount(), 1);
        EXPECT_EQ(f.TxtVolgnr->text(), "4");
        f.MnuRefresh_Click();
        EXPECT_FALSE(f.mblnNieuw());
    }
    EXPECT_EQ(count("DiversDagboekMaster"), 1);
    EXPECT_TRUE(f.unload());
}

// The party panel: a number looked up, an unknown number clears the panel, the open items
// become lines and an advance balances the entry.
TEST_F(Window, PartyPanelAndOpenItems)
{
    ui::ScriptedScope script;
    FrmDiversDagboek& f = open();
    EXPECT_FALSE(f.TxtNr->isEnabled());
    f.CmdOproepenRekening_Click();                  // no party kind yet: nothing
    misc::OpenItemsRequest asked;
    misc::openItemsDialog() = [&](const misc::OpenItemsRequest& r) {
        asked = r;
        misc::OpenItemsResult res;
        res.kies = true;
        res.wachtrekening = true;
        res.rows = {{"F", "501", QDate(2024, 2, 10), 121.0, 21.0, db::Value(), 100.0, db::Value(books->factuur), ""}};
        res.ticked = {1};
        return res;
    };
    f.MnuOpenstaandeKlantenRekening_Click();
    EXPECT_EQ(f.LblInfo4->text(), "Klant:");
    EXPECT_TRUE(f.TxtNr->isEnabled());
    edit(0, CNr, "499900");
    edit(0, CDebet, "150");
    f.TxtNr->setText("0901");
    EXPECT_TRUE(f.TxtNr_Validate());
    EXPECT_EQ(f.TxtNr->text(), "901");
    EXPECT_EQ(f.TxtWoonplaats->text(), "9000  Gent");
    EXPECT_TRUE(asked.klant);
    EXPECT_EQ(asked.partyID, books->klantA);
    // The empty line the grid had opened is gone; the invoice line and the advance follow.
    // The after-update step opens the next empty line.
    ASSERT_EQ(f.mrsDetail().recordCount(), 4);
    EXPECT_TRUE(misc::emptyOrNull(cell(3, misc::f::ID)));
    EXPECT_DOUBLE_EQ(cell(1, misc::f::Credit).toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(cell(2, misc::f::Credit).toDouble(), 50.0);
    EXPECT_EQ(cell(2, misc::f::Naam).toString(), "Klant A");

    script->expectMessage(ui::Answer::OK, "Refnr: niet gedefinieerd");
    f.TxtNr->setText("555");
    EXPECT_FALSE(f.TxtNr_Validate());
    EXPECT_TRUE(f.LblID->text().isEmpty());
    EXPECT_TRUE(f.TxtNaam->text().isEmpty());

    ASSERT_TRUE(f.CmdOpslaan_Click());
    EXPECT_FALSE(c.scalar(QStringLiteral("SELECT Openstaand FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {books->factuur}).toBool());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster WHERE DagboekenID = ?"), {books->ids.dagboekenID_DWRK}).toLong(), 1);
    EXPECT_DOUBLE_EQ(num(c, QStringLiteral("SELECT Saldo FROM Klanten WHERE KlantenID = ?"), {books->klantA}), 350.0);
}

// Picker mode lists every year and returns the choice; the copy takes the chosen entry's lines.
TEST_F(Window, PickerModeAndCopy)
{
    ui::ScriptedScope script;
    misc::Entry e = books->entry({{'R', books->kosten, 0, 12, 0, "610900", books->kp, "huur"}, {'R', books->diversen, 0, 0, 12, "499900"}});
    const qint32 id = books->saved(e, c);
    c.execute(QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) VALUES (3, ?, ?, 9)"),
              {books->maand23, db::Value(QDate(2023, 12, 5))});
    {
        FrmDiversDagboek picker;
        picker.mblnOproepen_vorige_facturen = true;
        picker.gs_DagboekenID(Books::dd);
        picker.activate();
        EXPECT_EQ(picker.mrsMaster().recordCount(), 2);
        EXPECT_TRUE(picker.CmdKies->isVisibleTo(&picker));
        EXPECT_FALSE(picker.CmdNieuw->isEnabled());
        picker.CmdKies_Click();
        EXPECT_EQ(picker.mlngDiversDagboekMasterID, id);
    }
    {
        // An empty list: the error box, and nothing chosen.
        FrmDiversDagboek picker;
        picker.mblnOproepen_vorige_facturen = true;
        picker.gs_DagboekenID(qint32(books->dd2));
        picker.activate();
        EXPECT_FALSE(picker.mblnNieuw());
        script->expectMessage(ui::Answer::OK, "Er is geen verrichting gekozen");
        picker.CmdKies_Click();
        EXPECT_EQ(picker.mlngDiversDagboekMasterID, 0);
    }
    FrmDiversDagboek& f = open();
    ASSERT_FALSE(f.mblnNieuw());
    f.CmdNieuw_Click();
    edit(0, CNr, "700900");
    ui::ScopedPick<misc::VorigeVerrichtingPick, qint32> pick([&](const misc::VorigeVerrichtingPick& r) -> std::optional<qint32> {
        EXPECT_EQ(r.dagboekenID, Books::dd);
        return id;
    });
    script->expectMessage(ui::Answer::No, "Bedragen overnemen ?");
    f.MnuOproepen_vorige_verrichtingen_Click();
    ASSERT_EQ(f.mrsDetail().recordCount(), 2);
    EXPECT_EQ(cell(0, misc::f::Info).toString(), "huur");
    EXPECT_TRUE(cell(0, misc::f::Debet).isNull());
    EXPECT_EQ(f.TxtVolgnr->text(), "2");
    ASSERT_TRUE(f.CmdOpslaan_Click());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM DiversDagboekDetail WHERE Bedrag = 0 AND Debet_Credit = 'C'")).toLong(), 2);
}

// The opening entry from handed-over balances; a second one in the year is refused.
TEST_F(Window, OpeningEntry)
{
    ui::ScriptedScope script;
    FrmDiversDagboek& f = open();
    EXPECT_TRUE(f.MnuCreatieBeginbalans->isEnabled());
    edit(0, CNr, "499900");
    script->expectMessage(ui::Answer::OK, "Sla eerst deze boeking op");
    f.MnuCreatieBeginbalans_Click([] { return QVector<misc::BeginBalansRij>{}; });
    script->expectMessage(ui::Answer::No, "Opslaan");
    f.MnuRefresh_Click();
    form.reset();
    FrmDiversDagboek& g = open();
    script->expectMessage(ui::Answer::OK, "Vergeet winst/verlies niet in te geven en nadien op te slaan");
    g.MnuCreatieBeginbalans_Click([&] {
        return QVector<misc::BeginBalansRij>{{qint64(books->diversen), "499900", "Diversen", 1250.40},
                                             {qint64(books->omzet), "700900", "Omzet", -1250.40}, {qint64(books->kas), "570900", "Kas", 0.0}};
    });
    EXPECT_EQ(g.TxtVolgnr->text(), "0");
    EXPECT_EQ(g.TxtDatum->text(), "01-01-2024");
    ASSERT_EQ(g.mrsDetail().recordCount(), 2);
    EXPECT_EQ(cell(0, misc::f::Info).toString(), "Beginbalans 2024");
    ASSERT_TRUE(g.CmdOpslaan_Click());
    EXPECT_TRUE(misc::OpeningEntryExists(c, 2024));
    FrmDiversDagboek other;
    other.gs_DagboekenID(qint32(books->dd2));
    other.activate();
    script->expectMessage(ui::Answer::OK, "Er bestaat al een beginbalans");
    other.MnuCreatieBeginbalans_Click([] { return QVector<misc::BeginBalansRij>{}; });
    EXPECT_EQ(other.TxtVolgnr->text(), "0");
    EXPECT_EQ(other.mrsDetail().recordCount(), 0);
}

// The chooser of journals, the journal choice of the window and the menu command.
TEST_F(Window, JournalChoiceAndCommand)
{
    ui::ScriptedScope script;
    misc::FrmDiversDagboekKeuze k;
    k.activate();
    ASSERT_EQ(k.grdDagboeken->model()->rowCount(), 2);
    EXPECT_EQ(k.grdDagboeken->model()->index(1, 0).data().toString(), "DD2");
    k.grdDagboeken->setCurrentIndex(k.grdDagboeken->model()->index(1, 0));
    k.CmdKies_Click();
    EXPECT_EQ(k.GetDagboekenID(), books->dd2);
    EXPECT_EQ(k.GetCode(), "DD2");

    FrmDiversDagboek& f = open();
    script->expectModal([](QWidget*) { return 0; });     // closed without a choice
    f.MnuKeuzeDiversDagboek_Click();
    EXPECT_EQ(f.dagboekenID(), Books::dd);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Divers dagboek :  Testdossier"));
    form.reset();

    ui::CommandTable t;
    misc::registerCommands(t);
    ASSERT_TRUE(bool(t.find("MnuDiversDagboekFormulier")));
    QWidget main;
    const int before = QApplication::topLevelWidgets().size();
    t.find("MnuDiversDagboekFormulier")(main);
    FrmDiversDagboek* opened = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<FrmDiversDagboek*>(w))
            opened = d;
    ASSERT_NE(opened, nullptr);
    EXPECT_GT(QApplication::topLevelWidgets().size(), before);
    EXPECT_EQ(opened->dagboekenID(), Books::dd);
    if (const char* path = std::getenv("VELORA_SCREENSHOT")) {
        opened->resize(1240, 720);
        opened->MnuOpenstaandeKlantenRekening_Click();
        opened->grab().save(QString::fromLocal8Bit(path));
    }
    opened->close();
}

} // namespace
