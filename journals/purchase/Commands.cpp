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
        try {
            db::Connection c(core::g.gstrConnection);
            const std::optional<core::JournalRef> j = core::FindJournal(c, QStringLiteral("ID"));
            if (!j)
                return;
            auto* w = new FrmInkoopboek;
            w->gs_DagboekenID = j->dagboekenID;
            w->gs_DagboekenCode = j->code;
            w->mblnLopendeInvesteringen = false;
            ui::showNew(w);
        } catch (const db::Error& e) {
            ui::showError(QStringLiteral("MnuInkoopboekFormulier_Click"), e);
        }
    });
}

} // namespace purchase
