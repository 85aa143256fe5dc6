#include "journals/misc/Commands.h"

#include "core/Globals.h"
#include "journals/misc/FrmDiversDagboek.h"
#include "journals/misc/posting/Filling.h"
#include "parties/openitems/FrmOpenstaandeRekening.h"
#include "platform/db/Connection.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "shell/Journals.h"

namespace misc {

namespace {

// The party's open documents in the open-item dialog: nothing to allocate, an advance allowed.
OpenItemsResult openItems(const OpenItemsRequest& r)
{
    using namespace parties::openitems;
    std::unique_ptr<FrmOpenstaandeRekening> dlg;
    if (r.klant) {
        auto* k = new FrmKlantenOpenstaandeRekening;
        k->gs_KlantenID(r.partyID);
        dlg.reset(k);
    } else {
        auto* l = new FrmLeveranciersOpenstaandeRekening;
        l->gs_LeveranciersID(r.partyID);
        dlg.reset(l);
    }
    dlg->gs_Saldo(0);
    dlg->mblnExitOnEmpty = false;
    dlg->CmdToewijzenSaldo->setVisible(false);
    dlg->CmdWachtrekening->setVisible(true);
    ui::showModal(dlg.get());
    const HandOver& h = dlg->handOver();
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
    if (!openItemsDialog())
        openItemsDialog() = openItems;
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
