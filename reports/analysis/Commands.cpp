/*
 * Ties three menu commands to the dialogs they open; sales and costs share one dialog.
 */
#include "reports/analysis/Commands.h"

#include "platform/ui/Commands.h"
#include "reports/analysis/AnalysisWindows.h"
#include "reports/analysis/TurnoverWindows.h"

namespace reports::analysis {

void registerCommands(ui::CommandTable& t)
{
    auto analysis = [](int soort) {
        // Each call creates a new window, with the kind set before showing because activation
        // reads it.
        return [soort](QWidget&) {
            auto* w = new FrmVerkoopsanalyse0;
            w->mintSoort = soort;
            ui::showNew(w);
        };
    };
    t.add(QStringLiteral("MnuVerkoopsanalyse"), analysis(0));
    t.add(QStringLiteral("MnuKostenanalyse"), analysis(1));
    t.add(QStringLiteral("MnuMaandomzetten"), ui::openNew<FrmMaandomzetten0>());
}

} // namespace reports::analysis
