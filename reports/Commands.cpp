/*
 * Ties the names of menu items to the windows they open. Most entries use the general opener,
 * which needs nothing but the window type; the year closing goes through its own function because
 * its window needs a setting before it appears.
 */
#include "reports/Commands.h"

#include "platform/ui/Commands.h"
#include "reports/ledger/FrmEindbalans.h"
#include "reports/ledger/FrmGrootboek.h"
#include "reports/ledger/FrmProef_en_SaldiBalans.h"
#include "reports/profitloss/FrmFinancieleBarometer.h"
#include "reports/profitloss/FrmResultatenrekening.h"
#include "reports/yearend/FrmYearEnd.h"

namespace reports {

void registerCommands(ui::CommandTable& t)
{
    t.add(QStringLiteral("MnuGrootboek"), ui::openNew<FrmGrootboek0>());
    t.add(QStringLiteral("MnuProef_en_SaldiBalans"), ui::openNew<FrmProef_en_SaldiBalans0>());
    t.add(QStringLiteral("MnuResultatenrekening"), ui::openNew<FrmResultatenrekening0>());
    t.add(QStringLiteral("MnuEindbalans"), ui::openNew<FrmEindbalans0>());
    t.add(QStringLiteral("MnuRapportenFinancieleBarometer"), ui::openNew<FrmFinancieleBarometer>());
    t.add(QStringLiteral("MnuExportJARVO"), ui::openNew<FrmExportJARVO>());
    t.add(QStringLiteral("MnuBoekjarenAfsluiten"), [](QWidget& main) { openYearClosing(main); });
}

void openYearClosing(QWidget&)
{
    // Modal: nothing else of the program can be used while a closing is being decided.
    auto* w = new FrmAfsluitenBoekjaar;
    // Must precede showing the window: Qt does not apply a change of modality to a window that is
    // already visible.
    w->setWindowModality(Qt::ApplicationModal);
    ui::showNew(w);
}

} // namespace reports
