#include "journals/sales/Commands.h"

#include "core/Globals.h"
#include "journals/sales/FrmVerkoopboek.h"
#include "platform/db/Connection.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Errors.h"
#include "core/Journals.h"

namespace sales {

void registerCommands(ui::CommandTable& t)
{
    // A new window on the journal "VD" each time.
    t.add(QStringLiteral("MnuVerkoopboekFormulier"), [](QWidget&) {
        std::optional<core::JournalRef> j;
        try {
            db::Connection c(core::g.gstrConnection);
            j = core::FindJournal(c, QStringLiteral("VD"));
        } catch (const db::Error& e) {
            ui::showError(QStringLiteral("MnuVerkoopboekFormulier_Click"), e);
            return;
        }
        auto* f = new FrmVerkoopboek;
        if (j) {
            f->gs_DagboekenID(j->dagboekenID);
            f->gs_DagboekenCode(j->code);
        }
        ui::showNew(f);
    });
}

} // namespace sales
