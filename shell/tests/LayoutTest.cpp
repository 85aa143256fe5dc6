// Every window the menus open, as a user first sees it: all controls inside the window, boxes
// wide enough for what is typed in them, every grid column in view, and grids that widen with
// the window. A window joins this test by being in the command table.
#include "core/DossierDatabase.h"
#include "core/UserSettings.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Form.h"
#include "shell/Commands.h"
#include "shell/FrmMain.h"
#include "shell/tests/ShellFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSet>
#include <QStatusBar>
#include <iostream>

using namespace shelltest;

namespace {

// Windows whose layout still falls short of these checks: their findings are printed, not
// failed, until each is mended. Take a name out as soon as its window passes.
const QStringList kAwaitingCodeTableLayout = {};

// Commands that ask a question or run a routine instead of opening a window.
const QStringList kNoWindow = {QStringLiteral("MnuAfsluiten"), QStringLiteral("MnuDatabasebeheerTestRelaties"),
                               QStringLiteral("MnuControlesAfrondingsfoutenCorrigeren"),
                               QStringLiteral("MnuShellCommando"), QStringLiteral("MnuDatabaseUpdate"),
                               QStringLiteral("MnuDatabaseTabelImporterenEen"), QStringLiteral("MnuIntervatCreatie"),
                               QStringLiteral("MnuIntrastatCreatie"),
                               // Modal steps, pictured by their own folder's tests.
                               QStringLiteral("MnuLeveranciersSEPAoverschrijvingenStap1"),
                               QStringLiteral("MnuLeveranciersSEPAoverschrijvingenStap2"),
                               QStringLiteral("MnuLeveranciersSEPAoverschrijvingenStap3"),
                               QStringLiteral("MnuLeveranciersSEPAoverschrijvingenStap4"),
                               QStringLiteral("MnuLeveranciersSEPAoverschrijvingenStap5"),
                               QStringLiteral("MnuLeveranciersSEPAoverschrijvingenStap6")};

// Parts of a composite control (a combo's editor, a grid's headers, the bars' own buttons) are
// laid out by that control.
bool isPartOfControl(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p)
            || qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QMenuBar*>(p)
            || qobject_cast<const QStatusBar*>(p))
            return true;
    return false;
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
        if (!c->parentWidget()->rect().contains(c->geometry()))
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

class Layout : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        dossiers::SetLichteHashKosten(true);
        settings::saveSetting(QStringLiteral("Database"), QStringLiteral("Path"), data.path());
        settings::saveSetting(QStringLiteral("Database"), QStringLiteral("SQL"), QStringLiteral("0"));
        core::SetProgramFolder(testsupport::programFolder());
        core::OverrideNetworkUser(QStringLiteral("tester"), QStringLiteral("pc"));
        const QString file = data.file(QStringLiteral("Velora.mdb"));
        QFile::copy(testsupport::templatePath(), file);
        QFile::setPermissions(file, QFile::permissions(file) | QFile::WriteOwner);
        db::Connection c(QStringLiteral("PROVIDER=SQLite; Data Source=") + file + QStringLiteral(";"));
        addYear(c, QDate::currentDate().year());
    }
    void TearDown() override
    {
        core::ConnectionPool(true);
        core::ClearNetworkUserOverride();
        core::resetGlobals();
    }
    testsupport::TempFolder data;
};

} // namespace

TEST_F(Layout, EveryMenuWindowOpensWithAllItsControlsReadableAndGrowsWithItsGrids)
{
    shell::FrmMain w;
    {
        ui::ScriptedScope s;
        w.show();
        w.activate();
    }
    QApplication::processEvents();
    EXPECT_TRUE(findings(&w).isEmpty()) << findings(&w).join(QLatin1Char('\n')).toStdString();

    int checked = 0;
    for (const QString& name : shell::wiredCommands()) {
        if (kNoWindow.contains(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        const QList<QWidget*> before = QApplication::topLevelWidgets();
        {
            ui::ScriptedScope s;
            w.runCommand(name);
        }
        QApplication::processEvents();
        QList<QWidget*> opened;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!before.contains(top) && top->isVisible() && top->inherits("ui::Form"))
                opened << top;
        EXPECT_FALSE(opened.isEmpty());
        for (QWidget* win : opened) {
            // For a developer's eyes: VELORA_SCREENSHOT=<folder> keeps each window as opened.
            if (const QString dir = qEnvironmentVariable("VELORA_SCREENSHOT"); !dir.isEmpty())
                win->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
            QStringList found = findings(win);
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
            win->close();
        }
    }
    EXPECT_GE(checked, 20);
    ui::ScriptedScope s(false);
    w.close();
}
