// Every window, as a user first sees it on a laptop screen: the window with its frame on the
// screen, all controls inside the window, boxes wide enough for what is typed in them, every
// grid column in view, and grids that widen with the window. The menu windows join this test by
// being in the command table; the windows their buttons, menus and pickers open are found by
// pressing those. The test runs at the offscreen screen's size: 1280x800, and 1366x768 as
// velora_shell_layout_1366x768 (VELORA_TEST_SCREEN).
#include "core/DossierDatabase.h"
#include "core/UserSettings.h"
#include "journals/financial/FrmTegenboeken_Loop.h"
#include "journals/financial/FrmZoekenBedrag.h"
#include "parties/openitems/FrmOpenstaandeRekening.h"
#include "payments/SepaWindows.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Form.h"
#include "platform/ui/Programs.h"
#include "platform/ui/ScrollingBody.h"
#include "shell/Commands.h"
#include "shell/FrmMain.h"
#include "shell/tests/ShellFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QStatusBar>
#include <iostream>
#include <map>

using namespace shelltest;

namespace {

// Windows whose layout still falls short of these checks: their findings are printed, not
// failed, until each is mended. Take a name out as soon as its window passes.
const QStringList kAwaitingCodeTableLayout = {};

// A usual desktop's window frame (title bar and borders) and its task bar or panel, which the
// offscreen screen has not: a window with its frame must lie within the screen's available
// area, and must be able to shrink to what is left beside a task bar.
constexpr QMargins kFrame(8, 32, 8, 8);
constexpr int kTaskBar = 48;

// Parts of a composite control (a combo's editor, a grid's headers, the bars' own buttons) are
// laid out by that control.
// A scrolled body is no such control: what it holds is checked as any other part of the window.
bool isPartOfControl(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p)
            || (qobject_cast<const QAbstractScrollArea*>(p) && !dynamic_cast<const ui::ScrollingBody*>(p))
            || qobject_cast<const QMenuBar*>(p) || qobject_cast<const QStatusBar*>(p))
            return true;
    return false;
}

// The body of a ScrollingBody may be taller than its view: it is scrolled to.
bool isScrolledBody(const QWidget* w)
{
    const QWidget* viewport = w->parentWidget();
    return viewport && viewport->parentWidget() && dynamic_cast<const ui::ScrollingBody*>(viewport->parentWidget());
}

QString nameOf(const QWidget* w)
{
    QString n = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (auto* l = qobject_cast<const QLabel*>(w))
        n += QStringLiteral(" \"%1\"").arg(l->text());
    else if (auto* b = qobject_cast<const QAbstractButton*>(w))
        n += QStringLiteral(" \"%1\"").arg(b->text());
    return n;
}

QList<QAbstractItemView*> gridsOf(QWidget* window)
{
    QList<QAbstractItemView*> grids;
    for (QAbstractItemView* g : window->findChildren<QAbstractItemView*>())
        if (g->isVisibleTo(window) && !isPartOfControl(g, window))
            grids << g;
    return grids;
}

// What a user would find wrong with the window at its present size.
QStringList findings(QWidget* window)
{
    QStringList out;
    for (QWidget* c : window->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(window) || c->isWindow() || isPartOfControl(c, window))
            continue;
        // Clipped by its parent, or by the window through its parent.
        if (!c->parentWidget()->rect().contains(c->geometry()) && !isScrolledBody(c))
            out << QStringLiteral("%1 lies outside its frame").arg(nameOf(c));
        if (auto* box = qobject_cast<QLineEdit*>(c)) {
            const int chars = ui::fieldCharsFor(box);
            if (box->width() < ui::fieldWidthFor(box, chars))
                out << QStringLiteral("%1 shows fewer than %2 characters").arg(nameOf(c)).arg(chars);
        } else if (qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c) || qobject_cast<QComboBox*>(c)) {
            const auto* l = qobject_cast<QLabel*>(c);
            if (!(l && l->wordWrap()) && c->width() < c->minimumSizeHint().width())
                out << QStringLiteral("%1 cuts its text (%2 < %3)").arg(nameOf(c)).arg(c->width())
                           .arg(c->minimumSizeHint().width());
        }
    }
    for (QAbstractItemView* g : gridsOf(window))
        if (g->width() < ui::gridWidthFor(g))
            out << QStringLiteral("%1 hides columns (%2 < %3)").arg(nameOf(g)).arg(g->width()).arg(ui::gridWidthFor(g));
    // A bar wider than the screen goes on in a second row: nothing behind its "more" button.
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        if (bar->window() == window && bar->isVisibleTo(window))
            for (QAction* a : bar->actions())
                if (a->isVisible() && (bar->actionGeometry(a).isEmpty() || !bar->rect().contains(bar->actionGeometry(a))))
                    out << QStringLiteral("the menu bar hides \"%1\"").arg(a->text());
    return out;
}

// The window with its frame on the screen, and small enough for a screen with a task bar.
QStringList screenFindings(QWidget* window)
{
    QStringList out;
    const QRect available = window->screen()->availableGeometry();
    const QRect framed = window->geometry().marginsAdded(kFrame);
    if (!available.contains(framed))
        out << QStringLiteral("with its frame at (%1,%2) %3x%4 it runs off the screen's %5x%6")
                   .arg(framed.x()).arg(framed.y()).arg(framed.width()).arg(framed.height())
                   .arg(available.width()).arg(available.height());
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize()).grownBy(kFrame);
    if (least.width() > available.width() || least.height() > available.height() - kTaskBar)
        out << QStringLiteral("needs %1x%2 with its frame, more than the screen leaves beside a task bar (%3x%4)")
                   .arg(least.width()).arg(least.height()).arg(available.width()).arg(available.height() - kTaskBar);
    return out;
}

// Enlarging the window enlarges it and every grid in it.
QStringList findingsWhenEnlarged(QWidget* window)
{
    QStringList out;
    const QList<QAbstractItemView*> grids = gridsOf(window);
    QVector<int> before;
    for (QAbstractItemView* g : grids)
        before << g->width();
    const QSize was = window->size();
    window->resize(was + QSize(200, 120));
    QApplication::processEvents();
    if (window->width() <= was.width() || window->height() <= was.height())
        out << QStringLiteral("cannot be enlarged");
    for (int i = 0; i < grids.size(); ++i)
        if (grids[i]->width() <= before[i])
            out << QStringLiteral("%1 does not widen").arg(nameOf(grids[i]));
    return out;
}

// For a developer's eyes: VELORA_SCREENSHOT=<folder> keeps each window as opened.
void keepPicture(QWidget* win, const QString& name)
{
    if (const QString dir = qEnvironmentVariable("VELORA_SCREENSHOT"); !dir.isEmpty()) {
        QString file = name;
        file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]+")), QStringLiteral("_"));
        win->grab().save(dir + QLatin1Char('/') + file + QStringLiteral(".png"));
    }
}

// Escape where the window has its focus, as a keyboard user leaves a dialog: true when the window
// went (its close question, if any, declined as Declining below does).
bool escapeCloses(QWidget* window)
{
    QPointer<QWidget> w(window);
    QWidget* at = window->focusWidget() ? window->focusWidget() : window;
    ui::sendKey(at, Qt::Key_Escape);
    QApplication::processEvents();
    return !w || !w->isVisible();
}

// The dialogs whose Escape does nothing, as their own rules have it.
const QStringList kEscapeKept = {QStringLiteral("sales::FrmVerkoopboekKeuze")};

// A user who declines whatever is asked: No, else Cancel, else OK; no file, no printer, no text.
class Declining : public ui::Responder {
public:
    ui::Answer message(const ui::MsgBoxRequest& r) override
    {
        const QVector<ui::Answer> a = ui::answersOf(r.buttons);
        return a.contains(ui::Answer::No) ? ui::Answer::No : a.contains(ui::Answer::Cancel) ? ui::Answer::Cancel : a.first();
    }
    std::optional<QString> input(const ui::InputBoxRequest&) override { return std::nullopt; }
    std::optional<QString> file(const ui::FileDialogRequest&) override { return std::nullopt; }
    bool print(const ui::PrintDialogRequest&) override { return false; }
};

// Presses what a window offers (its buttons and its menus' items) and checks every window that
// opens from them: a modal one while it is shown, another one when the press returns. Each kind
// of window is checked once, where it is first met.
class Explorer {
public:
    // What was found wrong, per window ("the menu command > the control > the window").
    std::map<QString, QStringList> found;
    QSet<QString> seen;
    int opened = 0;
    // The order the SEPA steps' picker chooses.
    qint32 order = 0;

    Explorer()
    {
        previousResponder_ = ui::installedResponder();
        previousModal_ = ui::modalHandler();
        ui::setResponder(std::make_shared<Declining>());
        ui::setModalHandler([this](QWidget* w) { return modal(w); });
        ui::setProgramStarter([](const QString&, const QStringList&) { return false; });
        ui::setProgramRunner([](const QString&, const QStringList&, const QByteArray&) { return ui::ProgramResult{}; });
    }
    ~Explorer()
    {
        ui::setResponder(previousResponder_);
        ui::setModalHandler(previousModal_);
        ui::setProgramStarter({});
        ui::setProgramRunner({});
    }

    // Presses every button and menu item of `window` (`depth` levels further into what they open).
    void explore(QWidget* window, const QString& path, int depth)
    {
        QPointer<QWidget> w(window);
        QList<QPointer<QAbstractButton>> buttons;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b) && b->window() == window
                && !isPartOfControl(b, window))
                buttons << b;
        QList<QPointer<QAction>> actions;
        for (QMenuBar* bar : window->findChildren<QMenuBar*>())
            for (QAction* a : bar->actions())
                collect(a, actions);
        // The menus first: a recall needs the document the window opened on, not a new one.
        for (const QPointer<QAction>& a : actions) {
            if (!w || !w->isVisible())
                return;
            if (a && a->isVisible() && a->isEnabled())
                press(path + QStringLiteral(" > ") + a->text(), depth, [a] { a->trigger(); });
        }
        for (const QPointer<QAbstractButton>& b : buttons) {
            if (!w || !w->isVisible())
                return;
            if (b && b->isVisible() && b->isEnabled())
                press(path + QStringLiteral(" > ") + nameOf(b), depth, [b] { b->click(); });
        }
    }

    // Runs `what` and checks the windows it opens that were not open before.
    void press(const QString& path, int depth, const std::function<void()>& what)
    {
        const QList<QPointer<QWidget>> opened = formsOpenedBy([&] {
            path_.push_back({path, depth});
            what();
            path_.pop_back();
        });
        for (const QPointer<QWidget>& top : opened) {
            if (top)
                check(top, path, depth);
            if (top)
                top->close();
        }
    }

private:
    static void collect(QAction* a, QList<QPointer<QAction>>& into)
    {
        if (a->isSeparator())
            return;
        if (QMenu* m = a->menu()) {
            for (QAction* sub : m->actions())
                collect(sub, into);
            return;
        }
        // Closing the window ends its exploration; it is left for last by the window's own close.
        if (a->text().remove(QLatin1Char('&')) == QLatin1String("Afsluiten"))
            return;
        into << a;
    }

    int modal(QWidget* w)
    {
        if (auto* picker = dynamic_cast<payments::FrmCreditTransferSelectieOpdracht*>(w); picker && order) {
            // The steps after the first need an order: the picker chooses it.
            picker->show();
            picker->mlngCTGroupHeaderId = order;
            QPointer<QWidget> shown(picker);
            ++modalDepth_;
            check(picker, currentPath(), currentDepth());
            --modalDepth_;
            if (shown)
                picker->hide();
            return QDialog::Accepted;
        }
        QPointer<QWidget> shown(w);
        ++modalDepth_;
        w->show();
        QApplication::processEvents();
        if (shown)
            check(w, currentPath(), currentDepth());
        --modalDepth_;
        // Its own buttons may have closed it, and a window that goes on closing is gone.
        if (!shown)
            return QDialog::Rejected;
        // Every dialog goes on Escape, as on its close box.
        const QString className = QString::fromLatin1(w->metaObject()->className());
        if (w->isVisible() && !kEscapeKept.contains(className) && !escapeCloses(w))
            found[currentPath() + QStringLiteral(" > ") + className] << QStringLiteral("Escape leaves it open");
        if (!shown)
            return QDialog::Rejected;
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else if (!w->close())
            w->hide();
        return QDialog::Rejected;
    }

    void check(QWidget* w, const QString& path, int depth)
    {
        // A register is also its own picker: shown modally it is another window to the user.
        const QString kind = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->windowTitle()
            + (w->isModal() || modalDepth_ > 0 ? QStringLiteral(" (modal)") : QString());
        if (seen.contains(kind) || !w->isVisible())
            return;
        seen.insert(kind);
        ++opened;
        const QString where = path + QStringLiteral(" > ") + QString::fromLatin1(w->metaObject()->className());
        keepPicture(w, where);
        QStringList f = findings(w) + screenFindings(w);
        if (!f.isEmpty())
            found[where] = f;
        if (depth > 0)
            explore(w, where, depth - 1);
    }

    QString currentPath() const { return path_.empty() ? QString() : path_.back().first; }
    int currentDepth() const { return path_.empty() ? 0 : path_.back().second; }

    std::vector<std::pair<QString, int>> path_;
    int modalDepth_ = 0;
    std::shared_ptr<ui::Responder> previousResponder_;
    ui::ModalHandler previousModal_;
};

class Layout : public MenuDossier {};

TEST_F(Layout, EveryMenuWindowOpensOnTheScreenWithAllItsControlsReadableAndGrowsWithItsGrids)
{
    shell::FrmMain w;
    {
        ui::ScriptedScope s;
        w.show();
        w.activate();
    }
    QApplication::processEvents();
    EXPECT_TRUE(findings(&w).isEmpty()) << findings(&w).join(QLatin1Char('\n')).toStdString();
    {
        // The main window shows all its menus, and lies with its frame on the screen.
        const QStringList onScreen = screenFindings(&w);
        EXPECT_TRUE(onScreen.isEmpty()) << onScreen.join(QLatin1Char('\n')).toStdString();
    }

    int checked = 0;
    for (const QString& name : shell::wiredCommands()) {
        if (kNoWindow.contains(name) || kModalSteps.contains(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        const QList<QPointer<QWidget>> opened = formsOpenedBy([&] {
            ui::ScriptedScope s;
            w.runCommand(name);
        });
        EXPECT_FALSE(opened.isEmpty());
        for (QWidget* win : opened) {
            keepPicture(win, name);
            QStringList found = findings(win) + screenFindings(win);
            found += findingsWhenEnlarged(win);
            if (kAwaitingCodeTableLayout.contains(name)) {
                if (!found.isEmpty())
                    std::cout << "[ awaiting ] " << name.toStdString() << ": " << found.join("; ").toStdString() << "\n";
            } else {
                EXPECT_TRUE(found.isEmpty()) << win->windowTitle().toStdString() << ":\n"
                                             << found.join(QLatin1Char('\n')).toStdString();
            }
            ++checked;
            ui::ScriptedScope s(false);
            // A dialog (it has an OK button) goes on Escape; a window of records stays.
            const QList<QPushButton*> buttons = win->findChildren<QPushButton*>();
            const bool dialog = std::any_of(buttons.begin(), buttons.end(), [&](const QPushButton* b) {
                return b->window() == win && b->isVisible() && b->text().remove(QLatin1Char('&')) == QLatin1String("OK");
            });
            const QPointer<QWidget> still(win);
            EXPECT_EQ(escapeCloses(win), dialog) << name.toStdString();
            if (still)
                win->close();
        }
    }
    EXPECT_GE(checked, 20);
    ui::ScriptedScope s(false);
    w.close();
}

// The windows that the menu windows' buttons, menus and pickers open (the journals' dialogs and
// pickers, the recall windows, the open-items dialogs, the SEPA steps), each as it opens.
TEST_F(Layout, EveryWindowAButtonOrAPickerOpensLiesOnTheScreenWithAllItsControlsReadable)
{
    shell::FrmMain w;
    {
        ui::ScriptedScope s;
        w.show();
        w.activate();
    }
    QApplication::processEvents();
    db::Connection c(core::g.gstrConnection);
    c.execute(QStringLiteral("INSERT INTO CTGroupHeader (Naam, IBAN, BIC, Info) VALUES ('Bakkerij Peeters', "
                             "'BE68539007547034', 'GKCCBEBB', 'Week 12')"));
    // A customer's and a supplier's invoice, so that the journals open on a document whose
    // party has earlier ones to recall.
    const QDate month(QDate::currentDate().year(), 1, 1);
    c.execute(QStringLiteral("INSERT INTO Klanten (Refnr, Naam) VALUES (101, 'Hotel De Zwaan')"));
    c.execute(QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam) VALUES (201, 'Meelfabriek Vandamme')"));
    c.execute(QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Datum, Vervaldag, "
                             "Bedrag, Soort, Openstaand) SELECT 1, ?, 7, KlantenID, ?, ?, 1210, 'F', ? FROM Klanten WHERE Refnr = 101"),
              {monthId(c, month), db::Value(month.addDays(14)), db::Value(month.addDays(44)), c.dialect().trueValue()});
    c.execute(QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, Datum, Vervaldag, "
                             "Bedrag, Soort, Openstaand) SELECT 2, ?, 3, LeveranciersID, ?, ?, 605, 'F', ? FROM Leveranciers "
                             "WHERE Refnr = 201"),
              {monthId(c, month), db::Value(month.addDays(9)), db::Value(month.addDays(39)), c.dialect().trueValue()});
    Explorer x;
    x.order = qint32(c.scalar(QStringLiteral("SELECT Max(CTGroupHeaderId) FROM CTGroupHeader")).toLong());
    for (const QString& name : shell::wiredCommands()) {
        if (kNoWindow.contains(name))
            continue;
        if (kModalSteps.contains(name)) {
            x.press(name, 1, [&] { w.runCommand(name); });
            continue;
        }
        const QList<QPointer<QWidget>> opened = formsOpenedBy([&] {
            ui::ScriptedScope s;
            w.runCommand(name);
        });
        for (const QPointer<QWidget>& win : opened) {
            if (!win)
                continue;
            x.seen.insert(QString::fromLatin1(win->metaObject()->className()) + QLatin1Char(' ') + win->windowTitle());
            x.explore(win, name, 0);
            if (win)
                win->close();
        }
    }
    // The open-items dialogs, which the bank journal opens for a customer or a supplier line.
    for (auto kind : {parties::openitems::Kind::Klant, parties::openitems::Kind::Leverancier})
        x.press(QStringLiteral("open items"), 0, [kind] {
            parties::openitems::OpenItemsAsk ask;
            ask.kind = kind;
            ask.saldo = 1210.0;
            ask.toewijzen = ask.wachtrekening = true;
            parties::openitems::askOpenItems(ask);
        });

    // The bank journal's dialogs for a payment difference and for the search by amount.
    x.press(QStringLiteral("payment difference"), 0, [] { financial::AskDifference(12.5, true, true, true); });
    x.press(QStringLiteral("search by amount"), 0, [] { financial::ZoekBedrag(1210.0); });
    for (const QString& recall : {QStringLiteral("sales::FrmVerkoopboek"), QStringLiteral("purchase::FrmInkoopboek")})
        EXPECT_TRUE(x.seen.contains(recall + QStringLiteral(" (modal)")) || [&] {
            for (const QString& k : x.seen)
                if (k.startsWith(recall) && k.endsWith(QStringLiteral("(modal)")))
                    return true;
            return false;
        }()) << recall.toStdString() << " was not opened for a recall";

    for (const auto& [where, f] : x.found)
        ADD_FAILURE() << where.toStdString() << ":\n" << f.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(x.opened, 40);
    ui::ScriptedScope s(false);
    w.close();
}

} // namespace
