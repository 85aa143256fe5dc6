// Every grid of every window the menus open is left by the keyboard: on every tab of the
// window, Tab from a grid's last cell and Shift+Tab from its first give the focus to another
// control of the window, an empty grid is left both ways, and none keeps the keys going round
// its cells (a grid that is the only control of its window aside). Return on a grid where no
// cell editor is open presses the window's OK. The dossier holds rows in the grids where lines
// are typed (a customer's delivery addresses, contacts and net prices, an article's prices by
// quantity, a bank statement's lines, ...), so their ends are real cells.
#include "shell/Commands.h"
#include "shell/FrmMain.h"
#include "shell/tests/ShellFixture.h"
#include "tests/support/TabPath.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <iostream>

using namespace shelltest;

namespace {

// Rows in the grids where lines are typed.
class GridTabWalk : public MenuDossier {
protected:
    void SetUp() override
    {
        MenuDossier::SetUp();
        db::Connection c(QStringLiteral("PROVIDER=SQLite; Data Source=") + dossierFile() + QStringLiteral(";"));
        const qint64 klant = addKlant(c, 11, QStringLiteral("Aerts"));
        addKlant(c, 12, QStringLiteral("Baert"));
        for (const char* naam : {"Depot Gent", "Depot Brugge"})
            c.execute(QStringLiteral("INSERT INTO KlantenLeveringsadressen (KlantenID, Naam, Adres) VALUES (?, ?, 'Kaai 1')"),
                      {klant, QString::fromLatin1(naam)});
        for (const char* naam : {"Els Aerts", "Jan Aerts"})
            c.execute(QStringLiteral("INSERT INTO KlantenContacts (KlantenID, Naam3, Telefoonnr3) VALUES (?, ?, '09 111 22 33')"),
                      {klant, QString::fromLatin1(naam)});
        const qint64 groep = c.insertReturningKey(
            QStringLiteral("INSERT INTO KortingsGroepen (Code, Omschrijving) VALUES ('GROOT', 'Groothandel')"));
        const qint64 quantum = c.insertReturningKey(QStringLiteral("INSERT INTO Quantumkortingen (Code, Omschrijving) VALUES ('Q1', 'Per doos')"));
        QList<qint64> stappen;
        for (int aantal : {10, 50})
            stappen << c.insertReturningKey(
                QStringLiteral("INSERT INTO QuantumkortingenTabel (QuantumkortingenID, Aantal, Korting) VALUES (?, ?, 5)"), {quantum, aantal});
        const qint64 artikelgroep = c.insertReturningKey(QStringLiteral(
            "INSERT INTO ArtikelsGroepen (Groep, Omschrijving, QuantumkortingenID) VALUES ('IJZER', 'IJzerwaren', ?)"), {quantum});
        const qint64 artikel = c.insertReturningKey(
            QStringLiteral("INSERT INTO Artikels (Artikelcode, StrippedArtikelcode, Verkoopprijs, QuantumkortingenID, ArtikelsGroepenID) "
                           "VALUES ('BOUT', 'BOUT', 2.54, ?, ?)"),
            {quantum, artikelgroep});
        c.execute(QStringLiteral("INSERT INTO ArtikelsOmschrijvingen (ArtikelsID, TalenID, Omschrijving, StrippedOmschrijving) "
                                 "VALUES (?, 1, 'Bout M8', 'BOUTM8')"),
                  {artikel});
        for (qint64 stap : stappen)
            c.execute(QStringLiteral("INSERT INTO ArtikelsGroepenQuantumKortingen (ArtikelsGroepenID, KortingsgroepenID, "
                                     "QuantumkortingenTabelID, Korting) VALUES (?, ?, ?, 7.5)"),
                      {artikelgroep, groep, stap});
        for (qint64 stap : stappen)
            c.execute(QStringLiteral("INSERT INTO ArtikelsQuantumPrijzen (ArtikelsID, KortingsgroepenID, QuantumkortingenTabelID, "
                                     "Verkoopprijs) VALUES (?, ?, ?, 2.4)"),
                      {artikel, groep, stap});
        // prices by quantity per discount group
        c.execute(QStringLiteral("UPDATE ParametersOrders_en_Facturatie SET Quantumkortingen = 1"));
        c.execute(QStringLiteral("INSERT INTO KlantenArtikels (KlantenID, ArtikelsID, Verkoopprijs, LijnOK) VALUES (?, ?, 1.2, 1)"),
                  {klant, artikel});
        // a bank statement with one operation of two lines
        const QDate dag(QDate::currentDate().year(), 3, 10);
        const qint64 uittreksel = addStatement(c, addBankJournal(c), 1, dag, 150);
        const qint64 verrichting = addOperation(c, uittreksel, 150);
        addLine(c, verrichting, 100, 0, 0, dag);
        addLine(c, verrichting, 50, 0, 0, dag);
    }
};

int firstColumnInView(const QAbstractItemView* v, bool last)
{
    const int n = v->model()->columnCount();
    const auto* t = qobject_cast<const QTableView*>(v);
    for (int i = 0; i < n; ++i) {
        const int c = last ? n - 1 - i : i;
        if (!t || !t->isColumnHidden(c))
            return c;
    }
    return -1;
}

QString walkName(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

bool editableGrid(const QAbstractItemView* v)
{
    return v->editTriggers() != QAbstractItemView::NoEditTriggers;
}

// The window's one OK, shown and enabled; nullptr when it has none or several.
QAbstractButton* soleOkOf(QWidget* window)
{
    QAbstractButton* ok = nullptr;
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (b->window() != window || !b->isVisible() || b->text().remove(QLatin1Char('&')).trimmed() != QLatin1String("OK"))
            continue;
        if (ok)
            return nullptr;
        ok = b;
    }
    return ok && ok->isEnabled() ? ok : nullptr;
}

// Return on the grid's first cell with the focus in the grid itself: whether it pressed `ok`.
// The press is seen and its command kept from running.
bool returnPresses(QAbstractItemView* v, QAbstractButton* ok)
{
    v->setFocus(Qt::OtherFocusReason);
    v->setCurrentIndex(v->model()->index(0, firstColumnInView(v, false)));
    QCoreApplication::processEvents();
    if (QApplication::focusWidget() != v)   // an editor opened on the cell takes Return itself
        return true;
    bool pressed = false;
    const auto seen = QObject::connect(ok, &QAbstractButton::pressed, ok, [&] {
        pressed = true;
        ok->blockSignals(true);
    });
    QTest::keyClick(v, Qt::Key_Return);
    QCoreApplication::processEvents();
    ok->blockSignals(false);
    QObject::disconnect(seen);
    return pressed;
}

// A box the control the focus reaches asks ("Totaal bedrag moet eerst ingevuld worden" on
// entering a journal's lines without a total) is the window's rule, no fault of the grid: it
// is answered as Escape would and noted.
class BoxesNoted {
public:
    BoxesNoted() : was_(ui::ScriptedResponder::failureHandler())
    {
        ui::ScriptedResponder::setFailureHandler([this](const QString& m) { noted << m; });
    }
    ~BoxesNoted() { ui::ScriptedResponder::setFailureHandler(was_); }
    QStringList noted;

private:
    ui::ScriptedResponder::FailureHandler was_;
};

struct GridWalk {
    QStringList faults;
    QSet<QString> editedWithRows;   // "<window> <grid>" of editable grids whose ends were real cells
    QSet<QString> editedEmpty;
    int grids = 0;
    int returns = 0;
};

// The grids shown as the window stands: what keeps the focus in one, or Return that presses nothing.
void lookAtGrids(QWidget* window, const QString& where, GridWalk& walk)
{
    for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>()) {
        if (!v->isVisibleTo(window) || !v->isEnabled() || !(v->focusPolicy() & Qt::TabFocus) || !v->model()
            || qobject_cast<QComboBox*>(v->parentWidget()))
            continue;
        // A grid that is its window's only control on the Tab path has nowhere to go.
        bool others = false;
        for (QWidget* c : window->findChildren<QWidget*>())
            others = others || (c != v && !v->isAncestorOf(c) && c->window() == window && c->isVisibleTo(window) && c->isEnabled()
                                && (c->focusPolicy() & Qt::TabFocus) && !c->focusProxy());
        if (!others)
            continue;
        ++walk.grids;
        const int rows = v->model()->rowCount();
        const int last = firstColumnInView(v, true), first = firstColumnInView(v, false);
        const QString name = where + QLatin1Char(' ') + walkName(v);
        if (testsupport::afterKeyInCell(v, rows - 1, last, Qt::Key_Tab) == v)
            walk.faults << name + QStringLiteral(" Tab (%1 rows)").arg(rows);
        if (testsupport::afterKeyInCell(v, 0, first, Qt::Key_Backtab) == v)
            walk.faults << name + QStringLiteral(" Shift+Tab (%1 rows)").arg(rows);
        if (editableGrid(v))
            (rows > 0 ? walk.editedWithRows : walk.editedEmpty) << walkName(window) + QLatin1Char(' ') + walkName(v);
        if (QAbstractButton* ok = soleOkOf(window); ok && rows > 0) {
            ++walk.returns;
            if (!returnPresses(v, ok))
                walk.faults << name + QStringLiteral(" Return presses no OK");
        }
    }
}

// The window as it opened, then each other tab of each of its tab bars in turn, and the tabs
// of a bar a page shows within (the tab is chosen as its letter does, not as a click).
void onEveryTab(QWidget* window, const QString& where, GridWalk& walk, QSet<QTabBar*> seen = {})
{
    if (seen.isEmpty())
        lookAtGrids(window, where, walk);
    QList<QTabBar*> bars;
    for (QTabBar* bar : window->findChildren<QTabBar*>())
        if (!seen.contains(bar) && bar->isVisibleTo(window) && bar->window() == window)
            bars << bar;
    for (QTabBar* bar : bars)
        seen << bar;
    for (QTabBar* bar : bars) {
        const int was = bar->currentIndex();
        for (int i = 0; i < bar->count(); ++i) {
            if (i == was || !bar->isTabEnabled(i) || !bar->isTabVisible(i))
                continue;
            bar->setCurrentIndex(i);
            QCoreApplication::processEvents();
            const QString tab = where + QStringLiteral(" tab \"") + bar->tabText(i).remove(QLatin1Char('&')) + QLatin1Char('"');
            lookAtGrids(window, tab, walk);
            onEveryTab(window, tab, walk, seen);
        }
        bar->setCurrentIndex(was);
        QCoreApplication::processEvents();
    }
}

TEST_F(GridTabWalk, EveryGridOfEveryMenuWindowIsLeftByTabAndShiftTab)
{
    shell::FrmMain w;
    {
        ui::ScriptedScope s;
        w.show();
        w.activate();
    }
    QApplication::processEvents();
    GridWalk walk;
    forEveryMenuWindow(shell::wiredCommands(), [&](const QString& name) { w.runCommand(name); }, [&](const QString& name, QWidget* top) {
        top->activateWindow();
        if (!QTest::qWaitForWindowActive(top)) {
            walk.faults << name + QStringLiteral(": not active");
            return;
        }
        ui::ScriptedScope s(false);
        BoxesNoted boxes;
        onEveryTab(top, name + QStringLiteral(" (") + top->windowTitle() + QStringLiteral(")"), walk);
        for (const QString& b : boxes.noted)
            std::cout << name.toStdString() << ": " << b.toStdString() << "\n";
    });
    EXPECT_GE(walk.grids, 20);
    EXPECT_TRUE(walk.faults.isEmpty()) << walk.faults.join(QLatin1Char('\n')).toStdString();
    // The grids the dossier fills were reached with rows, on the tabs they sit on.
    QStringList reached = walk.editedWithRows.values();
    reached.sort();
    for (const char* grid : {"FrmKlanten grdKlantenLeveringsadressen", "FrmKlanten grdKlantenContacts", "FrmKlanten grdKlantenArtikels",
                             "FrmArtikels grdQuantumPrijzen", "FrmArtikelsGroepen grdQuantumPrijzen",
                             "financial::FrmFinancieelDagboek grdDetail"})
        EXPECT_TRUE(walk.editedWithRows.contains(QString::fromLatin1(grid))) << grid << " not among " << reached.join(QStringLiteral(", ")).toStdString();
    std::cout << "editable grids with rows: " << reached.join(QStringLiteral(", ")).toStdString() << "\nempty: " << QStringList(walk.editedEmpty.values()).join(QStringLiteral(", ")).toStdString() << "\nReturn checked on "
              << walk.returns << " grids\n";
    ui::ScriptedScope s(false);
    w.close();
}

} // namespace
