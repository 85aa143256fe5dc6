#include "journals/financial/Commands.h"

#include "journals/financial/FrmCreatieFinancieelDagboek.h"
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
    // A new window for each use, on the first bank or cash journal.
    t.add(QStringLiteral("MnuFinancieelDagboekFormulier"), [](QWidget&) {
        auto* w = new FrmFinancieelDagboek;
        try {
            const QVector<FinancieelDagboek> journals = LoadFinancieleDagboeken();
            if (!journals.isEmpty()) {
                w->setGs_DagboekenID(journals.first().dagboekenID);
                w->setGs_Code(journals.first().code);
                w->setGs_Banknr(journals.first().banknr);
                w->setGs_Rekeningnr_FI(journals.first().rekeningnr);
            }
        } catch (const std::exception& e) {
            ui::showError(QStringLiteral("MnuFinancieelDagboekFormulier_Click"), e);
        }
        ui::showNew(w);
    });
}

} // namespace financial
