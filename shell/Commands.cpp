/*
 * Gathers the menu commands of the whole program in one table, keyed by menu item name, and hands
 * them to the main window. The table is built at the first lookup and stays unchanged afterwards.
 * commandFor wraps a found entry for the main window, which also calls it to decide whether a menu
 * item is enabled. An item without an entry yields an empty command, so callers test the result
 * before running it.
 */
#include "shell/Commands.h"

#include "articles/Commands.h"
#include "correspondence/Commands.h"
#include "dossiers/Commands.h"
#include "exchange/Commands.h"
#include "dossiers/FrmDossierSelectie.h"
#include "journals/financial/Commands.h"
#include "journals/investments/Commands.h"
#include "journals/misc/Commands.h"
#include "journals/printouts/Commands.h"
#include "journals/receipts/Commands.h"
#include "journals/purchase/Commands.h"
#include "journals/registers/Commands.h"
#include "journals/sales/Commands.h"
#include "masterdata/Commands.h"
#include "parties/Commands.h"
#include "parties/customers/ArticleLinks.h"
#include "payments/Commands.h"
#include "reports/Commands.h"
#include "reports/accounts/Commands.h"
#include "reports/turnover/Commands.h"
#include "reports/analysis/Commands.h"
#include "reports/costcentres/Commands.h"
#include "schema/upgrade/Commands.h"
#include "settings/Commands.h"
#include "shell/FrmMain.h"
#include "shell/FrmParameters.h"
#include "shell/MaintenanceCommands.h"
#include "shell/MaintenanceWindows.h"
#include "vat/Commands.h"
#include "years/Commands.h"

#include <QComboBox>
#include <QPointer>

namespace shell {

namespace {

// The cast is unchecked: these commands may be run with the main window alone, which commandFor
// ensures by taking a FrmMain.
FrmMain& mainOf(QWidget& w) { return static_cast<FrmMain&>(w); }

// The main window's own commands: closing, the dossier choice and the maintenance tools.
void registerShellCommands(ui::CommandTable& t)
{
    t.add(QStringLiteral("MnuAfsluiten"), [](QWidget& m) { mainOf(m).MnuAfsluiten_Click(); });
    t.add(QStringLiteral("MnuGlobaleInstellingen"), ui::openNew<FrmParameters>());
    t.add(QStringLiteral("MnuSelectieDossier"), [](QWidget& w) {
        FrmMain& m = mainOf(w);
        auto* f = ui::showNew(new dossiers::FrmDossierSelectie);
        // With the flag down, the main window's next activation runs its opening steps again:
        // database, current year, currency and the check for waiting invoice numbers. That
        // activation raises the flag again, so later ones skip them.
        m.mblnDossierGeopend = false;
        // A later choice in the still open window opens that dossier at the next activation too.
        QPointer<FrmMain> main(&m);
        // The main window is the connection's context, so the connection ends with it, even if the
        // selection window is still open.
        QObject::connect(f->dcbDossier, &QComboBox::currentIndexChanged, &m, [main] {
            if (main)
                main->mblnDossierGeopend = false;
        });
    });
    t.add(QStringLiteral("MnuDatabasebeheerTestRelaties"), [](QWidget&) { TestRelaties(); });
    t.add(QStringLiteral("MnuCheckupVerkoopfacturen"), [](QWidget&) {
        auto* w = new FrmCheckupFacturen;
        // Set before showNew, so the window knows its side when it first appears: 0 for sales
        // invoices here, 1 for purchase invoices below.
        w->mintKlantOfLeverancier = 0;
        ui::showNew(w);
    });
    t.add(QStringLiteral("MnuCheckupInkoopfacturen"), [](QWidget&) {
        auto* w = new FrmCheckupFacturen;
        w->mintKlantOfLeverancier = 1;
        ui::showNew(w);
    });
    t.add(QStringLiteral("MnuControlesAfrondingsfoutenCorrigeren"), [](QWidget&) { AfrondingsfoutenCorrigeren(); });
    t.add(QStringLiteral("MnuControlesFinancieel"), ui::openNew<FrmControleFinancieel>());
    t.add(QStringLiteral("MnuShellCommando"), [](QWidget&) { ShellCommando(); });
    t.add(QStringLiteral("MnuDatabaseVerwijderen"), ui::openNew<FrmSchrappen>());
    t.add(QStringLiteral("MnuDatabasebeheerHernummerenKlanten"), [](QWidget&) {
        auto* w = new FrmHernummerenKlantenLeveranciers;
        w->mintKlantLeverancier = 0;
        // Both renumbering commands open the same window class; the suffix added to its own title
        // tells the user which of the two is open.
        w->setWindowTitle(w->windowTitle() + QStringLiteral(" klanten"));
        ui::showNew(w);
    });
    t.add(QStringLiteral("MnuDatabasebeheerHernummerenLeveranciers"), [](QWidget&) {
        auto* w = new FrmHernummerenKlantenLeveranciers;
        w->mintKlantLeverancier = 1;
        w->setWindowTitle(w->windowTitle() + QStringLiteral(" leveranciers"));
        ui::showNew(w);
    });
}

const ui::CommandTable& table()
{
    // A function-local static: the lambda runs once, at the first call, and later calls return the
    // same table. A command registered after that would need a change here, as callers get a const
    // reference.
    static const ui::CommandTable t = [] {
        ui::CommandTable t;
        registerShellCommands(t);
        dossiers::registerCommands(t);
        years::registerCommands(t);
        masterdata::registerCommands(t);
        upgrade::registerCommands(t);
        parties::registerCommands(t);
        correspondence::registerCommands(t);
        reports::registerCommands(t);
        reports::accounts::registerCommands(t);
        reports::turnover::registerCommands(t);
        reports::analysis::registerCommands(t);
        reports::costcentres::registerCommands(t);
        sales::registerCommands(t);
        orders::registerCommands(t);
        misc::registerCommands(t);
        financial::registerCommands(t);
        articles::registerCommands(t);
        // Takes no table and adds no menu item here; placed in this lambda, it runs once, together
        // with the registrations.
        parties::linkArticlePickers();
        purchase::registerCommands(t);
        investments::registerCommands(t);
        registers::registerCommands(t);
        vat::registerCommands(t);
        printouts::registerCommands(t);
        receipts::registerCommands(t);
        payments::registerCommands(t);
        exchange::registerCommands(t);
        return t;
    }();
    return t;
}

} // namespace

Command commandFor(const QString& item)
{
    const ui::MenuCommand c = table().find(item);
    // An empty std::function converts to false, which greys the item in refreshCommandStates and
    // makes runCommand return at once.
    if (!c)
        return {};
    // The entry is captured by value, so the returned command does not depend on the local c.
    return [c](FrmMain& m) { c(m); };
}

QStringList wiredCommands()
{
    return table().items();
}

} // namespace shell
