#include "journals/misc/Commands.h"

#include "core/Globals.h"
#include "journals/misc/FrmDiversDagboek.h"
#include "platform/db/Connection.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Errors.h"
#include "shell/Journals.h"

namespace misc {

void registerCommands(ui::CommandTable& t)
{
    t.add(QStringLiteral("MnuDiversDagboekFormulier"), [](QWidget&) {
        try {
            db::Connection c(core::g.gstrConnection);
            const std::optional<shell::JournalRef> j = shell::FindJournal(c, QStringLiteral("DD"));
            if (!j)
                throw db::Error(db::err::RowNotFound, QStringLiteral("Er is geen dagboek DD"));
            auto* w = new FrmDiversDagboek;
            w->gs_DagboekenID(j->dagboekenID);
            w->gs_DagboekenCode(j->code);
            ui::showNew(w);
        } catch (const db::Error& e) {
            ui::showError(QStringLiteral("MnuDiversDagboekFormulier_Click"), e);
        }
    });
}

} // namespace misc
