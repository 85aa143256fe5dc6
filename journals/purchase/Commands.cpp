/*
 * Adds the menu command that looks up the default purchase journal, hands its id and code to a new
 * FrmInkoopboek and then shows that window.
 */
#include "journals/purchase/Commands.h"

#include "core/Globals.h"
#include "journals/purchase/FrmInkoopboek.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Errors.h"
#include "core/Journals.h"

namespace purchase {

void registerCommands(ui::CommandTable& t)
{
    t.add(QStringLiteral("MnuInkoopboekFormulier"), [](QWidget&) {
        const std::optional<core::JournalRef> j =
            core::DefaultJournal(QStringLiteral("ID"), QStringLiteral("MnuInkoopboekFormulier_Click"));
        // Without a default journal the command ends here, before a window is created.
        if (!j)
            return;
        auto* w = new FrmInkoopboek;
        w->gs_DagboekenID = j->dagboekenID;
        w->gs_DagboekenCode = j->code;
        w->mblnLopendeInvesteringen = false;
        ui::showNew(w);
    });
}

} // namespace purchase
