// Every grid a menu window opens with speaks Dutch in its headings: no column name ("Omzet1",
// "Rooster_Factuur", "KostenplaatsCode") and no key column ("RekeningenID") in view.
#include "core/DossierDatabase.h"
#include "core/UserSettings.h"
#include "platform/settings/Settings.h"
#include "shell/Commands.h"
#include "shell/FrmMain.h"
#include "shell/tests/ShellFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableView>
#include <QTreeView>

using namespace shelltest;

namespace {

// A heading that is a column's name rather than a word: an underscore, a key's "ID", a digit
// after a word ("Omzet1"), or a capital inside a word ("KostenplaatsCode").
bool headingLooksLikeColumnName(const QString& h)
{
    // Each alternative is enough by itself: "Rooster_Factuur" has the underscore, "Omzet1" ends in
    // a digit after a small letter, "KostenplaatsCode" has a capital after one. "BTW-code" passes,
    // because no small letter comes before a capital. Built once and shared by all calls.
    static const QRegularExpression name(QStringLiteral("_|[a-z]ID$|[a-z][0-9]+$|[a-z][A-Z]"));
    return name.match(h).hasMatch();
}

// Returns the view's object name with each bad heading, so a failure points to the grid. An empty
// list means nothing was found.
QStringList gridHeadingsAmiss(QWidget* window)
{
    QStringList out;
    for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>()) {
        // isVisibleTo asks whether the view would show if the window did, so views on a hidden
        // page are left out.
        if (!v->isVisibleTo(window) || !v->model())
            continue;
        const QHeaderView* h = nullptr;
        if (auto* t = qobject_cast<QTableView*>(v))
            h = t->horizontalHeader();
        else if (auto* t = qobject_cast<QTreeView*>(v))
            h = t->header();
        // Views other than tables and trees have no header here and are passed over, including the
        // header views that findChildren also returns.
        if (!h || h->isHidden())
            continue;
        for (int c = 0; c < v->model()->columnCount(); ++c) {
            // A column hidden or reduced to no width may keep its key name, since the user does
            // not see it.
            if (h->isSectionHidden(c) || h->sectionSize(c) == 0)
                continue;
            const QString text = v->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            if (headingLooksLikeColumnName(text))
                out << QStringLiteral("%1: \"%2\"").arg(v->objectName(), text);
        }
    }
    return out;
}

class GridHeadingsFixture : public MenuDossier {};

// Checks the rule by itself, without a dossier or window, so that a wrong pattern is not mistaken
// for a wrong heading.
TEST(GridHeadingRule, TellsColumnNamesFromWords)
{
    for (const char* name : {"Omzet1", "Boekmaand1", "RekeningenID", "BTWOmschrijvingen_VerkoopID", "Rooster_Factuur",
                             "KostenplaatsCode"})
        EXPECT_TRUE(headingLooksLikeColumnName(QString::fromLatin1(name))) << name;
    for (const char* word : {"Omzet vorig jaar", "Rekeningnr", "BTW-code", "Naam / Omschrijving", "Wordt betaald", "Nr", "%"})
        EXPECT_FALSE(headingLooksLikeColumnName(QString::fromLatin1(word))) << word;
}

TEST_F(GridHeadingsFixture, EveryMenuWindowHeadsItsGridsInDutch)
{
    shell::FrmMain w;
    {
        ui::ScriptedScope s;
        w.show();
        w.activate();
    }
    // Lets events queued by showing the main window run before the first command opens another
    // one.
    QApplication::processEvents();
    int grids = 0;
    QStringList found;
    // The first callback runs a menu command; the second receives the window to inspect. Findings
    // are collected over all windows, so one run reports every bad heading.
    forEveryMenuWindow(shell::wiredCommands(), [&](const QString& name) { w.runCommand(name); }, [&](const QString& name, QWidget* top) {
        grids += int(top->findChildren<QAbstractItemView*>().size());
        for (const QString& f : gridHeadingsAmiss(top))
            found << name + QStringLiteral(" (") + top->windowTitle() + QStringLiteral(") ") + f;
    });
    // Without this minimum the test would also pass if hardly any window had opened, as there
    // would be no headings to find fault with.
    EXPECT_GE(grids, 20);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    ui::ScriptedScope s(false);
    w.close();
}

} // namespace
