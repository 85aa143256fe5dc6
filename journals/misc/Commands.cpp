/*
 * Connects the miscellaneous journal to the menu table and to the open-item dialog.
 * registerCommands puts openItems in the openItemsDialog hook, where it passes a request to
 * askOpenItems and copies the hand-over back; the menu command opens a window on the default
 * journal.
 */
#include "journals/misc/Commands.h"

#include "core/Globals.h"
#include "journals/misc/FrmDiversDagboek.h"
#include "journals/misc/posting/Filling.h"
#include "parties/openitems/FrmOpenstaandeRekening.h"
#include "platform/db/Connection.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Errors.h"
#include "core/Journals.h"

namespace misc {

namespace {

// The party's open documents in the open-item dialog: nothing to allocate, an advance allowed.
OpenItemsResult openItems(const OpenItemsRequest& r)
{
    using namespace parties::openitems;
    const HandOver h = askOpenItems({r.klant ? Kind::Klant : Kind::Leverancier, r.partyID, 0, false, true, false});
    OpenItemsResult out;
    out.kies = h.mblnKies;
    out.wachtrekening = h.mblnWachtrekening;
    out.rows = h.rows;
    out.ticked = h.selection;
    return out;
}

} // namespace

void registerCommands(ui::CommandTable& t)
{
    // A dialog already in the hook stays in place.
    if (!openItemsDialog())
        openItemsDialog() = openItems;
    t.add(QStringLiteral("MnuDiversDagboekFormulier"), [](QWidget&) {
        const std::optional<core::JournalRef> j =
            core::DefaultJournal(QStringLiteral("DD"), QStringLiteral("MnuDiversDagboekFormulier_Click"));
        if (!j)
            return;
        auto* w = new FrmDiversDagboek;
        // The journal is set before the window is shown, because its entry list is loaded for that
        // journal on activation.
        w->gs_DagboekenID(j->dagboekenID);
        w->gs_DagboekenCode(j->code);
        ui::showNew(w);
    });
}

} // namespace misc
