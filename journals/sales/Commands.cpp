/*
 * Registers the menu command that opens a new sales window on the default "VD" journal, handing it
 * the journal's id and code before it is shown.
 */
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
        const std::optional<core::JournalRef> j =
            core::DefaultJournal(QStringLiteral("VD"), QStringLiteral("MnuVerkoopboekFormulier_Click"));
        // Without a default journal no window is created.
        if (!j)
            return;
        auto* f = new FrmVerkoopboek;
        f->gs_DagboekenID(j->dagboekenID);
        f->gs_DagboekenCode(j->code);
        ui::showNew(f);
    });
}

} // namespace sales
