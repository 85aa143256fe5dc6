#include "core/DossierDatabase.h"
#include "core/UserSettings.h"
#include "core/Version.h"
#include "platform/db/Presence.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Form.h"
#include "shell/Commands.h"
#include "shell/FrmMain.h"
#include "shell/MaintenanceWindows.h"
#include "shell/MenuTree.h"
#include "dossiers/FrmDossierSelectie.h"
#include "dossiers/FrmDossiers.h"
#include "shell/tests/ShellFixture.h"
#include "tests/support/AccessKeys.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QCloseEvent>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QScreen>
#include <QTimer>
#include <QWindow>

using namespace shelltest;

namespace {

const QString kNoYear = QStringLiteral("Definieer een boekjaar via menu 'Boekjaren - Definitie boekjaren'");

class MainWindow : public ProgramStart {
protected:
    QString caption(int year) const
    {
        return QStringLiteral(" Velora  module boekhouding Nieuw dossier  (") + data.path()
            + QStringLiteral(")             Boekjaar: ") + QString::number(year);
    }
    // Starts the program: its first activation, the no-year message answered.
    void start(shell::FrmMain& w, bool expectNoYear = true)
    {
        ui::ScriptedScope s;
        if (expectNoYear)
            s->expectMessage(ui::Answer::OK, kNoYear);
        w.activate();
    }
    // Starts the program on a dossier with this year, shown and active, so that no activation asks anything.
    bool startShownInAYear(shell::FrmMain& w)
    {
        {
            db::Connection c = prepareDossier();
            // Tests that start the program more than once keep the year of the first start.
            const int year = QDate::currentDate().year();
            if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Boekjaren WHERE Boekjaar = ?"), {year}).toLong() == 0)
                addYear(c, year);
        }
        start(w, false);
        w.show();
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    }
};


TEST_F(MainWindow, FirstActivationRunsTheStartUpInOrderOnAnEmptyDataFolder)
{
    shell::FrmMain w;
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, kNoYear);
        w.activate();
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->messages()[0].title, QStringLiteral("Huidig boekjaar"));
        EXPECT_EQ(s->messages()[0].icon, ui::Icon::Information);
    }
    EXPECT_EQ(w.startupLog(),
              (QStringList{"SetRegionalFormats", "ReadSettings", "Randomize", "MakeDatabase", "ConnectionPool",
                           "SetHuidigBoekjaar", "GlobalsKasmeer", "gCurrentMunt", "gDossier", "gPaswoordA", "WachtendeNummers"}));
    EXPECT_TRUE(QFileInfo::exists(dossierFile()));
    EXPECT_TRUE(core::ConnectionPoolIsOpen());
    EXPECT_EQ(QDir::cleanPath(core::g.gstrPath), QDir::cleanPath(data.path()));
    EXPECT_EQ(w.windowTitle(), caption(0));
    EXPECT_NE(core::g.glngGebruikersID, 0);
    EXPECT_EQ(w.Label5->text(), QStringLiteral("  %1.").arg(core::kVersionMajor));
    EXPECT_EQ(w.Label7->text(), QStringLiteral("  %1").arg(core::kVersionRevision));
    EXPECT_EQ(core::g.glngVersienummer, core::ProgramVersionNumber());
    EXPECT_TRUE(w.mblnDossierGeopend);

    // Every later activation refreshes and warns again, without rereading anything.
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, kNoYear);
        w.activate();
    }
    EXPECT_EQ(w.startupLog().size(), 11);
    EXPECT_EQ(w.activationCount(), 2);
}

TEST_F(MainWindow, OnlyTheArgumentOneShowsTheYearClosing)
{
    const QVector<QPair<QString, bool>> cases = {
        {QStringLiteral("1"), true}, {QString(), false}, {QStringLiteral("2"), false}, {QStringLiteral(" 1"), false}};
    for (const auto& [argument, visible] : cases) {
        shell::FrmMain w;
        w.setCommandLine(argument);
        start(w);
        EXPECT_EQ(w.action(QStringLiteral("MnuBoekjarenAfsluiten"))->isVisible(), visible) << argument.toStdString();
        EXPECT_EQ(w.action(QStringLiteral("MnuBoekjarenAfsluiten"))->text(), QStringLiteral("&Afsluiten boekjaar"));
        core::ConnectionPool(true);
    }
}

TEST_F(MainWindow, TheCurrentYearStandsInTheCaptionWithoutAWarning)
{
    {
        db::Connection c = prepareDossier();
        addYear(c, QDate::currentDate().year());
    }
    shell::FrmMain w;
    start(w, false);
    EXPECT_EQ(w.windowTitle(), caption(QDate::currentDate().year()));
}

TEST_F(MainWindow, ARefusedPasswordAEndsTheProgram)
{
    struct Case {
        QVector<std::optional<QString>> typed;
        bool ends;
    };
    const QVector<Case> cases = {{{std::nullopt}, true},
                                 {{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}, true},
                                 {{QStringLiteral("x"), QStringLiteral("geheim")}, false}};
    QString dossier;
    {
        db::Connection c = prepareDossier();
        setPassword(c, QStringLiteral("PaswoordA"), QStringLiteral("geheim"));
        dossier = c.connectionString();
    }
    for (const Case& k : cases) {
        dossiers::WisMissers(dossier, {QStringLiteral("PaswoordA")});   // no wait from the case before
        shell::FrmMain w;
        {
            ui::ScriptedScope s;
            for (int i = 0; i < k.typed.size(); ++i) {
                s->expectModal(answer(k.typed[i]));
                if (k.typed[i] && *k.typed[i] != QLatin1String("geheim") && i < 2)
                    s->expectMessage(ui::Answer::OK, QStringLiteral("Foutief paswoord; Er volgt nu een %1e poging.").arg(i + 2));
            }
            if (!k.ends)
                s->expectMessage(ui::Answer::OK, kNoYear);
            w.activate();
        }
        EXPECT_EQ(w.programEnded(), k.ends);
        // A refusal leaves the caption as the bare title.
        EXPECT_EQ(w.windowTitle() == shell::FrmMain::kProgramTitle, k.ends);
        core::ConnectionPool(true);
    }
}

// The start runs inside the first show: a start that ends the program leaves no window on the
// screen (before, Qt mapped a window it held hidden, black, and the program went on).
TEST_F(MainWindow, AStartEndedDuringTheFirstShowLeavesNoWindow)
{
    {
        db::Connection c = prepareDossier();
        setPassword(c, QStringLiteral("PaswoordA"), QStringLiteral("geheim"));
    }
    shell::FrmMain w;
    {
        ui::ScriptedScope s;
        s->expectModal(answer(std::nullopt));
        w.show();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(w.programEnded());
    EXPECT_FALSE(w.isVisible());
    ASSERT_NE(w.windowHandle(), nullptr);
    EXPECT_FALSE(w.windowHandle()->isVisible());
    core::ConnectionPool(true);
}

TEST_F(MainWindow, ADossierSwitchRerunsOnlyTheDossierSteps)
{
    shell::FrmMain w;
    start(w);
    {
        ui::ScriptedScope s(false);
        w.runCommand(QStringLiteral("MnuSelectieDossier"));
    }
    EXPECT_FALSE(w.mblnDossierGeopend);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("dossiers::FrmDossierSelectie"))
            top->close();
    start(w);
    EXPECT_TRUE(w.mblnDossierGeopend);
    EXPECT_EQ(w.startupLog().mid(11), (QStringList{"MakeDatabase", "ConnectionPool", "SetHuidigBoekjaar", "GlobalsKasmeer",
                                                   "gCurrentMunt", "WachtendeNummers"}));
    EXPECT_EQ(w.windowTitle(), caption(0));
}

// Numbers a workstation that died took for invoices it never saved are named at the next
// start, once the dossier's password has passed, and given back: the next "Nieuw" takes them
// first. Numbers a live workstation holds are not named; a start with none says nothing.
TEST_F(MainWindow, TheStartNamesTheNumbersOfInvoicesNeverSaved)
{
    const int year = QDate::currentDate().year();
    qint64 jaar = 0;
    {
        db::Connection c = prepareDossier();
        jaar = addYear(c, year);
        // Sales 4 and 15 to 24 taken by a workstation gone since, 25 held by this one; purchase 3
        // given back while 4 was held.
        c.execute(QStringLiteral("UPDATE Boekjaren SET Actueelnr_Verkoopfacturen = 26, Actueelnr_Inkoopfacturen = 5 WHERE BoekjarenID = ?"),
                  {jaar});
        c.execute(QStringLiteral("INSERT INTO VrijeNummers (BoekjarenID, Teller, Factuurnr) VALUES (?, 'Actueelnr_Inkoopfacturen', 3)"),
                  {jaar});
        const qint32 mine = db::OwnPresence(c.connectionString());
        qint32 gone = mine + 1;
        while (db::PresenceHeld(c, gone))
            ++gone;
        for (int nr : {4, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25})
            c.execute(QStringLiteral("INSERT INTO GehoudenNummers (BoekjarenID, Teller, Factuurnr, Houder) "
                                     "VALUES (?, 'Actueelnr_Verkoopfacturen', ?, ?)"),
                      {jaar, nr, nr == 25 ? mine : gone});
        setPassword(c, QStringLiteral("PaswoordA"), QStringLiteral("geheim"));
    }
    const QString text = QStringLiteral("Deze factuurnummers werden genomen maar niet bewaard; \"Nieuw\" geeft ze eerst opnieuw "
                                        "in een boekmaand waarin ze chronologisch passen:\nVerkoopfacturen %1: 4, 15 tot en met 24\n"
                                        "Inkoopfacturen %1: 3")
                             .arg(year);
    {
        shell::FrmMain w;
        ui::ScriptedScope s;
        s->expectModal(answer(QStringLiteral("geheim")));
        s->expectMessage(ui::Answer::OK, text);
        w.activate();
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->messages()[0].title, QStringLiteral("Factuurnummers"));
        EXPECT_EQ(s->messages()[0].icon, ui::Icon::Information);
        EXPECT_EQ(w.windowTitle(), caption(year));
        core::ConnectionPool(true);
    }
    db::Connection c(core::g.gstrConnection);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VrijeNummers WHERE Teller = 'Actueelnr_Verkoopfacturen'")).toLong(), 11);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Factuurnr FROM GehoudenNummers")).toLong(), 25);

    // Taken and saved, they are named no more.
    c.execute(QStringLiteral("DELETE FROM VrijeNummers"));
    shell::FrmMain again;
    ui::ScriptedScope s;
    s->expectModal(answer(QStringLiteral("geheim")));
    again.activate();
    EXPECT_TRUE(s->messages().isEmpty());
    core::ConnectionPool(true);
}

// A number held by a workstation nothing is known of any more (its side file and the copy
// under its mark gone) is named at the start with the question whether to give it back, Nee
// first: Nee keeps it held, Ja gives it back for the next "Nieuw".
TEST_F(MainWindow, TheStartAsksBeforeGivingBackANumberNothingIsKnownOf)
{
    const int year = QDate::currentDate().year();
    {
        db::Connection c = prepareDossier();
        const qint64 jaar = addYear(c, year);
        c.execute(QStringLiteral("UPDATE Boekjaren SET Actueelnr_Verkoopfacturen = 32 WHERE BoekjarenID = ?"), {jaar});
        const qint32 mine = db::OwnPresence(c.connectionString());
        for (int nr : {30, 31})
            c.execute(QStringLiteral("INSERT INTO GehoudenNummers (BoekjarenID, Teller, Factuurnr, Houder, Plek) "
                                     "VALUES (?, 'Actueelnr_Verkoopfacturen', ?, ?, 'a1b2c3d4')"),
                      {jaar, nr, mine + 7});
        setPassword(c, QStringLiteral("PaswoordA"), QStringLiteral("geheim"));
    }
    const QString named = QStringLiteral("\nVerkoopfacturen %1: 30, 31\n").arg(year);
    for (const ui::Answer a : {ui::Answer::No, ui::Answer::Yes}) {
        SCOPED_TRACE(a == ui::Answer::Yes ? "Ja" : "Nee");
        {
            shell::FrmMain w;
            ui::ScriptedScope s;
            s->expectModal(answer(QStringLiteral("geheim")));
            s->expectMessage(a, named);
            w.activate();
            ASSERT_EQ(s->messages().size(), 1);
            EXPECT_EQ(s->messages()[0].title, QStringLiteral("Factuurnummers"));
            EXPECT_EQ(s->messages()[0].buttons, ui::Buttons::YesNo);
            EXPECT_EQ(s->messages()[0].defaultButton, ui::DefaultButton::Second);
            EXPECT_TRUE(s->messages()[0].text.endsWith(QStringLiteral("Deze nummers teruggeven?")));
            core::ConnectionPool(true);
        }
        db::Connection c(core::g.gstrConnection);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM GehoudenNummers")).toLong(), a == ui::Answer::Yes ? 0 : 2);
        if (a == ui::Answer::Yes)
            EXPECT_EQ(c.scalar(QStringLiteral("SELECT Actueelnr_Verkoopfacturen FROM Boekjaren")).toLong(), 30)
                << "the last numbers taken put the counter back";
    }
}

TEST_F(MainWindow, LabelsAndLetterKeysPopUpTheirMenusThroughTheirGates)
{
    {
        db::Connection c = prepareDossier();
        setPassword(c, QStringLiteral("PaswoordB"), QStringLiteral("b"));
        setPassword(c, QStringLiteral("PaswoordC"), QStringLiteral("c"));
    }
    shell::FrmMain w;
    QStringList popped;
    QVector<QPoint> points;
    w.popupHandler = [&](QMenu* m, const QPoint& at) {
        popped << m->objectName();
        points << at;
    };
    start(w);

    struct Case {
        int key;                              // 0: a click on label `click`
        int click;
        std::optional<std::optional<QString>> prompt;   // no prompt, or the answer typed
        QString menu;                         // "" none
        int marked;                           // -1 none
    };
    const std::optional<std::optional<QString>> cancel{std::in_place, std::nullopt};
    const QVector<Case> cases = {
        {Qt::Key_K, 0, {}, QStringLiteral("MnuKlanten"), -1},
        {Qt::Key_L, 0, {}, QStringLiteral("MnuLeveranciers"), -1},
        {Qt::Key_V, 0, {}, QStringLiteral("MnuVerkoopboek"), -1},
        {Qt::Key_I, 0, {QStringLiteral("c")}, QStringLiteral("MnuInkoopboek"), 3},
        {Qt::Key_I, 0, {QStringLiteral("b")}, QStringLiteral("MnuInkoopboek"), 3},
        {Qt::Key_I, 0, cancel, QString(), 3},
        {Qt::Key_N, 0, {QStringLiteral("b")}, QStringLiteral("MnuFinancieelDagboek"), 4},
        {Qt::Key_D, 0, {QStringLiteral("b")}, QStringLiteral("MnuDiversDagboek"), 5},
        {Qt::Key_P, 0, {QStringLiteral("b")}, QStringLiteral("MnuRapporten"), 6},
        {Qt::Key_B, 0, cancel, QString(), 7},
        {0, 0, {}, QStringLiteral("MnuKlanten"), 0},
        {0, 7, {QStringLiteral("b")}, QStringLiteral("MnuBoekhouding"), 7},
        {Qt::Key_X, 0, {}, QString(), -1},
        {Qt::Key_5, 0, {}, QString(), -1},
        {Qt::Key_Return, 0, {}, QString(), -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key ? QString(QChar(k.key)).toStdString() : ("click " + std::to_string(k.click)));
        w.ResetLabels();
        popped.clear();
        ui::ScriptedScope s;
        if (k.prompt)
            s->expectModal(answer(*k.prompt));
        if (k.key)
            ui::sendKey(&w, k.key);
        else
            w.Label_Click(k.click);
        EXPECT_EQ(popped, k.menu.isEmpty() ? QStringList{} : QStringList{k.menu});
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(w.isMarked(i), i == k.marked) << i;
    }
    // Beside the panel, level with the label; a panel widened for its font pushes the menu on.
    EXPECT_EQ(points.last(), QPoint(2760 / 15, 4440 / 15));
    w.Frame2->resize(w.Frame2->width() + 40, w.Frame2->height());
    w.PopupMenu(0);
    EXPECT_EQ(points.last(), QPoint(2760 / 15 + 40, 240 / 15));
}

TEST_F(MainWindow, UngatedKeysLeaveTheMarkingAndGatesAskEveryTime)
{
    {
        db::Connection c = prepareDossier();
        setPassword(c, QStringLiteral("PaswoordB"), QStringLiteral("b"));
    }
    shell::FrmMain w;
    int pops = 0;
    w.popupHandler = [&](QMenu*, const QPoint&) { ++pops; };
    start(w);
    {
        ui::ScriptedScope s;              // purchase journal: B or C, C empty
        s->expectModal(answer(QStringLiteral("b")));
        w.Label_Click(3);
    }
    ui::sendKey(&w, Qt::Key_K);
    EXPECT_TRUE(w.isMarked(3));
    w.Frame2_Click();
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(w.isMarked(i));
    {
        ui::ScriptedScope s;
        s->expectModal(answer(QStringLiteral("b")));
        s->expectModal(answer(QStringLiteral("b")));
        w.Label_Click(7);
        w.Label_Click(7);
    }
    EXPECT_EQ(pops, 4);
    // Coming back to the main window clears the marking.
    start(w);
    EXPECT_FALSE(w.isMarked(7));
}

TEST_F(MainWindow, TheMenuTreeIsCompleteAndOnlyBuiltWindowsAreEnabled)
{
    shell::FrmMain w;
    QStringList barTexts;
    for (QAction* a : w.menuBar()->actions())
        barTexts << a->text();
    EXPECT_EQ(barTexts, (QStringList{"&Afsluiten", "&Hulpbestanden", "&Rekeningstelsel", "Ar&tikels", "Boek&Jaren", "In&stellingen",
                                     "Selectie d&ossier", "Databaseb&eheer", "Koppelingen &met externe software"}));
    for (const shell::MenuDef& m : shell::menuTree()) {
        if (m.command) {
            ASSERT_NE(w.action(m.name), nullptr) << m.name.toStdString();
        } else {
            ASSERT_NE(w.menu(m.name), nullptr) << m.name.toStdString();
        }
        for (const shell::MenuItemDef& it : m.items) {
            if (it.submenu) {
                ASSERT_NE(w.menu(it.name), nullptr) << it.name.toStdString();
                EXPECT_EQ(w.menu(it.name)->title(), it.caption);
            } else {
                ASSERT_NE(w.action(it.name), nullptr) << it.name.toStdString();
                if (it.caption != QLatin1String("-")) {
                    EXPECT_EQ(w.action(it.name)->text(), it.caption);
                }
            }
        }
    }
    // The labels' captions and the section menus' places.
    EXPECT_EQ(w.LblRapporten->property("caption").toString(), QStringLiteral("  Ra&pporten && Listings"));
    EXPECT_EQ(w.LblFinancieelDagboek->property("caption").toString(), QStringLiteral("  Fina&nciële dagboeken"));
    // shown with the access key underlined and the doubled mark as one
    EXPECT_EQ(w.LblRapporten->text(), QStringLiteral("&nbsp;&nbsp;Ra<u>p</u>porten&nbsp;&amp;&nbsp;Listings"));
    // Every wired command names an item of the tree; the others stay disabled.
    for (const QString& name : shell::wiredCommands()) {
        ASSERT_NE(w.action(name), nullptr) << name.toStdString();
        // A hidden item (the year closing) reads as disabled while hidden; the purchase history
        // waits for the dossier's setting (below).
        if (w.action(name)->isVisible() && name != QLatin1String("MnuInkoopboekHistoriek")) {
            EXPECT_TRUE(w.action(name)->isEnabled()) << name.toStdString();
        }
    }
    for (const char* off : {"MnuInkoopboekHistoriek"})
        EXPECT_FALSE(w.action(QLatin1String(off))->isEnabled()) << off;
    for (const char* on : {"MnuRekeningstelsel", "MnuGlobaleInstellingen", "MnuDatabaseVerwijderen", "PdMnuBoekjaren(1)",
                           "MnuBriefhoofding"})
        EXPECT_TRUE(w.action(QLatin1String(on))->isEnabled()) << on;
    EXPECT_FALSE(w.action(QStringLiteral("MnuBoekjarenAfsluiten"))->isVisible());
}

// Every command of the main window on a key of its own: each menu item has an access letter no
// other item of its menu has, the bar's letters and the section labels' letters are all
// different, and Alt with a label's letter pops up its menu as the bare letter does.
TEST_F(MainWindow, EveryMenuCommandHasALetterOfItsOwn)
{
    shell::FrmMain w;
    QStringList popped;
    w.popupHandler = [&](QMenu* m, const QPoint&) { popped << m->objectName(); };
    start(w);
    EXPECT_TRUE(testsupport::accessKeyFaults(&w).isEmpty()) << qPrintable(testsupport::accessKeyFaults(&w).join(QLatin1Char('\n')));
    QString letters;
    for (QAction* a : w.menuBar()->actions())
        letters += testsupport::accessLetter(a->text());
    for (QLabel* l : {w.LblKlanten, w.LblLeveranciers, w.LblVerkoopboek, w.LblInkoopboek, w.LblFinancieelDagboek,
                      w.LblDiversDagboek, w.LblRapporten, w.LblBoekhouding})
        letters += testsupport::accessLetter(l->property("caption").toString());
    for (QChar c : letters)
        EXPECT_EQ(letters.count(c), 1) << QString(c).toStdString() << " in " << letters.toStdString();
    const std::pair<Qt::Key, const char*> keys[] = {
        {Qt::Key_K, "MnuKlanten"}, {Qt::Key_L, "MnuLeveranciers"}, {Qt::Key_V, "MnuVerkoopboek"}};
    for (const auto& [key, menu] : keys) {
        popped.clear();
        QTest::keyClick(&w, key, Qt::AltModifier);
        EXPECT_EQ(popped, QStringList{QString::fromLatin1(menu)});
    }
}

// The commands that ask something or open a modal window (the SEPA steps, one at a time)
// before any window shows: left out where every wired window is opened in one go.
QStringList askingCommands()
{
    QStringList asking = {QStringLiteral("MnuAfsluiten"), QStringLiteral("MnuDatabasebeheerTestRelaties"),
                          QStringLiteral("MnuControlesAfrondingsfoutenCorrigeren"), QStringLiteral("MnuShellCommando"),
                          QStringLiteral("MnuDatabaseUpdate"), QStringLiteral("MnuDatabaseTabelImporterenEen"),
                          QStringLiteral("MnuIntervatCreatie"), QStringLiteral("MnuIntrastatCreatie")};
    for (int step = 1; step <= 6; ++step)
        asking << QStringLiteral("MnuLeveranciersSEPAoverschrijvingenStap%1").arg(step);
    return asking;
}

// Every window the menus open keeps its own letters apart (one Alt key, one command) and closes
// from the keyboard.
TEST_F(MainWindow, EveryWindowKeepsItsAccessLettersApart)
{
    {
        db::Connection c = prepareDossier();
        addYear(c, QDate::currentDate().year());
    }
    shell::FrmMain w;
    start(w, false);
    const QStringList asking = askingCommands();
    QStringList faults;
    for (const QString& name : shell::wiredCommands()) {
        if (asking.contains(name))
            continue;
        const QWidgetList before = QApplication::topLevelWidgets();
        ui::ScriptedScope s;
        w.runCommand(name);
        // A menu bar too wide for its window goes on in rows shown once the events are handled.
        QApplication::processEvents();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!before.contains(top) && top->inherits("ui::Form")) {
                for (const QString& f : testsupport::accessKeyFaults(top))
                    faults << top->metaObject()->className() + QStringLiteral(" ") + f;
                if (!testsupport::closesFromKeyboard(top))
                    faults << top->metaObject()->className() + QStringLiteral(" closes by no key");
            }
    }
    EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
    ui::ScriptedScope s;
    w.close();
}

// A rename of the dossier the program works in shows at once: in the main window's caption
// and in the header of the next printout, without a restart.
TEST_F(MainWindow, ARenamedDossierIsCalledByItsNewNameAtOnce)
{
    shell::FrmMain w;
    ASSERT_TRUE(startShownInAYear(w));
    const int year = QDate::currentDate().year();
    ASSERT_EQ(w.windowTitle(), caption(year));
    {
        ui::ScriptedScope s;
        s->expectModal([](QWidget* win) {
            auto* lijst = qobject_cast<dossiers::FrmDossiers*>(win);
            if (!lijst)
                return 0;
            lijst->activate();
            EXPECT_TRUE(lijst->selectDossierID(1));
            lijst->TxtDossiernaam->setFocus();
            lijst->TxtDossiernaam->selectAll();
            QTest::keyClicks(lijst->TxtDossiernaam, QStringLiteral("Bakkerij Peeters"));
            EXPECT_TRUE(lijst->CmdOpslaan_Click());
            lijst->close();
            return 0;
        });
        dossiers::FrmDossierSelectie sel;
        sel.activate();
        sel.MnuDossiersFormulier_Click();
        sel.close();
    }
    QString renamed = caption(year);
    renamed.replace(QStringLiteral("Nieuw dossier"), QStringLiteral("Bakkerij Peeters"));
    EXPECT_EQ(w.windowTitle(), renamed);

    shell::FrmCheckupFacturen printout;
    printout.mintKlantOfLeverancier = 0;
    printout.activate();
    const QString text = printout.CRViewer1->document().toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Bakkerij Peeters"))) << text.left(300).toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Nieuw dossier")));
    ui::ScriptedScope s;
    printout.close();
    w.close();
}

TEST_F(MainWindow, ThePurchaseHistoryOnceSwitchedOnStaysAvailableForTheRun)
{
    shell::FrmMain w;
    start(w);
    QAction* historiek = w.action(QStringLiteral("MnuInkoopboekHistoriek"));
    EXPECT_FALSE(historiek->isEnabled());
    core::g.gblnInkoopboekHistoriek = true;       // as the settings reload it
    EXPECT_FALSE(historiek->isEnabled());
    start(w);
    EXPECT_TRUE(historiek->isEnabled());
    core::g.gblnInkoopboekHistoriek = false;
    start(w);
    EXPECT_TRUE(historiek->isEnabled());
}

// A window with a pending entry: closing asks whether to keep it.
class Pending : public ui::Form {
protected:
    bool Form_Unload() override
    {
        return ui::msgBox(QStringLiteral("Wijzigingen opslaan ?"), ui::Buttons::YesNo) == ui::Answer::Yes;
    }
};


TEST_F(MainWindow, ShutdownUnloadsTheOtherWindowsFirstEachAskingItsOwnQuestion)
{
    shell::FrmMain w;
    start(w);
    Pending other;
    other.show();
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::No, QStringLiteral("Wijzigingen opslaan ?"));
        EXPECT_FALSE(w.close());
    }
    EXPECT_FALSE(w.programEnded());
    EXPECT_TRUE(other.isVisible());
    EXPECT_TRUE(core::ConnectionPoolIsOpen());
    // still on its dossier: the next activation opens nothing again
    EXPECT_TRUE(w.mblnDossierGeopend);
    const qsizetype steps = w.startupLog().size();
    start(w);
    EXPECT_EQ(w.startupLog().size(), steps);
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::Yes, QStringLiteral("Wijzigingen opslaan ?"));
        EXPECT_TRUE(w.close());
    }
    EXPECT_TRUE(w.programEnded());
    EXPECT_FALSE(other.isVisible());
    EXPECT_FALSE(core::ConnectionPoolIsOpen());
    EXPECT_FALSE(w.mblnDossierGeopend);
}

// The user ends the program by "&Afsluiten" (Alt+A or the menu) or by the close box: each asks
// first, Nee keeps everything open, and after Ja the other windows still ask their own questions.
TEST_F(MainWindow, EndingTheProgramAsksFirst)
{
    const QString ask = QStringLiteral("Het programma afsluiten ?");
    struct Way {
        const char* name;
        std::function<void(shell::FrmMain&)> end;
    };
    const Way ways[] = {
        {"Alt+A", [](shell::FrmMain& w) { QTest::keyClick(&w, Qt::Key_A, Qt::AltModifier); }},
        {"the menu", [](shell::FrmMain& w) { w.action(QStringLiteral("MnuAfsluiten"))->trigger(); }},
        // The window system's close, spontaneous as the program's own closes are not; an
        // accepted close hides the window, as Qt does then.
        {"the close box", [](shell::FrmMain& w) {
             QCloseEvent e;
             QSpontaneKeyEvent::setSpontaneous(&e);
             static_cast<QObject&>(w).event(&e);
             if (e.isAccepted())
                 w.hide();
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        shell::FrmMain w;
        ASSERT_TRUE(startShownInAYear(w));
        Pending other;
        other.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        {
            ui::ScriptedScope s;
            s->expectMessage(ui::Answer::No, ask);
            way.end(w);
            ASSERT_EQ(s->messages().size(), 1);
            EXPECT_EQ(s->messages()[0].title, QStringLiteral("Afsluiten"));
            EXPECT_EQ(s->messages()[0].icon, ui::Icon::Question);
            EXPECT_EQ(s->messages()[0].buttons, ui::Buttons::YesNo);
        }
        EXPECT_FALSE(w.programEnded());
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(other.isVisible());
        // Ja, and the other window's own question answered as given.
        auto endAnswering = [&](ui::Answer saveOther) {
            ui::ScriptedScope s;
            s->expectMessage(ui::Answer::Yes, ask);
            s->expectMessage(saveOther, QStringLiteral("Wijzigingen opslaan ?"));
            way.end(w);
        };
        endAnswering(ui::Answer::No);
        EXPECT_FALSE(w.programEnded());
        EXPECT_TRUE(other.isVisible());
        endAnswering(ui::Answer::Yes);
        EXPECT_TRUE(w.programEnded());
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(other.isVisible());
    }
}

// VELORA_SCREENSHOT=<folder>: the question Alt+A asks, over the main window, as the user sees it;
// Escape answers it Nee.
TEST_F(MainWindow, ScreenshotOfTheEndQuestion)
{
    const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT");
    if (folder.isEmpty())
        GTEST_SKIP() << "VELORA_SCREENSHOT not set";
    shell::FrmMain w;
    ASSERT_TRUE(startShownInAYear(w));
    QString shown;
    QTimer::singleShot(500, [&] {
        QWidget* box = QApplication::activeModalWidget();
        const QSize size = w.screen()->size();
        w.screen()->grabWindow(0).save(QStringLiteral("%1/afsluiten_%2x%3.png").arg(folder).arg(size.width()).arg(size.height()));
        if (box) {
            shown = box->windowTitle();
            QTest::keyClick(box, Qt::Key_Escape);
        }
    });
    QTest::keyClick(&w, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(shown, QStringLiteral("Afsluiten"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.programEnded());
}

TEST_F(MainWindow, EveryWiredWindowOpensBesideTheMainWindowAndClosesAtShutdown)
{
    {
        db::Connection c = prepareDossier();
        addYear(c, QDate::currentDate().year());
    }
    shell::FrmMain w;
    start(w, false);
    const QStringList asking = askingCommands();
    int opened = 0;
    for (const QString& name : shell::wiredCommands()) {
        if (asking.contains(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        const int before = QApplication::topLevelWidgets().size();
        ui::ScriptedScope s;
        w.runCommand(name);
        EXPECT_GT(QApplication::topLevelWidgets().size(), before);
        ++opened;
    }
    EXPECT_GE(opened, 20);
    // A second click gives a second window.
    const int before = QApplication::topLevelWidgets().size();
    w.runCommand(QStringLiteral("MnuRekeningstelsel"));
    w.runCommand(QStringLiteral("MnuRekeningstelsel"));
    EXPECT_GE(QApplication::topLevelWidgets().size(), before + 2);
    {
        // Nothing was typed in any of them: none asks to save.
        ui::ScriptedScope s;
        EXPECT_TRUE(w.close());
        EXPECT_TRUE(s->messages().isEmpty());
    }
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != &w && top->inherits("ui::Form")) {
            EXPECT_FALSE(top->isVisible()) << top->metaObject()->className();
        }
}

} // namespace
