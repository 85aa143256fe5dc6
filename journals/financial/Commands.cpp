#include "journals/financial/Commands.h"

#include "core/Globals.h"
#include "core/Journals.h"
#include "journals/financial/FrmFinancieelDagboek.h"
#include "journals/financial/Seams.h"
#include "parties/openitems/FrmOpenstaandeRekening.h"
#include "parties/openitems/OpenItems.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Errors.h"

namespace financial {

namespace {

// The open-item dialog's hand-over as the bank journal books it: the chosen rows in the
// order chosen, or nothing when it closed without a choice.
std::optional<OpenItemsChoice> chosen(const parties::openitems::HandOver& h)
{
    using namespace parties::openitems;
    if (!h.mblnKies)
        return std::nullopt;
    OpenItemsChoice c;
    c.wachtrekening = h.mblnWachtrekening;
    for (int bookmark : h.selection) {
        if (bookmark < 1 || bookmark > h.rows.size())
            continue;
        const QVector<db::Value>& r = h.rows[bookmark - 1];
        OpenDocument d;
        d.soort = r[Soort].toString();
        d.factuurnr = r[Factuurnr].toString();
        d.datum = r[Datum].toDate();
        d.bedrag = r[Bedrag].toDouble();
        if (!r[Betaald].isNullOrEmpty())
            d.betaald = r[Betaald].toDouble();
        if (!r[Te_betalen].isNullOrEmpty())
            d.teBetalen = r[Te_betalen].toDouble();
        d.masterID = static_cast<qint32>(r[MasterID].toLong());
        d.info = r[Info].toString();
        c.selected << d;
    }
    return c;
}

parties::openitems::Kind kindOf(Partij p)
{
    return p == Partij::Klant ? parties::openitems::Kind::Klant : parties::openitems::Kind::Leverancier;
}

} // namespace

void registerCommands(ui::CommandTable& t)
{
    if (!openItemsForPayment())
        openItemsForPayment() = [](Partij p, qint32 id, double saldo) {
            return chosen(parties::openitems::askOpenItems({kindOf(p), id, saldo, true, true, false}));
        };
    if (!openItemsForMatching())
        openItemsForMatching() = [](Partij p, qint32 id, double) {
            return chosen(parties::openitems::askOpenItems({kindOf(p), id, 0, false, false, true}));
        };
    // A new window for each use, on the first bank or cash journal; without one (or after a
    // failing look-up) the window opens on journal 0 and says what to define first.
    t.add(QStringLiteral("MnuFinancieelDagboekFormulier"), [](QWidget&) {
        core::JournalRef j;
        try {
            db::Connection c(core::g.gstrConnection);
            j = core::FindFinancieelJournal(c);
        } catch (const db::Error& e) {
            ui::showError(QStringLiteral("LblFinancieleDagboeken_Click"), e);
        }
        auto* w = new FrmFinancieelDagboek;
        w->setGs_DagboekenID(j.dagboekenID);
        w->setGs_Code(j.code);
        w->setGs_Banknr(j.banknr);
        w->setGs_Rekeningnr_FI(j.rekeningnr);
        ui::showNew(w);
    });
}

} // namespace financial
